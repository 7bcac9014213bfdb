#pragma once

#include "CommandLine.h"
#include "PictureCanvas.h"

#include "model/PatternFile.h"

#include <string>
#include <string_view>

// The pictures of a font: its 16 x 16 sheet laid out as the editor's grid (columns carry the
// high nibble, rows the low nibble, with the code headers), and a row of digits showing a
// text as a display would. Glyphs use the editor's segment geometry.
class SheetPicture
{
public:
    struct Box {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static constexpr int HeaderWidth = 56;
    static constexpr int HeaderHeight = 26;
    static constexpr int CellWidth = 56;
    static constexpr int CellHeight = 64;
    static constexpr int GlyphWidth = 40;
    static constexpr int GlyphHeight = 56;
    static constexpr int DigitGap = 10; // between the digits of a text
    static constexpr int Margin = 14;   // around the digits of a text

    static constexpr Rgb Paper{255, 255, 255};
    static constexpr Rgb Ink{0, 0, 0};         // lit segments and header text
    static constexpr Rgb Unlit{232, 232, 232}; // dark segments on the sheet
    static constexpr Rgb GridLine{160, 160, 160};
    static constexpr Rgb HeaderFill{224, 224, 224};
    static constexpr Rgb Panel{24, 24, 24}; // behind the digits of a text
    static constexpr Rgb LitDigit{255, 64, 32};
    static constexpr Rgb UnlitDigit{56, 40, 36};

    static int sheetWidth();
    static int sheetHeight();
    // The glyph box of a code on the sheet.
    static Box glyphBox(int code);
    static void drawSheet(const PatternFile::Patterns &patterns, PictureCanvas &canvas);

    static int textWidth(std::string_view text);
    static int textHeight();
    // The glyph box of the index-th digit of a text.
    static Box digitBox(int index);
    static void drawText(const PatternFile::Patterns &patterns, std::string_view text,
                         PictureCanvas &canvas);

    // The finished file.
    static std::string sheet(const PatternFile::Patterns &patterns, PictureFormat format);
    static std::string text(const PatternFile::Patterns &patterns, std::string_view text,
                            PictureFormat format);
};
