// The session on the real main window over a fresh demo installation: the start-up from the
// login to the running window, the account choice and switch, the settings and permissions
// applied, the lock messages, the version check, the questions at close and the error capture.

#include "sessionfixture.h"

#include "app/application.h"
#include "core/ayarlar.h"
#include "core/caripicker.h"
#include "core/common/codepage1254.h"
#include "core/shellwidgets.h"
#include "platform/db/dberror.h"
#include "platform/ui/recordingpresenter.h"
#include "support/errorcapture.h"
#include "support/hata.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include <optional>
#include <stdexcept>

namespace {

// The lock message recorded for an account that is locked for invoices. representativeSwitch
// expects it once after the start-up with 120.35.001, and once more when a switch is cancelled and
// that account stays chosen.
const QString kilitFatura = QStringLiteral("Müşteri Fatura işlemlerine kilitli");
const QString kilitTum = QStringLiteral("Müşteri Tüm işlemlere Kilitli");
// The question asked at close when the account's basket has lines and ISSEPETSORGU is 1. It holds
// for lines written by any terminal, as closeQuestions sets them all to terminal 3.
const QString sepetSorusu =
    QStringLiteral("Sepetinizde ürün bulunmaktadır. Göndermeden çıkmak istiyormusunuz.");
// The plain exit question at close. closeQuestions expects it when the basket is empty, and also
// when the basket has lines but ISSEPETSORGU is 0.
const QString cikisSorusu = QStringLiteral("Programdan çıkılacak eminmisiniz?.");

// Keeps only the questions among the recorded messages, in the order they were asked. Other kinds
// of message recorded during a close then cannot change the list that closeQuestions compares.
QStringList questions(const RecordingPresenter &presenter)
{
    QStringList texts;
    for (const RecordingPresenter::Message &m : presenter.messages()) {
        if (m.kind == RecordingPresenter::question)
            texts << m.text;
    }
    return texts;
}

// Looks up the page by objectName, finds its index inside the named page control, and returns
// whether that tab is shown. A hidden tab is one the session's permissions or settings switched
// off.
bool tabVisible(TfrmListeMain &window, const QString &control, const QString &page)
{
    QTabWidget *tabs = window.pageControl(control);
    return tabs->isTabVisible(tabs->indexOf(window.page(page)));
}

// Reads the error log as Windows-1254 text and splits it at CRLF. Empty pieces are dropped, so a
// trailing line break adds no empty line. A log that cannot be opened gives an empty list, so a
// count of lines still works when nothing was written.
QStringList logLines(const QString &file)
{
    QFile log(file);
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return fromCp1254(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

} // namespace

// Every test gets a fresh demo installation and a fresh recording presenter from init(), and loses
// both in cleanup(). Nothing a test writes to the database, the ini file or the presenter reaches
// the next test. QTest runs each _data slot to fill the rows of the test slot of the same name.
class TestSession : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests. QStandardPaths test mode moves the standard locations to test
    // folders, so user settings the program writes do not land in the real profile. Quitting on
    // the last closed window is turned off because many tests end the program or close every
    // window, and the next test still needs the application.
    void initTestCase();
    void init();
    void cleanup();

    void representativeReachesMainWindow();
    void representativeListIsRestricted();
    void cancelledAccountChoiceEndsProgram();
    void dealerReachesMainWindow();
    void officeUserGetsAlarmsAndSalesSupport();
    void initialPasswordForcesChange();
    void startupStepsInOrder_data();
    void startupStepsInOrder();
    void errorInStartupStepSkipsTheRest();
    void settingsRowApplied();
    void settingsRead_data();
    void settingsRead();
    void settingsRowMissingColumn();
    void scrollingText_data();
    void scrollingText();
    void permissions_data();
    void permissions();
    void deliveryPoints_data();
    void deliveryPoints();
    void representativeSwitch_data();
    void representativeSwitch();
    void dealerSwitchWithinGroup_data();
    void dealerSwitchWithinGroup();
    void dealerWithoutCokluCariKeepsAccount();
    void dealerInvoiceLock_data();
    void dealerInvoiceLock();
    void versionMismatchEndsProgram_data();
    void versionMismatchEndsProgram();
    void closeQuestions_data();
    void closeQuestions();
    void unknownAccountLoadsEmpty();
    void pickerQueryBindsTypedText();
    void defaultDateRanges();
    void errorInButtonHandler();
    void socketErrorStartsReconnect_data();
    void socketErrorStartsReconnect();

private:
    std::unique_ptr<SessionFixture> m_fixture;
    std::unique_ptr<RecordingPresenter> m_presenter;
};

void TestSession::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication::setQuitOnLastWindowClosed(false);
}

// The presenter is built first and the fixture second. cleanup() tears them down in the opposite
// order.
void TestSession::init()
{
    m_presenter = std::make_unique<RecordingPresenter>();
    m_fixture = std::make_unique<SessionFixture>();
}

// The fixture goes first, and with it the window, the data module and the database connection. The
// presenter goes after them, so it outlives the window.
void TestSession::cleanup()
{
    m_fixture.reset();
    m_presenter.reset();
}

// A representative (PLS01) logs in with representative login on terminal 1 and picks 120.34.001.
// The test then checks what the start-up put on the window: the six status panels, the customer
// label, the title, the representative's controls, the timers, and that no message was raised.
void TestSession::representativeReachesMainWindow()
{
    SessionFixture &f = *m_fixture;
    // start() returns true once the start-up either finished or ended the program. Which of the
    // two happened is checked on the next lines.
    QVERIFY(f.startRepresentative(QStringLiteral("PLS01"), QStringLiteral("120.34.001")));
    QVERIFY(f.startupFinished());
    QVERIFY(!f.programEnded());
    TfrmListeMain &w = f.window();
    QVERIFY(w.isVisible());
    QVERIFY(f.session().SessionOpen);
    // "E" marks a representative session. dealerReachesMainWindow expects "H" for a dealer.
    QCOMPARE(f.user().Plasiyermi, QStringLiteral("E"));
    QCOMPARE(f.user().CariKodu, QStringLiteral("120.34.001"));
    QCOMPARE(w.statusPanel(0), QStringLiteral("Cari Kodu : 120.34.001"));
    // Panels 1, 3 and 4 are built from the loaded account's fields, so they are compared against
    // the user record rather than fixed demo text.
    QCOMPARE(w.statusPanel(1), QStringLiteral("Müşteri Ünvanı : ") + f.user().Cariisim);
    QCOMPARE(w.statusPanel(2), QStringLiteral("Terminal No: 1"));
    QCOMPARE(w.statusPanel(3), QStringLiteral("K1 : ") + f.user().KosulKodu);
    QCOMPARE(w.statusPanel(4), QStringLiteral("Tel: ") + f.user().CariTel);
    QCOMPARE(w.statusPanel(5), QStringLiteral("Destek hattı: 0212 555 00 00"));
    // Checked on its own so that the name comparisons above cannot pass just because the name
    // loaded empty.
    QVERIFY(!f.user().Cariisim.isEmpty());
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("lblMusteriAdi"))->text(), f.user().Cariisim);
    QCOMPARE(w.windowTitle(), QStringLiteral("KESTRAVA OTOMOTİV B2B SİPARİŞ"));
    // The representative's buttons and actions; no sales support for user type 1.
    QVERIFY(w.toolButton(QStringLiteral("btnPlasiyer"))->isVisibleTo(&w));
    QVERIFY(!w.toolButton(QStringLiteral("btnSatisDestek"))->isVisibleTo(&w));
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("btnMusteriBilgi"))->isVisibleTo(&w));
    QVERIFY(w.action(QStringLiteral("actMusteriBilgileri"))->isEnabled());
    QVERIFY(f.session().Gorunum.gorunur(QStringLiteral("mmSiparisBakiye"), false));
    QVERIFY(f.session().Gorunum.gorunur(QStringLiteral("grdv_spt_CepIsk"), false));
    // Timers of every session.
    QVERIFY(w.timer(QStringLiteral("tmrTakipListesi"))->isActive());
    QVERIFY(w.timer(QStringLiteral("tmrReklam"))->isActive());
    QVERIFY(w.timer(QStringLiteral("tmrReklam2"))->isActive());
    // The order-approval timer stays off here. officeUserGetsAlarmsAndSalesSupport shows it
    // running for user type 2.
    QVERIFY(!w.timer(QStringLiteral("tmrSiparisOnay"))->isActive());
    // An account without a lock: nothing to tell.
    QVERIFY2(m_presenter->messages().isEmpty(), qPrintable(m_presenter->texts().join('|')));
}

// The lookup's rows, handed back through seen, must match the accounts of representatives 01 and
// 02 in VW_CARI, in the same cari_kod order.
void TestSession::representativeListIsRestricted()
{
    // The regional manager serves the accounts of representatives 01 and 02 only.
    SessionFixture &f = *m_fixture;
    QStringList seen;
    QVERIFY(f.startRepresentative(QStringLiteral("BOLGE1"), QStringLiteral("120.06.001"), &seen));
    QVERIFY(f.startupFinished());
    const db::ResultSet all = f.db().query(QStringLiteral(
        "SELECT cari_kod FROM VW_CARI WHERE PLASIYER_KODU IN ('01','02') ORDER BY cari_kod"));
    QStringList expected;
    for (int i = 0; i < all.rowCount(); ++i)
        expected << all.value(i, 0).toString();
    // Guards against an empty or one-row comparison, where the restriction and the order could not
    // show.
    QVERIFY(expected.size() > 1);
    QCOMPARE(seen, expected);
    QCOMPARE(f.user().CariKodu, QStringLiteral("120.06.001"));
}

// An empty account makes answerPick press btnIptal. The start-up must then end the program instead
// of finishing, and start() still returns true because programSonlandi was emitted.
void TestSession::cancelledAccountChoiceEndsProgram()
{
    SessionFixture &f = *m_fixture;
    QVERIFY(f.startRepresentative(QStringLiteral("PLS01"), QString()));
    QVERIFY(f.programEnded());
    QVERIFY(!f.startupFinished());
    QVERIFY(!f.session().SessionOpen);
    QVERIFY(!f.window().isVisible());
    // No exit question, no message.
    QVERIFY2(m_presenter->messages().isEmpty(), qPrintable(m_presenter->texts().join('|')));
    // tmrReklam is one of the timers every running session starts (see
    // representativeReachesMainWindow). It stays off because the start-up stopped at the account
    // choice.
    QVERIFY(!f.window().timer(QStringLiteral("tmrReklam"))->isActive());
}

// A dealer logs in on terminal 2 with that terminal's demo password. The terminal number shows in
// status panel 2, and the representative-only controls are hidden.
void TestSession::dealerReachesMainWindow()
{
    SessionFixture &f = *m_fixture;
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001"), 2));
    TfrmListeMain &w = f.window();
    QCOMPARE(f.user().Plasiyermi, QStringLiteral("H"));
    QCOMPARE(w.statusPanel(0), QStringLiteral("Cari Kodu : 120.34.001"));
    QCOMPARE(w.statusPanel(2), QStringLiteral("Terminal No: 2"));
    QVERIFY(!w.toolButton(QStringLiteral("btnPlasiyer"))->isVisibleTo(&w));
    QVERIFY(!w.findChild<QWidget *>(QStringLiteral("btnMusteriBilgi"))->isVisibleTo(&w));
    QVERIFY(!w.action(QStringLiteral("actMusteriBilgileri"))->isEnabled());
    QVERIFY(!f.session().Gorunum.gorunur(QStringLiteral("grdv_spt_CepIsk")));
}

// MERKEZ logs in through the representative login with the office password and picks an account.
// This is user type 2, which gets the sales-support button and the order-approval and POS timers.
void TestSession::officeUserGetsAlarmsAndSalesSupport()
{
    SessionFixture &f = *m_fixture;
    QVERIFY(f.startRepresentative(QStringLiteral("MERKEZ"), QStringLiteral("120.07.001")));
    QVERIFY(f.startupFinished());
    TfrmListeMain &w = f.window();
    QCOMPARE(f.user().KullaniciTipi, 2);
    QVERIFY(w.toolButton(QStringLiteral("btnSatisDestek"))->isVisibleTo(&w));
    QVERIFY(w.timer(QStringLiteral("tmrSiparisOnay"))->isActive());
    QVERIFY(w.timer(QStringLiteral("TimerPos"))->isActive());
    QVERIFY(f.session().Gorunum.gorunur(QStringLiteral("mmAramaExcelAktar"), false));
    QVERIFY(f.session().Gorunum.gorunur(QStringLiteral("grdEvrakViewCiroAdi"), false));
}

// The account's sifre4 is set to the MD5 hex of the demo initial password, so logging in with that
// password must open the password-change window before the start-up can go on. The test fills that
// window and confirms it. The stored hash must afterwards be the MD5 hex of the new password.
void TestSession::initialPasswordForcesChange()
{
    SessionFixture &f = *m_fixture;
    f.sql(QStringLiteral("UPDATE tb_carisabit SET sifre4 = :s WHERE CARI_KOD = '120.34.002'"),
          {{QStringLiteral("s"), Md5Hex(server::demo::demoInitialPassword())}});
    f.setTerminal(SessionFixture::dealerLogin, 4);
    f.createWindow();
    SessionFixture::answerLogin(QStringLiteral("120.34.002"), server::demo::demoInitialPassword());
    // Set only inside the answer, so it proves the change window opened. If it never opens,
    // whenWindowOpens closes every window after its tries, start() returns, and this check fails.
    bool mandatory = false;
    whenWindowOpens(QStringLiteral("frmUserPasswordChange"), [&mandatory](QWidget *change) {
        mandatory = true;
        auto field = [change](const char *name) {
            return change->findChild<QLineEdit *>(QLatin1String(name));
        };
        field("edtOldPassword")->setText(server::demo::demoInitialPassword());
        field("edtNewPassword")->setText(QStringLiteral("yeni-şifre"));
        field("edtConfirmPassword")->setText(QStringLiteral("yeni-şifre"));
        QTest::mouseClick(change->findChild<QPushButton *>(QStringLiteral("btnTamam")),
                          Qt::LeftButton);
    });
    QVERIFY(f.start());
    QVERIFY(mandatory);
    QVERIFY(f.startupFinished());
    // The first column of the first row of the query, as text.
    QCOMPARE(f.db()
                 .query(QStringLiteral("SELECT sifre4 FROM tb_carisabit "
                                       "WHERE CARI_KOD = '120.34.002'"))
                 .value(0, 0)
                 .toString(),
             Md5Hex(QStringLiteral("yeni-şifre")));
}

// Each row gives the login and the full list of steps in the order they must run. The office user
// runs BildirimSesi between WebCache and SiparisBakiyeleri. The representative goes straight from
// WebCache to SiparisBakiyeleri.
void TestSession::startupStepsInOrder_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("steps");
    const QStringList common = {QStringLiteral("AramaGecmisiSifirla"),
                                QStringLiteral("GuncellemeAyarla"),
                                QStringLiteral("RaporKolonlariHazirla"),
                                QStringLiteral("Giris"),
                                QStringLiteral("GirisMesaji"),
                                QStringLiteral("AramaTemizle"),
                                QStringLiteral("TemsilciKarti"),
                                QStringLiteral("DovizPaneli"),
                                QStringLiteral("PlasiyerListeleri"),
                                QStringLiteral("AramaListeleri"),
                                QStringLiteral("UrunKolonDuzeni"),
                                QStringLiteral("FirmaGridAyarlari"),
                                QStringLiteral("VadeKontrol"),
                                QStringLiteral("IkinciOdemeSayfasi"),
                                QStringLiteral("WebCache")};
    QTest::newRow("representative")
        << QStringLiteral("PLS01") << common + QStringList{QStringLiteral("SiparisBakiyeleri")};
    QTest::newRow("office user") << QStringLiteral("MERKEZ")
                                 << common + QStringList{QStringLiteral("BildirimSesi"),
                                                         QStringLiteral("SiparisBakiyeleri")};
}

// Every step of the features is wrapped to append its name to called before it runs, so the real
// start-up still does its work. The list is then compared whole, so an extra, missing or reordered
// step fails.
void TestSession::startupStepsInOrder()
{
    QFETCH(QString, login);
    QFETCH(QStringList, steps);
    SessionFixture &f = *m_fixture;
    QStringList called;
    SessionFeatures features = f.features();
    // Replaces the step in place. The old step is copied into inner when the wrapper is made, and
    // an empty step is skipped after its name is recorded.
    auto record = [&called](SessionFeatures::Step &step, const char *name) {
        step = [&called, name, inner = step](TfrmListeMain &w) {
            called << QLatin1String(name);
            if (inner)
                inner(w);
        };
    };
    record(features.AramaGecmisiSifirla, "AramaGecmisiSifirla");
    record(features.GuncellemeAyarla, "GuncellemeAyarla");
    record(features.RaporKolonlariHazirla, "RaporKolonlariHazirla");
    record(features.GirisMesaji, "GirisMesaji");
    record(features.AramaTemizle, "AramaTemizle");
    record(features.TemsilciKarti, "TemsilciKarti");
    record(features.DovizPaneli, "DovizPaneli");
    record(features.PlasiyerListeleri, "PlasiyerListeleri");
    record(features.AramaListeleri, "AramaListeleri");
    record(features.UrunKolonDuzeni, "UrunKolonDuzeni");
    record(features.FirmaGridAyarlari, "FirmaGridAyarlari");
    record(features.VadeKontrol, "VadeKontrol");
    record(features.IkinciOdemeSayfasi, "IkinciOdemeSayfasi");
    record(features.WebCache, "WebCache");
    record(features.BildirimSesi, "BildirimSesi");
    // Replaced outright, and not in the expected lists. With the demo's matching version the
    // update wizard must never be called, and any call would add its name to called.
    features.GuncellemeSihirbazi = [&called](TfrmListeMain &) {
        called << QStringLiteral("GuncellemeSihirbazi");
        return false;
    };
    // Wrapped on its own because the login step returns a result. That result is passed through
    // unchanged.
    features.Giris = [&called, inner = features.Giris](TfrmListeMain &w) {
        called << QStringLiteral("Giris");
        return inner(w);
    };
    // Not wrapped, so the real step does not run. It returns 0 only when the session is open and
    // the company name from the settings row is set by then, and -1 otherwise.
    features.SiparisBakiyeleri = [&called](TfrmListeMain &w) {
        called << QStringLiteral("SiparisBakiyeleri");
        // The settings and the version check are behind; the session is running.
        return w.session().SessionOpen && !w.properties().Company.isEmpty() ? 0 : -1;
    };
    f.setTerminal(SessionFixture::representativeLogin);
    f.createWindow(features);
    SessionFixture::answerLogin(login, login == QLatin1String("MERKEZ")
                                           ? server::demo::demoOfficePassword()
                                           : server::demo::demoRepresentativePassword());
    // Both logins pick the same account. The dealer login needs no pick, which is why this test
    // uses representative login for both rows.
    SessionFixture::answerPick(QStringLiteral("120.34.001"));
    QVERIFY(f.start());
    QVERIFY(f.startupFinished());
    QCOMPARE(called, steps);
}

// VadeKontrol throws. IkinciOdemeSayfasi, which comes right after it in the step order, must then
// never run, and startupFinished must never be emitted. The window is shown directly instead of
// through start(), because start() would wait for a signal that never comes.
void TestSession::errorInStartupStepSkipsTheRest()
{
    SessionFixture &f = *m_fixture;
    QStringList called;
    SessionFeatures features = f.features();
    features.VadeKontrol = [](TfrmListeMain &) {
        throw std::runtime_error("vade hesabı");
    };
    features.IkinciOdemeSayfasi = [&called](TfrmListeMain &) {
        called << "IkinciOdemeSayfasi";
    };
    f.setTerminal(SessionFixture::dealerLogin);
    TfrmListeMain &w = f.createWindow(features);
    QStringList captured;
    // The capture rethrows the exception_ptr to read what(), and keeps the messages in the order
    // they arrive. QTRY_COMPARE below then requires exactly one error.
    w.setErrorCapture([&captured](std::exception_ptr error, const QString &) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            captured << QString::fromUtf8(e.what());
        }
    });
    SessionFixture::answerLogin(QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    w.show();
    QTRY_COMPARE(captured, QStringList{QStringLiteral("vade hesabı")});
    QVERIFY(called.isEmpty());
    QVERIFY(!f.startupFinished());
    QVERIFY(!w.timer(QStringLiteral("tmrReklam"))->isActive());      // a later step
    QVERIFY(w.timer(QStringLiteral("tmrTakipListesi"))->isActive()); // an earlier one
}

// A dealer session over the demo's own settings row. The test checks where the row's values end
// up: the catalogue button and address, the returns button, the footer and banner rotation, the
// payment picture, several TProperties fields and the default sub-pages.
void TestSession::settingsRowApplied()
{
    SessionFixture &f = *m_fixture;
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    TfrmListeMain &w = f.window();
    const TProperties &p = w.properties();
    // Demo row: catalogue site, returns, footer and banner, payment picture.
    GradientToolButton *teccat = w.toolButton(QStringLiteral("btnTaccat"));
    QVERIFY(teccat->isVisibleTo(&w));
    QCOMPARE(teccat->text(), QStringLiteral("E-Katalog"));
    QCOMPARE(f.session().Ayar->katalogAdresi, QStringLiteral("https://katalog.kestrava.example/"));
    QVERIFY(w.toolButton(QStringLiteral("btnIade"))->isVisibleTo(&w));
    QVERIFY(w.findChild<QWidget *>(QStringLiteral("pnlFooter"))->isVisibleTo(&w));
    // The first step loads the pictures; the rotation runs again when they are in.
    QTRY_VERIFY(w.timer(QStringLiteral("tmrFooter"))->isActive());
    QCOMPARE(w.timer(QStringLiteral("tmrFooter"))->interval(), 6000);
    QTRY_VERIFY(w.timer(QStringLiteral("tmrBanner"))->isActive());
    QCOMPARE(w.timer(QStringLiteral("tmrBanner"))->interval(), 6000);
    auto *picture = w.findChild<QLabel *>(QStringLiteral("imgSanalPosDuyuru"));
    QVERIFY(picture);
    QVERIFY(!picture->pixmap().isNull());
    // The payment picture is loaded into the label, not just created, and it is 640 pixels wide.
    QCOMPARE(picture->pixmap().width(), 640);
    QVERIFY(p.EkrarKarartma);
    QVERIFY(p.IsSepetSorgu);
    QCOMPARE(p.KargoLimitTutar, 1500.0);
    QCOMPARE(p.Vade_GecmisGun, 30);
    QCOMPARE(p.FaturaMesaj,
             QStringLiteral("Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe ile "
                            "görüşünüz."));
    // Default sub-pages.
    QCOMPARE(w.pageControl(QStringLiteral("pgcFinans"))->currentWidget(),
             w.page(QStringLiteral("tabCariHareket")));
    QCOMPARE(w.pageControl(QStringLiteral("pgcStok"))->currentWidget(),
             w.page(QStringLiteral("tabBugunGiren")));
    QCOMPARE(w.pageControl(QStringLiteral("pgcPlasiyer"))->currentWidget(),
             w.page(QStringLiteral("tabPlsSiparisAnaliz")));
}

// SERIOTOGELSIN is a text flag that is on only for the exact text "E": "e", "Evet", "H" and NULL
// all read as off. ISSEPETSORGU is a bit that is on for 1, true and 2 and off for 0 and false.
void TestSession::settingsRead_data()
{
    QTest::addColumn<QVariant>("flag"); // SERIOTOGELSIN, an "E"-flag
    QTest::addColumn<QVariant>("bit");  // ISSEPETSORGU, a bit
    QTest::addColumn<bool>("flagOn");
    QTest::addColumn<bool>("bitOn");
    QTest::newRow("E, 1") << QVariant(QStringLiteral("E")) << QVariant(1) << true << true;
    QTest::newRow("e, 0") << QVariant(QStringLiteral("e")) << QVariant(0) << false << false;
    QTest::newRow("Evet, true") << QVariant(QStringLiteral("Evet")) << QVariant(true) << false
                                << true;
    QTest::newRow("H, false") << QVariant(QStringLiteral("H")) << QVariant(false) << false << false;
    QTest::newRow("null, 2") << QVariant() << QVariant(2) << false << true;
}

// The settings row is read straight through AyarlariOku, without any window. The ERP password is
// stored through Kodla and must read back as plain text. PRG_BASLIK is NULL, and the company name
// set beforehand must be overwritten with an empty string rather than kept. The other checked
// values come from the demo row.
void TestSession::settingsRead()
{
    QFETCH(QVariant, flag);
    QFETCH(QVariant, bit);
    QFETCH(bool, flagOn);
    QFETCH(bool, bitOn);
    SessionFixture &f = *m_fixture;
    f.sql(QStringLiteral("UPDATE tb_ayarlar SET SERIOTOGELSIN = :f, ISSEPETSORGU = :b, "
                         "VTSUNUCU_PASSWORD = :p, PRG_BASLIK = NULL"),
          {{QStringLiteral("f"), flag},
           {QStringLiteral("b"), bit},
           {QStringLiteral("p"), Kodla(QStringLiteral("erp-şifresi"))}});
    const db::ResultSet rows = f.db().query(QStringLiteral("select * from tb_ayarlar"));
    TProperties p(f.dir());
    p.Company = QStringLiteral("önceki");
    TAyar ayar;
    const TAyarEkran ekran = AyarlariOku(rows, p, ayar);
    QCOMPARE(ayar.SeriOtomatik, flagOn);
    QCOMPARE(p.IsSepetSorgu, bitOn);
    QCOMPARE(p.vtPassword, QStringLiteral("erp-şifresi"));
    QCOMPARE(p.Company, QString()); // NULL text reads empty
    QCOMPARE(ekran.KatalogName, QStringLiteral("E-Katalog"));
    QCOMPARE(p.IskKolon6, QStringLiteral("KMP %"));
    QCOMPARE(ayar.BannerSure, 6);
}

// A four-column row makes AyarlariOku throw DbError at the first column it lacks. The catalogue
// address and the ERP host, read before the throw, keep their values. The company name, read
// later, stays as it was.
void TestSession::settingsRowMissingColumn()
{
    // A settings table without the later columns: what was read stays, the rest does not.
    db::ResultSet rows({QStringLiteral("teccat_adres"), QStringLiteral("ISKATALOG"),
                        QStringLiteral("KATALOG_NAME"), QStringLiteral("VTSUNUCU_ADRES")});
    rows.appendRow({QStringLiteral("https://k.example/"), 1, QStringLiteral("Katalog"),
                    QStringLiteral("erp-sunucu")});
    TProperties p(m_fixture->dir());
    TAyar ayar;
    QVERIFY_THROWS_EXCEPTION(db::DbError, AyarlariOku(rows, p, ayar));
    QCOMPARE(ayar.katalogAdresi, QStringLiteral("https://k.example/"));
    QCOMPARE(p.vtHostName, QStringLiteral("erp-sunucu"));
    QCOMPARE(p.Company, QString());
}

// Only the exact upper-case "E" turns the scrolling text on. Lower-case "e", "H" and NULL leave it
// off.
void TestSession::scrollingText_data()
{
    QTest::addColumn<QVariant>("yuruyenYazi");
    QTest::addColumn<bool>("on");
    QTest::newRow("E") << QVariant(QStringLiteral("E")) << true;
    QTest::newRow("e") << QVariant(QStringLiteral("e")) << false;
    QTest::newRow("H") << QVariant(QStringLiteral("H")) << false;
    QTest::newRow("null") << QVariant() << false;
}

// The setting must agree in three places: the timer, the panel's visibility and the ayarEkran
// flag.
void TestSession::scrollingText()
{
    QFETCH(QVariant, yuruyenYazi);
    QFETCH(bool, on);
    SessionFixture &f = *m_fixture;
    f.setSetting("YURUYENYAZI", yuruyenYazi);
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    QCOMPARE(f.window().timer(QStringLiteral("tmrYuruyenYazi"))->isActive(), on);
    QCOMPARE(f.session().Gorunum.gorunur(QStringLiteral("pnlYuruyenYazi")), on);
    QCOMPARE(f.window().ayarEkran().YuruyenYazi, on);
}

// "no row" removes the account's permission row altogether. The other rows insert one with the
// given MIKTAR_GOSTERME, HAREKET_GORME and ARAMA_YAPSIN values, and MIKTAR_GOSTERME 1 hides the
// balances.
void TestSession::permissions_data()
{
    QTest::addColumn<bool>("row");
    QTest::addColumn<int>("miktarGosterme");
    QTest::addColumn<int>("hareketGorme");
    QTest::addColumn<int>("aramaYapsin");
    QTest::newRow("no row") << false << 0 << 1 << 1;
    QTest::newRow("balances hidden") << true << 1 << 1 << 1;
    QTest::newRow("balances shown") << true << 0 << 1 << 1;
    QTest::newRow("no statement, no search") << true << 0 << 0 << 0;
}

// The account's permission rows are deleted, and at most one is inserted for terminal 1. Its other
// columns are fixed: SIPARIS_GECME, POS_KULLANIM, ENCOKSATAN_GORME and MUADIL_GOSTER are 0, and
// RESIM_GOSTER is 1. The checks in the row branch follow from those fixed values.
void TestSession::permissions()
{
    QFETCH(bool, row);
    QFETCH(int, miktarGosterme);
    QFETCH(int, hareketGorme);
    QFETCH(int, aramaYapsin);
    SessionFixture &f = *m_fixture;
    f.sql(QStringLiteral("DELETE FROM tb_cariyetki WHERE CARI_KOD = '120.34.001'"));
    if (row) {
        f.sql(QStringLiteral(
                  "INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO, SIPARIS_GECME, ARAMA_YAPSIN, "
                  "HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, BEKLEMEVRAK_GORME, "
                  "ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, "
                  "MIKTAR_GOSTERME) VALUES ('120.34.001', 1, 0, :a, :h, 1, 0, 1, 0, 1, 1, 0, :m)"),
              {{QStringLiteral("a"), aramaYapsin},
               {QStringLiteral("h"), hareketGorme},
               {QStringLiteral("m"), miktarGosterme}});
    }
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    TfrmListeMain &w = f.window();
    const TGorunum &g = f.session().Gorunum;
    // With a row, SIPARIS_GECME 0 takes ordering away. Without a row, ordering is allowed.
    QCOMPARE(f.user().SiparisGecebilme, !row);
    QCOMPARE(f.user().Aramayapsin, aramaYapsin == 1);
    // Both balance columns follow MIKTAR_GOSTERME alone: 0 shows them and 1 hides them.
    QCOMPARE(g.gorunur(QStringLiteral("grdAramaViewBakiye")), miktarGosterme == 0);
    QCOMPARE(g.gorunur(QStringLiteral("Grdv_Spt_Bakiye")), miktarGosterme == 0);
    QCOMPARE(tabVisible(w, QStringLiteral("pgcFinans"), QStringLiteral("tabCariHareket")),
             hareketGorme == 1);
    if (row) {
        // The rest of the row: no payment, no best sellers, no equivalents.
        QVERIFY(!tabVisible(w, QStringLiteral("pgcSanalPos"), QStringLiteral("tabSanalPosIslem")));
        QVERIFY(!w.toolButton(QStringLiteral("btnSanalPos"))->isVisibleTo(&w));
        QVERIFY(!tabVisible(w, QStringLiteral("pgcStok"), QStringLiteral("tabEnCokSatan")));
        QVERIFY(tabVisible(w, QStringLiteral("pgcStok"), QStringLiteral("tabMarkaSatis")));
        QVERIFY(!w.action(QStringLiteral("mmMuadilleriniGoster"))->isVisible());
        QVERIFY(!w.action(QStringLiteral("mmMuadilleriniGoster"))->isEnabled());
        QVERIFY(!g.gorunur(QStringLiteral("grdv_spt_Muadil")));
        QVERIFY(g.gorunur(QStringLiteral("grdAramaViewResim")));
    } else {
        // Pages as designed; the payment button follows the setting alone.
        QVERIFY(tabVisible(w, QStringLiteral("pgcStok"), QStringLiteral("tabEnCokSatan")));
        QVERIFY(w.toolButton(QStringLiteral("btnSanalPos"))->isVisibleTo(&w));
        // Without a row, no visibility decision is recorded for the balance column at all.
        QVERIFY(!g.karariVar(QStringLiteral("grdAramaViewBakiye")));
    }
}

// IS_COKLUSUBE 1 gives the four demo delivery points, with their captions and values in the listed
// order. 0 gives only the first one.
void TestSession::deliveryPoints_data()
{
    QTest::addColumn<int>("cokluSube");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("several") << 1
                             << QStringList{QStringLiteral("MERKEZ DEPO"),
                                            QStringLiteral("İSTANBUL ŞUBE"),
                                            QStringLiteral("ANKARA ŞUBE"),
                                            QStringLiteral("İZMİR ŞUBE")}
                             << QStringList{QStringLiteral("01"), QStringLiteral("02"),
                                            QStringLiteral("03"), QStringLiteral("11")};
    QTest::newRow("one") << 0 << QStringList{QStringLiteral("MERKEZ DEPO")}
                         << QStringList{QStringLiteral("01")};
}

// Every delivery point of the session is compared, caption by caption and value by value. In both
// rows the first point has depot code 1, and the choice buttons are shown only when there are
// several points.
void TestSession::deliveryPoints()
{
    QFETCH(int, cokluSube);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, values);
    SessionFixture &f = *m_fixture;
    f.setSetting("IS_COKLUSUBE", cokluSube);
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    QStringList shownCaptions, shownValues;
    for (const TSevkiyatYeri &point : f.session().SevkiyatYerleri) {
        shownCaptions << point.SubeAdi;
        shownValues << point.Deger;
    }
    QCOMPARE(shownCaptions, captions);
    QCOMPARE(shownValues, values);
    QCOMPARE(f.session().SevkiyatYerleri.first().DepoKodu, 1);
    QCOMPARE(f.session().Gorunum.gorunur(QStringLiteral("rdoSevkiyatYeri")), cokluSube == 1);
}

void TestSession::representativeSwitch_data()
{
    QTest::addColumn<QString>("pick"); // empty: the lookup is cancelled
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("messages");
    // The cancelled switch keeps 120.35.001, so its invoice lock message comes again. Picking
    // 120.34.002 raises no message.
    QTest::newRow("cancelled") << QString() << QStringLiteral("120.35.001")
                               << QStringList{kilitFatura};
    QTest::newRow("another account")
        << QStringLiteral("120.34.002") << QStringLiteral("120.34.002") << QStringList();
}

// The answer for the lookup is armed before the action is triggered. Its timer is then already
// pending when the lookup opens as a modal window, and it answers while trigger() is still
// waiting. After the switch the session must still be open and the window shown.
void TestSession::representativeSwitch()
{
    QFETCH(QString, pick);
    QFETCH(QString, account);
    QFETCH(QStringList, messages);
    SessionFixture &f = *m_fixture;
    // PLS03 serves 120.35.001, which is locked for invoices.
    QVERIFY(f.startRepresentative(QStringLiteral("PLS03"), QStringLiteral("120.35.001")));
    QVERIFY(f.startupFinished());
    QCOMPARE(m_presenter->texts(), QStringList{kilitFatura});
    // The lock message is recorded with kind 1, and the presenter is cleared so that only the
    // switch's messages are compared next.
    QCOMPARE(m_presenter->last().kind, 1);
    m_presenter->clear();

    TfrmListeMain &w = f.window();
    SessionFixture::answerPick(pick);
    w.action(QStringLiteral("ackCariSecim"))->trigger();
    QCOMPARE(f.user().CariKodu, account);
    QCOMPARE(w.statusPanel(0), QStringLiteral("Cari Kodu : ") + account);
    QCOMPARE(m_presenter->texts(), messages);
    QVERIFY(f.session().SessionOpen);
    QVERIFY(w.isVisible());
}

// The second row stores a group name that contains a single quote. The switch must still find the
// accounts of that group.
void TestSession::dealerSwitchWithinGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::newRow("plain") << QStringLiteral("G001");
    QTest::newRow("with a quote") << QStringLiteral("G'01");
}

// Every account in group G001 is moved to the row's group, and COKLUCARI 1 lets a dealer switch
// accounts. The lookup must then list exactly the group's two accounts, ordered by code and
// including the dealer's own. The switch changes the account and status panel 0 without raising a
// message.
void TestSession::dealerSwitchWithinGroup()
{
    QFETCH(QString, group);
    SessionFixture &f = *m_fixture;
    f.sql(QStringLiteral("UPDATE tb_carisabit SET AYNICARI = :g WHERE AYNICARI = 'G001'"),
          {{QStringLiteral("g"), group}});
    // An account with an empty group never matches.
    f.setSetting("COKLUCARI", 1);
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    QCOMPARE(f.user().AyniCari, group);

    QStringList seen;
    SessionFixture::answerPick(QStringLiteral("120.06.001"), &seen);
    f.window().action(QStringLiteral("ackCariSecim"))->trigger();
    QCOMPARE(seen, (QStringList{QStringLiteral("120.06.001"), QStringLiteral("120.34.001")}));
    QCOMPARE(f.user().CariKodu, QStringLiteral("120.06.001"));
    QCOMPARE(f.window().statusPanel(0), QStringLiteral("Cari Kodu : 120.06.001"));
    QVERIFY(m_presenter->messages().isEmpty());
}

// With COKLUCARI 0 the switch action must not open the lookup. ifWindowOpens watches for about 40
// × 10 ms, closes the lookup and counts it should it open anyway. The account stays 120.34.001.
void TestSession::dealerWithoutCokluCariKeepsAccount()
{
    SessionFixture &f = *m_fixture;
    f.setSetting("COKLUCARI", 0);
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    int opened = 0;
    ifWindowOpens(QStringLiteral("frmCariSecim"), &opened);
    f.window().action(QStringLiteral("ackCariSecim"))->trigger();
    QCOMPARE(opened, 0);
    QCOMPARE(f.user().CariKodu, QStringLiteral("120.34.001"));
}

// Only the row "B, lock on" shows the invoice message. With FATURA_KILIT 0 the same account shows
// nothing, and 120.16.001 and 120.34.001 show nothing even with the lock on.
void TestSession::dealerInvoiceLock_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("faturaKilit");
    QTest::addColumn<bool>("shown");
    QTest::newRow("B, lock on") << QStringLiteral("120.35.001") << 1 << true;
    QTest::newRow("B, lock off") << QStringLiteral("120.35.001") << 0 << false;
    QTest::newRow("C, lock on") << QStringLiteral("120.16.001") << 1 << false;
    QTest::newRow("normal, lock on") << QStringLiteral("120.34.001") << 1 << false;
}

void TestSession::dealerInvoiceLock()
{
    QFETCH(QString, account);
    QFETCH(int, faturaKilit);
    QFETCH(bool, shown);
    SessionFixture &f = *m_fixture;
    f.setSetting("FATURA_KILIT", faturaKilit);
    QVERIFY(f.dealerSession(account));
    // The message must not be empty, so a check that no message came cannot pass just because the
    // message text was empty.
    const QString text = f.window().properties().FaturaMesaj;
    QVERIFY(!text.isEmpty());
    if (shown) {
        QCOMPARE(m_presenter->texts(), QStringList{text});
        QCOMPARE(m_presenter->last().kind, 1);
    } else {
        QVERIFY2(m_presenter->messages().isEmpty(), qPrintable(m_presenter->texts().join('|')));
    }
}

void TestSession::versionMismatchEndsProgram_data()
{
    QTest::addColumn<QVariant>("versiyon");
    QTest::addColumn<bool>("staged");
    QTest::addColumn<bool>("wizardRuns");
    QTest::newRow("older, wizard fails") << QVariant(QStringLiteral("0.9.0.0")) << false << true;
    QTest::newRow("older, update handed over") << QVariant(QStringLiteral("0.9.0.0")) << true
                                               << true;
    // An empty or mistyped setting does not send the user out of the program.
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << false << false;
    QTest::newRow("null") << QVariant() << false << false;
    QTest::newRow("mistyped") << QVariant(QStringLiteral("1,0,0,1")) << false << false;
}

// The wizard is replaced with a counter that returns staged. When it runs, the program ends either
// way. Without a staged update, the failure message of kind 1 is recorded. With one, nothing is
// recorded.
void TestSession::versionMismatchEndsProgram()
{
    QFETCH(QVariant, versiyon);
    QFETCH(bool, staged);
    QFETCH(bool, wizardRuns);
    SessionFixture &f = *m_fixture;
    f.setSetting("VERSIYON", versiyon);
    int wizard = 0;
    SessionFeatures features = f.features();
    features.GuncellemeSihirbazi = [&wizard, staged](TfrmListeMain &) {
        ++wizard;
        return staged;
    };
    f.setTerminal(SessionFixture::dealerLogin);
    f.createWindow(features);
    // The dealer logs in on terminal 1 with a literal password.
    SessionFixture::answerLogin(QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(f.start());
    QCOMPARE(wizard, wizardRuns ? 1 : 0);
    if (!wizardRuns) {
        QVERIFY(f.startupFinished());
        QVERIFY(m_presenter->messages().isEmpty());
        return;
    }
    QVERIFY(f.programEnded());
    QVERIFY(!f.startupFinished());
    QVERIFY(!f.session().SessionOpen);
    QVERIFY(!f.window().isVisible());
    if (staged) {
        // Handed to the updater: the program ends at once, without a message.
        QVERIFY(m_presenter->messages().isEmpty());
    } else {
        QCOMPARE(m_presenter->texts(), QStringList{QStringLiteral("Güncelleme başarısız..")});
        QCOMPARE(m_presenter->last().kind, 1);
    }
}

// A basket with ISSEPETSORGU 1 asks the basket question. An empty basket, or the question switched
// off, asks the exit question. Answering no keeps the window open.
void TestSession::closeQuestions_data()
{
    QTest::addColumn<bool>("basket");
    QTest::addColumn<int>("sepetSorgu");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("closed");
    QTest::newRow("basket, yes") << true << 1 << true << sepetSorusu << true;
    QTest::newRow("basket, no") << true << 1 << false << sepetSorusu << false;
    QTest::newRow("empty basket, yes") << false << 1 << true << cikisSorusu << true;
    QTest::newRow("empty basket, no") << false << 1 << false << cikisSorusu << false;
    QTest::newRow("basket, question off") << true << 0 << true << cikisSorusu << true;
}

// The basket lines are first moved to terminal 3, so the question must count lines from other
// terminals too. The answer is queued before close(), and exactly one question must be asked.
// Declining the basket question goes to the basket page with btnSepet checked. A completed close
// stops tmrTakipListesi.
void TestSession::closeQuestions()
{
    QFETCH(bool, basket);
    QFETCH(int, sepetSorgu);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    QFETCH(bool, closed);
    SessionFixture &f = *m_fixture;
    f.setSetting("ISSEPETSORGU", sepetSorgu);
    // The demo basket of the account has lines written by another terminal: they count too.
    f.sql(QStringLiteral("UPDATE tb_sepet SET terminal_no = 3 WHERE cari_kodu = '120.34.001'"));
    if (!basket)
        f.sql(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = '120.34.001'"));
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    TfrmListeMain &w = f.window();
    // Clearing drops anything recorded during the start-up, so only the close's questions are
    // compared.
    m_presenter->clear();
    m_presenter->answer({answer});
    w.close();
    QCOMPARE(questions(*m_presenter), QStringList{question});
    QCOMPARE(w.isVisible(), !closed);
    if (!closed && question == sepetSorusu) {
        QCOMPARE(w.currentPageName(), QStringLiteral("tabSepet"));
        QVERIFY(w.toolButton(QStringLiteral("btnSepet"))->isChecked());
    }
    if (closed)
        QVERIFY(!w.timer(QStringLiteral("tmrTakipListesi"))->isActive());
}

// MusteriYukle with a code that has no account sets the code and empties the name, state and
// condition code. It also clears the cargo limit flag and leaves the name in status panel 1 blank,
// all without a message. The name is checked beforehand so that the emptying is seen.
void TestSession::unknownAccountLoadsEmpty()
{
    SessionFixture &f = *m_fixture;
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    QVERIFY(!f.user().Cariisim.isEmpty());
    f.window().MusteriYukle(QStringLiteral("999.99.999"), 1);
    QCOMPARE(f.user().CariKodu, QStringLiteral("999.99.999"));
    QCOMPARE(f.user().Cariisim, QString());
    QCOMPARE(f.user().Durumu, QString());
    QCOMPARE(f.user().KosulKodu, QString());
    QVERIFY(!f.user().KargoLimitAktif);
    QCOMPARE(f.window().statusPanel(1), QStringLiteral("Müşteri Ünvanı : "));
    QVERIFY(m_presenter->messages().isEmpty());
}

// TfrmCariSecim::sorgu must pass the typed text as a single FILTRE parameter and never put it into
// the SQL text, which is why "neil" must not appear in it. The real lookup then has to find
// accounts by name containing a quote, Turkish letters, %, _ and [ as plain text.
void TestSession::pickerQueryBindsTypedText()
{
    SessionFixture &f = *m_fixture;
    // The quote in the name is doubled inside the SQL literal, so the stored name is O'NEIL ŞAHİN
    // OTO.
    f.sql(QStringLiteral("UPDATE tb_carisabit SET CARI_ISIM = 'O''NEIL ŞAHİN OTO' "
                         "WHERE CARI_KOD = '120.34.005'"));
    CariSecimKisiti kisit;
    kisit.satirlar << QStringLiteral(" and PLASIYER_KODU in ('01','02','03','04','05')");
    db::Params params;
    const QString sql = TfrmCariSecim::sorgu(QStringLiteral("o'neil sahin"), kisit, &params);
    QVERIFY(!sql.contains(QLatin1String("neil")));
    QCOMPARE(params.size(), 1);
    QCOMPARE(params.first().name, QStringLiteral("FILTRE"));

    TfrmCariSecim lookup(f.db(), kisit);
    lookup.findChild<QLineEdit *>(QStringLiteral("edtFiltre"))->setText(QStringLiteral("o'neil"));
    QTest::mouseClick(lookup.findChild<QPushButton *>(QStringLiteral("btnBul")), Qt::LeftButton);
    // Searching for "o'neil" must give exactly 120.34.005, as the comparison against that one code
    // shows.
    QCOMPARE(lookup.secilen(), std::optional<QString>(QStringLiteral("120.34.005")));
    // Turkish letters match their plain forms, inside the text.
    lookup.findChild<QLineEdit *>(QStringLiteral("edtFiltre"))
        ->setText(QStringLiteral("neil sahin"));
    lookup.Bul();
    QCOMPARE(lookup.secilen(), std::optional<QString>(QStringLiteral("120.34.005")));
    // Text built from a quote and a percent sign finds nothing, so it never widens the search.
    lookup.findChild<QLineEdit *>(QStringLiteral("edtFiltre"))->setText(QStringLiteral("%' or '"));
    lookup.Bul();
    QCOMPARE(lookup.secilen(), std::nullopt);
    // '_', '%' and '[' are letters of the text, not wildcards: "120_34" is no "120.34".
    for (const QString &typed : {QStringLiteral("120_34"), QStringLiteral("120%34"),
                                 QStringLiteral("[1]20")}) {
        lookup.findChild<QLineEdit *>(QStringLiteral("edtFiltre"))->setText(typed);
        lookup.Bul();
        QCOMPARE(lookup.secilen(), std::nullopt);
    }
    // The name now holds %, _ and [ literally, so "%50_[a" matches it only as plain text, ignoring
    // case.
    f.sql(QStringLiteral("UPDATE tb_carisabit SET CARI_ISIM = 'YÜZDE %50_[A] OTO' "
                         "WHERE CARI_KOD = '120.34.005'"));
    lookup.findChild<QLineEdit *>(QStringLiteral("edtFiltre"))->setText(QStringLiteral("%50_[a"));
    lookup.Bul();
    QCOMPARE(lookup.secilen(), std::optional<QString>(QStringLiteral("120.34.005")));
}

// For 5 March 2024: orders run from 1 January of the year before, 2023, to 31 December 2024. The
// year range is the whole of 2024, and Bugun is the date passed in.
void TestSession::defaultDateRanges()
{
    const TVarsayilanTarihler t = TVarsayilanTarihler::hesapla(QDate(2024, 3, 5));
    QCOMPARE(t.SiparisBaslangic, QDate(2023, 1, 1));
    QCOMPARE(t.SiparisBitis, QDate(2024, 12, 31));
    QCOMPARE(t.YilBaslangic, QDate(2024, 1, 1));
    QCOMPARE(t.YilBitis, QDate(2024, 12, 31));
    QCOMPARE(t.Bugun, QDate(2024, 3, 5));
}

// Every handler of the request signal is replaced with one that throws. Clicking the request
// button then opens the error window, whose report is read in Windows-1254 before Devam is
// pressed. Exactly one log line must end with the message, the report must hold the window title
// and the account code, and the session must go on.
void TestSession::errorInButtonHandler()
{
    SessionFixture &f = *m_fixture;
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    TfrmListeMain &w = f.window();
    const QString log = QDir(f.dir()).filePath(QStringLiteral("orvendo.log"));
    ErrorCapture capture(hataBaglami(w, f.dataModule()));
    capture.setLog(ErrorLog(log));
    installErrorCapture(capture, w);
    // The request window itself fails to open.
    QObject::disconnect(&w, &TfrmListeMain::istekSikayetIstendi, nullptr, nullptr);
    QObject::connect(&w, &TfrmListeMain::istekSikayetIstendi,
                     [] { throw std::runtime_error("İstek penceresi açılamadı"); });

    QStringList report;
    // Armed before the click, so the timer is already pending when the error window opens.
    whenWindowOpens(QStringLiteral("frmHata"), [&report](QWidget *window) {
        report = static_cast<TfrmHata *>(window)->raporSatirlari(QStringLiteral("windows-1254"));
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btnDevam")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(w.toolButton(QStringLiteral("btnIstekSikayet")), Qt::LeftButton);
    // Taken off the window while the stack-held capture still exists, before the checks.
    removeErrorCapture(w);

    const QStringList lines = logLines(log);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().endsWith(QStringLiteral("İstek penceresi açılamadı")),
             qPrintable(lines.first()));
    const QString html = report.join(QLatin1Char('\n'));
    QVERIFY(html.contains(QStringLiteral("KESTRAVA OTOMOTİV B2B SİPARİŞ")));
    QVERIFY(html.contains(QStringLiteral("120.34.001")));
    QVERIFY(w.isVisible()); // "Devam": the program carries on
    QVERIFY(f.session().SessionOpen);
}

// "reopened" leaves the database in place. "gone" renames the order database away, so that a
// reconnect cannot open it.
void TestSession::socketErrorStartsReconnect_data()
{
    QTest::addColumn<bool>("databaseGone");
    QTest::newRow("reopened") << false;
    QTest::newRow("gone") << true;
}

// A DbError carrying socket-error text must open no error window and write no log. With the
// database still in place, the data module's company database is open again and the session goes
// on. With it gone, the connection-lost message is recorded and the program ends.
void TestSession::socketErrorStartsReconnect()
{
    QFETCH(bool, databaseGone);
    SessionFixture &f = *m_fixture;
    QVERIFY(f.dealerSession(QStringLiteral("120.34.001")));
    TfrmListeMain &w = f.window();
    const QString log = QDir(f.dir()).filePath(QStringLiteral("orvendo.log"));
    ErrorCapture capture(hataBaglami(w, f.dataModule()));
    capture.setLog(ErrorLog(log));
    installErrorCapture(capture, w);
    QObject::disconnect(&w, &TfrmListeMain::istekSikayetIstendi, nullptr, nullptr);
    QObject::connect(&w, &TfrmListeMain::istekSikayetIstendi, [] {
        throw db::DbError(QStringLiteral("Socket Error # 10054 Connection reset by peer."));
    });
    if (databaseGone) {
        // The fixture's own connection is closed first, so it does not hold the file while the
        // file is renamed.
        f.db().close();
        QVERIFY(QFile::rename(f.orderDatabaseFile(), f.orderDatabaseFile() + ".yok"));
    }
    int errorWindows = 0;
    // Any error window that opens within about 40 × 10 ms is closed and counted, so that the count
    // must stay 0.
    ifWindowOpens(QStringLiteral("frmHata"), &errorWindows);
    QTest::mouseClick(w.toolButton(QStringLiteral("btnIstekSikayet")), Qt::LeftButton);
    removeErrorCapture(w);

    QCOMPARE(errorWindows, 0);
    // The log file must not even be created.
    QVERIFY(!QFile::exists(log));
    if (databaseGone) {
        QCOMPARE(m_presenter->texts(),
                 QStringList{
                     QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz")});
        QVERIFY(f.programEnded());
        QVERIFY(!f.session().SessionOpen);
        QVERIFY(!w.isVisible());
    } else {
        QVERIFY2(m_presenter->messages().isEmpty(), qPrintable(m_presenter->texts().join('|')));
        QVERIFY(f.dataModule().dbSirket().isOpen());
        QVERIFY(f.session().SessionOpen);
        QVERIFY(w.isVisible());
    }
}

// The program's own Application class is used as the application object. The Turkish locale is
// made the default before any test runs, so every QLocale built with the default constructor
// afterwards is Turkish. qExec runs the private slots in the order they are declared.
int main(int argc, char *argv[])
{
    Application app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TestSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session.moc"
