/*
 * Checks PatternFile, which writes and reads a glyph file made of a 16-byte signature, one stored
 * byte for each of the 256 codes, then up to eight slot bytes of the bit assignment. encode stores
 * pattern bits in one fixed layout, segment a in bit 0 through g in bit 6, whatever the assignment
 * is. decode takes the current patterns and assignment along with the bytes. A rejected file hands
 * them back together with a status. A file with fewer than eight slot bytes keeps the current
 * slots it does not cover.
 */
#include "model/PatternFile.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using Status = PatternFile::Status;

// Returns a table with every code set to the one pattern.
PatternFile::Patterns filled(const Pattern &pattern)
{
    PatternFile::Patterns patterns;
    patterns.fill(pattern);
    return patterns;
}

Bytes signature()
{
    // The signature bytes alone, used as the first 16 bytes of every test file.
    return Bytes(PatternFile::Signature.begin(), PatternFile::Signature.end());
}

// A file body: the signature, then patternCount stored bytes, then the given slot bytes.
Bytes fileWith(std::size_t patternCount, std::uint8_t patternByte, const std::string &slots = {})
{
    Bytes bytes = signature();
    bytes.insert(bytes.end(), patternCount, patternByte);
    bytes.insert(bytes.end(), slots.begin(), slots.end());
    return bytes;
}

TEST(PatternFileEncode, NewTableIsSignatureAllLitAndDefaultSlots)
{
    // 256 bytes of 0x7F for an all-lit table, then the default slots "abcdefg " as bytes, so 16 +
    // 256 + 8 = 280 bytes in all.
    Bytes expected = fileWith(256, 0x7F);
    for (std::uint8_t b : {0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x20})
        expected.push_back(b);
    const Bytes bytes = PatternFile::encode(filled(AllLit), BitAssignment());
    ASSERT_EQ(bytes.size(), PatternFile::FileSize);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 16), "QUILLET GLYPHSET");
    EXPECT_EQ(bytes, expected);
}

TEST(PatternFileEncode, StoredLayoutIgnoresTheAssignment)
{
    PatternFile::Patterns patterns = filled(AllDark);
    // Code 0 lights only g, so its stored byte is bit 6, 0x40. Code 0x4B lights a to f, bits 0 to
    // 5, 0x3F.
    patterns[0] = {false, false, false, false, false, false, true}; // only g
    patterns[0x4B] = {true, true, true, true, true, true, false};   // a to f
    const Bytes bytes = PatternFile::encode(patterns, BitAssignment("gfedcba "));
    // Offset 16 skips the signature, so pattern bytes sit at 16 plus the code.
    EXPECT_EQ(bytes[16], 0x40);
    EXPECT_EQ(bytes[16 + 0x4B], 0x3F);
    EXPECT_EQ(bytes[17], 0x00);
}

TEST(PatternFileDecode, RoundTripKeepsEveryPatternAndUnusualSlots)
{
    PatternFile::Patterns patterns;
    for (int code = 0; code < 256; ++code)
        patterns[code] = fromStoredByte(static_cast<std::uint8_t>(code & 0x7F));
    // The explicit length 8 keeps the leading zero byte, where a C string would end. The slots
    // hold a zero, a line feed, a backslash and 0xFF, and must come back unchanged.
    const BitAssignment assignment(std::string_view("\x00\x0a\x5c\xff"
                                                    "abc ",
                                                    8));

    // The current state passed to decode is all lit with the default assignment, so a match shows
    // the values came from the file.
    const PatternFile::Decoded decoded = PatternFile::decode(
        PatternFile::encode(patterns, assignment), filled(AllLit), BitAssignment());
    EXPECT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.patterns, patterns);
    EXPECT_EQ(decoded.assignment, assignment);
}

TEST(PatternFileDecode, Bit7IsIgnored)
{
    // Every stored byte 0xFF has bit 7 set; decoding drops that bit and reads all seven segments
    // lit.
    const Bytes bytes = fileWith(256, 0xFF, "abcdefg ");
    const PatternFile::Decoded decoded =
        PatternFile::decode(bytes, filled(AllDark), BitAssignment());
    EXPECT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.patterns, filled(AllLit));
}

struct BadInput {
    const char *name;
    Bytes bytes;
    Status status;
};

class PatternFileRejects : public ::testing::TestWithParam<BadInput>
{
};

// A rejected file hands back the current state untouched.
TEST_P(PatternFileRejects, AndLoadsNothing)
{
    const PatternFile::Patterns current = filled(AllDark);
    const BitAssignment currentAssignment("gfedcba ");
    const PatternFile::Decoded decoded =
        PatternFile::decode(GetParam().bytes, current, currentAssignment);
    EXPECT_EQ(decoded.status, GetParam().status);
    EXPECT_EQ(decoded.patterns, current);
    EXPECT_EQ(decoded.assignment, currentAssignment);
}

// Takes the bytes by value, so each case changes its own copy.
Bytes withByte(Bytes bytes, std::size_t offset, std::uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}

// Fewer than 16 bytes, or any changed signature byte, gives WrongSignature. A correct signature
// followed by fewer than 256 pattern bytes gives Damaged, even when only one byte is short. Each
// case name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, PatternFileRejects,
    ::testing::Values(
        BadInput{"Empty", {}, Status::WrongSignature},
        BadInput{"FifteenBytes",
                 Bytes(PatternFile::Signature.begin(), PatternFile::Signature.end() - 1),
                 Status::WrongSignature},
        BadInput{"FirstByteOff", withByte(fileWith(256, 0x7F, "abcdefg "), 0, 'R'),
                 Status::WrongSignature},
        BadInput{"LastByteOff", withByte(fileWith(256, 0x7F, "abcdefg "), 15, 'U'),
                 Status::WrongSignature},
        BadInput{"ZeroByteInSignature", withByte(fileWith(256, 0x7F, "abcdefg "), 8, 0),
                 Status::WrongSignature},
        BadInput{"SignatureOnly", signature(), Status::Damaged},
        BadInput{"HundredPatterns", fileWith(100, 0x7F), Status::Damaged},
        BadInput{"OnePatternShort", fileWith(255, 0x7F), Status::Damaged}),
    [](const ::testing::TestParamInfo<BadInput> &info) { return info.param.name; });

TEST(PatternFileDecode, ShortAssignmentReplacesOnlyThePresentSlots)
{
    // Only three slot bytes follow the patterns, so slots 0 to 2 become x, y, z and slots 3 to 7
    // keep "defg " from the current default.
    const PatternFile::Decoded decoded =
        PatternFile::decode(fileWith(256, 0x01, "xyz"), filled(AllLit), BitAssignment());
    EXPECT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.patterns, filled(fromStoredByte(0x01)));
    EXPECT_EQ(decoded.assignment, BitAssignment("xyzdefg "));
}

TEST(PatternFileDecode, NoSlotsStillLoadsEveryPattern)
{
    // With no slot bytes at all, the current reversed assignment survives, while every pattern is
    // replaced by the dark one stored as 0x00.
    const PatternFile::Decoded decoded =
        PatternFile::decode(fileWith(256, 0x00), filled(AllLit), BitAssignment("gfedcba "));
    EXPECT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.patterns, filled(AllDark));
    EXPECT_EQ(decoded.assignment, BitAssignment("gfedcba "));
}

TEST(PatternFileDecode, BytesAfterTheLastSlotAreIgnored)
{
    // The first eight bytes after the patterns are the slots; "ZZZZ" and the line feed after them
    // are dropped without an error.
    const PatternFile::Decoded decoded = PatternFile::decode(fileWith(256, 0x7F, "gfedcba ZZZZ\n"),
                                                             filled(AllDark), BitAssignment());
    EXPECT_EQ(decoded.status, Status::Ok);
    EXPECT_EQ(decoded.assignment, BitAssignment("gfedcba "));
}

} // namespace
