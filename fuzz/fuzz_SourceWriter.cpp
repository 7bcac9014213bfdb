// Any 256 stored pattern bytes and any eight slot bytes, written in every format: the line
// count is fixed, every line ends in CR LF, no control byte but TAB appears, and every line
// has the shape of its format with the values the bit assignment gives. The same table in
// CP932 differs only in the comment's katakana.

#include "FuzzCheck.h"

#include "model/SourceWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace
{

struct Input {
    SourceWriter::Patterns patterns{};
    BitAssignment assignment;
    std::array<int, CellAddress::CodeCount> values{}; // each code's pattern byte
};

// 256 stored pattern bytes, then 8 slot bytes; missing bytes are zero.
Input inputOf(const std::uint8_t *data, std::size_t size)
{
    const auto byteAt = [&](std::size_t i) { return i < size ? data[i] : std::uint8_t{0}; };
    Input input;
    for (std::size_t code = 0; code < input.patterns.size(); ++code)
        input.patterns[code] = fromStoredByte(byteAt(code));
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot)
        input.assignment.setSlot(slot, static_cast<char>(byteAt(input.patterns.size() +
                                                                static_cast<std::size_t>(slot))));
    for (std::size_t code = 0; code < input.patterns.size(); ++code)
        input.values[code] = input.assignment.PatternByte(input.patterns[code]);
    return input;
}

// Splits at CR LF; the text must end with one and hold no other control byte but TAB.
std::vector<std::string_view> crlfLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    lines.reserve(260);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        FUZZ_CHECK(end != std::string_view::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    for (std::string_view line : lines) {
        for (unsigned char c : line)
            FUZZ_CHECK(c == '\t' || (c >= 0x20 && c != 0x7F));
    }
    return lines;
}

// Matches a line against a template in which '#' stands for an upper-case hexadecimal digit,
// '%' for a binary digit and '@' for a bit letter ('a' to 'g', blank or '?'); every other
// character stands for itself. The characters the classes matched go to captured, in order.
bool inClass(char c, char placeholder)
{
    switch (placeholder) {
    case '#':
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
    case '%':
        return c == '0' || c == '1';
    default: // '@'
        return (c >= 'a' && c <= 'g') || c == ' ' || c == '?';
    }
}

bool match(std::string_view line, std::string_view pattern, std::string &captured)
{
    captured.clear();
    if (line.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const char p = pattern[i];
        if (p == '#' || p == '%' || p == '@') {
            if (!inClass(c, p))
                return false;
            captured += c;
        } else if (c != p) {
            return false;
        }
    }
    return true;
}

// The value of digits that match already checked.
int number(std::string_view digits, int base)
{
    int value = 0;
    for (char c : digits)
        value = value * base + (c <= '9' ? c - '0' : c - 'A' + 10);
    return value;
}

// Bit 7's letter first: the slot's letter when it is 'a' to 'g' or a blank, otherwise '?'.
void checkBitLetters(std::string_view letters, const BitAssignment &assignment)
{
    FUZZ_CHECK(letters.size() == BitAssignment::SlotCount);
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot) {
        const char c = assignment.slot(slot);
        const char shown = (c >= 'a' && c <= 'g') || c == ' ' ? c : '?';
        FUZZ_CHECK(letters[static_cast<std::size_t>(BitAssignment::SlotCount - 1 - slot)] == shown);
    }
}

int valueOf(const Input &input, int code)
{
    return input.values[static_cast<std::size_t>(code)];
}

void checkAssembler(const std::vector<std::string_view> &lines, const Input &input)
{
    FUZZ_CHECK(lines.size() == 260);
    std::string digits;
    FUZZ_CHECK(match(lines[3], ";\t\t\t@@@@@@@@", digits));
    checkBitLetters(digits, input.assignment);
    for (int code = 0; code < 256; ++code) {
        FUZZ_CHECK(match(lines[static_cast<std::size_t>(4 + code)], "\t\tDB\t%%%%%%%%B\t\t; ###H",
                         digits));
        FUZZ_CHECK(number(std::string_view(digits).substr(0, 8), 2) == valueOf(input, code));
        FUZZ_CHECK(number(std::string_view(digits).substr(8), 16) == code);
    }
}

// The C and Pascal tables: a header line, then 16 rows of 16 values with a row comment.
struct ArraySyntax {
    std::string_view header;
    std::string_view value;   // the template of one value
    std::string_view closing; // what follows the very last value instead of ','
    std::string_view rowComment;
};

std::string rowTemplate(const ArraySyntax &syntax, bool lastRow)
{
    std::string pattern = "\t";
    for (int column = 0; column < 16; ++column) {
        pattern += syntax.value;
        pattern += lastRow && column == 15 ? syntax.closing : ",";
    }
    return pattern + "\t" + std::string(syntax.rowComment) + "#0";
}

// A format's row templates: every row but the last, and the last.
struct ArrayTemplates {
    explicit ArrayTemplates(const ArraySyntax &syntax)
        : syntax(syntax), row(rowTemplate(syntax, false)), lastRow(rowTemplate(syntax, true))
    {
    }
    ArraySyntax syntax;
    std::string row;
    std::string lastRow;
};

void checkArray(const std::vector<std::string_view> &lines, const Input &input,
                const ArrayTemplates &templates)
{
    FUZZ_CHECK(lines.size() == 21);
    std::string digits;
    FUZZ_CHECK(match(lines[3], "// ｲﾒｰｼﾞﾃﾞｰﾀ\t\t\t;@@@@@@@@", digits));
    checkBitLetters(digits, input.assignment);
    FUZZ_CHECK(lines[4] == templates.syntax.header);
    for (int row = 0; row < 16; ++row) {
        FUZZ_CHECK(match(lines[static_cast<std::size_t>(5 + row)],
                         row == 15 ? templates.lastRow : templates.row, digits));
        const std::string_view values(digits);
        for (int column = 0; column < 16; ++column)
            FUZZ_CHECK(number(values.substr(static_cast<std::size_t>(2 * column), 2), 16) ==
                       valueOf(input, row * 16 + column));
        FUZZ_CHECK(number(values.substr(32), 16) == row);
    }
}

void checkFormat(SourceFormat format, const std::vector<std::string_view> &lines,
                 const Input &input)
{
    static const ArrayTemplates C({"const byte seg7_table[] ={", "0x##", "};", "// 0x"});
    static const ArrayTemplates Pascal(
        {"const seg7_table : array [0..255] of byte =(", "$##", ");", "// $"});
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(lines.size() > 3 && lines[static_cast<std::size_t>(i)].empty());
    switch (format) {
    case SourceFormat::Assembler:
        checkAssembler(lines, input);
        break;
    case SourceFormat::C:
        checkArray(lines, input, C);
        break;
    case SourceFormat::Pascal:
        checkArray(lines, input, Pascal);
        break;
    }
}

// In CP932 the comment's katakana take one byte each; everything else is ASCII and the same
// bytes as in UTF-8.
std::string inCp932(std::string utf8)
{
    constexpr std::string_view Comment = "// ｲﾒｰｼﾞﾃﾞｰﾀ";
    constexpr std::string_view CommentInCp932 = "// \xB2\xD2\xB0\xBC\xDE\xC3\xDE\xB0\xC0";
    if (const std::size_t at = utf8.find(Comment); at != std::string::npos)
        utf8.replace(at, Comment.size(), CommentInCp932);
    return utf8;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input input = inputOf(data, size);
    for (SourceFormat format : {SourceFormat::Assembler, SourceFormat::C, SourceFormat::Pascal}) {
        const EncodedText utf8 =
            SourceWriter::write(format, input.patterns, input.assignment, "UTF-8");
        FUZZ_CHECK(utf8.ok);
        checkFormat(format, crlfLines(utf8.bytes), input);

        const EncodedText cp932 =
            SourceWriter::write(format, input.patterns, input.assignment, "CP932");
        FUZZ_CHECK(cp932.ok);
        FUZZ_CHECK(cp932.bytes == inCp932(utf8.bytes));
    }
    return 0;
}
