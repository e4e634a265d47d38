/*
 * Sets up the form editors for amounts and dates, and two event filters. EnterIleGecis watches
 * every key press in the application and, for one window, turns Enter into a move to the next
 * focusable control. OdakAyrilmaFiltresi reports focus losses on one widget that go to another
 * control.
 */
#include "girisalanlari.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

TutarKutusu::TutarKutusu(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setGroupSeparatorShown(true);
    setDecimals(2);
    // The largest amount with two decimals and twelve integer digits, either sign.
    setRange(-999999999999.99, 999999999999.99);
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With keyboard tracking on, valueChanged fires on every keystroke, not only when the box is
    // left.
    setKeyboardTracking(true);
    // A value outside the range is corrected to the nearest limit when editing ends.
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setMinimumWidth(120);
}

void TutarKutusu::focusInEvent(QFocusEvent *event)
{
    QDoubleSpinBox::focusInEvent(event);
    // After the click has placed the cursor.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

TarihKutusu::TarihKutusu(QWidget *parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    setMinimumWidth(110);
}

EnterIleGecis::EnterIleGecis(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    // The filter is a child of the window, so it is deleted with the window.
    qApp->installEventFilter(this);
}

namespace {

bool kendiEnteriVar(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractItemView *>(w)
            || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool EnterIleGecis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) || !widget
        || widget->window() != m_window || kendiEnteriVar(widget)) {
        return false;
    }
    // The next control of the tab order that takes the focus (not the next section of a date
    // box, as Tab would be there).
    QWidget *next = widget->nextInFocusChain();
    // The focus chain is circular, so the walk ends at the widget itself when no other control
    // qualifies; the widget then simply keeps the focus.
    while (next != widget) {
        if (next->window() == m_window && next->isVisible() && next->isEnabled()
            && (next->focusPolicy() & Qt::TabFocus) && !next->focusProxy()) {
            break;
        }
        next = next->nextInFocusChain();
    }
    next->setFocus(Qt::TabFocusReason);
    return true;
}

bool OdakAyrilmaFiltresi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing the focus because the window was deactivated or a popup opened is not leaving the
        // field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            emit ayrildi();
    }
    // The event is never consumed; the widget still gets its FocusOut.
    return QObject::eventFilter(watched, event);
}
