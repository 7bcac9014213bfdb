#pragma once

#include <QPointer>

class QMouseEvent;
class QPainter;
class QPoint;
class QRegion;
class QWidget;
class TGraphicControl;

// The windowless controls on one widget, seen from that widget: it draws them over its own
// painting and passes on the mouse events that land in their boxes. The controls are the
// widget's TGraphicControl children; one made later lies on top of the ones before it.
class ControlHost
{
public:
    explicit ControlHost(QWidget *surface) : m_surface(surface) {}

    // Draws every shown control that meets the dirty region, in the order they were made.
    void paint(QPainter &canvas, const QRegion &dirty) const;

    // A press goes to the topmost shown control under it; the moves and releases that follow
    // go to the same control until every button is up. False when no control took the event,
    // so that the widget handles it itself.
    bool mouseEvent(const QMouseEvent &event);

    // The topmost shown control whose box holds the point, or none.
    TGraphicControl *controlAt(const QPoint &point) const;

private:
    QWidget *m_surface;
    QPointer<TGraphicControl> m_mouseControl; // takes the events of a press that began on it
};
