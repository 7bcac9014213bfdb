/*
 * Checks SourceWriter, which renders a 256-code pattern table as assembler, C or Pascal source.
 * lines() gives the lines, write() joins them with CR LF and converts them to a charset,
 * bitLetters() renders the assignment, and completedName() adds an extension. Whole outputs are
 * compared with hand-written fixture files, and single lines are checked by index. Assembler has
 * four header lines, then one DB line per code. C and Pascal have five header lines, then sixteen
 * rows of sixteen values.
 */
#include "model/SourceWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

SourceWriter::Patterns filled(const Pattern &pattern)
{
    SourceWriter::Patterns patterns;
    patterns.fill(pattern);
    return patterns;
}

constexpr Pattern AToF{true, true, true, true, true, true, false};

std::string readFixture(const std::string &name)
{
    // QUILLET_TEST_DATA names the fixture folder. If the file won't open, the test fails here and
    // an empty string comes back, so the comparison fails too.
    std::ifstream in(std::string(QUILLET_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Golden {
    SourceFormat format;
    const char *fixture;
};

class SourceWriterGolden : public ::testing::TestWithParam<Golden>
{
};

// Only code 0 has a to f lit; the fixtures were written by hand from the line layouts.
TEST_P(SourceWriterGolden, WorkedExampleInCp932)
{
    SourceWriter::Patterns patterns = filled(AllDark);
    // With the default assignment, code 0 becomes 0x3F and every other code 0x00.
    patterns[0] = AToF;
    const EncodedText text =
        SourceWriter::write(GetParam().format, patterns, BitAssignment(), "CP932");
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.bytes, readFixture(GetParam().fixture));
}

INSTANTIATE_TEST_SUITE_P(Formats, SourceWriterGolden,
                         ::testing::Values(Golden{SourceFormat::Assembler, "example_a_to_f.ASM"},
                                           Golden{SourceFormat::C, "example_a_to_f.C"},
                                           Golden{SourceFormat::Pascal, "example_a_to_f.PAS"}));

std::vector<std::string> lines(SourceFormat format, const Pattern &pattern,
                               const BitAssignment &assignment = BitAssignment())
{
    return SourceWriter::lines(format, filled(pattern), assignment);
}

TEST(SourceWriter, EveryLineEndsInCrLfAndLineCountsAreFixed)
{
    for (auto [format, count] :
         {std::pair{SourceFormat::Assembler, 260}, std::pair{SourceFormat::C, 21},
          std::pair{SourceFormat::Pascal, 21}}) {
        const std::string bytes =
            SourceWriter::write(format, filled(AllLit), BitAssignment(), "UTF-8").bytes;
        // Counts every CR LF. The count must equal the line count, the first line feed must follow
        // a carriage return, and the text must end in CR LF.
        std::size_t crlf = 0;
        for (std::size_t at = bytes.find("\r\n"); at != std::string::npos;
             at = bytes.find("\r\n", at + 2))
            ++crlf;
        EXPECT_EQ(crlf, static_cast<std::size_t>(count));
        EXPECT_EQ(bytes.find('\n'), bytes.find("\r\n") + 1);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        EXPECT_EQ(lines(format, AllLit).size(), static_cast<std::size_t>(count));
    }
}

TEST(SourceWriter, AllDarkTable)
{
    const auto assembler = lines(SourceFormat::Assembler, AllDark);
    // Index 4 is the first DB line, code 0, and index 259 the last, code 0xFF. The hex comment has
    // a leading 0 and an H suffix.
    EXPECT_EQ(assembler[4], "\t\tDB\t00000000B\t\t; 000H");
    EXPECT_EQ(assembler[259], "\t\tDB\t00000000B\t\t; 0FFH");
    const std::string zeros = [] {
        std::string s;
        for (int i = 0; i < 15; ++i)
            s += "0x00,";
        return s;
    }();
    // The last C row holds codes 0xF0 to 0xFF: fifteen values with commas, then the last one
    // closing the array with "};", then a comment giving the row's first code.
    EXPECT_EQ(lines(SourceFormat::C, AllDark)[20], "\t" + zeros + "0x00};\t// 0xF0");
    EXPECT_EQ(lines(SourceFormat::Pascal, AllDark)[5],
              "\t$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,$00,\t// $00");
}

TEST(SourceWriter, AllLitTableWithDefaultAssignment)
{
    EXPECT_EQ(lines(SourceFormat::Assembler, AllLit)[130], "\t\tDB\t01111111B\t\t; 07EH");
    EXPECT_EQ(lines(SourceFormat::C, AllLit)[14].substr(0, 11), "\t0x7F,0x7F,");
    // The tab and 16 values of five characters each fill 81 characters, so index 80 is the last
    // comma of row 0x90, followed by its comment.
    EXPECT_EQ(lines(SourceFormat::C, AllLit)[14].substr(80), ",\t// 0x90");
    // In the last Pascal row, the tab and fifteen "$7F," fill 61 characters. So index 60 is the
    // fifteenth comma, and the sixteenth value closes the list with ");".
    EXPECT_EQ(lines(SourceFormat::Pascal, AllLit)[20].substr(60), ",$7F);\t// $F0");
}

TEST(SourceWriter, ReversedAssignment)
{
    // The reversed assignment puts g in bit 0 through a in bit 6 and nothing in bit 7.
    const BitAssignment reversed("gfedcba ");
    // AToF has a to f lit and g dark, so bits 6 to 1 are set: 01111110B, or 0x7E. The letter line
    // lists bit 7 first: a blank, then a to g.
    const auto assembler = lines(SourceFormat::Assembler, AToF, reversed);
    EXPECT_EQ(assembler[3], ";\t\t\t abcdefg");
    EXPECT_EQ(assembler[4], "\t\tDB\t01111110B\t\t; 000H");
    const auto c = lines(SourceFormat::C, AToF, reversed);
    // C and Pascal put the letters after a semicolon on the katakana comment line.
    EXPECT_EQ(c[3], "// ｲﾒｰｼﾞﾃﾞｰﾀ\t\t\t; abcdefg");
    EXPECT_EQ(c[5].substr(0, 6), "\t0x7E,");
    EXPECT_EQ(lines(SourceFormat::Pascal, AToF, reversed)[5].substr(0, 5), "\t$7E,");
}

TEST(SourceWriter, ForeignSlotBytesShowAsQuestionMarks)
{
    // The explicit length 8 keeps the zero byte. Read bit 7 first, the slots are a blank, '\r' as
    // '?', 'f', the zero as '?', 'd', then 0xFF, backslash and line feed, each as '?'.
    const BitAssignment hostile(std::string_view("\x0a\\\xff"
                                                 "d\x00"
                                                 "f\r ",
                                                 8));
    EXPECT_EQ(SourceWriter::bitLetters(hostile), " ?f?d???");
    EXPECT_EQ(lines(SourceFormat::Assembler, AllLit, hostile)[3], ";\t\t\t ?f?d???");
    EXPECT_EQ(lines(SourceFormat::Pascal, AllLit, hostile)[3], "// ｲﾒｰｼﾞﾃﾞｰﾀ\t\t\t; ?f?d???");
}

TEST(SourceWriter, CharsetDecidesTheCommentBytes)
{
    const std::string utf8 =
        SourceWriter::write(SourceFormat::C, filled(AllLit), BitAssignment(), "UTF-8").bytes;
    EXPECT_NE(utf8.find("// ｲﾒｰｼﾞﾃﾞｰﾀ\t"), std::string::npos);
    const std::string ascii =
        SourceWriter::write(SourceFormat::C, filled(AllLit), BitAssignment(), "ASCII").bytes;
    // ASCII holds none of the nine katakana, so each becomes '?'.
    EXPECT_NE(ascii.find("// ?????????\t"), std::string::npos);
    // An unknown charset fails the whole write, and the error names the charset.
    const EncodedText unknown =
        SourceWriter::write(SourceFormat::C, filled(AllLit), BitAssignment(), "NO-SUCH-SET");
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.error.find("NO-SUCH-SET"), std::string::npos);
}

TEST(SourceWriter, CompletedName)
{
    struct Case {
        const char *path;
        SourceFormat format;
        const char *expected;
    };
    // An upper-case extension for the format is added only when the last path component has no
    // dot. A dot in a folder name doesn't count, and a name ending in a dot stays as it is.
    for (const Case &c :
         {Case{"/home/u/table", SourceFormat::Assembler, "/home/u/table.ASM"},
          Case{"/home/u/table", SourceFormat::C, "/home/u/table.C"},
          Case{"/home/u/table", SourceFormat::Pascal, "/home/u/table.PAS"},
          Case{"/home/u/table.txt", SourceFormat::Pascal, "/home/u/table.txt"},
          Case{"/home/u/table.c", SourceFormat::Assembler, "/home/u/table.c"},
          Case{"/home/v1.2/table", SourceFormat::C, "/home/v1.2/table.C"},
          Case{"table.", SourceFormat::C, "table."}, Case{"table", SourceFormat::C, "table.C"}})
        EXPECT_EQ(SourceWriter::completedName(c.path, c.format), c.expected) << c.path;
}

} // namespace
