// The login window on a real embedded database: every result code of the login test, the
// session user of both login modes, the [Giris] settings, the remembered password, the terminal
// identity and the keyboard.

#include "loginfixture.h"
#include "memorycredentialstore.h"

#include "../errorcapture/whenmodalopens.h"

#include "core/login/frmgirisekrani.h"
#include "core/common/inifiles.h"
#include "core/login/girisayarlari.h"
#include "core/login/kullanicigiristest.h"
#include "core/login/runlogin.h"
#include "core/login/terminalkimlik.h"
#include "core/login/uzaktanyardim.h"
#include "platform/db/dberror.h"
#include "platform/db/embeddedhost.h"
#include "platform/ui/preloader.h"
#include "platform/ui/recordingpresenter.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The stand-in, with the SONUC of ap_LoginKontrol replaced: the answers of a server that knows
// codes this client does not.
class AnswerHost : public db::EmbeddedHost
{
public:
    // Installs itself as the global embedded host on construction, so procedure calls made after
    // this point pass through it. The earlier host is kept, both to forward to and to be put back
    // by the destructor. Construct it before openWindow so that the window's login check goes
    // through it.
    AnswerHost(db::EmbeddedHost *inner, const QVariant &sonuc)
        : m_inner(inner)
        , m_sonuc(sonuc)
    {
        db::setEmbeddedHost(this);
    }
    // Puts the earlier host back. Because the test holds the object on the stack, the global host
    // is restored even when a failing QVERIFY returns from the test early.
    ~AnswerHost() override { db::setEmbeddedHost(m_inner); }
    void prepareConnection(QSqlDatabase &database, const db::ConnectionSettings &s) override
    {
        m_inner->prepareConnection(database, s);
    }
    bool hasProcedure(const QString &name) const override { return m_inner->hasProcedure(name); }
    // Forwards every call to the inner host and returns its result unchanged for all procedures
    // but ap_LoginKontrol, which is matched without regard to case. For that procedure it builds a
    // new result with the same columns and copies each row, with the SONUC column set to m_sonuc.
    // An inner result with no rows gives an empty answer.
    db::ResultSet callProcedure(QSqlDatabase &database, const QString &name,
                                db::ProcParams &args) override
    {
        db::ResultSet rows = m_inner->callProcedure(database, name, args);
        if (name.compare(QLatin1String("ap_LoginKontrol"), Qt::CaseInsensitive) != 0)
            return rows;
        db::ResultSet answer(rows.columns());
        // The row is taken by value, so the inner host's result set itself is left as it was.
        for (QVariantList row : rows.rows()) {
            row[rows.columnIndex(QStringLiteral("SONUC"))] = m_sonuc;
            answer.appendRow(row);
        }
        return answer;
    }

private:
    // The host that was installed before this one. It is only switched back in, never deleted
    // here.
    db::EmbeddedHost *m_inner;
    QVariant m_sonuc;
};

// Finds a named descendant of the given widget, or stops the whole test run through qFatal. A
// renamed widget therefore fails loudly instead of leading to a null dereference in the test.
template<typename T> T *child(QWidget *window, const char *name)
{
    T *widget = window->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

} // namespace

// init() gives each test a fresh fixture and presenter. openWindow opens the fixture's session
// before building the window. A test that needs the loading callback must set m_musteriYukle
// before calling openWindow, because the window takes a copy of it on construction.
class TestLogin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void terminalIdentityRead_data();
    void terminalIdentityRead();
    void terminalIdentityWritten();
    void lenientBooleans_data();
    void lenientBooleans();

    void windowLayout_data();
    void windowLayout();
    void resultCodes_data();
    void resultCodes();
    void codesTheClientDoesNotKnow_data();
    void codesTheClientDoesNotKnow();
    void customerLoginFillsTheSession();
    void representativeLoginFillsTheSession();
    void representativeRestrictionIsQuotedSql();
    void refusedRepresentativeGetsNoErpLogin_data();
    void refusedRepresentativeGetsNoErpLogin();
    void wrongPasswordKeepsTheUserCode();
    void cancelStillWritesTheChecks();
    void rememberedPasswordRoundTrip();
    void oldPasswordMovesToTheStore();
    void withoutStoreOnlyTheUserCodeIsRemembered();
    void failedLoginIsNotRemembered();
    void remoteSupportOnlyFromTheProgramFolder();
    void oldPasswordThatStaysInTheFileIsNotUsed();
    void customerModeHidesLocalButUsesIt();
    void initialPasswordThroughRunLogin();
    void enterMovesTheFocus();
    void secondCloseDuringTheCheckIsIgnored();

private:
    std::unique_ptr<TfrmGirisEkrani> openWindow(int mode, int terminal,
                                                CredentialStore *store = nullptr);
    void login(TfrmGirisEkrani &window, const QString &code, const QString &password);

    std::unique_ptr<LoginFixture> m_fixture;
    // Records what the window reports. Tests compare either texts() or messages() with the
    // expected outcome, and an empty list means nothing was shown.
    std::unique_ptr<RecordingPresenter> m_presenter;
    // The loading callback handed to every window opened afterwards. It is empty unless a test
    // sets it.
    std::function<void(const QString &, int)> m_musteriYukle;
};

void TestLogin::init()
{
    m_fixture = std::make_unique<LoginFixture>();
    m_presenter = std::make_unique<RecordingPresenter>();
    // Cleared so that a callback capturing a previous test's local variables never reaches a new
    // window.
    m_musteriYukle = {};
}

void TestLogin::cleanup()
{
    // The presenter is released before the fixture, the reverse of the order in which init creates
    // them.
    m_presenter.reset();
    m_fixture.reset();
}

// Opens the fixture session, then builds and shows a login window. The window gets the given login
// mode and terminal number, the credential store (null when none is passed) and the current
// m_musteriYukle. Tests that open a second window assign the result to the same unique_ptr, which
// destroys the earlier window only after the new one is built.
std::unique_ptr<TfrmGirisEkrani> TestLogin::openWindow(int mode, int terminal,
                                                       CredentialStore *store)
{
    m_fixture->openSession();
    GirisSecenekleri secenekler;
    secenekler.terminal.GirisSekli = mode;
    secenekler.terminal.TerminalNo = terminal;
    secenekler.sifreKasasi = store;
    secenekler.musteriYukle = m_musteriYukle;
    auto window = std::make_unique<TfrmGirisEkrani>(m_fixture->session(), m_fixture->dataModule(),
                                                    secenekler);
    window->show();
    return window;
}

// Types the code and password into the two fields and clicks the login button. The tests assert on
// the outcome straight after this returns, so the click must finish the whole check before
// returning.
void TestLogin::login(TfrmGirisEkrani &window, const QString &code, const QString &password)
{
    child<QLineEdit>(&window, "edtKullaniciKodu")->setText(code);
    child<QLineEdit>(&window, "edtKullaniciSifre")->setText(password);
    QTest::mouseClick(child<QPushButton>(&window, "btnGiris"), Qt::LeftButton);
}

void TestLogin::terminalIdentityRead_data()
{
    QTest::addColumn<QString>("section"); // lines of [Terminal]; "-" for no section
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<bool>("valid");

    // Without a [Terminal] section the reading falls back to mode 1 and terminal 1, which is
    // valid. The other rows put the valid terminal range at 1 to 12 and mark mode 2 as invalid.
    QTest::newRow("no section: customer terminal 1") << "-" << 1 << 1 << true;
    QTest::newRow("representative") << "GirisSekli=0\nTerminalNo=1" << 0 << 1 << true;
    QTest::newRow("customer terminal 12") << "GirisSekli=1\nTerminalNo=12" << 1 << 12 << true;
    QTest::newRow("terminal 13") << "GirisSekli=1\nTerminalNo=13" << 1 << 13 << false;
    QTest::newRow("terminal 0") << "TerminalNo=0" << 1 << 0 << false;
    // A TerminalNo that is not a number reads as -1, and that is invalid like 0 and 13.
    QTest::newRow("terminal not a number") << "TerminalNo=üç" << 1 << -1 << false;
    QTest::newRow("mode 2") << "GirisSekli=2" << 2 << 1 << false;
}

void TestLogin::terminalIdentityRead()
{
    QFETCH(QString, section);
    QFETCH(int, mode);
    QFETCH(int, terminal);
    QFETCH(bool, valid);
    // Appends a new [Terminal] header and the row's lines to the fixture's ini file with CRLF line
    // ends. Each \n of the row text becomes \r\n, so "GirisSekli=1\nTerminalNo=12" ends up as two
    // lines under the header.
    if (section != QLatin1String("-")) {
        QFile file(m_fixture->iniFile());
        QVERIFY(file.open(QIODevice::Append));
        file.write("\r\n[Terminal]\r\n" + section.toUtf8().replace('\n', "\r\n") + "\r\n");
    }
    // oku keeps out-of-range values as they were read and reports them only through gecerli(). For
    // example, the terminal 13 row reads TerminalNo 13 and is not valid; the value is not clamped.
    const TerminalKimlik kimlik = TerminalKimlik::oku(m_fixture->iniFile());
    QCOMPARE(kimlik.GirisSekli, mode);
    QCOMPARE(kimlik.TerminalNo, terminal);
    QCOMPARE(kimlik.gecerli(), valid);
}

void TestLogin::terminalIdentityWritten()
{
    TerminalKimlik kimlik;
    QString hata;
    // ayristir accepts the text plasiyer as the mode, and the ini check below shows it stored as
    // 0.
    QVERIFY(
        TerminalKimlik::ayristir(QStringLiteral("plasiyer"), QStringLiteral("3"), &kimlik, &hata));
    QVERIFY(kimlik.yaz(m_fixture->iniFile(), &hata));
    QCOMPARE(m_fixture->ini(QStringLiteral("Terminal"), QStringLiteral("GirisSekli")), "0");
    QCOMPARE(m_fixture->ini(QStringLiteral("Terminal"), QStringLiteral("TerminalNo")), "3");

    // Out of range: refused with a message, nothing changes.
    TerminalKimlik wrong = kimlik;
    // A refused parse leaves its target unchanged. wrong is a copy holding terminal 3, and it
    // still holds 3 after 13 is rejected. The message names the range that was broken.
    QVERIFY(!TerminalKimlik::ayristir(QString(), QStringLiteral("13"), &wrong, &hata));
    QVERIFY2(hata.contains(QStringLiteral("1 ile 12")), qPrintable(hata));
    QCOMPARE(wrong.TerminalNo, 3);
    // An unknown mode text such as 5 is refused as well, with a message about the mode.
    QVERIFY(!TerminalKimlik::ayristir(QStringLiteral("5"), QString(), &wrong, &hata));
    QVERIFY2(hata.contains(QStringLiteral("Giriş şekli")), qPrintable(hata));
    // yaz checks the range on its own: terminal 20 is not written, and reading the file back still
    // gives the 3 written earlier.
    wrong.TerminalNo = 20;
    QVERIFY(!wrong.yaz(m_fixture->iniFile(), &hata));
    QCOMPARE(TerminalKimlik::oku(m_fixture->iniFile()).TerminalNo, 3);
}

void TestLogin::lenientBooleans_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("expected");
    // Both -1 and 1 count as true, as do True and true in any case. Blanks around the text are
    // ignored, as the blank around row shows.
    QTest::newRow("-1") << "-1" << false << true;
    QTest::newRow("0") << "0" << true << false;
    QTest::newRow("True") << "True" << false << true;
    QTest::newRow("FALSE") << "FALSE" << true << false;
    QTest::newRow("true") << "true" << false << true;
    QTest::newRow("1") << "1" << false << true;
    QTest::newRow("blank around") << " -1 " << false << true;
    // Empty text and any unknown word return the given default rather than false. The "evet" row
    // passes only because its default is false.
    QTest::newRow("empty gives default") << "" << true << true;
    QTest::newRow("word gives default") << "evet" << false << false;
}

void TestLogin::lenientBooleans()
{
    QFETCH(QString, text);
    QFETCH(bool, defaultValue);
    QFETCH(bool, expected);
    QCOMPARE(GirisAyarlari::boolDegeri(text, defaultValue), expected);
}

void TestLogin::windowLayout_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("customer") << 1;
    QTest::newRow("representative") << 0;
}

// Both modes share the layout except for chkLocal, which is visible only in mode 0. Opening on
// terminal 3 also writes 3 into the fixture user's TerninalNo before any login.
void TestLogin::windowLayout()
{
    QFETCH(int, mode);
    auto window = openWindow(mode, 3);
    QCOMPARE(window->size(), QSize(370, 463));
    QVERIFY(child<QLabel>(window.get(), "lblVersiyon")->text().startsWith("Versiyon: "));
    const QImage picture = child<QLabel>(window.get(), "ImageLogo")->pixmap().toImage();
    QVERIFY(!picture.isNull());
    // The built-in picture is drawn: its corner is the blue of the tool bar, not empty.
    QVERIFY(picture.pixelColor(4, 4).blue() > 150);
    QCOMPARE(child<QLabel>(window.get(), "lblTerminal")->text(), "Terminal : 3");
    QCOMPARE(child<QLabel>(window.get(), "lblYapimci")->text(), "Zelkor Yazılım");
    QVERIFY(child<QLabel>(window.get(), "lnkYardim")->text().contains("Yardım"));
    QVERIFY(child<QLabel>(window.get(), "lnkPortKontrol")->text().contains("Port Kontrol"));
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QCheckBox>(window.get(), "chkSifre")->text(), "Şifremi Hatırla");
    QCOMPARE(child<QCheckBox>(window.get(), "chkLocal")->isVisible(), mode == 0);
    auto *giris = child<QPushButton>(window.get(), "btnGiris");
    QCOMPARE(giris->text(), "Giriş");
    QVERIFY(giris->isDefault());
    QCOMPARE(child<QPushButton>(window.get(), "btnVazgec")->text(), "Vazgeç");
    QCOMPARE(m_fixture->user().TerninalNo, 3);
}

// Each row gives the window's mode and terminal, the typed code and password, and whether the
// order database is broken beforehand. It also gives the expected sonSonuc, the single message the
// presenter must show (empty for none) and whether the window stays open. Only code 1 and code 7
// leave the window open for another try; every other outcome closes it.
void TestLogin::resultCodes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("noDatabase");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("staysOpen");

    const QString wrong = QStringLiteral("Şifreniz yanlış tekrar deneyiniz...");
    const QString noTerminal = QStringLiteral("Terminal Ayarları bulunamadı...");
    const QString definition =
        QStringLiteral("Tanımlamalarınızla ilgili bir problem var. Satıcınızı arayın");
    const QString forbidden = QStringLiteral("Bu kullanıcı kodu ile giriş yapamazsınız...");
    const QString mainMachine =
        QStringLiteral("Ana makinaya ulaşılamadı... Internet bağlantınızı kontrol edin,yada "
                       "Satıcı firma ile görüşünüz..");

    QTest::newRow("0 dealer") << 1 << 1 << "120.34.001"
                              << "bayi1" << false << 0 << "" << false;
    QTest::newRow("0 dealer terminal 3, code in lower case")
        << 1 << 3 << "120.34.002"
        << "bayi3" << false << 0 << "" << false;
    QTest::newRow("1 no database")
        << 1 << 1 << "120.34.001"
        << "bayi1" << true << 1 << "Veritabanına bağlanılamadı,Daha sonra tekrar deneyiniz..."
        << true;
    QTest::newRow("2 account without representative")
        << 1 << 1 << "120.34.903"
        << "bayi1" << false << 2 << definition << false;
    QTest::newRow("2 account without ERP account") << 1 << 1 << "120.34.904"
                                                   << "bayi1" << false << 2 << definition << false;
    QTest::newRow("3 main machine") << 1 << 1 << "120.34.902"
                                    << "bayi1" << false << 3 << mainMachine << false;
    QTest::newRow("6 login switched off") << 1 << 1 << "120.34.901"
                                          << "bayi1" << false << 6 << forbidden << false;
    // bayi2 is refused for 120.34.001 on terminal 1, whereas customerLoginFillsTheSession logs the
    // same code in with bayi2 on terminal 2. The password that counts therefore depends on the
    // terminal.
    QTest::newRow("7 wrong password") << 1 << 1 << "120.34.001"
                                      << "bayi2" << false << 7 << wrong << true;
    // A switched-off account with a wrong password reports 7, not 6, so the password outcome
    // outranks the switched-off state.
    QTest::newRow("7 switched off, wrong password") << 1 << 1 << "120.34.901"
                                                    << "yanlis" << false << 7 << wrong << true;
    // Rows with code 8 all give the terminal message: a terminal with no password for the account,
    // an unknown account, mode 2 and terminal 13.
    QTest::newRow("8 terminal without password") << 1 << 5 << "120.34.001"
                                                 << "bayi1" << false << 8 << noTerminal << false;
    QTest::newRow("8 unknown account") << 1 << 1 << "120.99.999"
                                       << "bayi1" << false << 8 << noTerminal << false;
    QTest::newRow("8 login mode 2") << 2 << 1 << "120.34.001"
                                    << "bayi1" << false << 8 << noTerminal << false;
    QTest::newRow("8 terminal 13") << 1 << 13 << "120.34.001"
                                   << "bayi1" << false << 8 << noTerminal << false;

    QTest::newRow("0 representative") << 0 << 1 << "PLS01"
                                      << "plasiyer" << false << 0 << "" << false;
    // In mode 0 an office user passes even on terminal 13, which mode 1 refuses with 8.
    QTest::newRow("0 office user, terminal ignored") << 0 << 13 << "merkez"
                                                     << "merkez" << false << 0 << "" << false;
    QTest::newRow("2 representative without code")
        << 0 << 1 << "KODSUZ"
        << "plasiyer" << false << 2 << definition << false;
    QTest::newRow("3 representative main machine")
        << 0 << 1 << "UZAK"
        << "plasiyer" << false << 3 << mainMachine << false;
    QTest::newRow("6 representative switched off")
        << 0 << 1 << "KAPALI"
        << "plasiyer" << false << 6 << forbidden << false;
    QTest::newRow("7 representative wrong password") << 0 << 1 << "PLS01"
                                                     << "Plasiyer" << false << 7 << wrong << true;
    // An empty password for an account without one gives 8, not a success.
    QTest::newRow("8 representative without password") << 0 << 1 << "SIFRESIZ"
                                                       << "" << false << 8 << noTerminal << false;
    // A dealer code typed in mode 0 gives 8, just like an unknown account in mode 1.
    QTest::newRow("8 dealer code in representative mode")
        << 0 << 1 << "120.34.001"
        << "bayi1" << false << 8 << noTerminal << false;
}

void TestLogin::resultCodes()
{
    QFETCH(int, mode);
    QFETCH(int, terminal);
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(bool, noDatabase);
    QFETCH(int, result);
    QFETCH(QString, message);
    QFETCH(bool, staysOpen);

    // Pointing OrderDatabase at a path that does not exist makes the connection fail, which the
    // window reports as code 1 and keeps open.
    if (noDatabase)
        IniYaz(m_fixture->iniFile(), QStringLiteral("Connect"), QStringLiteral("OrderDatabase"),
               QStringLiteral("yok/siparis.db"));
    auto window = openWindow(mode, terminal);
    login(*window, code, password);

    QCOMPARE(window->sonSonuc(), result);
    QCOMPARE(window->isVisible(), staysOpen);
    // A session is open after code 0 and only after code 0.
    QCOMPARE(m_fixture->session().SessionOpen, result == 0);
    // With no expected message the presenter must have recorded nothing at all. Otherwise it must
    // hold exactly one message, with that text and 1 as its second field.
    if (message.isEmpty()) {
        QCOMPARE(m_presenter->texts(), QStringList());
    } else {
        QCOMPARE(m_presenter->messages(), QList<RecordingPresenter::Message>({{message, 1}}));
    }
    // Only a successful login remembers the user code and the terminal.
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("bayi_kodu")),
             result == 0 ? code : QStringLiteral("<yok>"));
    // Whatever the outcome, the check flag is cleared and the shared preloader is hidden again, so
    // a failed or refused login leaves no wait indicator on screen.
    QVERIFY(!window->kontrolCalisiyor());
    QVERIFY(!TfrmPreloader::instance()->isVisible());
}

// Answers the client has no case for: a number outside the known codes, a negative number, a null
// and a text.
void TestLogin::codesTheClientDoesNotKnow_data()
{
    QTest::addColumn<QVariant>("sonuc");
    QTest::newRow("5") << QVariant(5);
    QTest::newRow("-3") << QVariant(-3);
    QTest::newRow("null") << QVariant();
    QTest::newRow("text") << QVariant(QStringLiteral("tamam"));
}

// Any such answer must be handled as a failure that closes the window without a session. Unlike
// the known codes, it shows no message at all.
void TestLogin::codesTheClientDoesNotKnow()
{
    QFETCH(QVariant, sonuc);
    // Constructed before openWindow so that the window's check uses it. Declared before the
    // window, it is destroyed after it, and the destructor restores the original host.
    AnswerHost host(db::embeddedHost(), sonuc);
    auto window = openWindow(1, 1);
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(window->sonSonuc() != 0);
    QVERIFY(!window->isVisible());
    QVERIFY(!m_fixture->session().SessionOpen);
    QCOMPARE(m_presenter->texts(), QStringList());
}

void TestLogin::customerLoginFillsTheSession()
{
    QStringList loaded;
    // Records "code/terminal" on each call. The expected list has one entry, so a successful
    // customer login calls the callback once, with the typed code and the window's terminal.
    m_musteriYukle = [&loaded](const QString &code, int terminal) {
        loaded << code + QLatin1Char('/') + QString::number(terminal);
    };
    auto window = openWindow(1, 2);
    TProgramUser &user = m_fixture->user();
    // Left over from an earlier login in this window's life: the customer login resets it.
    user.PlasiyerKodu = QStringLiteral("PLS01");
    user.CepIsk = true;
    // Password bayi2 succeeds here on terminal 2, although on terminal 1 it gives code 7 in
    // resultCodes.
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi2"));

    QVERIFY(m_fixture->session().SessionOpen);
    QCOMPARE(loaded, QStringList{QStringLiteral("120.34.001/2")});
    QCOMPARE(user.KullaniciKodu, QStringLiteral("120.34.001"));
    // Customer mode sets KullaniciTipi 0 and Plasiyermi "H". It clears both representative fields
    // set above and fills the account fields checked below from the database.
    QCOMPARE(user.KullaniciTipi, 0);
    QCOMPARE(user.Plasiyermi, QStringLiteral("H"));
    QCOMPARE(user.PlasiyerKodu, QString());
    QCOMPARE(user.CepIsk, false);
    QCOMPARE(user.Durumu, QStringLiteral("B"));
    QCOMPARE(user.CariPlasiyerKodu, QStringLiteral("01"));
    QCOMPARE(user.KargoLimitAktif, true);
    QCOMPARE(user.bYedek, true);
    QCOMPARE(user.FYedek, 2.5);
    QCOMPARE(user.SYedek, QStringLiteral("S"));
    QCOMPARE(user.IadeYetki, QStringLiteral("Y"));
    QCOMPARE(user.TerninalNo, 2);
    // The terminal of a successful login is written to [Giris] Terminal.
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Terminal")), "2");
    // An ordinary password leaves IlkSifre false.
    QVERIFY(!window->IlkSifre());
}

void TestLogin::refusedRepresentativeGetsNoErpLogin_data()
{
    QTest::addColumn<QString>("password");
    // The setUp SQL runs after the window opens and before the click. The first row keeps the
    // account on and types a wrong password, giving 7. The second switches the account off and
    // types the right password, giving 6.
    QTest::addColumn<QString>("setUp"); // SQL run first; empty: none
    QTest::addColumn<int>("sonuc");
    QTest::newRow("wrong password") << "yanlis" << QString() << 7;
    QTest::newRow("login switched off")
        << "plasiyer" << "UPDATE tb_plasiyer SET GIRIS_AKTIF = 0 WHERE plasiyer_giris_kodu = 'PLS01'"
        << 6;
}

void TestLogin::refusedRepresentativeGetsNoErpLogin()
{
    QFETCH(QString, password);
    QFETCH(QString, setUp);
    QFETCH(int, sonuc);
    RecordingPresenter presenter;
    auto window = openWindow(0, 1);
    if (!setUp.isEmpty())
        m_fixture->db().execute(setUp);
    login(*window, QStringLiteral("PLS01"), password);
    QCOMPARE(window->sonSonuc(), sonuc);
    QVERIFY(!m_fixture->session().SessionOpen);
    // The answer of a refused login carries no ERP user or password.
    QCOMPARE(m_fixture->user().TicarisetUser, QString());
    QCOMPARE(m_fixture->user().TicarisetPassword, QString());
}

void TestLogin::representativeLoginFillsTheSession()
{
    bool loaded = false;
    m_musteriYukle = [&loaded](const QString &, int) {
        loaded = true;
    };
    // The window is opened on terminal 5, which mode 1 refuses for a customer. Here the login
    // succeeds, and the user and [Giris] Terminal both end with 1, not the window's 5.
    auto window = openWindow(0, 5);
    login(*window, QStringLiteral("PLS01"), QStringLiteral("plasiyer"));

    const TProgramUser &user = m_fixture->user();
    QVERIFY(m_fixture->session().SessionOpen);
    QVERIFY(!loaded); // a representative chooses the account later
    QCOMPARE(user.KullaniciKodu, QStringLiteral("PLS01"));
    QCOMPARE(user.PlasiyerKodu, QStringLiteral("PLS01"));
    QCOMPARE(user.Plasiyermi, QStringLiteral("E"));
    QCOMPARE(user.TerninalNo, 1);
    // Mode 0 sets KullaniciTipi 1 for this representative and fills the ERP user and password.
    // refusedRepresentativeGetsNoErpLogin checks that refused logins leave those fields empty.
    QCOMPARE(user.KullaniciTipi, 1);
    QCOMPARE(user.TicarisetUser, QStringLiteral("NETSIS1"));
    QCOMPARE(user.TicarisetPassword, QStringLiteral("erp-şifre"));
    QCOMPARE(user.CariPlasiyerKodu, QStringLiteral("01"));
    QCOMPARE(user.CepIsk, true);
    QCOMPARE(user.CepIskKisit, false);
    QCOMPARE(user.SiparisMessage, true);
    QCOMPARE(user.PosMessage, false);
    QCOMPARE(user.IsOzelFiyat, true);
    QCOMPARE(user.IadeYetki, QStringLiteral("P"));
    QCOMPARE(user.bYedek, false);
    QCOMPARE(user.FYedek, 7.25);
    QCOMPARE(user.SYedek, QStringLiteral("R"));
    QCOMPARE(user.SiparisGecebilme, true);
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Terminal")), "1");
}

// Calls KullaniciGirisTest directly with mode 0 and no window, reusing one user object across
// three calls. That shows what each call resets.
void TestLogin::representativeRestrictionIsQuotedSql()
{
    m_fixture->openSession();
    TProgramUser &user = m_fixture->user();
    // A wrong first attempt with another code leaves no restriction behind.
    QCOMPARE(KullaniciGirisTest(m_fixture->dataModule(), user, QStringLiteral("MERKEZ"),
                                QStringLiteral("yanlis"), 0, false),
             7);
    QCOMPARE(KullaniciGirisTest(m_fixture->dataModule(), user, QStringLiteral("PLS01"),
                                QStringLiteral("plasiyer"), 0, false),
             0);
    // The restriction is one SQL fragment beginning with " and ". It lists the representative's
    // account codes as quoted literals, with the quote inside O'2 doubled to O''2 so the value
    // stays a single literal.
    QCOMPARE(user.PlasiyerCariKisit,
             QStringList{QStringLiteral(" and PLASIYER_KODU in ('01','O''2')")});
    // The line works as the account lookup appends it.
    const db::ResultSet rows = m_fixture->db().query(
        QStringLiteral("SELECT cari_kod FROM VW_CARIBAKIYE WHERE 1=1") +
        user.PlasiyerCariKisit.join(QString()) + QStringLiteral(" ORDER BY cari_kod"));
    QCOMPARE(rows.rowCount(), 3); // 120.34.001, .901, .902; .904 has no ERP account
    QCOMPARE(rows.value(0, 0).toString(), QStringLiteral("120.34.001"));

    // A login that may serve every account has no restriction.
    QCOMPARE(KullaniciGirisTest(m_fixture->dataModule(), user, QStringLiteral("MERKEZ"),
                                QStringLiteral("merkez"), 0, false),
             0);
    QCOMPARE(user.PlasiyerCariKisit, QStringList());
    // An unrestricted office login gets KullaniciTipi 2, against 1 for PLS01, and it empties the
    // restriction list left by the previous call.
    QCOMPARE(user.KullaniciTipi, 2);
}

void TestLogin::wrongPasswordKeepsTheUserCode()
{
    // After a wrong password the window stays open and keeps the typed code, so a second click
    // with only the password changed succeeds.
    auto window = openWindow(1, 1);
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("yanlis"));
    QVERIFY(window->isVisible());
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciKodu")->text(),
             QStringLiteral("120.34.001"));
    QCOMPARE(m_presenter->last().text, QStringLiteral("Şifreniz yanlış tekrar deneyiniz..."));

    // The next try with the right password goes through.
    m_presenter->clear();
    child<QLineEdit>(window.get(), "edtKullaniciSifre")->setText(QStringLiteral("bayi1"));
    QTest::mouseClick(child<QPushButton>(window.get(), "btnGiris"), Qt::LeftButton);
    QCOMPARE(window->sonSonuc(), 0);
    QVERIFY(!window->isVisible());
    QVERIFY(m_fixture->session().SessionOpen);
}

// Cancel writes the current checkbox states to [Giris] even though no login ran, and a ticked box
// is written as -1. The encoded old password in Pass is emptied. The typed password is not stored,
// because only a login stores one.
void TestLogin::cancelStillWritesTheChecks()
{
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("Pass"),
           Kodla(QStringLiteral("eski")));
    MemoryCredentialStore store;
    auto window = openWindow(0, 1, &store);
    child<QCheckBox>(window.get(), "chkSifre")->setChecked(true);
    child<QCheckBox>(window.get(), "chkLocal")->setChecked(true);
    child<QLineEdit>(window.get(), "edtKullaniciSifre")->setText(QStringLiteral("gizli"));
    QTest::mouseClick(child<QPushButton>(window.get(), "btnVazgec"), Qt::LeftButton);

    QVERIFY(!window->isVisible());
    QVERIFY(!m_fixture->session().SessionOpen);
    QCOMPARE(window->sonSonuc(), -2); // no login test ran
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("local")), "-1");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("PassChk")), "-1");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")), "");
    // No login, so no password to remember.
    QVERIFY(store.secrets().isEmpty());

    // Unticked, the window close box: both written "0", the store emptied.
    store.write(GirisAyarlari(m_fixture->iniFile()).sifreAnahtari(), QStringLiteral("eski"));
    window = openWindow(0, 1, &store);
    child<QCheckBox>(window.get(), "chkSifre")->setChecked(false);
    child<QCheckBox>(window.get(), "chkLocal")->setChecked(false);
    // Closing through close() acts like the cancel button: both unticked boxes are written as "0"
    // and the stored password is removed.
    window->close();
    QVERIFY(!window->isVisible());
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("local")), "0");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("PassChk")), "0");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")), "");
    QVERIFY(store.secrets().isEmpty());
}

void TestLogin::rememberedPasswordRoundTrip()
{
    MemoryCredentialStore store;
    auto window = openWindow(1, 1, &store);
    // With an available store the tooltip of chkSifre names the store.
    QVERIFY(child<QCheckBox>(window.get(), "chkSifre")->toolTip().contains("şifre kasası"));
    child<QCheckBox>(window.get(), "chkSifre")->setChecked(true);
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(m_fixture->session().SessionOpen);
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")), "");
    // A ticked box and a successful login put exactly one secret in the store and leave Pass
    // empty.
    QCOMPARE(store.secrets().size(), 1);

    // The next start fills in both.
    window = openWindow(1, 1, &store);
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciKodu")->text(), "120.34.001");
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), "bayi1");
    QVERIFY(child<QCheckBox>(window.get(), "chkSifre")->isChecked());
    QTest::mouseClick(child<QPushButton>(window.get(), "btnGiris"), Qt::LeftButton);
    QVERIFY(m_fixture->session().SessionOpen);

    // Unticked and closed: the password is gone.
    window = openWindow(1, 1, &store);
    child<QCheckBox>(window.get(), "chkSifre")->setChecked(false);
    QTest::mouseClick(child<QPushButton>(window.get(), "btnVazgec"), Qt::LeftButton);
    QVERIFY(store.secrets().isEmpty());
    // A window opened after the unticked cancel finds no password to fill in.
    window = openWindow(1, 1, &store);
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), QString());
}

// Sets up an encoded password in Pass with PassChk True. Opening the window alone, before any
// login, fills the field, moves the password into the store and empties Pass.
void TestLogin::oldPasswordMovesToTheStore()
{
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("PassChk"),
           QStringLiteral("True"));
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("Pass"),
           Kodla(QStringLiteral("bayi1")));
    MemoryCredentialStore store;
    auto window = openWindow(1, 1, &store);
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), "bayi1");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")), "");
    QCOMPARE(store.secrets().values(), QStringList{QStringLiteral("bayi1")});
}

void TestLogin::withoutStoreOnlyTheUserCodeIsRemembered()
{
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("Pass"),
           Kodla(QStringLiteral("bayi1")));
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("PassChk"),
           QStringLiteral("-1"));
    // A store constructed unavailable: every read fails and every write is refused.
    MemoryCredentialStore none(false);
    auto window = openWindow(1, 1, &none);
    auto *chkSifre = child<QCheckBox>(window.get(), "chkSifre");
    QVERIFY2(chkSifre->toolTip().contains(QStringLiteral("yalnızca kullanıcı kodu")),
             qPrintable(chkSifre->toolTip()));
    // The old password is used this once and leaves the file.
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), "bayi1");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")), "");
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(m_fixture->session().SessionOpen);
    // PassChk stays -1 after the login, but nothing holds the password. The next window therefore
    // fills in only the code and still ticks the box.
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("PassChk")), "-1");
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")), "");

    window = openWindow(1, 1, &none);
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciKodu")->text(), "120.34.001");
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), QString());
    QVERIFY(child<QCheckBox>(window.get(), "chkSifre")->isChecked());
}

void TestLogin::failedLoginIsNotRemembered()
{
    MemoryCredentialStore store;
    const GirisAyarlari ayarlar(m_fixture->iniFile());
    // The key comes from GirisAyarlari for the fixture's ini file. PassChk is set before the
    // window opens, so the window fills in the stored password and ticks chkSifre.
    const QString key = ayarlar.sifreAnahtari();
    ayarlar.setPassChk(true);
    store.write(key, QStringLiteral("bayi1"));
    RecordingPresenter presenter;
    auto window = openWindow(1, 1, &store);
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), "bayi1");
    QVERIFY(child<QCheckBox>(window.get(), "chkSifre")->isChecked());
    // A mistyped password, then "Vazgeç": the remembered one stays as it was.
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("yanlis"));
    QCOMPARE(window->sonSonuc(), 7);
    // Cancelling after a failed try with the box still ticked leaves the stored bayi1 as it was;
    // the mistyped yanlis is not written.
    QTest::mouseClick(child<QPushButton>(window.get(), "btnVazgec"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QCOMPARE(store.secrets().value(key), QStringLiteral("bayi1"));

    // A successful login replaces it.
    store.write(key, QStringLiteral("eski"));
    window = openWindow(1, 1, &store);
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(m_fixture->session().SessionOpen);
    QCOMPARE(store.secrets().value(key), QStringLiteral("bayi1"));
}

void TestLogin::remoteSupportOnlyFromTheProgramFolder()
{
    // A program of the support tool's name on the path is never started.
    QTemporaryDir program;
    QTemporaryDir elsewhere;
    // Writes a shell script that exits with 0 and makes it executable for its owner. It returns
    // false if the file cannot be opened or the permission cannot be set.
    const auto tool = [](const QString &folder) {
        QFile file(QDir(folder).filePath(uzaktanYardimProgrami()));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write("#!/bin/sh\nexit 0\n");
        file.close();
        return file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    };
    QVERIFY(tool(elsewhere.path()));
    const QByteArray path = qgetenv("PATH");
    // The colon separator makes this PATH edit valid only on Unix-like systems.
    qputenv("PATH", QFile::encodeName(elsewhere.path()) + ':' + path);
    setProgramDirectory(program.path());
    // Restores PATH and clears the program folder on every exit from the test, including an early
    // return from a failing QVERIFY.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", path);
        setProgramDirectory(QString());
    });
    QVERIFY(!uzaktanYardimBaslat());
    QVERIFY(tool(program.path()));
    QVERIFY(uzaktanYardimBaslat());
}

void TestLogin::oldPasswordThatStaysInTheFileIsNotUsed()
{
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("PassChk"),
           QStringLiteral("-1"));
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("Pass"),
           Kodla(QStringLiteral("bayi1")));
    // The file cannot be written (another program holds its lock): the password stays in it.
    const QString lock = m_fixture->iniFile() + QStringLiteral(".lock");
    // A directory named after the ini file plus .lock, together with the short wait set below,
    // makes the writes to the ini file fail. The guard removes it and restores a wait of 10000.
    QVERIFY(QDir().mkpath(lock));
    setIniLockWait(50);
    const auto restore = qScopeGuard([&] {
        QDir().rmdir(lock);
        setIniLockWait(10000);
    });
    MemoryCredentialStore store;
    auto window = openWindow(1, 1, &store);
    // Because the old password could not be erased from the file, it is neither shown nor moved
    // into the store, and Pass keeps its encoded value.
    QCOMPARE(child<QLineEdit>(window.get(), "edtKullaniciSifre")->text(), QString());
    QVERIFY(store.secrets().isEmpty());
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("Pass")),
             Kodla(QStringLiteral("bayi1")));
}

void TestLogin::customerModeHidesLocalButUsesIt()
{
    const QString programKey = QStringLiteral("3AcSfDyMfx7hK8yqg-jP");
    // Both host entries are encoded with the key text derived from the program key saved in
    // [Build]. The session's GetHostName must give back the plain values, depending on which entry
    // is selected.
    const QString keyText = TProperties::KeyText(programKey);
    IniYaz(m_fixture->iniFile(), QStringLiteral("Build"), QStringLiteral("ProgramKey"), programKey);
    IniYaz(m_fixture->iniFile(), QStringLiteral("Connect"), QStringLiteral("Host"),
           AyarKodla(QStringLiteral("uzak.sunucu"), keyText));
    IniYaz(m_fixture->iniFile(), QStringLiteral("Connect"), QStringLiteral("Host_Local"),
           AyarKodla(QStringLiteral("192.168.1.5"), keyText));
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("local"),
           QStringLiteral("-1"));

    auto window = openWindow(1, 1);
    auto *chkLocal = child<QCheckBox>(window.get(), "chkLocal");
    // In mode 1 chkLocal is hidden, yet it takes its ticked state from local -1. The login then
    // connects through Host_Local and writes -1 back.
    QVERIFY(!chkLocal->isVisible());
    QVERIFY(chkLocal->isChecked());
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(m_fixture->session().Properties->FLocalConnection);
    QCOMPARE(m_fixture->session().Properties->GetHostName(), QStringLiteral("192.168.1.5"));
    QCOMPARE(m_fixture->ini(QStringLiteral("Giris"), QStringLiteral("local")), "-1");

    // "0" (or nothing) selects Host.
    IniYaz(m_fixture->iniFile(), QStringLiteral("Giris"), QStringLiteral("local"),
           QStringLiteral("False"));
    window = openWindow(1, 1);
    // Cancelling alone applies the setting: without any login, the session's properties switch
    // back to Host and leave local connection off.
    QTest::mouseClick(child<QPushButton>(window.get(), "btnVazgec"), Qt::LeftButton);
    QVERIFY(!m_fixture->session().Properties->FLocalConnection);
    QCOMPARE(m_fixture->session().Properties->GetHostName(), QStringLiteral("uzak.sunucu"));
}

void TestLogin::initialPasswordThroughRunLogin()
{
    // Terminal 4 is written to the ini file before the session opens. The callback and the user
    // both get terminal 4, so runLogin takes the terminal from the file.
    TerminalKimlik kimlik;
    kimlik.TerminalNo = 4;
    QVERIFY(kimlik.yaz(m_fixture->iniFile()));
    m_fixture->openSession();
    MemoryCredentialStore store;
    LoginHooks hooks;
    hooks.sifreKasasi = &store;
    QString loaded;
    hooks.musteriYukle = [&loaded](const QString &code, int terminal) {
        loaded = code + QLatin1Char('/') + QString::number(terminal);
    };

    // The handler acts on the window that runLogin opens. It types the abc password, which the
    // first run reports through IlkSifre alongside an open session.
    whenModalOpens([](QWidget *window) {
        child<QLineEdit>(window, "edtKullaniciKodu")->setText(QStringLiteral("120.34.002"));
        child<QLineEdit>(window, "edtKullaniciSifre")->setText(QStringLiteral("abc"));
        QTest::mouseClick(child<QPushButton>(window, "btnGiris"), Qt::LeftButton);
    });
    LoginResult result = runLogin(m_fixture->session(), m_fixture->dataModule(), nullptr, hooks);
    QVERIFY(result.SessionOpen);
    QVERIFY(result.IlkSifre);
    QCOMPARE(loaded, QStringLiteral("120.34.002/4"));
    QCOMPARE(m_fixture->user().TerninalNo, 4);

    // The initial password is a setting: with another one, "abc" is an ordinary password.
    IniYaz(m_fixture->iniFile(), QStringLiteral("Build"), QStringLiteral("IlkSifre"),
           QStringLiteral("xyz"));
    // This handler sets only the password, so the code field must already hold 120.34.002 from the
    // previous successful login.
    whenModalOpens([](QWidget *window) {
        child<QLineEdit>(window, "edtKullaniciSifre")->setText(QStringLiteral("abc"));
        QTest::mouseClick(child<QPushButton>(window, "btnGiris"), Qt::LeftButton);
    });
    result = runLogin(m_fixture->session(), m_fixture->dataModule(), nullptr, hooks);
    QVERIFY(result.SessionOpen);
    QVERIFY(!result.IlkSifre);

    // A refused login is no session, whatever the password.
    whenModalOpens([](QWidget *window) {
        child<QLineEdit>(window, "edtKullaniciKodu")->setText(QStringLiteral("120.34.901"));
        child<QLineEdit>(window, "edtKullaniciSifre")->setText(QStringLiteral("abc"));
        QTest::mouseClick(child<QPushButton>(window, "btnGiris"), Qt::LeftButton);
    });
    result = runLogin(m_fixture->session(), m_fixture->dataModule(), nullptr, hooks);
    // Account 120.34.901 is switched off, so the login is refused. IlkSifre stays false even with
    // abc, which is no longer the configured initial password.
    QVERIFY(!result.SessionOpen);
    QVERIFY(!result.IlkSifre);
}

void TestLogin::enterMovesTheFocus()
{
    auto window = openWindow(0, 1);
    // Waits for the window to become active, since the focus checks below rely on the
    // application's focus widget.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    auto *kod = child<QLineEdit>(window.get(), "edtKullaniciKodu");
    auto *sifre = child<QLineEdit>(window.get(), "edtKullaniciSifre");
    kod->setFocus();
    // Return in the code field moves the focus to the password, and keypad Enter there moves it to
    // chkSifre. Neither key presses the default button, so sonSonuc stays -2 and no message
    // appears.
    QTest::keyClick(kod, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), sifre);
    QTest::keyClick(sifre, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), child<QCheckBox>(window.get(), "chkSifre"));
    QVERIFY(window->isVisible());
    QCOMPARE(window->sonSonuc(), -2); // Enter did not press "Giriş"
    QCOMPARE(m_presenter->texts(), QStringList());
}

void TestLogin::secondCloseDuringTheCheckIsIgnored()
{
    // Set after the window exists and before the click, since the callback captures it by
    // reference.
    TfrmGirisEkrani *current = nullptr;
    int calls = 0;
    bool waitShown = false;
    // Runs while the check is in progress. It records whether the preloader is visible, then calls
    // reject and accept on the window as a second click would. A failing QVERIFY inside returns
    // only from the lambda, but it still marks the test failed.
    m_musteriYukle = [&](const QString &, int) {
        ++calls;
        waitShown = TfrmPreloader::instance()->isVisible();
        QVERIFY(current->kontrolCalisiyor());
        // A click on "Vazgeç" or another "Giriş" while the check runs.
        current->reject();
        current->accept();
    };
    auto window = openWindow(1, 1);
    current = window.get();
    login(*window, QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    // One call, an Accepted result and an open session: both calls made during the check are
    // ignored, and the window closes only through the successful login.
    QCOMPARE(calls, 1);
    QVERIFY(waitShown);
    QVERIFY(!window->isVisible());
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QVERIFY(m_fixture->session().SessionOpen);
    QVERIFY(!TfrmPreloader::instance()->isVisible());
}

QTEST_MAIN(TestLogin)

#include "tst_login.moc"
