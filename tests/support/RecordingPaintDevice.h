#pragma once

#include <QBrush>
#include <QFont>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class RecordingPaintEngine;

// One drawing call as the paint engine received it, with the painter state in force.
//
// Coordinates are the painter's logical coordinates exactly as QPainter handed them over:
// the engine claims every feature, so QPainter neither transforms nor breaks up a call. The
// transform in force is kept in `transform`; apply it yourself when you need device
// coordinates (a widget rendered with QWidget::render at a non-zero offset, a scaled page).
//
// Calls with floating-point geometry are rounded to integers (`integral` is then false); the
// exact values stay in `rectF`, `baselineF` and `path`.
struct Record {
    enum Kind {
        Polygon, // drawPolygon: `points`, `mode`
        Line,    // drawLines, one record per line: `line` (pen width in `pen`)
        Rect,    // drawRects, one record per rectangle: `rect`, `rectF`
        Ellipse, // drawEllipse: `rect` (bounding rectangle), `rectF`
        Path,    // drawPath: `path`; `rect`/`rectF` its bounding rectangle. drawRoundedRect and
                 // drawArc arrive here.
        Points,  // drawPoints: `points`
        Text,    // drawTextItem: `text`, `baseline` (left end of the baseline), `font`
        Image,   // drawPixmap, drawImage, drawTiledPixmap: target rectangle in `rect`
    };

    Kind kind = Polygon;
    bool integral = true; // the engine received integer coordinates

    QPolygon points;
    QPaintEngine::PolygonDrawMode mode = QPaintEngine::OddEvenMode;
    QLine line;
    QRect rect;
    QRectF rectF;
    QPainterPath path;
    QString text;
    QPoint baseline;
    QPointF baselineF;
    QFont font; // Text: the font of the text item; otherwise the painter's font

    // Painter state in force for the call.
    QPen pen;
    QBrush brush;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    QBrush background;
    QPainter::CompositionMode compositionMode = QPainter::CompositionMode_SourceOver;
    QTransform transform;
    // Bounding rectangle of the painter's clip in logical coordinates; null without clipping.
    QRect clip;
};

// A paint device that draws nothing and records every drawing call (see Record).
//
//     RecordingPaintDevice device;            // 10000 x 10000 dots at 600 dpi
//     QPainter painter(&device);
//     painter.drawPolygon(QPolygon({{0, 0}, {5, 0}, {0, 5}}));
//     painter.end();
//     device.polygons().front().points;       // the three points, in order
//
// A widget is recorded through QWidget::render(&device, QPoint(), QRegion(), flags); pass
// flags without DrawWindowBackground to record only what the widget paints itself.
class RecordingPaintDevice : public QPaintDevice
{
public:
    explicit RecordingPaintDevice(QSize size = QSize(10000, 10000), int dpi = 600);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    // Every call in the order it arrived.
    const std::vector<Record> &records() const;
    // The calls of one kind, in order.
    std::vector<Record> ofKind(Record::Kind kind) const;
    std::vector<Record> polygons() const { return ofKind(Record::Polygon); }
    std::vector<Record> lines() const { return ofKind(Record::Line); }
    std::vector<Record> rects() const { return ofKind(Record::Rect); }
    std::vector<Record> ellipses() const { return ofKind(Record::Ellipse); }
    std::vector<Record> paths() const { return ofKind(Record::Path); }
    std::vector<Record> texts() const { return ofKind(Record::Text); }
    // Forgets every record; the device can be painted on again.
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    int m_dpi;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};
