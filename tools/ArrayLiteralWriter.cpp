#include "ArrayLiteralWriter.h"

#include <algorithm>
#include <cctype>

namespace
{

std::string hexRows(const ByteTable &table, const char *indent)
{
    std::string text;
    for (const std::string &row : table.rows(16, [](std::uint8_t v) { return ByteTable::hex(v); }))
        text += indent + row + ",\n";
    return text;
}

std::string json(const ByteTable &table)
{
    const std::vector<std::string> rows =
        table.rows(16, [](std::uint8_t v) { return std::to_string(v); });
    std::string text = "{\n  \"bits\": \"" + table.letters() + "\",\n";
    text += "  \"first\": " + std::to_string(table.first()) + ",\n";
    text += std::string("  \"inverted\": ") + (table.inverted() ? "true" : "false") + ",\n";
    text += "  \"values\": [\n";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += "    " + rows[i] + (i + 1 < rows.size() ? ",\n" : "\n");
    return text + "  ]\n}\n";
}

std::string python(const ByteTable &table, const std::string &name)
{
    return "# " + table.description() + "\n" + name + " = bytes((\n" + hexRows(table, "    ") +
           "))\n";
}

std::string rust(const ByteTable &table, const std::string &name)
{
    std::string text = "// " + table.description() + '\n';
    if (std::any_of(name.begin(), name.end(), [](char c) { return std::islower(c); }))
        text += "#[allow(non_upper_case_globals)]\n";
    text += "pub static " + name + ": [u8; " + std::to_string(table.values().size()) + "] = [\n";
    return text + hexRows(table, "    ") + "];\n";
}

} // namespace

std::string ArrayLiteralWriter::write(const ByteTable &table, const ExportSettings &settings)
{
    switch (settings.format) {
    case ExportFormat::Python:
        return python(table, settings.name);
    case ExportFormat::Rust:
        return rust(table, settings.name);
    default:
        return json(table);
    }
}
