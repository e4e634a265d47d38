// Shows the approval list (waiting, locked and failed orders, the lock hint, the footer), the
// alert of waiting orders, the lock window and the account's order lists on a demo database, and
// writes a screenshot of the screen for each into FOLDER. Run under Xvfb:
// xvfb-run -a -s '-screen 0 1600x1000x24' siparistakip_ekran FOLDER

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/sipariskilit.h"
#include "orders/siparislistesi.h"
#include "orders/siparisonay.h"
#include "orders/siparistakipbagla.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <cstdio>

namespace {

// Waits 400 ms so pending paints and layouts finish, then grabs the whole primary screen rather
// than one window. It also prints the file's path on standard output.
void ekran(const QString &file)
{
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
}

// Row of the given order number, or row 0 if the list does not hold it.
int satir(const GridModel &model, int siparisNo)
{
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.value(r, QStringLiteral("siparis_no")).toInt() == siparisNo)
            return r;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Settings the pages remember per user go to test locations instead of the user's own.
    QStandardPaths::setTestModeEnabled(true);
    // Output folder from the first argument, "." when none is given; created with any missing
    // parents.
    const QString out = app.arguments().value(1, QStringLiteral("."));
    QDir().mkpath(out);
    server::install();
    // The demo databases live in a temporary folder that is removed when dir goes out of scope at
    // the end of main.
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 60;
    server::demo::generateDemo(options);

    SessionFeatures features;
    // Same session features as the tests use, so the order-tracking pages are wired in through
    // SiparisTakipBagla.
    features.GuncellemeAyarla = SiparisTakipBagla;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // Opens the company for the demo dealer account. On failure the error goes to standard error
    // and the program exits with 1 before any screenshot.
    if (!dataModule.SirketAc(QStringLiteral("120.34.001"), 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // Session user set up as the office user "MERKEZ" with type 2, the same values the tests'
    // ofisKullanicisi sets.
    TProgramUser &user = *window.session().ProgramUser;
    user.CariKodu = QStringLiteral("120.34.001");
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.KullaniciTipi = 2;
    window.session().SessionOpen = true;
    window.setGorunur(QStringLiteral("btnSatisDestek"), true);
    window.resize(1560, 940);
    window.move(20, 20);
    window.show();
    QTest::qWaitForWindowExposed(&window);

    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    // Unticking "Kilitliler Gelmesin" keeps locked orders in the list, so the locked order 1007 is
    // there to point at.
    onay.chkKilit()->setChecked(false);
    window.showPage(QStringLiteral("tabSiparisOnay"));
    onay.Ac();
    DataGrid *grid = onay.grid();
    const GridModel &model = *grid->gridModel();
    const int locked = satir(model, 1007);
    grid->setCurrentIndex(model.index(locked, 1));
    const QModelIndex kilit =
        model.index(locked, model.columnIndex(QStringLiteral("grdSiparisOnayKilit")));
    // Gives the grid time to lay out before the cell's rectangle is read.
    QTest::qWait(200);
    const QRect cell = grid->visualRect(kilit);
    // Column 6 is "Kilit" in the approval list's column order. The tooltip shows that cell's hint,
    // the lock reason, at the cell's centre on the screen.
    QToolTip::showText(grid->viewport()->mapToGlobal(cell.center()), model.hint(locked, 6),
                       grid->viewport(), cell);
    ekran(out + QStringLiteral("/siparis_onay.png"));
    QToolTip::hideText();

    // Lock window for 1007 with its stored lock state and reason. The demo's lock password is
    // typed in before the screenshot.
    TfrmSiparisKilit kilitPenceresi(dataModule.dbSirket(), QStringLiteral("MERKEZ"),
                                    model.value(locked, QStringLiteral("kilitli")), 1007,
                                    model.value(locked, QStringLiteral("KILIT_ACIKLAMA"))
                                        .toString(),
                                    &window);
    kilitPenceresi.show();
    kilitPenceresi.edtSifre()->setText(QStringLiteral("kilit1"));
    ekran(out + QStringLiteral("/siparis_kilit_ac.png"));
    kilitPenceresi.close();
    // Lock window for the open order 1006 (state "H"), the variant that locks.
    TfrmSiparisKilit kilitle(dataModule.dbSirket(), QStringLiteral("MERKEZ"), QStringLiteral("H"),
                             1006, QString(), &window);
    kilitle.show();
    ekran(out + QStringLiteral("/siparis_kilitle.png"));
    kilitle.close();

    // The alert of waiting orders, as it comes while the user is on another page.
    window.showPage(QStringLiteral("tabArama"));
    // The refresh is run while another page is shown and messages are ticked, which brings up the
    // waiting-orders alert for the screenshot.
    onay.chkMesaj()->setChecked(true);
    onay.Yenile();
    ekran(out + QStringLiteral("/siparis_uyari.png"));

    user.Plasiyermi = QStringLiteral("H");
    window.showPage(QStringLiteral("tab_onaylanmissiparistakibi"));
    ekran(out + QStringLiteral("/onaylanmis_siparisler.png"));
    window.showPage(QStringLiteral("tab_bekleyensiparistakibi"));
    ekran(out + QStringLiteral("/bekleyen_siparisler.png"));
    // Returns without entering the event loop; only the qWait calls have processed events.
    return 0;
}
