#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

class QWidget;

// Places top-level windows by their outer frame, the way the user sees them: a window that
// opens at a given point is kept inside the screen's available area, title bar and border
// included, and a centred window centres its frame.
namespace ScreenPlacement
{

// The top-left corner closest to wanted at which a window of size fits into available.
QPoint fitted(const QPoint &wanted, const QSize &size, const QRect &available);

// What the window system draws around window: its own frame once it has been shown, before
// that the frame of another shown window of the program (the window system frames them
// alike), or nothing when no window has a frame.
QMargins frameMargins(const QWidget *window);

// Moves window so its frame's top-left is at wanted, pulled back inside the available area
// of the screen under that point.
void moveInsideScreen(QWidget *window, const QPoint &wanted);

// Moves window so its frame is centred in the available area of its screen.
void centreOnScreen(QWidget *window);

} // namespace ScreenPlacement
