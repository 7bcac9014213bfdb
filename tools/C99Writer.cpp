#include "C99Writer.h"

#include <cctype>

std::string C99Writer::write(const ByteTable &table, const ExportSettings &settings)
{
    std::string guard;
    for (const char c : settings.name)
        guard += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    guard += "_H";
    const std::string attribute = settings.attribute.empty() ? "" : settings.attribute + ' ';

    std::string text = "/* " + table.description() + " */\n";
    text += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
    text += "static const " + attribute + "uint8_t " + settings.name + '[' +
            std::to_string(table.values().size()) + "] = {\n";
    for (const std::string &row : table.rows(16, [](std::uint8_t v) { return ByteTable::hex(v); }))
        text += "    " + row + ",\n";
    text += "};\n\n#endif\n";
    return text;
}
