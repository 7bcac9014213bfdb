/*
 * Draws into an in-memory RGB pixel grid that implements the canvas operations. Pixels sit
 * row-major in one vector, and every write goes through set, which drops points outside the grid.
 * Reads outside the grid return the background. polygon fills by scanlines and then traces the
 * outline with line, and text stamps the bitmap font's lit cells as squares through fillRect.
 */
#include "Raster.h"

#include "BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Negative sizes are clamped to zero, giving an empty grid whose every read returns the
// background.
Raster::Raster(int width, int height, Rgb background)
    : m_width(std::max(0, width)), m_height(std::max(0, height)), m_background(background),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), background)
{
}

Rgb Raster::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return m_background;
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                    static_cast<std::size_t>(x)];
}

void Raster::set(int x, int y, Rgb colour)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                 static_cast<std::size_t>(x)] = colour;
}

void Raster::fillRect(int x, int y, int width, int height, Rgb colour)
{
    // Loop bounds are clipped to the grid first, so a rectangle far outside costs nothing, and a
    // non-positive width or height draws nothing.
    for (int row = std::max(0, y); row < std::min(m_height, y + height); ++row) {
        for (int column = std::max(0, x); column < std::min(m_width, x + width); ++column)
            set(column, row, colour);
    }
}

void Raster::line(GlyphGeometry::Point from, GlyphGeometry::Point to, Rgb colour)
{
    // Integer line stepping with one error term for both axes, which covers any slope without
    // division; dy is kept negative.
    const int dx = std::abs(to.x - from.x);
    const int dy = -std::abs(to.y - from.y);
    const int stepX = from.x < to.x ? 1 : -1;
    const int stepY = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        set(from.x, from.y, colour);
        if (from.x == to.x && from.y == to.y)
            return;
        // Both tests can pass on one step, which moves diagonally.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            from.x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            from.y += stepY;
        }
    }
}

void Raster::polygon(const GlyphGeometry::Polygon &points, Rgb colour)
{
    if (points.empty())
        return;
    auto [low, high] =
        std::minmax_element(points.begin(), points.end(), [](auto a, auto b) { return a.y < b.y; });
    const int top = std::max(0, low->y);
    const int bottom = std::min(m_height - 1, high->y);
    std::vector<double> crossings;
    for (int row = top; row <= bottom; ++row) {
        // Rows are sampled at their centre. Polygon points are integers, so no vertex lies on the
        // sample line, and the half-open test below skips horizontal edges. The crossings
        // therefore pair up.
        const double centre = row + 0.5;
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const GlyphGeometry::Point a = points[i];
            const GlyphGeometry::Point b = points[(i + 1) % points.size()];
            if ((a.y <= centre) != (b.y <= centre))
                crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        // Sorted crossings alternate between entering and leaving the polygon, so each pair bounds
        // one filled span.
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre x + 0.5 lies between the two crossings.
            const int first = static_cast<int>(std::ceil(crossings[i] - 0.5));
            const int last = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
            for (int column = first; column <= last; ++column)
                set(column, row, colour);
        }
    }
    // Drawn after the fill, so the one-pixel outline from each point to the next lies on top of
    // it.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        line(points[i], points[i + 1], colour);
}

void Raster::text(int x, int y, std::string_view text, Rgb colour)
{
    for (char c : text) {
        // A character the font has no glyph for draws nothing but still advances the pen.
        if (const auto rows = BitmapFont::glyph(c)) {
            for (int row = 0; row < BitmapFont::Rows; ++row) {
                for (int column = 0; column < BitmapFont::Columns; ++column) {
                    // Bit Columns - 1 is the leftmost column; with five columns, column 0 reads
                    // bit 4.
                    if ((*rows)[row] >> (BitmapFont::Columns - 1 - column) & 1)
                        fillRect(x + column * BitmapFont::Scale, y + row * BitmapFont::Scale,
                                 BitmapFont::Scale, BitmapFont::Scale, colour);
                }
            }
        }
        x += BitmapFont::Advance;
    }
}
