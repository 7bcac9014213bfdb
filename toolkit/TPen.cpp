/*
 * Each setter stores a new outline value and calls the owner's handler only when it differs from
 * the current one. Assign copies all four settings with at most one notification.
 */
#include "TPen.h"

#include "Setting.h"

#include <QPen>

void TPen::SetColor(const QColor &color)
{
    if (assignSetting(m_color, color))
        changed();
}

void TPen::SetWidth(int width)
{
    if (assignSetting(m_width, width))
        changed();
}

void TPen::SetStyle(Qt::PenStyle style)
{
    if (assignSetting(m_style, style))
        changed();
}

void TPen::SetMode(QPainter::CompositionMode mode)
{
    if (assignSetting(m_mode, mode))
        changed();
}

void TPen::Assign(const TPen &source)
{
    bool changedAny = assignSetting(m_color, source.m_color);
    changedAny |= assignSetting(m_width, source.m_width);
    changedAny |= assignSetting(m_style, source.m_style);
    changedAny |= assignSetting(m_mode, source.m_mode);
    if (changedAny)
        changed();
}

QPen TPen::toQPen() const
{
    // The composition mode is left out of the QPen, so the caller must apply Mode() to the
    // painter. Miter joins give outlines square corners.
    QPen pen(m_color, m_width, m_style);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
