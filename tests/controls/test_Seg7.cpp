/*
 * Checks the seven-segment glyph control TSEG7: the exact integer polygons it hands to a painter
 * for several sizes and offsets, and the pen and brush they are filled with. It also checks that
 * unlit segments and a hidden glyph draw nothing and that the glyph repaints only on real changes.
 * Drawing is captured on a RecordingPaintDevice, whose records hold each call's kind, points, pen
 * and brush. Repaint counts come from a PaintCounter on a glyph shown inside a panel.
 */
#include "controls/Seg7.h"

#include "support/ControlMouse.h"
#include "support/PaintCounter.h"
#include "support/RecordingPaintDevice.h"
#include "toolkit/TPanel.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace
{

// The segments as the polygon operation receives them, in the order A G D B C F E.
using Glyph = std::vector<QPolygon>;

// The glyph's size, the offset passed to PrintTo, and the seven polygons expected in drawing
// order.
struct Example {
    int width, height, x, y;
    Glyph polygons;
};

// Each bar is closed, its last point repeating the first. The third example is the first moved by
// 100,200: A's first point 3,1 becomes 103,201. The 100 by 144 case shows that widths and heights
// scale separately, e.g. A spans x 9 to 88 and D sits at y 136.
const Example examples[] = {
    {31,
     31,
     0,
     0,
     {
         QPolygon({{3, 1}, {7, 0}, {22, 0}, {27, 1}, {22, 3}, {7, 3}, {3, 1}}),
         QPolygon({{3, 14}, {7, 13}, {22, 13}, {27, 14}, {22, 16}, {7, 16}, {3, 14}}),
         QPolygon({{3, 28}, {7, 27}, {22, 27}, {27, 28}, {22, 30}, {7, 30}, {3, 28}}),
         QPolygon({{29, 3}, {24, 5}, {24, 11}, {29, 12}, {29, 3}}),
         QPolygon({{29, 16}, {24, 18}, {24, 25}, {29, 26}, {29, 16}}),
         QPolygon({{1, 3}, {5, 5}, {5, 11}, {1, 12}, {1, 3}}),
         QPolygon({{1, 16}, {5, 18}, {5, 25}, {1, 26}, {1, 16}}),
     }},
    {100,
     144,
     0,
     0,
     {
         QPolygon({{9, 7}, {24, 0}, {72, 0}, {88, 7}, {72, 14}, {24, 14}, {9, 7}}),
         QPolygon({{9, 71}, {24, 64}, {72, 64}, {88, 71}, {72, 78}, {24, 78}, {9, 71}}),
         QPolygon({{9, 136}, {24, 129}, {72, 129}, {88, 136}, {72, 143}, {24, 143}, {9, 136}}),
         QPolygon({{90, 9}, {74, 16}, {74, 62}, {90, 69}, {90, 9}}),
         QPolygon({{90, 73}, {74, 80}, {74, 127}, {90, 134}, {90, 73}}),
         QPolygon({{7, 9}, {22, 16}, {22, 62}, {7, 69}, {7, 9}}),
         QPolygon({{7, 73}, {22, 80}, {22, 127}, {7, 134}, {7, 73}}),
     }},
    {31,
     31,
     100,
     200,
     {
         QPolygon(
             {{103, 201}, {107, 200}, {122, 200}, {127, 201}, {122, 203}, {107, 203}, {103, 201}}),
         QPolygon(
             {{103, 214}, {107, 213}, {122, 213}, {127, 214}, {122, 216}, {107, 216}, {103, 214}}),
         QPolygon(
             {{103, 228}, {107, 227}, {122, 227}, {127, 228}, {122, 230}, {107, 230}, {103, 228}}),
         QPolygon({{129, 203}, {124, 205}, {124, 211}, {129, 212}, {129, 203}}),
         QPolygon({{129, 216}, {124, 218}, {124, 225}, {129, 226}, {129, 216}}),
         QPolygon({{101, 203}, {105, 205}, {105, 211}, {101, 212}, {101, 203}}),
         QPolygon({{101, 216}, {105, 218}, {105, 225}, {101, 226}, {101, 216}}),
     }},
    {236,
     236,
     400,
     600,
     {
         QPolygon(
             {{423, 611}, {460, 600}, {573, 600}, {611, 611}, {573, 623}, {460, 623}, {423, 611}}),
         QPolygon(
             {{423, 717}, {460, 706}, {573, 706}, {611, 717}, {573, 729}, {460, 729}, {423, 717}}),
         QPolygon(
             {{423, 823}, {460, 812}, {573, 812}, {611, 823}, {573, 835}, {460, 835}, {423, 823}}),
         QPolygon({{613, 613}, {575, 625}, {575, 704}, {613, 715}, {613, 613}}),
         QPolygon({{613, 719}, {575, 731}, {575, 810}, {613, 821}, {613, 719}}),
         QPolygon({{421, 613}, {458, 625}, {458, 704}, {421, 715}, {421, 613}}),
         QPolygon({{421, 719}, {458, 731}, {458, 810}, {421, 821}, {421, 719}}),
     }},
};

// Any record that is not an integer polygon fails the test, yet its points are still collected so
// the comparison shows where it came.
Glyph polygonsOf(const RecordingPaintDevice &device)
{
    Glyph polygons;
    for (const Record &r : device.records()) {
        EXPECT_EQ(r.kind, Record::Polygon);
        EXPECT_TRUE(r.integral);
        polygons.push_back(r.points);
    }
    return polygons;
}

// What the glyph's own Paint hands to its canvas.
Glyph paintedPolygons(TSEG7 &glyph)
{
    RecordingPaintDevice device;
    QPainter canvas(&device);
    glyph.paintOn(canvas);
    canvas.end();
    return polygonsOf(device);
}

Glyph printedPolygons(const TSEG7 &glyph, int x, int y)
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    // PrintTo draws at x,y on a painter the caller owns; the glyph's own widget position plays no
    // part.
    glyph.PrintTo(painter, x, y);
    painter.end();
    return polygonsOf(device);
}

// A glyph shown in a window, with a count of its repaints.
struct ShownGlyph {
    // Declared first, so the window exists before the glyph is built as its child.
    TPanel window;
    TSEG7 *glyph = new TSEG7(&window);
    PaintCounter *paints = new PaintCounter(glyph);

    ShownGlyph()
    {
        window.resize(200, 200);
        glyph->setGeometry(10, 10, 31, 31);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Lets the paints of the first showing finish, so they are not counted by later changes.
        PaintCounter::settle();
    }

    int paintsAfter(const std::function<void()> &change) { return paints->paintsAfter(change); }
};

} // namespace

TEST(TSEG7, WorkedExamplesInDrawingOrder)
{
    for (const Example &e : examples) {
        SCOPED_TRACE(testing::Message()
                     << e.width << " x " << e.height << " at " << e.x << "," << e.y);
        // Only the size is set; a new glyph has all segments lit and is drawn.
        TSEG7 glyph;
        glyph.resize(e.width, e.height);
        EXPECT_EQ(printedPolygons(glyph, e.x, e.y), e.polygons);
        // paintOn draws at the glyph's own origin, so only examples placed at 0,0 can be compared
        // with it.
        if (e.x == 0 && e.y == 0) {
            EXPECT_EQ(paintedPolygons(glyph), e.polygons);
        }
    }
}

TEST(TSEG7, SegmentsAreFilledWithTheGlyphsPenAndBrush)
{
    TSEG7 glyph;
    glyph.Pen()->SetColor(Qt::blue);
    glyph.Pen()->SetWidth(2);
    glyph.Brush()->SetColor(Qt::red);
    RecordingPaintDevice device;
    QPainter canvas(&device);
    glyph.paintOn(canvas);
    canvas.end();
    // Seven polygons, one per lit segment.
    ASSERT_EQ(device.polygons().size(), 7u);
    for (const Record &r : device.polygons()) {
        EXPECT_EQ(r.pen.color(), QColor(Qt::blue));
        EXPECT_EQ(r.pen.width(), 2);
        EXPECT_EQ(r.brush.color(), QColor(Qt::red));
        EXPECT_EQ(r.brush.style(), Qt::SolidPattern);
    }
}

TEST(TSEG7, AnUnlitSegmentDrawsNothing)
{
    // all is in drawing order, so slot i holds segment DrawingOrder[i], not segment i; for example
    // slot 1 holds G, and the expected list drops only the slot of the unlit segment.
    const Glyph &all = examples[0].polygons;
    for (int segment = 0; segment < SegmentCount; ++segment) {
        SCOPED_TRACE(testing::Message() << "segment " << segmentLetter(segment));
        TSEG7 glyph;
        glyph.resize(31, 31);
        glyph.setSegment(segment, false);
        Glyph expected;
        for (int i = 0; i < SegmentCount; ++i) {
            if (TSEG7::DrawingOrder[i] != segment)
                expected.push_back(all[i]);
        }
        EXPECT_EQ(paintedPolygons(glyph), expected);
    }
}

TEST(TSEG7, PrintToHandsOverPenAndBrushOnlyWhenDrawn)
{
    RecordingPaintDevice device;
    QPainter painter(&device);
    const QPen callerPen(Qt::green, 5);
    const QBrush callerBrush(Qt::yellow);

    TSEG7 glyph;
    glyph.Brush()->SetColor(Qt::black);

    // Not drawn: nothing is recorded and the caller's settings stay.
    painter.setPen(callerPen);
    painter.setBrush(callerBrush);
    glyph.SetVisible(false);
    // A glyph that is not drawn must leave the caller's pen and brush on the painter.
    glyph.PrintTo(painter, 0, 0);
    EXPECT_EQ(painter.pen(), callerPen);
    EXPECT_EQ(painter.brush(), callerBrush);

    // Drawn but dark: still nothing recorded, but the canvas takes the glyph's settings.
    glyph.SetVisible(true);
    glyph.setPattern(AllDark);
    // An all-dark glyph still sets its pen and brush on the painter before drawing nothing; its
    // pen has not been set, so it is black with width 1.
    glyph.PrintTo(painter, 0, 0);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
    EXPECT_EQ(painter.pen().width(), 1);
    EXPECT_EQ(painter.brush().color(), QColor(Qt::black));
    painter.end();
    // Neither call recorded anything, the hidden glyph nor the dark one.
    EXPECT_TRUE(device.records().empty());
}

TEST(TSEG7, HiddenGlyphPaintsNothingButStaysOnItsParent)
{
    ShownGlyph shown;
    TSEG7 &glyph = *shown.glyph;
    // SetVisible(false) only stops the drawing; the widget stays visible and still takes presses,
    // which emit MouseDown.
    glyph.SetVisible(false);
    EXPECT_TRUE(paintedPolygons(glyph).empty());
    EXPECT_TRUE(glyph.isVisible());

    int presses = 0;
    QObject::connect(&glyph, &TGraphicControl::MouseDown, [&] { ++presses; });
    ControlMouse::press(&glyph, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(presses, 1);
}

TEST(TSEG7, RepaintsOnlyWhenSomethingChanges)
{
    ShownGlyph shown;
    TSEG7 &glyph = *shown.glyph;
    struct Case {
        const char *what;
        std::function<void()> change;
        int paints;
    };
    // The cases run in order on one glyph, so each sees the state the cases before it left.
    // Setting a value equal to the current one must not repaint, while SetSEG_C(false) is a change
    // because C starts lit. The new pattern still repaints once even though the glyph was just
    // hidden.
    const Case cases[] = {
        {"same segment", [&] { glyph.SetSEG_C(true); }, 0},
        {"same Visible", [&] { glyph.SetVisible(true); }, 0},
        {"same pattern", [&] { glyph.setPattern(AllLit); }, 0},
        {"same brush", [&] { glyph.SetBrush(*glyph.Brush()); }, 0},
        {"new segment", [&] { glyph.SetSEG_C(false); }, 1},
        {"new Visible", [&] { glyph.SetVisible(false); }, 1},
        {"new pattern", [&] { glyph.setPattern(AllDark); }, 1},
        {"brush colour", [&] { glyph.Brush()->SetColor(Qt::black); }, 1},
        {"pen colour", [&] { glyph.Pen()->SetColor(Qt::red); }, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown.paintsAfter(c.change), c.paints) << c.what;
}

TEST(TSEG7, DarkSegmentShowsTheSurfaceBeneath)
{
    TPanel surface;
    surface.resize(31, 31);
    surface.setAutoFillBackground(true);
    surface.setPalette(QPalette(Qt::gray));
    auto *glyph = new TSEG7(&surface);
    glyph->resize(31, 31);
    glyph->Brush()->SetColor(Qt::red);
    // Only G is unlit, so the rendered image can show the panel where G would be.
    glyph->SetSEG_G(false);

    QImage image(31, 31, QImage::Format_RGB32);
    surface.render(&image);
    EXPECT_EQ(image.pixelColor(15, 0), QColor(Qt::black)); // outline of A
    EXPECT_EQ(image.pixelColor(15, 1), QColor(Qt::red));   // inside A
    // 15,14 lies inside G's bar in the first example, which spans y 13 to 16, so an unlit G leaves
    // the panel's gray showing.
    EXPECT_EQ(image.pixelColor(15, 14), QColor(Qt::gray)); // where G would be
    EXPECT_EQ(image.pixelColor(27, 20), QColor(Qt::red));  // inside C
    EXPECT_EQ(image.pixelColor(15, 8), QColor(Qt::gray));  // between the segments
}
