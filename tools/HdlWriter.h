#pragma once

#include "ByteTable.h"
#include "ExportFormats.h"

#include <string>

// Tables for logic designs: a Verilog $readmemh memory file, or a VHDL package that declares
// the table as a constant array of std_logic_vector(7 downto 0). Index 0 holds the first code.
class HdlWriter
{
public:
    // format is Verilog or Vhdl.
    static std::string write(const ByteTable &table, const ExportSettings &settings);
};
