#pragma once

#include "controls/Seg7.h"
#include "model/CellAddress.h"
#include "model/Pattern.h"
#include "print/TablePrinter.h"
#include "toolkit/TFont.h"
#include "toolkit/TStringGrid.h"

#include <array>

class ControlHost;

// The main window's 17 x 17 grid: hexadecimal headers and one live glyph in each of the
// 16 x 16 body cells. The glyphs are the one store of the patterns. The grid draws them
// itself, over their cells, and passes them the mouse events that land in their boxes.
class GlyphGrid : public TStringGrid
{
    Q_OBJECT

public:
    static constexpr int CellSize = 35;
    static constexpr int HeaderRowHeight = 20;

    explicit GlyphGrid(QWidget *parent = nullptr);

    // The glyph of column c, row r (both 1..16).
    TSEG7 *SegCells(int col, int row) const { return m_cells[col - 1][row - 1]; }
    TSEG7 *glyphOfCode(int code) const;

    // The 256 patterns in code order, read from the glyphs.
    std::array<Pattern, CellAddress::CodeCount> patterns() const;
    // Writes patterns into the glyphs; only glyphs whose flags change repaint.
    void setPatterns(const std::array<Pattern, CellAddress::CodeCount> &patterns);

    // What the printed page needs of the grid: its geometry, headers and patterns.
    PrintTable printTable() const;

signals:
    // A mouse press on a glyph, in grid coordinates.
    void GlyphMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void putHeaders();
    void createGlyphs();
    void StringGrid1DrawCell(QPainter &canvas, int col, int row, const QRect &rect, int state);

    TFont m_font;
    ControlHost *m_glyphs;
    std::array<std::array<TSEG7 *, CellAddress::Size>, CellAddress::Size> m_cells{};
};
