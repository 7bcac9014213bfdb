/*
 * Checks that the table importer reads back text tables that SourceWriter produced and recovers
 * both the 256 patterns and the bit assignment. It also checks how the assignment is chosen: from
 * the bits option first, then from a bit-letter comment line in the table, then from a built-in
 * default. Values that the chosen letters cannot produce are rejected with the line and message
 * that the importer reports.
 */
#include "tools/TableImporter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace
{

// Export then import gives back every pattern and the assignment, for random tables and
// random complete assignments, in every format and in both the CP932 and UTF-8 comment line.
TEST(TableImporter, RoundTripOfTheEditorsExport)
{
    // A fixed seed makes every round reproducible, so a failing round can be replayed from the
    // trace message alone.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> storedByte(0, 0x7F);
    for (int round = 0; round < 36; ++round) {
        // The cast yields formats 1, 2, 3 in turn, so across 36 rounds each format runs 12 times
        // and meets each charset 6 times. Since round % 4 == 3 implies an odd round, the '\x01'
        // letter case only ever runs with CP932.
        const auto format = static_cast<SourceFormat>(1 + round % 3);
        // The default letters are shuffled into a random permutation, so every bit still carries
        // exactly one letter and the assignment stays complete.
        std::string letters(BitAssignment::Default);
        std::shuffle(letters.begin(), letters.end(), random);
        if (round % 4 == 3)
            std::replace(letters.begin(), letters.end(), ' ', '\x01'); // exported as '?'
        const BitAssignment assignment(letters);
        SourceWriter::Patterns patterns;
        for (Pattern &pattern : patterns)
            pattern = fromStoredByte(static_cast<std::uint8_t>(storedByte(random)));
        const char *charset = round % 2 ? "CP932" : "UTF-8";
        SCOPED_TRACE(::testing::Message() << "round " << round << " letters " << letters);

        const EncodedText text = SourceWriter::write(format, patterns, assignment, charset);
        const TableImporter::Result result = TableImporter::import(text.bytes, format, {});
        ASSERT_TRUE(result.ok) << result.line << ": " << result.error;
        EXPECT_EQ(result.patterns, patterns);
        // Assignments are compared through their letter strings, which is the form both the writer
        // and the importer agree on.
        EXPECT_EQ(SourceWriter::bitLetters(result.assignment),
                  SourceWriter::bitLetters(assignment));
    }
}

TEST(TableImporter, AssignmentComesFromBitsThenTheLineThenDefault)
{
    std::string body;
    for (int code = 0; code < 256; ++code)
        body += "\tDB\t0\n";
    const std::string withLine = "\n;\t\t\tgfedcba \n" + body;
    const struct {
        std::string text;
        std::optional<std::string> bits;
        const char *letters;
        // Zero means no warning is expected; any other value is the line the warning must point
        // to.
        int warningLine;
    } cases[] = {
        {withLine, {}, "gfedcba ", 0},
        {withLine, "gfedcba ", "gfedcba ", 0},
        // --bits wins over the line, with a notice
        {withLine, " abcdefg", " abcdefg", 2},
        {body, " abcdefg", " abcdefg", 0},
        {body, {}, " gfedcba", 0},
    };
    for (const auto &c : cases) {
        TableImporter::Options options;
        options.bits = c.bits;
        const TableImporter::Result result =
            TableImporter::import(c.text, SourceFormat::Assembler, options);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(SourceWriter::bitLetters(result.assignment), c.letters);
        EXPECT_EQ(result.warningLine, c.warningLine) << result.warning;
        // A warning text must be present exactly when a warning line is reported.
        EXPECT_EQ(result.warning.empty(), c.warningLine == 0);
    }
}

TEST(TableImporter, ValuesTheAssignmentCannotExplain)
{
    std::string table = "// table\t;gfedcba \nconst byte t[] = {\n";
    for (int code = 0; code < 256; ++code)
        table += code == 0x23 ? "\n0x81,\n" : "0xFE,";
    table += "};\n";
    const TableImporter::Result undriven = TableImporter::import(table, SourceFormat::C, {});
    EXPECT_FALSE(undriven.ok);
    EXPECT_EQ(undriven.line, 4);
    EXPECT_EQ(undriven.error, "code 0x23 has the value 0x81 (10000001B), but bit 0 drives no "
                              "segment under the bit letters \"gfedcba \" in array 't'");

    table.replace(table.find("gfedcba "), 8, "gfedcbb ");
    const TableImporter::Result incomplete = TableImporter::import(table, SourceFormat::C, {});
    EXPECT_FALSE(incomplete.ok);
    EXPECT_EQ(incomplete.line, 1);
    EXPECT_NE(incomplete.error.find("\"gfedcbb \""), std::string::npos) << incomplete.error;
}

} // namespace
