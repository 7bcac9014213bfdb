#include "ControlHost.h"

#include "TGraphicControl.h"

#include <QMouseEvent>
#include <QRegion>
#include <QWidget>

#include <ranges>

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
    for (QObject *child : std::views::reverse(m_surface->children())) {
        auto *control = qobject_cast<TGraphicControl *>(child);
        if (control && control->isVisible() && control->geometry().contains(point))
            return control;
    }
    return nullptr;
}

bool ControlHost::mouseEvent(const QMouseEvent &event)
{
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        m_mouseControl = controlAt(event.position().toPoint());
    TGraphicControl *control = m_mouseControl;
    if (type == QEvent::MouseButtonRelease && event.buttons() == Qt::NoButton)
        m_mouseControl = nullptr;
    return control && control->takeMouseEvent(event);
}
