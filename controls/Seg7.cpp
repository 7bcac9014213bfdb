#include "Seg7.h"

#include "GlyphImageCache.h"
#include "toolkit/Canvas.h"

#include <QPainter>

TSEG7::TSEG7(QWidget *parent)
    : TGraphicControl(parent), m_pen(new TPen(this)), m_brush(new TBrush(this))
{
    resize(100, 144);
    connect(m_pen, &TPen::changed, this, &TSEG7::StyleChanged);
    connect(m_brush, &TBrush::changed, this, &TSEG7::StyleChanged);
}

void TSEG7::setSegment(int index, bool lit)
{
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
    if (!GlyphImageCache::suits(canvas, *m_pen, *m_brush)) {
        draw(canvas, 0, 0);
        return;
    }
    canvas.drawImage(0, 0,
                     GlyphImageCache::image(m_segments, size(), *m_pen, *m_brush,
                                            [this](QPainter &image) { draw(image, 0, 0); }));
}

void TSEG7::PrintTo(QPainter &canvas, int x, int y) const
{
    if (m_drawn)
        draw(canvas, x, y);
}

void TSEG7::draw(QPainter &canvas, int x, int y) const
{
    Canvas::applyPen(canvas, *m_pen);
    Canvas::applyBrush(canvas, *m_brush);
    const std::vector<QPolygon> polygons = segmentPolygons(width(), height(), x, y);
    for (int segment : DrawingOrder) {
        if (m_segments[segment])
            canvas.drawPolygon(polygons[segment]);
    }
}

std::vector<QPolygon> TSEG7::segmentPolygons(int width, int height, int x, int y)
{
    const int w = width - 1;
    const int h = height - 1;
    const int t = h / 10;           // thickness of a horizontal bar
    const int l = w / 10 + x;       // left end of the horizontal bars
    const int s = (8 * w) / 10;     // length of a horizontal bar
    const int m = (5 * t) / 10;     // depth of the pointed ends below the top edge
    const int p = (2 * s) / 10;     // left-hand corners from the left end
    const int q = (8 * s) / 10;     // right-hand corners from the left end
    const int yA = y;
    const int yG = (h - t) / 2 + y;
    const int yD = h - t + y;

    auto bar = [&](int y0) {
        return QPolygon({{l, y0 + m},
                         {l + p, y0},
                         {l + q, y0},
                         {l + s, y0 + m},
                         {l + q, y0 + t},
                         {l + p, y0 + t},
                         {l, y0 + m}});
    };
    // A vertical segment between the bars with top edges yTop and yBottom; outer and
    // inner give the x of its outer and inner edge.
    auto upright = [&](int outer, int inner, int yTop, int yBottom) {
        return QPolygon({{outer, yTop + m + 2},
                         {inner, yTop + t + 2},
                         {inner, yBottom - 2},
                         {outer, yBottom + m - 2},
                         {outer, yTop + m + 2}});
    };
    const int right = l + s + 2;
    const int rightInner = l + q + 2;
    const int left = l - 2;
    const int leftInner = l + p - 2;
    return {
        bar(yA),                                // a
        upright(right, rightInner, yA, yG),     // b
        upright(right, rightInner, yG, yD),     // c
        bar(yD),                                // d
        upright(left, leftInner, yG, yD),       // e
        upright(left, leftInner, yA, yG),       // f
        bar(yG),                                // g
    };
}
