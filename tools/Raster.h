#pragma once

#include "PictureCanvas.h"

#include <vector>

// A picture as RGB pixels, drawn without anti-aliasing so that every pixel of a glyph is
// either the segment's colour or the background's.
class Raster : public PictureCanvas
{
public:
    Raster(int width, int height, Rgb background);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Outside the picture: the background colour given at construction.
    Rgb pixel(int x, int y) const;

    void fillRect(int x, int y, int width, int height, Rgb colour) override;
    // Pixels whose centre lies inside (even-odd), and the pixels of every edge.
    void polygon(const GlyphGeometry::Polygon &points, Rgb colour) override;
    void text(int x, int y, std::string_view text, Rgb colour) override;

private:
    void set(int x, int y, Rgb colour);
    void line(GlyphGeometry::Point from, GlyphGeometry::Point to, Rgb colour);

    int m_width;
    int m_height;
    Rgb m_background;
    std::vector<Rgb> m_pixels;
};
