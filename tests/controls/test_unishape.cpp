/*
 * Checks how TFLCShape paints each of its kinds and caption marks, when it repaints, and how it
 * handles mouse presses. Painting is captured by opening a QPainter on a RecordingPaintDevice and
 * calling paintOn, so each drawing call becomes a Record that tests compare with exact points,
 * rectangles or paths. The geometry tests call the static shapePolygons and insetBox directly with
 * a width, height and pen width, so no control is needed. ShownShape puts a shape in a shown
 * window and counts the repaints a change causes. SquareCoversExactlyItsClassicPixels renders
 * through a TPanel into a QImage and checks single pixels.
 */
#include "controls/unishape.h"

#include "support/ControlMouse.h"
#include "support/PaintCounter.h"
#include "support/RecordingPaintDevice.h"
#include "toolkit/TPanel.h"

#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Builds an unparented control owned by the returned pointer; penWidth defaults to 1, the same
// width a new control starts with.
std::unique_ptr<TFLCShape> makeShape(TFLCShapeType kind, int width, int height, int penWidth = 1)
{
    auto shape = std::make_unique<TFLCShape>();
    shape->SetLCShape(kind);
    shape->resize(width, height);
    shape->Pen()->SetWidth(penWidth);
    return shape;
}

// What the control's Paint hands to its canvas.
void paintInto(TGraphicControl &control, QPaintDevice &device)
{
    // The painter is destroyed when this function returns, so all painting has ended before a
    // caller reads the device's records.
    QPainter canvas(&device);
    control.paintOn(canvas);
}

std::vector<Record> recordPaint(TGraphicControl &control)
{
    // The device exists only inside this call, and its records are returned by value.
    RecordingPaintDevice device;
    paintInto(control, device);
    return device.records();
}

std::vector<QPolygon> paintedPolygons(TGraphicControl &control)
{
    std::vector<QPolygon> polygons;
    // Every record must be an integer polygon; a record of another kind still has its points
    // appended, but the expectations fail the test.
    for (const Record &r : recordPaint(control)) {
        EXPECT_EQ(r.kind, Record::Polygon);
        EXPECT_TRUE(r.integral);
        polygons.push_back(r.points);
    }
    return polygons;
}

// A classic rectangle (left, top, exclusive right and bottom) as the control hands it to
// QPainter, whose stroke adds one pixel to the right and bottom.
QRect strokedRect(int left, int top, int right, int bottom)
{
    // The width and height shrink by one so that the stroke's extra pixel lands on the classic
    // exclusive edge: strokedRect(0, 0, 65, 65) gives QRect(0, 0, 64, 64), which covers pixels 0
    // to 64 once stroked.
    return QRect(left, top, right - left - 1, bottom - top - 1);
}

// A shape shown in a window, with a count of its repaints.
struct ShownShape {
    // The window is declared first, so it exists before the shape is created with it as parent;
    // shape and paints are not deleted here.
    TPanel window;
    TFLCShape *shape = new TFLCShape(&window);
    PaintCounter *paints = new PaintCounter(shape);

    ShownShape()
    {
        // The paints from showing the window are waited out and then the count is reset, so that
        // each test counts only from zero.
        window.resize(200, 200);
        shape->move(10, 10);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintCounter::settle();
        paints->reset();
    }

    // Returns the number of repaints that running change causes.
    int paintsAfter(const std::function<void()> &change) { return paints->paintsAfter(change); }
};

} // namespace

// A new control is 65 x 65 and of kind stMark1 with its mark at (0, 0); with an empty caption its
// paint draws nothing.
TEST(TFLCShape, NewControlIsAnEmptyMarkWithDefaultStyle)
{
    TFLCShape shape;
    EXPECT_EQ(shape.size(), QSize(65, 65));
    EXPECT_EQ(shape.LCShape(), stMark1);
    EXPECT_EQ(shape.Markx(), 0);
    EXPECT_EQ(shape.Marky(), 0);
    EXPECT_EQ(shape.Pen()->Color(), QColor(Qt::black));
    EXPECT_EQ(shape.Pen()->Width(), 1);
    EXPECT_EQ(shape.Brush()->Color(), QColor(Qt::white));
    EXPECT_EQ(shape.Brush()->Style(), Qt::SolidPattern);
    EXPECT_TRUE(shape.Caption().isEmpty());
    EXPECT_TRUE(recordPaint(shape).empty());
}

// The dialog bars stWide and stHigh do not shrink with the pen width, unlike the other kinds: pen
// widths 0 to 3 all give the same points.
TEST(TFLCShape, DialogBarsKeepTheirPointsForEveryPenWidth)
{
    struct Case {
        TFLCShapeType kind;
        int width, height;
        QPolygon points;
    };
    // Both bars have pointed ends; in 50 x 10 stWide reaches x = 0 and x = 49 at mid-height y = 4,
    // and each polygon is closed by repeating its first point.
    const Case cases[] = {
        {stWide, 50, 10, QPolygon({{0, 4}, {4, 0}, {44, 0}, {49, 4}, {44, 9}, {4, 9}, {0, 4}})},
        {stHigh, 10, 40, QPolygon({{4, 0}, {0, 3}, {0, 35}, {4, 39}, {9, 35}, {9, 3}, {4, 0}})},
    };
    for (const Case &c : cases) {
        for (int penWidth : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", pen " << penWidth);
            auto shape = makeShape(c.kind, c.width, c.height, penWidth);
            const std::vector<QPolygon> polygons = paintedPolygons(*shape);
            ASSERT_EQ(polygons.size(), 1u);
            EXPECT_EQ(polygons[0], c.points);
        }
    }
}

TEST(TFLCShape, PolygonKindsInAFiftyByTenBox)
{
    // W = 49, H = 9; the inset box is 50 x 10. The products come before the divisions.
    struct Case {
        TFLCShapeType kind;
        std::vector<QPolygon> polygons;
    };
    const Case cases[] = {
        {stLHRL, {QPolygon({{0, 0}, {9, 0}, {49, 7}, {49, 9}, {39, 9}, {0, 1}, {0, 0}})}},
        {stRHLL, {QPolygon({{49, 0}, {49, 1}, {9, 9}, {0, 9}, {0, 7}, {39, 0}, {49, 0}})}},
        {stDelta1, {QPolygon({{0, 0}, {49, 0}, {24, 10}, {0, 0}})}},
        {stDelta2, {QPolygon({{49, 9}, {0, 9}, {25, 0}, {49, 9}})}},
        {stDelta3, {QPolygon({{0, 0}, {0, 9}, {49, 4}, {0, 0}})}},
        {stDelta4, {QPolygon({{49, 0}, {49, 9}, {0, 4}, {49, 0}})}},
        {stTangle1, {QPolygon({{49, 9}, {44, 0}, {0, 0}, {4, 9}, {49, 9}})}},
        {stTangle2, {QPolygon({{0, 9}, {4, 0}, {49, 0}, {44, 9}, {0, 9}})}},
        {stwTangle1, {QPolygon({{49, 9}, {44, 0}, {4, 0}, {0, 9}, {49, 9}})}},
        {stwTangle2, {QPolygon({{0, 0}, {4, 9}, {44, 9}, {49, 0}, {0, 0}})}},
        {stmult,
         {QPolygon({{49, 9}, {46, 6}, {7, 6}, {10, 9}, {49, 9}}),
          QPolygon({{44, 5}, {41, 3}, {3, 3}, {6, 5}, {44, 5}}),
          QPolygon({{40, 2}, {36, 0}, {0, 0}, {2, 2}, {40, 2}})}},
    };
    // Every kind is drawn in 50 x 10 with pen 1; stmult is the only kind here that paints more
    // than one polygon, three stacked strips.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        auto shape = makeShape(c.kind, 50, 10);
        EXPECT_EQ(paintedPolygons(*shape), c.polygons);
    }
}

// A pen of width 2 shrinks the inset box by one, which moves stDelta1's tip from y 10 to 9 and
// stDelta2's tip from x 25 to 24.
TEST(TFLCShape, TriangleTipsFollowTheInsetBox)
{
    struct Case {
        TFLCShapeType kind;
        int penWidth;
        QPoint tip;
    };
    const Case cases[] = {
        {stDelta1, 1, {24, 10}},
        {stDelta1, 2, {24, 9}},
        {stDelta2, 1, {25, 0}},
        {stDelta2, 2, {24, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", pen " << c.penWidth);
        // The static shapePolygons gives the same polygons the control paints, without building a
        // control.
        const std::vector<QPolygon> polygons = TFLCShape::shapePolygons(c.kind, 50, 10, c.penWidth);
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_EQ(polygons[0].at(2), c.tip);
    }
}

TEST(TFLCShape, NarrowBoxesTruncateTowardZero)
{
    // Width 1: W is 0, so every x is 0.
    for (int kind = stWide; kind <= stmult; ++kind) {
        for (const QPolygon &polygon : TFLCShape::shapePolygons(TFLCShapeType(kind), 1, 10, 1)) {
            for (const QPoint &p : polygon)
                EXPECT_EQ(p.x(), 0) << "kind " << kind;
        }
    }
    // Width 0: W is -1, and -9 div 10 is 0, not -1.
    const std::vector<QPolygon> wide = TFLCShape::shapePolygons(stWide, 0, 10, 1);
    ASSERT_EQ(wide.size(), 1u);
    // Only the point (-1, 4) lies left of zero; the other x values truncate to 0.
    EXPECT_EQ(wide[0], QPolygon({{0, 4}, {0, 0}, {0, 0}, {-1, 4}, {0, 9}, {0, 9}, {0, 4}}));
}

// The cases show the rule: the box is offset by pen width div 2 and shrinks by pen width minus
// one, so pen 3 gives (1, 1) and 63; pens 0 and 1 agree. Square and circle kinds use es, the
// shorter side, centred in the longer one: 50 x 10 gives x0 = (50 - 10) / 2 = 20.
TEST(TFLCShape, InsetBox)
{
    struct Case {
        TFLCShapeType kind;
        int width, height, penWidth;
        TFLCShape::InsetBox box;
    };
    const Case cases[] = {
        {stRectangle, 65, 65, 0, {0, 0, 65, 65, 65}}, {stRectangle, 65, 65, 1, {0, 0, 65, 65, 65}},
        {stRectangle, 65, 65, 2, {1, 1, 64, 64, 64}}, {stRectangle, 65, 65, 3, {1, 1, 63, 63, 63}},
        {stRectangle, 65, 65, 4, {2, 2, 62, 62, 62}}, {stRectangle, 50, 10, 1, {0, 0, 50, 10, 10}},
        {stSquare, 50, 10, 1, {20, 0, 10, 10, 10}},   {stSquare, 50, 10, 2, {21, 1, 9, 9, 9}},
        {stCircle, 10, 40, 1, {0, 15, 10, 10, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", pen " << c.penWidth
                                        << ", kind " << int(c.kind));
        const TFLCShape::InsetBox box = TFLCShape::insetBox(c.kind, c.width, c.height, c.penWidth);
        // The fields are streamed so that a failure shows the box that was actually computed.
        EXPECT_EQ(box, c.box) << box.x0 << "," << box.y0 << " " << box.ew << "x" << box.eh << " es "
                              << box.es;
    }
}

TEST(TFLCShape, RectangleKindsDrawTheInsetBox)
{
    struct Case {
        TFLCShapeType kind;
        int width, height, penWidth;
        Record::Kind drawn;
        QRect rect;
    };
    // With pen 2 the square's left and top move in by one while the exclusive right and bottom
    // stay at 30 and 10, which matches the 9 x 9 inset box.
    const Case cases[] = {
        {stRectangle, 65, 65, 1, Record::Rect, strokedRect(0, 0, 65, 65)},
        {stSquare, 50, 10, 1, Record::Rect, strokedRect(20, 0, 30, 10)},
        {stSquare, 50, 10, 2, Record::Rect, strokedRect(21, 1, 30, 10)},
        {stEllipse, 65, 65, 3, Record::Ellipse, strokedRect(1, 1, 64, 64)},
        {stCircle, 10, 40, 1, Record::Ellipse, strokedRect(0, 15, 10, 25)},
        {stRoundRect, 65, 65, 1, Record::Path, strokedRect(0, 0, 65, 65)},
        {stRoundSquare, 50, 10, 1, Record::Path, strokedRect(20, 0, 30, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind));
        auto shape = makeShape(c.kind, c.width, c.height, c.penWidth);
        const std::vector<Record> records = recordPaint(*shape);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].kind, c.drawn);
        EXPECT_EQ(records[0].rect, c.rect);
    }
}

TEST(TFLCShape, RoundedCornersAreAQuarterOfTheShorterSide)
{
    // 65 x 65: corners 16 wide and high, so the outline leaves the left edge 8 below the top.
    auto shape = makeShape(stRoundRect, 65, 65);
    const std::vector<Record> records = recordPaint(*shape);
    ASSERT_EQ(records.size(), 1u);
    // The first element of the path is the point where the rounded outline starts.
    const QPointF start = records[0].path.elementAt(0);
    EXPECT_DOUBLE_EQ(start.x(), 0.0);
    // The path coordinates are floating point, so the y value is checked within a tolerance.
    EXPECT_NEAR(start.y(), 8.0, 1e-9);
}

TEST(TFLCShape, SquareCoversExactlyItsClassicPixels)
{
    // stSquare in 50 x 10 covers the columns 20 to 29: outline black, inside the brush.
    TPanel surface;
    // render with DrawChildren alone paints the child shape over the green fill without the
    // panel's background, so pixels the shape does not cover stay green.
    surface.resize(50, 10);
    // The shape has surface as its parent and is not deleted here.
    auto *shape = new TFLCShape(&surface);
    shape->SetLCShape(stSquare);
    shape->resize(50, 10);
    shape->Brush()->SetColor(Qt::red);
    QImage image(50, 10, QImage::Format_RGB32);
    image.fill(Qt::green);
    surface.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);

    // Columns 19 and 30 lie just outside the square, columns 20 and 29 and rows 0 and 9 are its
    // outline, and (25, 5) is its inside.
    EXPECT_EQ(image.pixelColor(19, 5), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(25, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(25, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(25, 9), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(29, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::green));
}

// Each mark coordinate outside 0 to 65 is reset to 0 on its own: (70, 10) becomes (0, 10), while
// 65 equals the box's extent and is kept.
TEST(TFLCShape, Mark1BringsTheMarkIntoTheInsetBox)
{
    struct Case {
        int markx, marky;
        QPoint corrected;
    };
    const Case cases[] = {
        {70, 10, {0, 10}},
        {65, 65, {65, 65}},
        {-1, 66, {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mark " << c.markx << "," << c.marky);
        TFLCShape shape;
        shape.SetMarkx(c.markx);
        shape.SetMarky(c.marky);
        // Painting is what corrects the mark; the records are not needed.
        recordPaint(shape);
        EXPECT_EQ(QPoint(shape.Markx(), shape.Marky()), c.corrected);
    }
}

// The correction made during paint changes Markx again, which causes one more repaint: two in
// total.
TEST(TFLCShape, Mark1CorrectionRepaintsOnceMore)
{
    ShownShape shown;
    EXPECT_EQ(shown.paintsAfter([&] { shown.shape->SetMarkx(70); }), 2);
    EXPECT_EQ(shown.shape->Markx(), 0);
}

TEST(TFLCShape, Mark1DrawsTheCaptionAtTheMark)
{
    RecordingPaintDevice device;
    TFLCShape shape;
    shape.SetCaption(QStringLiteral("a"));
    shape.SetMarkx(5);
    shape.SetMarky(7);
    shape.Brush()->SetColor(Qt::yellow);
    shape.Font()->SetColor(Qt::blue);
    paintInto(shape, device);

    // The metrics must come from the same device that the control painted on, so that they match
    // what it measured.
    const QFontMetrics metrics(shape.Font()->toQFont(), &device);
    const std::vector<Record> &records = device.records();
    // The brush fills a box as wide as the caption's advance and as high as the font, at the mark;
    // the text follows with its baseline one ascent below the mark.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, Record::Rect);
    EXPECT_EQ(records[0].rect, QRect(5, 7, metrics.horizontalAdvance("a"), metrics.height()));
    EXPECT_EQ(records[0].brush.color(), QColor(Qt::yellow));
    EXPECT_EQ(records[1].kind, Record::Text);
    EXPECT_EQ(records[1].text, QStringLiteral("a"));
    EXPECT_EQ(records[1].baseline, QPoint(5, 7 + metrics.ascent()));
    EXPECT_EQ(records[1].pen.color(), QColor(Qt::blue));

    // With a clear brush only the text is drawn.
    shape.Brush()->SetStyle(Qt::NoBrush);
    const std::vector<Record> clear = recordPaint(shape);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].kind, Record::Text);
}

// Pen width 3 gives an inset size of 63, yet the fill and the text clip both start at (0, 0)
// rather than at the inset offset.
TEST(TFLCShape, Mark2FillsAndClipsToTheInsetSize)
{
    RecordingPaintDevice device;
    auto shape = makeShape(stMark2, 65, 65, 3);
    shape->SetCaption(QStringLiteral("abc"));
    paintInto(*shape, device);

    const QFontMetrics metrics(shape->Font()->toQFont(), &device);
    const std::vector<Record> &records = device.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, Record::Rect);
    EXPECT_EQ(records[0].rect, QRect(0, 0, 63, 63));
    EXPECT_EQ(records[0].brush.color(), QColor(Qt::white));
    EXPECT_EQ(records[1].kind, Record::Text);
    EXPECT_EQ(records[1].baseline, QPoint(0, metrics.ascent()));
    EXPECT_EQ(records[1].clip, QRect(0, 0, 63, 63));

    // Once the brush is clear, only the text is drawn, with no filled box.
    shape->Brush()->SetStyle(Qt::NoBrush);
    const std::vector<Record> clear = recordPaint(*shape);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].kind, Record::Text);
}

TEST(TFLCShape, RepaintsOnlyWhenSomethingChanges)
{
    ShownShape shown;
    TFLCShape &shape = *shown.shape;
    shape.SetLCShape(stWide);
    shape.SetMarkx(5);
    // The setup changes are waited out so their repaints are not counted by the cases.
    PaintCounter::settle();

    struct Case {
        const char *what;
        std::function<void()> change;
        int paints;
    };
    // Setting the current value, or assigning an object its own settings, must not repaint;
    // changing a property through the owned pen, brush or font must repaint exactly once.
    const Case cases[] = {
        {"same kind", [&] { shape.SetLCShape(stWide); }, 0},
        {"same Markx", [&] { shape.SetMarkx(5); }, 0},
        {"same Marky", [&] { shape.SetMarky(0); }, 0},
        {"own pen", [&] { shape.SetPen(*shape.Pen()); }, 0},
        {"own brush", [&] { shape.SetBrush(*shape.Brush()); }, 0},
        {"own font", [&] { shape.SetFont(*shape.Font()); }, 0},
        {"new kind", [&] { shape.SetLCShape(stHigh); }, 1},
        {"new Markx", [&] { shape.SetMarkx(6); }, 1},
        {"new Marky", [&] { shape.SetMarky(3); }, 1},
        {"brush colour", [&] { shape.Brush()->SetColor(Qt::black); }, 1},
        {"pen width", [&] { shape.Pen()->SetWidth(2); }, 1},
        {"font colour", [&] { shape.Font()->SetColor(Qt::red); }, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shown.paintsAfter(c.change), c.paints) << c.what;
}

// SetBrush, SetPen and SetFont copy the settings into the objects the control owns; the Brush()
// pointer stays the same.
TEST(TFLCShape, AssigningCopiesSettingsIntoTheOwnObjects)
{
    TFLCShape shape;
    TBrush *ownBrush = shape.Brush();
    TBrush black;
    black.SetColor(Qt::black);
    shape.SetBrush(black);
    EXPECT_EQ(shape.Brush(), ownBrush);
    EXPECT_EQ(ownBrush->Color(), QColor(Qt::black));

    TPen wide;
    wide.SetWidth(3);
    shape.SetPen(wide);
    EXPECT_EQ(shape.Pen()->Width(), 3);

    TFont font;
    font.SetHeight(20);
    shape.SetFont(font);
    EXPECT_EQ(shape.Font()->Height(), 20);
}

// (0, 9) lies outside the stWide polygon, which runs from (0, 4) to (4, 9), yet the press still
// reaches MouseDown: the whole rectangle takes presses.
TEST(TFLCShape, PressOnACornerBesideTheFigureReachesMouseDown)
{
    ShownShape shown;
    TFLCShape &shape = *shown.shape;
    shape.SetLCShape(stWide);
    shape.resize(50, 10);
    QPoint pressed(-1, -1);
    // The handler stores the press position in the control's own coordinates.
    QObject::connect(
        &shape, &TGraphicControl::MouseDown,
        [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { pressed = QPoint(x, y); });
    // QTest takes the point (0, 0) for "the centre", so use the other corners.
    ControlMouse::press(&shape, Qt::LeftButton, Qt::NoModifier, QPoint(0, 9));
    EXPECT_EQ(pressed, QPoint(0, 9));
    ControlMouse::press(&shape, Qt::LeftButton, Qt::NoModifier, QPoint(49, 0));
    EXPECT_EQ(pressed, QPoint(49, 0));
}
