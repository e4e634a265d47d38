// The virtual-POS pages, the receipts, the return page and the office's payment alert on the
// real main window over a demo database. Pages that go to the user's browser are recorded.

#include "app/sessionwiring.h"
#include "core/shellwidgets.h"
#include "ordering/odemeistegi.h"
#include "ordering/posbildirim.h"
#include "ordering/sanalpos.h"
#include "ordering/sepetoturum.h"
#include "platform/print/reportdocument.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/popupmessage.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/web/webbrowser.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/kayitlises.h"
#include "tests/fixtures/kayitlitarayici.h"
#include "tests/fixtures/prosedurdegistir.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

namespace {

// The account each test's session opens as dealer.
const QString dealer = QStringLiteral("120.34.001");

// With ORVENDO_SCREENSHOT_DIR set (a run under Xvfb), the screens are saved for a look.
void grabForReview(QWidget *w, const char *name)
{
    // Screens are saved only when the variable is set. Otherwise the function does nothing, so
    // tests can call it unconditionally.
    const QString dir = qEnvironmentVariable("ORVENDO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(name)));
}

} // namespace

// One demo session serves the whole run and a dealer session is opened on it before each test. The
// presenter and the browser recorder are rebuilt around it, so messages and opened pages never
// carry over from one test to the next.
class tst_SanalPos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void directPaymentWhenPageShown_data();
    void directPaymentWhenPageShown();
    void externalPaymentPages();
    void secondPaymentPage();
    void secondPaymentSystemFoundByName_data();
    void secondPaymentSystemFoundByName();
    void receipts();
    void returnRequest_data();
    void returnRequest();
    void paymentAlert();
    void addressesEncodeTheirValues();

private:
    TfrmListeMain &window() { return m_oturum->window(); }
    // Ordered by ODEMENO, so row 0 is the oldest request.
    db::ResultSet requests();

    std::unique_ptr<DemoOturumu> m_oturum;
    std::unique_ptr<RecordingPresenter> m_presenter;
    std::unique_ptr<KayitliTarayici> m_opener;
};

void tst_SanalPos::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(10);
}

void tst_SanalPos::init()
{
    // Created fresh before the dealer session opens, so each test starts with no recorded messages
    // and no opened pages.
    m_presenter = std::make_unique<RecordingPresenter>();
    m_opener = std::make_unique<KayitliTarayici>();
    // Clears payment requests so the row counts in each test start from zero.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_odemeistek"));
    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    QString error;
    // On failure the error from opening the session is shown in the message.
    QVERIFY2(m_oturum->bayiOlarakAc(dealer, 1, &error, features), qPrintable(error));
    window().MusteriYukle(dealer, 1);
    window().AyarlariYukle();
    // Every payment page address in these tests starts from this base.
    window().properties().SanalPosUrl = QStringLiteral("https://odeme.test/");
}

void tst_SanalPos::cleanup()
{
    // The session closes before the presenter and the recorder it may still use are destroyed.
    m_oturum->kapat();
    m_opener.reset();
    m_presenter.reset();
}

db::ResultSet tst_SanalPos::requests()
{
    return m_oturum->db().query(QStringLiteral("SELECT * FROM tb_odemeistek ORDER BY ODEMENO"));
}

void tst_SanalPos::directPaymentWhenPageShown_data()
{
    QTest::addColumn<bool>("representative");
    QTest::newRow("dealer") << false;
    QTest::newRow("representative") << true;
}

// Showing the payment page records one direct payment request (note DIREK POS, zero amount) and
// loads its address into the embedded view. A representative is marked PLASIYERMI E and is sent as
// GONDEREN_ID, while the dealer sends the account code.
void tst_SanalPos::directPaymentWhenPageShown()
{
    QFETCH(bool, representative);
    TProgramUser &user = *m_oturum->session().ProgramUser;
    if (representative) {
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = QStringLiteral("PLS01");
    }
    GradientToolButton *button = window().toolButton(QStringLiteral("btnSanalPos"));
    button->click();
    QCOMPARE(window().currentPageName(), QStringLiteral("tabSanalPOS"));
    db::ResultSet rows = requests();
    QCOMPARE(rows.rowCount(), 1);
    // Reads a column of the single request row by name.
    auto value = [&rows](const char *column) {
        return rows.value(0, QLatin1String(column));
    };
    QCOMPARE(value("CARI_KOD").toString(), dealer);
    QCOMPARE(value("PLASIYERMI").toString(),
             representative ? QStringLiteral("E") : QStringLiteral("H"));
    QCOMPARE(value("PLASIYER_KODU").toString(), QString()); // empty even for a representative
    QCOMPARE(value("GONDEREN_ID").toString(), representative ? QStringLiteral("PLS01") : dealer);
    QCOMPARE(value("SIPARIS_NOT").toString(), QStringLiteral("DIREK POS"));
    QCOMPARE(value("TUMU").toInt(), 0);
    QCOMPARE(value("NAKLIYE").toDouble(), 0.0);
    QCOMPARE(value("TUTAR").toDouble(), 0.0);
    for (const char *empty : {"SEVKTIPI", "SEVKFIRMA", "SUBE_KODU", "DEPO_KODU"})
        QCOMPARE(value(empty).toString(), QString());
    const QUrl page(QStringLiteral("https://odeme.test/Home/IndexNewLite?SiparisOnNo=") +
                    value("ODEMENO").toString());
    auto *view = window().findChild<WebBrowser *>(QStringLiteral("WebBrowserPos"));
    QVERIFY(view);
    QCOMPARE(view->address(), page);
    // The information label stays hidden while the page is embedded; externalPaymentPages shows
    // the opposite.
    QVERIFY(!window()
                 .findChild<QWidget *>(QStringLiteral("lblSanalPosBilgi"))
                 ->isVisibleTo(view->parentWidget()));

    // Every showing of the page, and "Sayfayı Yenile", asks for a new request: one each.
    button->click();
    QCOMPARE(requests().rowCount(), 2);
    window().findChild<QPushButton *>(QStringLiteral("btnSanalPosYenile"))->click();
    QCOMPARE(requests().rowCount(), 3);
    QTabWidget *control = window().pageControl(QStringLiteral("pgcSanalPos"));
    control->setCurrentWidget(window().page(QStringLiteral("tabPosMakbuz")));
    // Switching to the receipt tab is not a showing of the payment page, so the count stays at 3.
    QCOMPARE(requests().rowCount(), 3);
    control->setCurrentWidget(window().page(QStringLiteral("tabSanalPosIslem")));
    QCOMPARE(requests().rowCount(), 4);
    // Leaving the tab and coming back with the page on it is a showing too.
    window().showPage(QStringLiteral("tabArama"));
    window().showPage(QStringLiteral("tabSanalPOS"));
    QCOMPARE(requests().rowCount(), 5);
    QVERIFY(m_presenter->messages().isEmpty());
}

void tst_SanalPos::externalPaymentPages()
{
    // The scope guard turns external mode off even when a check fails, because the settings row is
    // shared with later tests.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_EXTERNAL = 1"));
    const auto restore = qScopeGuard([this] {
        m_oturum->db().execute(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_EXTERNAL = 0"));
    });
    window().AyarlariYukle();
    // Set again after AyarlariYukle so the opened address starts from the test base.
    window().properties().SanalPosUrl = QStringLiteral("https://odeme.test/");
    QVERIFY(window().properties().PosExternal);
    window().toolButton(QStringLiteral("btnSanalPos"))->click();
    // Exactly one address is handed to the browser, once for the click.
    QCOMPARE(m_opener->opened.size(), 1);
    QCOMPARE(m_opener->opened.first().path(), QStringLiteral("/Home/IndexNewLite"));
    // No embedded view, and no refresh button to reload one.
    QVERIFY(!window().findChild<WebBrowser *>(QStringLiteral("WebBrowserPos")));
    auto *refresh = window().findChild<QPushButton *>(QStringLiteral("btnSanalPosYenile"));
    QVERIFY(!refresh->isVisibleTo(window().page(QStringLiteral("tabSanalPosIslem"))));
    QVERIFY(window()
                .findChild<QWidget *>(QStringLiteral("lblSanalPosBilgi"))
                ->isVisibleTo(window().page(QStringLiteral("tabSanalPosIslem"))));
}

// Activates every other-system row, and the guard turns them off again afterwards. The second tab
// stays hidden until IkinciOdemeSayfasiniBul finds an active system, which also sets SanalPOsUrl2.
void tst_SanalPos::secondPaymentPage()
{
    db::Connection &db = m_oturum->db();
    db.execute(QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1, "
                              "URL = 'https://odeme2.test/'"));
    const auto restore = qScopeGuard([&db] {
        db.execute(QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 0"));
    });
    QTabWidget *control = window().pageControl(QStringLiteral("pgcSanalPos"));
    QWidget *tab = window().page(QStringLiteral("tabSanalPos2"));
    QVERIFY(!control->isTabVisible(control->indexOf(tab)));
    IkinciOdemeSayfasiniBul(window());
    QVERIFY(control->isTabVisible(control->indexOf(tab)));
    QCOMPARE(window().properties().SanalPOsUrl2, QStringLiteral("https://odeme2.test/"));

    // A representative's code with characters that mean something in an address.
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    // The space, & and = must travel encoded, so that the code comes back as one KullId value and
    // adds no x item.
    user.PlasiyerKodu = QStringLiteral("PLS 01&x=1");
    window().showPage(QStringLiteral("tabSanalPos2"));
    auto *view = window().findChild<WebBrowser *>(QStringLiteral("WebBrowserPos2"));
    QVERIFY(view);
    const QUrl page = view->address();
    QCOMPARE(page.host(), QStringLiteral("odeme2.test"));
    QCOMPARE(page.path(), QStringLiteral("/sanalpos3"));
    // Decoded fully, so the comparison sees the values exactly as they were passed in.
    const QList<QPair<QString, QString>> items = QUrlQuery(page).queryItems(QUrl::FullyDecoded);
    QCOMPARE(items, (QList<QPair<QString, QString>>{
                        {QStringLiteral("Tutar"), QStringLiteral("0")},
                        {QStringLiteral("SabitTutar"), QStringLiteral("false")},
                        {QStringLiteral("KullId"), QStringLiteral("PLS 01&x=1")},
                        {QStringLiteral("CariKod"), dealer},
                        {QStringLiteral("SiparisNo"), QStringLiteral("0")}}));
    QCOMPARE(requests().rowCount(), 0); // showing it records no request
    // Its "Sayfayı Yenile" starts a direct payment, as the first page's does.
    window().findChild<QPushButton *>(QStringLiteral("btnSanalPos2Yenile"))->click();
    // One request, as in directPaymentWhenPageShown.
    QCOMPARE(requests().rowCount(), 1);
}

void tst_SanalPos::secondPaymentSystemFoundByName_data()
{
    QTest::addColumn<QString>("buildName");
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<int>("active");
    QTest::addColumn<bool>("shown");
    QTest::newRow("active row of the name") << "SANALPOS2"
                                            << "SANALPOS2" << 1 << true;
    QTest::newRow("inactive") << "SANALPOS2"
                              << "SANALPOS2" << 0 << false;
    QTest::newRow("another system") << "SANALPOS2"
                                    << "BASKA" << 1 << false;
    QTest::newRow("name with a quote is a value") << "O'NE POS"
                                                  << "O'NE POS" << 1 << true;
}

// Leaves one row in the table with the given name and activity, looks it up by buildName, and
// expects the tab and SanalPOsUrl2 only when the names match and the row is active. The guard puts
// back a single inactive SANALPOS2 row for later tests.
void tst_SanalPos::secondPaymentSystemFoundByName()
{
    QFETCH(QString, buildName);
    QFETCH(QString, rowName);
    QFETCH(int, active);
    QFETCH(bool, shown);
    db::Connection &db = m_oturum->db();
    db.execute(QStringLiteral("DELETE FROM tb_snlps_DigerOdemeSistemleri"));
    db.execute(QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, "
                              "ISAKTIF) VALUES (:N, 'https://o.test/', :A)"),
               {{QStringLiteral("N"), rowName}, {QStringLiteral("A"), active}});
    const auto restore = qScopeGuard([&db] {
        db.execute(QStringLiteral("DELETE FROM tb_snlps_DigerOdemeSistemleri"));
        db.execute(
            QStringLiteral("INSERT INTO tb_snlps_DigerOdemeSistemleri (SISTEM_ADI, URL, "
                           "ISAKTIF) VALUES ('SANALPOS2', 'https://odeme.kestrava.example/', "
                           "0)"));
    });
    // The name looked up, which may differ from the stored row's name.
    window().properties().FDigerOdemeSistemi = buildName;
    IkinciOdemeSayfasiniBul(window());
    QTabWidget *control = window().pageControl(QStringLiteral("pgcSanalPos"));
    QCOMPARE(control->isTabVisible(control->indexOf(window().page(QStringLiteral("tabSanalPos2")))),
             shown);
    // The second address stays empty exactly when the tab is hidden.
    QCOMPARE(window().properties().SanalPOsUrl2.isEmpty(), !shown);
}

// The receipt page lists the account's payments oldest first with the last one current. Either the
// menu action or a double click previews the current receipt, and showing the page again reloads
// for the account loaded at that time.
void tst_SanalPos::receipts()
{
    window().showPage(QStringLiteral("tabPosMakbuz"));
    auto *grid = window().findChild<DataGrid *>(QStringLiteral("grdPosMakbuz"));
    QVERIFY(grid);
    GridModel *model = grid->gridModel();
    // The demo's three payments of the account, oldest first, the last one current.
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(grid->currentIndex().row(), 2);
    QCOMPARE(model->value(2, QStringLiteral("BANKAADI")).toString(), QStringLiteral("YAPI KREDİ"));
    QCOMPARE(model->value(0, QStringLiteral("CARI_KOD")).toString(), dealer);
    QVERIFY(!model->value(0, QStringLiteral("CARI_ISIM")).toString().isEmpty());
    for (const char *field : {"ISLEMTARIHI", "TAKSITSAYISI", "KARTUZERINDEKIISIM", "KARTNO",
                              "ONAYKODU", "IPADRES", "TUTAR", "ISLEMNO", "KOMISYONLUTUTAR"})
        QVERIFY2(!model->value(0, QLatin1String(field)).isNull(), field);
    grabForReview(&window(), "makbuz-listesi");
    // "Sanal Pos Makbuz" and a double click preview the current receipt.
    QStringList previewed;
    // Schedules a zero-delay check that runs once the preview's modal loop starts, records the
    // first page's text and closes the preview. If no preview is open it records nothing.
    auto previewOpens = [&previewed] {
        QTimer::singleShot(0, qApp, [&previewed] {
            auto *preview = qobject_cast<print::ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            previewed << preview->document().pageTexts(0).join(QLatin1Char(' '));
            grabForReview(preview, "makbuz-onizleme");
            preview->close();
        });
    };
    QAction *makbuz = grid->findChild<QAction *>(QStringLiteral("mnSanalPosMakbuz"));
    QVERIFY(makbuz);
    previewOpens();
    // Row 2 is current, so this preview must show row 2's ISLEMNO.
    makbuz->trigger();
    grid->setCurrentIndex(model->index(0, 1));
    previewOpens();
    // Row 0 is now current. Worked example: previewed[0] belongs to row 2 and previewed[1] to row
    // 0, which is why the loop below picks row 2 when i is 0.
    emit grid->doubleClicked(grid->currentIndex());
    QCOMPARE(previewed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY2(previewed.at(i).contains(QString::fromUtf8("Kredi Kartı Makbuzu")),
                 qPrintable(previewed.at(i)));
        const QString islemNo = model->value(i == 0 ? 2 : 0, QStringLiteral("ISLEMNO")).toString();
        QVERIFY2(previewed.at(i).contains(islemNo), qPrintable(previewed.at(i)));
    }
    QAction *muafakatname = grid->findChild<QAction *>(QStringLiteral("mnMuafakatname"));
    QVERIFY(muafakatname);
    muafakatname->trigger();
    // This action leaves no modal window open and reports no message.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(m_presenter->messages().isEmpty());

    // Another account's receipts when the page is shown again.
    window().MusteriYukle(QStringLiteral("120.42.001"), 1);
    // Leaving and returning counts as a showing, and a showing reloads the list for the account
    // now loaded.
    window().showPage(QStringLiteral("tabArama"));
    window().showPage(QStringLiteral("tabPosMakbuz"));
    QCOMPARE(model->rowCount(), 2);
    // No receipts: nothing to preview.
    window().MusteriYukle(QStringLiteral("120.06.001"), 1);
    window().showPage(QStringLiteral("tabArama"));
    window().showPage(QStringLiteral("tabPosMakbuz"));
    QCOMPARE(model->rowCount(), 0);
    previewOpens();
    makbuz->trigger();
    // Gives the pending check time to run. It finds no preview, so the count stays at 2.
    QTest::qWait(50);
    QCOMPARE(previewed.size(), 2);
}

void tst_SanalPos::returnRequest_data()
{
    QTest::addColumn<bool>("representative");
    QTest::addColumn<QString>("role");
    QTest::newRow("dealer") << false << "B";
    QTest::newRow("representative") << true << "P";
    // An empty role means no return right: no request row and no browser page.
    QTest::newRow("no return role") << false << "";
}

// The button always switches to the return page. With a role it records one return request and
// opens the return page with that request's IADENO in the user's browser.
void tst_SanalPos::returnRequest()
{
    QFETCH(bool, representative);
    QFETCH(QString, role);
    db::Connection &db = m_oturum->db();
    // Clears earlier requests so that row 0 is this test's request.
    db.execute(QStringLiteral("DELETE FROM tb_iadeistek"));
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.IadeYetki = role;
    if (representative) {
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = QStringLiteral("PLS01");
    }
    QVERIFY(window().properties().IadeAktif);
    window().toolButton(QStringLiteral("btnIade"))->click();
    QCOMPARE(window().currentPageName(), QStringLiteral("TabIade"));
    const db::ResultSet rows = db.query(QStringLiteral("SELECT * FROM tb_iadeistek"));
    if (role.isEmpty()) {
        QCOMPARE(rows.rowCount(), 0);
        QVERIFY(m_opener->opened.isEmpty());
        return;
    }
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("CARI_KOD")).toString(), dealer);
    QCOMPARE(rows.value(0, QStringLiteral("ROLE")).toString(), role);
    // A representative is identified by the plasiyer code and has no name in KULLISIM; the dealer
    // has the id 1 and the account name.
    QCOMPARE(rows.value(0, QStringLiteral("KULLID")).toString(),
             representative ? QStringLiteral("PLS01") : QStringLiteral("1"));
    QCOMPARE(rows.value(0, QStringLiteral("KULLISIM")).toString(),
             representative ? QString() : user.Cariisim);
    QCOMPARE(rows.value(0, QStringLiteral("PLASIYERMI")).toInt(), representative ? 1 : 0);
    // Always in the user's browser.
    QCOMPARE(m_opener->opened,
             QList<QUrl>{QUrl(QStringLiteral("https://iade.kestrava.example/?iadegirisid=") +
                              rows.value(0, QStringLiteral("IADENO")).toString())});
}

// Checks the payment alert: AyarlariYukle starts TimerPos at 65000 ms for a user set up this way,
// each check announces the payments not yet shown once, with a sound, and a failing check stays
// silent.
void tst_SanalPos::paymentAlert()
{
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("00");
    user.KullaniciTipi = 2;
    user.PosMessage = true;
    // Parented to the window, so it is destroyed with the window, and it counts the sounds played.
    auto *sound = new KayitliSes(&window());
    window().AyarlariYukle();
    QTimer *timer = window().timer(QStringLiteral("TimerPos"));
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 65000);

    // The demo's payment not announced yet.
    QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
    TPopupMessage *alert = TPopupMessage::current();
    QVERIFY(alert);
    // The count in the header is the number of new payments, here 1.
    QCOMPARE(alert->header(), QStringLiteral("Uyari (1)"));
    const QString name = m_oturum->db()
                             .query(QStringLiteral("SELECT CARI_ISIM FROM tb_carisabit WHERE "
                                                   "CARI_KOD = '120.42.001'"))
                             .value(0, 0)
                             .toString();
    QCOMPARE(alert->message(),
             QStringLiteral("120.42.001 ") + name + QStringLiteral("\n975,00 TL Ödeme"));
    QCOMPARE(sound->played, 1);
    alert->close();

    // Announced once: the next tick finds nothing new.
    PosBildirimKontrol(window());
    // Retries until the closed popup is gone and confirms that no new one replaced it.
    QTRY_VERIFY(!TPopupMessage::current());
    QCOMPARE(sound->played, 1);

    // Two new payments: the last one is shown, the header counts both.
    m_oturum->db().execute(QStringLiteral(
        "INSERT INTO tb_sanalposodeme (CARI_KOD, TUTAR) VALUES ('120.34.001', 1250.5), "
        "('120.34.001', 12345.678)"));
    PosBildirimKontrol(window());
    QVERIFY(TPopupMessage::current());
    QCOMPARE(TPopupMessage::current()->header(), QStringLiteral("Uyari (2)"));
    // 12345.678 is shown as 12.345,68: dots group the thousands and the decimals round to two
    // places.
    QVERIFY(TPopupMessage::current()->message().endsWith(QStringLiteral("\n12.345,68 TL Ödeme")));
    QCOMPARE(sound->played, 2);
    // A click on the message opens the order approval list.
    TPopupMessage::current()->messageClicked();
    QCOMPARE(window().currentPageName(), QStringLiteral("tabSatisDestek"));
    QCOMPARE(window().pageControl(QStringLiteral("pgcSatisDestek"))->currentWidget()->objectName(),
             QStringLiteral("tabSiparisOnay"));

    // Errors are ignored.
    const ProsedurDegistir failing(QStringLiteral("ap_PosMessage"),
                                   QStringLiteral("-- fails\nSELECT * FROM yok;\n"));
    PosBildirimKontrol(window());
    // A failed check shows no message and plays no sound.
    QVERIFY(m_presenter->messages().isEmpty());
    QCOMPARE(sound->played, 2);
}

void tst_SanalPos::addressesEncodeTheirValues()
{
    QCOMPARE(odemeSayfasiAdresi(QStringLiteral("odeme.test/"), 42),
             QUrl(QStringLiteral("http://odeme.test/Home/IndexNewLite?SiparisOnNo=42")));
    QCOMPARE(iadeSayfasiAdresi(QStringLiteral("https://iade.test/giris"), 7),
             QUrl(QStringLiteral("https://iade.test/giris?iadegirisid=7")));
    const QUrl second =
        ikinciOdemeSayfasiAdresi(QStringLiteral("https://o.test/"), QStringLiteral("A#B"),
                                 QStringLiteral("ŞİŞLİ 01&SiparisNo=9"));
    const QByteArray encoded = second.toEncoded();
    // The # and the spaces in the values are percent-encoded, so they can neither cut the query
    // short nor split an item.
    QVERIFY2(!encoded.contains('#') && !encoded.contains(' '), encoded.constData());
    QCOMPARE(QUrlQuery(second).queryItemValue(QStringLiteral("CariKod"), QUrl::FullyDecoded),
             QStringLiteral("ŞİŞLİ 01&SiparisNo=9"));
    // The &SiparisNo=9 inside CariKod stays part of that value, so the real SiparisNo stays 0.
    QCOMPARE(QUrlQuery(second).queryItemValue(QStringLiteral("SiparisNo")), QStringLiteral("0"));
    QCOMPARE(QUrlQuery(second).queryItemValue(QStringLiteral("KullId"), QUrl::FullyDecoded),
             QStringLiteral("A#B"));
}

QTEST_MAIN(tst_SanalPos)
#include "tst_sanalpos.moc"
