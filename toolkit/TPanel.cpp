#include "TPanel.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter canvas(this);
    m_controls.paint(canvas, event->region());
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    if (!m_controls.mouseEvent(*event))
        QFrame::mousePressEvent(event);
}

void TPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_controls.mouseEvent(*event))
        QFrame::mouseMoveEvent(event);
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_controls.mouseEvent(*event))
        QFrame::mouseReleaseEvent(event);
}

void TPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_controls.mouseEvent(*event))
        QFrame::mouseDoubleClickEvent(event);
}
