/*
 * Turns 256 table values back into per-code segment patterns through a bit assignment, and
 * rebuilds an assignment from its written letter line. decode refuses an incomplete assignment,
 * and it stops at the first value that sets a bit outside the segments' slots.
 */
#include "TableDecoder.h"

#include <bit>

TableDecoder::Result TableDecoder::decode(const TableParser::Values &values,
                                          const BitAssignment &assignment)
{
    Result result;
    if (!assignment.isComplete()) {
        result.status = Status::IncompleteAssignment;
        return result;
    }
    int driven = 0;
    for (int segment = 0; segment < SegmentCount; ++segment)
        driven |= assignment.Bit2data(segmentLetter(segment));

    for (int code = 0; code < TableParser::ValueCount; ++code) {
        const int value = values[code];
        if (const int undriven = value & ~driven) {
            result.status = Status::UndrivenBit;
            result.code = code;
            // The lowest set bit of the stray bits is reported; for undriven 0x48 that is bit 3.
            result.bit = std::countr_zero(static_cast<unsigned>(undriven));
            return result;
        }
        for (int segment = 0; segment < SegmentCount; ++segment)
            result.patterns[code][segment] =
                (value & assignment.Bit2data(segmentLetter(segment))) != 0;
    }
    return result;
}

BitAssignment TableDecoder::fromBitLetters(std::string_view letters)
{
    BitAssignment assignment;
    for (int slot = 0; slot < BitAssignment::SlotCount; ++slot) {
        // The first character goes to the highest slot; characters missing from a short string
        // leave the lowest slots blank.
        const std::size_t at = BitAssignment::SlotCount - 1 - slot;
        assignment.setSlot(slot, at < letters.size() ? letters[at] : ' ');
    }
    return assignment;
}
