#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

// Text settings of a control: face name, height in pixels (or size in points), colour
// and boldness. Tells its owner through its change handler whenever one setting takes a new value.
class TFont
{
public:
    TFont() = default;
    // A control owns its settings object; Assign copies the settings from another.
    TFont(const TFont &) = delete;
    TFont &operator=(const TFont &) = delete;

    QString Name() const { return m_name; }
    int Height() const { return m_height; }
    int Size() const { return m_size; }
    QColor Color() const { return m_color; }
    bool Bold() const { return m_bold; }

    void SetName(const QString &name);
    // Height in pixels; clears a size in points.
    void SetHeight(int pixels);
    // Size in points; clears a height in pixels.
    void SetSize(int points);
    void SetColor(const QColor &color);
    void SetBold(bool bold);

    void Assign(const TFont &source);

    QFont toQFont() const;

    // The owner's handler, called whenever one setting takes a new value.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    void changed() const
    {
        if (m_onChange)
            m_onChange();
    }

    std::function<void()> m_onChange;
    QString m_name = QStringLiteral("ＭＳ Ｐゴシック");
    int m_height = 12;
    int m_size = 0;
    QColor m_color = Qt::black;
    bool m_bold = false;
};
