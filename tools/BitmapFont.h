#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A small pixel font for the headers of a picture: the hexadecimal digits, 'x' and the
// letters of "adrs", five pixels wide and seven high, each drawn Scale times larger.
class BitmapFont
{
public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 7;
    static constexpr int Scale = 2;
    static constexpr int Advance = (Columns + 1) * Scale; // from one character to the next
    static constexpr int Height = Rows * Scale;

    // Each row's pixels in its low five bits, the leftmost in bit 4; nothing for characters
    // the font lacks, which are left as a gap.
    static std::optional<std::array<std::uint8_t, Rows>> glyph(char c);

    static int width(std::string_view text);
};
