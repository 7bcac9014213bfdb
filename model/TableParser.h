#pragma once

#include "CellAddress.h"
#include "SourceWriter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reads a lookup table from assembler, C or Pascal source: the editor's own export and the
// usual hand-written forms. Pure: text in, values or the first error out.
//
// Assembler: DB / DEFB / .db / .byte / dc.b lines (any case, an optional label before), values
// separated by commas, ';', '#' and '//' comments; other lines are ignored. C: an array
// "... name[...] = { ... };", nested braces for more dimensions, with //, /* */ comments and
// preprocessor lines. Pascal: a typed constant "name: array ... = ( ... );", nested for more
// dimensions, with //, { } and (* *) comments.
// Literals: decimal 63, hexadecimal 0x3F, $3F, 3Fh, 03FH, binary 00111111B, 0b00111111,
// %00111111; in C a leading 0 means octal, as the compiler reads it, suffixes U and L are
// dropped and B00111111 is binary.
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

    struct Options {
        // Any number of values from 1 to 256 instead of exactly 256; in assembler a label then
        // starts a new table.
        bool partial = false;
        // The table to take among several: the array or label of that name; else the first.
        std::optional<std::string> name;
    };

    struct Result {
        bool ok = false;
        Values values{}; // the first `count` are the table's, in order
        int count = 0;
        std::string name; // the array or label the values come from; empty when unnamed
        std::array<int, ValueCount> lines{}; // the line of each value
        std::optional<BitLetters> bitLetters;
        Error error;
    };

    // A table of exactly 256 values, the first of several.
    static Result parse(std::string_view text, SourceFormat format);
    static Result parse(std::string_view text, SourceFormat format, const Options &options);
};
