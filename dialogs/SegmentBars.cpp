/*
 * Builds the bar layout and the button style that both segment dialogs use. create makes one
 * TFLCShape per table entry, in the order a to g, so an index into the returned array is the
 * segment number. Each button gets its own font, which the dialog's font does not override.
 */
#include "SegmentBars.h"

#include "toolkit/TFont.h"

#include <QPushButton>

namespace SegmentBars
{

namespace
{

struct BarPlace {
    TFLCShapeType kind;
    QRect box;
};

// Segments a to g, relative to the panel.
constexpr BarPlace BarPlaces[SegmentCount] = {
    {stWide, {28, 10, 50, 10}}, {stHigh, {76, 15, 10, 40}}, {stHigh, {76, 55, 10, 40}},
    {stWide, {28, 90, 50, 10}}, {stHigh, {20, 55, 10, 40}}, {stHigh, {20, 15, 10, 40}},
    {stWide, {28, 50, 50, 10}},
};

} // namespace

std::array<TFLCShape *, SegmentCount> create(QWidget *panel)
{
    std::array<TFLCShape *, SegmentCount> bars{};
    for (int i = 0; i < SegmentCount; ++i) {
        auto *bar = new TFLCShape(panel);
        bar->setGeometry(BarPlaces[i].box);
        bar->SetLCShape(BarPlaces[i].kind);
        bar->SetMarkx(0);
        bar->SetMarky(0);
        bar->Font()->SetName(QStringLiteral("ＭＳ Ｐゴシック"));
        bar->Font()->SetHeight(12);
        bars[i] = bar;
    }
    return bars;
}

QPushButton *makeButton(const QString &caption, const QRect &box, int fontPixels, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(box);
    QFont font(QStringLiteral("FixedSys"));
    font.setPixelSize(fontPixels);
    button->setFont(font);
    return button;
}

} // namespace SegmentBars
