#include "windowhelpers.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QThread>

bool canOpenWindows(const QString &text)
{
    const QCoreApplication *app = QCoreApplication::instance();
    if (qobject_cast<const QApplication *>(app) && QThread::currentThread() == app->thread())
        return true;
    qWarning("Pencere açılamadı: %s", qPrintable(text));
    return false;
}

void centreOnDesktop(QWidget *window)
{
    QScreen *desktop = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!desktop)
        return;
    QRect area = window->frameGeometry();
    area.moveCenter(desktop->availableGeometry().center());
    window->move(area.topLeft());
}
