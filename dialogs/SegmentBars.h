#pragma once

#include "controls/unishape.h"
#include "model/Pattern.h"

#include <QRect>
#include <QString>

#include <array>

class QPushButton;
class QWidget;

// What the two dialogs share: the seven segment bars a to g laid out like a digit on a
// panel, and their push buttons in the classic fixed-pitch font.
namespace SegmentBars
{

// Creates the bars a to g on panel, each white with a black outline.
std::array<TFLCShape *, SegmentCount> create(QWidget *panel);

QPushButton *makeButton(const QString &caption, const QRect &box, int fontPixels, QWidget *parent);

} // namespace SegmentBars
