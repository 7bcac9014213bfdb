/*
 * Each setter stores a new fill value and calls the owner's handler only when the value really
 * changed; Assign copies all three settings with at most one notification, and toQBrush turns them
 * into a Qt brush.
 */
#include "TBrush.h"

#include "Setting.h"

namespace
{
// Pixmaps match when they share a cache key or are both null, so setting an equal bitmap again
// raises no notification.
bool sameBitmap(const QPixmap &a, const QPixmap &b)
{
    return a.cacheKey() == b.cacheKey() || (a.isNull() && b.isNull());
}
} // namespace

void TBrush::SetColor(const QColor &color)
{
    if (assignSetting(m_color, color))
        changed();
}

void TBrush::SetStyle(Qt::BrushStyle style)
{
    if (assignSetting(m_style, style))
        changed();
}

void TBrush::SetBitmap(const QPixmap &bitmap)
{
    if (sameBitmap(m_bitmap, bitmap))
        return;
    m_bitmap = bitmap;
    changed();
}

void TBrush::Assign(const TBrush &source)
{
    // All three settings are compared and copied before notifying, so a copy that changes several
    // of them calls the handler once.
    bool changedAny = assignSetting(m_color, source.m_color);
    changedAny |= assignSetting(m_style, source.m_style);
    if (!sameBitmap(m_bitmap, source.m_bitmap)) {
        m_bitmap = source.m_bitmap;
        changedAny = true;
    }
    if (changedAny)
        changed();
}

QBrush TBrush::toQBrush() const
{
    // Once a bitmap is set, the style is ignored and the brush paints the bitmap.
    if (!m_bitmap.isNull())
        return QBrush(m_color, m_bitmap);
    return QBrush(m_color, m_style);
}
