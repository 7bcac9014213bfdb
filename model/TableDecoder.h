#pragma once

#include "BitAssignment.h"
#include "SourceWriter.h"
#include "TableParser.h"

#include <cstdint>
#include <string_view>

// Turns the 256 values of a lookup table back into patterns through a bit assignment: the
// inverse of the source export for a complete assignment.
class TableDecoder
{
public:
    enum class Status {
        Ok,
        IncompleteAssignment, // the letters a to g do not stand in seven different slots
        UndrivenBit,          // a value sets a bit whose slot names no segment
    };

    struct Result {
        Status status = Status::Ok;
        SourceWriter::Patterns patterns{};
        int code = -1; // the first code whose value sets an undriven bit
        int bit = -1;  // the lowest such bit of that value
    };

    // Segment s is lit when the bit of the slot holding its letter is set.
    static Result decode(const TableParser::Values &values, const BitAssignment &assignment);

    // The assignment written as in the bit-letter line: eight characters, slot 7 first.
    static BitAssignment fromBitLetters(std::string_view letters);
};
