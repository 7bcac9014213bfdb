/*
 * Drives the main window through Qt Test and the project's mouse and modal helpers, and checks
 * what a user would meet: the selection and the address on the status line, the picker and
 * bit-position dialogs, copy and paste, the context menu, and the grid's painting. Each fixture
 * test gets a freshly shown TMainForm. A modal dialog is answered by a callback registered with
 * whenModal before the call that opens it, since that call returns only once the dialog closes.
 * Cells are (column, row), 1 to 16 for the body and 0 for the headers, and the status shows code
 * (column - 1) * 16 + (row - 1), so (11, 4) reads 0xA3.
 */
#include "app/GlyphGrid.h"
#include "app/Main.h"
#include "dialogs/BIT2IM.h"
#include "dialogs/Fselect.h"
#include "support/ControlMouse.h"
#include "support/ModalDriver.h"
#include "support/PaintCounter.h"
#include "support/RecordingPaintDevice.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace
{

class MainFormTest : public ::testing::Test
{
protected:
    // Waits for exposure so the simulated mouse and key events reach a shown window; ASSERT_TRUE
    // here ends the test when the wait times out.
    void SetUp() override
    {
        form = std::make_unique<TMainForm>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    GlyphGrid *grid() const { return form->StringGrid1(); }
    // The glyph of a body cell; col and row run from 1 to 16.
    TSEG7 *glyph(int col, int row) const { return form->SegCells(col, row); }
    // The centre of a glyph, in grid coordinates.
    QPoint glyphCentre(int col, int row) const { return glyph(col, row)->geometry().center(); }

    // (15, 15) lies inside the glyph's 31 by 31 box, so the press reaches the glyph itself.
    void clickGlyph(int col, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        ControlMouse::click(glyph(col, row), button, {}, QPoint(15, 15));
    }

    // Freed after each test, so no window outlives its test.
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, StartsAsANewTableWithNothingSelected)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tessaly [新規ファイル]"));
    EXPECT_TRUE(form->statusText().isEmpty());
    // SelCol and SelRow of 0 mean nothing is selected yet, while the grid's current cell is
    // already (1, 1); CellCommandsNeedASelection depends on this start.
    EXPECT_EQ(form->SelCol(), 0);
    EXPECT_EQ(form->SelRow(), 0);
    EXPECT_EQ(grid()->Col(), 1);
    EXPECT_EQ(grid()->Row(), 1);
    for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 16; ++r)
            ASSERT_EQ(glyph(c, r)->pattern(), AllLit);
    EXPECT_EQ(form->copyshape()->pattern(), AllLit);
    // The copied pattern lives in a glyph that is never shown.
    EXPECT_FALSE(form->copyshape()->isVisible());
}

TEST_F(MainFormTest, WindowIsFixedInSizeWithoutMinimizeOrMaximize)
{
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->centralWidget()->width(), TMainForm::ClientWidth);
    EXPECT_EQ(form->centralWidget()->height() + form->statusBar()->height(),
              TMainForm::ClientHeight);
    EXPECT_EQ(grid()->geometry(), QRect(0, 8, 617, 617));
}

TEST_F(MainFormTest, GridGeometryAndHeaders)
{
    // Column c's glyph starts at x = 36c + 1 and row r's at y = 36r - 14, each 31 pixels square:
    // (1, 1) gives (37, 22) and (16, 16) gives (577, 562).
    EXPECT_EQ(glyph(1, 1)->geometry(), QRect(37, 22, 31, 31));
    EXPECT_EQ(glyph(16, 16)->geometry(), QRect(577, 562, 31, 31));
    EXPECT_EQ(glyph(11, 4)->geometry(), QRect(36 * 11 + 1, 36 * 4 - 14, 31, 31));
    EXPECT_EQ(grid()->Cells(0, 0), QStringLiteral("adrs"));
    // Column headers show the high nibble, (c - 1) * 16, and row headers the low one, r - 1.
    EXPECT_EQ(grid()->Cells(1, 0), QStringLiteral("0x00"));
    EXPECT_EQ(grid()->Cells(11, 0), QStringLiteral("0xA0"));
    EXPECT_EQ(grid()->Cells(16, 0), QStringLiteral("0xF0"));
    EXPECT_EQ(grid()->Cells(0, 1), QStringLiteral("0x00"));
    EXPECT_EQ(grid()->Cells(0, 16), QStringLiteral("0x0F"));
    // (396, 129) is one pixel left of and above the glyph of (11, 4), yet still inside that cell;
    // a point past the 617-pixel grid gives (-1, -1).
    EXPECT_EQ(grid()->MouseToCell(36 * 11, 36 * 4 - 15), QPoint(11, 4));
    EXPECT_EQ(grid()->MouseToCell(700, 10), QPoint(-1, -1));
}

TEST_F(MainFormTest, SimpleSetShowsTheAddressOfBodyCellsOnly)
{
    struct Case {
        int col, row;
        QString expected;
    };
    // Order matters: a header or out-of-range cell leaves the status as it was, so (0, 5) and (17,
    // 1) still show (1, 1)'s 0x00, and (3, 0) keeps 0x2A from (3, 11).
    const Case cases[] = {
        {16, 16, "ADR [0xFF]"}, {1, 1, "ADR [0x00]"},  {0, 5, "ADR [0x00]"},
        {17, 1, "ADR [0x00]"},  {3, 11, "ADR [0x2A]"}, {3, 0, "ADR [0x2A]"},
    };
    for (const Case &c : cases) {
        form->SimpleSet(c.col, c.row);
        EXPECT_EQ(form->statusText(), c.expected) << c.col << "," << c.row;
    }
}

TEST_F(MainFormTest, ClickingAGlyphOrItsStripSelectsTheCell)
{
    clickGlyph(11, 4);
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0xA3]"));
    EXPECT_EQ(grid()->Col(), 11);
    EXPECT_EQ(grid()->Row(), 4);

    // The one-pixel strip left of the glyph of column 2, row 3 belongs to the cell.
    const QPoint strip(glyph(2, 3)->x() - 1, glyph(2, 3)->y() + 10);
    // (2, 3) is code 1 * 16 + 2 = 0x12.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, strip);
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x12]"));
    EXPECT_EQ(QPoint(grid()->Col(), grid()->Row()), QPoint(2, 3));
}

TEST_F(MainFormTest, HeaderClicksChangeNothing)
{
    clickGlyph(5, 12);
    // Clicks and a double-click on the corner and on row and column headers must keep (5, 12),
    // code 0x4B, selected.
    const QRect header = grid()->CellRect(7, 0);
    QTest::mouseClick(grid(), Qt::LeftButton, {}, header.center());
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->CellRect(0, 0).center());
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->CellRect(0, 9).center());
    QTest::mouseDClick(grid(), Qt::LeftButton, {}, grid()->CellRect(0, 9).center());
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x4B]"));
    EXPECT_EQ(QPoint(form->SelCol(), form->SelRow()), QPoint(5, 12));
    // No picker opened, so a double-click on a header does not edit.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFormTest, KeyboardMovesSelectAsTheyGo)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers shift;
        QPoint cell;
    };
    // From (16, 2), Tab wraps to the first column of the next row and Backtab back again; PageDown
    // and PageUp go to the last and first rows; Left and Up at (1, 1) stay put.
    const Case moves[] = {
        {Qt::Key_Right, {}, {2, 1}},
        {Qt::Key_Down, {}, {2, 2}},
        {Qt::Key_End, {}, {16, 2}},
        {Qt::Key_Tab, {}, {1, 3}},
        {Qt::Key_Backtab, Qt::ShiftModifier, {16, 2}},
        {Qt::Key_PageDown, {}, {16, 16}},
        {Qt::Key_Home, {}, {1, 16}},
        {Qt::Key_PageUp, {}, {1, 1}},
        {Qt::Key_Left, {}, {1, 1}},
        {Qt::Key_Up, {}, {1, 1}},
    };
    grid()->setFocus();
    for (const Case &move : moves) {
        QTest::keyClick(grid(), static_cast<Qt::Key>(move.key), move.shift);
        EXPECT_EQ(QPoint(grid()->Col(), grid()->Row()), move.cell) << move.key;
    }
    // The final address shows that moving the cursor also selected each cell, not just moved the
    // current cell.
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x00]"));
}

// Opens the picker through trigger, runs actions on it and returns whether one opened.
bool runPicker(const std::function<void()> &trigger, const std::function<void(Tselects *)> &act)
{
    bool opened = false;
    // Registered before trigger runs, as trigger blocks in the dialog; any other modal is closed
    // so trigger returns and opened stays false.
    whenModal([&](QWidget *modal) {
        auto *picker = qobject_cast<Tselects *>(modal);
        if (!picker) {
            modal->close();
            return;
        }
        opened = true;
        act(picker);
    });
    trigger();
    return opened;
}

void clickBar(Tselects *picker, int segment, Qt::MouseButton button = Qt::LeftButton)
{
    ControlMouse::click(picker->bar(segment), button);
}

TEST_F(MainFormTest, EnterAtStartEditsCodeZero)
{
    grid()->setFocus();
    Pattern shown{};
    const bool opened = runPicker([&] { QTest::keyClick(grid(), Qt::Key_Return); },
                                  [&](Tselects *picker) {
                                      // A bar counts as lit when its brush is black.
                                      for (int i = 0; i < SegmentCount; ++i)
                                          shown[i] = picker->bar(i)->Brush()->Color() == Qt::black;
                                      // Clicking bar 6 toggles segment 6, so after OK only that
                                      // segment of the all-lit start is dark.
                                      clickBar(picker, 6);
                                      picker->OK()->click();
                                  });
    ASSERT_TRUE(opened);
    EXPECT_EQ(shown, AllLit);
    EXPECT_EQ(glyph(1, 1)->pattern(), (Pattern{true, true, true, true, true, true, false}));
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x00]"));
}

TEST_F(MainFormTest, PickerShowsTheCellAndWritesBackOnlyOnOk)
{
    // Only segments b and c lit, so the picker's first view is not the all-lit default.
    glyph(3, 3)->setPattern({false, true, true, false, false, false, false});
    struct Case {
        const char *name;
        std::function<void(Tselects *)> finish;
        bool written;
    };
    // Each case starts from the glyph as the previous one left it, hence before is read inside the
    // loop.
    const Case cases[] = {
        {"cancel", [](Tselects *p) { p->Cansel()->click(); }, false},
        {"escape", [](Tselects *p) { QTest::keyClick(p, Qt::Key_Escape); }, false},
        {"ok", [](Tselects *p) { p->OK()->click(); }, true},
    };
    for (const Case &c : cases) {
        const Pattern before = glyph(3, 3)->pattern();
        Pattern shown{};
        runPicker([&] { form->Data_Change(3, 3); },
                  [&](Tselects *picker) {
                      for (int i = 0; i < SegmentCount; ++i)
                          shown[i] = picker->bar(i)->Brush()->Color() == Qt::black;
                      clickBar(picker, 0);                   // a on
                      clickBar(picker, 1);                   // b off
                      clickBar(picker, 1);                   // b on again
                      clickBar(picker, 3, Qt::RightButton);  // ignored
                      clickBar(picker, 4, Qt::MiddleButton); // ignored
                      c.finish(picker);
                  });
        EXPECT_EQ(shown, before) << c.name;
        Pattern expected = before;
        // Net effect of the clicks: segment a toggled once, b twice, the other buttons ignored.
        if (c.written)
            expected[0] = !expected[0];
        EXPECT_EQ(glyph(3, 3)->pattern(), expected) << c.name;
        // (3, 3) is code 2 * 16 + 2 = 0x22.
        EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x22]")) << c.name;
    }
}

// A double-click edits the cell under its second press, which may land on the next cell.
TEST_F(MainFormTest, DoubleClickEditsTheCellOfItsSecondPress)
{
    // Points in grid coordinates: in a glyph, or on the strip left of it, which belongs to the
    // glyph's cell.
    const auto in = [this](int col, int row, QPoint point) {
        // A point given relative to the glyph's top-left, turned into grid coordinates.
        return glyph(col, row)->pos() + point;
    };
    const auto strip = [this](int col, int row, int dy) {
        return glyph(col, row)->pos() + QPoint(-1, dy);
    };
    struct Case {
        const char *name;
        QPoint first, second;
        QPoint edited;
        QString status;
    };
    // In the second case the first press is at y 30 of (5, 5)'s 31-pixel glyph and the second at y
    // 0 of (5, 6), so (5, 6), code 0x45, is edited; the third goes from (2, 3)'s strip to (2,
    // 4)'s, code 0x13.
    const Case cases[] = {
        {"one glyph", in(16, 16, {5, 5}), in(16, 16, {5, 5}), {16, 16}, "ADR [0xFF]"},
        {"from a glyph to the one below",
         in(5, 5, {15, 30}),
         in(5, 6, {15, 0}),
         {5, 6},
         "ADR [0x45]"},
        {"along the strips of two cells", strip(2, 3, 33), strip(2, 4, 0), {2, 4}, "ADR [0x13]"},
    };
    for (const Case &c : cases) {
        const Pattern before = glyph(c.edited.x(), c.edited.y())->pattern();
        const bool opened = runPicker(
            [&] {
                // The single click supplies the first press; the double-click's press is the
                // second one that picks the cell.
                QTest::mouseClick(grid(), Qt::LeftButton, {}, c.first);
                QTest::mouseDClick(grid(), Qt::LeftButton, {}, c.second);
                QTest::mouseRelease(grid(), Qt::LeftButton, {}, c.second);
            },
            [&](Tselects *picker) {
                clickBar(picker, 0);
                picker->OK()->click();
            });
        ASSERT_TRUE(opened) << c.name;
        Pattern expected = before;
        // The picker toggles segment a, so the edited glyph alone must show it flipped.
        expected[0] = !expected[0];
        EXPECT_EQ(glyph(c.edited.x(), c.edited.y())->pattern(), expected) << c.name;
        EXPECT_EQ(form->statusText(), c.status) << c.name;
    }
}

// Opened at the screen's bottom-right corner, the picker and the bit-position dialog keep their
// whole frame on screen from their first showing, title bar and border included.
TEST_F(MainFormTest, DialogsOpenedAtTheScreensCornerKeepTheirFrameOnScreen)
{
    const QRect available = form->screen()->availableGeometry();
    QRect pickerFrame;
    // The cursor is moved to the corner so the picker opens there.
    QCursor::setPos(available.bottomRight());
    ASSERT_TRUE(runPicker([&] { form->Data_Change(1, 1); },
                          [&](Tselects *picker) {
                              pickerFrame = picker->frameGeometry();
                              picker->Cansel()->click();
                          }));
    EXPECT_TRUE(available.contains(pickerFrame))
        << pickerFrame.bottom() << " " << available.bottom();

    // A bit-position dialog of its own, not tied to the fixture's window.
    TBITFORM bitForm;
    const auto openBitForm = [&bitForm](const QPoint &at) {
        QRect frame;
        whenModal([&](QWidget *modal) {
            frame = modal->frameGeometry();
            bitForm.Cansel()->click();
        });
        BitAssignment assign;
        // run returns after the whenModal callback has read the frame and cancelled.
        bitForm.run(assign, at);
        return frame;
    };
    const QRect bitFrame = openBitForm(available.bottomRight());
    EXPECT_TRUE(available.contains(bitFrame)) << bitFrame.bottom() << " " << available.bottom();
    // The frame, not the client area, opens at the point asked for.
    EXPECT_EQ(openBitForm(available.topLeft() + QPoint(10, 10)).topLeft(),
              available.topLeft() + QPoint(10, 10));
}

// The grid draws its glyphs itself: a press on the grid inside a glyph's box reaches that glyph
// in its own coordinates, a press beside it reaches the grid, and a double-click there edits.
TEST_F(MainFormTest, PressesOnTheGridReachTheGlyphUnderThem)
{
    // (-1, -1) marks that the glyph received no MouseDown.
    QPoint glyphPoint(-1, -1);
    QObject::connect(
        glyph(11, 4), &TGraphicControl::MouseDown,
        [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { glyphPoint = QPoint(x, y); });
    QTest::mouseClick(grid(), Qt::LeftButton, {}, glyph(11, 4)->pos() + QPoint(30, 2));
    // The glyph gets the press in its own coordinates, (30, 2), not the grid's.
    EXPECT_EQ(glyphPoint, QPoint(30, 2));
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0xA3]"));

    glyphPoint = QPoint(-1, -1);
    // One pixel left of (11, 5) is its strip: the glyph gets nothing, yet the cell, code 0xA4, is
    // selected.
    QTest::mouseClick(grid(), Qt::LeftButton, {}, glyph(11, 5)->pos() - QPoint(1, 0));
    EXPECT_EQ(glyphPoint, QPoint(-1, -1));
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0xA4]"));

    const bool opened = runPicker(
        [&] {
            QTest::mouseClick(grid(), Qt::LeftButton, {}, glyphCentre(2, 9));
            QTest::mouseDClick(grid(), Qt::LeftButton, {}, glyphCentre(2, 9));
        },
        [&](Tselects *picker) { picker->OK()->click(); });
    EXPECT_TRUE(opened);
    // (2, 9) is code 1 * 16 + 8 = 0x18.
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x18]"));
}

// A changed glyph is repainted once, its neighbours not at all.
TEST_F(MainFormTest, OnlyTheChangedGlyphRepaints)
{
    PaintCounter changed(glyph(6, 6));
    PaintCounter below(glyph(6, 7));
    PaintCounter right(glyph(7, 6));
    // Counts are reset after the pending paints from showing are handled, so only the change's
    // paints are counted.
    PaintCounter::settle();
    changed.reset();
    below.reset();
    right.reset();
    // One segment changes on one glyph only.
    glyph(6, 6)->SetSEG_G(false);
    PaintCounter::settle();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(below.count(), 0);
    EXPECT_EQ(right.count(), 0);
}

TEST_F(MainFormTest, CellCommandsNeedASelection)
{
    // With nothing selected, all three commands must leave every glyph lit and the status empty.
    form->AllShapeTurnOff();
    form->AllShapeCopy();
    form->AllShapePaset();
    for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 16; ++r)
            ASSERT_EQ(glyph(c, r)->pattern(), AllLit);
    EXPECT_TRUE(form->statusText().isEmpty());
}

TEST_F(MainFormTest, CopyKeepsThePatternOfTheMomentAndPastesOntoManyCells)
{
    const Pattern seven{true, true, true, false, false, false, false};
    glyph(2, 8)->setPattern(seven);
    clickGlyph(2, 8);
    form->AllShapeCopy();
    // Turning off the source after copying checks that the copy is a snapshot, not a link to the
    // cell.
    form->AllShapeTurnOff(); // editing the source afterwards does not change the copy
    EXPECT_EQ(glyph(2, 8)->pattern(), AllDark);
    for (int col : {4, 9}) {
        clickGlyph(col, 1);
        form->AllShapePaset();
        EXPECT_EQ(glyph(col, 1)->pattern(), seven);
    }
    // Turn-on acts on the last selected cell, (9, 1).
    form->AllShapeTurnOn();
    EXPECT_EQ(glyph(9, 1)->pattern(), AllLit);
}

TEST_F(MainFormTest, RightClickSelectsAndOpensTheContextMenuBesideThePoint)
{
    const QPoint inGlyph(10, 12);
    const QPoint gridPoint = inGlyph + glyph(6, 2)->pos();
    // The right press selects (6, 2), code 0x51; the context-menu event is sent separately to open
    // the menu.
    ControlMouse::press(glyph(6, 2), Qt::RightButton, {}, inGlyph);
    QContextMenuEvent event(QContextMenuEvent::Mouse, gridPoint, grid()->mapToGlobal(gridPoint));
    QApplication::sendEvent(grid(), &event);
    EXPECT_EQ(form->statusText(), QStringLiteral("ADR [0x51]"));
    EXPECT_EQ(form->LastMousePos(), gridPoint);
    ASSERT_TRUE(form->GridPopup()->isVisible());
    // The menu stands 20 pixels right of the point, measured from the window frame's top-left.
    EXPECT_EQ(form->GridPopup()->pos(),
              form->frameGeometry().topLeft() + QPoint(gridPoint.x() + 20, gridPoint.y()));
    QStringList captions;
    for (QAction *action : form->GridPopup()->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"全点灯", "全消灯", "編集", "コピー", "貼り付け"}));
    form->GridPopup()->actions()[1]->trigger(); // 全消灯
    form->GridPopup()->hide();
    EXPECT_EQ(glyph(6, 2)->pattern(), AllDark);
}

TEST_F(MainFormTest, ContextMenuOnAHeaderActsOnThePreviousSelection)
{
    clickGlyph(3, 3);
    const QPoint header = grid()->CellRect(9, 0).center();
    // A right press on a header leaves the selection at (3, 3), which the menu's actions then act
    // on.
    QTest::mousePress(grid(), Qt::RightButton, {}, header);
    QContextMenuEvent event(QContextMenuEvent::Mouse, header, grid()->mapToGlobal(header));
    QApplication::sendEvent(grid(), &event);
    form->GridPopup()->actions()[1]->trigger();
    form->GridPopup()->hide();
    EXPECT_EQ(glyph(3, 3)->pattern(), AllDark);
    EXPECT_EQ(glyph(9, 1)->pattern(), AllLit);
    // "編集" edits the cell under the request's point: a header, so nothing opens.
    form->GridPopup()->actions()[2]->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainFormTest, TheMenuKeyOpensTheContextMenuAtTheCurrentCell)
{
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Right);
    QTest::keyClick(grid(), Qt::Key_Down);
    // A keyboard request carries no position, so the menu uses the current cell's centre, (2, 2)
    // after Right and Down.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QApplication::sendEvent(grid(), &event);
    EXPECT_EQ(form->LastMousePos(), grid()->CellRect(2, 2).center());
    ASSERT_TRUE(form->GridPopup()->isVisible());
    form->GridPopup()->actions()[1]->trigger(); // 全消灯 on the selected cell
    form->GridPopup()->hide();
    EXPECT_EQ(glyph(2, 2)->pattern(), AllDark);
}

// The grid as the user sees it must be, pixel for pixel, the cells with each glyph's polygons
// drawn over them, whatever short cuts the on-screen drawing takes: every one of the 128
// patterns (each twice), a glyph with its own colours and pen, one that draws nothing.
TEST_F(MainFormTest, TheGridShowsExactlyTheGlyphsPolygons)
{
    // Every code gets the pattern of its own byte.
    for (int code = 0; code < 256; ++code)
        grid()->glyphOfCode(code)->setPattern(fromStoredByte(static_cast<std::uint8_t>(code)));
    // A red brush, a blue 3-unit pen and a hidden glyph check that on-screen drawing honours each
    // glyph's own settings.
    glyph(3, 5)->Brush()->SetColor(Qt::red);
    glyph(7, 2)->Pen()->SetWidth(3);
    glyph(7, 2)->Pen()->SetColor(Qt::blue);
    glyph(12, 9)->SetVisible(false);
    const QImage shown = grid()->grab().toImage();

    // The same cells with every glyph dark, then each glyph drawn through its own polygons.
    std::vector<Pattern> patterns;
    for (int code = 0; code < 256; ++code) {
        patterns.push_back(grid()->glyphOfCode(code)->pattern());
        grid()->glyphOfCode(code)->setPattern(AllDark);
    }
    // The reference: the grid with every glyph dark, then each glyph's real pattern drawn through
    // PrintTo.
    QImage expected = grid()->grab().toImage();
    QPainter painter(&expected);
    for (int code = 0; code < 256; ++code) {
        TSEG7 *g = grid()->glyphOfCode(code);
        g->setPattern(patterns[static_cast<std::size_t>(code)]);
        // The clip keeps each glyph's drawing inside its own box, as on screen.
        painter.setClipRect(g->geometry());
        g->PrintTo(painter, g->x(), g->y());
    }
    painter.end();
    ASSERT_EQ(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(shown, grid()->grab().toImage()) << "a second paint differs from the first";
}

// A repaint of part of the grid draws only the cells under the dirty rectangles, and gives
// there exactly the pixels of a whole repaint.
TEST_F(MainFormTest, RepaintingPartOfTheGridDrawsOnlyThatPart)
{
    glyph(4, 6)->setPattern(fromStoredByte(0x5B));
    const QImage whole = grid()->grab().toImage();
    struct Case {
        const char *what;
        QRegion dirty;
        QStringList texts; // the header texts drawn
    };
    // Header row texts in drawing order, corner first, expected for the strip that crosses only
    // row 0.
    QStringList headerRow{QStringLiteral("adrs")};
    for (int c = 1; c <= 16; ++c)
        headerRow << grid()->Cells(c, 0);
    const Case cases[] = {
        {"two headers far apart",
         QRegion(grid()->CellRect(1, 0)) + grid()->CellRect(16, 0),
         {QStringLiteral("0x00"), QStringLiteral("0xF0")}},
        {"one glyph", glyph(4, 6)->geometry(), {}},
        {"a strip through the header row", QRect(0, 5, 617, 3), headerRow},
        {"a grid line and the cells beside it",
         QRect(grid()->CellRect(3, 3).right(), 30, 3, 200),
         {}},
        {"the corner of four cells", QRect(grid()->CellRect(8, 8).bottomRight(), QSize(4, 4)), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Records the drawing calls; only the text ones are compared.
        RecordingPaintDevice device;
        grid()->render(&device, QPoint(), c.dirty, QWidget::RenderFlags());
        QStringList texts;
        for (const Record &r : device.records()) {
            if (r.kind == Record::Text)
                texts << r.text;
        }
        EXPECT_EQ(texts, c.texts);

        QImage part = whole;
        QPainter painter(&part);
        painter.setClipRegion(c.dirty);
        // The dirty region is painted magenta, then only that region is rendered over it; any
        // pixel the partial repaint misses stays magenta and the comparison fails.
        painter.fillRect(part.rect(), Qt::magenta);
        painter.setClipping(false);
        // render() puts the region's top-left corner at the offset it is given.
        grid()->render(&painter, c.dirty.boundingRect().topLeft(), c.dirty);
        painter.end();
        EXPECT_EQ(part, whole);
    }
}

TEST(MainFormLifetime, ClosingFreesEveryGlyphAndTheMenu)
{
    auto *form = new TMainForm;
    // Closing then posts the window's deletion, which sendPostedEvents runs before the counts are
    // checked.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    int destroyed = 0;
    for (int c = 1; c <= 16; ++c)
        for (int r = 1; r <= 16; ++r)
            QObject::connect(form->SegCells(c, r), &QObject::destroyed, [&] { ++destroyed; });
    bool menuFreed = false;
    QObject::connect(form->GridPopup(), &QObject::destroyed, [&] { menuFreed = true; });
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed, 256);
    EXPECT_TRUE(menuFreed);
}

} // namespace
