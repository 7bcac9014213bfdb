/*
 * Builds the pattern table as a string grid whose header row and column hold hexadecimal labels
 * and whose CellAddress::Size by CellAddress::Size body cells each carry a TSEG7 glyph placed over
 * the cell. The constructor sizes every column and row, writes the headers and creates the glyphs
 * in that order, because glyph placement reads the finished sizes. A glyph's mouse presses are
 * re-emitted in grid coordinates, and its double clicks are forwarded as the grid's own. Patterns
 * are read and written through CellAddress::fromCode, so the arrays follow code order rather than
 * grid order.
 */
#include "GlyphGrid.h"

#include "toolkit/Canvas.h"
#include "toolkit/ControlHost.h"
#include "toolkit/TFont.h"

#include <QPaintEvent>
#include <QPainter>

namespace
{
// Gives at least two upper-case hex digits after "0x", so 26 becomes "0x1A"; the width is a
// minimum, so larger values simply get more digits.
QString hexHeader(int value)
{
    return QStringLiteral("0x") +
           QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}
} // namespace

GlyphGrid::GlyphGrid(QWidget *parent)
    : TStringGrid(CellAddress::Size + 1, CellAddress::Size + 1, parent),
      m_glyphs(new ControlHost(this))
{
    // Every column and row starts at CellSize, and then only the header row is shortened;
    // createGlyphs reads these sizes, so they must be set before it runs.
    for (int k = 0; k < ColCount(); ++k)
        SetColWidths(k, CellSize);
    for (int k = 0; k < RowCount(); ++k)
        SetRowHeights(k, CellSize);
    SetRowHeights(0, HeaderRowHeight);
    putHeaders();
    createGlyphs();
    setDrawCellHook([this](QPainter &canvas, int col, int row, const QRect &rect, int state) {
        StringGrid1DrawCell(canvas, col, row, rect, state);
    });
}

void GlyphGrid::putHeaders()
{
    SetCells(0, 0, QStringLiteral("adrs"));
    // Column headers step by CellAddress::Size and row headers by one, so a body cell reads as the
    // sum of its two headers: with Size 16, column 3 and row 5 show 0x20 and 0x04, which gives
    // 0x24.
    for (int k = 1; k <= CellAddress::Size; ++k) {
        SetCells(k, 0, hexHeader((k - 1) * CellAddress::Size));
        SetCells(0, k, hexHeader(k - 1));
    }
}

void GlyphGrid::createGlyphs()
{
    const int line = GridLineWidth();
    for (int c = 1; c <= CellAddress::Size; ++c) {
        // top restarts for each column and adds each row above plus one grid line, so it lands on
        // row r's top edge: with rows of 20 and 35 and a line of 1, row 1 gets 21 and row 2 gets
        // 57.
        int top = 0;
        for (int r = 1; r <= CellAddress::Size; ++r) {
            top += RowHeights(r - 1) + line;
            auto *glyph = new TSEG7(this);
            m_cells[c - 1][r - 1] = glyph;
            // Each glyph is 4 pixels smaller than its cell and inset by 2 pixels; the x position
            // assumes that every body column is as wide as column c.
            glyph->resize(ColWidths(c) - 4, RowHeights(r) - 4);
            glyph->move(ColWidths(0) + (c - 1) * (ColWidths(c) + line) + 2, top + 1);
            glyph->Brush()->SetColor(Qt::black);
            glyph->SetVisible(true);
            connect(
                glyph, &TSEG7::MouseDown, this,
                [this, glyph](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                    // The glyph reports the press in its own coordinates; adding its position
                    // turns them into grid coordinates, which MouseToCell expects.
                    emit GlyphMouseDown(button, shift, x + glyph->x(), y + glyph->y());
                });
            connect(glyph, &TSEG7::DblClick, this, &GlyphGrid::DblClick);
        }
    }
}

TSEG7 *GlyphGrid::glyphOfCode(int code) const
{
    const CellAddress cell = CellAddress::fromCode(code);
    return SegCells(cell.col, cell.row);
}

std::array<Pattern, CellAddress::CodeCount> GlyphGrid::patterns() const
{
    std::array<Pattern, CellAddress::CodeCount> result{};
    for (int code = 0; code < CellAddress::CodeCount; ++code)
        result[code] = glyphOfCode(code)->pattern();
    return result;
}

void GlyphGrid::setPatterns(const std::array<Pattern, CellAddress::CodeCount> &patterns)
{
    for (int code = 0; code < CellAddress::CodeCount; ++code)
        glyphOfCode(code)->setPattern(patterns[code]);
}

void GlyphGrid::StringGrid1DrawCell(QPainter &canvas, int col, int row, const QRect &rect, int)
{
    // Only header cells get a background and centred text; body cells are left to the glyphs
    // painted over them.
    if (col != 0 && row != 0)
        return;
    canvas.fillRect(rect, canvas.brush());
    Canvas::drawText(canvas, rect, Cells(col, row),
                     Canvas::DT_SINGLELINE | Canvas::DT_VCENTER | Canvas::DT_CENTER, m_font);
}

void GlyphGrid::paintEvent(QPaintEvent *event)
{
    // The cells first, then each glyph over its cell.
    TStringGrid::paintEvent(event);
    QPainter canvas(this);
    m_glyphs->paint(canvas, event->region());
}

PrintTable GlyphGrid::printTable() const
{
    PrintTable table;
    // Index 0 copies the corner cell "adrs" into both header arrays, followed by the column
    // headers from row 0 and the row headers from column 0.
    for (int k = 0; k < PrintGrid::Count; ++k) {
        table.grid.ColWidths[k] = ColWidths(k);
        table.grid.RowHeights[k] = RowHeights(k);
        table.columnHeaders[k] = Cells(k, 0);
        table.rowHeaders[k] = Cells(0, k);
    }
    table.patterns = patterns();
    return table;
}
