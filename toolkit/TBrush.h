#pragma once

#include <QBrush>
#include <QColor>
#include <QPixmap>

#include <functional>

// Fill settings of a control: colour, style and an optional pattern bitmap.
// Tells its owner through its change handler whenever one setting takes a new value.
class TBrush
{
public:
    TBrush() = default;
    // A control owns its settings object; Assign copies the settings from another.
    TBrush(const TBrush &) = delete;
    TBrush &operator=(const TBrush &) = delete;

    QColor Color() const { return m_color; }
    Qt::BrushStyle Style() const { return m_style; }
    QPixmap Bitmap() const { return m_bitmap; }

    void SetColor(const QColor &color);
    void SetStyle(Qt::BrushStyle style);
    void SetBitmap(const QPixmap &bitmap);

    void Assign(const TBrush &source);

    QBrush toQBrush() const;

    // The owner's handler, called whenever one setting takes a new value.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed() const
    {
        if (m_onChange)
            m_onChange();
    }

    std::function<void()> m_onChange;
    QColor m_color = Qt::white;
    Qt::BrushStyle m_style = Qt::SolidPattern;
    QPixmap m_bitmap;
};
