/*
 * Runs the bit-assignment dialog: seven clickable bars and a two-column grid whose rows 1 to
 * SlotCount hold the segment letters of bits 0 upward. A bar's brush colour is its state, black
 * for assigned and white for free, and the grid's letter cells are the assignment; the click
 * handlers keep the two in step. run loads an assignment, runs the dialog modally and reads the
 * cells back only if the caption has become "OK". OKClick sets that caption after checking
 * completeness, and CanselClick replaces it with "Cansel".
 */
#include "BIT2IM.h"

#include "SegmentBars.h"
#include "toolkit/Canvas.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/ScreenPlacement.h"
#include "toolkit/TFont.h"
#include "toolkit/TPanel.h"
#include "toolkit/TStringGrid.h"

#include <QPainter>
#include <QPushButton>
#include <QShortcut>

namespace
{

constexpr int LetterColumn = 1;

bool isSegmentLetter(char c)
{
    return c >= 'a' && c <= 'g';
}

// A bar's Tag 1..7 names its letter 'a'..'g'.
QChar letterOf(const TFLCShape *bar)
{
    // Tag + 96 maps Tag 1 to 97, which is 'a', and Tag 7 to 103, which is 'g'.
    return QChar(bar->Tag() + 96);
}

} // namespace

TBITFORM::TBITFORM(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("BIT 設定"));
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(245, 196);

    createBars();
    createButtons();
    createGrid();
    QWidget::setTabOrder(m_grid, m_ok);
    QWidget::setTabOrder(m_ok, m_cansel);
    QWidget::setTabOrder(m_cansel, m_clear);
    // Escape presses CANCEL wherever the focus is; the grid would otherwise keep the key.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, m_cansel, &QPushButton::click);

    // FormCreate clears bars and cells, so it runs only after the bars and grid exist.
    FormCreate();
}

void TBITFORM::createBars()
{
    m_panel = new TPanel(this);
    m_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel->setGeometry(0, 0, 105, 113);
    m_bars = SegmentBars::create(m_panel);
    for (int i = 0; i < SegmentCount; ++i) {
        TFLCShape *bar = m_bars[i];
        // Tags start at 1 because letterOf adds 96 to reach 'a'.
        bar->SetTag(i + 1);
        connect(bar, &TFLCShape::MouseDown, this,
                [this, bar](Qt::MouseButton button) { FLCShapeMouseDown(bar, button); });
    }
}

void TBITFORM::createButtons()
{
    m_ok = SegmentBars::makeButton(QStringLiteral("OK"), {64, 160, 33, 25}, 12, this);
    m_cansel = SegmentBars::makeButton(QStringLiteral("CANCEL"), {1, 159, 57, 25}, 11, this);
    m_clear = SegmentBars::makeButton(QStringLiteral("CLEAR"), {24, 128, 49, 25}, 11, this);
    connect(m_ok, &QPushButton::clicked, this, &TBITFORM::OKClick);
    connect(m_cansel, &QPushButton::clicked, this, &TBITFORM::CanselClick);
    connect(m_clear, &QPushButton::clicked, this, &TBITFORM::Button2Click);
}

void TBITFORM::createGrid()
{
    // Row 0 is the header and rows 1 to SlotCount are the bits, so the grid has SlotCount + 1
    // rows.
    m_grid = new TStringGrid(2, LastAssignmentRow + 1, this);
    m_grid->setGeometry(112, 0, 129, 193);
    for (int col = 0; col < m_grid->ColCount(); ++col)
        m_grid->SetColWidths(col, 60);
    for (int row = 0; row < m_grid->RowCount(); ++row)
        m_grid->SetRowHeights(row, row == 4 ? 19 : 20);

    m_cellFont.SetName(QStringLiteral("ＭＳ Ｐゴシック"));
    m_cellFont.SetHeight(12);
    m_cellFont.SetBold(true);
    m_grid->setFont(m_cellFont.toQFont());
    // The cursor cell is drawn on the highlight, so its text takes the highlight's colour.
    m_currentCellFont.Assign(m_cellFont);
    m_currentCellFont.SetColor(m_grid->palette().highlightedText().color());

    m_grid->setSelectCellHook([this](int col, int row) { return StringGrid1SelectCell(col, row); });
    m_grid->setDrawCellHook(
        [this](QPainter &canvas, int col, int row, const QRect &rect, int state) {
            StringGrid1DrawCell(canvas, col, row, rect, state);
        });
}

void TBITFORM::FormCreate()
{
    ALLFLCClear();
    for (int row = FirstAssignmentRow; row <= LastAssignmentRow; ++row)
        m_grid->SetCells(0, row, QString::number(row - 1) + QStringLiteral("BIT目"));
    m_grid->SetCells(0, 0, QStringLiteral("BIT位置"));
    m_grid->SetCells(LetterColumn, 0, QStringLiteral("ｾｸﾞﾒﾝﾄ名"));
    m_grid->setCurrentDirect(LetterColumn, FirstAssignmentRow);
}

bool TBITFORM::run(BitAssignment &assign, const QPoint &topLeft)
{
    // showAssignment lights bars but darkens none, so a bar lit in an earlier run stays lit even
    // when the new assignment lacks its letter. Every letter cell is overwritten.
    showAssignment(assign);
    // The caption left by the previous run is reset, so any close other than through OKClick
    // returns false.
    setWindowTitle(QStringLiteral("BIT設定"));
    ScreenPlacement::moveInsideScreen(this, topLeft);
    exec();
    if (windowTitle() != QStringLiteral("OK"))
        return false;
    assign = assignment();
    return true;
}

void TBITFORM::showAssignment(const BitAssignment &assign)
{
    for (int i = 0; i < BitAssignment::SlotCount; ++i) {
        const char c = assign.slot(i);
        // A slot that is not a to g shows as an empty cell, and Cell_Shape_Set ignores it, so no
        // bar lights.
        setAssignmentCell(i + 1, isSegmentLetter(c) ? QString(QLatin1Char(c)) : QString());
        Cell_Shape_Set(c, i + 1);
    }
}

BitAssignment TBITFORM::assignment() const
{
    BitAssignment assign;
    for (int i = 0; i < BitAssignment::SlotCount; ++i) {
        const QString cell = assignmentCell(i + 1);
        // Only the first character of each cell counts, and an empty cell becomes a blank slot.
        assign.setSlot(i, cell.isEmpty() ? ' ' : cell.at(0).toLatin1());
    }
    return assign;
}

void TBITFORM::FLCShapeMouseDown(TFLCShape *sender, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // A black bar counts as assigned, so a click frees it. Any other colour counts as free, so a
    // click assigns it.
    if (sender->Brush()->Color() == QColor(Qt::black)) {
        FLCClear(sender);
        ClearDataCell(sender);
    } else {
        FLCSet(sender);
        SetDataCell(sender);
    }
}

void TBITFORM::SetDataCell(TFLCShape *sender)
{
    const int row = m_grid->Row();
    // Overwriting a filled cursor cell takes the bit away from the segment that held it.
    const QString held = assignmentCell(row);
    if (!held.isEmpty()) {
        if (TFLCShape *previous = barOfLetter(held.at(0)))
            FLCClear(previous);
    }
    setAssignmentCell(row, QString(letterOf(sender)));

    // The search for a free row starts below the cursor and then wraps to the top. For example,
    // with 8 bit rows, filling row 8 while row 2 is empty moves the cursor to row 2. A result of 0
    // means every row is filled, and then the cursor stays put.
    int next = firstEmptyRow(row + 1);
    if (next == 0)
        next = firstEmptyRow(FirstAssignmentRow);
    if (next != 0)
        m_grid->setCurrentDirect(LetterColumn, next);
}

void TBITFORM::ClearDataCell(TFLCShape *sender)
{
    const QString letter(letterOf(sender));
    // Every row that holds the letter is emptied, so duplicates from a loaded assignment go too.
    // The cursor does not move.
    for (int row = LastAssignmentRow; row >= FirstAssignmentRow; --row) {
        if (assignmentCell(row) == letter)
            setAssignmentCell(row, QString());
    }
}

void TBITFORM::ALLFLCClear()
{
    for (TFLCShape *bar : m_bars)
        FLCClear(bar);
    for (int row = FirstAssignmentRow; row <= LastAssignmentRow; ++row)
        setAssignmentCell(row, QString());
    m_grid->setCurrentDirect(LetterColumn, FirstAssignmentRow);
}

void TBITFORM::Cell_Shape_Set(char c, int row)
{
    if (!isSegmentLetter(c))
        return;
    setAssignmentCell(row, QString(QLatin1Char(c)));
    // c - 'a' maps 'a' to 'g' onto bars 0 to 6, and the guard above keeps the index in range.
    FLCSet(m_bars[c - 'a']);
}

void TBITFORM::FLCSet(TFLCShape *sender)
{
    // Setting colours through the bar's own brush and pen goes through their change callbacks,
    // which call the bar's StyleChanged.
    sender->Brush()->SetColor(Qt::black);
    sender->Pen()->SetColor(Qt::black);
}

void TBITFORM::FLCClear(TFLCShape *sender)
{
    sender->Brush()->SetColor(Qt::white);
    sender->Pen()->SetColor(Qt::black);
}

void TBITFORM::OKClick()
{
    // Seven filled cells are not enough: they must hold a to g, each once.
    if (!assignment().isComplete()) {
        ErrorBox::show(this, QStringLiteral("ｾｸﾞﾒﾝﾄ割り当て不足です"));
        return;
    }
    setWindowTitle(QStringLiteral("OK"));
    close();
}

void TBITFORM::CanselClick()
{
    setWindowTitle(QStringLiteral("Cansel"));
    close();
}

bool TBITFORM::StringGrid1SelectCell(int col, int row) const
{
    // The cursor may land only on an empty letter cell of a bit row, so the cursor marks a bit
    // that is still free.
    return col == LetterColumn && row >= FirstAssignmentRow && row <= LastAssignmentRow &&
           assignmentCell(row).isEmpty();
}

void TBITFORM::StringGrid1DrawCell(QPainter &canvas, int col, int row, const QRect &rect,
                                   int state) const
{
    canvas.fillRect(rect, canvas.brush());
    const TFont &font = (state & TStringGrid::Current) ? m_currentCellFont : m_cellFont;
    Canvas::drawText(canvas, rect, m_grid->Cells(col, row),
                     Canvas::DT_SINGLELINE | Canvas::DT_BOTTOM | Canvas::DT_CENTER, font);
}

QString TBITFORM::assignmentCell(int row) const
{
    return m_grid->Cells(LetterColumn, row);
}

void TBITFORM::setAssignmentCell(int row, const QString &text)
{
    m_grid->SetCells(LetterColumn, row, text);
}

TFLCShape *TBITFORM::barOfLetter(QChar letter) const
{
    const char c = letter.toLatin1();
    // Any character outside a to g, a blank slot included, has no bar.
    return isSegmentLetter(c) ? m_bars[c - 'a'] : nullptr;
}

int TBITFORM::firstEmptyRow(int from) const
{
    // 0 is the header row, never a bit row, so it can mean that no empty row was found from from
    // onward.
    for (int row = from; row <= LastAssignmentRow; ++row) {
        if (assignmentCell(row).isEmpty())
            return row;
    }
    return 0;
}
