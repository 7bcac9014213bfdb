// Any 256 stored pattern bytes and any eight slot bytes, written in every format: the line
// count is fixed, every line ends in CR LF, no control byte but TAB appears, and every line
// has the shape of its format with the values the bit assignment gives.

#include "FuzzCheck.h"

#include "model/SourceWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{

struct Input {
    SourceWriter::Patterns patterns{};
    BitAssignment assignment;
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
    return input;
}

// Splits at CR LF; the text must end with one and hold no other control byte but TAB.
std::vector<std::string> crlfLines(const std::string &text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        FUZZ_CHECK(end != std::string::npos);
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    for (const std::string &line : lines) {
        for (unsigned char c : line)
            FUZZ_CHECK(c == '\t' || (c >= 0x20 && c != 0x7F));
    }
    return lines;
}

// Matches a line against a template in which '#' stands for an upper-case hexadecimal digit,
// '%' for a binary digit and '@' for a bit letter ('a' to 'g', blank or '?'); every other
// character stands for itself. Returns the characters the classes matched, in order.
std::optional<std::string> match(std::string_view line, std::string_view pattern)
{
    if (line.size() != pattern.size())
        return std::nullopt;
    std::string captured;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const std::string_view allowed = pattern[i] == '#'   ? "0123456789ABCDEF"
                                         : pattern[i] == '%' ? "01"
                                         : pattern[i] == '@' ? "abcdefg ?"
                                                             : std::string_view();
        if (allowed.empty() && c != pattern[i])
            return std::nullopt;
        if (!allowed.empty()) {
            if (allowed.find(c) == std::string_view::npos)
                return std::nullopt;
            captured += c;
        }
    }
    return captured;
}

int number(std::string_view digits, int base)
{
    return std::stoi(std::string(digits), nullptr, base);
}

// Bit 7's letter first: the slot's letter when it is 'a' to 'g' or a blank, otherwise '?'.
void checkBitLetters(const std::optional<std::string> &letters, const BitAssignment &assignment)
{
    FUZZ_CHECK(letters && letters->size() == BitAssignment::SlotCount);
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot) {
        const char c = assignment.slot(slot);
        const char shown = (c >= 'a' && c <= 'g') || c == ' ' ? c : '?';
        FUZZ_CHECK((*letters)[static_cast<std::size_t>(BitAssignment::SlotCount - 1 - slot)] ==
                   shown);
    }
}

int valueOf(const Input &input, int code)
{
    return input.assignment.PatternByte(input.patterns[static_cast<std::size_t>(code)]);
}

void checkAssembler(const std::vector<std::string> &lines, const Input &input)
{
    FUZZ_CHECK(lines.size() == 260);
    checkBitLetters(match(lines[3], ";\t\t\t@@@@@@@@"), input.assignment);
    for (int code = 0; code < 256; ++code) {
        const auto digits =
            match(lines[static_cast<std::size_t>(4 + code)], "\t\tDB\t%%%%%%%%B\t\t; ###H");
        FUZZ_CHECK(digits);
        FUZZ_CHECK(number(digits->substr(0, 8), 2) == valueOf(input, code));
        FUZZ_CHECK(number(digits->substr(8), 16) == code);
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

void checkArray(const std::vector<std::string> &lines, const Input &input,
                const ArraySyntax &syntax)
{
    FUZZ_CHECK(lines.size() == 21);
    checkBitLetters(match(lines[3], "// ｲﾒｰｼﾞﾃﾞｰﾀ\t\t\t;@@@@@@@@"), input.assignment);
    FUZZ_CHECK(lines[4] == syntax.header);
    for (int row = 0; row < 16; ++row) {
        const auto digits =
            match(lines[static_cast<std::size_t>(5 + row)], rowTemplate(syntax, row == 15));
        FUZZ_CHECK(digits);
        for (int column = 0; column < 16; ++column)
            FUZZ_CHECK(number(digits->substr(static_cast<std::size_t>(2 * column), 2), 16) ==
                       valueOf(input, row * 16 + column));
        FUZZ_CHECK(number(digits->substr(32), 16) == row);
    }
}

void checkFormat(SourceFormat format, const std::vector<std::string> &lines, const Input &input)
{
    for (int i = 0; i < 3; ++i)
        FUZZ_CHECK(lines.size() > 3 && lines[static_cast<std::size_t>(i)].empty());
    switch (format) {
    case SourceFormat::Assembler:
        checkAssembler(lines, input);
        break;
    case SourceFormat::C:
        checkArray(lines, input, {"const byte seg7_table[] ={", "0x##", "};", "// 0x"});
        break;
    case SourceFormat::Pascal:
        checkArray(lines, input,
                   {"const seg7_table : array [0..255] of byte =(", "$##", ");", "// $"});
        break;
    }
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

        // In CP932 the comment's katakana take one byte each; the line structure must hold.
        const EncodedText cp932 =
            SourceWriter::write(format, input.patterns, input.assignment, "CP932");
        FUZZ_CHECK(cp932.ok);
        FUZZ_CHECK(crlfLines(cp932.bytes).size() == crlfLines(utf8.bytes).size());
    }
    return 0;
}
