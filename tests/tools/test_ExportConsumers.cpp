/*
 * For each export format, exports the sample font through ToolCommands::run with the bit
 * assignment Bits, writes any driver programs beside the table, runs a real build in a fresh
 * TempDir and compares what the build produces with bytes computed here from the decoded patterns.
 * A Consumer row names the tools it needs, the build command, what the build leaves and which code
 * range and inversion apply. A missing tool skips the case instead of failing it.
 */
#include "tools/ToolCommands.h"

#include "model/PatternFile.h"
#include "model/TableDecoder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// Each export format read by the program that consumes it in a real build: an assembler,
// compiler, linker, simulator or interpreter turns the exported table back into bytes, which
// must be the sample font's patterns through a bit assignment other than the file's.

namespace fs = std::filesystem;

namespace
{

// QUILLET_TEST_DATA is supplied at compile time as the folder of test data.
const std::string Sample = std::string(QUILLET_TEST_DATA) + "/tools/sample.QVX";
// Used for --bits, in expectedBytes and in the JSON build's assertion, so all three have to agree.
constexpr char Bits[] = "dcba gfe"; // bit 7 first; bit 3 unused

// A missing file reads as an empty string, which then shows in a failure message instead of
// stopping the test.
std::string readAll(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path &path, const std::string &bytes)
{
    // Binary mode writes the driver text byte for byte.
    std::ofstream(path, std::ios::binary) << bytes;
}

bool haveTool(const std::string &tool)
{
    // command -v exits with 0 only when the shell finds the tool; all output is discarded.
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// What the build leaves behind: out.bin holding exactly the table, out.bin holding the table
// somewhere in a program image, or out.txt with one hexadecimal value per line.
enum class Result { Exact, InImage, HexLines };

// The defaults describe a build that leaves exactly the full table of codes 0 to 255, not
// inverted. first and last are inclusive codes and have to match any --range in exportArgs.
struct Consumer {
    const char *name;
    std::vector<std::string> exportArgs; // after FILE, with the format
    const char *tools;                   // blank-separated; the case skips when one is missing
    const char *tableName;
    const char *build; // run in the work folder
    Result result = Result::Exact;
    int first = 0;
    int last = 255;
    bool invert = false;
    // Programs that read the table, as file name and text.
    std::vector<std::pair<const char *, const char *>> drivers = {};
};

// A C program that writes the table seg7_table of COUNT bytes to out.bin.
#define DUMP_MAIN(COUNT)                                                                           \
    "#include <stdio.h>\n"                                                                         \
    "int main(void)\n"                                                                             \
    "{\n"                                                                                          \
    "    FILE *out = fopen(\"out.bin\", \"wb\");\n"                                                \
    "    return fwrite(seg7_table, 1, " #COUNT ", out) != " #COUNT " || fclose(out);\n"            \
    "}\n"

// An 8051 or Z80 program that reads the table, so that the linker keeps it.
#define SDCC_MAIN(DECLARATION)                                                                     \
    DECLARATION "\n"                                                                               \
                "unsigned char get(unsigned char i) { return seg7_table[i]; }\n"                   \
                "void main(void) { get(3); }\n"

// The loop runs over the table's own range, so the bench also works for a part of the table or a
// single code. Each value is printed as hexadecimal on its own line for fromHexLines.
const char *const VhdlBench = "library ieee;\n"
                              "use ieee.std_logic_1164.all;\n"
                              "use std.textio.all;\n"
                              "use work.seg7_table_pkg.all;\n"
                              "entity bench is\n"
                              "end entity;\n"
                              "architecture dump of bench is\n"
                              "begin\n"
                              "    process\n"
                              "        variable l : line;\n"
                              "    begin\n"
                              "        for i in seg7_table'range loop\n"
                              "            hwrite(l, seg7_table(i));\n"
                              "            writeline(output, l);\n"
                              "        end loop;\n"
                              "        wait;\n"
                              "    end process;\n"
                              "end architecture;\n";

// Analyses the table's package and the bench, then runs the bench.
const char *const GhdlBuild = "ghdl -a --std=08 table.vhd bench.vhd && ghdl -e --std=08 bench && "
                              "ghdl -r --std=08 bench >out.txt";

// Reads 256 entries from table.mem and prints each as two hexadecimal digits on its own line.
const char *const VerilogBench = "module bench;\n"
                                 "    reg [7:0] rom [0:255];\n"
                                 "    integer i;\n"
                                 "    initial begin\n"
                                 "        $readmemh(\"table.mem\", rom);\n"
                                 "        for (i = 0; i < 256; i = i + 1)\n"
                                 "            $display(\"%02X\", rom[i]);\n"
                                 "    end\n"
                                 "endmodule\n";

// Each row's name becomes its test's suffix. A row sets only what differs from the defaults. For
// the Intel HEX row, 0x1FFF8 plus 8 is 0x20000, so the first 8 bytes lie below that boundary and
// the other 248 above it; the negative offset moves the data back to the start of out.bin. The
// Binary row leaves last at 255, matching the range end 0xFF.
const Consumer Consumers[] = {
    {.name = "NasmAsm",
     .exportArgs = {"--format", "asm"},
     .tools = "nasm",
     .tableName = "table.asm",
     .build = "nasm -f bin -o out.bin table.asm"},
    {.name = "GccC",
     .exportArgs = {"--format", "c"},
     .tools = "gcc",
     .tableName = "table.c",
     .build = "gcc -std=c11 -Wall -Wextra -Werror -o dump dump.c && ./dump",
     .drivers = {{"dump.c", "typedef unsigned char byte;\n#include \"table.c\"\n" DUMP_MAIN(256)}}},
    {.name = "FpcPas",
     .exportArgs = {"--format", "pas"},
     .tools = "fpc",
     .tableName = "table.pas",
     .build = "fpc -v0 -odump dump.pas && ./dump",
     .drivers = {{"dump.pas",
                  "program dump;\n{$I table.pas}\nvar\n  f: file of byte;\n  i: integer;\n"
                  "begin\n  assign(f, 'out.bin');\n  rewrite(f);\n"
                  "  for i := 0 to 255 do\n    write(f, seg7_table[i]);\n  close(f);\nend.\n"}}},
    // Included twice in one file and once in another: the guard and static const allow both.
    {.name = "GccC99RangeInverted",
     .exportArgs = {"--format", "c99", "--range", "0x20-0x7F", "--invert", "--name", "font"},
     .tools = "gcc",
     .tableName = "font.h",
     .build = "gcc -std=c99 -Wall -Wextra -Werror -pedantic -o dump dump.c other.c && ./dump",
     .first = 0x20,
     .last = 0x7F,
     .invert = true,
     .drivers = {{"dump.c", "#include \"font.h\"\n#include \"font.h\"\n#include <stdio.h>\n"
                            "_Static_assert(sizeof font == 96, \"96 entries\");\n"
                            "int main(void)\n{\n    FILE *out = fopen(\"out.bin\", \"wb\");\n"
                            "    return fwrite(font, 1, 96, out) != 96 || fclose(out);\n}\n"},
                 {"other.c", "#include \"font.h\"\n"
                             "unsigned char other(unsigned i) { return font[i % 96]; }\n"}}},
    {.name = "Sdcc8051C99Code",
     .exportArgs = {"--format", "c99", "--attribute", "__code"},
     .tools = "sdcc objcopy",
     .tableName = "table.h",
     .build = "sdcc -mmcs51 --std-c99 main.c && objcopy -I ihex -O binary main.ihx out.bin",
     .result = Result::InImage,
     .drivers = {{"main.c", SDCC_MAIN("#include \"table.h\"")}}},
    {.name = "SdccZ80C99",
     .exportArgs = {"--format", "c99"},
     .tools = "sdcc objcopy",
     .tableName = "table.h",
     .build = "sdcc -mz80 --std-c99 main.c && objcopy -I ihex -O binary main.ihx out.bin",
     .result = Result::InImage,
     .drivers = {{"main.c", SDCC_MAIN("#include \"table.h\"")}}},
    {.name = "AvrGccC99Progmem",
     .exportArgs = {"--format", "c99", "--attribute", "PROGMEM", "--invert"},
     .tools = "avr-gcc avr-objcopy",
     .tableName = "table.h",
     .build = "avr-gcc -mmcu=atmega328p -std=c99 -Wall -Wextra -Werror -pedantic -Os -o main.elf "
              "main.c && avr-objcopy -O binary -j .text main.elf out.bin",
     .result = Result::InImage,
     .invert = true,
     .drivers = {{"main.c",
                  "#include <avr/pgmspace.h>\n#include \"table.h\"\n"
                  "unsigned char get(unsigned char i) { return pgm_read_byte(&seg7_table[i]); }\n"
                  "int main(void) { return get(3); }\n"}}},
    {.name = "AvrGccC99Flash",
     .exportArgs = {"--format", "c99", "--attribute", "__flash"},
     .tools = "avr-gcc avr-objcopy",
     .tableName = "table.h",
     .build = "avr-gcc -mmcu=atmega328p -std=gnu99 -Wall -Wextra -Werror -Os -o main.elf main.c "
              "&& avr-objcopy -O binary -j .text main.elf out.bin",
     .result = Result::InImage,
     .drivers = {{"main.c", "#include \"table.h\"\n"
                            "unsigned char get(unsigned char i) { return seg7_table[i]; }\n"
                            "int main(void) { return get(3); }\n"}}},
    // The assembler tables linked with C code, under the C name of the table.
    {.name = "Sdas8051",
     .exportArgs = {"--format", "sdas8051", "--name", "_seg7_table"},
     .tools = "sdas8051 sdcc objcopy",
     .tableName = "table.asm",
     .build = "sdas8051 -plosgff table.rel table.asm && sdcc -mmcs51 main.c table.rel && objcopy "
              "-I ihex -O binary main.ihx out.bin",
     .result = Result::InImage,
     .drivers = {{"main.c", SDCC_MAIN("extern __code const unsigned char seg7_table[256];")}}},
    {.name = "SdasZ80",
     .exportArgs = {"--format", "sdasz80", "--name", "_seg7_table"},
     .tools = "sdasz80 sdcc objcopy",
     .tableName = "table.asm",
     .build = "sdasz80 -plosgff table.rel table.asm && sdcc -mz80 main.c table.rel && objcopy "
              "-I ihex -O binary main.ihx out.bin",
     .result = Result::InImage,
     .drivers = {{"main.c", SDCC_MAIN("extern const unsigned char seg7_table[256];")}}},
    {.name = "As31",
     .exportArgs = {"--format", "as31", "--range", "48-57"},
     .tools = "as31",
     .tableName = "table.asm",
     .build = "as31 -Fbin -Oout.bin table.asm",
     .first = 48,
     .last = 57},
    {.name = "Avra",
     .exportArgs = {"--format", "avra", "--invert"},
     .tools = "avra objcopy",
     .tableName = "table.asm",
     .build = "avra table.asm && objcopy -I ihex -O binary table.hex out.bin",
     .invert = true},
    {.name = "GnuAs",
     .exportArgs = {"--format", "gas"},
     .tools = "gcc",
     .tableName = "table.s",
     .build = "gcc -std=c99 -Wall -Wextra -Werror -o dump dump.c table.s && ./dump",
     .drivers = {{"dump.c", "extern const unsigned char seg7_table[256];\n" DUMP_MAIN(256)}}},
    {.name = "Binary",
     .exportArgs = {"--format", "bin", "--range", "0x80-0xFF"},
     .tools = "cp",
     .tableName = "table.bin",
     .build = "cp table.bin out.bin",
     .first = 0x80},
    // Above 64 KiB and across a 64 KiB boundary; srec_cat places the data by address.
    {.name = "SrecCatIntelHex",
     .exportArgs = {"--format", "ihex", "--address", "0x1FFF8"},
     .tools = "srec_cat",
     .tableName = "table.hex",
     .build = "srec_cat table.hex -intel -offset -0x1FFF8 -o out.bin -binary"},
    {.name = "IcarusVerilog",
     .exportArgs = {"--format", "verilog", "--invert"},
     .tools = "iverilog vvp",
     .tableName = "table.mem",
     .build = "iverilog -Wall -o bench.vvp bench.v && vvp -n bench.vvp >out.txt",
     .result = Result::HexLines,
     .invert = true,
     .drivers = {{"bench.v", VerilogBench}}},
    {.name = "GhdlVhdl",
     .exportArgs = {"--format", "vhdl", "--range", "0x30-0x3F"},
     .tools = "ghdl",
     .tableName = "table.vhd",
     .build = GhdlBuild,
     .result = Result::HexLines,
     .first = 0x30,
     .last = 0x3F,
     .drivers = {{"bench.vhd", VhdlBench}}},
    {.name = "GhdlVhdlOneCode",
     .exportArgs = {"--format", "vhdl", "--range", "0x41-0x41"},
     .tools = "ghdl",
     .tableName = "table.vhd",
     .build = GhdlBuild,
     .result = Result::HexLines,
     .first = 0x41,
     .last = 0x41,
     .drivers = {{"bench.vhd", VhdlBench}}},
    {.name = "PythonJson",
     .exportArgs = {"--format", "json", "--range", "0x20-0x7F"},
     .tools = "python3",
     .tableName = "table.json",
     .build = "python3 -c \"import json; t = json.load(open('table.json')); "
              "assert t['first'] == 0x20 and t['bits'] == 'dcba gfe' and not t['inverted']; "
              "open('out.bin', 'wb').write(bytes(t['values']))\"",
     .first = 0x20,
     .last = 0x7F},
    {.name = "Python",
     .exportArgs = {"--format", "python"},
     .tools = "python3",
     .tableName = "table.py",
     .build = "python3 -c \"import table; open('out.bin', 'wb').write(table.seg7_table)\""},
    {.name = "Rustc",
     .exportArgs = {"--format", "rust", "--invert"},
     .tools = "rustc",
     .tableName = "table.rs",
     .build = "rustc -D warnings -o dump dump.rs && ./dump",
     .invert = true,
     .drivers = {{"dump.rs", "include!(\"table.rs\");\n"
                             "fn main() {\n"
                             "    std::fs::write(\"out.bin\", &seg7_table).unwrap();\n"
                             "}\n"}}},
};

// The sample's bytes through the assignment Bits, computed here from the patterns.
std::string expectedBytes(const Consumer &consumer)
{
    // The sample is read again for each case, so each case's expectation stands on its own.
    const std::string file = readAll(Sample);
    PatternFile::Patterns fresh{};
    // The sample is decoded under the default BitAssignment, which gives the segment patterns that
    // every export has to reproduce.
    const PatternFile::Decoded sample = PatternFile::decode(
        std::span(reinterpret_cast<const std::uint8_t *>(file.data()), file.size()), fresh,
        BitAssignment());
    // Built only for the comparison at the end, which shows that the sample's own assignment
    // differs from Bits.
    const BitAssignment assignment = TableDecoder::fromBitLetters(Bits);
    std::string bytes;
    // One byte per code, from first to last inclusive.
    for (int code = consumer.first; code <= consumer.last; ++code) {
        int value = 0;
        for (int segment = 0; segment < SegmentCount; ++segment) {
            // A lit segment sets the bit given by its letter's position in Bits, where position 0
            // is bit 7. For example, 'b' at index 2 sets 1 << 5.
            if (sample.patterns[code][segment])
                value |= 1 << (7 - static_cast<int>(
                                       std::string_view(Bits).find(segmentLetter(segment))));
        }
        // ~ flips every bit of the int, and the char cast keeps the low 8, so 0x06 becomes 0xF9.
        bytes += static_cast<char>(consumer.invert ? ~value : value);
    }
    // If the sample already used Bits, an export that ignored --bits would still produce the
    // expected bytes.
    EXPECT_NE(assignment, sample.assignment);
    return bytes;
}

// Reads whitespace-separated hexadecimal words; std::stoi throws on a word that is not
// hexadecimal, which ends the test with an error.
std::string fromHexLines(const std::string &text)
{
    std::istringstream in(text);
    std::string bytes;
    for (std::string word; in >> word;)
        bytes += static_cast<char>(std::stoi(word, nullptr, 16));
    return bytes;
}

class ExportConsumers : public ::testing::TestWithParam<Consumer>
{
protected:
    // Each case gets its own folder, which is removed with everything in it when the case ends.
    TempDir m_dir{"quillet-consumer"};
};

TEST_P(ExportConsumers, BuildToTheFontsBytes)
{
    const Consumer &consumer = GetParam();
    std::istringstream tools(consumer.tools);
    // The tool list is split at whitespace; the first tool that is missing skips the case, since
    // GTEST_SKIP returns from the test.
    for (std::string tool; tools >> tool;) {
        if (!haveTool(tool))
            GTEST_SKIP() << tool << " is not installed (scripts/install-deps.sh installs it)";
    }

    // The table is written into the work folder under the row's file name; the format options come
    // after the common ones.
    std::vector<std::string> args{"export", Sample, "--bits",
                                  Bits,     "-o",   m_dir / consumer.tableName};
    args.insert(args.end(), consumer.exportArgs.begin(), consumer.exportArgs.end());
    std::ostringstream out;
    std::ostringstream err;
    // A non-zero exit code fails the case and shows what the export wrote to its error stream.
    ASSERT_EQ(ToolCommands::run(args, out, err), 0) << err.str();
    for (const auto &[name, text] : consumer.drivers)
        writeAll(m_dir / name, text);

    // The parentheses send the output of every step of the build chain to build.log, and the build
    // runs inside the work folder.
    const std::string command =
        "cd '" + m_dir.path() + "' && (" + consumer.build + ") >build.log 2>&1";
    // On failure the build log and the exported table are shown together, since either one may
    // hold the cause.
    ASSERT_EQ(std::system(command.c_str()), 0) << readAll(m_dir / "build.log") << "\n--- table:\n"
                                               << readAll(m_dir / consumer.tableName);

    const std::string expected = expectedBytes(consumer);
    switch (consumer.result) {
    case Result::Exact:
        EXPECT_EQ(readAll(m_dir / "out.bin"), expected);
        break;
    case Result::InImage:
        // The expected bytes have to appear as one unbroken run somewhere in the program image.
        EXPECT_NE(readAll(m_dir / "out.bin").find(expected), std::string::npos)
            << "the program image does not hold the table";
        break;
    case Result::HexLines:
        // The simulator's hexadecimal lines are turned back into bytes before the comparison.
        EXPECT_EQ(fromHexLines(readAll(m_dir / "out.txt")), expected);
        break;
    }
}

// The generator returns each row's name, so a failure reads as, for example,
// Formats/ExportConsumers.BuildToTheFontsBytes/Rustc.
INSTANTIATE_TEST_SUITE_P(Formats, ExportConsumers, ::testing::ValuesIn(Consumers),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
