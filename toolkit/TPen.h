#pragma once

#include <QColor>
#include <QPainter>

#include <functional>

// Outline settings of a control: colour, width, style and mode. Tells its owner
// through its change handler whenever one setting takes a new value.
class TPen
{
public:
    TPen() = default;
    // A control owns its settings object; Assign copies the settings from another.
    TPen(const TPen &) = delete;
    TPen &operator=(const TPen &) = delete;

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

    // The owner's handler, called whenever one setting takes a new value.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed() const
    {
        if (m_onChange)
            m_onChange();
    }

    std::function<void()> m_onChange;
    QColor m_color = Qt::black;
    int m_width = 1;
    Qt::PenStyle m_style = Qt::SolidLine;
    QPainter::CompositionMode m_mode = QPainter::CompositionMode_SourceOver;
};
