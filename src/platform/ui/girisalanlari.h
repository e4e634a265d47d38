#pragma once

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QObject>

// Editors of the forms that take amounts and dates, and the forms' Enter key.

// An amount box: Turkish separators ("1.234,56"), two decimals, no arrows, the whole text
// selected when the box is entered, so that typing replaces it. Negative amounts are allowed;
// the form decides what it accepts.
class TutarKutusu : public QDoubleSpinBox
{
    Q_OBJECT

public:
    explicit TutarKutusu(QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// A date box "dd.MM.yyyy" with a calendar to pick from.
class TarihKutusu : public QDateEdit
{
    Q_OBJECT

public:
    explicit TarihKutusu(QWidget *parent = nullptr);
};

// Enter moves the focus on to the next control, as Tab does, and is consumed, in every control
// of the window except buttons (Enter presses them), lists and grids (they use Enter
// themselves) and multi-line texts.
class EnterIleGecis : public QObject
{
    Q_OBJECT

public:
    explicit EnterIleGecis(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
};

// Calls `left` when the focus leaves the widget for another control of its window (not when
// the window itself loses the focus or a popup such as a calendar opens).
template<typename Function>
void odakAyrilinca(QWidget *widget, QObject *context, Function left);

class OdakAyrilmaFiltresi : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void ayrildi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

template<typename Function>
void odakAyrilinca(QWidget *widget, QObject *context, Function left)
{
    auto *filter = new OdakAyrilmaFiltresi(widget);
    widget->installEventFilter(filter);
    QObject::connect(filter, &OdakAyrilmaFiltresi::ayrildi, context, left);
}
