#include "ByteTable.h"

#include <cstdio>

ByteTable::ByteTable(const SourceWriter::Patterns &patterns, const BitAssignment &assignment,
                     int first, int last, bool invert)
    : m_first(first), m_inverted(invert), m_letters(SourceWriter::bitLetters(assignment))
{
    for (int code = first; code <= last; ++code) {
        const std::uint8_t value = assignment.PatternByte(patterns[code]);
        m_values.push_back(invert ? static_cast<std::uint8_t>(~value) : value);
    }
}

std::string ByteTable::description() const
{
    char codes[32];
    std::snprintf(codes, sizeof codes, "codes 0x%02X-0x%02X", first(), last());
    return "seven-segment table, bits 7..0 \"" + m_letters + "\", " + codes +
           (m_inverted ? ", inverted (common anode)" : "");
}

std::vector<std::string>
ByteTable::rows(int perRow, const std::function<std::string(std::uint8_t)> &format) const
{
    std::vector<std::string> result;
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        if (i % perRow == 0)
            result.emplace_back();
        else
            result.back() += ", ";
        result.back() += format(m_values[i]);
    }
    return result;
}

std::string ByteTable::hex(std::uint8_t value, const char *prefix, const char *suffix)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", value);
    return prefix + std::string(digits) + suffix;
}
