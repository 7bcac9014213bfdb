#pragma once

#include "BitAssignment.h"
#include "CellAddress.h"
#include "Pattern.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The 280-byte pattern file: a 16-byte signature, the 256 patterns in code order in the
// fixed stored layout (a = 0x01 ... g = 0x40), then the eight bit-assignment slots as bytes.
class PatternFile
{
public:
    using Patterns = std::array<Pattern, CellAddress::CodeCount>;

    static constexpr std::string_view Signature{"QUILLET GLYPHSET"};
    static constexpr std::size_t PatternOffset = Signature.size();
    static constexpr std::size_t AssignmentOffset = PatternOffset + CellAddress::CodeCount;
    static constexpr std::size_t FileSize = AssignmentOffset + BitAssignment::SlotCount;

    enum class Status {
        Ok,
        WrongSignature, // fewer than 16 bytes, or they are not the signature
        Damaged,        // a valid signature, but not all 256 patterns follow it
    };

    struct Decoded {
        Status status = Status::Ok;
        Patterns patterns{};
        BitAssignment assignment;
    };

    static std::vector<std::uint8_t> encode(const Patterns &patterns,
                                            const BitAssignment &assignment);

    // Reads a file's bytes over the current state. Only an Ok result carries loaded values;
    // otherwise the current ones come back unchanged. Slots missing from a short file keep
    // their current values, and bytes after the last slot are ignored.
    static Decoded decode(std::span<const std::uint8_t> bytes, const Patterns &currentPatterns,
                          const BitAssignment &currentAssignment);
};
