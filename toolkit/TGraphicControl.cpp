#include "TGraphicControl.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TGraphicControl::TGraphicControl(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void TGraphicControl::Invalidate()
{
    if (m_drawnByParent && parentWidget())
        parentWidget()->update(geometry());
    else
        update();
}

void TGraphicControl::setDrawnByParent(bool drawnByParent)
{
    m_drawnByParent = drawnByParent;
    setVisible(!drawnByParent);
}

void TGraphicControl::paintOnParent(QPainter &parentCanvas, const QRegion &dirty)
{
    m_parentCanvas = &parentCanvas;
    QPaintEvent event(dirty);
    QCoreApplication::sendEvent(this, &event);
    m_parentCanvas = nullptr;
}

void TGraphicControl::paintEvent(QPaintEvent *)
{
    if (m_parentCanvas) {
        m_parentCanvas->save();
        m_parentCanvas->translate(pos());
        m_parentCanvas->setClipRect(rect(), Qt::IntersectClip);
        Paint(*m_parentCanvas);
        m_parentCanvas->restore();
        return;
    }
    QPainter canvas(this);
    canvas.setClipRect(rect());
    Paint(canvas);
}

void TGraphicControl::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit MouseDown(event->button(), event->modifiers(), p.x(), p.y());
}

void TGraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit MouseMove(event->modifiers(), p.x(), p.y());
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    emit MouseUp(event->button(), event->modifiers(), p.x(), p.y());
}

// The second press of a double-click is a press like any other; a left double-click then
// also raises DblClick.
void TGraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}
