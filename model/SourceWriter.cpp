#include "SourceWriter.h"

#include <cstdint>
#include <cstdio>

namespace
{

constexpr int RowCount = CellAddress::Size;
constexpr int ValuesPerRow = CellAddress::Size;
constexpr char ImageDataComment[] = "// ｲﾒｰｼﾞﾃﾞｰﾀ";

std::string printed(const char *format, int value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string binary(std::uint8_t value)
{
    std::string digits;
    for (int bit = 7; bit >= 0; --bit)
        digits += (value >> bit) & 1u ? '1' : '0';
    return digits + 'B';
}

std::vector<std::uint8_t> values(const SourceWriter::Patterns &patterns,
                                 const BitAssignment &assignment)
{
    std::vector<std::uint8_t> result;
    result.reserve(patterns.size());
    for (const Pattern &pattern : patterns)
        result.push_back(assignment.PatternByte(pattern));
    return result;
}

void addAssembler(std::vector<std::string> &lines, const std::vector<std::uint8_t> &table,
                  const std::string &letters)
{
    lines.push_back(";\t\t\t" + letters);
    for (int code = 0; code < static_cast<int>(table.size()); ++code)
        lines.push_back("\t\tDB\t" + binary(table[code]) + "\t\t; " + printed("%03X", code) + 'H');
}

// The C and Pascal tables differ only in their header, the value prefix, the closing text
// after the last value and the prefix of the row comment.
struct ArrayStyle {
    const char *header;
    const char *valueFormat;
    const char *closing;
    const char *rowComment;
};

void addArray(std::vector<std::string> &lines, const std::vector<std::uint8_t> &table,
              const std::string &letters, const ArrayStyle &style)
{
    lines.push_back(std::string(ImageDataComment) + "\t\t\t;" + letters);
    lines.push_back(style.header);
    for (int row = 0; row < RowCount; ++row) {
        std::string line = "\t";
        for (int column = 0; column < ValuesPerRow; ++column) {
            const int code = row * ValuesPerRow + column;
            const bool last = code == static_cast<int>(table.size()) - 1;
            line += printed(style.valueFormat, table[code]) + (last ? style.closing : ",");
        }
        lines.push_back(line + '\t' + style.rowComment + printed("%X", row) + '0');
    }
}

constexpr ArrayStyle CStyle{"const byte seg7_table[] ={", "0x%02X", "};", "// 0x"};
constexpr ArrayStyle PascalStyle{"const seg7_table : array [0..255] of byte =(", "$%02X", ");",
                                 "// $"};

} // namespace

std::string SourceWriter::bitLetters(const BitAssignment &assignment)
{
    std::string letters;
    for (int slot = BitAssignment::SlotCount - 1; slot >= 0; --slot) {
        const char c = assignment.slot(slot);
        letters += (c >= 'a' && c <= 'g') || c == ' ' ? c : '?';
    }
    return letters;
}

std::vector<std::string> SourceWriter::lines(SourceFormat format, const Patterns &patterns,
                                             const BitAssignment &assignment)
{
    std::vector<std::string> result(3); // three empty lines open every format
    const std::vector<std::uint8_t> table = values(patterns, assignment);
    const std::string letters = bitLetters(assignment);
    switch (format) {
    case SourceFormat::Assembler:
        addAssembler(result, table, letters);
        break;
    case SourceFormat::C:
        addArray(result, table, letters, CStyle);
        break;
    case SourceFormat::Pascal:
        addArray(result, table, letters, PascalStyle);
        break;
    }
    return result;
}

EncodedText SourceWriter::write(SourceFormat format, const Patterns &patterns,
                                const BitAssignment &assignment, const std::string &charset)
{
    std::string text;
    for (const std::string &line : lines(format, patterns, assignment))
        text += line + "\r\n";
    return Charset::fromUtf8(text, charset);
}

std::string SourceWriter::completedName(const std::string &path, SourceFormat format)
{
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
    return path;
}
