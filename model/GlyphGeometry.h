#pragma once

#include "Pattern.h"

#include <array>
#include <vector>

// The outline of a seven-segment glyph: one polygon per segment, in whole pixels, for a glyph
// box of a given size. The editor's glyphs, its printout and the tool's pictures all draw
// these same polygons.
class GlyphGeometry
{
public:
    struct Point {
        int x = 0;
        int y = 0;
        bool operator==(const Point &) const = default;
    };
    // Closed: the last point repeats the first.
    using Polygon = std::vector<Point>;

    // Segment indices in the order they are drawn: A G D B C F E.
    static constexpr std::array<int, SegmentCount> DrawingOrder{0, 6, 3, 1, 2, 5, 4};

    // The polygon of each segment a to g for a glyph of the given size, moved by (x, y).
    static std::array<Polygon, SegmentCount> segmentPolygons(int width, int height, int x, int y);
};
