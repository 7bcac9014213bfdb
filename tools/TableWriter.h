#pragma once

#include "ExportFormats.h"

#include "model/BitAssignment.h"
#include "model/SourceWriter.h"

#include <string>

// Writes a table in any of the export formats other than the editor's own three.
class TableWriter
{
public:
    static std::string write(const SourceWriter::Patterns &patterns,
                             const BitAssignment &assignment, const ExportSettings &settings);
};
