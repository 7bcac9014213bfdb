/*
 * Hosts windowless controls on a widget by filtering the widget's mouse events. A press or double
 * click picks the topmost shown TGraphicControl child under the pointer. Later moves and releases
 * go to that same control until every button is up. The widget's paint code calls paint() to draw
 * the controls over its own painting.
 */
#include "ControlHost.h"

#include "TGraphicControl.h"

#include <QMouseEvent>
#include <QRegion>
#include <QWidget>

#include <ranges>

ControlHost::ControlHost(QWidget *surface) : QObject(surface), m_surface(surface)
{
    // Filtering starts at once, and as the widget's child the host is destroyed together with it.
    surface->installEventFilter(this);
}

void ControlHost::paint(QPainter &canvas, const QRegion &dirty) const
{
    for (QObject *child : m_surface->children()) {
        auto *control = qobject_cast<TGraphicControl *>(child);
        // The canvas's clip keeps the drawing inside the dirty region.
        if (control && control->isVisible() && dirty.intersects(control->geometry()))
            control->paintOn(canvas);
    }
}

TGraphicControl *ControlHost::controlAt(const QPoint &point) const
{
    // Children are searched from the last one, which lies on top.
    for (QObject *child : std::views::reverse(m_surface->children())) {
        auto *control = qobject_cast<TGraphicControl *>(child);
        if (control && control->isVisible() && control->geometry().contains(point))
            return control;
    }
    return nullptr;
}

bool ControlHost::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_surface) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            // Only mouse events are passed on; returning true keeps the widget from seeing the
            // event.
            return passOn(*static_cast<QMouseEvent *>(event));
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool ControlHost::passOn(const QMouseEvent &event)
{
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        m_mouseControl = controlAt(event.position().toPoint());
    TGraphicControl *control = m_mouseControl;
    // A release that leaves other buttons down keeps the capture; the release itself still reaches
    // the control.
    if (type == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton)
        m_mouseControl = nullptr;
    // The QPointer reads null if the control was destroyed while it held the press.
    return control && control->takeMouseEvent(event);
}
