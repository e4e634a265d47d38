/*
 * Builds the calculator window: a display label above a grid of buttons laid out from a fixed
 * table. Every button and most keys go through press, which hands the key to the HesapMakinesi
 * object and copies its display text back into the label. Esc, Enter, Backspace and Delete are
 * mapped first. Any other single typed character is offered to the calculator and goes on to
 * QDialog only when the calculator's press returns false.
 */
#include "calculator.h"

#include "platform/ui/windowhelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One key of the grid: its caption, the character sent to the calculator, and the grid cell it
// starts in.
struct KeyButton
{
    const char *text;
    QChar key;
    int row;
    int column;
};

// Backspace is sent as the '\b' character, so the button and the Backspace key send the same code.
const QChar backspace(u'\b');

const KeyButton keyButtons[] = {
    {"C", u'C', 0, 0},   {"\u232B", backspace, 0, 1}, {"\u00F7", u'\u00F7', 0, 2},
    {"\u00D7", u'\u00D7', 0, 3},
    {"7", u'7', 1, 0},   {"8", u'8', 1, 1},   {"9", u'9', 1, 2},   {"\u2212", u'\u2212', 1, 3},
    {"4", u'4', 2, 0},   {"5", u'5', 2, 1},   {"6", u'6', 2, 2},   {"+", u'+', 2, 3},
    {"1", u'1', 3, 0},   {"2", u'2', 3, 1},   {"3", u'3', 3, 2},   {"=", u'=', 3, 3},
    {"0", u'0', 4, 0},   {",", u',', 4, 2},
};

} // namespace

TfrmCalculator::TfrmCalculator(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Hesap Makinası"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(316, 317);

    m_display = new QLabel(m_calc.display(), this);
    m_display->setObjectName(QStringLiteral("lblSonuc"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setMinimumHeight(48);
    m_display->setStyleSheet(QStringLiteral(
        "QLabel { background: white; border: 1px solid #9AA7B4; border-radius: 3px;"
        " padding: 4px 8px; font-size: 20px; }"));

    auto *keys = new QGridLayout;
    keys->setSpacing(4);
    for (const KeyButton &item : keyButtons) {
        auto *button = new QPushButton(QString::fromUtf8(item.text), this);
        // Without focus the buttons cannot take typed keys, so keys reach keyPressEvent and Enter
        // never clicks a focused button.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const QChar key = item.key;
        // The lambda captures its own copy of the key, so each button sends its own character.
        connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
        // "0" spans two columns (row 4, columns 0–1) and "=" two rows (rows 3–4, column 3), so the
        // table has nothing at row 4 column 1 or column 3.
        const bool wide = key == QLatin1Char('0');
        const bool tall = key == QLatin1Char('=');
        keys->addWidget(button, item.row, item.column, tall ? 2 : 1, wide ? 2 : 1);
    }

    // Esc closes through the cancel button, which is never shown.
    auto *cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_display);
    layout->addLayout(keys, 1);
    centreOnDesktop(this);
}

QString TfrmCalculator::display() const
{
    return m_display->text();
}

void TfrmCalculator::press(QChar key)
{
    m_calc.press(key);
    m_display->setText(m_calc.display());
}

void TfrmCalculator::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // Finds the hidden button by the name "btnCancel" that the constructor gives it.
        findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press(u'=');
        return;
    case Qt::Key_Backspace:
        press(backspace);
        return;
    case Qt::Key_Delete:
        press(u'C');
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Only one-character texts are tried; when press returns false the key is not used and the
    // base class gets it.
    if (text.size() == 1 && m_calc.press(text.at(0))) {
        m_display->setText(m_calc.display());
        return;
    }
    QDialog::keyPressEvent(event);
}

void HesapMakinesiGoster(QWidget *parent)
{
    // Made with new because WA_DeleteOnClose frees the window when it closes.
    auto *window = new TfrmCalculator(parent);
    window->exec();
}
