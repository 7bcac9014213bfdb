/*
 * Runs each of three toolchains against each of two bit assignments, six cases in all. A case
 * writes the table source in CP932 into a fresh temporary folder and adds a small driver program
 * for C and Pascal. It then runs the build through the shell and compares out.bin with the byte
 * PatternByte gives for each pattern under the assignment. A tool that is not installed skips the
 * case rather than failing it.
 */
#include "model/SourceWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Builds each generated table with the real assembler or compiler and checks that the 256
// bytes it produces are the expected ones.

namespace fs = std::filesystem;

namespace
{

std::string readAll(const fs::path &path)
{
    // Opened in binary so no line-ending translation touches the bytes; a file that cannot be
    // opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool haveTool(const char *tool)
{
    // command -v exits with 0 only when the shell finds the tool; its output is discarded.
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

struct Toolchain {
    const char *name;
    SourceFormat format;
    const char *tool;
    const char *sourceName;
    const char *build;           // run in the work folder; must leave out.bin there
    const char *driverName = ""; // a program that includes the table
    const char *driver = "";     // and writes it to out.bin
};

// nasm's flat binary output is just the bytes of the DB lines, so no driver is needed.
const Toolchain Nasm{.name = "Nasm",
                     .format = SourceFormat::Assembler,
                     .tool = "nasm",
                     .sourceName = "table.asm",
                     .build = "nasm -f bin -o out.bin table.asm"};

// -Werror turns any warning in the generated table into a failed build. The static assertion fails
// the compile unless seg7_table has exactly 256 one-byte entries. main returns nonzero on a short
// write or a failed close, which also fails the build command.
const Toolchain Gcc{.name = "Gcc",
                    .format = SourceFormat::C,
                    .tool = "gcc",
                    .sourceName = "table.c",
                    .build = "gcc -std=c11 -Wall -Wextra -Werror -o dump dump.c && ./dump",
                    .driverName = "dump.c",
                    .driver = "typedef unsigned char byte;\n"
                              "#include \"table.c\"\n"
                              "#include <stdio.h>\n"
                              "_Static_assert(sizeof seg7_table == 256, \"256 entries\");\n"
                              "int main(void)\n"
                              "{\n"
                              "    FILE *out = fopen(\"out.bin\", \"wb\");\n"
                              "    return fwrite(seg7_table, 1, 256, out) != 256 || fclose(out);\n"
                              "}\n"};

// The driver pulls the table in with {$I} and writes seg7_table[0] to [255] one byte at a time.
const Toolchain Fpc{.name = "Fpc",
                    .format = SourceFormat::Pascal,
                    .tool = "fpc",
                    .sourceName = "table.pas",
                    .build = "fpc -v0 -odump dump.pas && ./dump",
                    .driverName = "dump.pas",
                    .driver = "program dump;\n"
                              "{$I table.pas}\n"
                              "var\n"
                              "  f: file of byte;\n"
                              "  i: integer;\n"
                              "begin\n"
                              "  assign(f, 'out.bin');\n"
                              "  rewrite(f);\n"
                              "  for i := 0 to 255 do\n"
                              "    write(f, seg7_table[i]);\n"
                              "  close(f);\n"
                              "end.\n"};

struct Table {
    const char *name;
    BitAssignment assignment;
};

// Patterns that run through all 128 segment combinations twice, so that every value the
// assignment can give appears.
SourceWriter::Patterns varied()
{
    SourceWriter::Patterns patterns;
    for (int code = 0; code < 256; ++code)
        patterns[code] = fromStoredByte(static_cast<std::uint8_t>((code * 37) & 0x7F));
    return patterns;
}

// Slots are indexed by bit, so "bcdefg a" puts b to g in bits 0 to 5, leaves bit 6 blank and
// drives bit 7 with a, giving bytes above 0x7F.
const Table Plain{"BitSevenUsed", BitAssignment("bcdefg a")};
// Slot bytes a crafted pattern file can carry. Written as they stand, the line feed in bit 7
// would start a new line "db 1 ..." after the comment, and the backslash in bit 0 would
// continue the comment onto the next line.
constexpr char HostileSlots[BitAssignment::SlotCount] = {'\\', '\xff', '\r', '1',
                                                         ' ',  'b',    'd',  '\n'};
// The array has no terminating zero, so its length is passed with sizeof.
const Table Hostile{"HostileSlots", BitAssignment({HostileSlots, sizeof HostileSlots})};

class SourceToolchains : public ::testing::TestWithParam<std::tuple<Toolchain, Table>>
{
protected:
    // gtest builds a new fixture for each test, so each case gets its own folder.
    TempDir m_dir{"quillet-src"};
};

TEST_P(SourceToolchains, BuildsToTheExpectedBytes)
{
    const auto &[toolchain, table] = GetParam();
    if (!haveTool(toolchain.tool))
        GTEST_SKIP() << toolchain.tool << " is not installed";

    const SourceWriter::Patterns patterns = varied();
    const EncodedText source =
        SourceWriter::write(toolchain.format, patterns, table.assignment, "CP932");
    ASSERT_TRUE(source.ok) << source.error;
    writeAll(m_dir / toolchain.sourceName, source.bytes);
    // Nasm has an empty driverName, and testing its first character skips writing a driver.
    if (*toolchain.driverName)
        writeAll(m_dir / toolchain.driverName, toolchain.driver);

    // The build runs in a subshell inside the work folder, with both output streams sent to
    // build.log, which is printed when the exit status is not zero.
    const std::string command =
        "cd '" + m_dir.path() + "' && (" + toolchain.build + ") >build.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readAll(m_dir / "build.log");

    std::string expected;
    // The expected output is one byte per code, in code order, as the assignment maps each
    // pattern.
    for (const Pattern &pattern : patterns)
        expected += static_cast<char>(table.assignment.PatternByte(pattern));
    EXPECT_EQ(readAll(m_dir / "out.bin"), expected);
}

INSTANTIATE_TEST_SUITE_P(Tables, SourceToolchains,
                         ::testing::Combine(::testing::Values(Nasm, Gcc, Fpc),
                                            ::testing::Values(Plain, Hostile)),
                         [](const auto &info) {
                             // Names such as NasmBitSevenUsed or FpcHostileSlots join the
                             // toolchain and table names.
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
