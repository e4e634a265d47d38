// The basket on a real demo database: the add-to-basket dialog's quantity, carton and discount
// rules, the existing-line update, the refusals, and the basket page's totals, ticks and
// deletions.

#include "catalogue/aramaoturum.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "ordering/sepetkurallari.h"
#include "ordering/sepetsayfasi.h"
#include "ordering/sepetyaz.h"
#include "ordering/siparisekle.h"
#include "ordering/siparistensepete.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// The account init() opens the session as; satirlar() filters on it, and a dealer's own lines
// carry it as kayit_id.
const QString dealerCode = QStringLiteral("120.34.001");
// These texts are compared verbatim with what the presenter recorded.
const QString cautionMultiple =
    QString::fromUtf8("Sipariş miktarı minimum adedin katları olmak zorunda");
const QString zeroPrice = QString::fromUtf8(
    "Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla arayınız.");

using Messages = QList<RecordingPresenter::Message>;

} // namespace

// initTestCase() picks one priced product once. Before each slot, init() empties tb_sepet, opens
// the session as dealerCode and sets that product back to minimum 1, carton 1 and price 100;
// cleanup() closes the session. Products other than m_kod keep whatever urun() last gave them.
class tst_Basket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quantityRules_data();
    void quantityRules();
    void roundingHalvesToEven_data();
    void roundingHalvesToEven();
    void dialogQuantityAndCarton_data();
    void dialogQuantityAndCarton();
    void existingLineFromList();
    void staleLineIsWrittenAgain();
    void simultaneousNewLinesGiveOneLine();
    void zeroPriceAndMissingRowAreRefused();
    void representativeWithoutDiscountRightKeepsLineDiscount();
    void discountCeiling();
    void valuesStayInBounds_data();
    void valuesStayInBounds();
    void basketTotalsMatchLines();
    void tickAllOwnBasketOnly();
    void deletingLastLineZeroesTotals();
    void openOrderQuestion_data();
    void openOrderQuestion();
    void previousOrderIntoBasket();
    void orderWithoutLinesAddsNothing_data();
    void orderWithoutLinesAddsNothing();
    void failedRollbackKeepsTheProgramRunning();
    void refusedTickWriteRestoresTheTick();

private:
    // Sets a product's minimum (BR1_PAYDA), carton size (BR2_PAYDA) and list price, and always
    // sets ISKONTO_KISIT to 10, the ceiling that discountCeiling sees in the label and the
    // caution.
    void urun(const QString &kod, int minimum, int koli, double fiyat = 100);
    // One add through the start and the real dialog; true when a line was written.
    bool ekle(const QString &kod, const QString &miktar, const QString &yer = gonderimListe);
    // A dealerCode basket's lines for one product, in insert order; by index the columns are
    // miktar, plasiyermi, plasiyer_kodu, kayit_id, cep_isk and terminal_no, which the slots read
    // with at().
    QList<QVariantList> satirlar(const QString &kod);
    // Turns the session's live user into the representative kod, with the given discount right and
    // ceiling flag.
    void temsilci(const QString &kod, bool cepIsk, bool kisit);
    // Runs SQL on the order database beside the data layer (set-up only).
    bool ham(const QString &sql);

    // Owns the demo session for the whole run; made in initTestCase().
    std::unique_ptr<DemoOturumu> m_oturum;
    QString m_kod; // a demo product with a price
};

void tst_Basket::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(20);
    // The lowest code among priced products, so every run picks the same product.
    m_kod = m_oturum->db()
                .query(QStringLiteral("SELECT MIN(STOK_KODU) FROM tb_stoksabit "
                                      "WHERE LISTE_FIAT > 0"))
                .value(0, 0)
                .toString();
    // A demo database without a priced product stops the whole run here.
    QVERIFY(!m_kod.isEmpty());
}

void tst_Basket::init()
{
    // The basket is emptied before the session opens, so each slot starts with no lines.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_sepet"));
    QString error;
    QVERIFY2(m_oturum->bayiOlarakAc(dealerCode, 1, &error), qPrintable(error));
    // Resets m_kod after slots that change its minimum, carton or price.
    urun(m_kod, 1, 1);
}

void tst_Basket::cleanup()
{
    m_oturum->kapat();
}

void tst_Basket::urun(const QString &kod, int minimum, int koli, double fiyat)
{
    m_oturum->db().execute(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA=:M, BR2_PAYDA=:K, "
                                          "LISTE_FIAT=:F, ISKONTO_KISIT=10 WHERE STOK_KODU=:S"),
                           {{QStringLiteral("M"), minimum},
                            {QStringLiteral("K"), koli},
                            {QStringLiteral("F"), fiyat},
                            {QStringLiteral("S"), kod}});
}

bool tst_Basket::ekle(const QString &kod, const QString &miktar, const QString &yer)
{
    Session &session = m_oturum->session();
    // A false from siparisEkleHazirla means the product was refused before any dialog, so nothing
    // is built or written.
    if (!siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, kod, yer))
        return false;
    TfrmSiparisEkle dialog(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    dialog.edtMiktar()->setText(miktar);
    // The text is set directly and Onayla() is called, so the dialog's rules run without a click
    // and without the dialog being shown.
    const bool written = dialog.Onayla();
    // Every way out leaves the button usable again.
    if (!dialog.btnEkle()->isEnabled())
        qWarning("the confirm button stayed disabled");
    // A disabled button is only warned about; the result is returned either way.
    return written;
}

QList<QVariantList> tst_Basket::satirlar(const QString &kod)
{
    return m_oturum->db()
        .query(QStringLiteral("SELECT miktar, plasiyermi, plasiyer_kodu, kayit_id, "
                              "cep_isk, terminal_no FROM tb_sepet "
                              "WHERE cari_kodu=:C AND stok_kodu=:S ORDER BY inckeyno"),
               {{QStringLiteral("C"), dealerCode}, {QStringLiteral("S"), kod}})
        .rows();
}

void tst_Basket::temsilci(const QString &kod, bool cepIsk, bool kisit)
{
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = kod;
    user.CepIsk = cepIsk;
    user.CepIskKisit = kisit;
}

bool tst_Basket::ham(const QString &sql)
{
    // The connection named kurulum opens the session folder's siparis.db beside the data layer's
    // own. The inner block destroys the QSqlDatabase and QSqlQuery objects before
    // removeDatabase(), which Qt needs so the name is removed while nothing uses it.
    bool ok = false;
    {
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kurulum"));
        raw.setDatabaseName(m_oturum->klasor() + QStringLiteral("/siparis.db"));
        QSqlQuery query(raw);
        ok = raw.open() && query.exec(sql);
        if (!ok)
            qWarning("%s", qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("kurulum"));
    return ok;
}

void tst_Basket::quantityRules_data()
{
    // kati is whether minimumKatiMi accepts miktar as a multiple of minimum.
    QTest::addColumn<double>("miktar");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("kati");

    // Worked rows: 7 of 5 fails and 10 passes; a minimum of 0 constrains nothing and 1 takes any
    // fraction; a minimum of 2.5 counts as 3, so 6 passes; 6.000000000001 counts as 6; 4.2 and 2.5
    // are judged as typed, not rounded up to the minimum.
    QTest::newRow("7 of 5") << 7.0 << 5.0 << false;
    QTest::newRow("10 of 5") << 10.0 << 5.0 << true;
    QTest::newRow("4.2 of 5, as typed") << 4.2 << 5.0 << false;
    QTest::newRow("2.5 of 3, as typed") << 2.5 << 3.0 << false;
    QTest::newRow("minimum 0 is no constraint") << 7.0 << 0.0 << true;
    QTest::newRow("minimum 1 takes a fraction") << 2.5 << 1.0 << true;
    QTest::newRow("minimum 2.5 rounds up to 3") << 6.0 << 2.5 << true;
    QTest::newRow("binary noise") << 6.000000000001 << 3.0 << true;
    QTest::newRow("large multiple") << 300000.0 << 3.0 << true;
}

void tst_Basket::quantityRules()
{
    QFETCH(double, miktar);
    QFETCH(double, minimum);
    QFETCH(bool, kati);
    QCOMPARE(minimumKatiMi(miktar, minimum), kati);
}

void tst_Basket::roundingHalvesToEven_data()
{
    QTest::addColumn<double>("deger");
    QTest::addColumn<double>("sonuc");

    // Halves go to the even hundredth: 0.125 to 0.12, 0.135 to 0.14, -0.125 to -0.12. 2.675 is
    // judged as typed, giving 2.68, although the nearest double lies just below 2.675.
    QTest::newRow("0.125 down") << 0.125 << 0.12;
    QTest::newRow("0.135 up") << 0.135 << 0.14;
    QTest::newRow("2.675 typed") << 2.675 << 2.68;
    QTest::newRow("ordinary") << 12.3456 << 12.35;
    QTest::newRow("negative half") << -0.125 << -0.12;
}

void tst_Basket::roundingHalvesToEven()
{
    QFETCH(double, deger);
    QFETCH(double, sonuc);
    QCOMPARE(yuvarla2(deger), sonuc);
}

void tst_Basket::dialogQuantityAndCarton_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("koli");
    QTest::addColumn<QString>("miktar");
    // The answers queued for the carton question, in order.
    QTest::addColumn<QList<bool>>("cevaplar");
    QTest::addColumn<double>("yazilan"); // -1: nothing written
    QTest::addColumn<QStringList>("mesajlar");

    // The carton question's text, with the carton size 12 and the unit ADET that
    // dialogQuantityAndCarton writes into OLCU_BR1.
    const QString koli12 =
        QString::fromUtf8("Ürünün Kolisi 12 ADET Koliye tamamlamak istermisiniz..");
    // Zero, empty and negative quantities write nothing and show nothing; 2,5 is read with a
    // decimal comma.
    QTest::newRow("7 with minimum 5")
        << 5 << 1 << "7" << QList<bool>{} << -1.0 << QStringList{cautionMultiple};
    QTest::newRow("10 with minimum 5") << 5 << 1 << "10" << QList<bool>{} << 10.0 << QStringList{};
    QTest::newRow("0 stays open") << 1 << 1 << "0" << QList<bool>{} << -1.0 << QStringList{};
    QTest::newRow("empty stays open") << 1 << 1 << "" << QList<bool>{} << -1.0 << QStringList{};
    QTest::newRow("negative stays open")
        << 1 << 1 << "-3" << QList<bool>{} << -1.0 << QStringList{};
    // With a carton of 12 the question comes for 6 and 18 but not for 5, 12 or 24. A yes rounds up
    // to the next whole carton, 6 to 12 and 18 to 24; a no keeps the typed quantity.
    QTest::newRow("carton 12, 6 yes")
        << 1 << 12 << "6" << QList<bool>{true} << 12.0 << QStringList{koli12};
    QTest::newRow("carton 12, 6 no")
        << 1 << 12 << "6" << QList<bool>{false} << 6.0 << QStringList{koli12};
    QTest::newRow("carton 12, 5 below half")
        << 1 << 12 << "5" << QList<bool>{} << 5.0 << QStringList{};
    QTest::newRow("carton 12, 12 one carton")
        << 1 << 12 << "12" << QList<bool>{} << 12.0 << QStringList{};
    QTest::newRow("carton 12, 18 yes")
        << 1 << 12 << "18" << QList<bool>{true} << 24.0 << QStringList{koli12};
    QTest::newRow("carton 12, 24 whole cartons")
        << 1 << 12 << "24" << QList<bool>{} << 24.0 << QStringList{};
    QTest::newRow("carton 1 never asks") << 1 << 1 << "7" << QList<bool>{} << 7.0 << QStringList{};
    QTest::newRow("decimal comma") << 1 << 1 << "2,5" << QList<bool>{} << 2.5 << QStringList{};
    QTest::newRow("2,5 with minimum 3")
        << 3 << 1 << "2,5" << QList<bool>{} << -1.0 << QStringList{cautionMultiple};
}

void tst_Basket::dialogQuantityAndCarton()
{
    QFETCH(int, minimum);
    QFETCH(int, koli);
    QFETCH(QString, miktar);
    QFETCH(QList<bool>, cevaplar);
    QFETCH(double, yazilan);
    QFETCH(QStringList, mesajlar);

    // OLCU_BR1 is set to ADET so the carton question's text reads as koli12 expects.
    m_oturum->db().execute(
        QStringLiteral("UPDATE tb_stoksabit SET OLCU_BR1='ADET' WHERE STOK_KODU=:S"),
        {{QStringLiteral("S"), m_kod}});
    urun(m_kod, minimum, koli);
    RecordingPresenter presenter;
    // One queued answer per expected question, given before the dialog asks.
    for (bool cevap : cevaplar)
        presenter.answer({cevap});
    const bool written = ekle(m_kod, miktar);
    QStringList shown;
    for (const auto &m : presenter.messages())
        shown << m.text;
    QCOMPARE(shown, mesajlar);
    // A written line is reported exactly when yazilan is not -1.
    QCOMPARE(written, yazilan >= 0);
    const QList<QVariantList> rows = satirlar(m_kod);
    if (yazilan < 0) {
        QVERIFY(rows.isEmpty());
    } else {
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.at(0).at(0).toDouble(), yazilan);
        // A dealer's line: no representative, written by the account, terminal 1.
        QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("H"));
        QCOMPARE(rows.at(0).at(2).toString(), QString());
        QCOMPARE(rows.at(0).at(3).toString(), dealerCode);
        QCOMPARE(rows.at(0).at(5).toInt(), 1);
    }
}

void tst_Basket::existingLineFromList()
{
    // The first add writes a line of 4, so the second opening finds it.
    QVERIFY(ekle(m_kod, QStringLiteral("4")));
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimListe));
    TfrmSiparisEkle dialog(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    // Opened from the list, the dialog tells of the existing line, naming the account that wrote
    // it and its quantity, and opens in update mode with that quantity.
    QCOMPARE(presenter.messages(),
             Messages({{QString::fromUtf8("Bu ürün 120.34.001 kullanıcı tarafından 4 adet "
                                          "eklenmiş değiştirmek üzeresiniz.."),
                        1}}));
    QCOMPARE(dialog.edtMiktar()->text(), QStringLiteral("4"));
    QCOMPARE(dialog.btnEkle()->text(), QStringLiteral("Sepeti Güncelle"));
    QCOMPARE(dialog.windowTitle(), QString::fromUtf8("Siparişi Güncelle"));
    QVERIFY(!session.StokBilgi->Yeni);
    dialog.edtMiktar()->setText(QStringLiteral("8"));
    // Confirming changes the one line rather than adding a second.
    QVERIFY(dialog.Onayla());
    const QList<QVariantList> rows = satirlar(m_kod);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toDouble(), 8.0);

    // From the basket the same change asks nothing.
    RecordingPresenter quiet;
    QVERIFY(ekle(m_kod, QStringLiteral("9"), gonderimSepet));
    QVERIFY(quiet.messages().isEmpty());
    QCOMPARE(satirlar(m_kod).at(0).at(0).toDouble(), 9.0);
}

void tst_Basket::staleLineIsWrittenAgain()
{
    QVERIFY(ekle(m_kod, QStringLiteral("3")));
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimSepet));
    TfrmSiparisEkle dialog(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    // Someone else empties the basket while the dialog is open.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_sepet"));
    dialog.edtMiktar()->setText(QStringLiteral("5"));
    // The dialog was prepared on a line that no longer exists; confirming still leaves exactly one
    // line, with the new quantity.
    QVERIFY(dialog.Onayla());
    const QList<QVariantList> rows = satirlar(m_kod);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toDouble(), 5.0);
}

void tst_Basket::simultaneousNewLinesGiveOneLine()
{
    // Two users open the dialog for a product not yet in the basket; both confirm.
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimListe));
    // Both dialogs are built from the same prepared session while the product has no line yet.
    TfrmSiparisEkle first(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    TfrmSiparisEkle second(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    first.edtMiktar()->setText(QStringLiteral("2"));
    second.edtMiktar()->setText(QStringLiteral("7"));
    QVERIFY(first.Onayla());
    QVERIFY(second.Onayla());
    const QList<QVariantList> rows = satirlar(m_kod);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toDouble(), 7.0); // the later confirmation wins
    // Both confirmations end on the same record number, so the second updates the line the first
    // one wrote.
    QCOMPARE(first.kayitNumarasi(), second.kayitNumarasi());
}

void tst_Basket::zeroPriceAndMissingRowAreRefused()
{
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimListe));
    // The first preparation fills StokBilgi with a real product's name.
    QVERIFY(!session.StokBilgi->StokAdi.isEmpty());

    // No row for this code: nothing of the previous product is reused.
    QVERIFY(!siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session,
                                QStringLiteral("YOK-404"), gonderimListe));
    // A code with no product row is refused and leaves StokBilgi holding that code, with an empty
    // name and a price of 0.
    QCOMPARE(session.StokBilgi->StokKodu, QStringLiteral("YOK-404"));
    QVERIFY(session.StokBilgi->StokAdi.isEmpty());
    QCOMPARE(session.StokBilgi->ListeFiat, 0.0);

    urun(m_kod, 1, 1, 0);
    QVERIFY(!siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimListe));
    // Two cautions for two refusals: the missing product, whose price is left at 0, gets the same
    // zero-price text as the product priced 0.
    QCOMPARE(presenter.messages(), Messages({{zeroPrice, 1}, {zeroPrice, 1}}));
}

void tst_Basket::representativeWithoutDiscountRightKeepsLineDiscount()
{
    // Neither the discount right nor the ceiling.
    temsilci(QStringLiteral("PLS01"), false, false);
    // A line of the representative with an earlier extra discount.
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                       "plasiyer_kodu, kayit_id, cep_isk) "
                       "VALUES (:C, :S, 2, 'E', 'PLS01', 'PLS01', 5)"),
        {{QStringLiteral("C"), dealerCode}, {QStringLiteral("S"), m_kod}});
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimSepet));
    TfrmSiparisEkle dialog(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    // Without the discount right the discount and price boxes are hidden.
    QVERIFY(dialog.edtCepIsk()->isHidden());
    QVERIFY(dialog.edtFiyat()->isHidden());
    QVERIFY(!dialog.edtNot()->isHidden()); // representatives always write notes
    dialog.edtNot()->setText(QStringLiteral("acil"));
    dialog.edtMiktar()->setText(QStringLiteral("6"));
    QVERIFY(dialog.Onayla());
    const QList<QVariantList> rows = satirlar(m_kod);
    QCOMPARE(rows.size(), 1);
    // The earlier cep_isk of 5 survives the rewrite, with the line still marked as the
    // representative's.
    QCOMPARE(rows.at(0).at(4).toDouble(), 5.0);
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("E"));
    QCOMPARE(rows.at(0).at(3).toString(), QStringLiteral("PLS01"));
}

void tst_Basket::discountCeiling()
{
    // Discount right with the ceiling on; the ceiling is the 10 that urun() writes into
    // ISKONTO_KISIT.
    temsilci(QStringLiteral("PLS01"), true, true);
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimListe));
    TfrmSiparisEkle dialog(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    QVERIFY(!dialog.edtCepIsk()->isHidden());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("lblStokKodu"))->text(),
             QStringLiteral("Stok Kodu  : (10)"));

    // The price follows the discount and the discount the price, to the hundredth.
    const double net = session.StokBilgi->NetFiat;
    QVERIFY(net > 0);
    dialog.edtCepIsk()->setText(QStringLiteral("12"));
    dialog.edtMiktar()->setText(QStringLiteral("1"));
    // 12 is above the ceiling of 10: refused with one caution and no line written; the same dialog
    // is then used again.
    QVERIFY(!dialog.Onayla());
    QCOMPARE(presenter.messages(),
             Messages({{QString::fromUtf8("En Fazla Yapabileceğiniz iskonto 10 dır."), 1}}));
    QVERIFY(satirlar(m_kod).isEmpty());

    // A price typed and confirmed with Enter at once becomes the discount it means.
    const double fiyat = yuvarla2(net * 0.95);
    dialog.edtFiyat()->clear();
    QTest::keyClicks(dialog.edtFiyat(), QString::number(fiyat, 'f', 2).replace(u'.', u','));
    QVERIFY(dialog.Onayla());
    const double beklenen = fiyattanCepIskonto(net, fiyat);
    QVERIFY(beklenen > 4.9 && beklenen < 5.1);
    QCOMPARE(satirlar(m_kod).at(0).at(4).toDouble(), beklenen);
    // 10% off the net price is the net price times 0.9, rounded to the hundredth.
    QCOMPARE(cepIskontoluFiyat(net, 10), yuvarla2(net * 0.9));
    // Worked: 150 against 200 is 50 off, and 50 / 200 = 25%.
    QCOMPARE(fiyattanCepIskonto(200, 150), 25.0);
}

void tst_Basket::valuesStayInBounds_data()
{
    QTest::addColumn<QString>("field");  // the box given the text
    QTest::addColumn<QString>("text");   // set as text (the program's own fills do the same)
    QTest::addColumn<QString>("caution"); // empty: written

    const QString iskonto = QString::fromUtf8("İskonto 0 ile 100 arasında olmalıdır.");
    const QString ozel = QString::fromUtf8("Özel fiyat sıfırdan küçük olamaz.");
    QTest::newRow("discount above 100") << "edtCepIsk" << "150" << iskonto;
    QTest::newRow("negative discount") << "edtCepIsk" << "-5" << iskonto;
    // 999999 is above the net price, so the discount it amounts to is negative and gets the
    // discount caution.
    QTest::newRow("price above the net price") << "edtFiyat" << "999999" << iskonto;
    QTest::newRow("negative special price") << "edtOzelFiyat" << "-1" << ozel;
    // The bounds are inclusive: discounts of 100 and 0 are both written.
    QTest::newRow("discount 100") << "edtCepIsk" << "100" << QString();
    QTest::newRow("discount 0") << "edtCepIsk" << "0" << QString();
}

void tst_Basket::valuesStayInBounds()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, caution);
    // A representative with the discount right and no ceiling, and the special-price right.
    temsilci(QStringLiteral("PLS01"), true, false);
    // With no ceiling, the bounds of 0 to 100 are what is checked rather than the ceiling of 10.
    m_oturum->session().ProgramUser->IsOzelFiyat = true;
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), session, m_kod, gonderimListe));
    TfrmSiparisEkle dialog(m_oturum->dataModule().dbSirket(), session, SiparisEkleGorunum());
    // field is the box's object name; it must exist and be shown for this user.
    auto *edit = dialog.findChild<QLineEdit *>(field);
    QVERIFY(edit && !edit->isHidden());
    // Typing cannot put a minus sign into any box.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("-7"));
    QCOMPARE(edit->text(), QStringLiteral("7"));

    // setText bypasses the typing filter and clears the modified flag, which setModified(true)
    // sets back as a user's edit would leave it.
    edit->setText(text);
    edit->setModified(true);
    dialog.edtMiktar()->setText(QStringLiteral("1"));
    QCOMPARE(dialog.Onayla(), caution.isEmpty());
    if (caution.isEmpty()) {
        QVERIFY(presenter.messages().isEmpty());
        QCOMPARE(satirlar(m_kod).size(), 1);
    } else {
        QCOMPARE(presenter.messages(), Messages({{caution, 1}}));
        QVERIFY(satirlar(m_kod).isEmpty());
    }

    // The writer itself refuses what no dialog may let through.
    SepetSatiri satir = SepetSatiri::kullanici(*session.ProgramUser, m_kod, 1);
    satir.cepIsk = 120;
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             sepeteYaz(m_oturum->dataModule().dbSirket(), satir, std::nullopt));
}

void tst_Basket::basketTotalsMatchLines()
{
    // The first three priced products by code, priced 100, 150 and 200 by urun() and added in
    // quantities 1, 2 and 3.
    const db::ResultSet urunler = m_oturum->db().query(
        QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE LISTE_FIAT > 0 "
                       "ORDER BY STOK_KODU LIMIT 3"));
    QCOMPARE(urunler.rowCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString kod = urunler.value(i, 0).toString();
        urun(kod, 1, 1, 100 + 50 * i);
        QVERIFY(ekle(kod, QString::number(i + 1)));
    }
    // sepetSayfasi gives the window's basket page; Ac() loads it after the lines were written.
    TSepetSayfasi &page = sepetSayfasi(m_oturum->window());
    page.Ac();
    GridModel &model = *page.model();
    QCOMPARE(model.rowCount(), 3);
    double brut = 0, net = 0, kdvli = 0;
    for (int row = 0; row < 3; ++row) {
        brut += model.value(row, QStringLiteral("miktar")).toDouble() *
                model.value(row, QStringLiteral("Liste_fiat")).toDouble();
        net += model.value(row, QStringLiteral("NETTOPLAM")).toDouble();
        kdvli += model.value(row, QStringLiteral("KDVLINETTOPLAM")).toDouble();
    }
    const SepetToplamlari &t = page.toplamlar();
    // Worked: 100 × 1 + 150 × 2 + 200 × 3 = 100 + 300 + 600 = 1000, shown as 1.000,00 with a dot
    // for thousands and a comma for decimals. The two other totals may differ from the NETTOPLAM
    // and KDVLINETTOPLAM sums by rounding, up to 0.011.
    QCOMPARE(t.brutTutar, 100.0 * 1 + 150.0 * 2 + 200.0 * 3);
    QCOMPARE(t.brutTutar, brut);
    QVERIFY(qAbs(t.araToplam() - net) < 0.011);
    QVERIFY(qAbs(t.genelToplam() - kdvli) < 0.011);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblBrutTutar"))->text(),
             QString::fromUtf8("1.000,00"));

    // An unticked line leaves the totals; the tick is written through.
    const QModelIndex onay = model.index(0, model.columnIndex(QStringLiteral("grdv_spt_Onay")));
    // Unticking row 0, the 100 × 1 line, takes 100 off and leaves 900, and two ticked lines stay
    // stored.
    QVERIFY(model.setData(onay, Qt::Unchecked, Qt::CheckStateRole));
    QCOMPARE(page.toplamlar().brutTutar, 150.0 * 2 + 200.0 * 3);
    QCOMPARE(m_oturum->db()
                 .query(QStringLiteral("SELECT SUM(sp_onay) FROM tb_sepet"))
                 .value(0, 0)
                 .toInt(),
             2);
}

void tst_Basket::tickAllOwnBasketOnly()
{
    QVERIFY(ekle(m_kod, QStringLiteral("1")));
    // A line of the representative in the same account's basket.
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                       "plasiyer_kodu, kayit_id) VALUES (:C, 'X-1', 2, 'E', 'PLS01', "
                       "'PLS01')"),
        {{QStringLiteral("C"), dealerCode}});
    TSepetSayfasi &page = sepetSayfasi(m_oturum->window());
    // With setTumSepet(false) only the dealer's own line is listed, and TumunuSec(false) unticks
    // only that line.
    page.setTumSepet(false);
    page.Ac();
    QCOMPARE(page.model()->rowCount(), 1);
    page.TumunuSec(false);
    QCOMPARE(page.findChild<QCheckBox *>(QStringLiteral("chkTumunuSec"))->text(),
             QString::fromUtf8("Tümünü Boşalt"));
    const auto onay = [this](const char *kayit) {
        return m_oturum->db()
            .query(QStringLiteral("SELECT sp_onay FROM tb_sepet WHERE kayit_id=:K"),
                   {{QStringLiteral("K"), QString::fromLatin1(kayit)}})
            .value(0, 0)
            .toInt();
    };
    // The dealer's line is now unticked; the representative's line, whose insert set no sp_onay,
    // still reads 1.
    QCOMPARE(onay("120.34.001"), 0);
    QCOMPARE(onay("PLS01"), 1);

    // With the whole basket shown, both lines are listed and TumunuSec(true) ticks them both.
    page.setTumSepet(true);
    QCOMPARE(page.model()->rowCount(), 2);
    page.TumunuSec(true);
    QCOMPARE(onay("120.34.001"), 1);
    QCOMPARE(onay("PLS01"), 1);
}

void tst_Basket::deletingLastLineZeroesTotals()
{
    QVERIFY(ekle(m_kod, QStringLiteral("2")));
    TSepetSayfasi &page = sepetSayfasi(m_oturum->window());
    page.Ac();
    QVERIFY(page.toplamlar().genelToplam() > 0);
    // Row 0 is made current so SatirSil acts on the only line.
    page.grid()->setCurrentIndex(page.model()->index(0, 1));

    RecordingPresenter presenter;
    // Answers in order: no to the first delete, yes to the second.
    presenter.answer({false, true});
    page.SatirSil(); // "no": nothing deleted
    QCOMPARE(page.model()->rowCount(), 1);
    page.SatirSil();
    QCOMPARE(
        presenter.messages(),
        Messages(
            {{QString::fromUtf8("Satır silinecek eminmisiniz..."), RecordingPresenter::question},
             {QString::fromUtf8("Satır silinecek eminmisiniz..."), RecordingPresenter::question}}));
    QCOMPARE(page.model()->rowCount(), 0);
    const SepetToplamlari &t = page.toplamlar();
    // Every total, added together, is 0 once the last line is gone, and the label shows 0,00.
    QCOMPARE(t.brutTutar + t.toplamIsk + t.kdv + t.araToplam() + t.genelToplam(), 0.0);
    QCOMPARE(page.findChild<QLabel *>(QStringLiteral("lblGenelToplam"))->text(),
             QString::fromUtf8("0,00"));

    // An empty basket asks nothing.
    page.TumSepetiSil();
    // The count is still 2: TumSepetiSil on an empty basket asked no question.
    QCOMPARE(presenter.messages().size(), 2);
}

void tst_Basket::openOrderQuestion_data()
{
    QTest::addColumn<bool>("uyari");  // the setting SiparisUyarisi
    QTest::addColumn<bool>("cevap");  // the answer to the question
    QTest::addColumn<bool>("acilir"); // the dialog opens

    QTest::newRow("setting off") << false << false << true;
    QTest::newRow("answered yes") << true << true << true;
    QTest::newRow("answered no") << true << false << false;
}

void tst_Basket::openOrderQuestion()
{
    QFETCH(bool, uyari);
    QFETCH(bool, cevap);
    QFETCH(bool, acilir);

    // 4 on a waiting order of the order database and 2 still to come of an ERP order.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_siparisdetay"));
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_siparis"));
    // The table in the other database is emptied too, so only the line inserted below counts
    // there.
    m_oturum->erp().execute(QStringLiteral("DELETE FROM TBLSIPATRA"));
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu) VALUES (900, :C)"),
        {{QStringLiteral("C"), dealerCode}});
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) "
                       "VALUES (900, :S, 4)"),
        {{QStringLiteral("S"), m_kod}});
    // Worked: 4 on the stored order plus 5 - 3 = 2 still to come here gives the 6 in the question.
    m_oturum->erp().execute(
        QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_GCMIK, "
                       "FIRMA_DOVTUT, STHAR_CARIKOD) VALUES ('A1', :S, 5, 3, :C)"),
        {{QStringLiteral("S"), m_kod}, {QStringLiteral("C"), dealerCode}});
    // With SiparisUyarisi off nothing is asked and the dialog opens; with it on, the answer
    // decides.
    m_oturum->session().Ayar->SiparisUyarisi = uyari;
    RecordingPresenter presenter;
    presenter.answer({cevap});
    QCOMPARE(siparisEkleHazirla(m_oturum->dataModule().dbSirket(), m_oturum->session(), m_kod,
                                gonderimListe),
             acilir);
    const Messages beklenen =
        uyari ? Messages({{QString::fromUtf8("Bu stok daha önce sipariş geçilmiş ve bakiyede 6 "
                                             "adet bulunmakta. Tekrar sipariş geçmek "
                                             "istiyormusunuz..."),
                           RecordingPresenter::question}})
              : Messages();
    QCOMPARE(presenter.messages(), beklenen);
}

void tst_Basket::previousOrderIntoBasket()
{
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_siparisdetay"));
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_siparis"));
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu) VALUES (901, :C)"),
        {{QStringLiteral("C"), dealerCode}});
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) "
                       "VALUES (901, :S, 4), (901, 'Y-2', 1)"),
        {{QStringLiteral("S"), m_kod}});
    // A representative PLS02 whose own account is 120.06.001, not the order's account.
    temsilci(QStringLiteral("PLS02"), false, false);
    m_oturum->session().ProgramUser->CariKodu = QStringLiteral("120.06.001");

    RecordingPresenter presenter;
    // The first run is answered no and writes nothing; the second, answered yes, writes the lines
    // and ends with a kind 0 notice.
    presenter.answer({false, true});
    QVERIFY(!SiparisiSepeteEkle(m_oturum->dataModule().dbSirket(), *m_oturum->session().ProgramUser,
                                901));
    QVERIFY(satirlar(m_kod).isEmpty());
    QVERIFY(SiparisiSepeteEkle(m_oturum->dataModule().dbSirket(), *m_oturum->session().ProgramUser,
                               901));
    QCOMPARE(presenter.messages().last(),
             RecordingPresenter::Message({QString::fromUtf8("Siparişin tüm kalemleri sepete "
                                                            "eklendi"),
                                          0}));
    // Into the order's own account, under the representative's name.
    const QList<QVariantList> rows = satirlar(m_kod);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).at(0).toDouble(), 4.0);
    // The line is the representative's: plasiyermi E, and PLS02 as both plasiyer_kodu and
    // kayit_id.
    QCOMPARE(rows.at(0).at(1).toString(), QStringLiteral("E"));
    QCOMPARE(rows.at(0).at(2).toString(), QStringLiteral("PLS02"));
    QCOMPARE(rows.at(0).at(3).toString(), QStringLiteral("PLS02"));
}

void tst_Basket::orderWithoutLinesAddsNothing_data()
{
    QTest::addColumn<QString>("lines"); // the order's lines, as SQL values; empty: none
    QTest::newRow("no lines") << QString();
    QTest::newRow("only zero quantities") << QStringLiteral("(902, 'Y-1', 0), (902, 'Y-2', 0)");
    // "-" marks an order with no row at all, beside an order with no lines and one with only zero
    // quantities.
    QTest::newRow("unknown order") << QStringLiteral("-");
}

void tst_Basket::orderWithoutLinesAddsNothing()
{
    QFETCH(QString, lines);
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_siparisdetay"));
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_siparis"));
    // Only "-" leaves out the order row; an empty lines value still writes the order, with no
    // detail rows.
    if (lines != QLatin1String("-")) {
        m_oturum->db().execute(
            QStringLiteral("INSERT INTO tb_siparis (siparis_no, cari_kodu) VALUES (902, :C)"),
            {{QStringLiteral("C"), dealerCode}});
    }
    if (!lines.isEmpty() && lines != QLatin1String("-")) {
        m_oturum->db().execute(
            QStringLiteral("INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar) VALUES ")
            + lines);
    }
    RecordingPresenter presenter;
    // One yes is queued; the last of the two messages is the kind 1 caution that nothing can be
    // added, and the basket stays empty.
    presenter.answer({true});
    QVERIFY(!SiparisiSepeteEkle(m_oturum->dataModule().dbSirket(),
                                *m_oturum->session().ProgramUser, 902));
    QCOMPARE(presenter.messages().size(), 2);
    QCOMPARE(presenter.last(),
             RecordingPresenter::Message(
                 {QString::fromUtf8("Siparişte sepete eklenecek kalem bulunamadı."), 1}));
    QCOMPARE(m_oturum->db()
                 .query(QStringLiteral("SELECT count(*) FROM tb_sepet"))
                 .value(0, 0)
                 .toInt(),
             0);
}

void tst_Basket::failedRollbackKeepsTheProgramRunning()
{
    // The line's insert fails inside the writer's transaction, and the rollback after it is
    // refused too.
    QVERIFY(ham(QStringLiteral("CREATE TRIGGER bozuk_satir BEFORE INSERT ON tb_sepet "
                               "WHEN NEW.miktar = 13 BEGIN SELECT RAISE(ABORT, 'bozuk'); END")));
    // The guard drops the trigger whenever the slot returns, failed checks included, so later
    // slots can write 13 again.
    const auto kaldir = qScopeGuard([&] { ham(QStringLiteral("DROP TRIGGER bozuk_satir")); });

    db::Connection &connection = m_oturum->dataModule().dbSirket();
    RecordingPresenter presenter;
    Session &session = m_oturum->session();
    QVERIFY(siparisEkleHazirla(connection, session, m_kod, gonderimListe));
    TfrmSiparisEkle dialog(connection, session, SiparisEkleGorunum());
    // 13 is the quantity the trigger aborts on, so the dialog's insert fails inside its
    // transaction.
    dialog.edtMiktar()->setText(QStringLiteral("13"));
    connection.failTransactionEndsForTesting(0, 1);
    // The insert's error reaches the caller (the error capture tells the user of it); the
    // refused rollback neither ends the program nor adds a message of its own.
    bool thrown = false;
    try {
        // Onayla() lets the DbError out instead of returning false, and shows no message of its
        // own.
        dialog.Onayla();
    } catch (const db::DbError &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(presenter.messages().isEmpty());
    QVERIFY(dialog.btnEkle()->isEnabled());

    // The connection was closed and opened again: no transaction, nothing written, and no
    // lock left for the next writer.
    QVERIFY(connection.isOpen());
    QVERIFY(!connection.inTransaction());
    QVERIFY(satirlar(m_kod).isEmpty());
    // A write transaction opened and closed on the demo database with a timeout of 1 shows that no
    // lock was left behind; the timeout then goes back to 5.
    m_oturum->db().setDefaultTimeout(1);
    m_oturum->db().beginTransaction();
    m_oturum->db().rollback();
    m_oturum->db().setDefaultTimeout(5);
    // An ordinary add afterwards writes its line.
    QVERIFY(ekle(m_kod, QStringLiteral("4")));
    QCOMPARE(satirlar(m_kod).size(), 1);
}

void tst_Basket::refusedTickWriteRestoresTheTick()
{
    QVERIFY(ekle(m_kod, QStringLiteral("2")));
    TSepetSayfasi &page = sepetSayfasi(m_oturum->window());
    page.Ac();
    GridModel &model = *page.model();
    QCOMPARE(model.rowCount(), 1);
    // Column grdv_spt_Onay carries the tick; a new line starts checked.
    const QModelIndex onay = model.index(0, model.columnIndex(QStringLiteral("grdv_spt_Onay")));
    QCOMPARE(model.data(onay, Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // The database refuses the write: the error goes on to the error capture, and the screen
    // shows the tick the line still has.
    QVERIFY(ham(QStringLiteral("CREATE TRIGGER onay_kilidi BEFORE UPDATE OF sp_onay ON tb_sepet "
                               "BEGIN SELECT RAISE(ABORT, 'kilitli'); END")));
    // The trigger refuses every update of sp_onay; the guard drops it whenever the slot returns.
    const auto kaldir = qScopeGuard([&] { ham(QStringLiteral("DROP TRIGGER onay_kilidi")); });
    bool thrown = false;
    try {
        model.setData(onay, Qt::Unchecked, Qt::CheckStateRole);
    } catch (const db::DbError &) {
        thrown = true;
    }
    // setData let the DbError out rather than returning false.
    QVERIFY(thrown);
    QCOMPARE(model.data(onay, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m_oturum->db()
                 .query(QStringLiteral("SELECT sp_onay FROM tb_sepet"))
                 .value(0, 0)
                 .toInt(),
             1);
}

// QTEST_MAIN supplies main, with a QApplication because widgets are used, and runs every slot.
QTEST_MAIN(tst_Basket)
#include "tst_basket.moc"
