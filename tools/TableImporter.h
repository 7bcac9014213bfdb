#pragma once

#include "model/BitAssignment.h"
#include "model/SourceWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Turns the text of a lookup table into the patterns and bit assignment of a pattern file.
class TableImporter
{
public:
    struct Options {
        int first = 0;                   // the code of the table's first value
        std::optional<std::string> name; // the array or label to read among several
        std::optional<std::string> bits; // eight characters, bit 7 first
        std::uint8_t ignoreBits = 0;     // bits that drive no segment, dropped from each value
        bool invert = false;             // a lit segment is a 0 bit (common anode)
        // The patterns of the codes the table does not cover; blank without.
        std::optional<SourceWriter::Patterns> base;
    };

    struct Result {
        bool ok = false;
        SourceWriter::Patterns patterns{};
        BitAssignment assignment;
        int line = 0; // the line the error names; 0 for none
        std::string error;
        std::string hint; // what might fix the error
        int warningLine = 0;
        std::string warning; // set when --bits overrides the table's own bit letters
        std::string note;    // which codes the table covered, when not all of them
    };

    // The assignment is bits when given, else the table's bit-letter line when it has one,
    // else the default.
    static Result import(std::string_view text, SourceFormat format, const Options &options);
};
