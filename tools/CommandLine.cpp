#include "CommandLine.h"

#include "model/Charset.h"
#include "model/TableDecoder.h"

#include <algorithm>
#include <array>

namespace
{

struct KnownOption {
    std::string_view name;          // long form
    std::string_view alias;         // short form, or empty
    std::array<bool, 4> allowedFor; // indexed by ToolCommand
};

constexpr std::array<KnownOption, 5> Options{{
    {"--format", "", {false, true, true, false}},
    {"--output-dir", "-O", {false, true, false, false}},
    {"--output", "-o", {false, true, true, false}},
    {"--charset", "", {false, true, false, false}},
    {"--bits", "", {false, false, true, false}},
}};

ToolCommand commandNamed(const std::string &word)
{
    for (ToolCommand command : {ToolCommand::Export, ToolCommand::Import, ToolCommand::Check}) {
        if (word == CommandLine::name(command))
            return command;
    }
    return ToolCommand::None;
}

std::optional<SourceFormat> formatNamed(const std::string &word)
{
    if (word == "asm")
        return SourceFormat::Assembler;
    if (word == "c")
        return SourceFormat::C;
    if (word == "pas")
        return SourceFormat::Pascal;
    return std::nullopt;
}

bool isHelp(const std::string &arg)
{
    return arg == "--help" || arg == "-h";
}

// Collects the option values and the one file argument of a command.
class ArgumentReader
{
public:
    ArgumentReader(ToolCommand command, const std::vector<std::string> &args)
        : m_command(command), m_args(args)
    {
    }

    bool read(std::vector<std::pair<std::string_view, std::string>> &values,
              std::vector<std::string> &files, std::string &error)
    {
        bool optionsEnded = false;
        for (m_next = 1; m_next < m_args.size();) {
            const std::string &arg = m_args[m_next++];
            if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
                files.push_back(arg);
            } else if (arg == "--") {
                optionsEnded = true;
            } else if (!readOption(arg, values, error)) {
                return false;
            }
        }
        return true;
    }

private:
    bool readOption(const std::string &arg,
                    std::vector<std::pair<std::string_view, std::string>> &values,
                    std::string &error)
    {
        for (const KnownOption &option : Options) {
            std::optional<std::string> value;
            if (arg == option.name || (!option.alias.empty() && arg == option.alias)) {
                if (m_next == m_args.size()) {
                    error = "option '" + arg + "' needs a value";
                    return false;
                }
                value = m_args[m_next++];
            } else if (arg.starts_with(std::string(option.name) + "=")) {
                value = arg.substr(option.name.size() + 1);
            } else if (!option.alias.empty() && arg.starts_with(option.alias)) {
                value = arg.substr(option.alias.size());
            } else {
                continue;
            }
            if (!option.allowedFor[static_cast<int>(m_command)])
                break;
            values.emplace_back(option.name, *value);
            return true;
        }
        error = "unknown option '" + arg + "' for " + CommandLine::name(m_command);
        return false;
    }

    ToolCommand m_command;
    const std::vector<std::string> &m_args;
    std::size_t m_next = 1;
};

bool apply(std::string_view name, const std::string &value, ToolOptions &options,
           std::string &error)
{
    if (name == "--format") {
        const std::optional<SourceFormat> format = formatNamed(value);
        if (!format) {
            error = "unknown format '" + value + "': expected asm, c or pas";
            return false;
        }
        options.format = *format;
    } else if (name == "--output") {
        options.output = value;
    } else if (name == "--output-dir") {
        options.outputDir = value;
    } else if (name == "--charset") {
        if (const EncodedText probe = Charset::fromUtf8("", value); !probe.ok) {
            error = probe.error;
            return false;
        }
        options.charset = value;
    } else if (name == "--bits") {
        if (value.size() != 8 || !TableDecoder::fromBitLetters(value).isComplete()) {
            error = "--bits '" + value +
                    "': expected eight characters, bit 7 first, with each letter a to g in "
                    "exactly one of them, e.g. ' gfedcba'";
            return false;
        }
        options.bits = value;
    }
    return true;
}

bool given(const std::vector<std::pair<std::string_view, std::string>> &values,
           std::string_view name)
{
    return std::any_of(values.begin(), values.end(),
                       [&](const auto &value) { return value.first == name; });
}

std::string checkRequired(const ToolOptions &options,
                          const std::vector<std::pair<std::string_view, std::string>> &values,
                          const std::vector<std::string> &files)
{
    const bool convert = options.command != ToolCommand::Check;
    if (files.empty())
        return "missing " + std::string(options.command == ToolCommand::Import ? "TABLE" : "FILE");
    if (options.outputDir && options.output)
        return "-o and -O exclude each other: -o names one output, -O a folder for many";
    if (files.size() > 1 && !options.outputDir)
        return "unexpected argument '" + files[1] + "' (several files need -O DIR)";
    if (options.outputDir && std::find(files.begin(), files.end(), "-") != files.end())
        return "standard input '-' has no name for a file in the -O folder";
    if (convert && !given(values, "--format"))
        return "missing --format asm|c|pas";
    if (options.command == ToolCommand::Import && !given(values, "--output"))
        return "missing -o FILE.QVX";
    return {};
}

CommandLine::Result commandOptions(ToolCommand command, const std::vector<std::string> &args)
{
    CommandLine::Result result;
    result.options.command = command;
    const auto end = std::find(args.begin(), args.end(), "--");
    if (std::any_of(args.begin() + 1, end, isHelp)) {
        result.options.help = true;
        result.ok = true;
        return result;
    }
    std::vector<std::pair<std::string_view, std::string>> values;
    std::vector<std::string> files;
    if (!ArgumentReader(command, args).read(values, files, result.error))
        return result;
    for (const auto &[name, value] : values) {
        if (!apply(name, value, result.options, result.error))
            return result;
    }
    result.error = checkRequired(result.options, values, files);
    if (!result.error.empty())
        return result;
    result.options.input = files.front();
    result.options.inputs = files;
    result.ok = true;
    return result;
}

} // namespace

CommandLine::Result CommandLine::parse(const std::vector<std::string> &args)
{
    Result result;
    if (args.empty()) {
        result.error = "missing command";
        return result;
    }
    if (isHelp(args.front())) {
        result.options.help = true;
        result.ok = true;
        return result;
    }
    const ToolCommand command = commandNamed(args.front());
    if (command == ToolCommand::None) {
        result.error = (args.front().starts_with("-") ? "unknown option '" : "unknown command '") +
                       args.front() + "'";
        return result;
    }
    return commandOptions(command, args);
}

std::string CommandLine::name(ToolCommand command)
{
    switch (command) {
    case ToolCommand::None:
        break;
    case ToolCommand::Export:
        return "export";
    case ToolCommand::Import:
        return "import";
    case ToolCommand::Check:
        return "check";
    }
    return "quillet-tool";
}

std::string CommandLine::help(ToolCommand command)
{
    switch (command) {
    case ToolCommand::None:
        return "Usage: quillet-tool COMMAND [OPTIONS] FILE\n"
               "\n"
               "Converts Quillet pattern files (.QVX) to and from 256-entry lookup tables.\n"
               "\n"
               "Commands:\n"
               "  export   write a pattern file's lookup table as assembler, C or Pascal\n"
               "  import   make a pattern file from an assembler, C or Pascal lookup table\n"
               "  check    check a pattern file and list codes with identical patterns\n"
               "\n"
               "Run 'quillet-tool COMMAND --help' for the options of a command.\n"
               "A FILE '-' is standard input, an output '-' standard output. A regular output\n"
               "file is replaced only when complete, keeping its mode, owner, group and\n"
               "links; devices, pipes and terminals are written as they are.\n"
               "Exit status: 0 success, 1 bad input or an output that could not be\n"
               "written, 2 bad usage.\n";
    case ToolCommand::Export:
        return "Usage: quillet-tool export FILE.QVX --format asm|c|pas [-o OUT] [--charset NAME]\n"
               "       quillet-tool export --format asm|c|pas -O DIR FILE.QVX...\n"
               "\n"
               "Writes the lookup table of a pattern file exactly as the editor's source\n"
               "export does, encoded through the file's own bit assignment. FILE.QVX '-'\n"
               "reads standard input.\n"
               "\n"
               "With -O, every FILE.QVX is exported in one run to DIR/NAME.ASM, .C or .PAS,\n"
               "NAME being the file's name without its extension; a file that fails is\n"
               "reported and the others are still written (exit status 1 if any failed).\n"
               "\n"
               "Options:\n"
               "  --format asm|c|pas  the language of the table (required)\n"
               "  -o, --output OUT    write to OUT (default and '-': standard output)\n"
               "  -O, --output-dir DIR\n"
               "                      write one table per FILE.QVX into the folder DIR\n"
               "  --charset NAME      character set of the comment line, e.g. CP932\n"
               "                      (default: the locale's)\n"
               "  -h, --help          show this help\n";
    case ToolCommand::Import:
        return "Usage: quillet-tool import TABLE --format asm|c|pas [--bits LETTERS] -o FILE.QVX\n"
               "\n"
               "Reads a 256-entry lookup table and writes a pattern file. Accepted: assembler\n"
               "DB/.byte lines, a C array '... = { ... };', a Pascal constant '... = ( ... );',\n"
               "with comments, and values such as 63, 0x3F, $3F, 3Fh, 00111111B, 0b00111111.\n"
               "\n"
               "The bit assignment comes from the table's bit-letter comment line as the\n"
               "editor writes it, else from --bits, else ' gfedcba'.\n"
               "\n"
               "Options:\n"
               "  --format asm|c|pas  the language of TABLE (required)\n"
               "  --bits LETTERS      eight characters, bit 7 first: the segment letter a to g\n"
               "                      each bit shows, a blank for the unused bit\n"
               "  -o, --output FILE   the pattern file to write (required); '-' is\n"
               "                      standard output\n"
               "  -h, --help          show this help\n";
    case ToolCommand::Check:
        return "Usage: quillet-tool check FILE.QVX\n"
               "\n"
               "Says whether FILE.QVX is a valid pattern file, shows its bit assignment and\n"
               "lists the groups of codes whose patterns are identical.\n"
               "Exit status: 0 when valid, 1 otherwise or when the report cannot be written.\n"
               "\n"
               "Options:\n"
               "  -h, --help          show this help\n";
    }
    return {};
}
