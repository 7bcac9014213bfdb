#pragma once

#include "Pattern.h"

#include <array>
#include <cstdint>
#include <string_view>

// Which segment letter drives which bit of an exported byte: slot i names the letter of
// bit i ('a' to 'g'), or holds a blank for a bit no segment drives. A slot may hold any
// byte after a pattern file was opened; such a byte matches no letter.
class BitAssignment
{
public:
    static constexpr int SlotCount = 8;
    static constexpr std::array<int, SlotCount> BitWeights{1, 2, 4, 8, 16, 32, 64, 128};
    static constexpr std::string_view Default{"abcdefg "};

    BitAssignment();
    explicit BitAssignment(std::string_view letters);

    char slot(int i) const { return m_slots[i]; }
    void setSlot(int i, char c) { m_slots[i] = c; }
    // Named letters(), not slots(): Qt reserves that word in code that includes this header.
    const std::array<char, SlotCount> &letters() const { return m_slots; }

    // The weight of the lowest slot holding c, or 0 when no slot does.
    int Bit2data(char c) const;
    // The OR of the weights of the lit segments' letters.
    std::uint8_t PatternByte(const Pattern &pattern) const;

    // True when a to g each stand in exactly one slot.
    bool isComplete() const;

    bool operator==(const BitAssignment &) const = default;

private:
    std::array<char, SlotCount> m_slots{};
};
