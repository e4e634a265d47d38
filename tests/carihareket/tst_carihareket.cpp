// The account statement, the invoice detail, the statement and aging prints, the aging pages
// and the overdue-debt warning on a demo database, driven through the real windows.

#include "finance/bolgeyaslandirma.h"
#include "finance/carihareket.h"
#include "finance/faturadetay.h"
#include "finance/finansbagla.h"
#include "finance/finansoturum.h"
#include "finance/netsissifre.h"
#include "finance/vadekontrol.h"
#include "finance/yaslandirmaraporu.h"
#include "core/shellwidgets.h"
#include "finance/yaslandirmasayfasi.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/grid/gridnavigator.h"
#include "platform/ui/recordingpresenter.h"
#include "support/belge.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/kayitlitarayici.h"
#include "tests/fixtures/prosedurdegistir.h"
#include "tests/print/pdfreader.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include <functional>
#include <memory>

using Hareketler = QList<QPair<double, double>>; // (debit, credit) per movement

namespace {

// The dealer account that init opens every test as; the detail and gate tests compare against it.
const QString bayi = QStringLiteral("120.34.001");
// hareketleriYaz deletes and rewrites this account's movements, so the tests that use it set its
// statement to exact amounts.
const QString deneme = QStringLiteral("120.34.005"); // its movements are the tests' own

// Runs `handle` on the next modal window of that objectName once it is open; the wait ends
// with `context` (the test's main window).
void pencereGelince(QObject *context, const QString &name, std::function<void(QWidget *)> handle)
{
    // The timer is parented to `context`, so a watcher whose window never appears is deleted along
    // with the main window. It polls every 5 ms, which also works while a modal exec loop is
    // running.
    auto *timer = new QTimer(context);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, handle] {
        QWidget *modal = QApplication::activeModalWidget();
        // A missing modal, or one with a different objectName, is skipped and polling goes on
        // until the named window is active.
        if (!modal || modal->objectName() != name)
            return;
        // The timer is stopped and scheduled for deletion before `handle` runs, so each watcher
        // fires once. A handler that opens more modals is therefore not run again, and each
        // expected window needs its own pencereGelince call.
        timer->stop();
        timer->deleteLater();
        handle(modal);
    });
    timer->start();
}

// The preview's first page text, and the report written as a PDF when `pdf` is given.
void onizlemeyiOku(QObject *context, QStringList *texts, const QString &pdf = QString())
{
    // The texts of every page are appended in page order. The optional PDF is exported before the
    // preview is rejected.
    pencereGelince(context, QStringLiteral("frmOnizleme"), [texts, pdf](QWidget *w) {
        auto *preview = qobject_cast<print::ReportPreview *>(w);
        for (int page = 0; page < preview->pageCount(); ++page)
            *texts += preview->document().pageTexts(page);
        if (!pdf.isEmpty())
            preview->exportPdf(pdf);
        // Rejecting closes the preview, so the call that opened it can return to the test.
        preview->reject();
    });
}

// A missing child gives nullptr and a warning with its name, so a later failure can be traced to
// the name.
template<typename T>
T *bul(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("not found: %s", name);
    return found;
}

} // namespace

class tst_CariHareket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void totalsAndCaption_data();
    void totalsAndCaption();
    void statementAgreesWithBalanceAndOverdue();
    void unreadableOutputs();
    void doubleClick_data();
    void doubleClick();
    void invoiceDetail();
    void lineFilterByKind_data();
    void lineFilterByKind();
    void eDocumentAndCargoButtons();
    void gate_data();
    void gate();
    void gateOncePerVisit();
    void printsAsPdf();
    void previousYearWithoutRows();
    void agingPrintCondition_data();
    void agingPrintCondition();
    void agingPageKeepsHeaderWithoutRows();
    void overdueRows_data();
    void overdueRows();
    void regionalList();
    void accountChangeOpensAging_data();
    void accountChangeOpensAging();
    void vadeKontrol_data();
    void vadeKontrol();

private:
    // Both accessors ask the session again on every call, so they always return the window and
    // statement page of the currently open session.
    TfrmListeMain &window() { return m_oturum->window(); }
    TCariHareketSayfasi &sayfa() { return cariHareketSayfasi(window()); }
    void hareketleriYaz(const QString &cari, const QList<QPair<double, double>> &tutarlar);

    // Created once in initTestCase. init logs in again before every test and cleanup closes the
    // session after it.
    std::unique_ptr<DemoOturumu> m_oturum;
    // Its `opened` list is cleared in init, so each test starts with an empty record.
    std::unique_ptr<KayitliTarayici> m_tarayici;
};

void tst_CariHareket::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(60);
    m_tarayici = std::make_unique<KayitliTarayici>();
}

void tst_CariHareket::init()
{
    QString error;
    // Every test starts from a fresh dealer login. The finance pages are bound after the login,
    // and the user code and name are set so that the password gate and the prints see the dealer.
    QVERIFY2(m_oturum->bayiOlarakAc(bayi, 1, &error), qPrintable(error));
    FinansSayfalariniBagla(window());
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.KullaniciKodu = bayi;
    user.Cariisim = QStringLiteral("ŞAHİN OTO");
    m_tarayici->opened.clear();
}

void tst_CariHareket::cleanup()
{
    // The session is closed after each test, so changes made to settings or the user do not carry
    // into the next test.
    m_oturum->kapat();
}

// The account's movements replaced by one per (debit, credit) pair, dated this year.
void tst_CariHareket::hareketleriYaz(const QString &cari,
                                     const QList<QPair<double, double>> &tutarlar)
{
    // All of the account's TBLCAHAR rows are deleted first, so its statement holds exactly the
    // given pairs; an empty list leaves it with no movements.
    db::Connection &erp = m_oturum->erp();
    erp.execute(QStringLiteral("DELETE FROM TBLCAHAR WHERE CARI_KOD = :C"),
                {{QStringLiteral("C"), cari}});
    int n = 0;
    // Each row is dated today at 09:00 and due today, with document numbers X1, X2, and so on. The
    // kind is "B" when the debit is above 0, otherwise "D". For example, {{0, 10}} writes X1, kind
    // D, BORC 0, ALACAK 10.
    for (const auto &t : tutarlar) {
        erp.execute(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, VADE_TARIHI, "
                                   "BELGE_NO, ACIKLAMA, HAREKET_TURU, BORC, ALACAK) VALUES "
                                   "(:C, date('now','localtime') || ' 09:00:00', "
                                   "date('now','localtime') || ' 00:00:00', :B, 'Deneme', "
                                   ":T, :BORC, :ALACAK)"),
                    {{QStringLiteral("C"), cari},
                     {QStringLiteral("B"), QStringLiteral("X%1").arg(++n)},
                     {QStringLiteral("T"), t.first > 0 ? QStringLiteral("B")
                                                       : QStringLiteral("D")},
                     {QStringLiteral("BORC"), t.first},
                     {QStringLiteral("ALACAK"), t.second}});
    }
}

// Amounts use the Turkish format, with '.' for thousands and ',' for decimals. The balance is
// shown without its sign, and the caption tells the side: 1234.56 − 200 = 1034.56 gives "1.034,56"
// and "Borç Bakiye"; 100 − 350.5 = −250.5 gives "250,50" and "Alacak Bakiye"; a zero balance reads
// as credit.
void tst_CariHareket::totalsAndCaption_data()
{
    QTest::addColumn<Hareketler>("hareketler");
    QTest::addColumn<QString>("borc");
    QTest::addColumn<QString>("alacak");
    QTest::addColumn<QString>("bakiye");
    QTest::addColumn<QString>("baslik");
    using L = Hareketler;
    QTest::newRow("debit") << L{{1234.56, 0}, {0, 200}} << "1.234,56" << "200,00"
                           << "1.034,56" << "Borç Bakiye";
    QTest::newRow("credit") << L{{100, 0}, {0, 350.5}} << "100,00" << "350,50" << "250,50"
                            << "Alacak Bakiye";
    QTest::newRow("zero") << L{{500, 0}, {0, 500}} << "500,00" << "500,00" << "0,00"
                          << "Alacak Bakiye";
    // No rows: everything 0, the caption as the credit account left it.
    QTest::newRow("empty") << L{} << "0,00" << "0,00" << "0,00" << "Alacak Bakiye";
}

void tst_CariHareket::totalsAndCaption()
{
    QFETCH(Hareketler, hareketler);
    QFETCH(QString, borc);
    QFETCH(QString, alacak);
    QFETCH(QString, bakiye);
    QFETCH(QString, baslik);
    // The statement is drawn for the session user's CariKodu, so pointing it at the test account
    // makes the written rows the whole statement.
    m_oturum->session().ProgramUser->CariKodu = deneme;
    // First a credit statement, so that an empty one shows that the caption stays.
    hareketleriYaz(deneme, {{0, 10}});
    sayfa().btnCariHesapClick();
    QCOMPARE(sayfa().bakiyeBasligi(), QStringLiteral("Alacak Bakiye"));

    hareketleriYaz(deneme, hareketler);
    // The real button is clicked here, so its connection to the handler is tested as well as the
    // handler.
    bul<QPushButton>(&sayfa(), "btnCariHesap")->click();
    // One grid row per written movement; the empty case gives 0 rows.
    QCOMPARE(sayfa().grid()->gridModel()->rowCount(), int(hareketler.size()));
    QCOMPARE(bul<QLineEdit>(&sayfa(), "numBorcToplami")->text(), borc);
    QCOMPARE(bul<QLineEdit>(&sayfa(), "numAlacakToplami")->text(), alacak);
    QCOMPARE(bul<QLineEdit>(&sayfa(), "numBakiye")->text(), bakiye);
    QCOMPARE(bul<QGroupBox>(&sayfa(), "grpBakiye")->title(), baslik);
}

void tst_CariHareket::statementAgreesWithBalanceAndOverdue()
{
    // The demo's overdue account: the running balance of the last row, the totals and the
    // balance the order detail reads are one figure.
    m_oturum->session().ProgramUser->CariKodu = QStringLiteral("120.01.001");
    // The last row's running balance is compared with the view's BAKIYE_R. QCOMPARE compares
    // doubles fuzzily, so small rounding differences in the sums are tolerated.
    sayfa().btnCariHesapClick();
    const GridModel &model = *sayfa().grid()->gridModel();
    QVERIFY(model.rowCount() > 0);
    const double bakiye = m_oturum->db()
                              .query(QStringLiteral("SELECT BAKIYE_R FROM VW_CARIBAKIYE WHERE "
                                                    "cari_kod = '120.01.001'"))
                              .value(0, 0)
                              .toDouble();
    QCOMPARE(model.value(model.rowCount() - 1, QStringLiteral("BAKIYE")).toDouble(), bakiye);
    // Debit total minus credit total is the signed balance. The caption says debit because this
    // account owes money.
    QCOMPARE(sayfa().borcToplami() - sayfa().alacakToplami(), bakiye);
    QCOMPARE(sayfa().bakiyeBasligi(), QStringLiteral("Borç Bakiye"));
    // Columns in their contract's order.
    const QStringList fields{"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI",
                             "BORC", "ALACAK", "BAKIYE", "EBELGE", "UUID", "TIP"};
    for (int i = 0; i < fields.size(); ++i)
        QCOMPARE(model.column(i).field, fields.at(i));
    // UUID and TIP, at indexes 9 and 10, are hidden. They still feed the e-document link opened by
    // a double click.
    QVERIFY(!model.column(9).visible && !model.column(10).visible);

    // The aging of the same account owes what the statement shows.
    QVERIFY(OzelYaslandirmaKontrol(window()));
    const GridModel &yas = *yaslandirmaSayfasi(window()).grid()->gridModel();
    QCOMPARE(yas.value(yas.rowCount() - 1, QStringLiteral("TOPLAM")).toDouble(), bakiye);
}

void tst_CariHareket::unreadableOutputs()
{
    // A server whose procedures give no totals: the rows stay, the error is told, the page and
    // the print carry on.
    ProsedurDegistir hareket(
        QStringLiteral("ap_CariHareket"),
        QStringLiteral("-- params: @CARIKOD text, @TBORC real out, @TALACAK real out\n"
                       "SELECT NULL AS \"@TBORC\", NULL AS \"@TALACAK\";\n"
                       "SELECT '2026-01-02 00:00:00' AS TARIH, 'B1' AS BELGE_NO, 'x' AS ACIKLAMA,"
                       " '' AS PLASIYER_KODU, NULL AS VADE_TARIHI, 5.0 AS BORC, 0.0 AS ALACAK,"
                       " 5.0 AS BAKIYE, '' AS EBELGE, '' AS UUID, '' AS TIP,"
                       " 'B' AS HAREKET_TURU;"));
    // The presenter collects the messages the code shows, so the test can count them and read
    // their text and kind.
    RecordingPresenter presenter;
    sayfa().btnCariHesapClick();
    QCOMPARE(sayfa().grid()->gridModel()->rowCount(), 1);
    // Exactly one message of kind 1, prefixed "Hata : ", even though the row was still loaded.
    QCOMPARE(presenter.messages().size(), 1);
    QVERIFY(presenter.last().text.startsWith(QStringLiteral("Hata : ")));
    QCOMPARE(presenter.last().kind, 1);

    // This aging replacement gives rows but no output values: no delay, no payment date and no
    // account fields.
    ProsedurDegistir yaslandirma(
        QStringLiteral("ap_GetYaslandirma"),
        QStringLiteral("-- params: @CARIKOD text, @GECIKMEGUN integer out, @ODEMEVADE datetime "
                       "out, @CARIISIM text out, @CARIADRES text out, @CARIL text out, "
                       "@CARIILCE text out, @CARITEL text out, @CARIKOSULKOD text out\n"
                       "SELECT 'F1' AS FISNO, 'x' AS ACIKLAMA, NULL AS VADE, 7.5 AS TUTAR, "
                       "0.0 AS ADAT, 3.0 AS GUN, 7.5 AS TOPLAM, NULL AS TARIH;"));
    // Cleared so that only the aging report's own message is counted.
    presenter.clear();
    QStringList texts;
    // The watcher is armed before YaslandirmaRaporu because the report opens its preview as a
    // modal and returns only after the watcher rejects it.
    onizlemeyiOku(&window(), &texts);
    YaslandirmaRaporu(m_oturum->session(), bayi, &window());
    QVERIFY(!texts.isEmpty());
    QCOMPARE(presenter.messages().size(), 1);
    QVERIFY(presenter.last().text.startsWith(QStringLiteral("Hata : ")));
    // The missing delay prints as 0, inside the label padded with spaces exactly as the report
    // lays it out.
    QVERIFY(texts.contains(QStringLiteral("Toplam Gecikme Günü               : 0")));
}

// Column 8 is EBELGE. A cell reading "Getir" there opens the frmBelge web page whatever the kind,
// while empty or other text opens nothing. Columns 1 and 2 on kinds B and C open the invoice
// detail, even when EBELGE says "Getir". Kind D on column 1 opens nothing.
void tst_CariHareket::doubleClick_data()
{
    QTest::addColumn<QString>("tur");
    QTest::addColumn<QString>("ebelge");
    QTest::addColumn<int>("kolon");
    QTest::addColumn<QString>("pencere");
    QTest::newRow("Getir") << "D" << "Getir" << 8 << "frmBelge";
    QTest::newRow("empty e-document cell") << "B" << "" << 8 << "";
    QTest::newRow("other text") << "B" << "Yok" << 8 << "";
    QTest::newRow("invoice B") << "B" << "" << 1 << "TFrmFaturaDetay";
    QTest::newRow("invoice C") << "C" << "Getir" << 2 << "TFrmFaturaDetay";
    QTest::newRow("collection") << "D" << "" << 1 << "";
}

void tst_CariHareket::doubleClick()
{
    QFETCH(QString, tur);
    QFETCH(QString, ebelge);
    QFETCH(int, kolon);
    QFETCH(QString, pencere);
    // One row in the statement's column order plus HAREKET_TURU. Its UUID holds a blank and '&' to
    // test how the link is encoded.
    db::ResultSet rows({"TARIH", "BELGE_NO", "ACIKLAMA", "PLASIYER_KODU", "VADE_TARIHI", "BORC",
                        "ALACAK", "BAKIYE", "EBELGE", "UUID", "TIP", "HAREKET_TURU"});
    rows.appendRow({QDateTime(QDate(2026, 3, 4), QTime(14, 0)), "F1", "x", "", QVariant(), 10.0,
                    0.0, 10.0, ebelge, "ab cd&e", "EFATURA", tur});
    sayfa().grid()->setResultSet(rows);
    QString acilan;
    QString adres;
    // With no window expected no watcher is armed, so `acilan` stays empty and the comparison only
    // passes when the expected name is also empty.
    if (!pencere.isEmpty()) {
        pencereGelince(&window(), pencere, [&](QWidget *w) {
            acilan = w->objectName();
            if (auto *belge = qobject_cast<TfrmBelge *>(w))
                adres = belge->fWeb;
            if (auto *detay = qobject_cast<TFrmFaturaDetay *>(w))
                adres = detay->FaturaNo + QLatin1Char('|') + detay->CariKodu;
            // Rejecting the dialog returns control to the double-click handler, so the checks
            // below run after it.
            qobject_cast<QDialog *>(w)->reject();
        });
    }
    RecordingPresenter presenter;
    // The handler is called directly with the index of row 0 and the chosen column, as a double
    // click on that cell would.
    sayfa().grdCarihareketViewCellDblClick(sayfa().grid()->model()->index(0, kolon));
    QCOMPARE(acilan, pencere);
    if (pencere == QLatin1String("frmBelge")) {
        const QUrl url(adres);
        QCOMPARE(url.path(), QStringLiteral("/home/index"));
        const QUrlQuery query(url);
        QCOMPARE(query.queryItemValue(QStringLiteral("MusteriId")),
                 window().properties().MusteriID);
        // The identifier is encoded: its blank and '&' stay inside the value.
        QCOMPARE(query.queryItemValue(QStringLiteral("uuid"), QUrl::FullyDecoded),
                 QStringLiteral("ab cd&e"));
        QCOMPARE(query.queryItemValue(QStringLiteral("Tip")), QStringLiteral("EFATURA"));
    } else if (!pencere.isEmpty()) {
        // The detail receives the row's document number and the dealer's account, joined here as
        // "F1|120.34.001".
        QCOMPARE(adres, QStringLiteral("F1|") + bayi);
    }
    // No case shows a message, not even an unknown e-document text.
    QVERIFY(presenter.messages().isEmpty());
}

void tst_CariHareket::invoiceDetail()
{
    // A demo sales invoice of the account, opened from its statement.
    const db::ResultSet fatura = m_oturum->db().query(
        QStringLiteral("SELECT FATIRS_NO, TARIH, GENELTOPLAM, KDV, FATKALEM_ADEDI FROM "
                       "TBLFATUIRS WHERE CARI_KODU = :C AND FTIRSIP = '1' ORDER BY TARIH DESC"),
        {{QStringLiteral("C"), bayi}});
    QVERIFY(!fatura.isEmpty());
    const QString no = fatura.value(0, 0).toString();
    // The detail is built directly, and not opened through a modal. Its number, account and date
    // are set before FormShow, which reads them.
    TFrmFaturaDetay detay(m_oturum->session(), &window());
    detay.FaturaNo = no;
    detay.CariKodu = bayi;
    detay.fTarih = fatura.value(0, 1).toDateTime();
    detay.setCariIsim(QStringLiteral("ŞAHİN OTO"));
    detay.FormShow();
    QCOMPARE(detay.qryFatura().rowCount(), 1);
    QCOMPARE(bul<QLineEdit>(&detay, "edtBelgeNo")->text(), no);
    QCOMPARE(bul<QLineEdit>(&detay, "edtCariIsim")->text(), QStringLiteral("ŞAHİN OTO"));
    QCOMPARE(bul<QComboBox>(&detay, "cmbTipi")->currentText(), QStringLiteral("Açık"));
    QVERIFY(!bul<QCheckBox>(&detay, "chkKdvDahil")->isChecked());
    const double genel = fatura.value(0, 2).toDouble();
    const double kdv = fatura.value(0, 3).toDouble();
    // The subtotal is GENELTOPLAM − KDV, written with two decimals and a comma and no thousands
    // separator; for example, 1180 − 180 gives "1000,00".
    QCOMPARE(bul<QLineEdit>(&detay, "edtAraToplam")->text(),
             QString::number(genel - kdv, 'f', 2).replace(u'.', u','));
    const int satirlar =
        m_oturum->db()
            .query(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = :N AND "
                                  "STHAR_FTIRSIP = '1'"),
                   {{QStringLiteral("N"), no}})
            .value(0, 0)
            .toInt();
    QVERIFY(satirlar > 0);
    const GridModel &model = *detay.satirGridi()->gridModel();
    QCOMPARE(model.rowCount(), satirlar);
    // The first discount is kept divided by 100000.
    QCOMPARE(qRound(model.value(0, QStringLiteral("ISK1")).toDouble() * 1000), 10000);
    double net = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        net += model.value(r, QStringLiteral("NETTUTAR")).toDouble();
    // The line nets are compared with the subtotal in whole cents, so floating-point error in the
    // sum cannot fail the check.
    QCOMPARE(qRound64(net * 100), qRound64((genel - kdv) * 100));
    QVERIFY(!bul<QLineEdit>(&detay, "edtACIK2")->text().isEmpty()); // "Kargo"
    // "Kopyala" of the lines grid.
    QCOMPARE(detay.satirGridi()->copyAction()->objectName(), QStringLiteral("mmBABS"));
    QCOMPARE(detay.satirGridi()->copyAction()->text(), QStringLiteral("Kopyala"));
}

// The invoice kind picks the line filter: 1 → C/F, 2 → G/F, 3 → C/I, 4 → G/I. Any other kind gives
// empty codes and no lines.
void tst_CariHareket::lineFilterByKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("gcKod");
    QTest::addColumn<QString>("bgTip");
    QTest::newRow("1 sales invoice") << "1" << "C" << "F";
    QTest::newRow("2 purchase invoice") << "2" << "G" << "F";
    QTest::newRow("3 sales waybill") << "3" << "C" << "I";
    QTest::newRow("4 purchase waybill") << "4" << "G" << "I";
    QTest::newRow("5 other") << "5" << "" << "";
}

void tst_CariHareket::lineFilterByKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, gcKod);
    QFETCH(QString, bgTip);
    db::Connection &erp = m_oturum->erp();
    // The number ends with the kind, so the rows of this data set never share an invoice number.
    const QString no = QStringLiteral("K0000000000000") + kind;
    const QString tarih = QStringLiteral("2026-02-03 00:00:00");
    erp.execute(QStringLiteral("INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, "
                               "CARI_KODU, TARIH, GENELTOPLAM, KDV) VALUES (0, :K, :N, :C, :T, "
                               "120, 20)"),
                {{QStringLiteral("K"), kind}, {QStringLiteral("N"), no},
                 {QStringLiteral("C"), bayi}, {QStringLiteral("T"), tarih}});
    // Any stock code from VW_LISTE will do; only the line's direction and type codes matter to the
    // filter.
    const QString stok =
        m_oturum->db().query(QStringLiteral("SELECT stok_kodu FROM VW_LISTE LIMIT 1"))
            .value(0, 0)
            .toString();
    // One line of every direction and kind: the filter lists exactly the matching one.
    for (const char *gc : {"C", "G"}) {
        for (const char *bg : {"F", "I"}) {
            erp.execute(QStringLiteral("INSERT INTO TBLSTHAR (STOK_KODU, FISNO, SUBE_KODU, SIRA, "
                                       "STHAR_GCMIK, STHAR_GCKOD, STHAR_FTIRSIP, STHAR_BGTIP, "
                                       "STHAR_ACIKLAMA, STHAR_BF, STHAR_NF) VALUES (:S, :N, 0, "
                                       "1, 2, :GC, :K, :BG, :C, 50, 50)"),
                        {{QStringLiteral("S"), stok}, {QStringLiteral("N"), no},
                         {QStringLiteral("GC"), QLatin1String(gc)}, {QStringLiteral("K"), kind},
                         {QStringLiteral("BG"), QLatin1String(bg)},
                         {QStringLiteral("C"), bayi}});
        }
    }
    TFrmFaturaDetay detay(m_oturum->session(), &window());
    detay.FaturaNo = no;
    detay.CariKodu = bayi;
    detay.fTarih = QDateTime(QDate(2026, 2, 3), QTime(0, 0));
    detay.FormShow();
    QCOMPARE(detay.qryFatura().rowCount(), 1);
    QCOMPARE(detay.gcKod(), gcKod);
    QCOMPARE(detay.bgTip(), bgTip);
    // One line when the kind maps to codes. Kind 5 gives empty codes, which match none of the four
    // lines.
    QCOMPARE(detay.satirGridi()->gridModel()->rowCount(), gcKod.isEmpty() ? 0 : 1);
}

void tst_CariHareket::eDocumentAndCargoButtons()
{
    // A sales invoice with an e-document and a return without one.
    const db::ResultSet ebelge = m_oturum->db().query(
        QStringLiteral("SELECT f.FATIRS_NO, f.TARIH, e.UUID FROM TBLFATUIRS f JOIN TB_EBELGE e "
                       "ON e.BELGE_NO = f.FATIRS_NO AND e.CARI_KOD = f.CARI_KODU WHERE "
                       "f.CARI_KODU = :C AND f.FTIRSIP = '1' LIMIT 1"),
        {{QStringLiteral("C"), bayi}});
    QVERIFY(!ebelge.isEmpty());
    // Two company names are tried. The e-document button is visible for both, while the cargo
    // button shows only for kargoNeredeFirmasi(), and the clicks run only in that pass.
    for (const QString &firma : {QStringLiteral("Kestrava"), kargoNeredeFirmasi()}) {
        window().properties().FCompanyBr = firma;
        TFrmFaturaDetay detay(m_oturum->session(), &window());
        detay.FaturaNo = ebelge.value(0, 0).toString();
        detay.CariKodu = bayi;
        detay.fTarih = ebelge.value(0, 1).toDateTime();
        // show() is used here because isVisible is only true for a widget that has been shown.
        detay.show();
        QVERIFY(bul<QPushButton>(&detay, "btnEBelge")->isVisible());
        QCOMPARE(bul<QPushButton>(&detay, "btnKargoNerede")->isVisible(),
                 firma == kargoNeredeFirmasi());
        if (firma != kargoNeredeFirmasi())
            continue;
        QString adres;
        pencereGelince(&window(), QStringLiteral("frmBelge"), [&](QWidget *w) {
            adres = qobject_cast<TfrmBelge *>(w)->fWeb;
            qobject_cast<QDialog *>(w)->reject();
        });
        bul<QPushButton>(&detay, "btnEBelge")->click();
        // The web address must contain the invoice's UUID from TB_EBELGE.
        QVERIFY2(adres.contains(ebelge.value(0, 2).toString()), qPrintable(adres));
        QString kargo;
        pencereGelince(&window(), QStringLiteral("frmKargoNerede"), [&](QWidget *w) {
            kargo = w->objectName();
            qobject_cast<QDialog *>(w)->reject();
        });
        bul<QPushButton>(&detay, "btnKargoNerede")->click();
        QCOMPARE(kargo, QStringLiteral("frmKargoNerede"));
    }
}

// The passwords are typed in order, and each wrong one gives one warning. The terminal number
// picks which password counts. A representative ("E") is never asked.
void tst_CariHareket::gate_data()
{
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QStringList>("sifreler"); // typed one after another; "" cancels
    QTest::addColumn<bool>("soruldu");
    QTest::addColumn<int>("uyarilar");
    QTest::addColumn<QString>("sayfa");
    QTest::newRow("terminal 3, its password") << "H" << 3 << QStringList{"bayi3"} << true << 0
                                              << "tabFinans";
    // Terminal 3 is checked against sifre3 only: terminal 1's password is wrong there.
    QTest::newRow("terminal 3, terminal 1's password")
        << "H" << 3 << QStringList{"bayi1", "bayi3"} << true << 1 << "tabFinans";
    QTest::newRow("wrong, then cancel") << "H" << 1 << QStringList{"yanlis", ""} << true << 1
                                        << "tabArama";
    QTest::newRow("cancel") << "H" << 1 << QStringList{""} << true << 0 << "tabArama";
    QTest::newRow("representative") << "E" << 1 << QStringList{} << false << 0 << "tabFinans";
}

void tst_CariHareket::gate()
{
    QFETCH(QString, plasiyermi);
    QFETCH(int, terminal);
    QFETCH(QStringList, sifreler);
    QFETCH(bool, soruldu);
    QFETCH(int, uyarilar);
    QFETCH(QString, sayfa);
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // The representative flag, the terminal number and IsHesapPassword are the values the finance
    // gate reads when btnFinans is clicked.
    user.Plasiyermi = plasiyermi;
    user.TerninalNo = terminal;
    window().properties().IsHesapPassword = true;
    RecordingPresenter presenter;
    bool acildi = false;
    QStringList kalan = sifreler;
    std::function<void(QWidget *)> yaz;
    // `yaz` calls itself through a std::function captured by reference, so it can type the next
    // password after a wrong one. An empty entry or an exhausted list rejects the dialog. For
    // example, terminal 3 with {"bayi1", "bayi3"} gives one warning, then opens tabFinans.
    yaz = [&](QWidget *w) {
        acildi = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Şifrenizi giriniz.."));
        QCOMPARE(bul<QLineEdit>(w, "edtKullaniciAdi")->text(), bayi);
        const QString sifre = kalan.isEmpty() ? QString() : kalan.takeFirst();
        if (sifre.isEmpty()) {
            qobject_cast<QDialog *>(w)->reject();
            return;
        }
        bul<QLineEdit>(w, "edtSifre")->setText(sifre);
        bul<QPushButton>(w, "btnTamam")->click();
        // A dialog still visible after OK means the password was refused. The retry is queued with
        // a zero timer so the warning and the dialog's own click handling finish first.
        if (w->isVisible())
            QTimer::singleShot(0, w, [&yaz, w] { yaz(w); });
    };
    // Armed before the click, because the click opens the password dialog as a modal and returns
    // only once it is closed.
    pencereGelince(&window(), QStringLiteral("TfrmNetsisSifre"), yaz);
    window().toolButton(QStringLiteral("btnFinans"))->click();
    QCOMPARE(acildi, soruldu);
    int count = 0;
    for (const RecordingPresenter::Message &m : presenter.messages()) {
        // The exact warning text, spelling included, and kind 1 are expected for every message
        // collected.
        QCOMPARE(m.text, QStringLiteral("Gridiğiniz bilgiler yanlış tekrar deneyiniz.."));
        QCOMPARE(m.kind, 1);
        ++count;
    }
    QCOMPARE(count, uyarilar);
    QCOMPARE(window().currentPageName(), sayfa);
    // A cancelled gate leaves the user on the search page with its toolbar button checked.
    if (sayfa == QLatin1String("tabArama"))
        QVERIFY(window().toolButton(QStringLiteral("btnArama"))->isChecked());
}

void tst_CariHareket::gateOncePerVisit()
{
    window().properties().IsHesapPassword = true;
    int soruldu = 0;
    const std::function<void(QWidget *)> dogru = [&](QWidget *w) {
        ++soruldu;
        bul<QLineEdit>(w, "edtSifre")->setText(QStringLiteral("bayi1"));
        bul<QPushButton>(w, "btnTamam")->click();
    };
    // The watcher fires once, so it is armed again before each visit that should ask. QTRY_COMPARE
    // runs the event loop until the handler has counted.
    pencereGelince(&window(), QStringLiteral("TfrmNetsisSifre"), dogru);
    window().toolButton(QStringLiteral("btnFinans"))->click();
    QTRY_COMPARE(soruldu, 1);
    // Switching pages inside the visit asks nothing more.
    window().showPage(QStringLiteral("tabBankaHesaplari"));
    // Moving between finance pages after a successful password does not show the dialog, so no
    // watcher is armed here.
    window().showPage(QStringLiteral("tabCariHareket"));
    QCOMPARE(sayfa().tag(), 1);
    // The next visit asks again, whether it starts with the button or after another area.
    window().showPage(QStringLiteral("tabArama"));
    pencereGelince(&window(), QStringLiteral("TfrmNetsisSifre"), dogru);
    window().toolButton(QStringLiteral("btnFinans"))->click();
    QTRY_COMPARE(soruldu, 2);
    // Clicking btnFinans again while already in finance also starts a new visit and asks again.
    pencereGelince(&window(), QStringLiteral("TfrmNetsisSifre"), dogru);
    window().toolButton(QStringLiteral("btnFinans"))->click();
    QTRY_COMPARE(soruldu, 3);
    // Without the setting nobody is asked.
    window().properties().IsHesapPassword = false;
    window().showPage(QStringLiteral("tabArama"));
    window().toolButton(QStringLiteral("btnFinans"))->click();
    QCOMPARE(soruldu, 3);
    QCOMPARE(window().currentPageName(), QStringLiteral("tabFinans"));
}

void tst_CariHareket::printsAsPdf()
{
    QTemporaryDir dir;
    m_oturum->session().ProgramUser->CariKodu = bayi;
    // The statement: the account's title, the totals of its rows, the balance, page numbers.
    QStringList texts;
    const QString ekstre = dir.filePath(QStringLiteral("ekstre.pdf"));
    // The watcher is armed before the print button. The preview writes ekstre.pdf and is closed,
    // and only then does the file exist.
    onizlemeyiOku(&window(), &texts, ekstre);
    bul<QPushButton>(&sayfa(), "btnCariPrint")->click();
    QVERIFY(QFile::exists(ekstre));
    // The statement is refreshed after printing so that the page's totals can be compared with the
    // PDF text.
    sayfa().btnCariHesapClick();
    QString metin = pdfreader::flatText(ekstre);
    // Formats an amount like the prints, in the Turkish locale with two decimals: 1234.5 gives
    // "1.234,50".
    const auto tl = [](double value) {
        QLocale tr(QLocale::Turkish, QLocale::Turkey);
        return tr.toString(value, 'f', 2);
    };
    for (const QString &beklenen :
         {QStringLiteral("KESTRAVA OTOMOTİV"), QStringLiteral("Sayın"), bayi,
          QStringLiteral("Fiş No"), QStringLiteral("Vade Tarihi"), tl(sayfa().borcToplami()),
          tl(sayfa().alacakToplami()), tl(sayfa().borcToplami() - sayfa().alacakToplami()),
          QStringLiteral("Sayfa 1 / ")}) {
        QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral(" in ") + metin));
    }

    // The invoice: lines, "YALNIZ : " and the amount in words, the totals, the form number.
    const db::ResultSet fatura = m_oturum->db().query(
        QStringLiteral("SELECT FATIRS_NO, TARIH, GENELTOPLAM FROM TBLFATUIRS WHERE "
                       "CARI_KODU = :C AND FTIRSIP = '1' LIMIT 1"),
        {{QStringLiteral("C"), bayi}});
    TFrmFaturaDetay detay(m_oturum->session(), &window());
    detay.FaturaNo = fatura.value(0, 0).toString();
    detay.CariKodu = bayi;
    detay.fTarih = fatura.value(0, 1).toDateTime();
    detay.FormShow();
    const QString faturaPdf = dir.filePath(QStringLiteral("fatura.pdf"));
    texts.clear();
    onizlemeyiOku(&window(), &texts, faturaPdf);
    bul<QPushButton>(&detay, "btnBasim")->click();
    metin = pdfreader::flatText(faturaPdf);
    for (const QString &beklenen :
         {QStringLiteral("YALNIZ : "), QStringLiteral("GENEL TOPLAM"),
          QStringLiteral("K.D.V. %18"), QStringLiteral("P09-FROI"),
          tl(fatura.value(0, 2).toDouble()), detay.FaturaNo, QStringLiteral("Sayfa 1 / 1")}) {
        QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral(" in ") + metin));
    }

    // The aging of the overdue account: its open items, their total and the delay.
    const QString yasPdf = dir.filePath(QStringLiteral("yaslandirma.pdf"));
    texts.clear();
    onizlemeyiOku(&window(), &texts, yasPdf);
    // The aging print of the overdue account must show the sum of its open items from
    // VW_CARI_ACIK_KALEM.
    YaslandirmaRaporu(m_oturum->session(), QStringLiteral("120.01.001"), &window());
    metin = pdfreader::flatText(yasPdf);
    const db::ResultSet acik = m_oturum->db().query(
        QStringLiteral("SELECT SUM(ACIK) FROM VW_CARI_ACIK_KALEM WHERE CARI_KOD = '120.01.001'"));
    for (const QString &beklenen :
         {QStringLiteral("Toplam Gecikme Günü"), QStringLiteral("Kabul Edilebilir Ödeme Tarihi"),
          tl(acik.value(0, 0).toDouble()), QStringLiteral("Sayfa 1 / 1")}) {
        QVERIFY2(metin.contains(beklenen), qPrintable(beklenen + QStringLiteral(" in ") + metin));
    }
}

void tst_CariHareket::previousYearWithoutRows()
{
    RecordingPresenter presenter;
    m_oturum->session().ProgramUser->CariKodu = deneme;
    // Only today's row exists, so the previous-year button shows an information message (kind 0)
    // and no preview.
    hareketleriYaz(deneme, {{100, 0}});
    bul<QPushButton>(&sayfa(), "btnOncekiSene")->click();
    QCOMPARE(presenter.last().text,
             QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."));
    QCOMPARE(presenter.last().kind, 0);

    // With last year's rows the print shows, its header from the session user's fields, its
    // balance signed: a credit account prints a negative balance.
    m_oturum->erp().execute(
        QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BELGE_NO, ACIKLAMA, HAREKET_TURU, "
                       "BORC, ALACAK) VALUES (:C, (CAST(strftime('%Y','now','localtime') AS "
                       "INTEGER) - 1) || '-05-06 10:00:00', 'GY1', 'Geçen yıl [Page#] \"x\"', "
                       "'D', 0, 1234.5)"),
        {{QStringLiteral("C"), deneme}});
    presenter.clear();
    QStringList texts;
    onizlemeyiOku(&window(), &texts);
    bul<QPushButton>(&sayfa(), "btnOncekiSene")->click();
    QVERIFY(presenter.messages().isEmpty());
    const QString hepsi = texts.join(u'\n');
    QVERIFY2(hepsi.contains(QStringLiteral("-1.234,50")), qPrintable(hepsi));
    QVERIFY(hepsi.contains(QStringLiteral("ŞAHİN OTO")));
    // A description with brackets and quotes prints as stored.
    QVERIFY(hepsi.contains(QStringLiteral("Geçen yıl [Page#] \"x\"")));
}

void tst_CariHareket::agingPrintCondition_data()
{
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<bool>("kosulGorunur");
    QTest::newRow("representative") << "E" << true;
    QTest::newRow("dealer") << "H" << false;
}

void tst_CariHareket::agingPrintCondition()
{
    QFETCH(QString, plasiyermi);
    QFETCH(bool, kosulGorunur);
    // A representative ("E") sees the account's KOSUL_KODU after "Koşul : ". A dealer ("H") sees
    // the label with nothing after it.
    m_oturum->session().ProgramUser->Plasiyermi = plasiyermi;
    const QString kosul =
        m_oturum->db()
            .query(QStringLiteral("SELECT KOSUL_KODU FROM tb_carisabit WHERE CARI_KOD = "
                                  "'120.01.001'"))
            .value(0, 0)
            .toString();
    QVERIFY(!kosul.isEmpty());
    QStringList texts;
    onizlemeyiOku(&window(), &texts);
    YaslandirmaRaporu(m_oturum->session(), QStringLiteral("120.01.001"), &window());
    QVERIFY(texts.contains(QStringLiteral("Koşul : ") + (kosulGorunur ? kosul : QString())));

    // An account that owes nothing prints nothing.
    RecordingPresenter presenter;
    // The test account gets only a credit row, so it owes nothing. The report shows an information
    // message and no preview; no watcher is armed for one.
    hareketleriYaz(deneme, {{0, 50}});
    YaslandirmaRaporu(m_oturum->session(), deneme, &window());
    QCOMPARE(presenter.last().text, QStringLiteral("Müşterinin borcu bulunmamaktadır."));
    QCOMPARE(presenter.last().kind, 0);
}

void tst_CariHareket::agingPageKeepsHeaderWithoutRows()
{
    TYaslandirmaSayfasi &page = yaslandirmaSayfasi(window());
    // For the overdue account YaslandirmaRaporu2 returns true and fills the header boxes and the
    // grid.
    QVERIFY(page.YaslandirmaRaporu2(QStringLiteral("120.01.001")));
    QCOMPARE(page.kutu(QStringLiteral("edtYCariKod"))->text(), QStringLiteral("120.01.001"));
    QVERIFY(!page.kutu(QStringLiteral("edtYKull8S"))->text().isEmpty());
    QVERIFY(page.kutu(QStringLiteral("edtYGun"))->text().toInt() > 0);
    const QString isim = page.kutu(QStringLiteral("edtYCariisim"))->text();
    QVERIFY(!isim.isEmpty());
    QVERIFY(page.grid()->gridModel()->rowCount() > 0);
    hareketleriYaz(deneme, {{0, 50}});
    // For an account that owes nothing it returns false. The header keeps the previous account's
    // code and name while the grid is emptied.
    QVERIFY(!page.YaslandirmaRaporu2(deneme));
    QCOMPARE(page.kutu(QStringLiteral("edtYCariKod"))->text(), QStringLiteral("120.01.001"));
    QCOMPARE(page.kutu(QStringLiteral("edtYCariisim"))->text(), isim);
    QCOMPARE(page.grid()->gridModel()->rowCount(), 0);
}

void tst_CariHareket::overdueRows_data()
{
    // KIRMIZIMI is read as a flag: true or 1 colours the row, while false or null leave it plain.
    QTest::addColumn<QVariant>("kirmizimi");
    QTest::addColumn<bool>("kirmizi");
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("1") << QVariant(1) << true;
    QTest::newRow("false") << QVariant(false) << false;
    QTest::newRow("null") << QVariant() << false;
}

void tst_CariHareket::overdueRows()
{
    QFETCH(QVariant, kirmizimi);
    QFETCH(bool, kirmizi);
    DataGrid *grid = yaslandirmaSayfasi(window()).grid();
    db::ResultSet rows({"tarih", "fisno", "aciklama", "vade", "tutar", "gun", "TOPLAM",
                        "ORTALAMA", "KIRMIZIMI", "telafi"});
    // One row with an amount of 10 and a telafi of 3, which the footer below sums and takes the
    // maximum of.
    rows.appendRow({QVariant(), "F1", "x", QVariant(), 10.0, 5, 10.0, 5.0, kirmizimi, 3});
    grid->setResultSet(rows);
    const GridModel &model = *grid->gridModel();
    // Every cell of the row is checked, so the colour must cover the whole row, not only the
    // due-date column.
    for (int c = 0; c < model.columnCount(); ++c) {
        const QColor background = model.cellStyle(0, c).background;
        QCOMPARE(background == styleVade(), kirmizi);
    }
    QCOMPARE(styleVade(), QColor(255, 119, 119));
    // The footer: the amounts' sum and the largest telafi.
    QCOMPARE(grid->footer()->texts(), (QStringList{QStringLiteral("Tutar: 10"),
                                                   QStringLiteral("Gün: 3")}));
}

void tst_CariHareket::regionalList()
{
    TProgramUser &user = *m_oturum->session().ProgramUser;
    TBolgeYaslandirmaSayfasi &page = bolgeYaslandirmaSayfasi(window());
    const GridModel &model = *page.grid()->gridModel();
    QStringList captions;
    // The six bucket columns are found by their grid names, and their captions must match the
    // shared bucket captions, starting with "[-60..0]".
    for (int i = 1; i <= 6; ++i)
        captions << model.column(model.columnIndex(QStringLiteral("grdYaslandirmaViewS%1").arg(i)))
                        .caption;
    QCOMPARE(captions, yaslandirmaKovaBasliklari(QStringLiteral("Kestrava")));
    QCOMPARE(captions.first(), QStringLiteral("[-60..0]"));

    // Before login nothing is read.
    m_oturum->session().SessionOpen = false;
    page.btnYaslandirmaYenileClick();
    QCOMPARE(model.rowCount(), 0);
    m_oturum->session().SessionOpen = true;

    // A representative code limits the list to that representative's accounts. An empty code lists
    // every account, which gives more rows.
    user.CariPlasiyerKodu = QStringLiteral("01");
    bul<QPushButton>(&page, "btnYaslandirmaYenile")->click();
    QVERIFY(model.rowCount() > 0);
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(model.value(r, QStringLiteral("PLASIYER_KODU")).toString(),
                 QStringLiteral("01"));
    const int tekTemsilci = model.rowCount();
    // Without a code: null, every account.
    user.CariPlasiyerKodu.clear();
    page.btnYaslandirmaYenileClick();
    QVERIFY(model.rowCount() > tekTemsilci);
    // The buckets share out the open items: their sum is what the accounts owe.
    for (int r = 0; r < model.rowCount(); ++r) {
        double kovalar = 0;
        for (int i = 1; i <= 6; ++i)
            kovalar += model.value(r, QStringLiteral("S%1").arg(i)).toDouble();
        const double bakiye = model.value(r, QStringLiteral("BAKIYE")).toDouble();
        QVERIFY(qAbs(kovalar - qMax(0.0, bakiye)) < 0.02);
    }
    QVERIFY(page.navigator()->button(GridNavigator::First));
    // The navigator's filter: the rows of one province, then every row again.
    const int hepsi = model.rowCount();
    // The lowercase filter text keeps only the rows whose IL is "ANKARA", and the filter button
    // shows as checked. An empty text brings back every row.
    page.navigator()->setFilterText(QStringLiteral("ankara"));
    QVERIFY(model.rowCount() > 0 && model.rowCount() < hepsi);
    for (int r = 0; r < model.rowCount(); ++r)
        QCOMPARE(model.value(r, QStringLiteral("IL")).toString(), QStringLiteral("ANKARA"));
    QVERIFY(page.navigator()->button(GridNavigator::Filter)->isChecked());
    page.navigator()->setFilterText(QString());
    QCOMPARE(model.rowCount(), hepsi);
    QMenu *menu = page.grid()->contextMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("ppExcelPivot3"));
    QStringList entries;
    // Only the visible actions that are not separators are listed, in menu order.
    for (QAction *a : menu->actions()) {
        if (a->isVisible() && !a->isSeparator())
            entries << a->text();
    }
    QCOMPARE(entries, (QStringList{QStringLiteral("Cari Hareket Göster"),
                                   QStringLiteral("Yaşlandırma Göster"),
                                   QStringLiteral("Excel'e Aktar")}));
    // "Yaşlandırma Göster" prints the focused account's aging.
    int row = -1;
    // The overdue account's row is found and focused, so the menu action prints that account's
    // aging. The code line is padded exactly as printed.
    for (int r = 0; r < model.rowCount() && row < 0; ++r) {
        if (model.value(r, QStringLiteral("CARI_KOD")).toString() == QLatin1String("120.01.001"))
            row = r;
    }
    QVERIFY(row >= 0);
    page.grid()->setCurrentIndex(page.grid()->model()->index(row, 0));
    QStringList texts;
    onizlemeyiOku(&window(), &texts);
    menu->findChild<QAction *>(QStringLiteral("mmYaslandirmaGoster"))->trigger();
    QVERIFY(texts.contains(QStringLiteral("Kod        : 120.01.001")));
}

namespace {

// A CustomerPicker that ignores its widget, connection and constraint and always returns the code
// it was built with, so CariSecim picks a fixed account without a dialog.
class SabitCari : public CustomerPicker
{
public:
    explicit SabitCari(const QString &kod)
        : m_kod(kod)
    {
    }
    std::optional<QString> pick(QWidget *, db::Connection &, const CariSecimKisiti &) override
    {
        return m_kod;
    }

private:
    QString m_kod;
};

} // namespace

// With OzelYaslandirma on, the overdue account opens the aging tab in finance. The test account,
// written below with only a credit, keeps the tab visible but stays on search. With the switch off
// the tab is hidden.
void tst_CariHareket::accountChangeOpensAging_data()
{
    QTest::addColumn<bool>("ozel");
    QTest::addColumn<QString>("cari");
    QTest::addColumn<bool>("sayfaGorunur");
    QTest::addColumn<QString>("acik");
    QTest::newRow("overdue account") << true << "120.01.001" << true << "tabFinans";
    QTest::newRow("nothing due") << true << "120.34.005" << true << "tabArama";
    QTest::newRow("switch off") << false << "120.01.001" << false << "tabArama";
}

void tst_CariHareket::accountChangeOpensAging()
{
    QFETCH(bool, ozel);
    QFETCH(QString, cari);
    QFETCH(bool, sayfaGorunur);
    QFETCH(QString, acik);
    // A representative session with the program's own steps of the account change.
    SessionFeatures features;
    features.OzelYaslandirma = OzelYaslandirmaKontrol;
    features.CariHareketTemizle = CariHareketTemizle;
    QString error;
    QVERIFY2(m_oturum->bayiOlarakAc(bayi, 1, &error, features), qPrintable(error));
    FinansSayfalariniBagla(window());
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("01");
    window().properties().OzelYaslandirma = ozel;
    window().setCustomerPicker(std::make_unique<SabitCari>(cari));
    hareketleriYaz(deneme, {{0, 50}});
    // A statement is loaded before the change, so its rows being gone afterwards shows that
    // CariHareketTemizle ran.
    sayfa().btnCariHesapClick();
    QVERIFY(sayfa().grid()->gridModel()->rowCount() > 0);
    window().showPage(QStringLiteral("tabArama"));
    RecordingPresenter presenter;

    // CariSecim takes the account from SabitCari and runs the hooks, which set CariKodu, clear the
    // statement and may open the aging page.
    window().CariSecim();
    QCOMPARE(user.CariKodu, cari);
    QCOMPARE(sayfa().grid()->gridModel()->rowCount(), 0); // the old account's statement
    QTabWidget *finans = window().pageControl(QStringLiteral("pgcFinans"));
    QCOMPARE(finans->isTabVisible(finans->indexOf(window().page(QStringLiteral("tabYaslandirma")))),
             sayfaGorunur);
    QCOMPARE(window().currentPageName(), acik);
    if (acik == QLatin1String("tabFinans")) {
        QCOMPARE(finans->currentWidget()->objectName(), QStringLiteral("tabYaslandirma"));
        QVERIFY(window().toolButton(QStringLiteral("btnFinans"))->isChecked());
        QCOMPARE(yaslandirmaSayfasi(window()).kutu(QStringLiteral("edtYCariKod"))->text(), cari);
    }
}

// The warning comes only when S1 is strictly above Vade_AltLimit of 100: 100.00 is silent and
// 100.01 warns. The text is the amount in Turkish format, then "TL Dir.", then Vade_Mesaj.
void tst_CariHareket::vadeKontrol_data()
{
    QTest::addColumn<bool>("acik");
    QTest::addColumn<double>("s1");
    QTest::addColumn<QString>("uyari");
    QTest::newRow("off: never asked") << false << 500.0 << "";
    QTest::newRow("at the limit") << true << 100.0 << "";
    QTest::newRow("one cent above")
        << true << 100.01
        << "Vadesi Geçmiş Ödenmeyen Borç Tutarınız 100,01 TL Dir.Lütfen ödeyiniz.";
}

void tst_CariHareket::vadeKontrol()
{
    QFETCH(bool, acik);
    QFETCH(double, s1);
    QFETCH(QString, uyari);
    TProperties &p = window().properties();
    p.Vade_UyariSistemi = acik;
    p.Vade_AltLimit = 100;
    p.Vade_GecmisGun = 30;
    p.Vade_Mesaj = QStringLiteral("Lütfen ödeyiniz.");
    // With the warning off a call would fail loudly.
    ProsedurDegistir sahte(QStringLiteral("ap_VadeKontrolSistemi"),
                           acik ? QStringLiteral("-- params: @CARIKOD text, @VADE integer\n"
                                                 "SELECT %1 AS S1;")
                                      .arg(s1, 0, 'f', 2)
                                : QStringLiteral("-- params: @CARIKOD text, @VADE integer\n"
                                                 "SELECT * FROM yok_boyle_tablo;"));
    RecordingPresenter presenter;
    VadeKontrol(window());
    // No message when the system is off or the amount is at the limit; otherwise one warning of
    // kind 1 with the exact text.
    if (uyari.isEmpty()) {
        QVERIFY(presenter.messages().isEmpty());
    } else {
        QCOMPARE(presenter.last().text, uyari);
        QCOMPARE(presenter.last().kind, 1);
    }
}

// QTEST_MAIN builds the QApplication the windows need and runs the private slots in order. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_CariHareket)
#include "tst_carihareket.moc"
