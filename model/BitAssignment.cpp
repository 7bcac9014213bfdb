/*
 * Turns segment patterns into exported bytes through eight letter slots. The constructor fills the
 * slots from a string. Bit2data gives the weight of a letter's slot, and PatternByte ORs those
 * weights over the lit segments.
 */
#include "BitAssignment.h"

#include <algorithm>

BitAssignment::BitAssignment() : BitAssignment(Default) {}

BitAssignment::BitAssignment(std::string_view letters)
{
    m_slots.fill(' ');
    // Letters past the eighth are dropped and a shorter string leaves blanks, so "ab" gives the
    // slots "ab      ".
    std::copy_n(letters.begin(), std::min<std::size_t>(letters.size(), SlotCount), m_slots.begin());
}

int BitAssignment::Bit2data(char c) const
{
    for (int i = 0; i < SlotCount; ++i) {
        // The lowest matching slot wins: a letter in slots 2 and 5 yields 4, not 36.
        if (m_slots[i] == c)
            return BitWeights[i];
    }
    return 0;
}

std::uint8_t BitAssignment::PatternByte(const Pattern &pattern) const
{
    int value = 0;
    for (int i = 0; i < SegmentCount; ++i) {
        if (pattern[i])
            value |= Bit2data(segmentLetter(i));
    }
    return static_cast<std::uint8_t>(value);
}

bool BitAssignment::isComplete() const
{
    for (int i = 0; i < SegmentCount; ++i) {
        // A missing letter counts 0 and a doubled one 2, and either makes the assignment
        // incomplete.
        if (std::count(m_slots.begin(), m_slots.end(), segmentLetter(i)) != 1)
            return false;
    }
    return true;
}
