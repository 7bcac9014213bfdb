/*
 * Turns the classic canvas's pen, brush and text calls into QPainter settings. drawText saves and
 * restores the painter, so its font and pen do not carry over into later drawing.
 */
#include "Canvas.h"

#include "TBrush.h"
#include "TFont.h"
#include "TPen.h"

#include <QPainter>

namespace Canvas {

void applyPen(QPainter &painter, const TPen &pen)
{
    painter.setPen(pen.toQPen());
    // The pen's mode becomes the painter's composition mode and stays set after the call.
    painter.setCompositionMode(pen.Mode());
}

void applyBrush(QPainter &painter, const TBrush &brush)
{
    painter.setBrush(brush.toQBrush());
}

QRect rectFromEdges(int left, int top, int right, int bottom)
{
    // Right and bottom are exclusive: edges 10, 20, 30, 50 give a rectangle 20 wide and 30 high.
    return QRect(left, top, right - left, bottom - top);
}

void drawText(QPainter &painter, const QRect &rect, const QString &text, unsigned flags,
              const TFont &font)
{
    // Text is left-aligned unless DT_CENTER is set. DT_VCENTER wins over DT_BOTTOM, and top
    // alignment is the default.
    int alignment = (flags & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
    if (flags & DT_VCENTER)
        alignment |= Qt::AlignVCenter;
    else if (flags & DT_BOTTOM)
        alignment |= Qt::AlignBottom;
    else
        alignment |= Qt::AlignTop;
    if (flags & DT_SINGLELINE)
        alignment |= Qt::TextSingleLine;

    painter.save();
    painter.setFont(font.toQFont());
    painter.setPen(font.Color());
    painter.drawText(rect, alignment, text);
    painter.restore();
}

} // namespace Canvas
