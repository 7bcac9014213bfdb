#pragma once

#include "ByteTable.h"
#include "ExportFormats.h"

#include <string>

// A C99 header: an include guard, stdint.h, and the table as a static const uint8_t array,
// so that several files may include it. The attribute (e.g. PROGMEM, __code, __flash) stands
// before the element type, where both GCC attributes and address-space qualifiers belong.
class C99Writer
{
public:
    static std::string write(const ByteTable &table, const ExportSettings &settings);
};
