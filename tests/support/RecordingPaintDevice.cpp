/*
 * Provides a paint device whose engine stores each drawing call as a Record instead of making
 * pixels, so tests can check what QPainter drew: the kind of call, its coordinates or text, and
 * the pen, brush, font, transform and clip in force. The engine folds the painter state that Qt
 * marks as changed into m_state and copies it into every new record. The device reports its size
 * and resolution through metric(), and gives access to the records, filtered by kind, or clears
 * them.
 */
#include "RecordingPaintDevice.h"

#include <QPaintEngineState>

// Stores each drawing call with the state that QPainter last handed over.
class RecordingPaintEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating missing ones, so calls arrive as the
    // primitives the code drew.
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    std::vector<Record> records;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only changed fields are copied; the others keep earlier values, so m_state always
        // reflects the painter's current state.
        const QPaintEngine::DirtyFlags dirty = state.state();
        if (dirty & DirtyPen)
            m_state.pen = state.pen();
        if (dirty & DirtyBrush)
            m_state.brush = state.brush();
        if (dirty & DirtyFont)
            m_state.font = state.font();
        if (dirty & DirtyBackgroundMode)
            m_state.backgroundMode = state.backgroundMode();
        if (dirty & DirtyBackground)
            m_state.background = state.backgroundBrush();
        if (dirty & DirtyCompositionMode)
            m_state.compositionMode = state.compositionMode();
        if (dirty & DirtyTransform)
            m_state.transform = state.transform();
    }

    void drawRects(const QRect *rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            // true marks the integer overload; rect and rectF are both filled so a test can read
            // either.
            Record &r = add(Record::Rect, true);
            r.rect = rects[i];
            r.rectF = rects[i];
        }
    }

    void drawRects(const QRectF *rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            Record &r = add(Record::Rect, false);
            // toRect rounds, so integral tells whether these coordinates were rounded.
            r.rect = rects[i].toRect();
            r.rectF = rects[i];
        }
    }

    void drawLines(const QLine *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i)
            add(Record::Line, true).line = lines[i];
    }

    void drawLines(const QLineF *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i)
            add(Record::Line, false).line = lines[i].toLine();
    }

    void drawEllipse(const QRect &rect) override
    {
        Record &r = add(Record::Ellipse, true);
        r.rect = rect;
        r.rectF = rect;
    }

    void drawEllipse(const QRectF &rect) override
    {
        Record &r = add(Record::Ellipse, false);
        r.rect = rect.toRect();
        r.rectF = rect;
    }

    void drawPath(const QPainterPath &path) override
    {
        Record &r = add(Record::Path, false);
        r.path = path;
        // A path is recorded with its bounding rectangle, so rectangle checks also work on paths.
        r.rectF = path.boundingRect();
        r.rect = r.rectF.toRect();
    }

    void drawPoints(const QPoint *points, int pointCount) override
    {
        add(Record::Points, true).points = QPolygon(QList<QPoint>(points, points + pointCount));
    }

    void drawPoints(const QPointF *points, int pointCount) override
    {
        add(Record::Points, false).points =
            QPolygonF(QList<QPointF>(points, points + pointCount)).toPolygon();
    }

    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        Record &r = add(Record::Polygon, true);
        r.points = QPolygon(QList<QPoint>(points, points + pointCount));
        r.mode = mode;
    }

    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        Record &r = add(Record::Polygon, false);
        r.points = QPolygonF(QList<QPointF>(points, points + pointCount)).toPolygon();
        r.mode = mode;
    }

    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        // Text always arrives with a floating-point position; baseline keeps a rounded copy next
        // to the exact one.
        Record &r = add(Record::Text, false);
        r.text = textItem.text();
        r.baselineF = p;
        r.baseline = p.toPoint();
        r.font = textItem.font();
    }

    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &) override
    {
        // Only the target rectangle of an image is kept; the pixels are dropped.
        addImage(rect);
    }

    void drawTiledPixmap(const QRectF &rect, const QPixmap &, const QPointF &) override
    {
        addImage(rect);
    }

    void drawImage(const QRectF &rect, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        addImage(rect);
    }

private:
    Record &add(Record::Kind kind, bool integral)
    {
        // Each record starts as a copy of the current state, so it shows the pen, brush and font
        // in force at that call.
        Record r = m_state;
        r.kind = kind;
        r.integral = integral;
        // painter() is null outside an active QPainter, so no clip is recorded then.
        if (QPainter *p = painter(); p && p->hasClipping())
            r.clip = p->clipBoundingRect().toAlignedRect();
        records.push_back(r);
        // The reference stays valid only until the next push_back reallocates the vector.
        return records.back();
    }

    void addImage(const QRectF &rect)
    {
        Record &r = add(Record::Image, false);
        r.rect = rect.toRect();
        r.rectF = rect;
    }

    Record m_state; // the painter state received so far
};

RecordingPaintDevice::RecordingPaintDevice(QSize size, int dpi)
    : m_size(size), m_dpi(dpi), m_engine(std::make_unique<RecordingPaintEngine>())
{
}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

const std::vector<Record> &RecordingPaintDevice::records() const
{
    return m_engine->records;
}

std::vector<Record> RecordingPaintDevice::ofKind(Record::Kind kind) const
{
    std::vector<Record> found;
    for (const Record &r : m_engine->records) {
        if (r.kind == kind)
            found.push_back(r);
    }
    return found;
}

void RecordingPaintDevice::clear()
{
    m_engine->records.clear();
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    constexpr double mmPerInch = 25.4;
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // For example 4960 units at 600 dpi gives 4960 * 25.4 / 600 = 209.97, rounded to 210 mm.
        return qRound(m_size.width() * mmPerInch / m_dpi);
    case PdmHeightMM:
        return qRound(m_size.height() * mmPerInch / m_dpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    }
    // Metrics not listed above fall back to QPaintDevice's default answer.
    return QPaintDevice::metric(metric);
}
