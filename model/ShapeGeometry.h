#pragma once

#include "GlyphGeometry.h"

#include <cstdint>
#include <vector>

// The figures a shape control can draw.
enum TFLCShapeType : std::uint8_t {
    stMark1,       // the caption at (Markx, Marky)
    stMark2,       // the caption in the box
    stWide,        // horizontal bar with pointed left and right ends
    stHigh,        // vertical bar with pointed top and bottom ends
    stLHRL,        // diagonal band, top-left to bottom-right
    stRHLL,        // diagonal band, top-right to bottom-left
    stDelta1,      // triangle pointing down
    stDelta2,      // triangle pointing up
    stDelta3,      // triangle pointing right
    stDelta4,      // triangle pointing left
    stTangle1,     // parallelogram, top edge shifted left
    stTangle2,     // parallelogram, top edge shifted right
    stwTangle1,    // trapezoid, narrow edge at the top
    stwTangle2,    // trapezoid, narrow edge at the bottom
    stRectangle,   // rectangle
    stSquare,      // square
    stRoundRect,   // rectangle with rounded corners
    stRoundSquare, // square with rounded corners
    stEllipse,     // ellipse
    stCircle,      // circle
    stmult,        // three slanted bars, one above the other
};

// The outlines of the figures: the box the outlined kinds draw in and the polygons of the
// polygon kinds, in whole pixels for a control of a given size.
class ShapeGeometry
{
public:
    using Point = GlyphGeometry::Point;
    using Polygon = GlyphGeometry::Polygon;

    // The box the outlined kinds draw in, kept inside the control for wide pens. The
    // rectangle kinds cover x0 <= x < x0 + ew and y0 <= y < y0 + eh; es is the smaller side.
    struct InsetBox {
        int x0;
        int y0;
        int ew;
        int eh;
        int es;
        bool operator==(const InsetBox &) const = default;
    };

    // The inset box of a control of the given size and pen width; squared for the kinds
    // stSquare, stRoundSquare and stCircle.
    static InsetBox insetBox(TFLCShapeType shape, int width, int height, int penWidth);
    // The polygons that a polygon kind hands to the canvas, in drawing order, each closed
    // by repeating its first point; empty for the other kinds.
    static std::vector<Polygon> shapePolygons(TFLCShapeType shape, int width, int height,
                                              int penWidth);
};
