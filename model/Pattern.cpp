/*
 * Converts between a pattern and its stored byte, segment i at bit i. Bit 7 is never set and is
 * ignored on reading.
 */
#include "Pattern.h"

std::uint8_t storedByte(const Pattern &pattern)
{
    std::uint8_t byte = 0;
    for (int i = 0; i < SegmentCount; ++i) {
        if (pattern[i])
            byte |= static_cast<std::uint8_t>(1u << i);
    }
    return byte;
}

Pattern fromStoredByte(std::uint8_t byte)
{
    Pattern pattern{};
    for (int i = 0; i < SegmentCount; ++i)
        pattern[i] = (byte >> i) & 1u;
    return pattern;
}
