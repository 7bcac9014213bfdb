#pragma once

#include "ExportFormats.h"

#include <string>
#include <string_view>

// Checks of the names and attributes the export writes into source text, so that neither can
// break or extend the code around it.
class Identifier
{
public:
    // Why name cannot name a table under the rules, or empty when it can.
    static std::string problem(std::string_view name, NameRules rules);

    // Why text cannot stand as an attribute of a C table, or empty when it can: one or more
    // identifier-like words (e.g. PROGMEM, __code, __flash) separated by single blanks.
    static std::string attributeProblem(std::string_view text);
};
