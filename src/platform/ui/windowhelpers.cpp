/*
 * Small helpers for widget windows: a guard that says whether a window may be opened on the
 * calling thread, centring on a screen, Turkish upper-casing of a line edit, and a drag filter for
 * frameless windows. The helpers share no state. dragByFreeSpots attaches a filter object whose
 * QObject parent is the window, so the filter lives and dies with that window.
 */
#include "windowhelpers.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QThread>
#include <QWidget>

bool canOpenWindows(const QString &text)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // qobject_cast yields null both when there is no application and when it is only a
    // QCoreApplication without widgets, so console runs log the text instead of opening a window.
    if (qobject_cast<const QApplication *>(app) && QThread::currentThread() == app->thread())
        return true;
    qWarning("Pencere açılamadı: %s", qPrintable(text));
    return false;
}

void centreOnDesktop(QWidget *window)
{
    // A window not yet placed on a screen falls back to the primary one; with no screen at all
    // nothing is moved.
    QScreen *desktop = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!desktop)
        return;
    // frameGeometry includes the window frame, so the whole window, not only its client area, is
    // centred.
    QRect area = window->frameGeometry();
    area.moveCenter(desktop->availableGeometry().center());
    window->move(area.topLeft());
}

void forceUpperCase(QLineEdit *edit)
{
    // textEdited fires only for user edits, not for setText, so the setText inside the handler
    // does not call the handler again.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
        // The Turkish locale maps "i" to the dotted capital "İ" rather than "I".
        const QString upper = QLocale(QLocale::Turkish).toUpper(text);
        if (upper != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(upper);
            // setText moves the cursor to the end, so the position taken before is put back.
            edit->setCursorPosition(cursor);
        }
    });
}

namespace {

class WindowDragger : public QObject
{
public:
    explicit WindowDragger(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Events of other objects are ignored, and false is always returned, so the window still
        // receives every press and move.
        if (watched != m_window)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                m_offset = mouse->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        } else if (event->type() == QEvent::MouseMove) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // buttons() holds the buttons still down during a move; button() would name no button
            // for a move event.
            if (mouse->buttons() & Qt::LeftButton)
                m_window->move(mouse->globalPosition().toPoint() - m_offset);
        }
        return false;
    }

private:
    QWidget *m_window;
    QPoint m_offset;
};

} // namespace

void dragByFreeSpots(QWidget *window)
{
    // Not stored: the window becomes the dragger's parent and deletes it.
    new WindowDragger(window);
}
