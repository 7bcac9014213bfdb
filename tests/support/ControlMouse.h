#pragma once

#include "toolkit/TGraphicControl.h"

#include <QTest>
#include <QWidget>

// QTest's mouse input for a windowless control: the events go to the widget that holds the
// control, at a point in the control's own coordinates (its centre when none is given).
namespace ControlMouse
{

inline QPoint onParent(const TGraphicControl *control, QPoint point)
{
    return control->pos() + (point.isNull() ? control->rect().center() : point);
}

inline void press(TGraphicControl *control, Qt::MouseButton button,
                  Qt::KeyboardModifiers shift = {}, QPoint point = {})
{
    QTest::mousePress(control->parentWidget(), button, shift, onParent(control, point));
}

inline void release(TGraphicControl *control, Qt::MouseButton button,
                    Qt::KeyboardModifiers shift = {}, QPoint point = {})
{
    QTest::mouseRelease(control->parentWidget(), button, shift, onParent(control, point));
}

inline void click(TGraphicControl *control, Qt::MouseButton button,
                  Qt::KeyboardModifiers shift = {}, QPoint point = {})
{
    QTest::mouseClick(control->parentWidget(), button, shift, onParent(control, point));
}

// The second press of a double-click, as the window system delivers it.
inline void dClick(TGraphicControl *control, Qt::MouseButton button,
                   Qt::KeyboardModifiers shift = {}, QPoint point = {})
{
    QTest::mouseDClick(control->parentWidget(), button, shift, onParent(control, point));
}

} // namespace ControlMouse
