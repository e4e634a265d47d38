#pragma once

#include <QApplication>

#include <exception>
#include <functional>

// The application object. Exceptions that escape an event handler or a timer end here, in
// notify(), and go to the one error hook instead of taking the program down.
class Application : public QApplication
{
    Q_OBJECT

public:
    // Receives the escaped exception (rethrow it to inspect it) and the receiver's name.
    using ErrorHook = std::function<void(std::exception_ptr error, const QString &source)>;

    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static void setErrorHook(ErrorHook hook);

private:
    static void handle(std::exception_ptr error, QObject *receiver);
};
