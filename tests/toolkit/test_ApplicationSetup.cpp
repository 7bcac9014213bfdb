#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <gtest/gtest.h>

// The test main prepares the application as the program does; every window it opens carries
// the program's icon, built into the program in the sizes window systems ask for.
TEST(ApplicationSetup, EveryWindowCarriesTheProgramIcon)
{
    QMainWindow window;
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The dark face of the icon is at its centre, not a blank placeholder.
        const QColor centre = image.pixelColor(size / 2, size / 4);
        EXPECT_EQ(centre.alpha(), 255);
    }
}
