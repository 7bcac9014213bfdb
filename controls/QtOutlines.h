#pragma once

#include "model/GlyphGeometry.h"

#include <QPolygon>

#include <vector>

// The outlines of the plain geometry in model/ as Qt polygons, point for point.
template <typename Outlines> std::vector<QPolygon> toQPolygons(const Outlines &outlines)
{
    std::vector<QPolygon> polygons;
    for (const GlyphGeometry::Polygon &outline : outlines) {
        QPolygon polygon;
        for (const GlyphGeometry::Point &point : outline)
            polygon << QPoint(point.x, point.y);
        polygons.push_back(polygon);
    }
    return polygons;
}
