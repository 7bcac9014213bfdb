/*
 * Tests TGraphicControl through Box, a control that fills its rectangle and logs each mouse signal
 * as text. The logs show which control receives a press, the coordinates it sees (relative to the
 * control, not to the panel) and the order of MouseDown, MouseUp and DblClick. PaintRegions
 * collects which parts of the panel are repainted after a control is moved, resized, hidden or
 * changed. A grab of the panel then checks the pixels.
 */
#include "support/ControlMouse.h"
#include "support/PaintCounter.h"
#include "toolkit/TGraphicControl.h"
#include "toolkit/TPanel.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

// A control that fills its box and logs its mouse events.
class Box : public TGraphicControl
{
public:
    // The default size of 50 x 10 is what the expected repaint regions below assume.
    explicit Box(QWidget *parent, const QString &name = {}, QColor colour = Qt::red)
        : TGraphicControl(parent), m_name(name), m_colour(colour)
    {
        resize(50, 10);
        connect(
            this, &TGraphicControl::MouseDown,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                // An entry reads like "down1@1,2": the name, the button as an integer (1 left, 2
                // right, 4 middle in the cases below), then x,y in control coordinates.
                log << QStringLiteral("%1down%2@%3,%4").arg(m_name).arg(int(button)).arg(x).arg(y);
            });
        connect(this, &TGraphicControl::MouseMove, [this](Qt::KeyboardModifiers, int x, int y) {
            log << QStringLiteral("%1move@%2,%3").arg(m_name).arg(x).arg(y);
        });
        connect(this, &TGraphicControl::MouseUp, [this](Qt::MouseButton button) {
            log << QStringLiteral("%1up%2").arg(m_name).arg(int(button));
        });
        connect(this, &TGraphicControl::DblClick,
                [this] { log << m_name + QStringLiteral("dbl"); });
    }
    QStringList log;

protected:
    void Paint(QPainter &canvas) override { canvas.fillRect(rect(), m_colour); }

private:
    QString m_name;
    QColor m_colour;
};

// The regions a widget is asked to repaint.
class PaintRegions : public QObject
{
public:
    // The filter is installed on construction and stays for the object's lifetime.
    explicit PaintRegions(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint event through, so recording does not change what is
        // drawn.
        return false;
    }
};

// Auto-fill with a gray palette makes the panel's own surface visible in a grab. Waiting for
// exposure makes the later paint events real ones.
struct ShownPanel {
    TPanel panel;
    ShownPanel()
    {
        panel.resize(100, 60);
        panel.setAutoFillBackground(true);
        panel.setPalette(QPalette(Qt::gray));
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
};

TEST(TGraphicControl, EveryPressIsAMouseDownAndALeftDoubleClickFollowsTheSecond)
{
    struct Case {
        Qt::MouseButton button;
        QStringList log;
    };
    // Only the left button adds "dbl", after the second down and before its release; the other
    // buttons give two plain press and release pairs.
    const Case cases[] = {
        {Qt::LeftButton, {"down1@1,2", "up1", "down1@3,4", "dbl", "up1"}},
        {Qt::RightButton, {"down2@1,2", "up2", "down2@3,4", "up2"}},
        {Qt::MiddleButton, {"down4@1,2", "up4", "down4@3,4", "up4"}},
    };
    for (const Case &c : cases) {
        TPanel panel;
        // The panel owns the box, so each loop pass deletes it with its panel.
        auto *box = new Box(&panel);
        box->move(20, 30);
        // A double-click as the window system delivers it: press, release, then the second
        // press as a double-click event, and its release.
        ControlMouse::click(box, c.button, {}, {1, 2});
        ControlMouse::dClick(box, c.button, {}, {3, 4});
        ControlMouse::release(box, c.button, {}, {3, 4});
        EXPECT_EQ(box->log.join(" "), c.log.join(" ")) << c.button;
    }
}

TEST(TGraphicControl, APressGoesToTheTopmostShownControlAndTheDragFollowsIt)
{
    TPanel panel;
    panel.resize(100, 60);
    auto *under = new Box(&panel, "under:");
    auto *over = new Box(&panel, "over:");
    // The hidden box sits exactly over the one added before it, so being added last does not make
    // it take presses while hidden.
    auto *hidden = new Box(&panel, "hidden:");
    over->move(30, 0);
    hidden->move(30, 0);
    hidden->hide();

    // Where they overlap the later control is on top; a hidden one takes nothing.
    QTest::mousePress(&panel, Qt::LeftButton, {}, {35, 5});
    // The drag stays with the pressed control, even over the other one and beyond its box.
    QTest::mouseMove(&panel, {5, 5});
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, {5, 50});
    // Outside every box nothing is passed on.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, {90, 50});
    QTest::mouseClick(&panel, Qt::LeftButton, {}, {10, 5});

    // over is at x 30, so the press at panel 35,5 is 5,5 in it and the move to 5,5 is -25,5. The
    // release at 5,50 lies outside its box and is still delivered.
    EXPECT_EQ(over->log.join(" "), "over:down1@5,5 over:move@-25,5 over:up1");
    // under spans x 0 to 49 and over x 30 to 79, both with y 0 to 9, so 10,5 hits only under and
    // 90,50 hits neither.
    EXPECT_EQ(under->log.join(" "), "under:down1@10,5 under:up1");
    EXPECT_TRUE(hidden->log.isEmpty());
}

TEST(TGraphicControl, TheSurfaceRepaintsWhereAControlWasAndIs)
{
    struct Case {
        const char *what;
        std::function<void(Box &)> change;
        QRegion repainted;
    };
    // The box starts at 10,10, 50 x 10. A move repaints the old and the new rectangle, a resize
    // repaints both sizes, a hide repaints only the old rectangle, and a move to the same place
    // repaints nothing.
    const Case cases[] = {
        {"move", [](Box &b) { b.move(40, 20); }, QRegion(10, 10, 50, 10) + QRect(40, 20, 50, 10)},
        {"resize", [](Box &b) { b.resize(20, 30); },
         QRegion(10, 10, 50, 10) + QRect(10, 10, 20, 30)},
        {"hide", [](Box &b) { b.hide(); }, QRegion(10, 10, 50, 10)},
        {"invalidate", [](Box &b) { b.Invalidate(); }, QRegion(10, 10, 50, 10)},
        {"caption", [](Box &b) { b.SetCaption("x"); }, QRegion(10, 10, 50, 10)},
        {"same place", [](Box &b) { b.move(10, 10); }, QRegion()},
    };
    for (const Case &c : cases) {
        ShownPanel shown;
        Box box(&shown.panel);
        box.move(10, 10);
        // Settling before the filter is installed keeps the paints of showing and placing the box
        // out of the count.
        PaintCounter::settle();
        const PaintRegions regions(&shown.panel);
        c.change(box);
        PaintCounter::settle();
        EXPECT_EQ(regions.painted, c.repainted) << c.what;

        // What the panel shows is the control where it is now, over the panel's own surface.
        const QImage image = shown.panel.grab().toImage();
        // 12,12 lies in the starting rectangle, 45,25 in the box moved to 40,20, and 25,35 in the
        // box resized to 20 x 30.
        for (const QPoint p : {QPoint(12, 12), QPoint(45, 25), QPoint(25, 35)}) {
            const bool covered = box.isVisible() && box.geometry().contains(p);
            EXPECT_EQ(image.pixelColor(p), covered ? QColor(Qt::red) : QColor(Qt::gray))
                << c.what << " at " << p.x() << "," << p.y();
        }
    }
}

} // namespace
