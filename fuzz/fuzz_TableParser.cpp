// Any bytes as assembler, C and Pascal source: the importer either reads 256 values with
// their lines, or stops with a printable message on a line of the text. And whatever table
// the editor writes, in the format the input picks, the importer reads back its values and
// bit letters.

#include "FuzzCheck.h"

#include "model/SourceWriter.h"
#include "model/TableParser.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace
{

constexpr SourceFormat Formats[] = {SourceFormat::Assembler, SourceFormat::C, SourceFormat::Pascal};

bool isPrintable(const std::string &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

void checkArbitraryText(std::string_view text)
{
    const int lineCount = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (SourceFormat format : Formats) {
        const TableParser::Result result = TableParser::parse(text, format);
        if (!result.ok) {
            FUZZ_CHECK(!result.error.message.empty());
            FUZZ_CHECK(isPrintable(result.error.message));
            FUZZ_CHECK(result.error.line >= 1 && result.error.line <= lineCount);
            continue;
        }
        FUZZ_CHECK(result.lines.front() >= 1 && result.lines.back() <= lineCount);
        FUZZ_CHECK(std::is_sorted(result.lines.begin(), result.lines.end()));
        if (result.bitLetters) {
            FUZZ_CHECK(result.bitLetters->letters.size() == BitAssignment::SlotCount);
            FUZZ_CHECK(result.bitLetters->letters.find_first_not_of("abcdefg ?") ==
                       std::string::npos);
            FUZZ_CHECK(result.bitLetters->line >= 1 &&
                       result.bitLetters->line < result.lines.front());
        }
    }
}

// The first 256 bytes as stored patterns and the next 8 as slots, written in format and read
// back.
void checkEditorOutput(const std::uint8_t *data, SourceFormat format)
{
    SourceWriter::Patterns patterns{};
    for (std::size_t code = 0; code < patterns.size(); ++code)
        patterns[code] = fromStoredByte(data[code]);
    BitAssignment assignment;
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot)
        assignment.setSlot(slot, static_cast<char>(data[patterns.size() + slot]));

    const EncodedText source = SourceWriter::write(format, patterns, assignment, "UTF-8");
    FUZZ_CHECK(source.ok);
    const TableParser::Result result = TableParser::parse(source.bytes, format);
    FUZZ_CHECK(result.ok);
    for (std::size_t code = 0; code < patterns.size(); ++code)
        FUZZ_CHECK(result.values[code] == assignment.PatternByte(patterns[code]));
    const std::string letters = SourceWriter::bitLetters(assignment);
    // A line of blanks and '?' names no segment, so it is not taken as bit letters.
    if (letters.find_first_of("abcdefg") == std::string::npos) {
        FUZZ_CHECK(!result.bitLetters);
    } else {
        FUZZ_CHECK(result.bitLetters && result.bitLetters->letters == letters &&
                   result.bitLetters->line == 4);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkArbitraryText(std::string_view(reinterpret_cast<const char *>(data), size));
    // The byte after the table and slots picks the format of the round trip: one parse of a
    // whole table per input instead of three keeps each run short.
    constexpr std::size_t TableSize = CellAddress::CodeCount + BitAssignment::SlotCount;
    if (size >= TableSize)
        checkEditorOutput(data, Formats[size > TableSize ? data[TableSize] % 3 : 0]);
    return 0;
}
