/*
 * Routes exceptions thrown during event delivery into one process-wide hook. notify() catches them
 * and handle() passes them to the hook, or logs them with qWarning when no hook is set.
 */
#include "application.h"

#include <QDebug>

#include <utility>

namespace {
Application::ErrorHook &errorHook()
{
    // A function-local static, so the hook exists before the first setErrorHook() or notify()
    // call.
    static Application::ErrorHook hook;
    return hook;
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handle(std::current_exception(), receiver);
    }
    // A caught exception counts as an event that was not handled.
    return false;
}

void Application::setErrorHook(ErrorHook hook)
{
    errorHook() = std::move(hook);
}

void Application::handle(std::exception_ptr error, QObject *receiver)
{
    const QString source = receiver ? receiver->objectName() : QString();
    if (errorHook()) {
        try {
            errorHook()(error, source);
        } catch (...) {
            // The hook itself failed: nothing sensible is left to do but carry on.
            qWarning("error hook failed");
        }
        return;
    }
    // Rethrowing is the way to reach what() from an exception_ptr.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        qWarning("unhandled exception in %s: %s", qPrintable(source), e.what());
    } catch (...) {
        qWarning("unhandled exception in %s", qPrintable(source));
    }
}
