// Shows the order detail window on a waiting demo order and writes a screenshot of the screen
// into FOLDER. Run under Xvfb:
// xvfb-run -a -s '-screen 0 1600x1000x24' siparisdetay_ekran FOLDER

#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisdetay.h"
#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

// Builds a set of demo databases and opens the order detail window on one order, then saves a
// picture of the screen. The first argument is the output folder and defaults to "."; the second
// is the order number and defaults to 1003. The demo is written into a temporary folder with 300
// products. The list window and its data module are created, company MERKEZ is opened, the session
// is filled in as a logged-in salesman user, and the settings are read from tb_ayarlar. If the
// company or the order fails to load, the message goes to stderr and the program returns 1.
// Otherwise it waits until the window is exposed and 500 ms more, grabs the whole primary screen
// (window id 0) into siparisdetay.png, and prints that path.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QString out = app.arguments().value(1, QStringLiteral("."));
    const int siparisNo = app.arguments().value(2, QStringLiteral("1003")).toInt();
    QDir().mkpath(out);
    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 300;
    server::demo::generateDemo(options);

    TfrmListeMain window(dir.path());
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    if (!dataModule.SirketAc(QStringLiteral("MERKEZ"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    TProgramUser &user = *session.ProgramUser;
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.PlasiyerKodu = QStringLiteral("00");
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciTipi = 2;
    user.TicarisetUser = QStringLiteral("NETSIS");
    AyarlariOku(dataModule.dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
    session.Ayar->MuhasebeOnay = true;
    session.Properties->IsPlasiyerChange = true;

    TFrmSiparisDetay form(session, siparisNo);
    if (!form.yukle()) {
        std::fprintf(stderr, "order %d not loaded\n", siparisNo);
        return 1;
    }
    form.show();
    (void)QTest::qWaitForWindowExposed(&form);
    QTest::qWait(500);
    const QString file = out + QStringLiteral("/siparisdetay.png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
    return 0;
}
