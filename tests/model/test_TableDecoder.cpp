/*
 * Checks TableDecoder, which turns parsed table values back into patterns through a bit
 * assignment. fromBitLetters builds that assignment from a letter line read bit 7 first. decode
 * reports IncompleteAssignment for letters with a '?', a duplicate or a missing segment. It
 * reports UndrivenBit, with the code and bit, when a value sets a bit that no segment is assigned
 * to.
 */
#include "model/TableDecoder.h"

#include <gtest/gtest.h>

namespace
{

TEST(TableDecoder, BitLettersAreReadBit7First)
{
    const BitAssignment assignment = TableDecoder::fromBitLetters(" gfedcba");
    EXPECT_EQ(assignment, BitAssignment("abcdefg "));
    EXPECT_EQ(TableDecoder::fromBitLetters("?abcdefg").slot(7), '?');
}

TEST(TableDecoder, ValuesBecomePatternsThroughTheAssignment)
{
    TableParser::Values values{};
    values[0] = 0x3F; // g to b
    values[1] = 0x41; // a and g
    values[255] = 0x7F;
    // " abcdefg" puts a in bit 6 through g in bit 0. So 0x3F sets bits 0 to 5, lighting g to b,
    // and 0x41 sets bits 6 and 0, lighting a and g.
    const TableDecoder::Result result =
        TableDecoder::decode(values, TableDecoder::fromBitLetters(" abcdefg"));
    ASSERT_EQ(result.status, TableDecoder::Status::Ok);
    EXPECT_EQ(result.patterns[0], (Pattern{false, true, true, true, true, true, true}));
    EXPECT_EQ(result.patterns[1], (Pattern{true, false, false, false, false, false, true}));
    EXPECT_EQ(result.patterns[2], AllDark);
    EXPECT_EQ(result.patterns[255], AllLit);
}

TEST(TableDecoder, RefusesWhatNoAssignmentCanExplain)
{
    TableParser::Values values{};
    values[0x12] = 0x7F;
    values[0x30] = 0x82;
    const TableDecoder::Result undriven =
        TableDecoder::decode(values, TableDecoder::fromBitLetters(" gfed?ba"));
    EXPECT_EQ(undriven.status, TableDecoder::Status::IncompleteAssignment);

    // Here bit 4 is blank, and 0x7F at code 0x12 sets it, so that code is reported. 0x82 at 0x30
    // sets bits 7 and 1, which g and b drive, so it passes.
    const TableDecoder::Result result =
        TableDecoder::decode(values, TableDecoder::fromBitLetters("gfe dcba"));
    EXPECT_EQ(result.status, TableDecoder::Status::UndrivenBit);
    EXPECT_EQ(result.code, 0x12);
    EXPECT_EQ(result.bit, 4);

    // The letter sets have a doubled a, a missing a with two blanks, and a doubled d.
    for (const char *letters : {"gfedcbaa", "gfedcb  ", "gfeddcba"})
        EXPECT_EQ(TableDecoder::decode(values, TableDecoder::fromBitLetters(letters)).status,
                  TableDecoder::Status::IncompleteAssignment)
            << letters;
}

} // namespace
