#include "PaintCounter.h"

#include <QCoreApplication>
#include <QEvent>

PaintCounter::PaintCounter(QObject *target) : QObject(target)
{
    target->installEventFilter(this);
}

void PaintCounter::settle()
{
    // An update asked for while a paint runs is only posted then, so take a few passes.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint)
        ++m_count;
    return QObject::eventFilter(watched, event);
}

int PaintCounter::paintsAfter(const std::function<void()> &change)
{
    reset();
    change();
    settle();
    return m_count;
}
