#pragma once

#include "ByteTable.h"
#include "ExportFormats.h"

#include <string>

// Assembler source for the assemblers of small controllers and for GNU as: a label that
// names the table and data lines of sixteen bytes, in each assembler's own directives.
class AsmDialectWriter
{
public:
    // format is one of Sdas8051, SdasZ80, As31, Avra, Gas.
    static std::string write(const ByteTable &table, const ExportSettings &settings);
};
