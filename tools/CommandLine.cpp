#include "CommandLine.h"

#include "model/Charset.h"
#include "model/TableDecoder.h"

#include "Identifier.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace
{

constexpr bool Value = true; // the option takes a value
constexpr bool Flag = false;

struct KnownOption {
    std::string_view name;          // long form
    std::string_view alias;         // short form, or empty
    bool takesValue;                // Value or Flag
    std::array<bool, 6> allowedFor; // indexed by ToolCommand
};

//                                                   none   export import check  new    render
constexpr std::array<KnownOption, 17> Options{{
    {"--format", "", Value, {false, true, true, false, false, false}},
    {"--output-dir", "-O", Value, {false, true, false, false, false, false}},
    {"--output", "-o", Value, {false, true, true, false, false, true}},
    {"--charset", "", Value, {false, true, false, false, false, false}},
    {"--bits", "", Value, {false, true, true, false, false, false}},
    {"--range", "", Value, {false, true, false, false, false, false}},
    {"--invert", "", Flag, {false, true, true, false, false, false}},
    {"--name", "", Value, {false, true, true, false, false, false}},
    {"--attribute", "", Value, {false, true, false, false, false, false}},
    {"--address", "", Value, {false, true, false, false, false, false}},
    {"--first", "", Value, {false, false, true, false, false, false}},
    {"--base", "", Value, {false, false, true, false, false, false}},
    {"--ignore-bits", "", Value, {false, false, true, false, false, false}},
    {"--blank", "", Flag, {false, false, false, false, true, false}},
    {"--hex", "", Flag, {false, false, false, false, true, false}},
    {"--ascii", "", Flag, {false, false, false, false, true, false}},
    {"--text", "", Value, {false, false, false, false, false, true}},
}};

// The export options that only some formats take, with what a format must use to take them.
constexpr std::pair<std::string_view, unsigned> FormatBound[] = {
    {"--charset", ExportFormats::Charset},     {"--range", ExportFormats::Selection},
    {"--invert", ExportFormats::Selection},    {"--name", ExportFormats::Name},
    {"--attribute", ExportFormats::Attribute}, {"--address", ExportFormats::Address},
};

constexpr ToolCommand Commands[] = {ToolCommand::Export, ToolCommand::Import, ToolCommand::Check,
                                    ToolCommand::New, ToolCommand::Render};

ToolCommand commandNamed(const std::string &word)
{
    for (ToolCommand command : Commands) {
        if (word == CommandLine::name(command))
            return command;
    }
    return ToolCommand::None;
}

// A number in decimal or, with 0x, in hexadecimal; the whole text must be the number.
std::optional<std::uint32_t> numberIn(std::string_view text)
{
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool applyRange(const std::string &value, ExportSettings &table, std::string &error)
{
    const std::size_t dash = value.find('-');
    const auto first = numberIn(std::string_view(value).substr(0, dash));
    const auto last = dash == std::string::npos
                          ? std::nullopt
                          : numberIn(std::string_view(value).substr(dash + 1));
    if (!first || !last || *first > *last || *last > 255) {
        error = "--range '" + value +
                "': expected FIRST-LAST with 0 <= FIRST <= LAST <= 255, "
                "e.g. 0x20-0x7F";
        return false;
    }
    table.first = static_cast<int>(*first);
    table.last = static_cast<int>(*last);
    return true;
}

bool applyFormat(ToolCommand command, const std::string &value, ToolOptions &options,
                 std::string &error)
{
    const ExportFormats::Info *info = ExportFormats::find(value);
    if (command == ToolCommand::Import && info && !info->classic)
        info = nullptr;
    if (!info) {
        error = "unknown format '" + value + "': expected " +
                (command == ToolCommand::Import ? "asm, c or pas" : ExportFormats::names());
        return false;
    }
    options.table.format = info->format;
    options.format = info->classic.value_or(SourceFormat::Assembler);
    return true;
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
            if (!option.takesValue) {
                if (arg != option.name)
                    continue;
                value = "";
            } else if (arg == option.name || (!option.alias.empty() && arg == option.alias)) {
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

// A code or a byte mask: a number from 0 to 255.
std::optional<std::uint8_t> byteIn(const std::string &text)
{
    const std::optional<std::uint32_t> value = numberIn(text);
    if (!value || *value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

bool applyImport(std::string_view name, const std::string &value, ToolOptions &options,
                 std::string &error)
{
    if (name == "--first") {
        const std::optional<std::uint8_t> first = byteIn(value);
        if (!first) {
            error = "--first '" + value + "': expected a code from 0 to 255, e.g. 32 or 0x20";
            return false;
        }
        options.first = *first;
    } else if (name == "--ignore-bits") {
        const std::optional<std::uint8_t> mask = byteIn(value);
        if (!mask) {
            error = "--ignore-bits '" + value + "': expected a byte mask, e.g. 0x80";
            return false;
        }
        options.ignoreBits = *mask;
    } else if (name == "--base") {
        options.base = value;
    } else if (name == "--name") {
        options.name = value;
    } else if (name == "--invert") {
        options.invert = true;
    }
    return true;
}

bool apply(std::string_view name, const std::string &value, ToolOptions &options,
           std::string &error)
{
    const bool importOption = name == "--first" || name == "--ignore-bits" || name == "--base";
    if (importOption ||
        (options.command == ToolCommand::Import && (name == "--name" || name == "--invert"))) {
        return applyImport(name, value, options, error);
    } else if (name == "--blank" || name == "--hex" || name == "--ascii") {
        options.starter = name == "--hex"     ? StarterFont::Hex
                          : name == "--ascii" ? StarterFont::Ascii
                                              : StarterFont::Blank;
    } else if (name == "--text") {
        if (value.empty() || value.size() > 256) {
            error = "--text: expected 1 to 256 characters";
            return false;
        }
        options.text = value;
    } else if (name == "--format") {
        return applyFormat(options.command, value, options, error);
    } else if (name == "--range") {
        return applyRange(value, options.table, error);
    } else if (name == "--invert") {
        options.table.invert = true;
    } else if (name == "--name") {
        options.table.name = value;
    } else if (name == "--attribute") {
        error = Identifier::attributeProblem(value);
        options.table.attribute = value;
    } else if (name == "--address") {
        const std::optional<std::uint32_t> address = numberIn(value);
        if (!address) {
            error = "--address '" + value + "': expected a number, e.g. 0x8000";
            return false;
        }
        options.table.address = *address;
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
    return error.empty();
}

std::optional<PictureFormat> pictureFormatOf(const std::string &path)
{
    std::string extension = path.substr(std::min(path.rfind('.'), path.size()));
    for (char &c : extension)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (extension == ".png")
        return PictureFormat::Png;
    if (extension == ".svg")
        return PictureFormat::Svg;
    return std::nullopt;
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
    if (options.command == ToolCommand::New) {
        const int starters =
            static_cast<int>(std::count_if(values.begin(), values.end(), [](const auto &value) {
                return value.first != "--output";
            }));
        if (files.empty())
            return "missing OUT.QVX";
        if (files.size() > 1)
            return "unexpected argument '" + files[1] + "'";
        return starters == 1 ? "" : "expected exactly one of --blank, --hex and --ascii";
    }
    if (options.command == ToolCommand::Render) {
        if (!given(values, "--output"))
            return "missing -o PICTURE.png|PICTURE.svg";
        if (!pictureFormatOf(*options.output))
            return "-o '" + *options.output + "': expected a name ending in .png or .svg";
        if (files.size() > 1)
            return "unexpected argument '" + files[1] + "'";
        return files.empty() ? "missing FILE.QVX" : "";
    }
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
        return "missing --format " +
               (options.command == ToolCommand::Import ? "asm|c|pas" : ExportFormats::names());
    if (options.command == ToolCommand::Import && !given(values, "--output"))
        return "missing -o FILE.QVX";
    return {};
}

// The export options that the chosen format cannot take, and the table's name under the
// format's rules.
std::string checkExport(const ExportSettings &table,
                        const std::vector<std::pair<std::string_view, std::string>> &values)
{
    const ExportFormats::Info &info = ExportFormats::info(table.format);
    for (const auto &[option, use] : FormatBound) {
        if (given(values, option) && !(info.uses & use))
            return std::string(option) + " does not apply to --format " + std::string(info.name);
    }
    if (info.uses & ExportFormats::Name) {
        if (std::string problem = Identifier::problem(table.name, info.rules); !problem.empty())
            return problem;
    }
    const std::uint64_t end = std::uint64_t(table.address) + (table.last - table.first + 1);
    if (end > 0x100000000)
        return "--address: the table would end beyond 0xFFFFFFFF";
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
    if (result.error.empty() && command == ToolCommand::Export)
        result.error = checkExport(result.options.table, values);
    if (!result.error.empty())
        return result;
    result.options.input = files.front();
    result.options.inputs = files;
    result.ok = true;
    return result;
}

std::string exportHelp()
{
    std::string text =
        "Usage: quillet-tool export FILE.QVX --format FORMAT [-o OUT] [OPTIONS]\n"
        "       quillet-tool export --format FORMAT -O DIR [OPTIONS] FILE.QVX...\n"
        "\n"
        "Writes the lookup table of a pattern file, encoded through the file's own bit\n"
        "assignment or the one --bits gives. asm, c and pas are exactly the editor's\n"
        "source export; the other formats are written in ASCII with LF line ends and\n"
        "say in a comment which bits, codes and inversion they hold. FILE.QVX '-'\n"
        "reads standard input.\n"
        "\n"
        "With -O, every FILE.QVX is exported in one run to DIR/NAME.EXT, NAME being the\n"
        "file's name without its extension and EXT the format's; a file that fails is\n"
        "reported and the others are still written (exit status 1 if any failed).\n"
        "\n"
        "Formats:\n";
    for (const ExportFormats::Info &info : ExportFormats::all()) {
        std::string name(info.name);
        name.resize(10, ' ');
        text += "  " + name + std::string(info.summary) + '\n';
    }
    return text + "\n"
                  "Options:\n"
                  "  --format FORMAT     the format of the table (required)\n"
                  "  -o, --output OUT    write to OUT (default and '-': standard output)\n"
                  "  -O, --output-dir DIR\n"
                  "                      write one table per FILE.QVX into the folder DIR\n"
                  "  --bits LETTERS      use this bit assignment instead of the file's: eight\n"
                  "                      characters, bit 7 first, e.g. ' gfedcba'\n"
                  "  --charset NAME      asm, c, pas: character set of the comment line, e.g.\n"
                  "                      CP932 (default: the locale's)\n"
                  "  --range FIRST-LAST  write only the codes FIRST to LAST, decimal or 0x hex,\n"
                  "                      e.g. 0x20-0x7F; index 0 of the table is FIRST\n"
                  "  --invert            write each byte inverted, for common-anode displays\n"
                  "  --name IDENT        the table's name or label (default: seg7_table)\n"
                  "  --attribute TEXT    c99: words placed before the element type, e.g. PROGMEM,\n"
                  "                      __code or __flash\n"
                  "  --address ADDR      ihex: the address of the first byte (default: 0)\n"
                  "  -h, --help          show this help\n"
                  "\n"
                  "--range and --invert take any format but asm, c and pas; --name takes c99,\n"
                  "the assembler dialects, vhdl, python and rust.\n";
}

} // namespace

std::optional<PictureFormat> CommandLine::pictureFormat(const std::string &path)
{
    return pictureFormatOf(path);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string> &args)
{
    Result result;
    if (args.empty()) {
        result.error = "missing command";
        return result;
    }
    if (isHelp(args.front()) || args.front() == "--version") {
        result.options.help = isHelp(args.front());
        result.options.version = !result.options.help;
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
    case ToolCommand::New:
        return "new";
    case ToolCommand::Render:
        return "render";
    }
    return "quillet-tool";
}

std::string CommandLine::version()
{
    return "quillet-tool " QUILLET_VERSION "\n";
}

std::string CommandLine::help(ToolCommand command)
{
    switch (command) {
    case ToolCommand::None:
        return "Usage: quillet-tool COMMAND [OPTIONS] FILE\n"
               "\n"
               "Converts Quillet pattern files (.QVX) to and from lookup tables.\n"
               "\n"
               "Commands:\n"
               "  export   write a pattern file's lookup table as assembler, C, Pascal, a\n"
               "           ROM image, an HDL memory or a Python, Rust or JSON array\n"
               "  import   make a pattern file from an assembler, C or Pascal lookup table\n"
               "  check    check a pattern file and list codes with identical patterns\n"
               "  new      write a blank, hexadecimal-digit or ASCII starting font\n"
               "  render   draw a pattern file's 16 x 16 sheet as a PNG or SVG picture\n"
               "\n"
               "Options:\n"
               "  -h, --help          show this help\n"
               "  --version           show the version\n"
               "\n"
               "Run 'quillet-tool COMMAND --help' for the options of a command.\n"
               "A FILE '-' is standard input, an output '-' standard output. A regular output\n"
               "file is replaced only when complete, keeping its mode, owner, group and\n"
               "links; devices, pipes and terminals are written as they are.\n"
               "Exit status: 0 success, 1 bad input or an output that could not be\n"
               "written, 2 bad usage.\n";
    case ToolCommand::Export:
        return exportHelp();
    case ToolCommand::Import:
        return "Usage: quillet-tool import TABLE --format asm|c|pas -o FILE.QVX [OPTIONS]\n"
               "\n"
               "Reads a lookup table and writes a pattern file. Accepted: assembler DB, DEFB,\n"
               ".db, .byte and dc.b lines, a C array '... name[] = { ... };' (also of two\n"
               "dimensions), a Pascal constant 'name: array ... = ( ... );', with comments,\n"
               "and values such as 63, 0x3F, 0x3FU, $3F, 3Fh, 00111111B, 0b00111111.\n"
               "A table of fewer than 256 values fills the codes from --first on.\n"
               "\n"
               "The bit assignment comes from --bits, else from the table's bit-letter comment\n"
               "line as the editor writes it, else ' gfedcba'.\n"
               "\n"
               "Options:\n"
               "  --format asm|c|pas  the language of TABLE (required)\n"
               "  -o, --output FILE   the pattern file to write (required); '-' is\n"
               "                      standard output\n"
               "  --bits LETTERS      eight characters, bit 7 first: the segment letter a to g\n"
               "                      each bit shows, a blank for the unused bit\n"
               "  --first CODE        the code of the table's first value (default 0), e.g. 0x20\n"
               "  --base FILE.QVX     the patterns of the codes the table does not cover\n"
               "                      (default: blank)\n"
               "  --name NAME         read the array, or the assembler label, NAME among several\n"
               "                      (default: the first array)\n"
               "  --ignore-bits MASK  drop these bits from every value, e.g. 0x80 for a\n"
               "                      decimal point\n"
               "  --invert            a 0 bit lights its segment (common-anode tables)\n"
               "  -h, --help          show this help\n";
    case ToolCommand::Check:
        return "Usage: quillet-tool check FILE.QVX\n"
               "\n"
               "Says whether FILE.QVX is a valid pattern file, shows its bit assignment,\n"
               "counts the blank codes and lists the other groups of codes whose patterns are\n"
               "identical.\n"
               "Exit status: 0 when valid, 1 otherwise or when the report cannot be written.\n"
               "\n"
               "Options:\n"
               "  -h, --help          show this help\n";
    case ToolCommand::New:
        return "Usage: quillet-tool new OUT.QVX --blank|--hex|--ascii\n"
               "\n"
               "Writes a pattern file to start a font from.\n"
               "\n"
               "Options:\n"
               "  --blank             every code dark\n"
               "  --hex               the digits 0 to F at codes 0x00 to 0x0F and at their\n"
               "                      ASCII codes\n"
               "  --ascii             digits, letters and common symbols at their ASCII codes\n"
               "  -h, --help          show this help\n";
    case ToolCommand::Render:
        return "Usage: quillet-tool render FILE.QVX -o PICTURE.png|PICTURE.svg [--text TEXT]\n"
               "\n"
               "Draws the 16 x 16 sheet of a pattern file with its code headers, as the\n"
               "editor shows it, or with --text a row of digits showing TEXT through the font.\n"
               "\n"
               "Options:\n"
               "  -o, --output FILE   the picture to write (required); its extension .png or\n"
               "                      .svg chooses the format\n"
               "  --text TEXT         draw TEXT, one digit per byte, instead of the sheet\n"
               "  -h, --help          show this help\n";
    }
    return {};
}
