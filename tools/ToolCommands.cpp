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
#include "toolkit/AtomicFileWriter.h"
#include "toolkit/FileReader.h"

#include <QFile>

#include <ostream>

namespace
{

constexpr const char *Tool = "quillet-tool: ";
// A lookup table with generous comments stays far below this; anything larger is not one.
constexpr qint64 TableLimit = 1 << 20;

QString qtPath(const std::string &path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string local(const QString &text)
{
    return text.toLocal8Bit().toStdString();
}

struct FileBytes {
    bool ok = false;
    std::vector<std::uint8_t> bytes;
};

FileBytes readFile(const std::string &path, qint64 limit, std::ostream &err)
{
    FileReader::Result read = FileReader::read(qtPath(path), limit);
    if (!read.ok)
        err << Tool << "cannot read '" << path << "': " << local(read.error) << '\n';
    return {read.ok, std::move(read.bytes)};
}

bool writeFile(const std::string &path, QByteArrayView bytes, std::ostream &err)
{
    const AtomicFileWriter::Result written = AtomicFileWriter::write(qtPath(path), bytes);
    if (!written.ok)
        err << Tool << "cannot write '" << path << "': " << local(written.error) << '\n';
    return written.ok;
}

// Decodes a pattern file as the editor opens it into a new table, or reports why it is none.
bool decodePatternFile(const std::string &path, const std::vector<std::uint8_t> &bytes,
                       PatternFile::Decoded &decoded, std::ostream &err)
{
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
        const std::string helpCommand =
            command == ToolCommand::None ? "" : " " + CommandLine::name(command);
        err << Tool << line.error << "\nTry 'quillet-tool" << helpCommand << " --help'.\n";
        return BadUsage;
    }
    const ToolOptions &options = line.options;
    if (options.help || options.version) {
        out << (options.help ? CommandLine::help(options.command) : CommandLine::version());
        return Success;
    }
    switch (options.command) {
    case ToolCommand::Export:
        return exportTable(options, out, err);
    case ToolCommand::Import:
        return importTable(options, err);
    case ToolCommand::Check:
        return check(options, out, err);
    case ToolCommand::New:
        return newFont(options, err);
    case ToolCommand::Render:
        return render(options, err);
    case ToolCommand::None:
        break;
    }
    return BadUsage;
}

int ToolCommands::exportTable(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    const FileBytes file = readFile(options.input, PatternFile::FileSize, err);
    PatternFile::Decoded decoded;
    if (!file.ok || !decodePatternFile(options.input, file.bytes, decoded, err))
        return BadInput;

    const BitAssignment assignment =
        options.bits ? TableDecoder::fromBitLetters(*options.bits) : decoded.assignment;
    EncodedText text{true, {}, {}};
    if (ExportFormats::info(options.table.format).classic) {
        const std::string charset = options.charset.value_or(Charset::localeCharset());
        text = SourceWriter::write(options.format, decoded.patterns, assignment, charset);
    } else {
        text.bytes = TableWriter::write(decoded.patterns, assignment, options.table);
    }
    if (!text.ok) {
        err << Tool << text.error << '\n';
        return BadInput;
    }
    if (options.output)
        return writeFile(*options.output, QByteArrayView(text.bytes), err) ? Success : BadInput;
    out.write(text.bytes.data(), static_cast<std::streamsize>(text.bytes.size()));
    out.flush();
    if (!out) {
        err << Tool << "cannot write to standard output\n";
        return BadInput;
    }
    return Success;
}

int ToolCommands::importTable(const ToolOptions &options, std::ostream &err)
{
    const FileBytes file = readFile(options.input, TableLimit + 1, err);
    if (!file.ok)
        return BadInput;
    if (file.bytes.size() > static_cast<std::size_t>(TableLimit)) {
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
    if (!table.warning.empty())
        err << Tool << options.input << ':' << table.warningLine << ": note: " << table.warning
            << '\n';
    if (!table.ok) {
        err << Tool << options.input;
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
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return writeFile(*options.output, view, err) ? Success : BadInput;
}

int ToolCommands::check(const ToolOptions &options, std::ostream &out, std::ostream &err)
{
    const FileBytes file = readFile(options.input, PatternFile::FileSize + 1, err);
    PatternFile::Decoded decoded;
    if (!file.ok || !decodePatternFile(options.input, file.bytes, decoded, err))
        return BadInput;
    out << CheckReport::text(options.input, decoded, file.bytes.size());
    return Success;
}

int ToolCommands::newFont(const ToolOptions &options, std::ostream &err)
{
    const std::vector<std::uint8_t> bytes =
        PatternFile::encode(StarterFonts::patterns(options.starter), BitAssignment());
    const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return writeFile(options.input, view, err) ? Success : BadInput;
}

int ToolCommands::render(const ToolOptions &options, std::ostream &err)
{
    const FileBytes file = readFile(options.input, PatternFile::FileSize + 1, err);
    PatternFile::Decoded decoded;
    if (!file.ok || !decodePatternFile(options.input, file.bytes, decoded, err))
        return BadInput;
    const PictureFormat format = CommandLine::pictureFormat(*options.output).value();
    const std::string picture = options.text
                                    ? SheetPicture::text(decoded.patterns, *options.text, format)
                                    : SheetPicture::sheet(decoded.patterns, format);
    return writeFile(*options.output, QByteArrayView(picture), err) ? Success : BadInput;
}
