#include "ScreenPlacement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ScreenPlacement
{

namespace
{

QMargins ownFrame(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The window's frame size as it will be when shown.
QSize frameSize(QWidget *window)
{
    // A layout that resized the window after its native window exists would make the
    // window system place the client area, not the frame, at the position: settle it now.
    if (window->layout())
        window->layout()->activate();
    return window->size().grownBy(frameMargins(window));
}

QRect availableAt(const QPoint &point, const QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

} // namespace

QPoint fitted(const QPoint &wanted, const QSize &size, const QRect &available)
{
    const int x =
        std::max(available.left(), std::min(wanted.x(), available.right() + 1 - size.width()));
    const int y =
        std::max(available.top(), std::min(wanted.y(), available.bottom() + 1 - size.height()));
    return {x, y};
}

QMargins frameMargins(const QWidget *window)
{
    const QMargins own = ownFrame(window);
    if (!own.isNull())
        return own;
    QList<const QWidget *> others;
    if (window->parentWidget())
        others << window->parentWidget()->window();
    others << QApplication::activeWindow();
    for (const QWidget *other : QApplication::topLevelWidgets())
        others << other;
    for (const QWidget *other : others) {
        if (other && other != window && other->isVisible() && !ownFrame(other).isNull())
            return ownFrame(other);
    }
    return {};
}

void moveInsideScreen(QWidget *window, const QPoint &wanted)
{
    const QSize frame = frameSize(window);
    // A window not yet shown takes the position as its frame's; a shown one takes it as its
    // frame's too, through the frame the window system reported.
    window->move(fitted(wanted, frame, availableAt(wanted, window)));
}

void centreOnScreen(QWidget *window)
{
    const QSize frame = frameSize(window);
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    window->move(available.x() + (available.width() - frame.width()) / 2,
                 available.y() + (available.height() - frame.height()) / 2);
}

} // namespace ScreenPlacement
