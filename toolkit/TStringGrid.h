#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

// A grid of text cells with one fixed header row and one fixed header column, laid out
// like the classic string grid: each cell is followed by its grid line, so column c
// starts at the sum of width + line of the columns before it. The current cell moves
// only when the select-cell hook agrees; a draw-cell hook paints over each cell.
class TStringGrid : public QWidget
{
    Q_OBJECT

public:
    enum DrawState { Plain = 0, Fixed = 1, Current = 2 };
    using SelectCellHook = std::function<bool(int col, int row)>;
    using DrawCellHook =
        std::function<void(QPainter &canvas, int col, int row, const QRect &rect, int state)>;

    explicit TStringGrid(int colCount, int rowCount, QWidget *parent = nullptr);

    int ColCount() const { return static_cast<int>(m_colWidths.size()); }
    int RowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int ColWidths(int col) const { return m_colWidths[col]; }
    int RowHeights(int row) const { return m_rowHeights[row]; }
    void SetColWidths(int col, int width);
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return m_lineWidth; }

    QString Cells(int col, int row) const { return m_cells[index(col, row)]; }
    void SetCells(int col, int row, const QString &text);

    int Col() const { return m_col; }
    int Row() const { return m_row; }
    // Each move asks the select-cell hook first; a refused move changes nothing.
    bool SetCol(int col) { return moveTo(col, m_row); }
    bool SetRow(int row) { return moveTo(m_col, row); }
    bool moveTo(int col, int row);
    // Puts the cursor on a cell without asking the hook (for the owner's own resets).
    void setCurrentDirect(int col, int row);

    // The cell under a point of the grid, or (-1, -1) outside every cell.
    QPoint MouseToCell(int x, int y) const;
    // The cell's rectangle, without its grid line.
    QRect CellRect(int col, int row) const;

    // With this on, Tab and Shift+Tab move the current cell along the rows and keep the
    // focus in the grid; with it off (the default) they move the focus to the next control.
    bool tabMovesBetweenCells() const { return m_tabMovesBetweenCells; }
    void setTabMovesBetweenCells(bool on) { m_tabMovesBetweenCells = on; }

    void setSelectCellHook(SelectCellHook hook) { m_selectCell = std::move(hook); }
    void setDrawCellHook(DrawCellHook hook) { m_drawCell = std::move(hook); }

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers shift);
    void ContextPopup(const QPoint &mousePos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    int index(int col, int row) const { return row * ColCount() + col; }
    int colLeft(int col) const;
    int rowTop(int row) const;
    int cellAt(int v, const std::vector<int> &sizes) const;
    void paintCell(QPainter &painter, int col, int row);
    void moveByKey(int key, Qt::KeyboardModifiers shift);
    void moveByTab(bool forward);

    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;
    std::vector<QString> m_cells;
    int m_lineWidth = 1;
    int m_col = 1;
    int m_row = 1;
    bool m_tabMovesBetweenCells = false;
    SelectCellHook m_selectCell;
    DrawCellHook m_drawCell;
};
