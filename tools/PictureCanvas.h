#pragma once

#include "model/GlyphGeometry.h"

#include <cstdint>
#include <string_view>

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Rgb &) const = default;
};

// What a picture is drawn with: rectangles, segment polygons and short header texts, in whole
// pixels with the origin at the top left. The sheet draws once through this and gets a vector
// picture or pixels depending on the canvas.
class PictureCanvas
{
public:
    virtual ~PictureCanvas() = default;

    // Covers x <= px < x + width, y <= py < y + height.
    virtual void fillRect(int x, int y, int width, int height, Rgb colour) = 0;
    // The polygon filled and outlined one pixel wide, as the editor's glyph pen draws it.
    virtual void polygon(const GlyphGeometry::Polygon &points, Rgb colour) = 0;
    // Text in the built-in bitmap font, its box's top-left corner at (x, y).
    virtual void text(int x, int y, std::string_view text, Rgb colour) = 0;
};
