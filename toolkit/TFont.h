#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>

// Text settings of a control: face name, height in pixels (or size in points), colour
// and boldness. Tells its owner through changed() whenever one setting takes a new value.
class TFont : public QObject
{
    Q_OBJECT

public:
    explicit TFont(QObject *parent = nullptr) : QObject(parent) {}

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

signals:
    void changed();

private:
    QString m_name = QStringLiteral("ＭＳ Ｐゴシック");
    int m_height = 12;
    int m_size = 0;
    QColor m_color = Qt::black;
    bool m_bold = false;
};
