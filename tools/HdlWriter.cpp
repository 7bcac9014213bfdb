/*
 * Turns a ByteTable into text for logic designs. write picks the VHDL package for Vhdl and the
 * Verilog memory file for any other format. Both start with a comment line carrying the table's
 * description.
 */
#include "HdlWriter.h"

namespace
{

std::string verilog(const ByteTable &table)
{
    std::string text = "// " + table.description() + '\n';
    // Sixteen bare hex values per line; the commas that rows puts between values are erased,
    // because $readmemh expects values separated by whitespace.
    for (std::string row : table.rows(16, [](std::uint8_t v) { return ByteTable::hex(v, ""); })) {
        std::erase(row, ',');
        text += row + '\n';
    }
    return text;
}

std::string vhdl(const ByteTable &table, const std::string &name)
{
    // Upper bound of the array range: a table of 256 values gives "0 to 255".
    const std::string last = std::to_string(table.values().size() - 1);
    std::string text = "-- " + table.description() + "\n";
    text += "library ieee;\nuse ieee.std_logic_1164.all;\n\n";
    text += "package " + name + "_pkg is\n";
    text += "    type " + name + "_type is array (0 to " + last +
            ") of std_logic_vector(7 downto 0);\n";
    text += "    constant " + name + " : " + name + "_type := (\n";
    // Eight values per row, each as a VHDL hex bit-string literal x"..".
    std::vector<std::string> rows =
        table.rows(8, [](std::uint8_t v) { return ByteTable::hex(v, "x\"", "\""); });
    // One value in parentheses is an expression, not an aggregate: name its index.
    if (table.values().size() == 1)
        rows.front() = "0 => " + rows.front();
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += "        " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
    text += "    );\nend package;\n";
    return text;
}

} // namespace

std::string HdlWriter::write(const ByteTable &table, const ExportSettings &settings)
{
    return settings.format == ExportFormat::Vhdl ? vhdl(table, settings.name) : verilog(table);
}
