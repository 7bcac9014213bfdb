/*
 * Checks that RecordingPaintDevice turns each QPainter call into a Record with its geometry and
 * the painter state in force. Each painter lives in a braced scope, so painting has ended before
 * the records are read. The tests cover integer and floating-point polygons, one record per figure
 * kind in call order, text with its transform and clip, and the device's reported metrics.
 */
#include "support/RecordingPaintDevice.h"

#include <QPainter>
#include <gtest/gtest.h>

TEST(RecordingPaintDevice, PolygonArrivesWithExactPointsAndState)
{
    RecordingPaintDevice device;
    // The closing point repeats the first one and must arrive unchanged, which shows that the
    // points reach the engine exactly as given.
    const QPolygon triangle({{3, 1}, {7, 0}, {22, 0}, {3, 1}});
    {
        QPainter painter(&device);
        painter.setPen(QPen(Qt::red, 3));
        painter.setBrush(Qt::blue);
        painter.drawPolygon(triangle);
        // Floating-point points make this record non-integral; rounding turns 0.4,0.6 into 0,1 and
        // 10.5 into 11, as checked below.
        painter.drawPolygon(QPolygonF({{0.4, 0.6}, {10.5, 0.0}, {5.0, 5.0}}), Qt::WindingFill);
    }
    const std::vector<Record> polygons = device.polygons();
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_TRUE(polygons[0].integral);
    EXPECT_EQ(polygons[0].points, triangle);
    // drawPolygon without a fill rule uses odd-even filling, which arrives as OddEvenMode; the
    // WindingFill call arrives as WindingMode.
    EXPECT_EQ(polygons[0].mode, QPaintEngine::OddEvenMode);
    EXPECT_EQ(polygons[0].pen.color(), QColor(Qt::red));
    EXPECT_EQ(polygons[0].pen.width(), 3);
    EXPECT_EQ(polygons[0].brush.color(), QColor(Qt::blue));

    EXPECT_FALSE(polygons[1].integral);
    EXPECT_EQ(polygons[1].points, QPolygon({{0, 1}, {11, 0}, {5, 5}}));
    EXPECT_EQ(polygons[1].mode, QPaintEngine::WindingMode);
}

TEST(RecordingPaintDevice, RecordsEachFigureKindInOrder)
{
    RecordingPaintDevice device;
    {
        QPainter painter(&device);
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(QLine(1, 2, 30, 2));
        painter.drawRect(QRect(5, 6, 7, 8));
        painter.drawEllipse(QRect(0, 0, 64, 64));
        painter.drawRoundedRect(QRect(10, 20, 40, 30), 8, 8);
        painter.fillRect(QRect(0, 0, 10, 10), Qt::green);
    }
    const std::vector<Record> &all = device.records();
    // Five calls give exactly five records, so no call was split into several or dropped.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].kind, Record::Line);
    EXPECT_EQ(all[0].line, QLine(1, 2, 30, 2));
    EXPECT_EQ(all[0].pen.width(), 2);
    EXPECT_EQ(all[1].kind, Record::Rect);
    EXPECT_EQ(all[1].rect, QRect(5, 6, 7, 8));
    EXPECT_EQ(all[2].kind, Record::Ellipse);
    EXPECT_EQ(all[2].rect, QRect(0, 0, 64, 64));
    // A rounded rectangle reaches the engine as a path; its bounding box is the rectangle and
    // it starts where the top-left corner arc meets the left edge.
    EXPECT_EQ(all[3].kind, Record::Path);
    EXPECT_EQ(all[3].rect, QRect(10, 20, 40, 30));
    // 28 is the top edge 20 plus the corner radius 8.
    EXPECT_EQ(QPointF(all[3].path.elementAt(0)), QPointF(10, 28));
    // fillRect draws with the fill colour and no pen.
    EXPECT_EQ(all[4].kind, Record::Rect);
    EXPECT_EQ(all[4].pen.style(), Qt::NoPen);
    EXPECT_EQ(all[4].brush.color(), QColor(Qt::green));

    device.clear();
    EXPECT_TRUE(device.records().empty());
}

TEST(RecordingPaintDevice, TextKeepsBaselineFontAndClip)
{
    RecordingPaintDevice device;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    {
        QPainter painter(&device);
        painter.setFont(font);
        // The clip is set before the translation, so in the translated logical coordinates it lies
        // at -7,-9. The baseline, by contrast, is kept as passed, and the translation is held in
        // the transform.
        painter.setClipRect(QRect(0, 0, 100, 50));
        painter.translate(7, 9);
        painter.drawText(QPoint(10, 60), QStringLiteral("F0"));
    }
    const std::vector<Record> texts = device.texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, QStringLiteral("F0"));
    EXPECT_EQ(texts[0].baseline, QPoint(10, 60));
    EXPECT_EQ(texts[0].font.pixelSize(), 40);
    EXPECT_EQ(texts[0].transform, QTransform::fromTranslate(7, 9));
    EXPECT_EQ(texts[0].clip, QRect(-7, -9, 100, 50));
}

TEST(RecordingPaintDevice, ReportsItsSizeAndResolution)
{
    const RecordingPaintDevice device(QSize(4958, 7015), 600);
    EXPECT_EQ(device.width(), 4958);
    EXPECT_EQ(device.height(), 7015);
    // The logical resolution comes from the dpi argument.
    EXPECT_EQ(device.logicalDpiY(), 600);
}
