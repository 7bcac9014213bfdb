#pragma once

#include "PictureCanvas.h"

#include <string>

// A picture as SVG text. Segments are polygons with the editor's vertices; header texts are
// text elements in a monospace font.
class SvgCanvas : public PictureCanvas
{
public:
    SvgCanvas(int width, int height);

    void fillRect(int x, int y, int width, int height, Rgb colour) override;
    void polygon(const GlyphGeometry::Polygon &points, Rgb colour) override;
    void text(int x, int y, std::string_view text, Rgb colour) override;

    // The finished document.
    std::string document() const;

private:
    int m_width;
    int m_height;
    std::string m_body;
};
