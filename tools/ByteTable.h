#pragma once

#include "model/BitAssignment.h"
#include "model/SourceWriter.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The bytes an export writes: the codes first to last encoded through a bit assignment,
// inverted when asked, with what the comment of every format says about them.
class ByteTable
{
public:
    ByteTable(const SourceWriter::Patterns &patterns, const BitAssignment &assignment, int first,
              int last, bool invert);

    int first() const { return m_first; }
    int last() const { return m_first + static_cast<int>(m_values.size()) - 1; }
    bool inverted() const { return m_inverted; }
    const std::vector<std::uint8_t> &values() const { return m_values; }
    // The eight bit letters, bit 7 first, as the editor's comment line shows them.
    const std::string &letters() const { return m_letters; }

    // One line describing the table, without comment markers; plain ASCII.
    std::string description() const;

    // The values formatted one by one, joined by ", " into rows of perRow values.
    std::vector<std::string> rows(int perRow,
                                  const std::function<std::string(std::uint8_t)> &format) const;

    // "0x3F"-style text: prefix, two upper-case hex digits, suffix.
    static std::string hex(std::uint8_t value, const char *prefix = "0x", const char *suffix = "");

private:
    int m_first;
    bool m_inverted;
    std::vector<std::uint8_t> m_values;
    std::string m_letters;
};
