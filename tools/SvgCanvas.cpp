/*
 * Builds an SVG document as text. Each drawing call appends one element to a body string, and
 * document wraps that body in an svg root sized to the picture. The root asks for crisp edges and
 * sets a monospace font sized from the bitmap font's height. document can be called after any
 * number of drawing calls.
 */
#include "SvgCanvas.h"

#include "BitmapFont.h"

#include <cstdio>

namespace
{

std::string colourName(Rgb colour)
{
    char name[8];
    // Seven characters and the terminator fill the buffer exactly; LitDigit {255, 64, 32} becomes
    // #ff4020.
    std::snprintf(name, sizeof name, "#%02x%02x%02x", colour.r, colour.g, colour.b);
    return name;
}

std::string escaped(std::string_view text)
{
    std::string result;
    // Only the three characters that could start or end markup in element content are replaced.
    for (char c : text) {
        switch (c) {
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '&':
            result += "&amp;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

} // namespace

SvgCanvas::SvgCanvas(int width, int height) : m_width(width), m_height(height) {}

void SvgCanvas::fillRect(int x, int y, int width, int height, Rgb colour)
{
    m_body += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
              std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
              colourName(colour) + "\"/>\n";
}

// The vertices are pixel corners of the raster; half a pixel on, the one-pixel outline covers
// the same pixels as the editor's pen.
void SvgCanvas::polygon(const GlyphGeometry::Polygon &points, Rgb colour)
{
    std::string list;
    for (const GlyphGeometry::Point &point : points) {
        list += (list.empty() ? "" : " ") + std::to_string(point.x) + ".5," +
                std::to_string(point.y) + ".5";
    }
    const std::string name = colourName(colour);
    m_body += "<polygon points=\"" + list + "\" fill=\"" + name + "\" stroke=\"" + name + "\"/>\n";
}

// The y given is the top of the text box, but SVG places text on its baseline, so the baseline
// goes BitmapFont::Height lower; textLength then stretches or squeezes the glyphs to the bitmap
// font's width.
void SvgCanvas::text(int x, int y, std::string_view text, Rgb colour)
{
    // A monospace font sized to the bitmap font's cell: the same width per character.
    m_body += "<text x=\"" + std::to_string(x) + "\" y=\"" +
              std::to_string(y + BitmapFont::Height) + "\" fill=\"" + colourName(colour) +
              "\" textLength=\"" + std::to_string(BitmapFont::width(text)) + "\">" + escaped(text) +
              "</text>\n";
}

std::string SvgCanvas::document() const
{
    const std::string width = std::to_string(m_width);
    const std::string height = std::to_string(m_height);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height +
           "\" shape-rendering=\"crispEdges\" font-family=\"monospace\" font-size=\"" +
           std::to_string(BitmapFont::Height + 4) + "\">\n" + m_body + "</svg>\n";
}
