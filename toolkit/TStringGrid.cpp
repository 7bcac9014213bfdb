/*
 * Keeps column widths, row heights and cell texts in flat vectors, and keeps a current cell in the
 * body, which starts at column 1 and row 1. Mouse presses, keys and Tab all move the current cell
 * through moveTo, which checks the range and asks the select-cell hook; setCurrentDirect then
 * repaints the old and the new cell. Positions are recomputed on every call by summing sizes plus
 * the line width. Painting visits only the cells under each dirty rectangle and draws each one's
 * grid lines, background, focus rectangle and hook output.
 */
#include "TStringGrid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Cells are stored row by row. With 5 columns, cell (2, 3) sits at index 3 * 5 + 2 = 17. The
// current cell starts at (1, 1).
TStringGrid::TStringGrid(int colCount, int rowCount, QWidget *parent)
    : QWidget(parent), m_colWidths(colCount, 64), m_rowHeights(rowCount, 24),
      m_cells(static_cast<std::size_t>(colCount * rowCount))
{
    setFocusPolicy(Qt::StrongFocus);
}

void TStringGrid::SetColWidths(int col, int width)
{
    // The whole widget repaints because every column after this one shifts.
    m_colWidths[col] = width;
    update();
}

void TStringGrid::SetRowHeights(int row, int height)
{
    m_rowHeights[row] = height;
    update();
}

void TStringGrid::SetCells(int col, int row, const QString &text)
{
    QString &cell = m_cells[index(col, row)];
    // Equal text skips the repaint; otherwise only this cell repaints, since its box does not
    // move.
    if (cell == text)
        return;
    cell = text;
    update(CellRect(col, row));
}

bool TStringGrid::moveTo(int col, int row)
{
    // Header row and column 0 can never become current. Out-of-range targets fail without asking
    // the hook.
    if (col < 1 || col >= ColCount() || row < 1 || row >= RowCount())
        return false;
    // Staying on the current cell succeeds without consulting the hook.
    if (col == m_col && row == m_row)
        return true;
    if (m_selectCell && !m_selectCell(col, row))
        return false;
    setCurrentDirect(col, row);
    return true;
}

void TStringGrid::setCurrentDirect(int col, int row)
{
    // The old box is taken before the position changes, so both cells get repainted.
    const QRect old = CellRect(m_col, m_row);
    m_col = col;
    m_row = row;
    update(old);
    update(CellRect(m_col, m_row));
}

int TStringGrid::colLeft(int col) const
{
    int left = 0;
    for (int c = 0; c < col; ++c)
        left += m_colWidths[c] + m_lineWidth;
    return left;
}

int TStringGrid::rowTop(int row) const
{
    int top = 0;
    for (int r = 0; r < row; ++r)
        top += m_rowHeights[r] + m_lineWidth;
    return top;
}

QRect TStringGrid::CellRect(int col, int row) const
{
    return QRect(colLeft(col), rowTop(row), m_colWidths[col], m_rowHeights[row]);
}

QPoint TStringGrid::MouseToCell(int x, int y) const
{
    auto find = [this](int v, const std::vector<int> &sizes) {
        int start = 0;
        for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
            const int next = start + sizes[i] + m_lineWidth;
            if (v >= start && v < next)
                return i;
            start = next;
        }
        return -1;
    };
    const int col = find(x, m_colWidths);
    const int row = find(y, m_rowHeights);
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

void TStringGrid::paintEvent(QPaintEvent *event)
{
    // Only the cells under each dirty rectangle are drawn, each clipped to that rectangle:
    // a few changed cells far apart repaint those cells, not all that lie between them.
    QPainter painter(this);
    for (const QRect &dirty : event->region()) {
        painter.setClipRect(dirty);
        painter.fillRect(dirty, palette().window());
        // Starts at the first cell touching the rectangle; the loops stop past its right or bottom
        // edge or at the last cell.
        const int firstCol = cellAt(dirty.left(), m_colWidths);
        const int firstRow = cellAt(dirty.top(), m_rowHeights);
        for (int row = firstRow, top = rowTop(row); row < RowCount() && top <= dirty.bottom();
             top += m_rowHeights[row] + m_lineWidth, ++row) {
            for (int col = firstCol, left = colLeft(col); col < ColCount() && left <= dirty.right();
                 left += m_colWidths[col] + m_lineWidth, ++col)
                paintCell(painter, col, row);
        }
    }
}

int TStringGrid::cellAt(int v, const std::vector<int> &sizes) const
{
    // The first cell whose box (with its line) reaches v; 0 for anything before the first.
    int end = 0;
    for (int i = 0; i < static_cast<int>(sizes.size()); ++i) {
        end += sizes[i] + m_lineWidth;
        if (v < end)
            return i;
    }
    return static_cast<int>(sizes.size());
}

void TStringGrid::paintCell(QPainter &painter, int col, int row)
{
    const QRect cell = CellRect(col, row);
    // Column 0 and row 0 are headers; they never show as current.
    const bool fixed = col == 0 || row == 0;
    const bool current = !fixed && col == m_col && row == m_row;

    // The grid line that follows the cell, to its right and below it.
    painter.fillRect(QRect(cell.right() + 1, cell.top(), m_lineWidth, cell.height() + m_lineWidth),
                     Qt::black);
    // The bottom line spans only the cell's width; the right line's extra height fills the corner
    // where the two lines cross.
    painter.fillRect(QRect(cell.left(), cell.bottom() + 1, cell.width(), m_lineWidth), Qt::black);

    QColor background = palette().base().color();
    if (fixed)
        background = palette().button().color();
    else if (current)
        background = palette().highlight().color();
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.fillRect(cell, background);
    // A stroked QRect grows by the pen width, so shrinking it by one keeps the dotted outline
    // inside the cell.
    if (current && hasFocus()) {
        painter.setPen(QPen(palette().highlightedText().color(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(0, 0, -1, -1));
        // Pen and brush are reset, so the hook starts from the same painter state whether or not
        // the focus outline was drawn.
        painter.setBrush(background);
        painter.setPen(Qt::NoPen);
    }
    if (m_drawCell) {
        // save and restore keep the hook's painter changes, clip included, away from the next
        // cell.
        painter.save();
        // Because a current cell is never a header, the state passed is 0, 1 or 2.
        m_drawCell(painter, col, row, cell, (fixed ? Fixed : Plain) | (current ? Current : Plain));
        painter.restore();
    }
}

void TStringGrid::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const QPoint cell = MouseToCell(p.x(), p.y());
        // Left clicks on a header leave the current cell alone; MouseDown is still raised for
        // every button.
        if (cell.x() >= 1 && cell.y() >= 1)
            moveTo(cell.x(), cell.y());
    }
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

// As with a control: the second press moves the cell and raises MouseDown, then DblClick.
void TStringGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Routing through the press handler moves the cell and raises MouseDown before DblClick.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

void TStringGrid::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu key asks at the current cell; the mouse at its own point.
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    emit ContextPopup(byKeyboard ? CellRect(m_col, m_row).center() : event->pos());
}

bool TStringGrid::focusNextPrevChild(bool next)
{
    // Refusing the focus move hands Tab to keyPressEvent, which moves between cells.
    if (m_tabMovesBetweenCells)
        return false;
    return QWidget::focusNextPrevChild(next);
}

void TStringGrid::keyPressEvent(QKeyEvent *event)
{
    // KeyDown is raised before the move, so its handler still sees the old current cell.
    emit KeyDown(event->key(), event->modifiers());
    moveByKey(event->key(), event->modifiers());
}

void TStringGrid::moveByKey(int key, Qt::KeyboardModifiers shift)
{
    const int lastCol = ColCount() - 1;
    const int lastRow = RowCount() - 1;
    const bool ctrl = shift & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Left:
        // moveTo refuses out-of-range targets, so arrow keys stop at the edges instead of
        // wrapping.
        moveTo(m_col - 1, m_row);
        break;
    case Qt::Key_Right:
        moveTo(m_col + 1, m_row);
        break;
    case Qt::Key_Up:
        moveTo(m_col, m_row - 1);
        break;
    case Qt::Key_Down:
        moveTo(m_col, m_row + 1);
        break;
    case Qt::Key_Home:
        // Home goes to the first body column of the row; Ctrl+Home goes to the first body cell.
        moveTo(1, ctrl ? 1 : m_row);
        break;
    case Qt::Key_End:
        moveTo(lastCol, ctrl ? lastRow : m_row);
        break;
    case Qt::Key_PageUp:
        moveTo(m_col, 1);
        break;
    case Qt::Key_PageDown:
        moveTo(m_col, lastRow);
        break;
    case Qt::Key_Tab:
        // Shift+Tab may arrive either as Tab with Shift or as Backtab; both move backward.
        if (m_tabMovesBetweenCells)
            moveByTab(!(shift & Qt::ShiftModifier));
        break;
    case Qt::Key_Backtab:
        if (m_tabMovesBetweenCells)
            moveByTab(false);
        break;
    default:
        break;
    }
}

void TStringGrid::moveByTab(bool forward)
{
    // Tab runs along the row and wraps to the next (or previous) row.
    const int bodyCols = ColCount() - 1;
    const int bodyRows = RowCount() - 1;
    // Numbers body cells row by row from zero. Example: 4 columns give 3 body columns, so cell (3,
    // 1) is 2; forward gives 3, which maps to (1, 2).
    int pos = (m_row - 1) * bodyCols + (m_col - 1);
    pos += forward ? 1 : -1;
    // There is no wrap past the first or the last body cell.
    if (pos < 0 || pos >= bodyCols * bodyRows)
        return;
    // If the hook refuses, Tab does nothing; it does not skip to a later cell.
    moveTo(pos % bodyCols + 1, pos / bodyCols + 1);
}
