/*
 * Runs the command-line tool's export, import and check commands in two ways: in process through
 * ToolCommands::run with captured streams, and as the built binary through a shell. The in-process
 * tests compare output byte for byte with what SourceWriter makes from the decoded sample. Usage
 * mistakes must exit 2, bad data 1, and success 0. The binary tests cover standard streams,
 * /dev/full, named pipes, byte file names and linked libraries. Each test that writes files uses
 * its own TempDir.
 */
#include "tools/ToolCommands.h"

#include "model/Charset.h"
#include "model/PatternFile.h"
#include "model/SourceWriter.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

namespace
{

namespace fs = std::filesystem;

// Both paths come from build-time macros, so the tests find the sample and the built tool wherever
// the build tree lies.
const std::string Sample = std::string(QUILLET_TEST_DATA) + "/tools/sample.QVX";
const std::string Binary = std::string(QUILLET_BINARY_DIR) + "/quillet-tool";

struct Outcome {
    // -1 stays only if the run never reports a status.
    int status = -1;
    std::string out;
    std::string err;
};

// Calls the tool in process, so stdout and stderr land in separate strings and no child process is
// needed.
Outcome run(const std::vector<std::string> &args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = ToolCommands::run(args, out, err);
    return {status, out.str(), err.str()};
}

std::string readAll(const std::string &path)
{
    // A file that cannot be opened reads as an empty string, so callers see a mismatch or a decode
    // failure rather than an exception.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string &path, const std::string &bytes)
{
    // The temporary stream is flushed and closed at the end of this statement, before the caller
    // reads the file.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A fresh folder, removed with everything in it.

PatternFile::Decoded decodeFile(const std::string &path)
{
    // Because readAll returns an empty string on a missing path, such a path reaches decode as
    // zero bytes.
    const std::string bytes = readAll(path);
    PatternFile::Patterns fresh;
    fresh.fill(AllLit);
    return PatternFile::decode(
        std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()), fresh,
        BitAssignment());
}

// The reference output comes from the library writer itself, so every export test checks that the
// tool adds, drops and re-encodes nothing.
std::string editorExport(SourceFormat format, const std::string &charset)
{
    const PatternFile::Decoded sample = decodeFile(Sample);
    return SourceWriter::write(format, sample.patterns, sample.assignment, charset).bytes;
}

// The three source formats that both export and import accept. They are shared by the export and
// round-trip tests.
constexpr std::pair<const char *, SourceFormat> Formats[] = {
    {"asm", SourceFormat::Assembler}, {"c", SourceFormat::C}, {"pas", SourceFormat::Pascal}};

TEST(ToolExport, WritesTheEditorsExportBytes)
{
    TempDir dir;
    for (auto [name, format] : Formats) {
        SCOPED_TRACE(name);
        // Without -o the table goes to stdout in the locale's character set.
        const Outcome toStdout = run({"export", Sample, "--format", name});
        EXPECT_EQ(toStdout.status, 0) << toStdout.err;
        EXPECT_EQ(toStdout.out, editorExport(format, Charset::localeCharset()));

        // Options may come before or after the file, and --charset also takes the joined "=" form.
        const Outcome toFile =
            run({"export", "--charset=CP932", Sample, "-o", dir / "out", "--format", name});
        EXPECT_EQ(toFile.status, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(readAll(dir / "out"), editorExport(format, "CP932"));
    }
}

// The text formats say in their first line which bits, codes and inversion the table holds;
// the bytes themselves are checked by the programs that read them (test_ExportConsumers).
TEST(ToolExport, TableFormatsDescribeTheirSelection)
{
    for (const char *format : {"c99", "sdas8051", "sdasz80", "as31", "avra", "gas", "verilog",
                               "vhdl", "python", "rust"}) {
        SCOPED_TRACE(format);
        // The same --bits, --range and --invert selection is given to every table format, so every
        // first line must state the same selection.
        const Outcome result = run({"export", Sample, "--format", format, "--bits", "dcba gfe",
                                    "--range", "0x20-0x7F", "--invert"});
        EXPECT_EQ(result.status, 0) << result.err;
        const std::string firstLine = result.out.substr(0, result.out.find('\n'));
        EXPECT_NE(firstLine.find("bits 7..0 \"dcba gfe\", codes 0x20-0x7F, inverted"),
                  std::string::npos)
            << firstLine;
        // No carriage return anywhere means these formats use bare LF line ends.
        EXPECT_EQ(result.out.find('\r'), std::string::npos);
    }
}

// The built program itself: its standard output and its exit statuses.
TEST(ToolBinary, StdoutAndExitStatus)
{
    TempDir dir;
    // Runs the binary through /bin/sh with stderr redirected into dir/err. It appends to out, so
    // callers clear it with out = {} inside the call. A run ended by a signal returns -1.
    const auto shell = [&](const std::string &args, std::string &out) {
        FILE *pipe =
            popen(("'" + Binary + "' " + args + " 2>'" + (dir / "err") + "'").c_str(), "r");
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        const int status = pclose(pipe);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(shell("export --format pas '" + Sample + "'", out), 0);
    EXPECT_EQ(out, editorExport(SourceFormat::Pascal, Charset::localeCharset()));
    // The assignment inside the argument empties out before the lambda appends to it.
    EXPECT_EQ(shell("export --format pas '" + Sample + "' --charset CP932", out = {}), 0);
    EXPECT_EQ(out, editorExport(SourceFormat::Pascal, "CP932"));

    // No input file is a usage mistake, so the status is 2.
    EXPECT_EQ(shell("export --format pas", out = {}), 2);
    // The test data folder is a directory, not a pattern file, so check fails with 1.
    EXPECT_EQ(shell("check '" + std::string(QUILLET_TEST_DATA) + "'", out = {}), 1);
    EXPECT_EQ(shell("check --help", out = {}), 0);
    EXPECT_TRUE(out.starts_with("Usage: quillet-tool check FILE.QVX\n"));
    // Writing to /dev/full fails, and the tool must notice the failed write and exit 1.
    EXPECT_EQ(shell("export --format c '" + Sample + "' >/dev/full", out = {}), 1);
}

TEST(ToolUsage, MistakesExitWith2)
{
    const struct {
        std::vector<std::string> args;
        const char *message;
    } cases[] = {
        {{}, "missing command"},
        {{"convert", Sample}, "unknown command 'convert'"},
        {{"--verbose"}, "unknown option '--verbose'"},
        {{"export", Sample}, "missing --format"},
        {{"export", Sample, "--format", "basic"}, "unknown format 'basic'"},
        {{"export", Sample, "--format"}, "option '--format' needs a value"},
        {{"export", Sample, "--format", "c", "--charset", "NO-SUCH"}, "unknown character set"},
        {{"check", Sample, "--bits", " gfedcba"}, "unknown option '--bits'"},
        {{"import", "t.c", "--format", "c99", "-o", "x"}, "unknown format 'c99': expected asm, c"},
        {{"export", Sample, "--format", "c", "--invert"}, "--invert does not apply to --format c"},
        {{"export", Sample, "--format", "asm", "--range", "1-2"}, "--range does not apply"},
        {{"export", Sample, "--format", "json", "--charset", "CP932"}, "--charset does not apply"},
        {{"export", Sample, "--format", "bin", "--name", "t"}, "--name does not apply"},
        {{"export", Sample, "--format", "rust", "--attribute", "X"}, "--attribute does not apply"},
        {{"export", Sample, "--format", "c99", "--address", "0"}, "--address does not apply"},
        {{"export", Sample, "--format", "bin", "--invert=yes"}, "unknown option '--invert=yes'"},
        {{"export", Sample, "--format", "bin", "--range", "0x80-0x7F"}, "--range '0x80-0x7F'"},
        {{"export", Sample, "--format", "bin", "--range", "0-256"}, "--range '0-256'"},
        {{"export", Sample, "--format", "bin", "--range", "0x20"}, "--range '0x20'"},
        {{"export", Sample, "--format", "ihex", "--address", "0x1G"}, "--address '0x1G'"},
        {{"export", Sample, "--format", "ihex", "--address", "0xFFFFFF01"}, "beyond 0xFFFFFFFF"},
        {{"export", Sample, "--format", "c99", "--name", "2x"}, "--name '2x': expected an"},
        {{"export", Sample, "--format", "c99", "--name", "t[1]; int x"}, "expected an identifier"},
        {{"export", Sample, "--format", "c99", "--name", "static"}, "reserved word"},
        {{"export", Sample, "--format", "python", "--name", "lambda"}, "reserved word"},
        {{"export", Sample, "--format", "rust", "--name", "fn"}, "reserved word"},
        {{"export", Sample, "--format", "vhdl", "--name", "Signal"}, "reserved word"},
        {{"export", Sample, "--format", "vhdl", "--name", "seg__7"}, "holds '__'"},
        {{"export", Sample, "--format", "c99", "--attribute", "PROGMEM;"}, "--attribute"},
        {{"export", Sample, "--format", "c99", "--attribute", "a  b"}, "--attribute"},
        {{"export", Sample, "--format", "c99", "--attribute", "*/ int x; /*"}, "--attribute"},
        {{"export", "--format", "c"}, "missing FILE"},
        {{"export", Sample, Sample, "--format", "c"}, "unexpected argument"},
        {{"import", "t.c", "--format", "c"}, "missing -o FILE.QVX"},
        {{"import", "t.c", "--format", "c", "-o", "x", "--bits", "gfedcba"}, "--bits 'gfedcba'"},
        {{"import", "t.c", "--format", "c", "-o", "x", "--bits", "gfedcbaa"}, "--bits"},
        {{"check", Sample, "-o", "x"}, "unknown option '-o'"},
        {{"export", "-O", "d", "-o", "x", Sample, "--format", "c"}, "exclude each other"},
        {{"export", "-O", "d", "-", "--format", "c"}, "standard input '-' has no name"},
        {{"import", "t.c", "--format", "c", "-o", "x", "-O", "d"}, "unknown option '-O'"},
    };
    // Every mistake must exit 2, print nothing on stdout, name the problem on stderr and end with
    // the hint that points to --help.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const Outcome result = run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--help'."), std::string::npos) << result.err;
    }
}

TEST(ToolUsage, VersionAndHelpNamingEveryOption)
{
    // The version text goes to stdout and starts with the program name.
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("quillet-tool ")) << version.out;

    const std::string help = run({"export", "--help"}).out;
    // Every export option and every export format must be named in the export help text.
    for (const char *word :
         {"--format", "--output",    "--bits",    "--charset", "--range", "--invert",
          "--name",   "--attribute", "--address", "--help",    "c99",     "sdas8051",
          "sdasz80",  "as31",        "avra",      "gas",       "bin",     "ihex",
          "verilog",  "vhdl",        "json",      "python",    "rust"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
    EXPECT_NE(run({"import", "--help"}).out.find("--bits"), std::string::npos);
    EXPECT_NE(run({"--help"}).out.find("--version"), std::string::npos);
}

TEST(ToolUsage, HelpForTheToolAndEachCommand)
{
    for (const std::vector<std::string> &args : {std::vector<std::string>{"--help"},
                                                 {"export", "--help"},
                                                 {"import", "-h"},
                                                 {"check", "--help", "--bogus"}}) {
        // Help wins over anything after it, even an unknown option, and still exits 0 with an
        // empty stderr.
        const Outcome result = run(args);
        EXPECT_EQ(result.status, 0);
        EXPECT_TRUE(result.out.starts_with("Usage: quillet-tool")) << result.out;
        EXPECT_EQ(result.err, "");
    }
}

// A table with one fault per case; the import names file and line and writes nothing.
TEST(ToolImport, BadTablesLeaveNoFileBehind)
{
    std::string undriven = "const t[] = {\n";
    for (int code = 0; code < 256; ++code)
        undriven += code == 0x80 ? "\n0x80,\n" : "0,";
    undriven += "};";
    const struct {
        std::string text;
        const char *message;
    } cases[] = {
        {"const t[] = {\n};\n", "table.c:2: expected a value, found '}' in array 't'"},
        {"const t[] = {\n1,\n0x1G,\n", "table.c:3: expected a number"},
        {undriven, "table.c:3: code 0x80 has the value 0x80"},
    };
    for (const auto &c : cases) {
        TempDir dir;
        // A fresh folder per case keeps files from one case out of the next.
        writeAll(dir / "table.c", c.text);
        const Outcome result =
            run({"import", dir / "table.c", "--format", "c", "-o", dir / "new.QVX"});
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
        // Only the source may remain: no half-written target and no temporary file.
        EXPECT_EQ(dir.names(), std::vector<std::string>{"table.c"});

        // A failed import must also leave an existing target untouched, not truncate or replace
        // it.
        writeAll(dir / "old.QVX", "old");
        EXPECT_EQ(run({"import", dir / "table.c", "--format", "c", "-o", dir / "old.QVX"}).status,
                  1);
        EXPECT_EQ(readAll(dir / "old.QVX"), "old");
    }
}

TEST(ToolImport, ExportedTablesComeBack)
{
    TempDir dir;
    const PatternFile::Decoded sample = decodeFile(Sample);
    for (auto [name, format] : Formats) {
        SCOPED_TRACE(name);
        // The table is written by the tool itself and then imported, so the round trip goes
        // through both commands.
        ASSERT_EQ(run({"export", Sample, "--format", name, "-o", dir / "table"}).status, 0);
        const Outcome result =
            run({"import", dir / "table", "--format", name, "-o", dir / "back.QVX"});
        ASSERT_EQ(result.status, 0) << result.err;
        const PatternFile::Decoded back = decodeFile(dir / "back.QVX");
        EXPECT_EQ(back.status, PatternFile::Status::Ok);
        EXPECT_EQ(back.patterns, sample.patterns);
        // The sample's patterns come back unchanged, and the assignment reads back as these
        // letters.
        EXPECT_EQ(SourceWriter::bitLetters(back.assignment), "?abcdefg");
    }
}

TEST(ToolCheck, ValidFileAndItsIdenticalPatterns)
{
    const Outcome result = run({"check", Sample});
    EXPECT_EQ(result.status, 0) << result.err;
    // The report names the file and says it is valid, then gives its bit letters in quotes.
    EXPECT_NE(result.out.find(Sample + ": valid pattern file\n"), std::string::npos);
    EXPECT_NE(result.out.find("\"?abcdefg\""), std::string::npos) << result.out;
    // Codes with identical patterns are listed on one line, in ascending order, followed by ":
    // identical".
    EXPECT_NE(result.out.find("\n0x00 0x24 0x30 0x4F 0xA4: identical\n"), std::string::npos);
    EXPECT_NE(result.out.find("\n0x08 0x64 0xE4 0xFF: identical\n"), std::string::npos);
}

TEST(ToolCheck, InvalidFilesExitWith1)
{
    TempDir dir;
    const std::string sample = readAll(Sample);
    const struct {
        std::string bytes;
        const char *message;
    } cases[] = {
        {"QUILLET", "not a pattern file"},
        {"quillet glyphset" + sample.substr(16), "not a pattern file"},
        {sample.substr(0, 271), "damaged pattern file: its 271 bytes hold only 255"},
    };
    for (const auto &c : cases) {
        writeAll(dir / "bad.QVX", c.bytes);
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"check", dir / "bad.QVX"},
              {"export", dir / "bad.QVX", "--format", "c"}}) {
            const Outcome result = run(args);
            EXPECT_EQ(result.status, 1);
            EXPECT_EQ(result.out, "");
            EXPECT_NE(result.err.find("bad.QVX: " + std::string(c.message)), std::string::npos)
                << args[0] << ": " << result.err;
        }
    }
    // A missing file reports the system's error text after the quoted path and exits 1.
    const Outcome missing = run({"check", dir / "none.QVX"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.QVX': No such file or directory"), std::string::npos);
}

// Runs a shell command line in dir, with the built tool as $TOOL and the sample as $SAMPLE;
// returns the exit status and collects standard output and, in dir/err, standard error.
int shell(const TempDir &dir, const std::string &line, std::string &out)
{
    // The whole command line runs inside the folder, and TOOL and SAMPLE are shell variables for
    // it. The braces route the stderr of every command in the line into err, which each call
    // overwrites.
    const std::string command = "cd '" + (dir / "") + "' && TOOL='" + Binary + "' SAMPLE='" +
                                Sample + "' && { " + line + "; } 2>err";
    FILE *pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// '-' is standard input and output; /dev/stdout appends where the shell appends; a report
// that cannot be written fails; pipes never make the tool wait.
TEST(ToolBinary, StandardStreamsAndSpecialFiles)
{
    TempDir dir;
    const std::string table = editorExport(SourceFormat::C, Charset::localeCharset());
    std::string out;
    // '-' as the input file reads the pattern file from stdin.
    EXPECT_EQ(shell(dir, "\"$TOOL\" export --format c - <\"$SAMPLE\"", out), 0);
    EXPECT_EQ(out, table);
    EXPECT_EQ(shell(dir, "\"$TOOL\" export --format c \"$SAMPLE\" -o -", out = {}), 0);
    EXPECT_EQ(out, table);
    // Export writes to stdout through "-o -", and import reads that table from stdin and writes
    // the pattern file to stdout.
    EXPECT_EQ(shell(dir,
                    "\"$TOOL\" export --format c - -o - <\"$SAMPLE\" | "
                    "\"$TOOL\" import --format c - -o - >back.QVX",
                    out = {}),
              0);
    EXPECT_EQ(decodeFile(dir / "back.QVX").patterns, decodeFile(Sample).patterns);

    // The tool must open /dev/stdout without truncating it, so the text already in all.h survives
    // the append.
    EXPECT_EQ(shell(dir,
                    "echo earlier >all.h && "
                    "\"$TOOL\" export --format c \"$SAMPLE\" -o /dev/stdout >>all.h",
                    out = {}),
              0);
    EXPECT_EQ(readAll(dir / "all.h"), "earlier\n" + table);

    // Check writes its report to stdout, and a failed write there must turn into exit status 1.
    EXPECT_EQ(shell(dir, "\"$TOOL\" check \"$SAMPLE\" >/dev/full", out = {}), 1);
    EXPECT_NE(readAll(dir / "err").find("cannot write the report"), std::string::npos);

    // The timeout makes a blocking open fail the test instead of hanging it. Check must refuse the
    // FIFO by its file type.
    EXPECT_EQ(shell(dir, "mkfifo pipe && timeout 10 \"$TOOL\" check pipe", out = {}), 1);
    EXPECT_NE(readAll(dir / "err").find("'pipe': not a regular file but a named pipe"),
              std::string::npos)
        << readAll(dir / "err");
    // With no reader on the FIFO, export must give up and report it rather than block.
    EXPECT_EQ(shell(dir, "timeout 10 \"$TOOL\" export --format c \"$SAMPLE\" -o pipe", out = {}),
              1);
    EXPECT_NE(readAll(dir / "err").find("no program reads from the named pipe"), std::string::npos)
        << readAll(dir / "err");
    // Only the files the shell lines created remain, so the failed runs left nothing behind.
    EXPECT_EQ(dir.names(), (std::vector<std::string>{"all.h", "back.QVX", "err", "pipe"}));
}

// The tool is plain C++: it loads no Qt library.
TEST(ToolBinary, LinksNoQt)
{
    TempDir dir;
    std::string out;
    // ldd lists the shared libraries the binary loads, and neither Qt nor ICU may appear among
    // them.
    ASSERT_EQ(shell(dir, "ldd \"$TOOL\"", out), 0);
    EXPECT_EQ(out.find("Qt"), std::string::npos) << out;
    EXPECT_EQ(out.find("libicu"), std::string::npos) << out;
}

// Legacy Shift_JIS names are not valid UTF-8; they are opened and written as the bytes they are.
TEST(ToolExport, FileNamesAreBytes)
{
    TempDir dir;
    const std::string name = dir / "\x83\x74\x83\x48\x83\x93\x83\x67.QVX"; // "font" in katakana
    writeAll(name, readAll(Sample));
    // The non-UTF-8 name is passed on unchanged as the input path and, with the suffix added, as
    // the output path.
    const Outcome result = run({"export", name, "--format", "asm", "-o", name + ".ASM"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(readAll(name + ".ASM"),
              editorExport(SourceFormat::Assembler, Charset::localeCharset()));
    // Check opens the same byte name without complaint.
    EXPECT_EQ(run({"check", name}).status, 0);
}

// Many files in one run: each good file goes out, each bad one is reported.
TEST(ToolExport, ManyFilesIntoAFolder)
{
    TempDir dir;
    fs::create_directory(dir / "out");
    fs::create_directory(dir / "sub");
    for (const char *name : {"a.QVX", "sub/b.QVX", "sub/a.QVX", "c.font.QVX"})
        writeAll(dir / name, readAll(Sample));
    writeAll(dir / "bad.QVX", "junk");
    // Each output name is the input's base name with the format's extension, and folders are not
    // kept. So sub/a.QVX clashes with a.QVX and is not written. The bad file and the missing file
    // are reported, and the run still ends with 1 after writing the rest.
    const Outcome result =
        run({"export", "--format", "pas", "-O", dir / "out", dir / "a.QVX", dir / "bad.QVX",
             dir / "missing.QVX", dir / "sub/b.QVX", dir / "sub/a.QVX", dir / "c.font.QVX"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    for (const char *message : {"bad.QVX: not a pattern file", "missing.QVX': No such file",
                                "sub/a.QVX: not written: '"}) {
        EXPECT_NE(result.err.find(message), std::string::npos) << message << "\n" << result.err;
    }
    const std::string table = editorExport(SourceFormat::Pascal, Charset::localeCharset());
    std::vector<std::string> written;
    for (const fs::directory_entry &entry : fs::directory_iterator(dir / "out")) {
        written.push_back(entry.path().filename().string());
        EXPECT_EQ(readAll(entry.path().string()), table) << entry.path();
    }
    std::sort(written.begin(), written.end());
    // Only the last extension is replaced, so c.font.QVX becomes c.font.PAS.
    EXPECT_EQ(written, (std::vector<std::string>{"a.PAS", "b.PAS", "c.font.PAS"}));

    // --output-dir is the long form of -O. New ASM names clash with nothing in the folder, so this
    // run succeeds.
    const Outcome good = run({"export", "--format", "asm", "--output-dir", dir / "out",
                              dir / "a.QVX", dir / "sub/b.QVX"});
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(readAll(dir / "out/b.ASM"),
              editorExport(SourceFormat::Assembler, Charset::localeCharset()));

    // The tool's own formats take their extension and their options in the same mode.
    const Outcome header =
        run({"export", "--format", "c99", "--name", "font", "-O", dir / "out", dir / "a.QVX"});
    EXPECT_EQ(header.status, 0) << header.err;
    // The header written into the folder must match what the same options print to stdout for a
    // single file.
    const Outcome single = run({"export", dir / "a.QVX", "--format", "c99", "--name", "font"});
    EXPECT_EQ(readAll(dir / "out/a.h"), single.out);
}

} // namespace
