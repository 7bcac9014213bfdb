/*
 * Carries out each command of the command-line tool. run parses the arguments, answers help or
 * version, and dispatches to export, import, check, new or render. Each command reads its inputs
 * through readFile, with standard input for "-", and decodes pattern files the way the editor
 * opens them. It writes its result through writeFile, to a file or to standard output. Commands
 * return Success, BadUsage for a bad command line, or BadInput for any failure to read, decode,
 * import or write, with a message on the error stream prefixed by the tool name.
 */
#include "ToolCommands.h"

#include "CheckReport.h"
#include "CommandLine.h"
#include "SheetPicture.h"
#include "StarterFonts.h"
#include "TableImporter.h"
#include "TableWriter.h"

#include "model/Charset.h"
#include "model/PatternFile.h"
#include "model/SourceWriter.h"
#include "model/TableDecoder.h"

#include "fileio/FileReader.h"
#include "fileio/FileWriter.h"

#include <ostream>
#include <set>

namespace
{

constexpr const char *Tool = "quillet-tool: ";
// A lookup table with generous comments stays far below this; anything larger is not one.
constexpr std::size_t TableLimit = 1 << 20;
constexpr const char *Standard = "-";

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
};

// Reads a file, or standard input for "-". File names are used as the bytes they are.
FileBytes readFile(const std::string &path, std::size_t limit, std::ostream &err)
{
    FileReader::Result read =
        path == Standard ? FileReader::readDescriptor(0, limit) : FileReader::read(path, limit);
    if (!read.ok)
        err << Tool << "cannot read '" << path << "': " << read.error << '\n';
    return {read.ok, std::move(read.bytes)};
}

// Writes to the stream for "-", else to the named file through the careful writer.
bool writeFile(const std::string &path, std::string_view bytes, std::ostream &out,
               std::ostream &err)
{
    if (path == Standard) {
        // Flushing before the state check makes a failed write show up now rather than at exit.
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
            err << Tool << "cannot write to standard output\n";
        return static_cast<bool>(out);
    }
    const FileWriter::Result written = FileWriter::write(path, bytes);
    if (!written.ok)
        err << Tool << "cannot write '" << path << "': " << written.error << '\n';
    return written.ok;
}

// The output of one input in the many-files mode: DIR/NAME plus the format's extension.
std::string outputFor(const std::string &input, const std::string &folder, ExportFormat format)
{
    // Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole input is the name;
    // fonts/lcd.pat in folder out gives out/lcd plus the extension.
    std::string name = input.substr(input.rfind('/') + 1);
    // dot > 0 keeps a name that only starts with a dot, such as .fonts, whole rather than emptying
    // it.
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.resize(dot);
    return folder + "/" + name + std::string(ExportFormats::extension(format));
}

// The character set of the comment line; the locale is asked only when none was given.
std::string charsetOf(const ToolOptions &options)
{
    return options.charset ? *options.charset : Charset::localeCharset();
}

// Decodes a pattern file as the editor opens it into a new table, or reports why it is none.
bool decodePatternFile(const std::string &path, const std::vector<std::uint8_t> &bytes,
                       PatternFile::Decoded &decoded, std::ostream &err)
{
    // The decode starts from an all-lit table and the default assignment, as a new table in the
    // editor does.
    PatternFile::Patterns fresh;
    fresh.fill(AllLit);
    decoded = PatternFile::decode(bytes, fresh, BitAssignment());
    switch (decoded.status) {
    case PatternFile::Status::Ok:
        return true;
    case PatternFile::Status::WrongSignature:
        err << Tool << path << ": not a pattern file: it does not start with \""
            << PatternFile::Signature << "\"\n";
        break;
    case PatternFile::Status::Damaged:
        err << Tool << path << ": damaged pattern file: its " << bytes.size() << " bytes hold only "
            << bytes.size() - PatternFile::PatternOffset << " of the 256 patterns\n";
        break;
    }
    return false;
}

} // namespace

int ToolCommands::run(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const CommandLine::Result line = CommandLine::parse(args);
    if (!line.ok) {
        const ToolCommand command = line.options.command;
        // The retry hint names the command only when one was recognised, so that the user is sent
        // to that command's help.
        const std::string helpCommand =
            command == ToolCommand::None ? "" : " " + CommandLine::name(command);
        err << Tool << line.error << "\nTry 'quillet-tool" << helpCommand << " --help'.\n";
        return BadUsage;
    }
    const ToolOptions &options = line.options;
    // Help and version take precedence over running any command, and the help shown follows the
    // command given.
    if (options.help || options.version) {
        out << (options.help ? CommandLine::help(options.command) : CommandLine::version());
        return Success;
    }
    switch (options.command) {
    case ToolCommand::Export:
        return exportTable(options, out, err);
    case ToolCommand::Import:
        return importTable(options, out, err);
    case ToolCommand::Check:
        return check(options, out, err);
    case ToolCommand::New:
        return newFont(options, out, err);
    case ToolCommand::Render:
        return render(options, out, err);
    case ToolCommand::None:
        break;
    }
    // None falls out of the switch and counts as bad usage.
    return BadUsage;
}

int ToolCommands::exportTable(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    // An output folder switches to the many-files mode, which works on the list of inputs instead.
    if (options.outputDir)
        return exportMany(options, err);
    std::string text;
    if (!exportText(options, charsetOf(options), options.input, text, err))
        return BadInput;
    // Without an output option the table goes to standard output.
    return writeFile(options.output.value_or(Standard), text, out, err) ? Success : BadInput;
}

// Every output goes through one batch, so that the disk is flushed once for the run rather
// than once per file.
int ToolCommands::exportMany(const ToolOptions &options, std::ostream &err)
{
    int status = Success;
    // Two inputs with the same base name, such as a/x.pat and b/x.pat, map to one output; the set
    // keeps the first and reports each later one.
    std::set<std::string> outputs;
    FileWriter::Batch batch;
    const std::string charset = charsetOf(options);
    for (const std::string &input : options.inputs) {
        const std::string output = outputFor(input, *options.outputDir, options.table.format);
        if (!outputs.insert(output).second) {
            err << Tool << input << ": not written: '" << output
                << "' already holds the table of an earlier file\n";
            status = BadInput;
            continue;
        }
        std::string text;
        // A failed input is reported and skipped; the others are still written, and the status
        // stays BadInput.
        if (!exportText(options, charset, input, text, err)) {
            status = BadInput;
            continue;
        }
        // The callback captures err and status by reference, so commit has to run while both are
        // alive, as it does before the return; output is captured by copy because each loop pass
        // ends its life.
        batch.add(output, text, [&err, &status, output](const FileWriter::Result &written) {
            if (written.ok)
                return;
            err << Tool << "cannot write '" << output << "': " << written.error << '\n';
            status = BadInput;
        });
    }
    batch.commit();
    return status;
}

bool ToolCommands::exportText(const ToolOptions &options, const std::string &charset,
                              const std::string &input, std::string &text, std::ostream &err)
{
    const FileBytes file = readFile(input, PatternFile::FileSize, err);
    PatternFile::Decoded decoded;
    if (!file.ok || !decodePatternFile(input, file.bytes, decoded, err))
        return false;

    // Bit letters given on the command line replace the assignment stored in the file.
    const BitAssignment assignment =
        options.bits ? TableDecoder::fromBitLetters(*options.bits) : decoded.assignment;
    // encoded starts out as a success so that the TableWriter branch, which only supplies bytes,
    // passes the check below.
    EncodedText encoded{true, {}, {}};
    if (ExportFormats::info(options.table.format).classic)
        encoded = SourceWriter::write(options.format, decoded.patterns, assignment, charset);
    else
        encoded.bytes = TableWriter::write(decoded.patterns, assignment, options.table);
    if (!encoded.ok) {
        err << Tool << encoded.error << '\n';
        return false;
    }
    text = std::move(encoded.bytes);
    return true;
}

int ToolCommands::importTable(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    // Reading one byte past the limit lets a file larger than 1 MiB be told apart from one of
    // exactly 1 MiB, which is accepted.
    const FileBytes file = readFile(options.input, TableLimit + 1, err);
    if (!file.ok)
        return BadInput;
    if (file.bytes.size() > TableLimit) {
        err << Tool << options.input << ": larger than 1 MiB, not a lookup table\n";
        return BadInput;
    }

    TableImporter::Options importing;
    importing.first = options.first;
    importing.name = options.name;
    importing.bits = options.bits;
    importing.ignoreBits = options.ignoreBits;
    importing.invert = options.invert;
    if (options.base) {
        const FileBytes base = readFile(*options.base, PatternFile::FileSize, err);
        PatternFile::Decoded decoded;
        if (!base.ok || !decodePatternFile(*options.base, base.bytes, decoded, err))
            return BadInput;
        importing.base = decoded.patterns;
    }

    const std::string_view text(reinterpret_cast<const char *>(file.bytes.data()),
                                file.bytes.size());
    const TableImporter::Result table = TableImporter::import(text, options.format, importing);
    // The bit-letter warning is printed even when the import then fails, so that it appears before
    // any error.
    if (!table.warning.empty())
        err << Tool << options.input << ':' << table.warningLine << ": note: " << table.warning
            << '\n';
    if (!table.ok) {
        err << Tool << options.input;
        // Errors with no line, such as bit letters from the option that leave a segment without a
        // bit, print the file name alone.
        if (table.line > 0)
            err << ':' << table.line;
        err << ": " << table.error << '\n';
        if (!table.hint.empty())
            err << Tool << "hint: " << table.hint << '\n';
        return BadInput;
    }
    if (!table.note.empty())
        err << Tool << options.input << ": note: " << table.note << '\n';
    const std::vector<std::uint8_t> bytes = PatternFile::encode(table.patterns, table.assignment);
    const std::string_view view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    return writeFile(*options.output, view, out, err) ? Success : BadInput;
}

int ToolCommands::check(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    // One byte over the file size is read so that the report can see an oversize file.
    const FileBytes file = readFile(options.input, PatternFile::FileSize + 1, err);
    PatternFile::Decoded decoded;
    if (!file.ok || !decodePatternFile(options.input, file.bytes, decoded, err))
        return BadInput;
    out << CheckReport::text(options.input, decoded, file.bytes.size());
    out.flush();
    if (!out) {
        err << Tool << "cannot write the report to standard output\n";
        return BadInput;
    }
    return Success;
}

int ToolCommands::newFont(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    // The new file gets the default bit assignment, whatever the starter font.
    const std::vector<std::uint8_t> bytes =
        PatternFile::encode(StarterFonts::patterns(options.starter), BitAssignment());
    const std::string_view view(reinterpret_cast<const char *>(bytes.data()), bytes.size());
    // The file to create is named by the input option; "-" sends it to standard output.
    return writeFile(options.input, view, out, err) ? Success : BadInput;
}

int ToolCommands::render(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    const FileBytes file = readFile(options.input, PatternFile::FileSize + 1, err);
    PatternFile::Decoded decoded;
    if (!file.ok || !decodePatternFile(options.input, file.bytes, decoded, err))
        return BadInput;
    // The picture format follows from the output name.
    const PictureFormat format = CommandLine::pictureFormat(*options.output).value();
    // With a text option the picture is that text as a row of digits; otherwise it is the whole
    // sheet.
    const std::string picture = options.text
                                    ? SheetPicture::text(decoded.patterns, *options.text, format)
                                    : SheetPicture::sheet(decoded.patterns, format);
    return writeFile(*options.output, picture, out, err) ? Success : BadInput;
}
