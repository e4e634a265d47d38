/*
 * Connects the main window's helper buttons and calculator action to the small windows. Each
 * window is created on the stack and run modally when its button or action fires.
 */
#include "kucukpencereler.h"

#include "about.h"
#include "calculator.h"
#include "tusbilgi.h"

#include "core/listemain.h"
#include "core/login/uzaktanyardim.h"

#include <QAbstractButton>
#include <QAction>

namespace {

void onClick(TfrmListeMain &window, const char *name, const std::function<void()> &handler)
{
    // A button missing from the window is skipped without error; using the window as context ends
    // the connection when the window is destroyed.
    if (auto *button = window.findChild<QAbstractButton *>(QLatin1String(name)))
        QObject::connect(button, &QAbstractButton::clicked, &window, handler);
}

} // namespace

void KucukPencereleriBagla(TfrmListeMain &window)
{
    // The pointer is captured by value; the lambdas run only while the window, their connection
    // context, still exists.
    TfrmListeMain *main = &window;
    onClick(window, "btnHakkinda", [main] {
        TfrmAbout about(main);
        about.exec();
    });
    onClick(window, "btnUzaktanYardim", [] { uzaktanYardimBaslat(); });
    onClick(window, "btnKisayolTuslari", [main] {
        // A session without a program user gets the customer layout of the key help.
        const TProgramUser *user = main->session().ProgramUser.get();
        TfrmTusBilgi tusBilgi(user && user->isRepresentative(), main);
        tusBilgi.exec();
    });
    if (QAction *calculator = window.action(QStringLiteral("ackCalculator"))) {
        QObject::connect(calculator, &QAction::triggered, &window,
                         [main] { HesapMakinesiGoster(main); });
    }
}
