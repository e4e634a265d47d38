// The order detail window on an order of many lines: opening it (header, lines, balance and
// grade), the totals recomputed after a line change, and the transfer into the ERP (claim,
// document with every line priced by the ERP, bookkeeping, commit).
//   bench_siparis_detay [--lines N]
// Prints detay_lines, detay_open_ms, detay_totals_ms and detay_transfer_ms (medians of 5).

#include "benchutil.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisdetay.h"
#include "platform/db/connection.h"
#include "platform/ui/recordingpresenter.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"
#include "tests/fixtures/merkezoturumu.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// A waiting order of the first account the ERP knows, with `adet` lines over the catalogue.
int siparisYaz(db::Connection &db, int adet)
{
    // The account is the first CARI_KOD, in order, that exists both in tb_carisabit and in
    // TBLCASABIT.
    const QString cari = db.query(QStringLiteral("SELECT CARI_KOD FROM tb_carisabit WHERE "
                                                 "CARI_KOD IN (SELECT CARI_KOD FROM TBLCASABIT) "
                                                 "ORDER BY CARI_KOD LIMIT 1"))
                             .value(0, 0)
                             .toString();
    db.execute(QStringLiteral("INSERT INTO tb_siparis (cari_kodu, kayit_carikodu, genel_isk1o) "
                              "VALUES (:C, :C, 5)"),
               {{QStringLiteral("C"), cari}});
    // The new order's number is read back as the table's largest `siparis_no` right after the
    // insert.
    const int no =
        db.query(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")).value(0, 0).toInt();
    // The recursive CTE yields i = 0 … adet-1. Line i takes the product whose rank r equals i % c,
    // where c counts the products present in both product tables, so the products repeat once c is
    // used up. Quantity is 1 + i % 7, ranging from 1 to 7; for example, i = 8 gives 2.
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < :A - 1) "
            "INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, brutfiyat, "
            "netfiyat, kdv_orani, isk1, genel_isk1, cari_kodu) SELECT :N, p.STOK_KODU, "
            "1 + n.i % 7, 100, 85.5, 20, 10, 5, :C FROM n JOIN (SELECT STOK_KODU, "
            "ROW_NUMBER() OVER (ORDER BY STOK_KODU) - 1 AS r, COUNT(*) OVER () AS c "
            "FROM tb_stoksabit WHERE STOK_KODU IN (SELECT STOK_KODU FROM TBLSTSABIT)) p "
            "ON p.r = n.i % p.c"),
        {{QStringLiteral("A"), adet}, {QStringLiteral("N"), no}, {QStringLiteral("C"), cari}});
    return no;
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the windows be built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int adet = argument(args, QStringLiteral("--lines"), 500);
    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 1000;
    server::demo::generateDemo(options);

    TfrmListeMain window(dir.path());
    TDataListeModul dm(window.session());
    window.setDataModule(&dm);
    QString error;
    // If the session cannot be opened, the error is printed and the program exits with 1.
    if (!merkezOlarakAc(window, dm, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    session.Ayar->MuhasebeOnay = false;
    session.Properties->IsIrsaliye = false;
    RecordingPresenter presenter;
    // Questions the form puts through the presenter are answered yes, so nothing blocks during
    // timing.
    presenter.setDefaultAnswer(true);

    std::vector<double> acilis, toplamlar, aktarim;
    for (int tur = 0; tur < 5; ++tur) {
        // Every round writes and opens its own new order of `adet` lines.
        const int no = siparisYaz(dm.dbSirket(), adet);
        QElapsedTimer t;
        t.start();
        // The open time covers constructing the form and `yukle()`. A failed load, or a line count
        // other than `adet`, ends the run with 1.
        TFrmSiparisDetay form(session, no);
        if (!form.yukle() || form.kalemler().rowCount() != adet) {
            std::fprintf(stderr, "order %d not loaded\n", no);
            return 1;
        }
        acilis.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        // The totals time covers `toplamlariHesapla` and `puanHesapla` together.
        form.toplamlariHesapla();
        form.puanHesapla();
        toplamlar.push_back(t.nsecsElapsed() / 1e6);
        // The check box is cleared outside the timer, before the transfer.
        form.findChild<QCheckBox *>(QStringLiteral("chkBasim"))->setChecked(false);
        t.restart();
        form.NetsiseAktar();
        aktarim.push_back(t.nsecsElapsed() / 1e6);
        // Success is judged only by the presenter's last message. Any other text is printed and
        // the program exits with 1.
        if (presenter.last().text !=
            QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...")) {
            std::fprintf(stderr, "transfer: %s\n", qPrintable(presenter.last().text));
            return 1;
        }
    }
    std::printf("detay_lines: %d\n", adet);
    std::printf("detay_open_ms: %.1f\n", median(acilis));
    std::printf("detay_totals_ms: %.1f\n", median(toplamlar));
    std::printf("detay_transfer_ms: %.1f\n", median(aktarim));
    return 0;
}
