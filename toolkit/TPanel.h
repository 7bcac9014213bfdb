#pragma once

#include "ControlHost.h"

#include <QFrame>

// A panel with a frame that holds windowless controls: it draws them over its own surface and
// passes them the mouse events in their boxes.
class TPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent = nullptr) : QFrame(parent), m_controls(this) {}

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    ControlHost m_controls;
};
