#pragma once

#include <QBrush>
#include <QColor>
#include <QObject>
#include <QPixmap>

// Fill settings of a control: colour, style and an optional pattern bitmap.
// Tells its owner through changed() whenever one setting takes a new value.
class TBrush : public QObject
{
    Q_OBJECT

public:
    explicit TBrush(QObject *parent = nullptr) : QObject(parent) {}

    QColor Color() const { return m_color; }
    Qt::BrushStyle Style() const { return m_style; }
    QPixmap Bitmap() const { return m_bitmap; }

    void SetColor(const QColor &color);
    void SetStyle(Qt::BrushStyle style);
    void SetBitmap(const QPixmap &bitmap);

    void Assign(const TBrush &source);

    QBrush toQBrush() const;

signals:
    void changed();

private:
    QColor m_color = Qt::white;
    Qt::BrushStyle m_style = Qt::SolidPattern;
    QPixmap m_bitmap;
};
