/*
 * Tests check BitAssignment, built from an eight-character slot string. PatternByte turns the lit
 * segment letters into a byte, and Bit2data gives the weight of a single letter.
 */
#include "model/BitAssignment.h"

#include <gtest/gtest.h>

namespace
{

// Sets the Pattern entry for each letter, counting 'a' as index 0, so "ag" sets entries 0 and 6
// and an empty string leaves all false.
Pattern lit(std::string_view letters)
{
    Pattern pattern{};
    for (char c : letters)
        pattern[c - 'a'] = true;
    return pattern;
}

struct EncodingCase {
    const char *name;
    std::string_view slots;
    std::string_view litSegments;
    int expected;
};

class Encoding : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(Encoding, PatternByte)
{
    const EncodingCase &c = GetParam();
    const BitAssignment assignment(c.slots);
    EXPECT_EQ(assignment.PatternByte(lit(c.litSegments)), c.expected);
}

// A slot's position is its bit: "abcdefg " with "ag" gives 1 + 64 = 0x41, while "gfedcba " puts a
// in slot 6 for 0x40. An a repeated in slot 7 adds nothing (0x7F), and a letter that no slot holds
// adds nothing (MissingG gives 0x3F).
INSTANTIATE_TEST_SUITE_P(
    Assignments, Encoding,
    ::testing::Values(EncodingCase{"DefaultAG", "abcdefg ", "ag", 0x41},
                      EncodingCase{"DefaultAllLit", "abcdefg ", "abcdefg", 0x7F},
                      EncodingCase{"DefaultDark", "abcdefg ", "", 0x00},
                      EncodingCase{"ReversedA", "gfedcba ", "a", 0x40},
                      EncodingCase{"ReversedG", "gfedcba ", "g", 0x01},
                      EncodingCase{"ReversedAToF", "gfedcba ", "abcdef", 0x7E},
                      EncodingCase{"DuplicateAInSlot7", "abcdefga", "abcdefg", 0x7F},
                      EncodingCase{"MissingG", "abcdef  ", "abcdefg", 0x3F},
                      EncodingCase{"MissingGOnlyG", "abcdef  ", "g", 0x00},
                      EncodingCase{"ForeignSlotBytes",
                                   "\x0a\\\xff"
                                   "defg ",
                                   "abcdefg", 0x78}),
    [](const ::testing::TestParamInfo<EncodingCase> &info) { return info.param.name; });

TEST(Bit2data, LowestMatchingSlotWinsAndUnknownLettersWeighNothing)
{
    const BitAssignment fallback;
    // The default assignment gives the space in the last slot the weight 128, and a letter outside
    // the slots weighs 0.
    EXPECT_EQ(fallback.Bit2data(' '), 128);
    EXPECT_EQ(fallback.Bit2data('h'), 0);
    // a sits in slots 0 and 7, and the lower slot's weight of 1 wins over 128.
    EXPECT_EQ(BitAssignment("abcdefga").Bit2data('a'), 1);
    EXPECT_EQ(BitAssignment("abcdef  ").Bit2data('g'), 0);
}

} // namespace
