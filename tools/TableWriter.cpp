/*
 * Builds one ByteTable from the patterns and the assignment, using the code range and polarity in
 * the settings. It then hands the table to the writer family of the chosen format.
 */
#include "TableWriter.h"

#include "ArrayLiteralWriter.h"
#include "AsmDialectWriter.h"
#include "ByteTable.h"
#include "C99Writer.h"
#include "HdlWriter.h"
#include "IntelHexWriter.h"

std::string TableWriter::write(const SourceWriter::Patterns &patterns,
                               const BitAssignment &assignment, const ExportSettings &settings)
{
    const ByteTable table(patterns, assignment, settings.first, settings.last, settings.invert);
    switch (settings.format) {
    case ExportFormat::C99:
        return C99Writer::write(table, settings);
    case ExportFormat::Sdas8051:
    case ExportFormat::SdasZ80:
    case ExportFormat::As31:
    case ExportFormat::Avra:
    case ExportFormat::Gas:
        return AsmDialectWriter::write(table, settings);
    case ExportFormat::Binary:
        // Binary output is the table's bytes themselves, copied into the string one char per
        // value.
        return {table.values().begin(), table.values().end()};
    case ExportFormat::IntelHex:
        return IntelHexWriter::write(table.values(), settings.address);
    case ExportFormat::Verilog:
    case ExportFormat::Vhdl:
        return HdlWriter::write(table, settings);
    case ExportFormat::Json:
    case ExportFormat::Python:
    case ExportFormat::Rust:
        return ArrayLiteralWriter::write(table, settings);
    // These three formats, and any value the switch does not list, yield an empty string here.
    case ExportFormat::Asm:
    case ExportFormat::C:
    case ExportFormat::Pascal:
        break;
    }
    return {};
}
