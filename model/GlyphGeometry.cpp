#include "GlyphGeometry.h"

std::array<GlyphGeometry::Polygon, SegmentCount>
GlyphGeometry::segmentPolygons(int width, int height, int x, int y)
{
    const int w = width - 1;
    const int h = height - 1;
    const int t = h / 10;       // thickness of a horizontal bar
    const int l = w / 10 + x;   // left end of the horizontal bars
    const int s = (8 * w) / 10; // length of a horizontal bar
    const int m = (5 * t) / 10; // depth of the pointed ends below the top edge
    const int p = (2 * s) / 10; // left-hand corners from the left end
    const int q = (8 * s) / 10; // right-hand corners from the left end
    const int yA = y;
    const int yG = (h - t) / 2 + y;
    const int yD = h - t + y;

    auto bar = [&](int y0) {
        return Polygon{{l, y0 + m},     {l + p, y0},     {l + q, y0}, {l + s, y0 + m},
                       {l + q, y0 + t}, {l + p, y0 + t}, {l, y0 + m}};
    };
    // A vertical segment between the bars with top edges yTop and yBottom; outer and
    // inner give the x of its outer and inner edge.
    auto upright = [&](int outer, int inner, int yTop, int yBottom) {
        return Polygon{{outer, yTop + m + 2},
                       {inner, yTop + t + 2},
                       {inner, yBottom - 2},
                       {outer, yBottom + m - 2},
                       {outer, yTop + m + 2}};
    };
    const int right = l + s + 2;
    const int rightInner = l + q + 2;
    const int left = l - 2;
    const int leftInner = l + p - 2;
    return {
        bar(yA),                            // a
        upright(right, rightInner, yA, yG), // b
        upright(right, rightInner, yG, yD), // c
        bar(yD),                            // d
        upright(left, leftInner, yG, yD),   // e
        upright(left, leftInner, yA, yG),   // f
        bar(yG),                            // g
    };
}
