/*
 * Computes pixel outlines for shape controls. insetBox shrinks the control by the pen width and
 * centres a square for the square and circle kinds. shapePolygons builds each polygon kind from
 * tenths or percents of the size. Of the polygon kinds, only stDelta1 and stDelta2 read the inset
 * box.
 */
#include "ShapeGeometry.h"

ShapeGeometry::InsetBox ShapeGeometry::insetBox(TFLCShapeType shape, int width, int height,
                                                int penWidth)
{
    InsetBox box;
    // Half the pen width, rounded down, moves the box's corner in from the control's edge.
    box.x0 = penWidth / 2;
    box.y0 = box.x0;
    // Pen widths 0 and 1 both leave the whole box.
    const int shrink = penWidth == 0 ? 1 : penWidth;
    // Width 100 with pen 4 gives x0 2 and ew 97; pen 0 or 1 gives ew 100.
    box.ew = width - shrink + 1;
    box.eh = height - shrink + 1;
    box.es = box.ew < box.eh ? box.ew : box.eh;
    if (shape == stSquare || shape == stRoundSquare || shape == stCircle) {
        // The square is centred along the longer side: 100 x 60 with pen 1 gives es 60, x0 20 and
        // y0 0.
        box.x0 += (box.ew - box.es) / 2;
        box.y0 += (box.eh - box.es) / 2;
        box.ew = box.es;
        box.eh = box.es;
    }
    return box;
}

std::vector<ShapeGeometry::Polygon> ShapeGeometry::shapePolygons(TFLCShapeType shape, int width,
                                                                 int height, int penWidth)
{
    // Points reach the last pixel, width - 1 and height - 1: with width 101, x(1) is 10 and x(9)
    // is 90.
    const int w = width - 1;
    const int h = height - 1;
    // n/10 of the width or height, product first, truncated toward zero.
    auto x = [w](int tenths) { return tenths * w / 10; };
    auto y = [h](int tenths) { return tenths * h / 10; };
    // Percent steps are used only by stmult.
    auto xp = [w](int percent) { return percent * w / 100; };
    auto yp = [h](int percent) { return percent * h / 100; };
    const InsetBox box = insetBox(shape, width, height, penWidth);

    switch (shape) {
    case stWide:
        return {{{0, y(5)}, {x(1), 0}, {x(9), 0}, {w, y(5)}, {x(9), h}, {x(1), h}, {0, y(5)}}};
    case stHigh:
        return {{{x(5), 0}, {0, y(1)}, {0, y(9)}, {x(5), h}, {w, y(9)}, {w, y(1)}, {x(5), 0}}};
    case stLHRL:
        return {{{0, 0}, {x(2), 0}, {w, y(8)}, {w, h}, {x(8), h}, {0, y(2)}, {0, 0}}};
    case stRHLL:
        return {{{w, 0}, {w, y(2)}, {x(2), h}, {0, h}, {0, y(8)}, {x(8), 0}, {w, 0}}};
    case stDelta1: // the tip lies on the inset box's height
        return {{{0, 0}, {w, 0}, {x(5), box.eh}, {0, 0}}};
    case stDelta2: // the tip's column comes from the inset box's width
        return {{{w, h}, {0, h}, {5 * box.ew / 10, 0}, {w, h}}};
    case stDelta3:
        return {{{0, 0}, {0, h}, {w, y(5)}, {0, 0}}};
    case stDelta4:
        return {{{w, 0}, {w, h}, {0, y(5)}, {w, 0}}};
    case stTangle1:
        return {{{w, h}, {x(9), 0}, {0, 0}, {x(1), h}, {w, h}}};
    case stTangle2:
        return {{{0, h}, {x(1), 0}, {w, 0}, {x(9), h}, {0, h}}};
    case stwTangle1:
        return {{{w, h}, {x(9), 0}, {x(1), 0}, {0, h}, {w, h}}};
    case stwTangle2:
        return {{{0, 0}, {x(1), h}, {x(9), h}, {w, 0}, {0, 0}}};
    // Each bar slants, its top edge lying further left than its bottom edge.
    case stmult: // lowest bar first
        return {
            {{w, h}, {xp(94), yp(67)}, {xp(15), yp(67)}, {xp(21), h}, {w, h}},
            {{xp(91), yp(58)},
             {xp(85), yp(34)},
             {xp(8), yp(34)},
             {xp(14), yp(58)},
             {xp(91), yp(58)}},
            {{xp(82), yp(24)}, {xp(75), 0}, {0, 0}, {xp(6), yp(24)}, {xp(82), yp(24)}},
        };
    // Captions and the outlined kinds get no polygons, and so does any value outside the enum.
    default:
        return {};
    }
}
