#pragma once

#include "model/PatternFile.h"

#include <cstddef>
#include <string>
#include <vector>

// The text that the check command prints for a valid pattern file.
class CheckReport
{
public:
    // fileSize is the number of bytes read; more than PatternFile::FileSize means the file
    // goes on past its last slot.
    static std::string text(const std::string &path, const PatternFile::Decoded &file,
                            std::size_t fileSize);

    // Groups of two or more codes with the same pattern, each in ascending order, the groups
    // ordered by their first code.
    static std::vector<std::vector<int>> identicalGroups(const PatternFile::Patterns &patterns);
};
