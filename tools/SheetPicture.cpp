/*
 * Draws a font's pictures on any PictureCanvas: either the whole code sheet as a grid with
 * hexadecimal headers, or one text as a row of digits on a dark panel. The layout helpers turn
 * grid indices and digit positions into pixel boxes, and drawGlyph fills each segment polygon of a
 * box lit or unlit. finished picks the canvas by format, paints the background, runs the drawing
 * and returns the encoded file; the public sheet and text calls only wrap it.
 */
#include "SheetPicture.h"

#include "BitmapFont.h"
#include "PngEncoder.h"
#include "Raster.h"
#include "SvgCanvas.h"

#include "model/CellAddress.h"
#include "model/GlyphGeometry.h"

#include <cstdio>

namespace
{

constexpr int Line = 1; // grid line width

std::string hexHeader(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Left edge of grid column k (0 is the header column) and top edge of grid row k.
int columnLeft(int k)
{
    // Each column is followed by one grid line, so with the header's sizes column 0 starts at 1,
    // column 1 at 1 + 56 + 1 = 58 and column 2 at 58 + 57 = 115.
    return Line +
           (k == 0 ? 0
                   : SheetPicture::HeaderWidth + Line + (k - 1) * (SheetPicture::CellWidth + Line));
}

int rowTop(int k)
{
    return Line + (k == 0 ? 0
                          : SheetPicture::HeaderHeight + Line +
                                (k - 1) * (SheetPicture::CellHeight + Line));
}

void drawGlyph(const Pattern &pattern, const SheetPicture::Box &box, Rgb lit, Rgb unlit,
               PictureCanvas &canvas)
{
    // Unlit segments are drawn too, in the dark colour, so the whole digit shape stays visible;
    // polygons follow DrawingOrder, and a later one paints over an earlier one where they share
    // pixels.
    const auto polygons = GlyphGeometry::segmentPolygons(box.width, box.height, box.x, box.y);
    for (int segment : GlyphGeometry::DrawingOrder)
        canvas.polygon(polygons[segment], pattern[segment] ? lit : unlit);
}

void centredText(PictureCanvas &canvas, int x, int y, int width, int height,
                 const std::string &text)
{
    canvas.text(x + (width - BitmapFont::width(text)) / 2, y + (height - BitmapFont::Height) / 2,
                text, SheetPicture::Ink);
}

template <typename Draw>
std::string finished(int width, int height, PictureFormat format, Rgb background, Draw draw)
{
    // The SVG canvas starts empty, so the background needs an explicit rectangle; the raster takes
    // it at construction instead.
    if (format == PictureFormat::Svg) {
        SvgCanvas canvas(width, height);
        canvas.fillRect(0, 0, width, height, background);
        draw(canvas);
        return canvas.document();
    }
    Raster canvas(width, height, background);
    draw(canvas);
    return PngEncoder::encode(canvas);
}

} // namespace

int SheetPicture::sheetWidth()
{
    // The left edge of the column past the last one, so the width includes the closing grid line;
    // with a size of 16 that is 58 + 16 × 57 = 970.
    return columnLeft(CellAddress::Size + 1);
}

int SheetPicture::sheetHeight()
{
    return rowTop(CellAddress::Size + 1);
}

SheetPicture::Box SheetPicture::glyphBox(int code)
{
    const CellAddress cell = CellAddress::fromCode(code);
    return {columnLeft(cell.col) + (CellWidth - GlyphWidth) / 2,
            rowTop(cell.row) + (CellHeight - GlyphHeight) / 2, GlyphWidth, GlyphHeight};
}

void SheetPicture::drawSheet(const PatternFile::Patterns &patterns, PictureCanvas &canvas)
{
    // The whole sheet starts in the grid-line colour, and the header and cell fills that follow
    // leave one-pixel strips of it between them, which become the grid.
    canvas.fillRect(0, 0, sheetWidth(), sheetHeight(), GridLine);
    const int size = CellAddress::Size;
    for (int k = 0; k <= size; ++k) {
        const int width = k == 0 ? HeaderWidth : CellWidth;
        const int height = k == 0 ? HeaderHeight : CellHeight;
        canvas.fillRect(columnLeft(k), rowTop(0), width, HeaderHeight, HeaderFill);
        canvas.fillRect(columnLeft(0), rowTop(k), HeaderWidth, height, HeaderFill);
        if (k > 0) {
            // Column k is headed by the code (k - 1) × size, for example 0x30 on the fourth
            // column, while row k is headed by k - 1.
            centredText(canvas, columnLeft(k), rowTop(0), width, HeaderHeight,
                        hexHeader((k - 1) * size));
            centredText(canvas, columnLeft(0), rowTop(k), HeaderWidth, height, hexHeader(k - 1));
        }
    }
    centredText(canvas, columnLeft(0), rowTop(0), HeaderWidth, HeaderHeight, "adrs");
    for (int col = 1; col <= size; ++col) {
        for (int row = 1; row <= size; ++row)
            canvas.fillRect(columnLeft(col), rowTop(row), CellWidth, CellHeight, Paper);
    }
    for (int code = 0; code < CellAddress::CodeCount; ++code)
        drawGlyph(patterns[code], glyphBox(code), Ink, Unlit, canvas);
}

int SheetPicture::textWidth(std::string_view text)
{
    const int count = static_cast<int>(text.size());
    // Three characters give 2 × 14 + 3 × 40 + 2 × 10 = 168 pixels.
    return 2 * Margin + count * GlyphWidth + (count - 1) * DigitGap;
}

int SheetPicture::textHeight()
{
    return 2 * Margin + GlyphHeight;
}

SheetPicture::Box SheetPicture::digitBox(int index)
{
    return {Margin + index * (GlyphWidth + DigitGap), Margin, GlyphWidth, GlyphHeight};
}

void SheetPicture::drawText(const PatternFile::Patterns &patterns, std::string_view text,
                            PictureCanvas &canvas)
{
    canvas.fillRect(0, 0, textWidth(text), textHeight(), Panel);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned so that bytes above 0x7F index codes 128 to 255 rather than going
        // negative.
        const auto code = static_cast<unsigned char>(text[i]);
        drawGlyph(patterns[code], digitBox(static_cast<int>(i)), LitDigit, UnlitDigit, canvas);
    }
}

std::string SheetPicture::sheet(const PatternFile::Patterns &patterns, PictureFormat format)
{
    return finished(sheetWidth(), sheetHeight(), format, GridLine,
                    [&](PictureCanvas &canvas) { drawSheet(patterns, canvas); });
}

std::string SheetPicture::text(const PatternFile::Patterns &patterns, std::string_view text,
                               PictureFormat format)
{
    return finished(textWidth(text), textHeight(), format, Panel,
                    [&](PictureCanvas &canvas) { drawText(patterns, text, canvas); });
}
