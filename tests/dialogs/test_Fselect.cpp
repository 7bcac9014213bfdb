/*
 * Tests check the Tselects picker dialog: its fixed title, size and missing close and system-menu
 * buttons, where its bars and buttons sit, how OK, CANCEL and Escape set the title and acceptance
 * and hide it, how mouse presses toggle a bar between white and black, and how placeAt keeps the
 * window on screen. Each test builds its own picker, so no state passes between tests.
 */
#include "dialogs/Fselect.h"
#include "support/ControlMouse.h"

#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

TEST(Tselects, LayoutOfBarsAndButtons)
{
    Tselects picker;
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Data Select"));
    EXPECT_EQ(picker.size(), QSize(115, 146));
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(picker.windowFlags() & Qt::WindowSystemMenuHint);
    struct Bar {
        TFLCShapeType kind;
        QRect box;
    };
    // Entries are in bar index order and each QRect is x, y, width, height. The numbers give the
    // order top, upper right, lower right, bottom, lower left, upper left, middle; for example,
    // bar 1 at x 76 overlaps the right end of bar 0, which spans x 28 to 77.
    const Bar bars[] = {
        {stWide, {28, 10, 50, 10}}, {stHigh, {76, 15, 10, 40}}, {stHigh, {76, 55, 10, 40}},
        {stWide, {28, 90, 50, 10}}, {stHigh, {20, 55, 10, 40}}, {stHigh, {20, 15, 10, 40}},
        {stWide, {28, 50, 50, 10}},
    };
    // The loop runs to SegmentCount, so the table must hold at least that many entries; streaming
    // i names the failing bar.
    for (int i = 0; i < SegmentCount; ++i) {
        EXPECT_EQ(picker.bar(i)->LCShape(), bars[i].kind) << i;
        EXPECT_EQ(picker.bar(i)->geometry(), bars[i].box) << i;
        EXPECT_EQ(picker.bar(i)->Brush()->Color(), QColor(Qt::white)) << i;
    }
    EXPECT_EQ(picker.OK()->geometry(), QRect(72, 112, 33, 25));
    // Cansel sits one pixel higher than OK (y 111 against 112) and is 57 pixels wide against 33.
    EXPECT_EQ(picker.Cansel()->geometry(), QRect(9, 111, 57, 25));
    EXPECT_EQ(picker.OK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(picker.Cansel()->text(), QStringLiteral("CANCEL"));
}

TEST(Tselects, ButtonsAndEscapeSetTheCaption)
{
    struct Case {
        const char *name;
        std::function<void(Tselects &)> press;
        QString caption;
    };
    // The caption is the title left after closing: OK gives "OK", while CANCEL and Escape both
    // give "Cansel", and accepted() must be true only for the OK case.
    const Case cases[] = {
        {"OK", [](Tselects &p) { p.OK()->click(); }, "OK"},
        {"CANCEL", [](Tselects &p) { p.Cansel()->click(); }, "Cansel"},
        {"Escape", [](Tselects &p) { QTest::keyClick(&p, Qt::Key_Escape); }, "Cansel"},
    };
    for (const Case &c : cases) {
        Tselects picker;
        // The picker is shown first so that isVisible() turning false proves the press closed it.
        picker.show();
        c.press(picker);
        EXPECT_EQ(picker.windowTitle(), c.caption) << c.name;
        EXPECT_EQ(picker.accepted(), c.caption == "OK") << c.name;
        EXPECT_FALSE(picker.isVisible()) << c.name;
    }
}

TEST(Tselects, OnlyALeftClickTogglesABar)
{
    Tselects picker;
    TFLCShape *bar = picker.bar(3);
    // A red pen makes the check meaningful: it stays red after the right and middle clicks, so
    // those clicks left the pen alone, and it turns black after the left click.
    bar->Pen()->SetColor(Qt::red);
    ControlMouse::click(bar, Qt::RightButton);
    ControlMouse::click(bar, Qt::MiddleButton);
    EXPECT_EQ(bar->Brush()->Color(), QColor(Qt::white));
    EXPECT_EQ(bar->Pen()->Color(), QColor(Qt::red));
    ControlMouse::click(bar, Qt::LeftButton);
    EXPECT_EQ(bar->Brush()->Color(), QColor(Qt::black));
    EXPECT_EQ(bar->Pen()->Color(), QColor(Qt::black));
    bar->Brush()->SetColor(Qt::blue); // any colour but black turns black
    ControlMouse::click(bar, Qt::LeftButton);
    EXPECT_EQ(bar->Brush()->Color(), QColor(Qt::black));
    // A second left click on a black bar turns it back to white, so the toggle depends on the
    // brush being black.
    ControlMouse::click(bar, Qt::LeftButton);
    EXPECT_EQ(bar->Brush()->Color(), QColor(Qt::white));
}

TEST(Tselects, EachPressOfADoubleClickTogglesABar)
{
    struct Case {
        Qt::MouseButton button;
        QColor after;
    };
    const Case cases[] = {{Qt::LeftButton, Qt::white}, {Qt::RightButton, Qt::white}};
    for (const Case &c : cases) {
        Tselects picker;
        TFLCShape *bar = picker.bar(6);
        ControlMouse::click(bar, c.button);
        // For the left button the single click turns the bar black and the double-click press
        // turns it back, so white is expected after the release.
        ControlMouse::dClick(bar, c.button);
        ControlMouse::release(bar, c.button);
        EXPECT_EQ(bar->Brush()->Color(), c.after) << c.button;
    }
}

TEST(Tselects, OpensAtTheCursorButStaysOnScreen)
{
    Tselects picker;
    const QRect screen = picker.screen()->availableGeometry();
    picker.placeAt(screen.topLeft() + QPoint(40, 30));
    EXPECT_EQ(picker.pos(), screen.topLeft() + QPoint(40, 30));
    // A point 5 pixels from the bottom right corner would push the frame off screen, so the window
    // must move until frameGeometry, title bar included, lies inside the available area.
    picker.placeAt(screen.bottomRight() - QPoint(5, 5));
    EXPECT_TRUE(screen.contains(picker.frameGeometry()));
}

} // namespace
