/*
 * Paints one seven-segment glyph from its lit flags. Changing a flag or the drawing switch
 * repaints only when the value actually changes, and pen or brush edits reach StyleChanged through
 * their change callbacks. Paint copies a cached image when GlyphImageCache::suits allows it and
 * otherwise draws the polygons directly. PrintTo always draws directly at the given offset.
 */
#include "Seg7.h"

#include "GlyphImageCache.h"
#include "QtOutlines.h"
#include "model/GlyphGeometry.h"
#include "toolkit/Canvas.h"

#include <QPainter>

TSEG7::TSEG7(QWidget *parent) : TGraphicControl(parent)
{
    resize(100, 144);
    m_pen.SetOnChange([this] { StyleChanged(); });
    m_brush.SetOnChange([this] { StyleChanged(); });
}

void TSEG7::setSegment(int index, bool lit)
{
    // An unchanged flag returns before Invalidate, so setPattern with mostly equal flags repaints
    // only for the ones that differ.
    if (m_segments[index] == lit)
        return;
    m_segments[index] = lit;
    Invalidate();
}

void TSEG7::setPattern(const Pattern &pattern)
{
    for (int i = 0; i < SegmentCount; ++i)
        setSegment(i, pattern[i]);
}

void TSEG7::SetVisible(bool drawn)
{
    if (m_drawn == drawn)
        return;
    m_drawn = drawn;
    Invalidate();
}

void TSEG7::Paint(QPainter &canvas)
{
    if (!m_drawn)
        return;
    // When an image copy would not match drawing, the glyph is drawn straight onto the canvas.
    if (!GlyphImageCache::suits(canvas, m_pen, m_brush)) {
        draw(canvas, 0, 0);
        return;
    }
    // The pattern, size, pen and brush pick the cached image, and the lambda that draws at (0, 0)
    // runs only when that image is first needed.
    canvas.drawImage(0, 0,
                     GlyphImageCache::image(m_segments, size(), m_pen, m_brush,
                                            [this](QPainter &image) { draw(image, 0, 0); }));
}

void TSEG7::PrintTo(QPainter &canvas, int x, int y) const
{
    if (m_drawn)
        draw(canvas, x, y);
}

void TSEG7::draw(QPainter &canvas, int x, int y) const
{
    Canvas::applyPen(canvas, m_pen);
    Canvas::applyBrush(canvas, m_brush);
    const std::vector<QPolygon> polygons = segmentPolygons(width(), height(), x, y);
    // The segment polygons are built whether or not each segment is lit and indexed by segment.
    // They are drawn in DrawingOrder, not a to g.
    for (int segment : DrawingOrder) {
        if (m_segments[segment])
            canvas.drawPolygon(polygons[segment]);
    }
}

std::vector<QPolygon> TSEG7::segmentPolygons(int width, int height, int x, int y)
{
    return toQPolygons(GlyphGeometry::segmentPolygons(width, height, x, y));
}
