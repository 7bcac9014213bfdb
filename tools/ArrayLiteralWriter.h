#pragma once

#include "ByteTable.h"
#include "ExportFormats.h"

#include <string>

// The table as data in a general-purpose language: a JSON object, a Python module with a
// bytes object, or a Rust static array.
class ArrayLiteralWriter
{
public:
    // format is Json, Python or Rust.
    static std::string write(const ByteTable &table, const ExportSettings &settings);
};
