#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QPainter;
class QPoint;
class QRegion;
class QWidget;
class TGraphicControl;

// The windowless controls on one widget, seen from that widget: the widget draws them over its
// own painting with paint(), and the host passes them the mouse events that land in their
// boxes before the widget sees them. The controls are the widget's TGraphicControl children;
// one made later lies on top of the ones before it.
class ControlHost : public QObject
{
    Q_OBJECT

public:
    // Made as a child of the widget, whose mouse events it watches from then on.
    explicit ControlHost(QWidget *surface);

    // Draws every shown control that meets the dirty region, in the order they were made.
    void paint(QPainter &canvas, const QRegion &dirty) const;

    // The topmost shown control whose box holds the point, or none.
    TGraphicControl *controlAt(const QPoint &point) const;

protected:
    // A press goes to the topmost shown control under it; the moves and releases that follow
    // go to the same control until every button is up. What no control takes, the widget
    // handles itself.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool passOn(const QMouseEvent &event);

    QWidget *m_surface;
    QPointer<TGraphicControl> m_mouseControl; // takes the events of a press that began on it
};
