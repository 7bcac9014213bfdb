/*
 * Keeps a control's box and visibility, and asks the parent widget to repaint whatever area a
 * change affects. paintOn lends the parent's painter for the length of one paint event sent to the
 * control, and event() draws through it. takeMouseEvent shifts the parent's mouse event to the
 * control's origin and sends it, and event() turns it into the MouseDown, MouseUp, MouseMove and
 * DblClick signals.
 */
#include "TGraphicControl.h"

#include "Setting.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

TGraphicControl::TGraphicControl(QWidget *parent) : QObject(parent) {}

QWidget *TGraphicControl::parentWidget() const
{
    // Null when there is no parent or the parent is not a widget; Invalidate and setVisible then
    // ask for no repaint.
    return qobject_cast<QWidget *>(parent());
}

void TGraphicControl::SetCaption(const QString &caption)
{
    if (assignSetting(m_caption, caption))
        Invalidate();
}

void TGraphicControl::setGeometry(const QRect &box)
{
    if (m_box == box)
        return;
    // What the old box covered shows the parent again; the new box shows the control.
    Invalidate();
    m_box = box;
    Invalidate();
}

void TGraphicControl::setVisible(bool visible)
{
    // Calls update directly because Invalidate skips a hidden control, and m_visible is already
    // false at this point when hiding.
    if (!assignSetting(m_visible, visible))
        return;
    // Hiding shows the parent's surface beneath again; showing draws the control.
    if (QWidget *surface = parentWidget())
        surface->update(m_box);
}

void TGraphicControl::Invalidate()
{
    QWidget *surface = parentWidget();
    if (m_visible && surface)
        surface->update(m_box);
}

void TGraphicControl::paintOn(QPainter &parentCanvas)
{
    // The painter is valid only while sendEvent runs. A paint event arriving any other way finds
    // it null and draws nothing.
    m_parentCanvas = &parentCanvas;
    QPaintEvent event(rect());
    QCoreApplication::sendEvent(this, &event);
    m_parentCanvas = nullptr;
}

bool TGraphicControl::takeMouseEvent(const QMouseEvent &parentEvent)
{
    // Subtracting pos() moves the point to the control's origin. Example: parent point (120, 45)
    // on a control at (100, 40) becomes (20, 5). Scene and global positions pass through
    // unchanged.
    QMouseEvent local(parentEvent.type(), parentEvent.position() - pos(),
                      parentEvent.scenePosition(), parentEvent.globalPosition(),
                      parentEvent.button(), parentEvent.buttons(), parentEvent.modifiers(),
                      parentEvent.pointingDevice());
    // The press time tells the next press whether it makes a double-click.
    local.setTimestamp(parentEvent.timestamp());
    // event() accepts every mouse event it handles, so a false result means the event never
    // reached it, for example because a filter kept it.
    local.setAccepted(false);
    QCoreApplication::sendEvent(this, &local);
    return local.isAccepted();
}

bool TGraphicControl::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Paint:
        // Returning true keeps the paint event from going on to QObject.
        paintOnParentCanvas();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        mouseEvent(*static_cast<QMouseEvent *>(event));
        event->accept();
        return true;
    default:
        return QObject::event(event);
    }
}

void TGraphicControl::paintOnParentCanvas()
{
    if (!m_parentCanvas || !m_visible)
        return;
    // save and restore hand the parent's painter back unchanged for the next control or for the
    // parent's own drawing.
    m_parentCanvas->save();
    m_parentCanvas->translate(pos());
    // IntersectClip narrows any clip the parent already set rather than replacing it.
    m_parentCanvas->setClipRect(rect(), Qt::IntersectClip);
    Paint(*m_parentCanvas);
    m_parentCanvas->restore();
}

// The second press of a double-click is a press like any other; a left double-click then
// also raises DblClick.
void TGraphicControl::mouseEvent(const QMouseEvent &event)
{
    const QPoint p = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        emit MouseDown(event.button(), event.modifiers(), p.x(), p.y());
        break;
    case QEvent::MouseButtonDblClick:
        // The second press also raises MouseDown, so handlers see one MouseDown for each physical
        // press.
        emit MouseDown(event.button(), event.modifiers(), p.x(), p.y());
        if (event.button() == Qt::LeftButton)
            emit DblClick();
        break;
    case QEvent::MouseButtonRelease:
        emit MouseUp(event.button(), event.modifiers(), p.x(), p.y());
        break;
    default:
        // Only MouseMove reaches here, since event() forwards just these four types.
        emit MouseMove(event.modifiers(), p.x(), p.y());
        break;
    }
}
