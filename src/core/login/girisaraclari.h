#pragma once

#include <QObject>

#include <initializer_list>

class QLineEdit;
class QWidget;

// Enter in a window moves the focus to the next control and is swallowed there; on a push
// button it presses the button. Installed on every control the window has when it is called;
// the controls given make the tab order, in that order.
class EnterIleIlerle : public QObject
{
    Q_OBJECT

public:
    static void kur(QWidget *window, std::initializer_list<QWidget *> tabOrder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterIleIlerle(QWidget *window);
};

// A password field that shows every typed character as "*".
void yildizliSifre(QLineEdit *edit);
