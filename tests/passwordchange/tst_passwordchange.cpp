// The password change window on a real embedded database: the eight checks in order with their
// messages and focus, the column of the dealer's terminal, representatives and the user types
// that count as dealers, and the mandatory change that cannot be skipped.

#include "../errorcapture/whenmodalopens.h"
#include "../login/loginfixture.h"
#include "../login/memorycredentialstore.h"

#include "core/login/frmuserpasswordchange.h"
#include "core/login/girisayarlari.h"
#include "core/login/runlogin.h"
#include "core/login/sifredegistir.h"
#include "platform/ui/recordingpresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <memory>

namespace {
// Expected message texts, compared exactly, trailing dots included; bos, mandatory and changed are
// used by several tests.
const QString bos = QStringLiteral("Şifre Boş Bırakılamaz");
const QString mandatory = QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor...");
const QString changed = QStringLiteral("Şifreniz başarıyla değiştirildi....");
} // namespace

// Each test opens the password change window for a dealer or a representative set up on the
// fixture's user. It types into the window, then checks the recorded messages, the focus and the
// stored password digests.
class TestPasswordChange : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so each one starts from a freshly created fixture and
    // database.
    void init();
    void cleanup();

    void layout();
    void checks_data();
    void checks();
    void dealerOnTerminal3ChangesOnlySifre3();
    void userTypes_data();
    void userTypes();
    void terminalOutsideTheRangeIsRefused();
    void mandatoryChangeCannotBeSkipped();
    void voluntaryChangeCanBeCancelled();
    void rememberedPasswordFollowsTheChange();

private:
    void dealer(int terminal);
    void representative(const QString &code, int type);
    std::unique_ptr<TfrmUserPasswordChange> openWindow(bool zorunlu);
    void type(QWidget *window, const QString &oldPassword, const QString &newPassword,
              const QString &confirm);
    QString representativeDigest(const QString &login);

    std::unique_ptr<LoginFixture> m_fixture;
    std::unique_ptr<RecordingPresenter> m_presenter;
};

void TestPasswordChange::init()
{
    // A fresh fixture per test, so a password changed in one test is never the old password of the
    // next.
    m_fixture = std::make_unique<LoginFixture>();
    m_fixture->openSession();
    // As after a login: dbSirket is open.
    QVERIFY(m_fixture->dataModule().SirketAc(QStringLiteral("120.34.001"), 1));
    m_presenter = std::make_unique<RecordingPresenter>();
}

void TestPasswordChange::cleanup()
{
    // Torn down in reverse order of creation.
    m_presenter.reset();
    m_fixture.reset();
}

void TestPasswordChange::dealer(int terminal)
{
    // Type 0 is a dealer; the user code and account code are the same.
    TProgramUser &user = m_fixture->user();
    user.KullaniciTipi = 0;
    user.KullaniciKodu = QStringLiteral("120.34.001");
    user.CariKodu = QStringLiteral("120.34.001");
    // The terminal selects which of the account's numbered password columns is checked and
    // written, from sifre1 to sifre12.
    user.TerninalNo = terminal;
}

void TestPasswordChange::representative(const QString &code, int type)
{
    TProgramUser &user = m_fixture->user();
    // Only the type varies in userTypes; the type decides whether the dealer column or the
    // representative row is changed.
    user.KullaniciTipi = type;
    user.KullaniciKodu = code;
    user.PlasiyerKodu = code;
    user.Plasiyermi = QStringLiteral("E");
    // The account worked on: the dealer types change its password.
    user.CariKodu = QStringLiteral("120.34.002");
    user.TerninalNo = 1;
}

std::unique_ptr<TfrmUserPasswordChange> TestPasswordChange::openWindow(bool zorunlu)
{
    // Shown non-modally, so the test can click and type into it directly and then inspect it.
    auto window = std::make_unique<TfrmUserPasswordChange>(m_fixture->session());
    // true makes the change mandatory: cancelling, closing, Escape and reject() then keep the
    // window open.
    window->setZorunlu(zorunlu);
    window->show();
    return window;
}

void TestPasswordChange::type(QWidget *window, const QString &oldPassword,
                              const QString &newPassword, const QString &confirm)
{
    // Only fills the fields and presses OK; what the window did is checked by the caller.
    child<QLineEdit>(window, QStringLiteral("edtOldPassword"))->setText(oldPassword);
    child<QLineEdit>(window, QStringLiteral("edtNewPassword"))->setText(newPassword);
    child<QLineEdit>(window, QStringLiteral("edtConfirmPassword"))->setText(confirm);
    QTest::mouseClick(child<QPushButton>(window, "btnTamam"), Qt::LeftButton);
}

QString TestPasswordChange::representativeDigest(const QString &login)
{
    // Reads the stored value of the representative's sifre column. The tests compare it with
    // Md5Hex of the typed password, so the column holds a digest, not the text.
    return m_fixture->db()
        .query(QStringLiteral("SELECT sifre FROM tb_plasiyer WHERE plasiyer_giris_kodu = :l"),
               {{QStringLiteral("l"), login}})
        .value(0, 0)
        .toString();
}

void TestPasswordChange::layout()
{
    // Dealer on terminal 1.
    dealer(1);
    auto window = openWindow(false);
    QCOMPARE(window->windowTitle(), QStringLiteral("Şifre Değiştirme"));
    QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("edtOldPassword"))->echoMode(),
             QLineEdit::Normal);
    QCOMPARE(child<QLineEdit>(window.get(), QStringLiteral("edtNewPassword"))->echoMode(),
             QLineEdit::Password);
    auto *confirm = child<QLineEdit>(window.get(), QStringLiteral("edtConfirmPassword"));
    QCOMPARE(confirm->echoMode(), QLineEdit::Password);
    // The mask character is asked from the style for this very widget, so it must be '*' whatever
    // style is active.
    QCOMPARE(confirm->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, confirm),
             int('*'));
    QCOMPARE(child<QPushButton>(window.get(), "btnTamam")->text(), QStringLiteral("Tamam"));
    QCOMPARE(child<QPushButton>(window.get(), "btnIptal")->text(), QStringLiteral("İptal"));
    QCOMPARE(window->palette().color(QPalette::Window),
             m_fixture->session().Properties->FP_FormColor);
    // Focus is only reliable once the window is active, hence the wait before the focus checks.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(QApplication::focusWidget(),
             child<QLineEdit>(window.get(), QStringLiteral("edtOldPassword")));
    // Enter moves on to the next field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(),
             child<QLineEdit>(window.get(), QStringLiteral("edtNewPassword")));
    // Opening the window and moving between fields shows no message.
    QCOMPARE(m_presenter->texts(), QStringList());
}

void TestPasswordChange::checks_data()
{
    // The rows follow the window's checks in order. Each row breaks one check while every earlier
    // check passes, so the expected message also shows which check comes first.
    QTest::addColumn<int>("userType"); // 0 dealer on terminal 2, 1 representative PLS01
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message");
    // The rows pair 1 with every refusal and 0 with the success message.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("focus"); // empty: the window closed

    const QString uyusmuyor = QStringLiteral("Şifreler Uyuşmuyor....");
    const QString ayni = QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız...");
    const QString eskiYanlis = QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz...");

    // Everything empty: the old-password check comes first, so focus goes to that field.
    QTest::newRow("1 old empty (first of all)") << 0 << ""
                                                << ""
                                                << "" << bos << 1 << "edtOldPassword";
    QTest::newRow("2 new empty") << 0 << "bayi2"
                                 << ""
                                 << "yeni" << bos << 1 << "edtNewPassword";
    QTest::newRow("3 repetition empty") << 0 << "bayi2"
                                        << "yeni"
                                        << "" << bos << 1 << "edtConfirmPassword";
    // "yeni" against "Yeni" is refused, so the repetition is compared case-sensitively.
    QTest::newRow("4 repetition differs") << 0 << "bayi2"
                                          << "yeni"
                                          << "Yeni" << uyusmuyor << 1 << "edtConfirmPassword";
    // New equals old ("bayi2") but the repetition "bayi" differs. The mismatch message wins, so
    // check 4 runs before check 5.
    QTest::newRow("4 before 5") << 0 << "bayi2"
                                << "bayi2"
                                << "bayi" << uyusmuyor << 1 << "edtConfirmPassword";
    QTest::newRow("5 same as old") << 0 << "bayi2"
                                   << "bayi2"
                                   << "bayi2" << ayni << 1 << "edtNewPassword";
    // PLS01's password is "plasiyer", as the success row below shows, so "Plasiyer" is refused:
    // the old password is compared case-sensitively too.
    QTest::newRow("6 representative, old wrong") << 1 << "Plasiyer"
                                                 << "yeni"
                                                 << "yeni" << eskiYanlis << 1 << "edtOldPassword";
    // On terminal 2 the password of terminal 1, "bayi1", is refused, because each terminal has its
    // own column.
    QTest::newRow("7 dealer, old wrong (another terminal's)")
        << 0 << "bayi1"
        << "yeni"
        << "yeni" << eskiYanlis << 1 << "edtOldPassword";
    QTest::newRow("8 dealer changed") << 0 << "bayi2"
                                      << "yeni"
                                      << "yeni" << changed << 0 << "";
    QTest::newRow("8 representative changed") << 1 << "plasiyer"
                                              << "yeni"
                                              << "yeni" << changed << 0 << "";
    // A single blank counts as a password: nothing is trimmed and it is not taken as empty.
    QTest::newRow("blanks are text") << 0 << "bayi2"
                                     << " "
                                     << " " << changed << 0 << "";
}

void TestPasswordChange::checks()
{
    QFETCH(int, userType);
    QFETCH(QString, oldPassword);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    QFETCH(int, kind);
    QFETCH(QString, focus);

    if (userType == 0)
        dealer(2);
    else
        representative(QStringLiteral("PLS01"), 1);
    // Both stored values are read first, so a refused attempt can be shown to have written
    // nothing.
    const QString dealerBefore = m_fixture->dealerPassword(QStringLiteral("120.34.001"), 2);
    const QString representativeBefore = representativeDigest(QStringLiteral("PLS01"));

    auto window = openWindow(false);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    type(window.get(), oldPassword, newPassword, confirm);

    // Exactly one message per attempt, with its kind.
    QCOMPARE(m_presenter->messages(), QList<RecordingPresenter::Message>({{message, kind}}));
    if (focus.isEmpty()) {
        // On success the window closes as accepted.
        QVERIFY(!window->isVisible());
        QCOMPARE(window->result(), int(QDialog::Accepted));
        const QString stored = userType == 0
                                   ? m_fixture->dealerPassword(QStringLiteral("120.34.001"), 2)
                                   : representativeDigest(QStringLiteral("PLS01"));
        // The column of the user that changed now holds the digest of the new password.
        QCOMPARE(stored, Md5Hex(newPassword));
    } else {
        QVERIFY(window->isVisible());
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(window.get(), focus));
        QCOMPARE(m_fixture->dealerPassword(QStringLiteral("120.34.001"), 2), dealerBefore);
        QCOMPARE(representativeDigest(QStringLiteral("PLS01")), representativeBefore);
    }
}

void TestPasswordChange::dealerOnTerminal3ChangesOnlySifre3()
{
    const QString account = QStringLiteral("120.34.001");
    QStringList before;
    // All twelve columns of the account before the change.
    for (int n = 1; n <= 12; ++n)
        before << m_fixture->dealerPassword(account, n);
    // Column 3 of another account, to show the change stays within this account.
    const QString otherAccount = m_fixture->dealerPassword(QStringLiteral("120.34.002"), 3);

    dealer(3);
    auto window = openWindow(false);
    type(window.get(), QStringLiteral("bayi3"), QStringLiteral("Yeni-Şifre"),
         QStringLiteral("Yeni-Şifre"));
    QCOMPARE(m_presenter->last().text, changed);

    for (int n = 1; n <= 12; ++n) {
        const QString now = m_fixture->dealerPassword(account, n);
        if (n == 3)
            QCOMPARE(now, Md5Hex(QStringLiteral("Yeni-Şifre")));
        else
            QCOMPARE(now, before.at(n - 1));
    }
    // The stored digest is 32 characters long.
    QCOMPARE(Md5Hex(QStringLiteral("Yeni-Şifre")).size(), 32);
    QCOMPARE(m_fixture->dealerPassword(QStringLiteral("120.34.002"), 3), otherAccount);
}

void TestPasswordChange::userTypes_data()
{
    // Which user types count as dealers: 0, 3 and 4 write the dealer column of the account worked
    // on, while 1, 2 and 5 write the representative's row.
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("dealerColumn");
    QTest::newRow("0 dealer") << 0 << true;
    QTest::newRow("1 representative") << 1 << false;
    QTest::newRow("2 office user") << 2 << false;
    QTest::newRow("3 like a dealer") << 3 << true;
    QTest::newRow("4 like a dealer") << 4 << true;
    QTest::newRow("5 representative") << 5 << false;
}

void TestPasswordChange::userTypes()
{
    QFETCH(int, userType);
    QFETCH(bool, dealerColumn);
    // Every row uses the representative set-up with login TIP3, so only the type differs. The old
    // password is terminal 1's "bayi1" for the dealer column and "plasiyer" for the
    // representative.
    representative(QStringLiteral("TIP3"), userType);
    const QString oldPassword = dealerColumn ? QStringLiteral("bayi1") : QStringLiteral("plasiyer");
    auto window = openWindow(false);
    type(window.get(), oldPassword, QStringLiteral("yeni"), QStringLiteral("yeni"));
    QCOMPARE(m_presenter->last().text, changed);
    // Exactly one of the two places changes: the dealer column of 120.34.002 on terminal 1, or
    // TIP3's row.
    QCOMPARE(m_fixture->dealerPassword(QStringLiteral("120.34.002"), 1) == Md5Hex("yeni"),
             dealerColumn);
    QCOMPARE(representativeDigest(QStringLiteral("TIP3")) == Md5Hex("yeni"), !dealerColumn);
}

void TestPasswordChange::terminalOutsideTheRangeIsRefused()
{
    // Terminals 1 to 12 map to their column; anything else, for example 0 or 13, gives an empty
    // string.
    QCOMPARE(sifreKolonu(1), QStringLiteral("sifre1"));
    QCOMPARE(sifreKolonu(12), QStringLiteral("sifre12"));
    QCOMPARE(sifreKolonu(0), QString());
    QCOMPARE(sifreKolonu(13), QString());

    // Terminal 13 has no column, so the window shows the terminal message instead of checking
    // passwords.
    dealer(13);
    auto window = openWindow(false);
    type(window.get(), QStringLiteral("bayi1"), QStringLiteral("yeni"), QStringLiteral("yeni"));
    // The window stays open and terminal 1's password is untouched.
    QCOMPARE(m_presenter->texts(), QStringList{QStringLiteral("Terminal Ayarları bulunamadı...")});
    QVERIFY(window->isVisible());
    QCOMPARE(m_fixture->dealerPassword(QStringLiteral("120.34.001"), 1), Md5Hex("bayi1"));
}

void TestPasswordChange::mandatoryChangeCannotBeSkipped()
{
    // Dealer on terminal 4, whose current password is "abc", as the successful change below shows.
    dealer(4);
    auto window = openWindow(true);
    QVERIFY(window->Zorunlu());

    // The Cancel button, close(), Escape and reject() are each refused, and each shows the
    // mandatory message.
    QTest::mouseClick(child<QPushButton>(window.get(), "btnIptal"), Qt::LeftButton);
    QVERIFY(window->isVisible());
    window->close();
    QVERIFY(window->isVisible());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QVERIFY(window->isVisible());
    // A failed check keeps it mandatory.
    type(window.get(), QStringLiteral("abc"), QStringLiteral("abc"), QStringLiteral("abc"));
    QVERIFY(window->isVisible());
    // Four mandatory messages in all, with the same-password refusal fourth: the new password
    // "abc" equals the old one.
    window->reject();
    QVERIFY(window->isVisible());
    QCOMPARE(m_presenter->texts(),
             QStringList({mandatory, mandatory, mandatory,
                          QStringLiteral("Aynı Şifreyi koyamazsınız. Farklı şifre yazınız..."),
                          mandatory}));

    // Only a successful change leaves it.
    m_presenter->clear();
    // "abc" is accepted as the old password here, and "kendi" differs from it.
    type(window.get(), QStringLiteral("abc"), QStringLiteral("kendi"), QStringLiteral("kendi"));
    QCOMPARE(m_presenter->texts(), QStringList{changed});
    QVERIFY(!window->isVisible());
    // A successful change clears the mandatory flag.
    QVERIFY(!window->Zorunlu());
    QCOMPARE(m_fixture->dealerPassword(QStringLiteral("120.34.001"), 4), Md5Hex("kendi"));
}

void TestPasswordChange::voluntaryChangeCanBeCancelled()
{
    dealer(1);
    // runPasswordChange opens the window modally and blocks, so the click is scheduled beforehand.
    whenModalOpens([](QWidget *window) {
        QTest::mouseClick(child<QPushButton>(window, "btnIptal"), Qt::LeftButton);
    });
    // Cancelling returns false and shows no message.
    QVERIFY(!runPasswordChange(m_fixture->session(), nullptr, false));
    QCOMPARE(m_presenter->texts(), QStringList());

    whenModalOpens([this](QWidget *window) {
        type(window, QStringLiteral("bayi1"), QStringLiteral("yeni"), QStringLiteral("yeni"));
    });
    // A completed change returns true and writes terminal 1's column.
    QVERIFY(runPasswordChange(m_fixture->session(), nullptr, true));
    QCOMPARE(m_fixture->dealerPassword(QStringLiteral("120.34.001"), 1), Md5Hex("yeni"));
}

void TestPasswordChange::rememberedPasswordFollowsTheChange()
{
    dealer(1);
    MemoryCredentialStore store;
    const GirisAyarlari ayarlar(m_fixture->session().Properties->iniFile());
    // With the password marked as remembered, the store holds the current one under the key from
    // the settings.
    ayarlar.setPassChk(true);
    store.write(ayarlar.sifreAnahtari(), QStringLiteral("bayi1"));
    // Cancelled: the remembered password stays.
    whenModalOpens([](QWidget *window) {
        QTest::mouseClick(child<QPushButton>(window, "btnIptal"), Qt::LeftButton);
    });
    // A cancelled change leaves the remembered password as it was.
    QVERIFY(!runPasswordChange(m_fixture->session(), nullptr, false, &store));
    QCOMPARE(store.secrets().value(ayarlar.sifreAnahtari()), QStringLiteral("bayi1"));
    // Changed: the next start fills in the new password, not the old one.
    whenModalOpens([this](QWidget *window) {
        type(window, QStringLiteral("bayi1"), QStringLiteral("yeni1"), QStringLiteral("yeni1"));
    });
    // A completed change replaces the remembered password with the new one.
    QVERIFY(runPasswordChange(m_fixture->session(), nullptr, false, &store));
    QCOMPARE(store.secrets().value(ayarlar.sifreAnahtari()), QStringLiteral("yeni1"));

    // Nothing remembered: nothing is written.
    MemoryCredentialStore empty;
    whenModalOpens([this](QWidget *window) {
        // Terminal 1's password is now "yeni1" after the previous change, so it is the old
        // password here. The empty store gets no entry: only a remembered password is replaced.
        type(window, QStringLiteral("yeni1"), QStringLiteral("yeni2"), QStringLiteral("yeni2"));
    });
    QVERIFY(runPasswordChange(m_fixture->session(), nullptr, false, &empty));
    QVERIFY(empty.secrets().isEmpty());
}

// QTEST_MAIN creates a QApplication, which the widget windows need.
QTEST_MAIN(TestPasswordChange)

#include "tst_passwordchange.moc"
