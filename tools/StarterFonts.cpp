#include "StarterFonts.h"

#include <string_view>

namespace
{

// Stored bytes: a = 0x01, b = 0x02, c = 0x04, d = 0x08, e = 0x10, f = 0x20, g = 0x40.
constexpr std::uint8_t HexDigits[16] = {
    0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, // 0 1 2 3 4 5 6 7
    0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71, // 8 9 A b C d E F
};

// Capitals drawn as large as the display allows; where a capital cannot be told apart from
// another (B from 8, D from 0), its small form stands in. No two letters share a glyph.
constexpr std::uint8_t Capitals[26] = {
    0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71, 0x3D, // A b C d E F G
    0x76, 0x30, 0x1E, 0x75, 0x38, 0x55, 0x37, // H I J K L M N
    0x3F, 0x73, 0x67, 0x50, 0x6D, 0x78, 0x3E, // O P Q r S t U
    0x1C, 0x7E, 0x64, 0x6E, 0x5B,             // v W X Y Z
};

// Small letters use the lower half where that reads better; again no two share a glyph.
constexpr std::uint8_t Smalls[26] = {
    0x5F, 0x7C, 0x58, 0x5E, 0x7B, 0x71, 0x6F, // a b c d e f g
    0x74, 0x04, 0x0E, 0x75, 0x30, 0x55, 0x54, // h i j k l m n
    0x5C, 0x73, 0x67, 0x50, 0x6D, 0x78, 0x1C, // o p q r s t u
    0x3E, 0x7E, 0x64, 0x6E, 0x5B,             // v w x y z
};

struct Symbol {
    char code;
    std::uint8_t glyph;
};

constexpr Symbol Symbols[] = {
    {'-', 0x40}, {'_', 0x08}, {'=', 0x48}, {'"', 0x22}, {'\'', 0x02}, {'`', 0x20},
    {',', 0x04}, {'.', 0x10}, {'[', 0x39}, {']', 0x0F}, {'(', 0x39},  {')', 0x0F},
    {'{', 0x39}, {'}', 0x0F}, {'<', 0x21}, {'>', 0x03}, {'/', 0x52},  {'\\', 0x64},
    {'|', 0x30}, {'?', 0x53}, {'!', 0x0A}, {'^', 0x23}, {'~', 0x01},
};

void put(PatternFile::Patterns &patterns, int code, std::uint8_t glyph)
{
    patterns[code] = fromStoredByte(glyph);
}

} // namespace

PatternFile::Patterns StarterFonts::patterns(StarterFont font)
{
    PatternFile::Patterns patterns;
    patterns.fill(AllDark);
    switch (font) {
    case StarterFont::Blank:
        break;
    case StarterFont::Hex:
        for (int digit = 0; digit < 16; ++digit) {
            put(patterns, digit, HexDigits[digit]);
            const int ascii = digit < 10 ? '0' + digit : 'A' + digit - 10;
            put(patterns, ascii, HexDigits[digit]);
            if (digit >= 10)
                put(patterns, ascii + ('a' - 'A'), HexDigits[digit]);
        }
        break;
    case StarterFont::Ascii:
        for (int digit = 0; digit < 10; ++digit)
            put(patterns, '0' + digit, HexDigits[digit]);
        for (int letter = 0; letter < 26; ++letter) {
            put(patterns, 'A' + letter, Capitals[letter]);
            put(patterns, 'a' + letter, Smalls[letter]);
        }
        for (const Symbol &symbol : Symbols)
            put(patterns, static_cast<unsigned char>(symbol.code), symbol.glyph);
        break;
    }
    return patterns;
}

const char *StarterFonts::name(StarterFont font)
{
    switch (font) {
    case StarterFont::Blank:
        break;
    case StarterFont::Hex:
        return "hex";
    case StarterFont::Ascii:
        return "ascii";
    }
    return "blank";
}
