#pragma once

#include "model/BitAssignment.h"
#include "model/SourceWriter.h"

#include <optional>
#include <string>
#include <string_view>

// Turns the text of a lookup table into the patterns and bit assignment of a pattern file.
class TableImporter
{
public:
    struct Result {
        bool ok = false;
        SourceWriter::Patterns patterns{};
        BitAssignment assignment;
        int line = 0; // the line the error names; 0 for none
        std::string error;
        int warningLine = 0;
        std::string warning; // set when the table's own bit letters override bits
    };

    // The assignment is the table's bit-letter line when it has one, else bits (eight
    // characters, bit 7 first), else the default.
    static Result import(std::string_view text, SourceFormat format,
                         const std::optional<std::string> &bits);
};
