/*
 * Draws the frame first, then has the control host paint the windowless controls on top, limited
 * to the region being repainted.
 */
#include "TPanel.h"

#include "ControlHost.h"

#include <QPaintEvent>
#include <QPainter>

TPanel::TPanel(QWidget *parent) : QFrame(parent), m_controls(new ControlHost(this)) {}

void TPanel::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter canvas(this);
    m_controls->paint(canvas, event->region());
}
