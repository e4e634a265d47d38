// Shows the page "İşlemler" and the order merge and waybill window on a demo database (the
// lines of an account fetched, three of them selected with their sum) and writes a screenshot
// of the screen for each into FOLDER. Run under Xvfb:
// xvfb-run -a -s '-screen 0 1600x1000x24' siparisbirlestirme_ekran FOLDER

#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisbirlestirme.h"
#include "orders/siparisbirlestirmeac.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Waits 400 ms for painting, grabs the whole primary screen (window 0), saves it, and prints the
// path on stdout.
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
    // Test mode sends standard paths to test locations.
    QStandardPaths::setTestModeEnabled(true);
    // The output folder is the first argument, or the current directory if none is given; mkpath
    // creates it.
    const QString out = app.arguments().value(1, QStringLiteral("."));
    QDir().mkpath(out);
    server::install();
    QTemporaryDir dir;
    // A demo with 300 products is generated in a temporary folder that is removed when dir goes
    // out of scope.
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 300;
    server::demo::generateDemo(options);

    SessionFeatures features;
    features.GuncellemeAyarla = SiparisIrsaliyeBagla;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // Opens company MERKEZ; on failure the error is printed and the program exits with 1.
    if (!dataModule.SirketAc(QStringLiteral("MERKEZ"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    TProgramUser &user = *session.ProgramUser;
    // The user is filled in directly instead of logging in through the login window.
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.PlasiyerKodu = QStringLiteral("00");
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciTipi = 2;
    user.TicarisetUser = QStringLiteral("NETSIS");
    // Settings are read from tb_ayarlar into the session's Properties and Ayar.
    AyarlariOku(dataModule.dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
    window.setGorunur(QStringLiteral("btnSatisDestek"), true);
    window.resize(1560, 940);
    window.move(20, 20);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    window.showPage(QStringLiteral("tabIslemler"));
    ekran(out + QStringLiteral("/islemler.png"));

    TfrmSiparisBirlestirme form(session, &window);
    form.move(60, 120);
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    // Branch "0" and the account are set, CariKoduCikis acts as leaving the field, then
    // StoklariGetir fetches the lines.
    form.findChild<QComboBox *>(QStringLiteral("cmbSubeKodu"))->setCurrentText(QStringLiteral("0"));
    form.setCariKodu(QStringLiteral("120.34.001"));
    form.CariKoduCikis();
    form.StoklariGetir();
    DataGrid *grid = form.grid();
    const GridModel &model = *grid->gridModel();
    // Selects whole rows for at most the first three lines, fewer if fewer were fetched.
    for (int row = 0; row < model.rowCount() && row < 3; ++row) {
        grid->selectionModel()->select(model.index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    ekran(out + QStringLiteral("/siparis_birlestirme.png"));
    // Returns without entering app.exec, so the windows close as soon as both shots are saved.
    return 0;
}
