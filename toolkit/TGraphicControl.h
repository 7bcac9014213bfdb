#pragma once

#include <QObject>
#include <QRect>
#include <QString>

class QMouseEvent;
class QPainter;
class QWidget;

// Base of the windowless controls: a box on a parent widget, with no window and no widget of
// its own, so that a form may hold hundreds of them cheaply. The parent draws the control over
// its own surface (paintOn) and hands it the mouse events that land in its box
// (takeMouseEvent); ControlHost does both for any widget, and TPanel is a panel that uses it.
//
// Paint() draws on the parent's canvas with the origin moved to the control's top-left corner
// and the clip narrowed to its box; the whole box takes mouse presses. Every press raises
// MouseDown; the second press of a left double-click raises DblClick after it. A repaint and a
// mouse event reach the control as events, so event filters see them as on a widget.
class TGraphicControl : public QObject
{
    Q_OBJECT

public:
    explicit TGraphicControl(QWidget *parent = nullptr);

    QWidget *parentWidget() const;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    // The box in the parent's coordinates, and the same box at the control's own origin.
    QRect geometry() const { return m_box; }
    QRect rect() const { return QRect(QPoint(0, 0), m_box.size()); }
    QPoint pos() const { return m_box.topLeft(); }
    QSize size() const { return m_box.size(); }
    int x() const { return m_box.x(); }
    int y() const { return m_box.y(); }
    int width() const { return m_box.width(); }
    int height() const { return m_box.height(); }
    void setGeometry(const QRect &box);
    void setGeometry(int x, int y, int width, int height) { setGeometry({x, y, width, height}); }
    void move(const QPoint &topLeft) { setGeometry({topLeft, m_box.size()}); }
    void move(int x, int y) { move(QPoint(x, y)); }
    void resize(const QSize &size) { setGeometry({m_box.topLeft(), size}); }
    void resize(int width, int height) { resize(QSize(width, height)); }

    // Whether the control is on its parent's surface at all: a hidden one is neither drawn
    // nor given mouse events.
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

    // Asks the parent to repaint the control's box in the next paint cycle.
    void Invalidate();

    // Draws the control onto its parent's canvas, through a paint event.
    void paintOn(QPainter &parentCanvas);
    // Hands over a mouse event given in the parent's coordinates; true if the control took it.
    bool takeMouseEvent(const QMouseEvent &parentEvent);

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

    bool event(QEvent *event) override;

private:
    void paintOnParentCanvas();
    void mouseEvent(const QMouseEvent &event);

    QString m_caption;
    int m_tag = 0;
    QRect m_box{0, 0, 100, 30};
    bool m_visible = true;
    QPainter *m_parentCanvas = nullptr; // set while paintOn() runs
};
