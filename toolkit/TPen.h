#pragma once

#include <QColor>
#include <QObject>
#include <QPainter>

// Outline settings of a control: colour, width, style and mode. Tells its owner
// through changed() whenever one setting takes a new value.
class TPen : public QObject
{
    Q_OBJECT

public:
    explicit TPen(QObject *parent = nullptr) : QObject(parent) {}

    QColor Color() const { return m_color; }
    int Width() const { return m_width; }
    Qt::PenStyle Style() const { return m_style; }
    QPainter::CompositionMode Mode() const { return m_mode; }

    void SetColor(const QColor &color);
    void SetWidth(int width);
    void SetStyle(Qt::PenStyle style);
    void SetMode(QPainter::CompositionMode mode);

    // Copies every setting of source; one notification when anything changed.
    void Assign(const TPen &source);

    // Width 0 draws one device dot, like width 1.
    QPen toQPen() const;

signals:
    void changed();

private:
    QColor m_color = Qt::black;
    int m_width = 1;
    Qt::PenStyle m_style = Qt::SolidLine;
    QPainter::CompositionMode m_mode = QPainter::CompositionMode_SourceOver;
};
