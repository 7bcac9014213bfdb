/*
 * Writes and reads the pattern file. encode lays out the signature, one stored byte per code and
 * the raw slot bytes. decode checks the signature, then the length, then copies patterns and slots
 * over the caller's current values.
 */
#include "PatternFile.h"

#include <algorithm>

std::vector<std::uint8_t> PatternFile::encode(const Patterns &patterns,
                                              const BitAssignment &assignment)
{
    // The signature bytes come first, and reserve sizes the vector for all 280 bytes.
    std::vector<std::uint8_t> bytes(Signature.begin(), Signature.end());
    bytes.reserve(FileSize);
    for (const Pattern &pattern : patterns)
        bytes.push_back(storedByte(pattern));
    for (char slot : assignment.letters())
        bytes.push_back(static_cast<std::uint8_t>(slot));
    return bytes;
}

PatternFile::Decoded PatternFile::decode(std::span<const std::uint8_t> bytes,
                                         const Patterns &currentPatterns,
                                         const BitAssignment &currentAssignment)
{
    Decoded result{Status::Ok, currentPatterns, currentAssignment};
    // The size test runs first, so std::equal never reads past a buffer shorter than 16 bytes.
    if (bytes.size() < Signature.size() ||
        !std::equal(Signature.begin(), Signature.end(), bytes.begin())) {
        result.status = Status::WrongSignature;
        return result;
    }
    // A file shorter than 272 bytes lacks patterns. A file of exactly 272 bytes loads every
    // pattern and keeps all current slots.
    if (bytes.size() < AssignmentOffset) {
        result.status = Status::Damaged;
        return result;
    }

    for (std::size_t code = 0; code < result.patterns.size(); ++code)
        result.patterns[code] = fromStoredByte(bytes[PatternOffset + code]);
    // A 275-byte file sets slots 0 to 2; bytes past offset 279 are never read.
    const std::size_t slots =
        std::min<std::size_t>(bytes.size() - AssignmentOffset, BitAssignment::SlotCount);
    for (std::size_t i = 0; i < slots; ++i)
        result.assignment.setSlot(static_cast<int>(i),
                                  static_cast<char>(bytes[AssignmentOffset + i]));
    return result;
}
