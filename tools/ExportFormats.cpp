/*
 * Holds the one list of export formats that every lookup below walks. Each entry pairs a
 * command-line name with its format, the editor's own source format where there is one, a mask of
 * the settings it takes, the naming rules its table name must follow and a one-line summary. find
 * goes from a name to an entry, info goes from a format back to its entry, names joins every name
 * for help and error text, and extension picks an output file suffix. Every lookup is a linear
 * scan in list order, so the order of the list is the order users see in names.
 */
#include "ExportFormats.h"

namespace
{

// Masks shared by several entries: Table takes only --range and --invert, and Named also takes a
// table name.
constexpr unsigned Table = ExportFormats::Selection;
constexpr unsigned Named = ExportFormats::Selection | ExportFormats::Name;

} // namespace

const std::vector<ExportFormats::Info> &ExportFormats::all()
{
    // Built once on first use and never changed, so the pointers and references that find and info
    // return stay valid for the whole run.
    static const std::vector<Info> formats{
        {"asm", ExportFormat::Asm, SourceFormat::Assembler, Charset, NameRules::None,
         "the editor's assembler text, DB 00111111B lines"},
        {"c", ExportFormat::C, SourceFormat::C, Charset, NameRules::None,
         "the editor's C text, const byte seg7_table[]"},
        {"pas", ExportFormat::Pascal, SourceFormat::Pascal, Charset, NameRules::None,
         "the editor's Pascal text"},
        {"c99", ExportFormat::C99, std::nullopt, Named | Attribute, NameRules::C,
         "C99 header: stdint.h, include guard, static const uint8_t NAME[]"},
        {"sdas8051", ExportFormat::Sdas8051, std::nullopt, Named, NameRules::Assembler,
         "sdas8051: .area CONST (CODE), global label, .db lines"},
        {"sdasz80", ExportFormat::SdasZ80, std::nullopt, Named, NameRules::Assembler,
         "sdasz80 (Z80): .area _CODE, global label, .db lines"},
        {"as31", ExportFormat::As31, std::nullopt, Named, NameRules::Assembler,
         "as31 (8051): label and .db lines"},
        {"avra", ExportFormat::Avra, std::nullopt, Named, NameRules::Assembler,
         "avra (AVR): .cseg, label and .db lines"},
        {"gas", ExportFormat::Gas, std::nullopt, Named, NameRules::Assembler,
         "GNU as: .section .rodata, global label, .byte lines"},
        {"bin", ExportFormat::Binary, std::nullopt, Table, NameRules::None,
         "raw bytes, one per code"},
        {"ihex", ExportFormat::IntelHex, std::nullopt, Table | Address, NameRules::None,
         "Intel HEX image at --address"},
        {"verilog", ExportFormat::Verilog, std::nullopt, Table, NameRules::None,
         "Verilog $readmemh memory file"},
        {"vhdl", ExportFormat::Vhdl, std::nullopt, Named, NameRules::Vhdl,
         "VHDL package NAME_pkg with constant NAME"},
        {"json", ExportFormat::Json, std::nullopt, Table, NameRules::None,
         "JSON object with bits, first, inverted and values"},
        {"python", ExportFormat::Python, std::nullopt, Named, NameRules::Python,
         "Python module: NAME = bytes((...))"},
        {"rust", ExportFormat::Rust, std::nullopt, Named, NameRules::Rust,
         "Rust: pub static NAME: [u8; N]"},
    };
    return formats;
}

const ExportFormats::Info *ExportFormats::find(std::string_view name)
{
    for (const Info &info : all()) {
        if (info.name == name)
            return &info;
    }
    // A null result means the name is unknown; callers must check it before use.
    return nullptr;
}

const ExportFormats::Info &ExportFormats::info(ExportFormat format)
{
    for (const Info &info : all()) {
        if (info.format == format)
            return info;
    }
    // Falls back to the first entry, asm, when no entry carries the format; every enumerator has
    // an entry above, so this is reached only for a value outside the enumeration.
    return all().front();
}

std::string ExportFormats::names()
{
    std::string result;
    // A bar goes before every name but the first, so the result has no leading or trailing
    // separator.
    for (const Info &info : all())
        result += (result.empty() ? "" : "|") + std::string(info.name);
    return result;
}

std::string_view ExportFormats::extension(ExportFormat format)
{
    // The three editor formats return upper-case extensions and the rest lower-case ones; every
    // case returns, so the .txt at the end is reached only for a value outside the enumeration.
    switch (format) {
    case ExportFormat::Asm:
        return ".ASM";
    case ExportFormat::C:
        return ".C";
    case ExportFormat::Pascal:
        return ".PAS";
    case ExportFormat::C99:
        return ".h";
    case ExportFormat::Sdas8051:
    case ExportFormat::SdasZ80:
    case ExportFormat::Gas:
        return ".s";
    case ExportFormat::As31:
    case ExportFormat::Avra:
        return ".asm";
    case ExportFormat::Binary:
        return ".bin";
    case ExportFormat::IntelHex:
        return ".hex";
    case ExportFormat::Verilog:
        return ".mem";
    case ExportFormat::Vhdl:
        return ".vhd";
    case ExportFormat::Json:
        return ".json";
    case ExportFormat::Python:
        return ".py";
    case ExportFormat::Rust:
        return ".rs";
    }
    return ".txt";
}
