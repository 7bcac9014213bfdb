#pragma once

#include <QFrame>

class ControlHost;

// A panel with a frame that holds windowless controls: it draws them over its own surface and
// passes them the mouse events in their boxes.
class TPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ControlHost *m_controls;
};
