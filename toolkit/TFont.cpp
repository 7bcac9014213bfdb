/*
 * Each setter stores a new text setting and calls the owner's handler only when something changed.
 * A height in pixels and a size in points exclude each other, and toQFont builds the Qt font from
 * whichever one is set.
 */
#include "TFont.h"

#include "Setting.h"

void TFont::SetName(const QString &name)
{
    if (assignSetting(m_name, name))
        changed();
}

void TFont::SetHeight(int pixels)
{
    // Using | rather than || runs both assignments, so the size is always cleared. Example: with
    // height 12 and size 0, SetHeight(12) changes nothing and calls no handler.
    bool changedAny = assignSetting(m_height, pixels);
    changedAny |= assignSetting(m_size, 0);
    if (changedAny)
        changed();
}

void TFont::SetSize(int points)
{
    bool changedAny = assignSetting(m_size, points);
    changedAny |= assignSetting(m_height, 0);
    if (changedAny)
        changed();
}

void TFont::SetColor(const QColor &color)
{
    if (assignSetting(m_color, color))
        changed();
}

void TFont::SetBold(bool bold)
{
    if (assignSetting(m_bold, bold))
        changed();
}

void TFont::Assign(const TFont &source)
{
    // Height and size are copied as they stand, so the source's choice of pixels or points carries
    // over.
    bool changedAny = assignSetting(m_name, source.m_name);
    changedAny |= assignSetting(m_height, source.m_height);
    changedAny |= assignSetting(m_size, source.m_size);
    changedAny |= assignSetting(m_color, source.m_color);
    changedAny |= assignSetting(m_bold, source.m_bold);
    if (changedAny)
        changed();
}

QFont TFont::toQFont() const
{
    QFont font(m_name);
    // Points win over pixels. With neither positive, the font keeps Qt's default size. The colour
    // is not part of QFont and stays with the caller.
    if (m_size > 0)
        font.setPointSize(m_size);
    else if (m_height > 0)
        font.setPixelSize(m_height);
    font.setBold(m_bold);
    return font;
}
