#pragma once

#include "model/SourceWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ExportFormat {
    Asm,
    C,
    Pascal,
    C99,
    Sdas8051,
    SdasZ80,
    As31,
    Avra,
    Gas,
    Binary,
    IntelHex,
    Verilog,
    Vhdl,
    Json,
    Python,
    Rust
};

// Whose naming rules a table's name must follow.
enum class NameRules { None, C, Assembler, Vhdl, Python, Rust };

// How the export command writes a table beyond the choice of bit assignment.
struct ExportSettings {
    ExportFormat format = ExportFormat::Asm;
    int first = 0; // the codes written, first to last
    int last = 255;
    bool invert = false; // each byte inverted, for common-anode displays
    std::string name = "seg7_table";
    std::string attribute;     // placed before the element type of a C table
    std::uint32_t address = 0; // where an Intel HEX image starts
};

// The export formats by name, and which settings each one takes.
class ExportFormats
{
public:
    enum Uses : unsigned {
        Name = 1,
        Attribute = 2,
        Address = 4,
        Charset = 8,
        Selection = 16, // --range and --invert
    };

    struct Info {
        std::string_view name;
        ExportFormat format;
        std::optional<SourceFormat> classic; // the editor's own text
        unsigned uses;
        NameRules rules;
        std::string_view summary;
    };

    static const std::vector<Info> &all();
    static const Info *find(std::string_view name);
    static const Info &info(ExportFormat format);
    // "asm|c|pas|..." in the order of all().
    static std::string names();
    // The file name extension of a table of this format, e.g. ".h" for c99.
    static std::string_view extension(ExportFormat format);
};
