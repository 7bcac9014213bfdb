/*
 * Tests the tool's `import` command, which reads segment tables written as C arrays, assembler
 * data or Pascal constants and writes a pattern file. Each test builds an argument list and runs
 * it through ToolCommands::run with captured streams. It then decodes the written file and
 * compares it with patterns built from the starter fonts. Status 0 means the import worked, 1 a
 * table that could not be read, and 2 a mistaken option. The error stream carries notes, hints and
 * errors, and a run that ends with 1 leaves no output file.
 */
#include "tools/StarterFonts.h"
#include "tools/ToolCommands.h"

#include "model/PatternFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace
{

namespace fs = std::filesystem;

// Directory of the sample tables; the trailing slash lets a file name be appended directly.
const std::string Styles = std::string(QUILLET_TEST_DATA) + "/tools/styles/";
// The shipped hex font, given as --base so that the codes a table does not reach keep that font's
// patterns.
const std::string ShippedHex = std::string(QUILLET_TEST_DATA) + "/../../data/fonts/hex.QVX";

// Exit status and error text of one command; whatever went to the standard output is dropped.
struct Outcome {
    int status = -1;
    std::string err;
};

// Fresh streams for every call, so no text from an earlier command shows up in err.
Outcome run(const std::vector<std::string> &args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = ToolCommands::run(args, out, err);
    return {status, err.str()};
}

// The whole file as bytes; a file that cannot be opened simply yields an empty string.
std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes a written file with the default BitAssignment, starting from all-lit patterns, which
// differ from every blank code in the expected fonts.
PatternFile::Patterns patternsOf(const std::string &path)
{
    const std::string bytes = readAll(path);
    PatternFile::Patterns fresh;
    fresh.fill(AllLit);
    return PatternFile::decode(
               std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()), fresh,
               BitAssignment())
        .patterns;
}

// The shipped hex font's digits from..to placed at code at, every other code blank.
PatternFile::Patterns hexDigits(int from, int to, int at)
{
    const PatternFile::Patterns hex = StarterFonts::patterns(StarterFont::Hex);
    PatternFile::Patterns expected;
    expected.fill(AllDark);
    // Example: hexDigits(0, 9, 0x30) copies hex digits 0..9 to codes 0x30..0x39; at + to - from
    // must stay inside the table.
    for (int digit = from; digit <= to; ++digit)
        expected[at + digit - from] = hex[digit];
    return expected;
}

// Tables in the styles of common display libraries and assemblers, each read in one command
// into the font it was written for.
TEST(ToolImportStyles, EachStyleInOneCommand)
{
    // Digits 0..9 at codes 0..9 and again at codes 10..19.
    const PatternFile::Patterns digitsTwice = [] {
        PatternFile::Patterns both = hexDigits(0, 9, 0);
        for (int digit = 0; digit < 10; ++digit)
            both[10 + digit] = both[digit];
        return both;
    }();
    // The expected result of importing the Pascal digits at 0x30 over the shipped hex font.
    PatternFile::Patterns hexWithDigits = StarterFonts::patterns(StarterFont::Hex);
    for (int code = 0x30; code <= 0x39; ++code)
        hexWithDigits[code] = hexWithDigits[code - 0x30];
    // Each case gives the sample file, the options that follow its path, and the patterns the
    // written file must hold.
    const struct {
        const char *name;
        std::vector<std::string> options;
        PatternFile::Patterns expected;
    } cases[] = {
        {"hex_digits.h", {"--format", "c"}, hexDigits(0, 15, 0)},
        {"ascii_font.h",
         {"--format", "c", "--name", "asciiFont"},
         StarterFonts::patterns(StarterFont::Ascii)},
        {"ascii_font.h", {"--format", "c"}, hexDigits(0, 9, 0)}, // the first array
        {"digits_8051.asm", {"--format", "asm"}, hexDigits(0, 9, 0)},
        {"digits_8051.asm",
         {"--format", "asm", "--name", "DOTTAB", "--ignore-bits", "0x80", "--first", "10", "--base",
          ShippedHex},
         [&] {
             // With --base every code starts as the shipped hex font, and --first 10 puts the
             // DOTTAB values at codes 10..19, so those codes become the digits 0..9.
             PatternFile::Patterns font = StarterFonts::patterns(StarterFont::Hex);
             for (int digit = 0; digit < 10; ++digit)
                 font[10 + digit] = digitsTwice[digit];
             return font;
         }()},
        {"hex_common_anode.S", {"--format", "asm", "--invert"}, hexDigits(0, 15, 0)},
        {"digits.pas", {"--format", "pas", "--first", "0x30"}, hexDigits(0, 9, 0x30)},
        {"digits.pas", {"--format", "pas", "--first", "0x30", "--base", ShippedHex}, hexWithDigits},
    };
    for (const auto &c : cases) {
        // Every case's options begin with --format, so options[1] names the format in the trace.
        SCOPED_TRACE(c.name + (" " + c.options[1]));
        // A new directory per case, so no case can read a file written by another.
        TempDir dir;
        std::vector<std::string> args{"import", Styles + c.name, "-o", dir / "font.QVX"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome result = run(args);
        // A failed run stops the case here and prints the tool's error text.
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(patternsOf(dir / "font.QVX"), c.expected);
    }
}

TEST(ToolImportStyles, NotesAndErrorsNameTheTable)
{
    // The same command appears twice where two separate lines of its output are checked, as with
    // the DOTTAB hint and error.
    const struct {
        std::vector<std::string> args;
        int status;
        const char *message;
    } cases[] = {
        {{"hex_digits.h", "--format", "c"},
         0,
         "note: array 'digitToSegment' gives codes 0x00 to 0x0F; the others are blank"},
        {{"digits_8051.asm", "--format", "asm", "--name", "DOTTAB"},
         1,
         "hint: --ignore-bits 0x80 drops a bit that drives no segment"},
        {{"digits_8051.asm", "--format", "asm", "--name", "DOTTAB"},
         1,
         "digits_8051.asm:7: code 0x00 has the value 0xBF"},
        {{"digits_8051.asm", "--format", "asm", "--name", "NOTAB"},
         1,
         "no table labelled 'NOTAB'; found 'SEGTAB', 'DOTTAB'"},
        {{"ascii_font.h", "--format", "c", "--name", "font"},
         1,
         "no array named 'font'; found 'digitsOnly', 'asciiFont'"},
        {{"hex_digits.h", "--format", "c", "--name", "pins"}, 1, "'pins' is not an array"},
        {{"ascii_font.h", "--format", "c", "--name", "asciiFont", "--first", "0x81"},
         1,
         "array 'asciiFont' has 128 values; from code 0x81 on they run past code 0xFF"},
        {{"hex_common_anode.S", "--format", "asm"}, 1, "code 0x00 has the value 0xC0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        TempDir dir;
        // The first entry is the sample's file name; the remaining entries are options appended
        // after -o.
        std::vector<std::string> args{"import", Styles + c.args[0], "-o", dir / "font.QVX"};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const Outcome result = run(args);
        EXPECT_EQ(result.status, c.status);
        // Only a substring must match, so a message may carry a prefix such as the file and line.
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // The output file exists exactly when the status is 0: an import that ends with 1 writes
        // nothing.
        EXPECT_EQ(fs::exists(dir / "font.QVX"), c.status == 0);
    }
}

// A bit-letter line says one order, --bits another: --bits is used, and the tool says so.
TEST(ToolImportStyles, ExplicitBitsBeatTheTablesLetters)
{
    TempDir dir;
    std::string table = ";                        gfedcba\n"; // tabs turned into spaces
    table += "\tDB\t01h, 02h\n";
    std::ofstream(dir / "t.asm") << table;
    // --bits names the bits from bit 7 down to bit 0, the leading space standing for the unused
    // top bit.
    const Outcome withBits = run(
        {"import", dir / "t.asm", "--format", "asm", "--bits", " abcdefg", "-o", dir / "bits.QVX"});
    ASSERT_EQ(withBits.status, 0) << withBits.err;
    EXPECT_NE(withBits.err.find("t.asm:1: note: --bits \" abcdefg\" is used instead of the "
                                "table's bit letters \" gfedcba\""),
              std::string::npos)
        << withBits.err;
    EXPECT_EQ(patternsOf(dir / "bits.QVX")[0], fromStoredByte(0x40)); // bit 0 is g
    EXPECT_EQ(patternsOf(dir / "bits.QVX")[1], fromStoredByte(0x20)); // bit 1 is f

    const Outcome fromLine =
        run({"import", dir / "t.asm", "--format", "asm", "-o", dir / "line.QVX"});
    ASSERT_EQ(fromLine.status, 0) << fromLine.err;
    // Without --bits, the table's own letters " gfedcba" give bit 0 to a, so 01h stays 0x01.
    EXPECT_EQ(patternsOf(dir / "line.QVX")[0], fromStoredByte(0x01));
}

TEST(ToolImportStyles, OptionMistakesExitWith2)
{
    const struct {
        std::vector<std::string> options;
        const char *message;
    } cases[] = {
        {{"--first", "256"}, "--first '256': expected a code from 0 to 255"},
        {{"--first", "0x"}, "--first '0x'"},
        {{"--first", "-1"}, "--first '-1'"},
        {{"--ignore-bits", "0x1FF"}, "--ignore-bits '0x1FF': expected a byte mask"},
        {{"--ignore-bits", "dp"}, "--ignore-bits 'dp'"},
        {{"--invert=yes"}, "unknown option '--invert=yes'"},
        {{"--ascii"}, "unknown option '--ascii' for import"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // t.c is never created, yet every case ends with 2, so the option mistake is what gets
        // reported.
        std::vector<std::string> args{"import", "t.c", "--format", "c", "-o", "t.QVX"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // --invert is refused by export and --first by check; both end with status 2.
    EXPECT_EQ(run({"export", Styles + "x.QVX", "--format", "c", "--invert"}).status, 2);
    EXPECT_EQ(run({"check", Styles + "x.QVX", "--first", "1"}).status, 2);
}

} // namespace
