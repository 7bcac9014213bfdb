#include "toolkit/TGraphicControl.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace
{

class Box : public TGraphicControl
{
public:
    Box()
    {
        resize(50, 10);
        connect(this, &TGraphicControl::MouseDown,
                [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                    log << QStringLiteral("down%1@%2,%3").arg(int(button)).arg(x).arg(y);
                });
        connect(this, &TGraphicControl::MouseUp,
                [this](Qt::MouseButton button) { log << QStringLiteral("up%1").arg(int(button)); });
        connect(this, &TGraphicControl::DblClick, [this] { log << QStringLiteral("dbl"); });
    }
    QStringList log;

protected:
    void Paint(QPainter &) override {}
};

// A double-click as the window system delivers it: press, release, then the second press
// as a double-click event, and its release.
void doubleClick(QWidget *widget, Qt::MouseButton button, QPoint first, QPoint second)
{
    QTest::mouseClick(widget, button, {}, first);
    QTest::mouseDClick(widget, button, {}, second);
    QTest::mouseRelease(widget, button, {}, second);
}

TEST(TGraphicControl, EveryPressIsAMouseDownAndALeftDoubleClickFollowsTheSecond)
{
    struct Case {
        Qt::MouseButton button;
        QStringList log;
    };
    const Case cases[] = {
        {Qt::LeftButton, {"down1@1,2", "up1", "down1@3,4", "dbl", "up1"}},
        {Qt::RightButton, {"down2@1,2", "up2", "down2@3,4", "up2"}},
        {Qt::MiddleButton, {"down4@1,2", "up4", "down4@3,4", "up4"}},
    };
    for (const Case &c : cases) {
        Box box;
        doubleClick(&box, c.button, {1, 2}, {3, 4});
        EXPECT_EQ(box.log.join(" "), c.log.join(" ")) << c.button;
    }
}

} // namespace
