#include "application.h"

#include "orvendo_version.h"

#include "catalogue/rehber/rehber.h"
#include "core/checkprevious.h"
#include "core/common/inifiles.h"
#include "core/datafolder.h"
#include "core/datalistemodul.h"
#include "core/formarkaplan.h"
#include "core/frmuser.h"
#include "core/listemain.h"
#include "platform/spreadsheet/excelexport.h"
#include "platform/ui/messages.h"
#include "platform/ui/preloader.h"
#include "platform/ui/uihooks.h"
#include "platform/web/webbrowser.h"
#include "sessionwiring.h"
#include "server/demo/generator/firststart.h"
#include "server/src/standin.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>

#include <cstdio>

namespace {

// ORVENDO_MESSAGES_TO_STDERR=1: message windows are written to stderr instead of being shown
// (questions answer "Hayır"), and the program reports "orvendo: shown" (window first on the
// screen), "orvendo: ready" (start-up done) and "orvendo: activated" on stdout. For scripted
// runs and tests that start the real program.
class StreamPresenter : public MessagePresenter
{
public:
    void showUyari(const QString &text, int kind) override
    {
        std::fprintf(stderr, "ShowUyari(%d): %s\n", kind, text.toUtf8().constData());
        std::fflush(stderr);
    }
    bool showSorgu(const QString &text) override
    {
        std::fprintf(stderr, "ShowSorgu: %s\n", text.toUtf8().constData());
        std::fflush(stderr);
        return false;
    }
};

void report(const char *line)
{
    std::fprintf(stdout, "orvendo: %s\n", line);
    std::fflush(stdout);
}

// A start without Ayarlar.ini: the demo databases in the data folder and an Ayarlar.ini that
// points at them; but databases already there mean lost settings, and then nothing is changed.
// False when the program must not go on.
bool ensureDemoSetup(const QString &programDir)
{
    using server::demo::FirstStart;
    const FirstStart start = server::demo::prepareFirstStart(programDir);
    switch (start.outcome) {
    case FirstStart::Outcome::Configured:
    case FirstStart::Outcome::DemoWritten:
        return true;
    case FirstStart::Outcome::DatabasesFound:
        ShowUyari(server::demo::databasesWithoutSettingsMessage(start.databases), 2);
        return false;
    case FirstStart::Outcome::Failed:
        // The connection attempt then fails and says so; nothing else to do here.
        std::fprintf(stderr, "orvendo: demo set-up failed: %s\n", qPrintable(start.error));
        return true;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // The embedded web view's needs, before the application object exists.
    prepareWebEngine();
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Orvendo"));
    Application::setApplicationVersion(QStringLiteral(ORVENDO_VERSION_STRING));
    // The main window loads Qt's Turkish texts when it is created.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    installUiHooks();
    const bool scripted = qEnvironmentVariableIntValue("ORVENDO_MESSAGES_TO_STDERR") == 1;
    StreamPresenter streamPresenter;
    if (scripted)
        setMessagePresenter(&streamPresenter);

    // One instance per executable path.
    CheckPrevious instanceGuard;
    try {
        if (instanceGuard.anotherInstanceRuns(1)) {
            ShowUyari(QStringLiteral("Program zaten çalışıyor"), 1);
            return 0;
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    // The embedded stand-in serves every embedded connection from here on.
    server::install();
    // A package's program folder is not written: settings, log and demo go to the user's folder.
    // An administrator's Ayarlar.ini in the program folder makes the installation configured;
    // otherwise the first start looks at, and writes into, the data folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    chooseDataDirectory(programDir);
    if (!QFileInfo::exists(QDir(programDir).filePath(QStringLiteral("Ayarlar.ini"))) &&
        !ensureDemoSetup(dataDirectory())) {
        return 1;
    }

    // Creation order: main window, data module, wait window, report-holder, dimming window.
    TfrmListeMain window(QString(), oturumOzellikleri());
    window.setCustomerPicker(std::make_unique<RehberCariPicker>());
    // Every grid's "Excel'e Aktar" writes through the shared spreadsheet export.
    installGridExport();
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    TfrmPreloader::instance();
    TfrmUser reportHolder;
    window.setFormArkaplan(new TFormArkaplan(&window));

    // Exceptions that escape an event handler: a lost connection goes to the reconnect test,
    // anything else to the error capture (log, error window, report).
    ErrorCapture errorCapture(hataBaglami(window, dataModule));
    installErrorCapture(errorCapture, window);
    window.setInstanceGuard(&instanceGuard);
    // Leaves every event loop, a modal window's too.
    QObject::connect(&window, &TfrmListeMain::programSonlandi, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    if (scripted) {
        QObject::connect(&window, &TfrmListeMain::firstShown, [] { report("shown"); });
        QObject::connect(&window, &TfrmListeMain::startupFinished, [] { report("ready"); });
        QObject::connect(&instanceGuard, &CheckPrevious::activationRequested,
                         [] { report("activated"); });
    }
    // Maximised; the geometry first, for desktops without a window manager to honour it.
    if (QScreen *screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    const int result = app.exec();
    removeErrorCapture(window);
    return result;
}
