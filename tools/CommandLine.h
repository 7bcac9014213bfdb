#pragma once

#include "ExportFormats.h"

#include "model/SourceWriter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ToolCommand { None, Export, Import, Check, New, Render };

// The kinds of picture the render command writes.
enum class PictureFormat { Png, Svg };

// The fonts the new command starts from.
enum class StarterFont { Blank, Hex, Ascii };

// What one run of the tool was asked to do.
struct ToolOptions {
    ToolCommand command = ToolCommand::None;
    bool help = false;
    bool version = false;
    std::string input;               // the first input file; "-" is standard input
    std::vector<std::string> inputs; // every input file, several only with outputDir
    SourceFormat format = SourceFormat::Assembler;
    std::optional<std::string> output;    // "-" is standard output
    std::optional<std::string> outputDir; // many-files mode: one output per input in this folder
    std::optional<std::string> charset;
    std::optional<std::string> bits; // eight characters, bit 7 first; a complete assignment
    ExportSettings table;            // export: the format and how it writes the table
    // import
    int first = 0;
    std::optional<std::string> base;
    std::optional<std::string> name;
    std::uint8_t ignoreBits = 0;
    bool invert = false;
    // new
    StarterFont starter = StarterFont::Blank;
    // render
    std::optional<std::string> text;
};

// Reads the tool's arguments. Every mistake in them is reported here, so that the commands
// only meet bad input, never bad usage.
class CommandLine
{
public:
    struct Result {
        bool ok = false;
        ToolOptions options;
        std::string error;
    };

    // args without the program name. --help anywhere after the command wins over any error.
    static Result parse(const std::vector<std::string> &args);

    // The help text of a command, or of the whole tool for ToolCommand::None.
    static std::string help(ToolCommand command);

    static std::string name(ToolCommand command);

    static std::string version();

    // The picture format a file name asks for by its extension, in any case.
    static std::optional<PictureFormat> pictureFormat(const std::string &path);
};
