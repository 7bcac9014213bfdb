#pragma once

#include "CommandLine.h"

#include "model/PatternFile.h"

// The fonts a new pattern file starts from: all dark, the hexadecimal digits, or a readable
// printable-ASCII set.
class StarterFonts
{
public:
    static PatternFile::Patterns patterns(StarterFont font);

    // The name of the font as shipped: blank, hex or ascii.
    static const char *name(StarterFont font);
};
