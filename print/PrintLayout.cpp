#include "PrintLayout.h"

namespace
{

// The page width less this margin is what the window's width maps onto.
constexpr int PageMargin = 100;
// Every printed row is this much taller than its scaled height.
constexpr int RowGap = 10;
// A glyph is this much smaller than its cell, and sits this far below its row's top.
constexpr int GlyphInset = 44;

} // namespace

PrintLayout::PrintLayout(int pageWidth, int pageHeight, int windowWidth, const PrintGrid &grid)
{
    if (windowWidth > 0)
        m_widthScale = static_cast<double>(pageWidth - PageMargin) / windowWidth;
    m_scale = fittedScale(m_widthScale, pageHeight, grid.RowHeights);
    layLines(grid);
    layHeaders(grid);
    layGlyphs(grid);
}

int PrintLayout::penWidth(int line)
{
    if (line == 0 || line == LineCount - 1)
        return 6;
    return line == 1 ? 4 : 1;
}

int PrintLayout::scaled(int length, double scale)
{
    return static_cast<int>(length * scale);
}

int PrintLayout::tableBottom(const std::array<int, PrintGrid::Count> &rowHeights, double scale)
{
    int y = PrintTop;
    for (int height : rowHeights)
        y += scaled(height, scale) + RowGap;
    return y;
}

// The bottom edge only grows with the scale (every row height is scaled and truncated on
// its own), so the scales that fit form a range from 0 up to some limit. A page that holds
// the table at the width scale keeps it; otherwise bisection over doubles narrows a
// fitting and a non-fitting scale down to neighbouring values and keeps the fitting one.
double PrintLayout::fittedScale(double widthScale, int pageHeight,
                                const std::array<int, PrintGrid::Count> &rowHeights)
{
    const int halfBorder = penWidth(LineCount - 1) / 2;
    const auto fits = [&](double scale) {
        return tableBottom(rowHeights, scale) + halfBorder <= pageHeight;
    };
    if (!(widthScale > 0.0) || !fits(0.0))
        return 0.0;
    if (fits(widthScale))
        return widthScale;
    double low = 0.0;
    double high = widthScale;
    for (;;) {
        const double middle = low + (high - low) / 2;
        if (middle <= low || middle >= high)
            break;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

void PrintLayout::layLines(const PrintGrid &grid)
{
    std::array<int, LineCount> xs{};
    std::array<int, LineCount> ys{};
    xs[0] = PrintLeft;
    ys[0] = PrintTop;
    for (int k = 0; k < PrintGrid::Count; ++k) {
        xs[k + 1] = xs[k] + scaled(grid.ColWidths[k]);
        ys[k + 1] = ys[k] + scaled(grid.RowHeights[k]) + RowGap;
    }
    const int xEnd = xs.back();
    const int yEnd = ys.back();
    for (int k = 0; k < LineCount; ++k) {
        m_horizontal[k] = {PrintLeft, ys[k], xEnd, ys[k], penWidth(k)};
        m_vertical[k] = {xs[k], PrintTop, xs[k], yEnd, penWidth(k)};
    }
}

void PrintLayout::layHeaders(const PrintGrid &grid)
{
    const int headerWidth = scaled(grid.ColWidths[0]);
    const int headerHeight = scaled(grid.RowHeights[0]);
    for (int r = 1; r <= BodyCount; ++r) {
        const int top = m_horizontal[r].y1 - RowGap;
        m_rowHeaders[r - 1] = {PrintLeft, top, PrintLeft + headerWidth + 2,
                               top + scaled(grid.RowHeights[r]) - 4};
    }
    for (int c = 0; c < PrintGrid::Count; ++c) {
        const int left = m_vertical[c].x1;
        m_columnHeaders[c] = {left, PrintTop, left + scaled(grid.ColWidths[c]) + 2,
                              PrintTop + headerHeight + 4};
    }
}

void PrintLayout::layGlyphs(const PrintGrid &grid)
{
    int x = PrintLeft + scaled(grid.ColWidths[0]) + 3;
    for (int c = 1; c <= BodyCount; ++c) {
        const int width = scaled(grid.ColWidths[c]);
        int y = PrintTop + scaled(grid.RowHeights[0]);
        for (int r = 1; r <= BodyCount; ++r) {
            const int height = scaled(grid.RowHeights[r]);
            m_glyphs[(c - 1) * BodyCount + (r - 1)] = {x, y + GlyphInset, width - GlyphInset,
                                                       height - GlyphInset};
            y += height + RowGap;
        }
        x += width;
    }
}
