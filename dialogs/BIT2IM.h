#pragma once

#include "controls/unishape.h"
#include "model/BitAssignment.h"
#include "model/Pattern.h"
#include "toolkit/TFont.h"

#include <QDialog>

#include <array>

class TPanel;
class QPainter;
class QPushButton;
class TStringGrid;

// The bit-position dialog: seven bars laid out like a digit and a grid that lists bits 0
// to 7 with the segment letter assigned to each. A click on a dark bar assigns its segment
// to the bit at the grid's cursor and moves the cursor on to a free bit; a click on a lit
// bar frees its segment; CLEAR frees everything. OK is accepted only when the segments a
// to g each drive exactly one bit. It is created once and reused; between uses it keeps
// its cells, bars, cursor and caption.
class TBITFORM : public QDialog
{
    Q_OBJECT

public:
    explicit TBITFORM(QWidget *parent = nullptr);

    // Shows assign, places the dialog's top-left corner at topLeft (kept inside the screen)
    // and runs it modally. On OK writes all eight slots into assign and returns true;
    // otherwise leaves assign unchanged and returns false.
    bool run(BitAssignment &assign, const QPoint &topLeft);

    // Writes the eight slots into the assignment cells and lights the bars of their
    // letters; darkens no bar and leaves the cursor where it is.
    void showAssignment(const BitAssignment &assign);
    // The assignment the cells hold: each row's first character, a blank for an empty row.
    BitAssignment assignment() const;

    // The bar of segment 0..6 (a..g); its Tag is segment + 1.
    TFLCShape *bar(int segment) const { return m_bars[segment]; }
    TPanel *Panel1() const { return m_panel; }
    QPushButton *OK() const { return m_ok; }
    QPushButton *Cansel() const { return m_cansel; }
    QPushButton *Button2() const { return m_clear; }
    TStringGrid *StringGrid1() const { return m_grid; }

    void FLCShapeMouseDown(TFLCShape *sender, Qt::MouseButton button);
    void SetDataCell(TFLCShape *sender);
    void ClearDataCell(TFLCShape *sender);
    void ALLFLCClear();
    void Button2Click() { ALLFLCClear(); }
    void Cell_Shape_Set(char c, int row);
    static void FLCSet(TFLCShape *sender);
    static void FLCClear(TFLCShape *sender);
    void OKClick();
    void CanselClick();
    bool StringGrid1SelectCell(int col, int row) const;
    void StringGrid1DrawCell(QPainter &canvas, int col, int row, const QRect &rect,
                             int state) const;

private:
    static constexpr int FirstAssignmentRow = 1;
    static constexpr int LastAssignmentRow = BitAssignment::SlotCount;

    void createBars();
    void createButtons();
    void createGrid();
    void FormCreate();

    QString assignmentCell(int row) const;
    void setAssignmentCell(int row, const QString &text);
    TFLCShape *barOfLetter(QChar letter) const;
    int firstEmptyRow(int from) const;

    std::array<TFLCShape *, SegmentCount> m_bars{};
    TPanel *m_panel = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cansel = nullptr;
    QPushButton *m_clear = nullptr;
    TStringGrid *m_grid = nullptr;
    TFont m_cellFont;
    TFont m_currentCellFont;
};
