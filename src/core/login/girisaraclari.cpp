/*
 * Helpers for the login dialogs: EnterIleIlerle turns a plain Enter into Tab on the focusable
 * controls of a window, and yildizliSifre masks a field with '*' through a proxy style. kur sets
 * the tab order from the list it is given, then installs one filter object, owned by the window,
 * on each child that can take focus at that moment; children added later get no filter.
 */
#include "girisaraclari.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>

namespace {

// Changes only the password character; every other hint goes to the underlying style.
class AsteriskStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

EnterIleIlerle::EnterIleIlerle(QWidget *window)
    : QObject(window)
{
}

void EnterIleIlerle::kur(QWidget *window, std::initializer_list<QWidget *> tabOrder)
{
    // Each control is chained after the one before it, so the list a, b, c gives the pairs (a, b)
    // and (b, c).
    QWidget *previous = nullptr;
    for (QWidget *control : tabOrder) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    // One filter serves the whole window and is deleted with it through the QObject parent.
    auto *filter = new EnterIleIlerle(window);
    const QList<QWidget *> controls = window->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (control->focusPolicy() != Qt::NoFocus)
            control->installEventFilter(filter);
    }
}

bool EnterIleIlerle::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad modifier is masked out so keypad Enter counts too; Shift or Ctrl with Enter
        // passes through, and push buttons are not intercepted so Enter still presses them.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
            !qobject_cast<QPushButton *>(watched)) {
            // As Tab would: the focus chain of the window, skipping what cannot take focus.
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(watched, &tab);
            // Returning true swallows the Enter, so it never reaches the control or the dialog's
            // own handling.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void yildizliSifre(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    auto *style = new AsteriskStyle;
    // QWidget::setStyle does not take ownership, so the style is parented to the field and deleted
    // with it.
    style->setParent(edit);
    edit->setStyle(style);
}
