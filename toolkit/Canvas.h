#pragma once

#include <QRect>
#include <QString>

class QPainter;
class TBrush;
class TFont;
class TPen;

// Drawing helpers that give a QPainter the classic canvas's settings and text calls.
namespace Canvas {

// Text format flags of the classic rectangle text call.
enum TextFlag : unsigned {
    DT_CENTER = 0x01,
    DT_VCENTER = 0x04,
    DT_BOTTOM = 0x08,
    DT_SINGLELINE = 0x20,
};

void applyPen(QPainter &painter, const TPen &pen);
void applyBrush(QPainter &painter, const TBrush &brush);

// A rectangle given by left, top and exclusive right and bottom.
QRect rectFromEdges(int left, int top, int right, int bottom);

// Draws text inside rect in the font's face and colour, aligned by the classic flags.
void drawText(QPainter &painter, const QRect &rect, const QString &text, unsigned flags,
              const TFont &font);

} // namespace Canvas
