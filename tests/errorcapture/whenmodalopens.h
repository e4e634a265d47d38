#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Acts on the next modal window once it is open, so that the test does not block on it.
// If none opens, every window is closed so that the waiting call still returns.
inline void whenModalOpens(std::function<void(QWidget *)> action, int triesLeft = 500)
{
    QTimer::singleShot(10, qApp, [action, triesLeft] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(modal);
        else if (triesLeft > 0)
            whenModalOpens(action, triesLeft - 1);
        else
            QApplication::closeAllWindows();
    });
}
