// The order closing windows on the demo databases, driven through their widgets: the fields
// and fetches, the checks, the closing of order lines, their stock movements and the "IPTAL"
// decisions through the ERP's query object, all or nothing when a step fails, a quote in a
// stock code, a brand with Turkish letters, and the buttons of the page "İşlemler".

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisbakiyesql.h"
#include "orders/siparisbirlestirme.h"
#include "orders/sipariskapatma.h"
#include "orders/sipariskapatmakolonlari.h"
#include "platform/erp/gomuluerp.h"
#include "platform/erp/hatanoktasi.h"
#include "platform/erp/kopru.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/erpdemo.h"
#include "tests/fixtures/merkezoturumu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

const QString musteri = QStringLiteral("120.34.001");
const QString ozelSiparis = QStringLiteral("S00000000981001"); // branch 0, several lines

// Looks up a child widget by type and object name. A missing widget aborts the whole run through
// qFatal instead of returning null, so callers use the result without checking it.
template<typename T> T *bul(QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// With ORVENDO_EKRAN set to a folder, the window is written there as a PNG for a look.
void ekranGoruntusu(QWidget &widget, const QString &ad)
{
    // An unset or empty variable makes the helper do nothing, so ordinary runs write no files.
    const QString klasor = qEnvironmentVariable("ORVENDO_EKRAN");
    if (klasor.isEmpty())
        return;
    // The layout catches up with the last changes first.
    QApplication::processEvents();
    // The path is the folder, a slash, the name and ".png". For example, folder /tmp and name
    // siparis_kapatma give /tmp/siparis_kapatma.png. A failed save is not reported.
    widget.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
}

} // namespace

// Before each slot, init builds a fresh demo and a main window opened as the head office. cleanup
// tears them down again. Each slot drives one closing window, which form() creates on first use.
class tst_SiparisKapatma : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fetches();
    void checks_data();
    void checks();
    void closesSelectedLinesAndTheirMovements();
    void closesTheCancelDecisions();
    void closedLinesVanishFromTheOpenLists();
    void failureClosesNothing_data();
    void failureClosesNothing();
    void lastCommitAloneFailing();
    void quoteInAStockCode();
    void brandWithTurkishLetters();

private:
    // Returns the current test's closing window and creates it on the first call. The marka flag
    // only has an effect on that first call; later calls return the existing window.
    TfrmSiparisKapatma &form(bool marka = false);
    // Only valid after form() has created the window, since it dereferences m_form.
    GridModel &model() { return *m_form->grid()->gridModel(); }
    // Does a linear scan of the listed rows for the given order number and line key, and returns
    // -1 when no row matches.
    int satir(const QString &fisNo, int key) const;
    // Adds whole rows to the grid's current selection without clearing rows that are already
    // selected.
    void sec(const QList<int> &rows);
    // Reads a single value from the demo's ERP database through ErpDemo::deger. kayit below does
    // the same on the application database.
    QVariant erp(const QString &sql, const db::Params &params = {})
    {
        return ErpDemo::deger(m_demo->erp(), sql, params);
    }
    QVariant kayit(const QString &sql, const db::Params &params = {})
    {
        return ErpDemo::deger(m_demo->db(), sql, params);
    }
    // A stock movement naming an order line, as a waybill line writes it.
    void hareketEkle(const QString &fisNo, const QString &stokKodu, int key);
    // Returns the STHAR_HTUR of one order line: 'K' once it is closed, while the open lines
    // queried in these tests carry 'H'.
    QString satirDurumu(const QString &fisNo, int key)
    {
        return erp(QStringLiteral("select STHAR_HTUR from TBLSIPATRA where FISNO = :F and "
                                  "STRA_SIPKONT = :K"),
                   {{QStringLiteral("F"), fisNo}, {QStringLiteral("K"), key}})
            .toString();
    }
    // Lines closed since the test began (the demo has closed lines of its own).
    int yeniKapanan()
    {
        // m_kapali is a comma-separated key list spliced into "not in (...)". When no line was
        // closed at start it holds '0', so the clause stays valid SQL.
        return erp(QStringLiteral("select count(*) from TBLSIPATRA where STHAR_HTUR = 'K' and "
                                  "INCKEYNO not in (") +
                   m_kapali + u')')
            .toInt();
    }
    // Counts the "IPTAL" decisions still in state 'A' in the application database. The failure
    // tests compare this count before and after closing.
    int acikKararlar()
    {
        return kayit(QStringLiteral("select count(*) from tb_siparisbakiyeislem where durum = "
                                    "'A' and islem = 'IPTAL'"))
            .toInt();
    }

    // Members are released in cleanup in this order: form, window, data module, demo.
    std::unique_ptr<ErpDemo> m_demo;
    std::unique_ptr<TfrmListeMain> m_window;
    std::unique_ptr<TDataListeModul> m_dm;
    std::unique_ptr<TfrmSiparisKapatma> m_form;
    QString m_kapali; // keys of the lines closed before the test
};

void tst_SiparisKapatma::init()
{
    // Clears any armed failure point first, so a point left by an earlier test cannot fire during
    // setup.
    erp::hataNoktasiAyarla({});
    m_demo = std::make_unique<ErpDemo>();
    // Captures the keys of the lines already closed before any window runs, so yeniKapanan counts
    // only lines this test closes.
    m_kapali = erp(QStringLiteral("select coalesce(group_concat(INCKEYNO), '0') from TBLSIPATRA "
                                  "where STHAR_HTUR = 'K'"))
                   .toString();
    m_window = std::make_unique<TfrmListeMain>(m_demo->klasor());
    m_dm = std::make_unique<TDataListeModul>(m_window->session());
    m_window->setDataModule(m_dm.get());
    QString error;
    // QVERIFY2 in init fails and returns on an unsuccessful head-office login and passes the error
    // text through.
    QVERIFY2(merkezOlarakAc(*m_window, *m_dm, &error), qPrintable(error));
    Session &session = m_window->session();
    // After login, the session is switched to multi-branch and marked open for the windows created
    // later.
    session.Properties->IsCokluSube = true;
    session.SessionOpen = true;
}

void tst_SiparisKapatma::cleanup()
{
    // Disarms the failure point before destruction, so tearing down cannot trigger an injected
    // error.
    erp::hataNoktasiAyarla({});
    // The form goes first, because it holds the window's session.
    m_form.reset();
    m_window.reset();
    m_dm.reset();
    m_demo.reset();
    // After everything is released, no embedded company or kernel may remain open. A leak in any
    // step above fails the test here.
    QCOMPARE(erp::gomulu::acikSirketSayisi(), 0);
    QCOMPARE(erp::gomulu::acikKernelSayisi(), 0);
}

TfrmSiparisKapatma &tst_SiparisKapatma::form(bool marka)
{
    if (!m_form) {
        if (marka)
            m_form = std::make_unique<TfrmMarkaSiparisKapatma>(m_window->session());
        else
            m_form = std::make_unique<TfrmSiparisKapatma>(m_window->session());
        // The window is shown and made active so that simulated key clicks reach its line edits.
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
    }
    return *m_form;
}

int tst_SiparisKapatma::satir(const QString &fisNo, int key) const
{
    const GridModel &m = *m_form->grid()->gridModel();
    for (int row = 0; row < m.rowCount(); ++row) {
        if (m.value(row, QStringLiteral("FISNO")).toString() == fisNo &&
            m.value(row, QStringLiteral("STRA_SIPKONT")).toInt() == key)
            return row;
    }
    return -1;
}

void tst_SiparisKapatma::sec(const QList<int> &rows)
{
    for (int row : rows) {
        // A QVERIFY in a void helper only returns from the helper. A -1 from satir still marks the
        // test as failed.
        QVERIFY(row >= 0);
        // The Rows flag widens the column-0 index to the whole row.
        m_form->grid()->selectionModel()->select(
            model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void tst_SiparisKapatma::hareketEkle(const QString &fisNo, const QString &stokKodu, int key)
{
    // Writes an output ('C') movement on the fixed waybill 'A00000000000901'. It points at the
    // order through STHAR_SIPNUM and STRA_SIPKONT, and the customer code fills both the note and
    // the account.
    m_demo->erp().execute(
        QStringLiteral(
            "insert into TBLSTHAR (STOK_KODU, FISNO, STHAR_GCKOD, STHAR_SIPNUM, "
            "STRA_SIPKONT, STHAR_ACIKLAMA, STHAR_CARIKOD) values (:S, 'A00000000000901', "
            "'C', :F, :K, :C, :C)"),
        {{QStringLiteral("S"), stokKodu},
         {QStringLiteral("F"), fisNo},
         {QStringLiteral("K"), key},
         {QStringLiteral("C"), musteri}});
}

void tst_SiparisKapatma::fetches()
{
    TfrmSiparisKapatma &f = form();
    QCOMPARE(f.windowTitle(), QStringLiteral("Sipariş Kapatma"));
    QCOMPARE(f.grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
    // Columns from NetFiyat onward are hidden; every column before it is visible.
    QCOMPARE(model().columnCount(), 16);
    for (int c = 0; c < 16; ++c)
        QCOMPARE(f.grid()->isColumnHidden(c), c >= SiparisKapatmaKolon::NetFiyat);
    QCOMPARE(model().column(SiparisKapatmaKolon::SiparisTuru).caption,
             QStringLiteral("Sipariş Türü"));
    QComboBox *sube = bul<QComboBox>(f, "cmbSubeKodu");
    // The multi-branch session offers two branches, and branch 0 is selected at start.
    QCOMPARE(sube->count(), 2);
    QCOMPARE(sube->currentText(), QStringLiteral("0"));

    // Leaving "Sipariş No" with a known order leaves "Cari Kodu" empty; an unknown one keeps
    // the focus there.
    QLineEdit *siparisNo = bul<QLineEdit>(f, "edtSiparisNo");
    siparisNo->setText(ozelSiparis);
    // SiparisNoCikis returns true for an existing order and false for an unknown one.
    QVERIFY(f.SiparisNoCikis());
    QVERIFY(bul<QLineEdit>(f, "edtCariKodu")->text().isEmpty());
    siparisNo->setText(QStringLiteral("YOK"));
    QVERIFY(!f.SiparisNoCikis());

    // The order's open lines, ordered by line key, with "Açık" in the third column.
    siparisNo->setText(ozelSiparis);
    // Lists the open lines of the single order typed in the field.
    QVERIFY(f.StoklariGetir());
    // The line marked 'P' (C_YEDEK6) is never listed.
    const int acik = model().rowCount();
    QVERIFY(acik >= 3);
    // Looks up the key of the order line marked 'P' so the test can check that this line is absent
    // from the list.
    const QString isaretli = erp(QStringLiteral("select STRA_SIPKONT from TBLSIPATRA where FISNO "
                                                "= :F and C_YEDEK6 = 'P'"),
                                 {{QStringLiteral("F"), ozelSiparis}})
                                 .toString();
    QVERIFY(!isaretli.isEmpty());
    QCOMPARE(satir(ozelSiparis, isaretli.toInt()), -1);
    int onceki = -1;
    for (int row = 0; row < model().rowCount(); ++row) {
        QCOMPARE(model().cellValue(row, SiparisKapatmaKolon::SiparisTuru).toString(),
                 QStringLiteral("Açık"));
        QCOMPARE(model().cellValue(row, SiparisKapatmaKolon::BelgeNo).toString(), ozelSiparis);
        QCOMPARE(model().cellValue(row, SiparisKapatmaKolon::CariKod).toString(), musteri);
        const int key = model().cellValue(row, SiparisKapatmaKolon::KN).toInt();
        // Keys must rise strictly from row to row, which proves the list is ordered by line key.
        QVERIFY(key > onceki);
        onceki = key;
    }
    // Editing the field closes the list.
    QTest::keyClick(siparisNo, Qt::Key_X);
    QVERIFY(!f.listeAcik());
    QCOMPARE(model().rowCount(), 0);

    // The customer's lines; with the box only those with an open "IPTAL" decision, its key
    // second.
    siparisNo->clear();
    f.setCariKodu(musteri);
    QVERIFY(f.StoklariGetir());
    const int musteriSatirlari = model().rowCount();
    sec({0, 2});
    ekranGoruntusu(f, QStringLiteral("siparis_kapatma"));
    // The customer's list spans all of the customer's orders, so it has at least as many rows as
    // the single order's list.
    QVERIFY(musteriSatirlari >= acik);
    f.setBakiyeIslemleri(true);
    QVERIFY(f.StoklariGetir());
    // With the box checked, only the single line carrying an open "IPTAL" decision remains. Its
    // IncKeyNo column holds the decision's inc_key_no.
    QCOMPARE(model().rowCount(), 1);
    const QVariant karar = kayit(QStringLiteral(
        "select inc_key_no from tb_siparisbakiyeislem where islem = 'IPTAL' and durum = 'A'"));
    QCOMPARE(model().cellValue(0, SiparisKapatmaKolon::IncKeyNo).toInt(), karar.toInt());

    // The other branch of the customer's orders.
    f.setBakiyeIslemleri(false);
    sube->setCurrentText(QStringLiteral("1"));
    // After switching to branch "1", every listed row must belong to branch 1.
    QVERIFY(f.StoklariGetir());
    for (int row = 0; row < model().rowCount(); ++row)
        QCOMPARE(model().value(row, QStringLiteral("SUBE_KODU")).toInt(), 1);
}

void tst_SiparisKapatma::checks_data()
{
    // getir says whether the list is fetched, secim whether a row is selected, cevap is the answer
    // to every question, and mesajlar lists the exact messages expected.
    QTest::addColumn<bool>("getir");
    QTest::addColumn<bool>("secim");
    QTest::addColumn<bool>("cevap");
    QTest::addColumn<QStringList>("mesajlar");
    QTest::newRow("nothing selected")
        << true << false << true << QStringList{"Kapatılacak satırları seçmelisiniz..."};
    QTest::newRow("list never opened")
        << false << false << true << QStringList{"Kapatılacak satırları seçmelisiniz..."};
    // Here a row is selected and the confirmation is answered "no". Only the question appears, and
    // the close stops there.
    QTest::newRow("answered no") << true << true << false
                                 << QStringList{"Siparişler Kapatılacak. Eminmisiniz"};
}

void tst_SiparisKapatma::checks()
{
    QFETCH(bool, getir);
    QFETCH(bool, secim);
    QFETCH(bool, cevap);
    QFETCH(QStringList, mesajlar);
    // The presenter records every message and answers each question with cevap.
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(cevap);
    TfrmSiparisKapatma &f = form();
    bul<QLineEdit>(f, "edtSiparisNo")->setText(ozelSiparis);
    if (getir)
        QVERIFY(f.StoklariGetir());
    if (secim)
        sec({0});
    f.SiparisleriKapat();
    QCOMPARE(presenter.texts(), mesajlar);
    // No case may close a line.
    QCOMPARE(yeniKapanan(), 0);
}

void tst_SiparisKapatma::closesSelectedLinesAndTheirMovements()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TfrmSiparisKapatma &f = form();

    // An open list with no rows focuses "Sipariş No".
    bul<QLineEdit>(f, "edtSiparisNo")->setText(QStringLiteral("YOK"));
    // An unknown order still opens the list, just with no rows. Closing it shows no message at
    // all.
    QVERIFY(f.StoklariGetir());
    f.SiparisleriKapat();
    QVERIFY(presenter.texts().isEmpty());

    // Lines of two orders of the customer.
    bul<QLineEdit>(f, "edtSiparisNo")->clear();
    f.setCariKodu(musteri);
    QVERIFY(f.StoklariGetir());
    // The first two rows and the first row of another order.
    QList<int> rows{0, 1};
    const QString ilkSiparis = model().value(0, QStringLiteral("FISNO")).toString();
    for (int row = 2; row < model().rowCount() && rows.size() < 3; ++row) {
        if (model().value(row, QStringLiteral("FISNO")).toString() != ilkSiparis)
            rows << row;
    }
    QCOMPARE(rows.size(), 3);
    // Order numbers and keys are saved before closing, because closing resets the list.
    QList<QPair<QString, int>> secilen;
    for (int row : rows) {
        secilen << qMakePair(model().value(row, QStringLiteral("FISNO")).toString(),
                             model().value(row, QStringLiteral("STRA_SIPKONT")).toInt());
    }
    const QString stok = model().value(rows.first(), QStringLiteral("STOK_KODU")).toString();
    hareketEkle(secilen.first().first, stok, secilen.first().second);
    // A second movement on the same waybill points at key + 1000, which no selected line has, so
    // it must stay untouched.
    hareketEkle(secilen.first().first, stok, secilen.first().second + 1000); // another line
    sec(rows);
    f.SiparisleriKapat();
    QCOMPARE(presenter.texts(),
             (QStringList{"Siparişler Kapatılacak. Eminmisiniz", "Siparişler Kapatıldı"}));
    for (const auto &s : secilen) {
        QCOMPARE(satirDurumu(s.first, s.second), QStringLiteral("K"));
        // Every closed line also gets a non-null YEDEK17.
        QVERIFY(!erp(QStringLiteral("select YEDEK17 from TBLSIPATRA where FISNO = :F and "
                                    "STRA_SIPKONT = :K"),
                     {{QStringLiteral("F"), s.first}, {QStringLiteral("K"), s.second}})
                     .isNull());
    }
    // Joins the waybill's STHAR_SIP_TURU values in key order. Only the movement of the selected
    // line gets 'K', which gives "K,".
    QCOMPARE(erp(QStringLiteral("select group_concat(STHAR_SIP_TURU, ',') from (select "
                                "STHAR_SIP_TURU from TBLSTHAR where FISNO = 'A00000000000901' "
                                "order by STRA_SIPKONT)")),
             QVariant(QStringLiteral("K,")));
    // Nothing else closed; the window reset; the closed lines are gone from the list.
    QCOMPARE(yeniKapanan(), 3);
    QVERIFY(!f.listeAcik());
    // After closing, the customer field is cleared and the list is closed.
    QVERIFY(bul<QLineEdit>(f, "edtCariKodu")->text().isEmpty());
    f.setCariKodu(musteri);
    QVERIFY(f.StoklariGetir());
    for (const auto &s : secilen)
        QCOMPARE(satir(s.first, s.second), -1);
}

void tst_SiparisKapatma::closesTheCancelDecisions()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TfrmSiparisKapatma &f = form();
    f.setCariKodu(musteri);
    f.setBakiyeIslemleri(true);
    QVERIFY(f.StoklariGetir());
    // Only the demo's one open "IPTAL" decision is listed.
    QCOMPARE(model().rowCount(), 1);
    const QString fisNo = model().value(0, QStringLiteral("FISNO")).toString();
    const int key = model().value(0, QStringLiteral("STRA_SIPKONT")).toInt();
    // IncKeyNo is the decision's key, read before closing so the decision row can be checked
    // afterwards.
    const int karar = model().cellValue(0, SiparisKapatmaKolon::IncKeyNo).toInt();
    sec({0});
    f.SiparisleriKapat();
    QCOMPARE(presenter.last().text, QStringLiteral("Siparişler Kapatıldı"));
    QCOMPARE(satirDurumu(fisNo, key), QStringLiteral("K"));
    const db::ResultSet r =
        m_demo->db().query(QStringLiteral("select durum, kapatan_kullanici, kapatma_tarihi from "
                                          "tb_siparisbakiyeislem where inc_key_no = :K"),
                           {{QStringLiteral("K"), karar}});
    // Closing turns the decision to 'K' and records closing user "00" and a closing date.
    QCOMPARE(r.value(0, 0).toString(), QStringLiteral("K"));
    QCOMPARE(r.value(0, 1).toString(), QStringLiteral("00"));
    QVERIFY(!r.value(0, 2).isNull());
    // Closing also unchecks the decision box.
    QVERIFY(!bul<QCheckBox>(f, "chkBakiyeIslem")->isChecked());
}

void tst_SiparisKapatma::closedLinesVanishFromTheOpenLists()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TfrmSiparisKapatma &f = form();
    f.setCariKodu(musteri);
    QVERIFY(f.StoklariGetir());
    // Two lines whose product is on no other open line of their order.
    QList<int> rows;
    QList<QPair<QString, QString>> satirlar; // order number, product
    // Keeps the first two rows whose pair of order number and product occurs once in the list.
    // Counting pairs in other lists then matches these two lines and no others.
    for (int row = 0; row < model().rowCount() && rows.size() < 2; ++row) {
        const auto satir = qMakePair(model().value(row, QStringLiteral("FISNO")).toString(),
                                     model().value(row, QStringLiteral("STOK_KODU")).toString());
        int ayni = 0;
        for (int r = 0; r < model().rowCount(); ++r) {
            // A bool adds 0 or 1, so ayni counts the rows matching the pair.
            ayni += model().value(r, QStringLiteral("FISNO")).toString() == satir.first &&
                    model().value(r, QStringLiteral("STOK_KODU")).toString() == satir.second;
        }
        if (ayni == 1) {
            rows << row;
            satirlar << satir;
        }
    }
    QCOMPARE(rows.size(), 2);

    // How many of the two the open-line lists show: the waybill window's, the account's
    // balances and the representatives' balances.
    const auto say = [&satirlar](const db::ResultSet &liste, const QString &stokKolonu) {
        int sayi = 0;
        for (int row = 0; row < liste.rowCount(); ++row) {
            const auto satir = qMakePair(liste.value(row, QStringLiteral("FISNO")).toString(),
                                         liste.value(row, stokKolonu).toString());
            sayi += satirlar.contains(satir);
        }
        return sayi;
    };
    const auto listeler = [&] {
        TfrmSiparisBirlestirme irsaliye(m_window->session());
        irsaliye.setCariKodu(musteri);
        irsaliye.CariKoduCikis();
        QList<int> sayilar;
        const bool acik = irsaliye.StoklariGetir();
        // A waybill window whose fetch returns false is counted as -1, so a failed fetch cannot
        // pass as 0.
        sayilar << (acik ? say(irsaliye.grid()->gridModel()->resultSet(),
                               QStringLiteral("STOK_KODU"))
                         : -1);
        db::Connection &db = m_dm->dbSirket();
        // Balances are read over a range from 2000 to 2100, so no line falls outside the dates.
        sayilar << say(db.query(SiparisBakiyeSql::bakiyeler(),
                                {{QStringLiteral("CARKODS"), musteri},
                                 {QStringLiteral("ILKTARIH"), QDate(2000, 1, 1).startOfDay()},
                                 {QStringLiteral("SONTARIH"), QDate(2100, 1, 1).startOfDay()}}),
                       QStringLiteral("stok_kodu"));
        // Representative balances are queried with an empty representative code and a null branch.
        sayilar << say(db.query(SiparisBakiyeSql::plasiyerBakiyeleri(),
                                {{QStringLiteral("PLASIYERKODU"), QString()},
                                 {QStringLiteral("SUBEKODU"), QVariant()}}),
                       QStringLiteral("STOK_KODU"));
        return sayilar;
    };
    // Before closing, all three lists show both lines.
    QCOMPARE(listeler(), (QList<int>{2, 2, 2}));
    sec(rows);
    f.SiparisleriKapat();
    QCOMPARE(presenter.last().text, QStringLiteral("Siparişler Kapatıldı"));
    // After closing, none of them does.
    QCOMPARE(listeler(), (QList<int>{0, 0, 0}));
    // The closing window's own list too.
    f.setCariKodu(musteri);
    QVERIFY(f.StoklariGetir());
    QCOMPARE(say(model().resultSet(), QStringLiteral("STOK_KODU")), 0);
}

void tst_SiparisKapatma::failureClosesNothing_data()
{
    // adim is the failing step, sira the occurrence of that step that fails, and netsisUyarisi
    // whether an erp::NetsisUyarisi must reach the caller.
    QTest::addColumn<int>("adim");
    QTest::addColumn<int>("sira");
    QTest::addColumn<bool>("netsisUyarisi");
    QTest::newRow("kernel") << int(erp::HataAdimi::Kernel) << 1 << false;
    QTest::newRow("company") << int(erp::HataAdimi::Sirket) << 1 << false;
    QTest::newRow("first statement") << int(erp::HataAdimi::Ifade) << 1 << true;
    QTest::newRow("second line's movement") << int(erp::HataAdimi::Ifade) << 4 << true;
}

void tst_SiparisKapatma::failureClosesNothing()
{
    QFETCH(int, adim);
    QFETCH(int, sira);
    QFETCH(bool, netsisUyarisi);
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TfrmSiparisKapatma &f = form();
    // A second "IPTAL" decision, on another product of the customer's open lines.
    f.setCariKodu(musteri);
    QVERIFY(f.StoklariGetir());
    // Skips the leading rows carrying the product of the existing decision, then adds a second
    // open "IPTAL" decision on the next row's product and order.
    const QString kararStoku = kayit(QStringLiteral("select stok_kodu from tb_siparisbakiyeislem "
                                                    "where islem = 'IPTAL' and durum = 'A'"))
                                   .toString();
    int row = 0;
    while (model().value(row, QStringLiteral("STOK_KODU")).toString() == kararStoku)
        ++row;
    m_demo->db().execute(
        QStringLiteral("insert into tb_siparisbakiyeislem (cari_kod, stok_kodu, siparis_no, "
                       "kalan_miktar, islem, durum) values (:C, :S, :F, 1, 'IPTAL', 'A')"),
        {{QStringLiteral("C"), musteri},
         {QStringLiteral("S"), model().value(row, QStringLiteral("STOK_KODU"))},
         {QStringLiteral("F"), model().value(row, QStringLiteral("FISNO"))}});
    f.setBakiyeIslemleri(true);
    QVERIFY(f.StoklariGetir());
    // With both decisions open, the filtered list shows two lines, and both are selected.
    QCOMPARE(model().rowCount(), 2);
    sec({0, 1});
    // Read before the failure point is armed, so the read itself cannot fail.
    const int oncekiKararlar = acikKararlar();
    erp::hataNoktasiAyarla({erp::HataAdimi(adim), sira});
    bool atildi = false;
    // Only erp::NetsisUyarisi is caught. Any other exception fails the test.
    try {
        f.SiparisleriKapat();
    } catch (const erp::NetsisUyarisi &e) {
        atildi = true;
        QVERIFY2(e.text().startsWith(QStringLiteral("Netsis Uyari Mesajı: ")),
                 qPrintable(e.text()));
    }
    QCOMPARE(atildi, netsisUyarisi);
    // All or nothing: no success message, no closed line, no changed decision and no transaction
    // left open.
    QVERIFY(!presenter.texts().contains(QStringLiteral("Siparişler Kapatıldı")));
    QCOMPARE(yeniKapanan(), 0);
    QCOMPARE(acikKararlar(), oncekiKararlar);
    QVERIFY(!m_dm->dbSirket().inTransaction());
}

void tst_SiparisKapatma::lastCommitAloneFailing()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TfrmSiparisKapatma &f = form();
    f.setCariKodu(musteri);
    f.setBakiyeIslemleri(true);
    QVERIFY(f.StoklariGetir());
    const QString fisNo = model().value(0, QStringLiteral("FISNO")).toString();
    const int key = model().value(0, QStringLiteral("STRA_SIPKONT")).toInt();
    sec({0});
    // Forces the company database's transaction end to fail.
    m_dm->dbSirket().failTransactionEndsForTesting(1, 0);
    // The close must throw NetsisUyarisi.
    QVERIFY_THROWS_EXCEPTION(erp::NetsisUyarisi, f.SiparisleriKapat());
    // The ERP line still ends up closed, while the decision in the application database stays
    // open.
    QCOMPARE(satirDurumu(fisNo, key), QStringLiteral("K"));
    QCOMPARE(acikKararlar(), 1);
}

void tst_SiparisKapatma::quoteInAStockCode()
{
    // Two lines of one order; one product's code carries a quote.
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    const db::ResultSet lines = m_demo->erp().query(
        QStringLiteral("select STOK_KODU, STRA_SIPKONT from TBLSIPATRA where FISNO = :F and "
                       "STHAR_HTUR = 'H' order by STRA_SIPKONT"),
        {{QStringLiteral("F"), ozelSiparis}});
    // Prefixes the first open line's product code with "AB'C" in both the product table and the
    // order lines, so the two still match.
    const QString eski = lines.value(0, 0).toString();
    const QString tirnakli = QStringLiteral("AB'C") + eski;
    m_demo->db().execute(
        QStringLiteral("update tb_stoksabit set STOK_KODU = :Y where STOK_KODU = :E"),
        {{QStringLiteral("Y"), tirnakli}, {QStringLiteral("E"), eski}});
    m_demo->erp().execute(
        QStringLiteral("update TBLSIPATRA set STOK_KODU = :Y where STOK_KODU = :E"),
        {{QStringLiteral("Y"), tirnakli}, {QStringLiteral("E"), eski}});
    TfrmSiparisKapatma &f = form();
    bul<QLineEdit>(f, "edtSiparisNo")->setText(ozelSiparis);
    QVERIFY(f.StoklariGetir());
    const int key = lines.value(0, 1).toInt();
    const int row = satir(ozelSiparis, key);
    // The fetched row carries the quoted code unchanged.
    QCOMPARE(model().value(row, QStringLiteral("STOK_KODU")).toString(), tirnakli);
    sec({row});
    f.SiparisleriKapat();
    QCOMPARE(presenter.last().text, QStringLiteral("Siparişler Kapatıldı"));
    // The quoted product's line is the only line closed by this test.
    QCOMPARE(erp(QStringLiteral("select group_concat(STOK_KODU) from TBLSIPATRA where "
                                "STHAR_HTUR = 'K' and INCKEYNO not in (") +
                 m_kapali + u')'),
             QVariant(tirnakli));
}

void tst_SiparisKapatma::brandWithTurkishLetters()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    // A product of the customer's order gets the brand "ŞAHİN GÜÇ".
    const QString stok = erp(QStringLiteral("select STOK_KODU from TBLSIPATRA where FISNO = :F "
                                            "and STHAR_HTUR = 'H' order by STRA_SIPKONT"),
                             {{QStringLiteral("F"), ozelSiparis}})
                             .toString();
    const QString marka = QStringLiteral("ŞAHİN GÜÇ");
    // The brand is created and then given to that product.
    m_demo->db().execute(QStringLiteral("insert into tb_marka (MARKA) values (:M)"),
                         {{QStringLiteral("M"), marka}});
    m_demo->db().execute(QStringLiteral("update tb_stoksabit set MARKA = :M where STOK_KODU = :S"),
                         {{QStringLiteral("M"), marka}, {QStringLiteral("S"), stok}});
    // form(true) builds the brand variant of the closing window.
    TfrmSiparisKapatma &f = form(true);
    QVERIFY(f.markaPenceresi());
    QLineEdit *edit = bul<QLineEdit>(f, "edtMarka");
    edit->setText(QStringLiteral("YOKMARKA"));
    // An unknown brand is rejected and a known one is accepted.
    QVERIFY(!f.MarkaCikis());
    edit->setText(marka);
    QVERIFY(f.MarkaCikis());
    QVERIFY(f.StoklariGetir());
    QVERIFY(model().rowCount() >= 1);
    // Filtering by the brand lists only that product's lines.
    for (int row = 0; row < model().rowCount(); ++row)
        QCOMPARE(model().value(row, QStringLiteral("STOK_KODU")).toString(), stok);
    // The other branch has no open line of the brand.
    bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(QStringLiteral("1"));
    QVERIFY(f.StoklariGetir());
    QCOMPARE(model().rowCount(), 0);
    // The test switches back to branch 0 and fetches again before selecting row 0.
    bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(QStringLiteral("0"));
    QVERIFY(f.StoklariGetir());
    sec({0});
    f.SiparisleriKapat();
    QCOMPARE(presenter.last().text, QStringLiteral("Siparişler Kapatıldı"));
    // After closing, the brand field is cleared and exactly one line is closed.
    QVERIFY(edit->text().isEmpty());
    QCOMPARE(yeniKapanan(), 1);
}

// QTEST_MAIN creates the application and runs the private slots, with init before and cleanup
// after each one.
QTEST_MAIN(tst_SiparisKapatma)
#include "tst_sipariskapatma.moc"
