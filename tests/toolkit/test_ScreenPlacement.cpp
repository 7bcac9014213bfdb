#include "toolkit/ScreenPlacement.h"

#include <gtest/gtest.h>

namespace
{

TEST(ScreenPlacement, KeepsTheWholeWindowInsideTheAvailableArea)
{
    const QRect screen(0, 0, 800, 600);
    const QSize picker(121, 172);
    struct Case {
        QPoint wanted, expected;
    };
    const Case cases[] = {
        {{100, 100}, {100, 100}}, // fits: the corner stays at the cursor
        {{700, 100}, {679, 100}}, // past the right edge
        {{100, 590}, {100, 428}}, // near the bottom: OK stays reachable
        {{790, 595}, {679, 428}}, // bottom-right corner
        {{-20, -5}, {0, 0}},      // left of and above the screen
        {{679, 428}, {679, 428}}, // exactly touching both edges
    };
    for (const Case &c : cases)
        EXPECT_EQ(ScreenPlacement::fitted(c.wanted, picker, screen), c.expected) << c.wanted.x();
    // A second screen to the right keeps its own origin.
    EXPECT_EQ(ScreenPlacement::fitted({1900, 50}, picker, QRect(800, 0, 1200, 900)),
              QPoint(1879, 50));
}

} // namespace
