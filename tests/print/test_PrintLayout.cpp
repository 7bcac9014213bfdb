#include "print/PrintLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The main grid as it stands at run time: 35-pixel cells under a 20-pixel header row.
PrintGrid runTimeGrid()
{
    PrintGrid grid;
    grid.ColWidths.fill(35);
    grid.RowHeights.fill(35);
    grid.RowHeights[0] = 20;
    return grid;
}

constexpr int TallPage = 100000;

// A page 4960 units wide under a window 634 pixels wide, with room below.
PrintLayout workedExample()
{
    return PrintLayout(4960, TallPage, 634, runTimeGrid());
}

void expectSameLayout(const PrintLayout &a, const PrintLayout &b)
{
    EXPECT_EQ(a.PrintScale(), b.PrintScale());
    EXPECT_EQ(a.horizontalLines(), b.horizontalLines());
    EXPECT_EQ(a.verticalLines(), b.verticalLines());
    for (int r = 1; r <= PrintLayout::BodyCount; ++r)
        EXPECT_EQ(a.rowHeader(r), b.rowHeader(r)) << "row " << r;
    for (int c = 0; c < PrintGrid::Count; ++c)
        EXPECT_EQ(a.columnHeader(c), b.columnHeader(c)) << "column " << c;
    for (int code = 0; code < PrintLayout::CellCount; ++code)
        EXPECT_EQ(a.glyphBox(code), b.glyphBox(code)) << "code " << code;
}

} // namespace

TEST(PrintLayout, WorkedExampleScale)
{
    const PrintLayout layout = workedExample();
    EXPECT_TRUE(layout.isValid());
    EXPECT_FALSE(layout.isFitted());
    EXPECT_DOUBLE_EQ(layout.PrintScale(), 4860.0 / 634);
    EXPECT_EQ(layout.scaled(35), 268);
    EXPECT_EQ(layout.scaled(20), 153);
    EXPECT_EQ(layout.right(), 4656);
    EXPECT_EQ(layout.bottom(), 5011);
}

TEST(PrintLayout, WorkedExampleGridLines)
{
    const PrintLayout layout = workedExample();
    const int widths[PrintLayout::LineCount] = {6, 4, 1, 1, 1, 1, 1, 1, 1,
                                                1, 1, 1, 1, 1, 1, 1, 1, 6};
    for (int k = 0; k < PrintLayout::LineCount; ++k) {
        const int x = 100 + 268 * k;
        const int y = k == 0 ? 400 : 563 + 278 * (k - 1);
        EXPECT_EQ(layout.verticalLines()[k], (GridLine{x, 400, x, 5011, widths[k]})) << k;
        EXPECT_EQ(layout.horizontalLines()[k], (GridLine{100, y, 4656, y, widths[k]})) << k;
    }
}

TEST(PrintLayout, WorkedExampleHeaderRectangles)
{
    const PrintLayout layout = workedExample();
    EXPECT_EQ(layout.columnHeader(0), (EdgeRect{100, 400, 370, 557}));
    EXPECT_EQ(layout.columnHeader(1), (EdgeRect{368, 400, 638, 557}));
    EXPECT_EQ(layout.columnHeader(16), (EdgeRect{4388, 400, 4658, 557}));
    EXPECT_EQ(layout.rowHeader(1), (EdgeRect{100, 553, 370, 817}));
    EXPECT_EQ(layout.rowHeader(2), (EdgeRect{100, 831, 370, 1095}));
    EXPECT_EQ(layout.rowHeader(16), (EdgeRect{100, 4723, 370, 4987}));
}

TEST(PrintLayout, WorkedExampleGlyphBoxes)
{
    const PrintLayout layout = workedExample();
    EXPECT_EQ(layout.glyphBox(0x00), (GlyphBox{371, 597, 224, 224}));
    EXPECT_EQ(layout.glyphBox(0x01), (GlyphBox{371, 875, 224, 224}));
    EXPECT_EQ(layout.glyphBox(0x10), (GlyphBox{639, 597, 224, 224}));
    EXPECT_EQ(layout.glyphBox(0xFF), (GlyphBox{4391, 4767, 224, 224}));
}

// Code n sits in column n / 16 + 1 and row n % 16 + 1: its glyph must lie inside the
// square between that column's and that row's grid lines.
TEST(PrintLayout, EveryGlyphLiesInItsOwnCell)
{
    const PrintLayout layout = workedExample();
    const auto &xs = layout.verticalLines();
    const auto &ys = layout.horizontalLines();
    for (int code = 0; code < PrintLayout::CellCount; ++code) {
        const int column = code / 16 + 1;
        const int row = code % 16 + 1;
        const GlyphBox box = layout.glyphBox(code);
        EXPECT_EQ(box.width, 224);
        EXPECT_EQ(box.height, 224);
        EXPECT_GT(box.left, xs[column].x1) << code;
        EXPECT_LT(box.left + box.width, xs[column + 1].x1) << code;
        EXPECT_GT(box.top, ys[row].y1) << code;
        EXPECT_LT(box.top + box.height, ys[row + 1].y1) << code;
    }
}

// A4 at 600 dpi as the PDF printer reports it, landscape: 16 rows of 35 pixels scaled to
// the width would run far past the page's 4958 units.
TEST(PrintLayout, LandscapePageIsFittedKeepingProportions)
{
    const int pageHeight = 4958;
    const PrintLayout layout(7016, pageHeight, 622, runTimeGrid());
    const double widthScale = 6916.0 / 622;
    ASSERT_GT(PrintLayout::tableBottom(runTimeGrid().RowHeights, widthScale), pageHeight);

    ASSERT_TRUE(layout.isValid());
    EXPECT_TRUE(layout.isFitted());
    EXPECT_DOUBLE_EQ(layout.widthScale(), widthScale);
    EXPECT_LT(layout.PrintScale(), widthScale);
    EXPECT_LE(layout.bottom() + 3, pageHeight);
    const double larger = std::nextafter(layout.PrintScale(), 100.0);
    EXPECT_GT(PrintLayout::tableBottom(runTimeGrid().RowHeights, larger) + 3, pageHeight);

    // Columns and rows shrink by the same factor: a body cell stays square.
    const int cell = layout.scaled(35);
    EXPECT_EQ(layout.verticalLines()[2].x1 - layout.verticalLines()[1].x1, cell);
    EXPECT_EQ(layout.horizontalLines()[2].y1 - layout.horizontalLines()[1].y1, cell + 10);
    EXPECT_EQ(layout.glyphBox(0x37).width, layout.glyphBox(0x37).height);
    EXPECT_EQ(layout.right(), 100 + 17 * cell);
}

TEST(PrintLayout, PageThatHoldsTheTableIsNotFitted)
{
    // A4 portrait at 600 dpi, and the page whose last row is the bottom border's half width.
    const PrintLayout a4(4958, 7016, 622, runTimeGrid());
    EXPECT_FALSE(a4.isFitted());
    expectSameLayout(a4, PrintLayout(4958, TallPage, 622, runTimeGrid()));

    const PrintLayout exact(4960, 5011 + 3, 634, runTimeGrid());
    EXPECT_FALSE(exact.isFitted());
    expectSameLayout(exact, workedExample());

    const PrintLayout short1(4960, 5011 + 2, 634, runTimeGrid());
    EXPECT_TRUE(short1.isFitted());
    EXPECT_LE(short1.bottom() + 3, 5011 + 2);
}

TEST(PrintLayout, PageWithNoRoomForTheTableIsInvalid)
{
    struct Case {
        const char *name;
        int pageWidth;
        int pageHeight;
        int windowWidth;
        bool valid;
    };
    // At any scale the 17 rows take at least 10 units each below the top at 400, plus
    // the border's half width: 573 units.
    const Case cases[] = {
        {"no window width", 4960, 7016, 0, false},
        {"page no wider than the margin", 100, 7016, 634, false},
        {"page too short for the empty frame", 4960, 572, 634, false},
        {"page just tall enough for the empty frame", 4960, 573, 634, true},
    };
    for (const Case &c : cases) {
        const PrintLayout layout(c.pageWidth, c.pageHeight, c.windowWidth, runTimeGrid());
        EXPECT_EQ(layout.isValid(), c.valid) << c.name;
        if (layout.isValid()) {
            EXPECT_LE(layout.bottom() + 3, c.pageHeight) << c.name;
        }
    }
}
