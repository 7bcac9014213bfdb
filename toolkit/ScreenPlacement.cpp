#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ScreenPlacement
{

QPoint fitted(const QPoint &wanted, const QSize &size, const QRect &available)
{
    const int x =
        std::max(available.left(), std::min(wanted.x(), available.right() + 1 - size.width()));
    const int y =
        std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - size.height()));
    return {x, y};
}

void moveInsideScreen(QWidget *window, const QPoint &wanted)
{
    QScreen *screen = QGuiApplication::screenAt(wanted);
    if (!screen)
        screen = window->screen();
    // The frame is known once the window was shown; before that the client size serves.
    const QSize frame = window->frameGeometry().size().expandedTo(window->size());
    window->move(fitted(wanted, frame, screen->availableGeometry()));
}

} // namespace ScreenPlacement
