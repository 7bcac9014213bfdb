#include "unishape.h"

#include "QtOutlines.h"
#include "toolkit/Canvas.h"

#include <QFontMetrics>
#include <QPainter>

namespace
{

// The classic figure calls take left, top and exclusive right and bottom, and their 1-pixel
// outline covers exactly those pixels. Qt strokes through the rectangle's edges, one pixel
// wider and higher than its size, so the edges go one pixel in from the exclusive ones.
// Without a pen the fill is one pixel narrower and lower, as with the classic calls.
QRect outlineRect(const TFLCShape::InsetBox &box)
{
    return QRect(box.x0, box.y0, box.ew - 1, box.eh - 1);
}

} // namespace

TFLCShape::TFLCShape(QWidget *parent) : TGraphicControl(parent)
{
    resize(65, 65);
    m_pen.SetOnChange([this] { StyleChanged(); });
    m_brush.SetOnChange([this] { StyleChanged(); });
    m_font.SetOnChange([this] { StyleChanged(); });
}

void TFLCShape::SetLCShape(TFLCShapeType shape)
{
    if (m_shape == shape)
        return;
    m_shape = shape;
    Invalidate();
}

void TFLCShape::SetMarkx(int x)
{
    if (m_markx == x)
        return;
    m_markx = x;
    Invalidate();
}

void TFLCShape::SetMarky(int y)
{
    if (m_marky == y)
        return;
    m_marky = y;
    Invalidate();
}

void TFLCShape::SetPen(const TPen &pen)
{
    if (&pen == &m_pen)
        return;
    m_pen.Assign(pen);
    Invalidate();
}

void TFLCShape::SetBrush(const TBrush &brush)
{
    if (&brush == &m_brush)
        return;
    m_brush.Assign(brush);
    Invalidate();
}

void TFLCShape::SetFont(const TFont &font)
{
    if (&font == &m_font)
        return;
    m_font.Assign(font);
    Invalidate();
}

TFLCShape::InsetBox TFLCShape::insetBox(TFLCShapeType shape, int width, int height, int penWidth)
{
    return ShapeGeometry::insetBox(shape, width, height, penWidth);
}

std::vector<QPolygon> TFLCShape::shapePolygons(TFLCShapeType shape, int width, int height,
                                               int penWidth)
{
    return toQPolygons(ShapeGeometry::shapePolygons(shape, width, height, penWidth));
}

void TFLCShape::Paint(QPainter &canvas)
{
    Canvas::applyPen(canvas, m_pen);
    Canvas::applyBrush(canvas, m_brush);
    canvas.setFont(m_font.toQFont());
    const InsetBox box = insetBox(m_shape, width(), height(), m_pen.Width());
    const bool boxEmpty = box.ew < 1 || box.eh < 1;

    switch (m_shape) {
    case stMark1:
        paintMark1(canvas, box);
        break;
    case stMark2:
        paintMark2(canvas, box);
        break;
    case stRectangle:
    case stSquare:
        if (!boxEmpty)
            canvas.drawRect(outlineRect(box));
        break;
    case stRoundRect:
    case stRoundSquare: {
        // The corners are arcs of an ellipse es / 4 wide and high.
        const qreal radius = (box.es / 4) / 2.0;
        if (!boxEmpty)
            canvas.drawRoundedRect(outlineRect(box), radius, radius);
        break;
    }
    case stEllipse:
    case stCircle:
        if (!boxEmpty)
            canvas.drawEllipse(outlineRect(box));
        break;
    default:
        for (const QPolygon &polygon : shapePolygons(m_shape, width(), height(), m_pen.Width()))
            canvas.drawPolygon(polygon);
        break;
    }
}

// The caption as one line with its top-left corner at the mark. A mark outside the inset
// box is reset to 0 through the setters, which repaints once more with the corrected value.
void TFLCShape::paintMark1(QPainter &canvas, const InsetBox &box)
{
    if (m_markx > box.ew || m_markx < 0)
        SetMarkx(0);
    if (m_marky > box.eh || m_marky < 0)
        SetMarky(0);
    const QString text = Caption();
    if (text.isEmpty())
        return;
    const QFontMetrics metrics = canvas.fontMetrics();
    if (solidBrush()) {
        const QRect cell(m_markx, m_marky, metrics.horizontalAdvance(text), metrics.height());
        canvas.fillRect(cell, m_brush.Color());
    }
    canvas.setPen(m_font.Color());
    canvas.drawText(QPoint(m_markx, m_marky + metrics.ascent()), text);
}

// The caption from the top-left corner, clipped to the inset size; a solid brush fills
// that rectangle first.
void TFLCShape::paintMark2(QPainter &canvas, const InsetBox &box) const
{
    const QRect textRect(0, 0, box.ew, box.eh);
    if (solidBrush())
        canvas.fillRect(textRect, m_brush.Color());
    const QString text = Caption();
    if (text.isEmpty())
        return;
    canvas.setClipRect(textRect, Qt::IntersectClip);
    canvas.setPen(m_font.Color());
    canvas.drawText(QPoint(0, canvas.fontMetrics().ascent()), text);
}

bool TFLCShape::solidBrush() const
{
    return m_brush.Style() == Qt::SolidPattern;
}
