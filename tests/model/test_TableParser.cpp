/*
 * Checks TableParser::parse, which reads the values of a byte table from assembler, C or Pascal
 * source. By default it wants exactly 256 values, and it reports a failure with a line number and
 * a message quoting what it found. With Options::partial, it takes a table of any length, or the
 * one named by Options::name, and reports the table's name and count. When a bit-letter line like
 * the one SourceWriter writes comes before the table, the result holds its letters and line.
 */
#include "model/TableParser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

// 256 values, one per line in assembler, comma-separated otherwise; `first` replaces value 0.
std::string table(SourceFormat format, const std::string &first, const std::string &rest = "0")
{
    std::string text;
    for (int code = 0; code < 256; ++code) {
        const std::string value = code == 0 ? first : rest;
        if (format == SourceFormat::Assembler)
            text += "\tDB\t" + value + "\n";
        else
            text += value + (code == 255 ? "" : ",");
    }
    // Assembler tables are bare DB lines, while C and Pascal wrap the list in a declaration.
    if (format == SourceFormat::C)
        return "const unsigned char t[] = {" + text + "};\n";
    if (format == SourceFormat::Pascal)
        return "const t: array[0..255] of byte = (" + text + ");\n";
    return text;
}

struct LiteralCase {
    SourceFormat format;
    const char *literal;
    int value; // -1: an error naming the literal
};

TEST(TableParser, Literals)
{
    using enum SourceFormat;
    // In assembler, a trailing B means binary and a trailing h means hex, so "0B" is 0 while
    // "0B1h" is 0xB1, and a leading zero stays decimal. In C, a leading zero means octal, so "010"
    // is 8 and "08" fails. Values over 255 are refused, and U or L suffixes are refused outside C.
    const LiteralCase cases[] = {
        {Assembler, "63", 63},
        {Assembler, "0x3F", 63},
        {Assembler, "$3F", 63},
        {Assembler, "3Fh", 63},
        {Assembler, "03FH", 63},
        {Assembler, "FFh", 255},
        {Assembler, "00111111B", 63},
        {Assembler, "0b00111111", 63},
        {Pascal, "%00111111", 63},
        {Assembler, "0B", 0},
        {Assembler, "0B1h", 0xB1},
        {Assembler, "010", 10},
        {C, "010", 8},
        {C, "0", 0},
        {C, "255", 255},
        {C, "256", -1},
        {C, "0x100", -1},
        {C, "08", -1},
        {Assembler, "3G", -1},
        {Assembler, "102B", -1},
        {Pascal, "$", -1},
        {Pascal, "seg", -1},
        {Assembler, "0x", -1},
        {C, "0x3FU", 63},
        {C, "0x3fu", 63},
        {C, "63U", 63},
        {C, "255UL", 255},
        {C, "B00111111", 63},
        {C, "0x3FUz", -1},
        {C, "B2", -1},
        {Assembler, "63U", -1}, // suffixes are C's
    };
    for (const LiteralCase &c : cases) {
        SCOPED_TRACE(c.literal);
        const TableParser::Result result = TableParser::parse(table(c.format, c.literal), c.format);
        if (c.value < 0) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.error.line, 1);
            // The message quotes the rejected literal in single quotes.
            EXPECT_NE(result.error.message.find(std::string("'") + c.literal + "'"),
                      std::string::npos)
                << result.error.message;
        } else {
            ASSERT_TRUE(result.ok) << result.error.message;
            EXPECT_EQ(result.values[0], c.value);
        }
    }
}

// Hand-written tables: every value is 0x3F in a rotating notation, among comments, labels and
// the surrounding declarations a real source file has.
TEST(TableParser, HandWrittenTables)
{
    // The text starts with a UTF-8 byte order mark that the parser has to get past.
    std::string assembler = "\xEF\xBB\xBF; font table\n\tsection .data\nseg7:\n";
    std::string c = "#include <stdint.h>\n/* digits\n   and letters */\nint n = 3;\n"
                    "static const uint8_t seg7[256] = { // codes\n";
    std::string pascal = "{$R+} (* font *)\nconst\n  seg7 : array [0..255] of byte = (\n";
    const char *asmValues[] = {"0x3F", "$3F", "3Fh", "03FH", "00111111B", "0b00111111", "63"};
    const char *cValues[] = {"0x3F", "0X3f", "63", "077", "0b00111111"};
    const char *pascalValues[] = {"$3F", "63", "%00111111", "$3f"};
    // Each code picks its notation by the code modulo the list length, so every notation occurs
    // many times. In assembler, every third line, starting with code 0, ends in a comment and CR
    // LF.
    for (int code = 0; code < 256; ++code) {
        const char *directive[] = {"DB", "db", ".byte", "table2: db", "t3 DB"};
        // Code 0 starts at the label seg7_table; the rest rotate through directives, some behind a
        // label of their own.
        assembler += std::string(code == 0 ? "seg7_table: DB" : directive[code % 5]) + " " +
                     asmValues[code % 7] + (code % 3 ? "\n" : "\t; comment\r\n");
        // 077 is octal for 63. Every sixteenth C value is followed by a block comment and a line
        // break.
        c += std::string(cValues[code % 5]) + (code % 16 == 15 ? ", /* row */\n" : ",");
        pascal += std::string(pascalValues[code % 4]) + (code == 255 ? "" : ",") +
                  (code % 16 == 15 ? " { row } // x\n" : " ");
    }
    // A declaration after the closing brace must not disturb the parse.
    c += "};\nint after = 1;\n";
    pascal += "); (* end *)\n";

    for (auto [format, text] :
         {std::pair{SourceFormat::Assembler, assembler}, std::pair{SourceFormat::C, c},
          std::pair{SourceFormat::Pascal, pascal}}) {
        const TableParser::Result result = TableParser::parse(text, format);
        ASSERT_TRUE(result.ok) << result.error.line << ": " << result.error.message;
        for (int code = 0; code < 256; ++code)
            ASSERT_EQ(result.values[code], 0x3F) << code;
        // None of these sources has a bit-letter line.
        EXPECT_FALSE(result.bitLetters);
    }
}

struct ErrorCase {
    const char *name;
    SourceFormat format;
    std::string text;
    int line;
    const char *message;
};

TEST(TableParser, ErrorsNameTheLine)
{
    using enum SourceFormat;
    std::string longC = table(C, "1");
    longC.insert(longC.find('}'), ",\n7");
    const ErrorCase cases[] = {
        {"short table", C, "const t[] = {\n1,\n2,\n3\n};\n", 5,
         "the table has 3 values, expected 256"},
        {"short assembler", Assembler, "\tDB 1\n\tDB 2\n\n", 2, "the table has 2 values"},
        {"bad literal", Pascal, "const t = (\n$3F,\n$3G,\n", 3, "found '$3G'"},
        {"257 values", C, longC, 2, "more than 256 values"},
        {"missing comma", Assembler, "DB 1, 2\nDB 3 4\n", 2, "expected ',' or the end of the line"},
        {"empty value", Assembler, "DB 1,,2\n", 1, "expected a value, found ','"},
        {"dangling comma", Assembler, "\n DB 1,\n", 2, "expected a value after ','"},
        {"directive alone", Assembler, "DB ; nothing\n", 1, "expected a value after 'DB'"},
        {"negative", C, "t = {\n-1", 2, "expected a value, found '-'"},
        {"cut off", C, "t = {\n1,\n", 2, "found the end of the file"},
        {"no semicolon", C, table(C, "1").substr(0, table(C, "1").size() - 2) + "\nx", 2,
         "expected ';' after '}', found 'x'"},
        {"no C array", C, "int t[] = 5;\n\n", 2, "expected a C array"},
        {"Pascal array in C", C, table(Pascal, "1"), 1, "expected a C array"},
        {"trailing comma in Pascal", Pascal, "t = (1,\n);", 2, "expected a value, found ')'"},
        {"open comment", C, "x\n/* table\n\n", 2, "comment opened with '/*' is not closed"},
        {"open Pascal comment", Pascal, "(* x\n*) { y\n", 2, "'{' is not closed by '}'"},
        {"non-ASCII byte", C, "t = { \xB2 };", 1, "found byte 0xB2"},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TableParser::Result result = TableParser::parse(c.text, c.format);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_NE(result.error.message.find(c.message), std::string::npos) << result.error.message;
    }
}

TEST(TableParser, TrailingCommaInCIsAccepted)
{
    std::string text = table(SourceFormat::C, "1");
    // One extra comma before the brace is accepted in C, while the Pascal case above refuses the
    // same.
    text.insert(text.find('}'), ",");
    EXPECT_TRUE(TableParser::parse(text, SourceFormat::C).ok);
}

TEST(TableParser, BitLetterLineOfTheEditorsOwnOutput)
{
    SourceWriter::Patterns patterns{};
    const BitAssignment assignment("gfedcb a");
    for (SourceFormat format : {SourceFormat::Assembler, SourceFormat::C, SourceFormat::Pascal}) {
        for (const char *charset : {"UTF-8", "CP932"}) {
            SCOPED_TRACE(charset);
            const EncodedText text = SourceWriter::write(format, patterns, assignment, charset);
            const TableParser::Result result = TableParser::parse(text.bytes, format);
            ASSERT_TRUE(result.ok) << result.error.message;
            ASSERT_TRUE(result.bitLetters);
            EXPECT_EQ(result.bitLetters->letters, "a bcdefg");
            EXPECT_EQ(result.bitLetters->line, 4);
        }
    }
}

TEST(TableParser, BitLetterLineVariants)
{
    const std::string body = table(SourceFormat::Assembler, "0");
    // The letter line must come before the table, start with ';' and a tab, and hold a letter.
    // Tabs expanded to spaces also count when the spaces reach the column the tabs would. At stops
    // of 8, ';' plus 23 spaces reaches column 24, three stops; 11 and 5 spaces do the same for
    // stops of 4 and 2.
    const struct {
        std::string text;
        const char *letters; // nullptr: no bit-letter line
    } cases[] = {
        {";\t\t\tgfedcba\n" + body, "gfedcba "}, // trailing blank stripped by an editor
        {";\t?abcdefg\r\n" + body, "?abcdefg"},
        {"; \tgfedcba \n" + body, nullptr}, // no tab right after ';'
        {";\t\tcomment\n" + body, nullptr},
        {";\t\t        \n" + body, nullptr},   // no letter at all
        {body + ";\t\t\t gfedcba\n", nullptr}, // after the table
        // The tabs of ";\t\t\t gfedcba" turned into spaces at stops of 8, 4 and 2.
        {";" + std::string(23, ' ') + " gfedcba\n" + body, " gfedcba"},
        {";" + std::string(11, ' ') + " gfedcba\n" + body, " gfedcba"},
        {";" + std::string(5, ' ') + " gfedcba\n" + body, " gfedcba"},
        {";       gfedcba\n" + body, "gfedcba "}, // at the stop: the blank was the last
        {";       a comment\n" + body, nullptr},
    };
    for (const auto &c : cases) {
        const TableParser::Result result = TableParser::parse(c.text, SourceFormat::Assembler);
        ASSERT_TRUE(result.ok) << result.error.message;
        // The failure message dereferences the optional, but it is only evaluated when the
        // expectation fails, that is, when letters were found.
        if (c.letters)
            EXPECT_EQ(result.bitLetters.value().letters, c.letters);
        else
            EXPECT_FALSE(result.bitLetters) << result.bitLetters->letters;
    }
}

struct PartialCase {
    const char *name;
    SourceFormat format;
    std::string text;
    std::optional<std::string> table; // --name
    std::vector<int> values;          // empty: an error containing `error`
    // Expected result.name, which is empty for an unlabelled table.
    const char *tableName = "";
    const char *error = "";
};

// Tables of any length in the forms real sources use; the one taken is the first array or
// label, or the one named, never an enumeration or a structure.
TEST(TableParser, PartialAndNamedTables)
{
    using enum SourceFormat;
    // A label ends a table, so table a stops where b starts, and the named b stops before c, a
    // label without a colon. Enumerations and structures are skipped or refused by name.
    // Two-dimensional lists are flattened in order, and a word between ']' and '=' is passed over.
    // A Pascal name matches in any case and comes back as written, and twenty nested braces are
    // refused.
    const PartialCase cases[] = {
        {"directives",
         Assembler,
         "# comment\nt: DEFB 1 // one\n dc.b 2\n .db 3\n FCB 4\n .BYTE 5 ; five\n",
         {},
         {1, 2, 3, 4, 5},
         "t"},
        {"labels split tables", Assembler, "a: DB 1, 2\nb:\n DB 3\n", {}, {1, 2}, "a"},
        {"named label", Assembler, "a: DB 1, 2\nb:\n DB 3\nc DB 4\n", "b", {3}, "b"},
        {"unlabelled first", Assembler, " DB 7\nb: DB 3\n", {}, {7}, ""},
        {"missing label", Assembler, "a: DB 1\n", "x", {}, "", "no table labelled 'x'; found 'a'"},
        {"two dimensions",
         C,
         "const char f[2][3] = {\n{1, 2, 3},\n{4, 5, 6,},\n};",
         {},
         {1, 2, 3, 4, 5, 6},
         "f"},
        {"enum and struct first",
         C,
         "enum e { A = 1 };\nstruct s { int v; } s = { 9 };\nconst int t[] = { 5 };\n",
         {},
         {5},
         "t"},
        {"named array", C, "int a[] = {1};\nint b[] PROGMEM = {2, 3};\n", "b", {2, 3}, "b"},
        {"named struct", C, "struct p { int v; } p = { 9 };\n", "p", {}, "", "'p' is not an array"},
        {"error names the array", C, "int a[] = {1, x};", {}, {}, "", "found 'x' in array 'a'"},
        {"Pascal enum first",
         Pascal,
         "type\n  T = (a, b);\nconst\n  D: array[0..1, 0..1] of byte = ((1, 2), (3, 4));\n",
         {},
         {1, 2, 3, 4},
         "D"},
        {"Pascal name in any case",
         Pascal,
         "const x: array[0..0] of byte = (1);\n"
         "y: array[0..0] of byte = (2);",
         "Y",
         {2},
         "y"},
        {"too deep",
         C,
         "int a[] = " + std::string(20, '{') + "1" + std::string(20, '}') + ";",
         {},
         {},
         "",
         "nested too deep"},
        {"empty", Assembler, "; nothing\n", {}, {}, "", "the table has no values"},
    };
    for (const PartialCase &c : cases) {
        SCOPED_TRACE(c.name);
        TableParser::Options options;
        // partial lifts the 256-value rule; name, when set, picks which table to read.
        options.partial = true;
        options.name = c.table;
        const TableParser::Result result = TableParser::parse(c.text, c.format, options);
        // An empty expected list marks an error case, which is checked by its message only.
        if (c.values.empty()) {
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.error.message.find(c.error), std::string::npos)
                << result.error.message;
            continue;
        }
        ASSERT_TRUE(result.ok) << result.error.line << ": " << result.error.message;
        EXPECT_EQ(result.name, c.tableName);
        // count is the number of values read; entries of values beyond it are not checked.
        ASSERT_EQ(result.count, static_cast<int>(c.values.size()));
        for (std::size_t i = 0; i < c.values.size(); ++i)
            EXPECT_EQ(result.values[i], c.values[i]) << i;
    }
}

} // namespace
