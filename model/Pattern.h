#pragma once

#include <array>
#include <cstdint>

// The seven segment flags of one character, a to g; true means lit.
// a top, b upper right, c lower right, d bottom, e lower left, f upper left, g middle.
constexpr int SegmentCount = 7;
using Pattern = std::array<bool, SegmentCount>;

constexpr Pattern AllLit{true, true, true, true, true, true, true};
constexpr Pattern AllDark{};

// The letter 'a' to 'g' of segment index 0 to 6.
constexpr char segmentLetter(int segment) { return static_cast<char>('a' + segment); }

// The pattern file's fixed layout: bit i is segment i (a = 0x01 ... g = 0x40), bit 7 unused.
std::uint8_t storedByte(const Pattern &pattern);
Pattern fromStoredByte(std::uint8_t byte);
