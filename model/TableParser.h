#pragma once

#include "CellAddress.h"
#include "SourceWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a 256-entry lookup table from assembler, C or Pascal source: the editor's own export
// and the usual hand-written forms. Pure: text in, values or the first error out.
//
// Assembler: DB / .db / .byte lines (any case, an optional label before), values separated by
// commas, ';' comments; other lines are ignored. C: the first "= { ... };" with // and /* */
// comments. Pascal: the first "= ( ... );" with //, { } and (* *) comments.
// Literals: decimal 63, hexadecimal 0x3F, $3F, 3Fh, 03FH, binary 00111111B, 0b00111111,
// %00111111; in C a leading 0 means octal, as the compiler reads it.
class TableParser
{
public:
    static constexpr int ValueCount = CellAddress::CodeCount;
    using Values = std::array<std::uint8_t, ValueCount>;

    // The bit-letter comment line the editor writes before the table: eight characters, bit 7
    // first, each a letter 'a' to 'g', a blank or '?'.
    struct BitLetters {
        std::string letters;
        int line = 0;
    };

    struct Error {
        int line = 0; // 1-based
        std::string message;
    };

    struct Result {
        bool ok = false;
        Values values{};
        std::array<int, ValueCount> lines{}; // the line of each value
        std::optional<BitLetters> bitLetters;
        Error error;
    };

    static Result parse(std::string_view text, SourceFormat format);
};
