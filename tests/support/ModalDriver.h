#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs action on the next modal dialog as soon as it is shown, so a test can drive a
// dialog that the code under test opens with exec().
inline void whenModal(std::function<void(QWidget *)> action, int attemptsLeft = 200)
{
    QTimer::singleShot(10, [action = std::move(action), attemptsLeft]() mutable {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
        else if (attemptsLeft > 0)
            whenModal(std::move(action), attemptsLeft - 1);
    });
}
