/*
 * Checks TBITFORM, a modal dialog that assigns segment letters a to g to eight bit positions with
 * seven clickable bars and a two-column grid whose cursor marks the row to fill. A script of
 * space-separated actions, run by perform, drives the open dialog; cells and litBars read back
 * grid column 1 and the bars filled black. BitFormTest catches every ErrorBox message in errors.
 * Its runWith uses whenModal to act once the dialog is showing, cancels it if the actions left it
 * open, and returns what run returned. The clickCases table covers assigning, freeing, cursor
 * moves and refused OK presses.
 */
#include "dialogs/BIT2IM.h"

#include "support/ControlMouse.h"
#include "support/ModalDriver.h"
#include "support/RecordingPaintDevice.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TPanel.h"
#include "toolkit/TStringGrid.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The text that ErrorBox shows when OK is refused; each refusal adds one copy to errors.
const QString Shortage = QStringLiteral("ｾｸﾞﾒﾝﾄ割り当て不足です");

// The appended space flushes the last word, and runs of spaces give no empty words: "X  g" splits
// into "X" and "g".
std::vector<std::string> split(const std::string &text)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : text + ' ') {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

void clickCell(TBITFORM &form, int col, int row)
{
    TStringGrid *grid = form.StringGrid1();
    // Clicks the centre of the cell's rectangle in the grid's own coordinates.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->CellRect(col, row).center());
}

// Performs space-separated actions: "a".."g" left-clicks a bar, "R:a" / "M:a" right- or
// middle-clicks it, "2:a" double-clicks it, "@c,r" clicks grid cell (c, r), "X" presses CLEAR and
// "OK" presses OK.
void perform(TBITFORM &form, const std::string &actions)
{
    // Actions are checked in order: "X" and "OK" first, then an '@' or '2' prefix, and anything
    // else is a bar click. In "@c,r" only the characters at positions 1 and 3 are read, so c and r
    // are single digits. The last character names the bar, with 'a' giving index 0.
    for (const std::string &action : split(actions)) {
        if (action == "X") {
            QTest::mouseClick(form.Button2(), Qt::LeftButton);
        } else if (action == "OK") {
            QTest::mouseClick(form.OK(), Qt::LeftButton);
        } else if (action[0] == '@') {
            clickCell(form, action[1] - '0', action[3] - '0');
        } else if (action[0] == '2') {
            // A double-click is sent as a click, a double-click and a release, in that order.
            TFLCShape *bar = form.bar(action.back() - 'a');
            ControlMouse::click(bar, Qt::LeftButton);
            ControlMouse::dClick(bar, Qt::LeftButton);
            ControlMouse::release(bar, Qt::LeftButton);
        } else {
            // A plain letter with no prefix is a left click.
            const Qt::MouseButton button = action[0] == 'R'   ? Qt::RightButton
                                           : action[0] == 'M' ? Qt::MiddleButton
                                                              : Qt::LeftButton;
            ControlMouse::click(form.bar(action.back() - 'a'), button);
        }
    }
}

// Rows 1..8 of the assignment column, a blank for an empty cell.
std::string cells(const TBITFORM &form)
{
    // Only the first character of each cell is kept; an untouched form gives eight blanks.
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        const QString cell = form.StringGrid1()->Cells(1, row);
        text += cell.isEmpty() ? ' ' : cell.toStdString()[0];
    }
    return text;
}

std::string litBars(const TBITFORM &form)
{
    std::string lit;
    // A bar counts as lit when its brush is black; letters are added in bar index order.
    for (int i = 0; i < SegmentCount; ++i) {
        if (form.bar(i)->Brush()->Color() == QColor(Qt::black))
            lit += segmentLetter(i);
    }
    return lit;
}

// The next widget in the focus chain that Tab stops at.
QWidget *nextTabStop(QWidget *widget)
{
    // Widgets whose focus policy lacks TabFocus are skipped, as Tab skips them.
    do {
        widget = widget->nextInFocusChain();
    } while (!(widget->focusPolicy() & Qt::TabFocus));
    return widget;
}

std::string slotText(const BitAssignment &assign)
{
    // Turns the assignment's letters into a string; the default assignment reads "abcdefg ".
    return {assign.letters().begin(), assign.letters().end()};
}

class BitFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each error box is recorded instead of shown, so a refused OK does not block the test;
        // TearDown removes the interceptor.
        ErrorBox::setInterceptor(
            [this](const QString &text, QMessageBox::StandardButton) { errors.push_back(text); });
    }
    void TearDown() override { ErrorBox::setInterceptor({}); }

    // Runs dialog on assign, performs actions while it is open and cancels it if they left
    // it open. Returns whether the run was accepted.
    bool runWith(TBITFORM &dialog, BitAssignment &assign, const std::string &actions,
                 const QPoint &topLeft = QPoint(40, 30))
    {
        opened = false;
        // Any other modal window is closed. The caption and frame are saved while the dialog is
        // open, because they change once it closes.
        whenModal([&](QWidget *modal) {
            if (modal != &dialog) {
                modal->close();
                return;
            }
            opened = true;
            captionWhenOpen = dialog.windowTitle();
            frameWhenOpen = dialog.frameGeometry();
            perform(dialog, actions);
            // Cancelling when the actions left the dialog open makes run return.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.Cansel(), Qt::LeftButton);
        });
        return dialog.run(assign, topLeft);
    }

    TBITFORM form;
    std::vector<QString> errors;
    bool opened = false;
    QString captionWhenOpen;
    QRect frameWhenOpen;
};

TEST_F(BitFormTest, LayoutAndInitialState)
{
    // The dialog is fixed in size and shows no system menu, close, minimise or maximise buttons.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("BIT 設定"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.size(), QSize(245, 196));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                    Qt::WindowMinMaxButtonsHint),
              Qt::WindowFlags());

    EXPECT_EQ(form.Panel1()->geometry(), QRect(0, 0, 105, 113));
    // The boxes are listed in bar order a to g; a box wider than high is drawn as stWide, and Tag
    // counts from 1.
    const QRect boxes[SegmentCount] = {{28, 10, 50, 10}, {76, 15, 10, 40}, {76, 55, 10, 40},
                                       {28, 90, 50, 10}, {20, 55, 10, 40}, {20, 15, 10, 40},
                                       {28, 50, 50, 10}};
    for (int i = 0; i < SegmentCount; ++i) {
        TFLCShape *bar = form.bar(i);
        EXPECT_EQ(bar->parentWidget(), form.Panel1());
        EXPECT_EQ(bar->geometry(), boxes[i]) << i;
        EXPECT_EQ(bar->LCShape(), boxes[i].width() > boxes[i].height() ? stWide : stHigh);
        EXPECT_EQ(bar->Tag(), i + 1);
    }
    EXPECT_EQ(litBars(form), "");

    struct Button {
        QPushButton *button;
        QRect box;
        QString caption;
        int fontPixels;
    };
    const Button buttons[] = {{form.OK(), {64, 160, 33, 25}, "OK", 12},
                              {form.Cansel(), {1, 159, 57, 25}, "CANCEL", 11},
                              {form.Button2(), {24, 128, 49, 25}, "CLEAR", 11}};
    for (const Button &b : buttons) {
        EXPECT_EQ(b.button->geometry(), b.box) << b.caption.toStdString();
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->font().pixelSize(), b.fontPixels);
    }
    // Tab leaves the grid for OK, then CANCEL, then CLEAR.
    EXPECT_EQ(nextTabStop(form.StringGrid1()), form.OK());
    EXPECT_EQ(nextTabStop(form.OK()), form.Cansel());
    EXPECT_EQ(nextTabStop(form.Cansel()), form.Button2());

    TStringGrid *grid = form.StringGrid1();
    EXPECT_EQ(grid->geometry(), QRect(112, 0, 129, 193));
    ASSERT_EQ(grid->ColCount(), 2);
    ASSERT_EQ(grid->RowCount(), 9);
    EXPECT_EQ(grid->ColWidths(0), 60);
    EXPECT_EQ(grid->ColWidths(1), 60);
    for (int row = 0; row < 9; ++row)
        EXPECT_EQ(grid->RowHeights(row), row == 4 ? 19 : 20) << row;
    EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("BIT位置"));
    EXPECT_EQ(grid->Cells(1, 0), QStringLiteral("ｾｸﾞﾒﾝﾄ名"));
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(grid->Cells(0, row), QString::number(row - 1) + QStringLiteral("BIT目"));
    EXPECT_EQ(cells(form), "        ");
    // The cursor starts in the assignment column at row 1.
    EXPECT_EQ(QPoint(grid->Col(), grid->Row()), QPoint(1, 1));
}

// Backtab from CLEAR returns to CANCEL, and moving focus does not move the grid cursor.
TEST_F(BitFormTest, TabLeavesTheGridForOkCancelAndClear)
{
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.StringGrid1()->setFocus();
    for (QPushButton *next : {form.OK(), form.Cansel(), form.Button2()}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->text().toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.Cansel());
    EXPECT_EQ(QPoint(form.StringGrid1()->Col(), form.StringGrid1()->Row()), QPoint(1, 1));
    form.hide();
}

TEST_F(BitFormTest, CellTextsAreBoldCentredAndOnTheBottomOfTheirCells)
{
    // Seven letters and one blank cell, so seven letter texts are expected.
    BitAssignment assign("gfedcba ");
    form.showAssignment(assign);
    TStringGrid *grid = form.StringGrid1();
    RecordingPaintDevice device;
    grid->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());

    int letters = 0;
    for (const Record &text : device.texts()) {
        // The point one pixel above the baseline falls inside the text's cell; every text must map
        // to some cell.
        const QPoint cell = grid->MouseToCell(text.baseline.x(), text.baseline.y() - 1);
        ASSERT_NE(cell, QPoint(-1, -1)) << text.text.toStdString();
        EXPECT_TRUE(text.font.bold());
        EXPECT_EQ(text.font.pixelSize(), 12);
        // The header row and the bit column are checked only for font, not for position.
        if (cell.x() != 1 || cell.y() == 0)
            continue;
        // A letter alone in its cell: centred, its descent reaching the cell's bottom.
        ++letters;
        const QRect rect = grid->CellRect(cell.x(), cell.y());
        const QFontMetrics metrics(text.font);
        EXPECT_EQ(text.text, grid->Cells(cell.x(), cell.y()));
        EXPECT_NEAR(text.baseline.x() + metrics.horizontalAdvance(text.text) / 2.0,
                    rect.center().x() + 0.5, 1.0);
        // The descent ends exactly one pixel below the cell's bottom() row, which is the cell's
        // exclusive bottom edge.
        EXPECT_EQ(text.baseline.y() + metrics.descent(), rect.bottom() + 1);
    }
    EXPECT_EQ(letters, 7);
}

// Click sequences on a dialog opened on `start`; the state after them, and the outcome.
struct ClickCase {
    const char *name;
    const char *start;   // the assignment the dialog opens on
    const char *actions; // see perform()
    const char *cells;   // rows 1..8 afterwards, a blank for an empty cell
    const char *lit;     // the lit bars afterwards
    // The grid row of the cursor afterwards; its column is always 1.
    int cursorRow;
    int refusals;       // OK presses refused with the shortage message
    const char *stored; // the assignment after the run; nullptr when cancelled
};

// Tracing "cursor jumps over filled rows": clicking the lit bars a, c and g frees rows 1, 3 and 7;
// @1,3 puts the cursor on the empty row 3; g fills it, and the cursor skips the filled rows 4 to 6
// and stops at 7. Clicking a filled cell, a column 0 cell or the header does not move the cursor,
// and right or middle clicks change nothing.
const ClickCase clickCases[] = {
    {"default opening", "abcdefg ", "OK", "abcdefg ", "abcdefg", 1, 0, "abcdefg "},
    {"clear then g to a", "abcdefg ", "X g f e d c b a OK", "gfedcba ", "abcdefg", 8, 0,
     "gfedcba "},
    {"cursor wraps from row 8", "abcdefg ", "a b @1,8 a", "  cdefga", "acdefg", 1, 0, nullptr},
    {"cursor jumps over filled rows", "abcdefg ", "a c g @1,3 g", " bgdef  ", "bdefg", 7, 0,
     nullptr},
    {"overwriting a filled cursor cell frees its letter", "cabdfg  ", "e", "eabdfg  ", "abdefg", 7,
     0, nullptr},
    {"freed segment refused until reassigned", "abcdefg ", "d OK @1,4 d OK", "abcdefg ", "abcdefg",
     8, 1, "abcdefg "},
    {"refused cells and other buttons", "abcdefg ", "@1,8 @1,3 @0,5 @1,0 @0,0 R:a M:b", "abcdefg ",
     "abcdefg", 8, 0, nullptr},
    {"control byte shows empty", "abcdef\ng", "OK", "abcdef g", "abcdefg", 1, 0, "abcdef g"},
    {"other letter shows empty", "hbcdefga", "OK", " bcdefga", "abcdefg", 1, 0, " bcdefga"},
    {"duplicated letter refused", "aabcdef ", "OK", "aabcdef ", "abcdef", 1, 1, nullptr},
    {"duplicated letter freed", "aabcdef ", "a", "  bcdef ", "bcdef", 1, 0, nullptr},
    {"double-click assigns and frees", "abcdefg ", "X 2:c 2:d d", "  d     ", "d", 4, 0, nullptr},
};

TEST_F(BitFormTest, ClickSequences)
{
    for (const ClickCase &c : clickCases) {
        SCOPED_TRACE(c.name);
        // Each case runs on a new dialog, because a dialog keeps its state between openings.
        TBITFORM fresh;
        BitAssignment assign(c.start);
        const BitAssignment before = assign;
        errors.clear();
        const bool accepted = runWith(fresh, assign, c.actions);

        ASSERT_TRUE(opened);
        EXPECT_EQ(cells(fresh), c.cells);
        EXPECT_EQ(litBars(fresh), c.lit);
        EXPECT_EQ(QPoint(fresh.StringGrid1()->Col(), fresh.StringGrid1()->Row()),
                  QPoint(1, c.cursorRow));
        EXPECT_EQ(errors, std::vector<QString>(c.refusals, Shortage));
        EXPECT_EQ(accepted, c.stored != nullptr);
        // A cancelled run must leave the assignment as it was before.
        EXPECT_EQ(slotText(assign), c.stored ? std::string(c.stored) : slotText(before));
    }
}

TEST_F(BitFormTest, KeepsItsStateBetweenOpenings)
{
    BitAssignment assign;
    EXPECT_FALSE(runWith(form, assign, "X g f"));
    // Once cancelled the title reads "Cansel", while during the run it read "BIT設定", not the
    // initial "BIT 設定".
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cansel"));
    EXPECT_EQ(captionWhenOpen, QStringLiteral("BIT設定"));
    EXPECT_EQ(slotText(assign), "abcdefg ");
    // The grid keeps the edits made before cancelling, even though the stored assignment did not
    // change.
    EXPECT_EQ(cells(form), "gf      ");

    // The next opening shows the assignment again but keeps the cursor; Escape cancels.
    whenModal([&](QWidget *) {
        EXPECT_EQ(cells(form), "abcdefg ");
        EXPECT_EQ(litBars(form), "abcdefg");
        EXPECT_EQ(form.StringGrid1()->Row(), 3);
        form.StringGrid1()->setFocus();
        QTest::keyClick(form.StringGrid1(), Qt::Key_Escape);
        EXPECT_FALSE(form.isVisible());
        if (form.isVisible())
            form.Cansel()->click();
    });
    // Escape in the grid closes the dialog as a cancel, and run returns false.
    EXPECT_FALSE(form.run(assign, QPoint(40, 30)));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Cansel"));

    // A duplicated assignment lights its letters' bars; bar g stays lit as it was.
    assign = BitAssignment("aabcdef ");
    EXPECT_FALSE(runWith(form, assign, ""));
    EXPECT_EQ(cells(form), "aabcdef ");
    EXPECT_EQ(litBars(form), "abcdefg");
    EXPECT_EQ(form.StringGrid1()->Row(), 3);
}

TEST_F(BitFormTest, OpensAtTheGivenPointKeptOnScreen)
{
    BitAssignment assign;
    runWith(form, assign, "", QPoint(40, 30));
    // The frame's top-left corner lands exactly on the requested point.
    EXPECT_EQ(frameWhenOpen.topLeft(), QPoint(40, 30));

    runWith(form, assign, "", QPoint(100000, 100000));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // A point far off screen is moved so that the whole frame fits in the primary screen's
    // available area.
    EXPECT_TRUE(available.contains(frameWhenOpen)) << frameWhenOpen.x() << "," << frameWhenOpen.y();
}

} // namespace
