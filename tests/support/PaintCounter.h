#pragma once

#include <QObject>

#include <functional>

// Counts the paint events that one widget or windowless control receives, to see how often a
// change repaints it. It must be shown; call settle() after a change to let pending repaints
// happen.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QObject *target);

    int count() const { return m_count; }
    void reset() { m_count = 0; }

    // The paint events that change causes, once its repaints have happened.
    int paintsAfter(const std::function<void()> &change);

    // Delivers every pending update request, so that repaints asked for so far are done.
    static void settle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_count = 0;
};
