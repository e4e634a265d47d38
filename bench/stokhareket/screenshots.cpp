// Writes pictures of the two stock movement windows and of the complementary groups window on
// a fresh demo database:  stokhareket-demo OUTDIR  (cari.png, tum.png, tamamlayici.png).

#include "core/session.h"
#include "masterdata/tamamlayici.h"
#include "orders/stokhareket.h"
#include "orders/tumstokhareket.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/editablequery.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Shows the window, then handles events for 300 ms in slices of at most 50 ms so loading, layout
// and painting can settle before the widget is grabbed; prints the written path.
void save(QWidget &window, const QString &file)
{
    window.show();
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The output folder is the first argument, or the current folder; file names are appended
    // after a slash.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 400;
    // A demo of 400 products in a temporary folder, which is removed when dir goes out of scope.
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    db::Connection db(demo.connectionSettings());
    db.open();

    TProgramUser user;
    user.CariKodu = QStringLiteral("120.34.001");
    // The dealer's name is read from the first row and column of the result.
    user.Cariisim = db.query(QStringLiteral("SELECT cari_isim FROM VW_CARI WHERE cari_kod = :K"),
                             {{QStringLiteral("K"), user.CariKodu}})
                        .value(0, 0)
                        .toString();
    // The product with the most lines of the dealer this year.
    const db::ResultSet busiest = db.query(
        QStringLiteral("SELECT h.STOK_KODU, s.STOK_ADI FROM TBLSTHAR_AKTIF h JOIN tb_stoksabit s "
                       "ON s.STOK_KODU = h.STOK_KODU WHERE h.STHAR_CARIKOD = '120.34.001' "
                       "GROUP BY h.STOK_KODU ORDER BY COUNT(*) DESC, h.STOK_KODU LIMIT 1"));
    const QString code = busiest.value(0, 0).toString();
    const QString name = busiest.value(0, 1).toString();

    TfrmStokHareket cari(db, user, QStringLiteral("Kestrava"), code, name);
    cari.Ac();
    cari.resize(980, 520);
    save(cari, out + QStringLiteral("/cari.png"));

    // These fields are set after cari is built and before tum is constructed.
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("MERKEZ");
    TfrmTumStokHareket tum(db, user, code, name);
    tum.Ac();
    tum.resize(1180, 560);
    save(tum, out + QStringLiteral("/tum.png"));

    TfrmTamamlayici tamamlayici(db);
    tamamlayici.Ac();
    // Clears any window state so that the following resize gives the pictured size.
    tamamlayici.setWindowState(Qt::WindowNoState);
    tamamlayici.resize(1200, 640);
    // Makes row 1 of the groups model current in the group grid before the first picture is taken.
    tamamlayici.grupGrid()->setCurrentIndex(tamamlayici.gruplar()->model()->index(1, 0));
    save(tamamlayici, out + QStringLiteral("/tamamlayici.png"));
    // A member being typed: the editor with its "..." button.
    tamamlayici.uyeGrid()->setFocus();
    // Starts a new record in the focused member grid; the second picture is taken of the same
    // window.
    tamamlayici.uyeGrid()->insertRecord();
    save(tamamlayici, out + QStringLiteral("/tamamlayici-yeni.png"));
    return 0;
}
