// Shows the statement page of the demo's overdue dealer, its aging page with the due items in
// red, and an invoice of it, and writes screenshots into FOLDER. Run under Xvfb:
// xvfb-run -a -s '-screen 0 1600x1000x24' carihareket_ekran FOLDER

#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "finance/carihareket.h"
#include "finance/faturadetay.h"
#include "finance/finansbagla.h"
#include "finance/yaslandirmasayfasi.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Waits 400 ms so pending repaints reach the screen, then grabs the whole display (window id 0 is
// the root window) and prints the saved path to stdout, one line per screenshot.
void kaydet(const QString &file)
{
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With test mode on, QStandardPaths points at test locations, so the run does not touch the
    // user's own settings folders.
    QStandardPaths::setTestModeEnabled(true);
    // The output folder is the first argument and defaults to the current directory; mkpath
    // creates it when it is missing.
    const QString out = app.arguments().value(1, QStringLiteral("."));
    const QString cari = QStringLiteral("120.01.001");
    QDir().mkpath(out);
    server::install();
    // The demo database is generated into this temporary folder, which is removed when main
    // returns.
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 300;
    server::demo::generateDemo(options);

    TfrmListeMain window(dir.path());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // On failure the error text goes to stderr and the program exits with 1 before any window is
    // shown.
    if (!dataModule.SirketAc(cari, 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    MusteriYukle(session, cari, 1);
    // Settings are read from tb_ayarlar into the session before it is marked open and the finance
    // pages are bound.
    AyarlariOku(dataModule.dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
    FinansSayfalariniBagla(window);
    window.MusteriGoster();
    window.resize(1560, 940);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);

    window.showPage(QStringLiteral("tabCariHareket"));
    // The statement is filled through the page's own button handler before the first screenshot is
    // taken.
    cariHareketSayfasi(window).btnCariHesapClick();
    kaydet(out + QStringLiteral("/carihareket.png"));

    // The aging tab is made visible before it is shown.
    window.setGorunur(QStringLiteral("tabYaslandirma"), true);
    window.showPage(QStringLiteral("tabYaslandirma"));
    kaydet(out + QStringLiteral("/yaslandirma.png"));

    // Rows are walked from the last one upward, so the invoice shown is the lowest row of kind
    // "B"; the break means only one invoice opens, and no invoice screenshot is written when there
    // is no such row.
    const GridModel &model = *cariHareketSayfasi(window).grid()->gridModel();
    for (int row = model.rowCount() - 1; row >= 0; --row) {
        if (model.value(row, QStringLiteral("HAREKET_TURU")).toString() != QLatin1String("B"))
            continue;
        // The timer is armed before the detail is opened because the detail runs as a modal
        // window: 800 ms later the lambda saves the screenshot and closes the active modal, which
        // lets FaturaDetayGoster return.
        QTimer::singleShot(800, &window, [&] {
            kaydet(out + QStringLiteral("/faturadetay.png"));
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
        FaturaDetayGoster(window, model.value(row, QStringLiteral("BELGE_NO")).toString(), cari,
                          model.value(row, QStringLiteral("TARIH")).toDateTime(),
                          session.ProgramUser->Cariisim);
        break;
    }
    return 0;
}
