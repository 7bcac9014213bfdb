#pragma once

#include <array>

// Where the printed table's left and top edges stand on the page, in device units.
constexpr int PrintLeft = 100;
constexpr int PrintTop = 400;

// The geometry of the main grid in screen pixels: column 0 and row 0 are the headers.
struct PrintGrid {
    static constexpr int Count = 17;
    std::array<int, Count> ColWidths{};
    std::array<int, Count> RowHeights{};
};

// One grid line from (x1, y1) to (x2, y2) drawn with a pen penWidth device units wide.
struct GridLine {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int penWidth = 0;
    bool operator==(const GridLine &) const = default;
};

// A text rectangle by its edges; right and bottom lie just outside it.
struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const EdgeRect &) const = default;
};

// Where a glyph is drawn and how large it is.
struct GlyphBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const GlyphBox &) const = default;
};

// The printed page of the pattern table, computed from the printable page size, the main
// window's outer width and the grid. The table is scaled so that the window's width maps
// onto the page width less 100 units; every grid length is scaled and truncated on its
// own, and every row takes 10 units more than its scaled height. When the table would run
// past the bottom of the page, the scale is reduced until it fits (see fittedScale).
class PrintLayout
{
public:
    static constexpr int LineCount = PrintGrid::Count + 1;
    static constexpr int BodyCount = PrintGrid::Count - 1;
    static constexpr int CellCount = BodyCount * BodyCount;

    PrintLayout(int pageWidth, int pageHeight, int windowWidth, const PrintGrid &grid);

    // The table could be placed on the page with a positive scale.
    bool isValid() const { return m_scale > 0.0; }
    // The scale in use, and the one the page width alone would give.
    double PrintScale() const { return m_scale; }
    double widthScale() const { return m_widthScale; }
    bool isFitted() const { return m_scale != m_widthScale; }

    int scaled(int length) const { return scaled(length, m_scale); }
    int right() const { return m_vertical.back().x1; }
    int bottom() const { return m_horizontal.back().y1; }

    // Grid lines k = 0 to 17, top to bottom and left to right.
    const std::array<GridLine, LineCount> &horizontalLines() const { return m_horizontal; }
    const std::array<GridLine, LineCount> &verticalLines() const { return m_vertical; }

    // The text rectangle of row header r (1 to 16) and of column header c (0 to 16,
    // 0 being the corner).
    const EdgeRect &rowHeader(int row) const { return m_rowHeaders[row - 1]; }
    const EdgeRect &columnHeader(int column) const { return m_columnHeaders[column]; }

    // The glyph of a code 0x00 to 0xFF; code order is column by column.
    const GlyphBox &glyphBox(int code) const { return m_glyphs[code]; }

    // The pen width of grid line k: 6 for the border, 4 next to the headers, 1 elsewhere.
    static int penWidth(int line);
    static int scaled(int length, double scale);
    // The bottom edge of a table with the given row heights drawn at scale.
    static int tableBottom(const std::array<int, PrintGrid::Count> &rowHeights, double scale);
    // The largest scale not above widthScale at which the whole bottom border line stays
    // on a page pageHeight high, or 0 when no positive scale does.
    static double fittedScale(double widthScale, int pageHeight,
                              const std::array<int, PrintGrid::Count> &rowHeights);

private:
    void layLines(const PrintGrid &grid);
    void layHeaders(const PrintGrid &grid);
    void layGlyphs(const PrintGrid &grid);

    double m_widthScale = 0.0;
    double m_scale = 0.0;
    std::array<GridLine, LineCount> m_horizontal{};
    std::array<GridLine, LineCount> m_vertical{};
    std::array<EdgeRect, BodyCount> m_rowHeaders{};
    std::array<EdgeRect, PrintGrid::Count> m_columnHeaders{};
    std::array<GlyphBox, CellCount> m_glyphs{};
};
