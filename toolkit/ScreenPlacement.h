#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Keeps a window that opens at a given point inside the screen's available area.
namespace ScreenPlacement
{

// The top-left corner closest to wanted at which a window of size fits into available.
QPoint fitted(const QPoint &wanted, const QSize &size, const QRect &available);

// Moves window so its top-left is at wanted, pulled back inside the available area of
// the screen under that point.
void moveInsideScreen(QWidget *window, const QPoint &wanted);

} // namespace ScreenPlacement
