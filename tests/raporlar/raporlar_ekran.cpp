// Shows report pages on a demo database as the office user and writes a screenshot of the screen
// for each into FOLDER: the order analysis with an order's lines open, the stock area's brand
// analysis with its products, the premium page, the ready-to-ship list and a product list.
// Run under Xvfb: xvfb-run -a -s '-screen 0 1600x1000x24' raporlar_ekran FOLDER

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "reports/raporoturum.h"
#include "reports/raporsayfasi.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Waits 400 ms so pending paints and queued work can run, then grabs the whole primary screen
// (window id 0) and prints the path, so the caller sees each file as it is written.
void ekran(const QString &file)
{
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Test mode keeps the settings this run writes in separate test locations.
    QStandardPaths::setTestModeEnabled(true);
    // Output folder comes from the first argument and defaults to the current directory; mkpath
    // creates it when missing.
    const QString out = app.arguments().value(1, QStringLiteral("."));
    QDir().mkpath(out);
    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    // Generates 400 products into the temporary folder, which is removed when dir goes out of
    // scope at the end of main.
    options.products = 400;
    server::demo::generateDemo(options);

    SessionFeatures features;
    features.RaporKolonlariHazirla = RaporKolonlariHazirla;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // If the company cannot be opened, the error is printed and the program exits with 1 without
    // taking any screenshots.
    if (!dataModule.SirketAc(QStringLiteral("120.34.001"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    TProgramUser &user = *window.session().ProgramUser;
    user.CariKodu = QStringLiteral("120.34.001");
    // Sets the session up as the office user before the settings are loaded and applied.
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.PlasiyerKodu = QStringLiteral("MERKEZ");
    user.KullaniciTipi = 2;
    window.session().SessionOpen = true;
    window.AyarlariYukle();
    window.AyarlariEkranaUygula();
    PlasiyerListeleriniYukle(window);
    window.resize(1560, 940);
    window.move(20, 20);
    window.show();

    // For each tab: look up the page, show it, let hazirla set its inputs, press its button to run
    // it and, if it has a detail grid and at least two rows, select row 1 so the detail shows
    // before the capture.
    auto goster = [&](const char *tab, const char *file, const std::function<void(ReportPage &)> &hazirla) {
        ReportPage &page = *raporSayfasi(window, QLatin1String(tab));
        window.showPage(QLatin1String(tab));
        hazirla(page);
        page.buton()->click();
        if (page.detayGrid() && page.grid()->gridModel()->rowCount() > 1)
            page.grid()->setCurrentIndex(page.grid()->gridModel()->index(1, 1));
        ekran(QDir(out).filePath(QLatin1String(file)));
    };
    goster("tabPlsSiparisAnaliz", "siparis_analiz.png", [](ReportPage &page) {
        // The order analysis starts one month before today.
        page.baslangic()->setDate(QDate::currentDate().addMonths(-1));
    });
    goster("tabMarkaSatis", "marka_satis.png", [](ReportPage &) {});
    goster("tabPlasiyerPrim", "plasiyer_prim.png", [](ReportPage &) {});
    goster("tabSevkeHazir", "sevke_hazir.png", [](ReportPage &) {});
    goster("tabFiyatDegisen", "fiyati_degisen.png", [](ReportPage &page) {
        // The changed-price list covers 30 days.
        page.gun()->setValue(30);
    });
    goster("tabTumPlsPrim", "tum_prim.png", [](ReportPage &) {});
    return 0;
}
