#pragma once

#include <QString>
#include <QWidget>

class QPainter;

// Base of the windowless controls: a widget that paints no background of its own, so
// its parent shows through and is repainted beneath it. Paint() draws on a canvas whose
// origin is the control's top-left corner and which is clipped to the control's box;
// the whole box takes mouse presses. Every press raises MouseDown; the second press of a
// left double-click raises DblClick after it.
//
// A parent that holds many controls may draw them itself: the control then stays hidden as a
// widget, is painted onto the parent's canvas by paintOnParent() and takes the mouse events
// the parent passes on to it. Its box, repaints and events are the same either way.
class TGraphicControl : public QWidget
{
    Q_OBJECT

public:
    explicit TGraphicControl(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption) { m_caption = caption; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // Asks for a repaint of the control's box in the next paint cycle.
    void Invalidate();

    // Lets the parent draw the control (the widget is then hidden), or the control itself.
    void setDrawnByParent(bool drawnByParent);
    bool drawnByParent() const { return m_drawnByParent; }
    // Paints the control onto its parent's canvas, through a paint event like any other
    // repaint; dirty is the part of the control to repaint, in its own coordinates.
    void paintOnParent(QPainter &parentCanvas, const QRegion &dirty);

public slots:
    // Bound to the change notification of the control's own pen, brush and font.
    void StyleChanged() { Invalidate(); }

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void DblClick();

protected:
    virtual void Paint(QPainter &canvas) = 0;

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_caption;
    int m_tag = 0;
    bool m_drawnByParent = false;
    QPainter *m_parentCanvas = nullptr; // set while paintOnParent() runs
};
