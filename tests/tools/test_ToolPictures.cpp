/*
 * Tests the tool's picture output and its starter fonts. The sheet draws all 256 codes as segment
 * glyphs in a grid with hex headers, and the text strip shows one digit per character. The SVG
 * sheet carries the same polygons, `new` writes the starter fonts, and `check` reports on them.
 * Drawing goes through SheetPicture onto a Raster. PNG bytes from PngEncoder or from the render
 * command are read back by decodePng(), a small zlib-based reader that accepts only the header
 * settings the encoder writes. Pixels are sampled at segmentMiddle() of each GlyphGeometry
 * polygon, so a check does not hang on exact outline pixels.
 */
#include "tools/CheckReport.h"
#include "tools/PngEncoder.h"
#include "tools/Raster.h"
#include "tools/SheetPicture.h"
#include "tools/StarterFonts.h"
#include "tools/ToolCommands.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

// The directory of the shipped font files, ending in a slash so that a file name can be appended.
const std::string Shipped = std::string(QUILLET_TEST_DATA) + "/../../data/fonts/";

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the exit status, and copies the error text into err only when err is not null.
int run(const std::vector<std::string> &args, std::string *err = nullptr)
{
    std::ostringstream out;
    std::ostringstream errors;
    const int status = ToolCommands::run(args, out, errors);
    if (err)
        *err = errors.str();
    return status;
}

// A PNG read back with zlib: its size and its RGB rows, checking every chunk's CRC.
struct DecodedPng {
    bool ok = false;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string pixels; // three bytes a pixel, without the filter bytes
    // Byte offset (y * width + x) * 3; for example x 2, y 1 in a 10-pixel-wide image starts at
    // byte 36. x and y must lie inside the image.
    Rgb pixel(int x, int y) const
    {
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
        return {static_cast<std::uint8_t>(pixels[at]), static_cast<std::uint8_t>(pixels[at + 1]),
                static_cast<std::uint8_t>(pixels[at + 2])};
    }
};

// Four bytes from at, most significant first, as PNG stores lengths, sizes and CRCs; at + 4 must
// not pass the end.
std::uint32_t bigEndian(const std::string &bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

DecodedPng decodePng(const std::string &png)
{
    DecodedPng result;
    // Any other eight leading bytes leave ok false.
    if (png.substr(0, 8) != std::string("\x89PNG\r\n\x1A\n", 8))
        return result;
    std::string data;
    // A chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so a whole chunk needs
    // at least 12 bytes; a shorter tail is ignored.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = bigEndian(png, at);
        // The CRC covers type and data, so body holds both: the type at 0..3 and the data from 4
        // on.
        const std::string body = png.substr(at + 4, 4 + length);
        const auto *bytes = reinterpret_cast<const Bytef *>(body.data());
        // A CRC mismatch ends the decode with ok false.
        if (crc32(0, bytes, static_cast<uInt>(body.size())) != bigEndian(png, at + 8 + length))
            return result;
        const std::string type = body.substr(0, 4);
        if (type == "IHDR") {
            result.width = bigEndian(body, 4);
            result.height = bigEndian(body, 8);
            // The five header bytes after width and height must match the encoder's settings
            // exactly; any other settings are refused.
            if (body.substr(12, 5) != std::string("\x08\x02\x00\x00\x00", 5))
                return result;
        } else if (type == "IDAT") {
            // Image data may be split over several IDAT chunks, so their data is joined before it
            // is inflated.
            data += body.substr(4);
        }
        // Skips length, type and CRC (12 bytes) plus the chunk's data.
        at += 12 + length;
    }
    // One filter byte plus three bytes a pixel per row; a width of 10 gives 31 bytes a row.
    const std::size_t row = result.width * 3 + 1;
    std::string raw(row * result.height, '\0');
    uLongf size = raw.size();
    // uncompress fails when the data does not fit the buffer, and the size check refuses a result
    // that comes out shorter.
    if (uncompress(reinterpret_cast<Bytef *>(raw.data()), &size,
                   reinterpret_cast<const Bytef *>(data.data()), data.size()) != Z_OK ||
        size != raw.size())
        return result;
    for (std::uint32_t y = 0; y < result.height; ++y) {
        // Only filter type 0 is handled, so every row's bytes are taken as they are.
        if (raw[y * row] != 0)
            return result;
        // Drops the row's filter byte and keeps only its pixels.
        result.pixels += raw.substr(y * row + 1, row - 1);
    }
    result.ok = true;
    return result;
}

// A point well inside a segment: the middle of its polygon's vertices.
GlyphGeometry::Point segmentMiddle(const SheetPicture::Box &box, int segment)
{
    // segment must lie in 0..SegmentCount-1.
    const GlyphGeometry::Polygon polygon =
        GlyphGeometry::segmentPolygons(box.width, box.height, box.x, box.y)[segment];
    GlyphGeometry::Point sum;
    // Averages every vertex but the last; integer division rounds toward zero.
    for (std::size_t i = 0; i + 1 < polygon.size(); ++i) {
        sum.x += polygon[i].x;
        sum.y += polygon[i].y;
    }
    const int count = static_cast<int>(polygon.size()) - 1;
    return {sum.x / count, sum.y / count};
}

// Every segment of every code shows lit or dark as the pattern says, in the raster and in the
// PNG made of it.
TEST(ToolPictures, SheetShowsEachPatternAtItsCell)
{
    const PatternFile::Patterns font = StarterFonts::patterns(StarterFont::Ascii);
    // The raster starts as Paper, the colour the cell must still show between its bars.
    Raster raster(SheetPicture::sheetWidth(), SheetPicture::sheetHeight(), SheetPicture::Paper);
    SheetPicture::drawSheet(font, raster);
    // The same raster is encoded and read back, so the drawing and the PNG bytes are checked
    // against each other.
    const DecodedPng png = decodePng(PngEncoder::encode(raster));
    ASSERT_TRUE(png.ok);
    ASSERT_EQ(png.width, static_cast<std::uint32_t>(raster.width()));
    ASSERT_EQ(png.height, static_cast<std::uint32_t>(raster.height()));

    for (int code = 0; code < 256; ++code) {
        const SheetPicture::Box box = SheetPicture::glyphBox(code);
        for (int segment = 0; segment < SegmentCount; ++segment) {
            const GlyphGeometry::Point at = segmentMiddle(box, segment);
            // A dark segment is still drawn, in Unlit rather than Paper.
            const Rgb expected = font[code][segment] ? SheetPicture::Ink : SheetPicture::Unlit;
            ASSERT_EQ(raster.pixel(at.x, at.y), expected) << code << " " << segment;
            ASSERT_EQ(png.pixel(at.x, at.y), expected) << code << " " << segment;
        }
        // Between the bars, the cell is paper.
        const GlyphGeometry::Point a = segmentMiddle(box, 0);
        // The point halfway between the middles of segments 0 and 6 is checked only in the raster.
        const GlyphGeometry::Point g = segmentMiddle(box, 6);
        ASSERT_EQ(raster.pixel(a.x, (a.y + g.y) / 2), SheetPicture::Paper) << code;
    }
}

// Column 0xA0 sits right of column 0x90: the glyph of 0xA3 lies in the 11th glyph column and
// the 4th glyph row, and its column header carries text.
TEST(ToolPictures, SheetLayoutFollowsTheEditorsGrid)
{
    // 0xA4 lies one row below 0xA3 and 0xB3 one column to its right: the low hex digit picks the
    // row and the high digit picks the column.
    const SheetPicture::Box a3 = SheetPicture::glyphBox(0xA3);
    const SheetPicture::Box a4 = SheetPicture::glyphBox(0xA4);
    const SheetPicture::Box b3 = SheetPicture::glyphBox(0xB3);
    EXPECT_EQ(a4.x, a3.x);
    EXPECT_GT(a4.y, a3.y);
    EXPECT_EQ(b3.y, a3.y);
    EXPECT_GT(b3.x, a3.x);

    // With the blank font, any ink inside a glyph box would be wrong, so ink in the header bands
    // must be header text.
    Raster raster(SheetPicture::sheetWidth(), SheetPicture::sheetHeight(), SheetPicture::Paper);
    SheetPicture::drawSheet(StarterFonts::patterns(StarterFont::Blank), raster);
    const auto inkIn = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                count += raster.pixel(x, y) == SheetPicture::Ink;
        }
        return count;
    };
    // More than 20 ink pixels in the header band above the glyph's column shows that text is drawn
    // there; the trailing comments name that text.
    EXPECT_GT(inkIn(a3.x, 0, a3.x + a3.width, SheetPicture::HeaderHeight), 20); // "0xA0"
    EXPECT_GT(inkIn(0, a3.y, SheetPicture::HeaderWidth, a3.y + a3.height), 20); // "0x03"
    // A blank glyph draws its segments in Unlit, so its box holds no Ink at all.
    EXPECT_EQ(inkIn(a3.x, a3.y, a3.x + a3.width, a3.y + a3.height), 0);         // blank glyph
}

TEST(ToolPictures, TextShowsOneDigitPerCharacter)
{
    const PatternFile::Patterns font = StarterFonts::patterns(StarterFont::Ascii);
    const std::string text = "HELLO 42";
    TempDir dir;
    std::string err;
    // With --text, render writes a single strip sized by textWidth and textHeight instead of the
    // sheet.
    ASSERT_EQ(run({"render", Shipped + "ascii.QVX", "--text", text, "-o", dir / "t.png"}, &err), 0)
        << err;
    const DecodedPng png = decodePng(readAll(dir / "t.png"));
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, static_cast<std::uint32_t>(SheetPicture::textWidth(text)));
    EXPECT_EQ(png.height, static_cast<std::uint32_t>(SheetPicture::textHeight()));
    // Character i is drawn in digitBox(i) and looked up by its byte value; the space in "HELLO 42"
    // is all dark in this font.
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        for (int segment = 0; segment < SegmentCount; ++segment) {
            const GlyphGeometry::Point at = segmentMiddle(SheetPicture::digitBox(i), segment);
            const bool lit = font[static_cast<unsigned char>(text[i])][segment];
            // The strip uses its own colours, LitDigit and UnlitDigit, rather than the sheet's Ink
            // and Unlit.
            EXPECT_EQ(png.pixel(at.x, at.y),
                      lit ? SheetPicture::LitDigit : SheetPicture::UnlitDigit)
                << i << " " << segment;
        }
    }
}

// The SVG holds the same polygons, seven per code in drawing order, lit ones in ink.
TEST(ToolPictures, SvgSheetHasTheGlyphPolygons)
{
    const PatternFile::Patterns font = StarterFonts::patterns(StarterFont::Hex);
    TempDir dir;
    // The upper-case extension still selects SVG output.
    ASSERT_EQ(run({"render", Shipped + "hex.QVX", "-o", dir / "sheet.SVG"}), 0);
    const std::string svg = readAll(dir / "sheet.SVG");
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
    EXPECT_NE(svg.find("width=\"" + std::to_string(SheetPicture::sheetWidth()) + "\""),
              std::string::npos);
    EXPECT_NE(svg.find(">0xA0</text>"), std::string::npos);

    // Captures each polygon's point list and its fill, a lower-case six-digit hex colour, in
    // document order.
    const std::regex polygon("<polygon points=\"([^\"]*)\" fill=\"(#[0-9a-f]{6})\"");
    std::vector<std::pair<std::string, std::string>> polygons;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polygon);
         it != std::sregex_iterator(); ++it)
        polygons.emplace_back((*it)[1], (*it)[2]);
    // Seven polygons for each of the 256 codes, and nothing else matched by the pattern.
    ASSERT_EQ(polygons.size(), 256u * SegmentCount);
    for (int code : {0x00, 0x0B, 0x41, 0x80}) {
        const SheetPicture::Box box = SheetPicture::glyphBox(code);
        const auto outlines = GlyphGeometry::segmentPolygons(box.width, box.height, box.x, box.y);
        for (int i = 0; i < SegmentCount; ++i) {
            const int segment = GlyphGeometry::DrawingOrder[i];
            // Polygons come code by code, each code's in DrawingOrder, so index code *
            // SegmentCount + i holds segment DrawingOrder[i] of that code.
            const auto &[points, fill] = polygons[code * SegmentCount + i];
            const GlyphGeometry::Point first = outlines[segment].front();
            // SVG points are pixel coordinates plus 0.5; a first vertex at 12,40 must open the
            // list as "12.5,40.5 ".
            EXPECT_TRUE(points.starts_with(std::to_string(first.x) + ".5," +
                                           std::to_string(first.y) + ".5 "))
                << points;
            // A segment is filled black exactly when the font has it lit.
            EXPECT_EQ(fill == "#000000", font[code][segment]) << code << " " << segment;
        }
    }
}

TEST(ToolPictures, RenderRefusesWhatItCannotWrite)
{
    TempDir dir;
    std::string err;
    // An output name ending in anything but .png or .svg is a usage error, status 2.
    EXPECT_EQ(run({"render", Shipped + "hex.QVX", "-o", dir / "sheet.gif"}, &err), 2);
    EXPECT_NE(err.find("expected a name ending in .png or .svg"), std::string::npos) << err;
    // An empty --text is a usage error as well.
    EXPECT_EQ(run({"render", Shipped + "hex.QVX", "-o", dir / "t.png", "--text", ""}, &err), 2);
    // A missing font file gives status 1.
    EXPECT_EQ(run({"render", dir / "none.QVX", "-o", dir / "t.png"}, &err), 1);
    // None of these refused runs wrote t.png.
    EXPECT_FALSE(fs::exists(dir / "t.png"));
}

// The shipped fonts are what `new` writes, and the ASCII font tells its letters apart.
TEST(ToolStarters, ShippedFontsAreWhatNewWrites)
{
    TempDir dir;
    for (const char *name : {"blank", "hex", "ascii"}) {
        SCOPED_TRACE(name);
        // Each starter flag must write a file identical, byte for byte, to the shipped font of the
        // same name.
        ASSERT_EQ(run({"new", dir / "font.QVX", std::string("--") + name}), 0);
        EXPECT_EQ(readAll(dir / "font.QVX"), readAll(Shipped + name + ".QVX"));
    }
    std::string err;
    // Naming two starter fonts is a usage error.
    EXPECT_EQ(run({"new", dir / "font.QVX", "--hex", "--ascii"}, &err), 2);
    EXPECT_NE(err.find("exactly one of --blank, --hex and --ascii"), std::string::npos) << err;
}

TEST(ToolStarters, AsciiLettersAreDistinctAndLit)
{
    const PatternFile::Patterns font = StarterFonts::patterns(StarterFont::Ascii);
    // Upper-case and lower-case letters are checked as separate sets: each letter must differ from
    // the others of its own case, but an upper-case letter may share a shape with a lower-case
    // one.
    for (char first : {'A', 'a'}) {
        std::set<std::uint8_t> seen;
        for (char letter = first; letter < first + 26; ++letter) {
            // A stored byte of 0 counts here as a letter with no lit segment.
            const std::uint8_t glyph = storedByte(font[static_cast<unsigned char>(letter)]);
            EXPECT_NE(glyph, 0) << letter;
            EXPECT_TRUE(seen.insert(glyph).second) << letter << " repeats another letter";
        }
    }
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_NE(storedByte(font[static_cast<unsigned char>(digit)]), 0) << digit;
    EXPECT_EQ(font[' '], AllDark);

    const PatternFile::Patterns hex = StarterFonts::patterns(StarterFont::Hex);
    for (int digit = 0; digit < 16; ++digit) {
        // Example: digit 11 maps to 'A' + 1, the character 'B' at 0x42.
        const int ascii = digit < 10 ? '0' + digit : 'A' + digit - 10;
        EXPECT_EQ(hex[digit], hex[ascii]) << digit;
        EXPECT_EQ(hex[digit], font[ascii]) << digit;
    }
}

// check counts the blank codes on one line and lists only the look-alikes.
TEST(ToolStarters, CheckCountsBlankCodesApart)
{
    PatternFile::Decoded file;
    file.patterns = StarterFonts::patterns(StarterFont::Hex);
    // The report is built directly from decoded patterns, with the full FileSize passed as the
    // file's size.
    const std::string text = CheckReport::text("hex.QVX", file, PatternFile::FileSize);
    // The blank codes appear only as a count, on a line of their own.
    EXPECT_NE(text.find("\n218 codes blank\n"), std::string::npos) << text;
    // Codes 0x00 and 0x30 both hold the digit 0, so the pair is reported as identical.
    EXPECT_NE(text.find("\n0x00 0x30: identical\n"), std::string::npos) << text;
    // 0x10 is a blank code, and blank codes are never listed one by one.
    EXPECT_EQ(text.find("0x10"), std::string::npos) << text;

    file.patterns.fill(AllLit);
    file.patterns[7] = AllDark;
    const std::string lit = CheckReport::text("lit.QVX", file, PatternFile::FileSize);
    // All codes lit except code 7: the count uses the singular "code", and code 7 is not named.
    EXPECT_NE(lit.find("\n1 code blank\n"), std::string::npos) << lit;
    EXPECT_EQ(lit.find("0x07"), std::string::npos) << lit;
}

} // namespace
