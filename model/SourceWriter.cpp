/*
 * Renders the 256 table values as assembler, C or Pascal source. values folds the patterns through
 * the bit assignment. addAssembler or addArray then writes the lines in UTF-8, ended by CR LF,
 * after three empty lines. write converts that text to the requested charset, and lines splits the
 * same text without its CR LF.
 */
#include "SourceWriter.h"

#include <array>
#include <cstdint>

namespace
{

constexpr int RowCount = CellAddress::Size;
constexpr int ValuesPerRow = CellAddress::Size;
constexpr char ImageDataComment[] = "// ｲﾒｰｼﾞﾃﾞｰﾀ";
constexpr char LineEnd[] = "\r\n";
constexpr char HexDigits[] = "0123456789ABCDEF";

// The longest text, the assembler table: 260 lines of at most 24 bytes.
constexpr std::size_t ExpectedSize = 6400;

// Writes the low digits hex digits of value, most significant first; higher bits are dropped, so
// 0x13A with two digits gives "3A".
void appendHex(std::string &text, unsigned value, int digits)
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        text += HexDigits[(value >> shift) & 0xFu];
}

using Table = std::array<std::uint8_t, CellAddress::CodeCount>;

// The value of every code through the assignment. A pattern's byte is the union of the bytes
// of its lit segments, so each segment's byte is looked up once rather than per code.
Table values(const SourceWriter::Patterns &patterns, const BitAssignment &assignment)
{
    // Each segment's byte is PatternByte of a pattern with only that segment lit; with the default
    // assignment segment g gives 64.
    std::array<std::uint8_t, SegmentCount> segmentBytes{};
    for (int segment = 0; segment < SegmentCount; ++segment) {
        Pattern single{};
        single[static_cast<std::size_t>(segment)] = true;
        segmentBytes[static_cast<std::size_t>(segment)] = assignment.PatternByte(single);
    }
    Table table{};
    for (std::size_t code = 0; code < table.size(); ++code) {
        for (std::size_t segment = 0; segment < segmentBytes.size(); ++segment) {
            // ORing these bytes matches PatternByte of the whole pattern, because PatternByte is
            // itself an OR over lit segments.
            if (patterns[code][segment])
                table[code] |= segmentBytes[segment];
        }
    }
    return table;
}

void addAssembler(std::string &text, const Table &table, const std::string &letters)
{
    // The heading comment shows the bit letters, bit 7 first.
    text.append(";\t\t\t").append(letters).append(LineEnd);
    // Each line is this template with the eight binary digits and the code filled in.
    char line[] = "\t\tDB\t00000000B\t\t; 000H\r\n";
    // In the template, two tabs, "DB" and a tab put the first binary digit at 5; after "B", two
    // tabs, ';' and a blank, the three code digits start at 18.
    constexpr std::size_t BinaryAt = 5;
    constexpr std::size_t CodeAt = 18;
    for (int code = 0; code < CellAddress::CodeCount; ++code) {
        const unsigned value = table[static_cast<std::size_t>(code)];
        for (std::size_t bit = 0; bit < 8; ++bit)
            line[BinaryAt + bit] = (value >> (7 - bit)) & 1u ? '1' : '0';
        for (std::size_t digit = 0; digit < 3; ++digit)
            line[CodeAt + digit] =
                HexDigits[(static_cast<unsigned>(code) >> (8 - 4 * digit)) & 0xFu];
        // sizeof line counts the terminating null, which is left out.
        text.append(line, sizeof line - 1);
    }
}

// The C and Pascal tables differ only in their header, the value prefix, the closing text
// after the last value and the prefix of the row comment.
struct ArrayStyle {
    const char *header;
    const char *valuePrefix;
    const char *closing;
    const char *rowComment;
};

void addArray(std::string &text, const Table &table, const std::string &letters,
              const ArrayStyle &style)
{
    text.append(ImageDataComment).append("\t\t\t;").append(letters).append(LineEnd);
    text.append(style.header).append(LineEnd);
    for (int row = 0; row < RowCount; ++row) {
        text += '\t';
        for (int column = 0; column < ValuesPerRow; ++column) {
            // Row r holds codes 16r to 16r + 15. Only code 255 takes the closing text instead of a
            // comma, so the table ends on the last row.
            const int code = row * ValuesPerRow + column;
            text += style.valuePrefix;
            appendHex(text, table[static_cast<std::size_t>(code)], 2);
            if (code == CellAddress::CodeCount - 1)
                text += style.closing;
            else
                text += ',';
        }
        // The row comment shows the row's first code, the row digit then 0: row 10 writes A0.
        text.append("\t").append(style.rowComment);
        appendHex(text, static_cast<unsigned>(row), 1);
        text.append("0").append(LineEnd);
    }
}

constexpr ArrayStyle CStyle{"const byte seg7_table[] ={", "0x", "};", "// 0x"};
constexpr ArrayStyle PascalStyle{"const seg7_table : array [0..255] of byte =(", "$", ");", "// $"};

// The whole file in UTF-8, every line ended by CR LF.
std::string utf8Text(SourceFormat format, const SourceWriter::Patterns &patterns,
                     const BitAssignment &assignment)
{
    std::string text;
    text.reserve(ExpectedSize);
    for (int i = 0; i < 3; ++i) // three empty lines open every format
        text += LineEnd;
    const Table table = values(patterns, assignment);
    const std::string letters = SourceWriter::bitLetters(assignment);
    switch (format) {
    case SourceFormat::Assembler:
        addAssembler(text, table, letters);
        break;
    case SourceFormat::C:
        addArray(text, table, letters, CStyle);
        break;
    case SourceFormat::Pascal:
        addArray(text, table, letters, PascalStyle);
        break;
    }
    return text;
}

} // namespace

std::string SourceWriter::bitLetters(const BitAssignment &assignment)
{
    std::string letters;
    // Slots are read from 7 down to 0, so the first letter belongs to bit 7; the default
    // assignment gives " gfedcba".
    for (int slot = BitAssignment::SlotCount - 1; slot >= 0; --slot) {
        const char c = assignment.slot(slot);
        // Any other byte, such as a loaded slot may hold, shows as '?'.
        letters += (c >= 'a' && c <= 'g') || c == ' ' ? c : '?';
    }
    return letters;
}

std::vector<std::string> SourceWriter::lines(SourceFormat format, const Patterns &patterns,
                                             const BitAssignment &assignment)
{
    const std::string text = utf8Text(format, patterns, assignment);
    std::vector<std::string> result;
    // Every line, the last included, ends in CR LF, so each find succeeds and start lands on
    // text.size() after the last line.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find(LineEnd, start);
        result.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return result;
}

EncodedText SourceWriter::write(SourceFormat format, const Patterns &patterns,
                                const BitAssignment &assignment, const std::string &charset)
{
    // fromUtf8 fails only on an unknown charset name; characters the charset cannot hold become
    // '?'.
    return Charset::fromUtf8(utf8Text(format, patterns, assignment), charset);
}

std::string SourceWriter::completedName(const std::string &path, SourceFormat format)
{
    // Only the part after the last '/' is searched for a dot. A dot in a directory name does not
    // count: "out.d/table" becomes "out.d/table.C", while "out/t.bin" comes back unchanged.
    const std::size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    if (path.find('.', nameStart) != std::string::npos)
        return path;
    switch (format) {
    case SourceFormat::Assembler:
        return path + ".ASM";
    case SourceFormat::C:
        return path + ".C";
    case SourceFormat::Pascal:
        return path + ".PAS";
    }
    // Reached only for a format value outside the three named ones.
    return path;
}
