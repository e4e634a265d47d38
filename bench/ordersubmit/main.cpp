// Sending a basket of 500 lines: "Sipariş Gönder" pressed on the basket page until "Sipariş
// Başarıyla Kaydedildi" (answered by the recording presenter, the shipping window with its first
// method), against the statements the submission runs, timed bare in the same run on the same
// basket: the account reload, ap_Sepet, ap_VadeKontrolSistemi, ap_OdemeyeYonlendir,
// ap_CariSepetSevkTipiGetir, ap_SiparisKaydetDepo and ap_Sepet on the emptied basket. Demo
// catalogue of 20,000 products.
//   bench_ordersubmit [--lines N] [--runs N]
// Prints send_lines, send_statements_ms, send_ms (medians) and send_ratio.

#include "benchutil.h"
#include "app/sessionwiring.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "ordering/sepetsayfasi.h"
#include "platform/db/connection.h"
#include "platform/ui/recordingpresenter.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"
#include "tests/fixtures/sevkpenceresi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Dealer account code used everywhere the basket is touched: the customer of every procedure, the
// GONDERENID of the saved order, and both cari_kodu and kayit_id of the refilled basket rows.
const QString dealer = QStringLiteral("120.34.001");

// Calls ap_Sepet for the dealer as a customer (PLASIYERMI "H", empty representative code) on
// terminal 1 with TUMU true. The caller compares the returned rows with the number of lines
// refilled.
db::ResultSet sepet(db::Connection &db)
{
    // The four totals are declared as Double out parameters; their values are not read back here,
    // only the result set is.
    db::ProcParams params = {
        db::ProcParam::in(QStringLiteral("@CARIKOD"), dealer),
        db::ProcParam::in(QStringLiteral("@PLASIYERMI"), QStringLiteral("H")),
        db::ProcParam::in(QStringLiteral("@PLASIYERKODU"), QStringLiteral("")),
        db::ProcParam::in(QStringLiteral("@TERMINALNO"), 1),
        db::ProcParam::in(QStringLiteral("@TUMU"), true),
        db::ProcParam::out(QStringLiteral("@BRUTTUTAR"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@SATIRISK"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@TOPLAMISK"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@KDV"), QMetaType(QMetaType::Double)),
    };
    return db.callProcedure(QStringLiteral("ap_Sepet"), params);
}

} // namespace

int main(int argc, char **argv)
{
    // Keeps any platform already set and falls back to offscreen so the window can be built
    // without a display. This has to happen before QApplication is constructed.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto option = [&args](const char *name, int fallback) {
        const int at = args.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
    };
    const int lines = option("--lines", 500);
    const int runs = option("--runs", 9);

    server::install();
    QTemporaryDir dir;
    server::demo::DemoOptions options;
    options.folder = dir.path();
    // refill takes the first `lines` priced products by code, so a --lines larger than the priced
    // part of the 20,000 products gives a smaller basket, which the statements run reports.
    options.products = 20000;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    db::Connection fill(demo.connectionSettings());
    fill.open();
    // Empties tb_sepet and puts `lines` priced products in it, ordered by STOK_KODU, with
    // quantities 1 + rowid % 7, that is 1 to 7. This runs before every send and every statement
    // run because each of them saves the order and leaves the basket empty.
    auto refill = [&] {
        fill.execute(QStringLiteral("DELETE FROM tb_sepet"));
        fill.execute(
            QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                           "kayit_id) SELECT :C, STOK_KODU, 1 + (rowid % 7), 'H', :C FROM "
                           "tb_stoksabit WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT :N"),
            {{QStringLiteral("C"), dealer}, {QStringLiteral("N"), lines}});
    };

    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    TfrmListeMain window(dir.path(), features);
    TDataListeModul dataModule(window.session());
    window.setDataModule(&dataModule);
    QString error;
    // If the company cannot be opened, the error is printed and the program exits with 1 before
    // any timing.
    if (!dataModule.SirketAc(dealer, 1, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    Session &session = window.session();
    TProgramUser &user = *session.ProgramUser;
    // Terminal 1 matches the TERMINALNO passed to ap_Sepet and ap_SiparisKaydetDepo, so both paths
    // work on the same basket rows.
    user.TerninalNo = 1;
    user.SiparisGecebilme = true;
    session.SessionOpen = true;
    window.MusteriYukle(dealer, 1);
    window.AyarlariYukle();
    window.resize(1400, 900);
    window.show();
    window.showPage(QStringLiteral("tabSepet"));
    // Every question raised during a send is answered yes, and every message is recorded so the
    // last one can be checked after the click.
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    SevkPenceresiCevaplayici shipping;
    // The button is looked up once. A send measures only what runs before click() returns.
    QPushButton *button = sepetSayfasi(window).siparisGonderButonu();
    db::Connection &db = dataModule.dbSirket();
    // p is read once, after AyarlariYukle. Its Vade_GecmisGun is the VADE passed to
    // ap_VadeKontrolSistemi in every run.
    const TProperties &p = window.properties();

    auto send = [&] {
        button->click();
    };
    // The statement sequence of a submission, run bare on the same connection in the order the
    // header lists. A basket of the wrong size is only reported and the run continues. The amount
    // 100000.0 and the other values are fixed inputs, not totals computed from the basket.
    auto statements = [&] {
        db.query(QStringLiteral("select * from VW_CARI where cari_kod=:cari_kod"),
                 {{QStringLiteral("cari_kod"), dealer}});
        const db::ResultSet basket = sepet(db);
        if (basket.rowCount() != lines)
            std::fprintf(stderr, "unexpected basket of %d lines\n", basket.rowCount());
        db.query(QStringLiteral("EXEC ap_VadeKontrolSistemi :CARIKOD,:VADE"),
                 {{QStringLiteral("CARIKOD"), dealer}, {QStringLiteral("VADE"), p.Vade_GecmisGun}});
        db.query(QStringLiteral("EXEC ap_OdemeyeYonlendir :CARIKOD,:TUTAR,:NAKLIYE"),
                 {{QStringLiteral("CARIKOD"), dealer},
                  {QStringLiteral("TUTAR"), 100000.0},
                  {QStringLiteral("NAKLIYE"), 0.0}});
        db.query(QStringLiteral("EXEC ap_CariSepetSevkTipiGetir :CARIKOD,:TIP"),
                 {{QStringLiteral("CARIKOD"), dealer}, {QStringLiteral("TIP"), false}});
        // Saves the order with shipping type BVAR, firm ARAS KARGO, branch "0" and depot 1. The
        // other values are the same ones given to ap_Sepet.
        db.execute(QStringLiteral("EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,:PLASIYERKODU,"
                                  ":TERMINALNO,:TUMU,:SIPARISNOT,\n"
                                  ":SEVKTIPI,:SEVKFIRMA,:GONDERENID,:NAKLIYE,:SUBEKODU,:DEPOKODU"),
                   {{QStringLiteral("CARIKOD"), dealer},
                    {QStringLiteral("PLASIYERMI"), QStringLiteral("H")},
                    {QStringLiteral("PLASIYERKODU"), QStringLiteral("")},
                    {QStringLiteral("TERMINALNO"), 1},
                    {QStringLiteral("TUMU"), true},
                    {QStringLiteral("SIPARISNOT"), QStringLiteral("")},
                    {QStringLiteral("SEVKTIPI"), QStringLiteral("BVAR")},
                    {QStringLiteral("SEVKFIRMA"), QStringLiteral("ARAS KARGO")},
                    {QStringLiteral("GONDERENID"), dealer},
                    {QStringLiteral("NAKLIYE"), false},
                    {QStringLiteral("SUBEKODU"), QStringLiteral("0")},
                    {QStringLiteral("DEPOKODU"), 1}});
        // ap_Sepet is called again, now on the basket the save has emptied. Its result is
        // discarded; it is only timed.
        sepet(db);
    };

    // The last recorded message must match this text exactly. fromUtf8 keeps the Turkish letters
    // intact.
    const QString saved = QString::fromUtf8("Sipariş Başarıyla Kaydedildi");
    std::vector<double> sendMs, statementMs;
    // A warm-up of each, then interleaved runs on a refilled basket.
    for (int i = -1; i < runs; ++i) {
        // Each send gets a full basket of `lines` rows.
        refill();
        presenter.clear();
        const double s = olc(send);
        // The check also applies to the warm-up run. A missing or different final message prints
        // every recorded text joined by '|' and ends the program with 1.
        if (presenter.messages().isEmpty() || presenter.last().text != saved) {
            std::fprintf(stderr, "the order was not sent: %s\n",
                         qPrintable(presenter.texts().join(QLatin1Char('|'))));
            return 1;
        }
        // Refilled again because the send just saved and emptied the basket.
        refill();
        const double b = olc(statements);
        // Run i = -1 is the warm-up and is discarded. With the default of 9 runs, each vector
        // holds 9 samples.
        if (i >= 0) {
            sendMs.push_back(s);
            statementMs.push_back(b);
        }
    }
    const double s = median(sendMs);
    const double b = median(statementMs);
    std::printf("send_lines: %d\n", lines);
    std::printf("send_statements_ms: %.2f\n", b);
    std::printf("send_ms: %.2f\n", s);
    // How much the page adds over the bare statements. Example: a send of 120 ms against
    // statements of 80 ms prints 1.500.
    std::printf("send_ratio: %.3f\n", s / b);
    return 0;
}
