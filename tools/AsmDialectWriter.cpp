#include "AsmDialectWriter.h"

namespace
{

struct Dialect {
    const char *commentOpen;
    const char *commentClose;
    const char *prologue; // %s stands for the name
    const char *data;
    const char *epilogue;
};

Dialect dialect(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Sdas8051:
        return {"; ", "", "\t.module\t%s\n\t.globl\t%s\n\t.area\tCONST\t(CODE)\n", "\t.db\t", ""};
    case ExportFormat::SdasZ80:
        return {"; ", "", "\t.module\t%s\n\t.globl\t%s\n\t.area\t_CODE\n", "\t.db\t", ""};
    case ExportFormat::As31:
        return {"; ", "", "", "\t.db\t", ""};
    case ExportFormat::Avra:
        return {"; ", "", "\t.cseg\n", "\t.db\t", ""};
    case ExportFormat::Gas:
    default:
        return {"/* ", " */", "\t.section\t.rodata\n\t.globl\t%s\n\t.type\t%s, %%object\n",
                "\t.byte\t", "\t.size\t%s, .-%s\n"};
    }
}

// The pattern with each %s replaced by name and %% by %.
std::string named(const char *pattern, const std::string &name)
{
    std::string text;
    for (const char *p = pattern; *p; ++p) {
        if (*p == '%' && p[1] == 's') {
            text += name;
            ++p;
        } else if (*p == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

} // namespace

std::string AsmDialectWriter::write(const ByteTable &table, const ExportSettings &settings)
{
    const Dialect style = dialect(settings.format);
    std::string text =
        std::string(style.commentOpen) + table.description() + style.commentClose + '\n';
    text += named(style.prologue, settings.name);
    text += settings.name + ":\n";
    for (const std::string &row : table.rows(16, [](std::uint8_t v) { return ByteTable::hex(v); }))
        text += style.data + row + '\n';
    text += named(style.epilogue, settings.name);
    return text;
}
