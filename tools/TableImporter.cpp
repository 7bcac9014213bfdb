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

} // namespace

TableImporter::Result TableImporter::import(std::string_view text, SourceFormat format,
                                            const std::optional<std::string> &bits)
{
    Result result;
    const TableParser::Result table = TableParser::parse(text, format);
    if (!table.ok) {
        result.line = table.error.line;
        result.error = table.error.message;
        return result;
    }

    std::string letters = SourceWriter::bitLetters(BitAssignment());
    if (table.bitLetters) {
        letters = table.bitLetters->letters;
        if (bits && *bits != letters) {
            result.warningLine = table.bitLetters->line;
            result.warning = "the table's bit letters " + quoted(letters) +
                             " are used instead of --bits " + quoted(*bits);
        }
    } else if (bits) {
        letters = *bits;
    }
    result.assignment = TableDecoder::fromBitLetters(letters);

    const TableDecoder::Result decoded = TableDecoder::decode(table.values, result.assignment);
    switch (decoded.status) {
    case TableDecoder::Status::Ok:
        result.patterns = decoded.patterns;
        result.ok = true;
        break;
    case TableDecoder::Status::IncompleteAssignment:
        result.line = table.bitLetters ? table.bitLetters->line : 0;
        result.error = "the bit letters " + quoted(letters) +
                       " do not put each segment letter a to g in its own bit";
        break;
    case TableDecoder::Status::UndrivenBit: {
        const int value = table.values[decoded.code];
        result.line = table.lines[decoded.code];
        result.error = "code " + hexByte(decoded.code) + " has the value " + hexByte(value) + " (" +
                       binaryByte(value) + "), but bit " + std::to_string(decoded.bit) +
                       " drives no segment under the bit letters " + quoted(letters);
        break;
    }
    }
    return result;
}
