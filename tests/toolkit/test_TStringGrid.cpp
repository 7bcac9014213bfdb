/*
 * Tests the keyboard and mouse handling of TStringGrid, placed in GridWindow above a button that
 * follows it in the tab order. The grid's MouseDown and DblClick signals are logged as text. One
 * test switches setTabMovesBetweenCells and checks both the current cell and where focus goes
 * after Tab and Backtab. The other checks that the second press of a double click moves the
 * current cell and is reported as a MouseDown before the DblClick.
 */
#include "toolkit/TStringGrid.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace
{

// A 3 x 3 grid (a 2 x 2 body) followed by a button in the tab order.
class GridWindow : public QWidget
{
public:
    GridWindow()
    {
        auto *layout = new QVBoxLayout(this);
        grid = new TStringGrid(3, 3);
        button = new QPushButton(QStringLiteral("next"));
        layout->addWidget(grid);
        layout->addWidget(button);
        connect(grid, &TStringGrid::MouseDown,
                [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
                    log << QStringLiteral("down@%1,%2").arg(x).arg(y);
                });
        connect(grid, &TStringGrid::DblClick, [this] { log << QStringLiteral("dbl"); });
    }
    // Column first, then row.
    QPoint current() const { return {grid->Col(), grid->Row()}; }

    TStringGrid *grid;
    QPushButton *button;
    QStringList log;
};

TEST(TStringGrid, TabMovesBetweenCellsOnlyWhenTheGridSaysSo)
{
    struct Case {
        bool tabs;
        QPoint afterTab, afterBacktab;
        bool focusLeaves;
    };
    // Starting from body cell 1,1: with tab moves on, Tab goes to 2,1 and Backtab comes back; with
    // them off, the cell stays 1,1 while focus goes to the button and Backtab returns it to the
    // grid.
    const Case cases[] = {
        {true, {2, 1}, {1, 1}, false},
        {false, {1, 1}, {1, 1}, true},
    };
    for (const Case &c : cases) {
        GridWindow window;
        window.grid->setTabMovesBetweenCells(c.tabs);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // Focus is set once the window is active, so the key clicks reach the grid.
        window.grid->setFocus();

        // The keys go to whatever holds focus, so after focus has left, the Backtab is sent from
        // the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window.current(), c.afterTab) << c.tabs;
        EXPECT_EQ(QApplication::focusWidget(),
                  c.focusLeaves ? static_cast<QWidget *>(window.button) : window.grid)
            << c.tabs;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(window.current(), c.afterBacktab) << c.tabs;
        EXPECT_EQ(QApplication::focusWidget(), window.grid) << c.tabs;
    }
}

TEST(TStringGrid, TheSecondPressOfADoubleClickMovesTheCellAndIsAMouseDown)
{
    GridWindow window;
    window.show();
    // Corner points of two different cells; the second press has to land in cell 2,2 and make it
    // current.
    const QPoint first = window.grid->CellRect(1, 1).bottomRight();
    const QPoint second = window.grid->CellRect(2, 2).topLeft();
    QTest::mouseClick(window.grid, Qt::LeftButton, {}, first);
    QTest::mouseDClick(window.grid, Qt::LeftButton, {}, second);
    QTest::mouseRelease(window.grid, Qt::LeftButton, {}, second);
    EXPECT_EQ(window.current(), QPoint(2, 2));
    // Only MouseDown and DblClick are logged, so the releases add nothing: two downs, then "dbl".
    EXPECT_EQ(window.log,
              (QStringList{QStringLiteral("down@%1,%2").arg(first.x()).arg(first.y()),
                           QStringLiteral("down@%1,%2").arg(second.x()).arg(second.y()), "dbl"}));
}

} // namespace
