/*
 * Imports a lookup table in stages. It parses the text, checks that the values fit from the first
 * code on, and chooses the bit letters. It then cleans each value by inversion and ignored bits,
 * decodes the values into segment patterns, and lays them over the base patterns or a dark set. A
 * failing stage fills in the error, its line and sometimes a hint, and returns at once with ok
 * false.
 */
#include "TableImporter.h"

#include "model/TableDecoder.h"
#include "model/TableParser.h"

#include <cstdio>

namespace
{

std::string hexByte(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Bit 7 comes first and a B is appended, so 0x5B gives 01011011B.
std::string binaryByte(int value)
{
    std::string digits;
    for (int bit = 7; bit >= 0; --bit)
        digits += (value >> bit) & 1 ? '1' : '0';
    return digits + 'B';
}

std::string quoted(const std::string &letters)
{
    return "\"" + letters + "\"";
}

std::string tableName(const TableParser::Result &table, SourceFormat format)
{
    if (table.name.empty())
        return "the table";
    return std::string(format == SourceFormat::Assembler ? "table '" : "array '") + table.name +
           "'";
}

// The bits of a value that no segment could explain, as a hint to the options that drop them.
std::string undrivenHint(int bit)
{
    char mask[8];
    std::snprintf(mask, sizeof mask, "0x%02X", 1 << bit);
    return "--ignore-bits " + std::string(mask) +
           " drops a bit that drives no segment; --invert reads a common-anode table";
}

} // namespace

TableImporter::Result TableImporter::import(std::string_view text, SourceFormat format,
                                            const Options &options)
{
    Result result;
    TableParser::Options parsing;
    parsing.partial = true;
    parsing.name = options.name;
    TableParser::Result table = TableParser::parse(text, format, parsing);
    if (!table.ok) {
        result.line = table.error.line;
        result.error = table.error.message;
        return result;
    }
    const std::string name = tableName(table, format);
    // If the table holds 256 codes, 32 values from code 0xF0 would need 240 + 32 = 272; past is
    // then 16, the index of the first value beyond the last code, and the error names that value's
    // line.
    if (options.first + table.count > TableParser::ValueCount) {
        const int past = TableParser::ValueCount - options.first;
        result.line = table.lines[past];
        result.error = name + " has " + std::to_string(table.count) + " values; from code " +
                       hexByte(options.first) + " on they run past code 0xFF";
        return result;
    }

    std::string letters = SourceWriter::bitLetters(BitAssignment());
    if (options.bits) {
        letters = *options.bits;
        // The override only warns when the table names different letters; equal letters pass
        // silently.
        if (table.bitLetters && table.bitLetters->letters != letters) {
            result.warningLine = table.bitLetters->line;
            result.warning = "--bits " + quoted(letters) +
                             " is used instead of the table's bit letters " +
                             quoted(table.bitLetters->letters);
        }
    } else if (table.bitLetters) {
        letters = table.bitLetters->letters;
    }
    result.assignment = TableDecoder::fromBitLetters(letters);

    for (int i = 0; i < table.count; ++i) {
        // Inversion comes before masking, so ignored bits end up 0 in either polarity: 0x40
        // inverted is 0xBF, and with ignoreBits 0x80 it becomes 0x3F.
        const int value = options.invert ? table.values[i] ^ 0xFF : table.values[i];
        table.values[i] = static_cast<std::uint8_t>(value & ~options.ignoreBits);
    }
    // Entries beyond the table's count are cleared so that they hold no bits when the whole array
    // goes to the decoder.
    for (int i = table.count; i < TableParser::ValueCount; ++i)
        table.values[i] = 0;

    const TableDecoder::Result decoded = TableDecoder::decode(table.values, result.assignment);
    switch (decoded.status) {
    case TableDecoder::Status::Ok:
        break;
    case TableDecoder::Status::IncompleteAssignment:
        // The error points at the table's bit-letter line only when those letters were the ones
        // used.
        result.line = !options.bits && table.bitLetters ? table.bitLetters->line : 0;
        result.error = "the bit letters " + quoted(letters) +
                       " do not put each segment letter a to g in its own bit";
        return result;
    case TableDecoder::Status::UndrivenBit: {
        // decoded.code indexes the table's values, so the code in the message adds the first code
        // back.
        const int value = table.values[decoded.code];
        result.line = table.lines[decoded.code];
        result.error = "code " + hexByte(options.first + decoded.code) + " has the value " +
                       hexByte(value) + " (" + binaryByte(value) + "), but bit " +
                       std::to_string(decoded.bit) + " drives no segment under the bit letters " +
                       quoted(letters) + (table.name.empty() ? "" : " in " + name);
        result.hint = undrivenHint(decoded.bit);
        return result;
    }
    }

    if (options.base)
        result.patterns = *options.base;
    else
        result.patterns.fill(AllDark);
    // Only codes first to first + count - 1 are replaced; the rest keep the base patterns or stay
    // dark.
    for (int i = 0; i < table.count; ++i)
        result.patterns[options.first + i] = decoded.patterns[i];
    if (table.count < TableParser::ValueCount) {
        result.note = name + " gives codes " + hexByte(options.first) + " to " +
                      hexByte(options.first + table.count - 1) + "; the others are " +
                      (options.base ? "kept from the base file" : "blank");
    }
    result.ok = true;
    return result;
}
