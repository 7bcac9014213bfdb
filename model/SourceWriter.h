#pragma once

#include "BitAssignment.h"
#include "CellAddress.h"
#include "Charset.h"
#include "Pattern.h"

#include <array>
#include <string>
#include <vector>

// The three lookup-table formats, numbered as the entries of the export dialog's filter.
enum class SourceFormat { Assembler = 1, C = 2, Pascal = 3 };

// Writes the 256 pattern bytes as assembler, C or Pascal source. The value of code i is the
// pattern of code i encoded through the bit assignment.
class SourceWriter
{
public:
    using Patterns = std::array<Pattern, CellAddress::CodeCount>;

    // The lines of the file in UTF-8, without line ends.
    static std::vector<std::string> lines(SourceFormat format, const Patterns &patterns,
                                          const BitAssignment &assignment);

    // The whole file in charset, every line ended by CR LF.
    static EncodedText write(SourceFormat format, const Patterns &patterns,
                             const BitAssignment &assignment, const std::string &charset);

    // path with the format's extension (".ASM", ".C", ".PAS") appended when it has none.
    // The extension is the part from the last '.' after the last '/'.
    static std::string completedName(const std::string &path, SourceFormat format);

    // The eight slots from bit 7 down to bit 0 as written in the comment line. A slot that is
    // neither a letter 'a' to 'g' nor a blank shows as '?', so that a slot byte taken from a
    // pattern file cannot break or continue a line of the generated source.
    static std::string bitLetters(const BitAssignment &assignment);
};
