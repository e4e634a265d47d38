// The update through the real login window and the start-up: the wizard on a real HTTPS server
// on 127.0.0.1 with the test CA, the good package staged for the updater, every spoiled
// package refused with the program folder left as it was, "Vazgeç" during a download, an
// installation of the system's packages, an unreachable server, and the version setting.

#include "../session/sessionfixture.h"
#include "../update/updatetestdata.h"

#include "core/properties.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/update/wizard/updatewizard.h"
#include "support/guncellemeoturum.h"
#include "tools/config/connectwriter.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStandardPaths>

using update::WebUpdate;

namespace {

// The account password written into the installation's settings. goodPackageIsStagedAtLogin checks
// that it reaches the server only inside the Basic authorization header and never appears in
// UPDATE.LOG.
const QString sifre = QStringLiteral("Gnc-Parola!2025");
// The only message the presenter may record in versionSetting's wizard rows, where the wizard
// finds no newer version and the program then ends.
const QString basarisiz = QStringLiteral("Güncelleme başarısız..");
// The result label text that every row of badPackagesAreRefused expects after its spoiled package
// has been refused.
const QString yuklenemedi = QStringLiteral("Güncelleme yüklemesi yapılamadı");

// What the wizard showed on its way.
struct WizardSeen
{
    // Set as soon as the window appears, so cancelStopsTheDownload can tell a wizard that never
    // opened from one that was cancelled.
    bool opened = false;
    QString baslik;
    QString gecerli;
    QString yeni;
    QString notlar;
    // Filled from the file list only after "btnSonraki" is clicked, so it stays empty whenever the
    // wizard is left from the version page.
    QStringList dosyalar;
    // Stays empty on the Exit and Cancel paths, because both return before the result page is
    // reached.
    QString sonuc;
    // Read on the version page. A visible package label together with no next button is what
    // packageManagedInstallationIsLeftAlone expects.
    bool paketYonetimi = false;
    bool sonrakiVar = false;
};

// Install goes through every page to the result. Cancel clicks "btnVazgec" once the download bar
// has moved. Exit leaves from the version page when an update is offered.
enum class Choice { Install, Cancel, Exit };

// findChild returns null when no button carries that object name, and the callers use the result
// directly, so every name passed in must exist in the wizard.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QLatin1String(name));
}
// Like button(), this assumes a QLabel with that object name exists in the wizard.
QString text(QWidget *w, const char *name)
{
    return w->findChild<QLabel *>(QLatin1String(name))->text();
}

// With ORVENDO_SCREENSHOT_DIR set (a run under Xvfb), the wizard's pages are saved for a look.
void grabForReview(QWidget *w, const char *page)
{
    // When the variable is unset or empty, no file is written and the test runs the same.
    const QString dir = qEnvironmentVariable("ORVENDO_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/guncelleme-%1.png").arg(QLatin1String(page)));
}

// Drives the wizard when it opens, as a user would.
void driveWizard(Choice choice, WizardSeen *seen)
{
    // The wizard opens during the login start-up, so this must be registered before startDealer.
    // The lambda keeps only a pointer to seen, so the WizardSeen has to outlive that start.
    whenWindowOpens(QStringLiteral("WebUpdateWizard"), [choice, seen](QWidget *w) {
        seen->opened = true;
        // Waits up to 20 seconds for the version check to end, when either "btnSonraki" (something
        // to install) or "btnCikis" (nothing to install) becomes visible. A failed QVERIFY returns
        // from the lambda only.
        QVERIFY(QTest::qWaitFor(
            [w] { return button(w, "btnSonraki")->isVisible() || button(w, "btnCikis")->isVisible(); },
            20000));
        seen->baslik = text(w, "lblBaslik");
        seen->gecerli = text(w, "lblGecerliSurum");
        seen->yeni = text(w, "lblYeniSurum");
        seen->notlar = w->findChild<QPlainTextEdit *>(QStringLiteral("memNelerYeni"))->toPlainText();
        seen->paketYonetimi = w->findChild<QLabel *>(QStringLiteral("lblPaketYonetimi"))->isVisible();
        seen->sonrakiVar = button(w, "btnSonraki")->isVisible();
        grabForReview(w, "surum");
        // With no next button, "btnCikis" is the only way out. With Exit chosen while an update is
        // offered, "btnVazgec" closes the version page.
        if (!seen->sonrakiVar || choice == Choice::Exit) {
            QTest::mouseClick(button(w, seen->sonrakiVar ? "btnVazgec" : "btnCikis"), Qt::LeftButton);
            return;
        }
        QTest::mouseClick(button(w, "btnSonraki"), Qt::LeftButton);
        // The list is read right after the click, so it is expected to be filled by the time the
        // file page is shown.
        auto *files = w->findChild<QListWidget *>(QStringLiteral("lstDosyalar"));
        for (int i = 0; i < files->count(); ++i)
            seen->dosyalar << files->item(i)->text();
        QTest::mouseClick(button(w, "btnGuncellemeleriAl"), Qt::LeftButton);
        // Waiting for a progress value above zero puts the click in the middle of the download.
        // cancelStopsTheDownload makes that wait possible by serving a large package slowly.
        if (choice == Choice::Cancel) {
            auto *bar = w->findChild<QProgressBar *>(QStringLiteral("pbDosya"));
            QVERIFY(QTest::qWaitFor([bar] { return bar->value() > 0; }, 20000));
            grabForReview(w, "indirme");
            QTest::mouseClick(button(w, "btnVazgec"), Qt::LeftButton);
            return;
        }
        // The result page ends with "btnYenidenBaslat" after a staged package, or with "btnCikis"
        // after a failure. Whichever one is visible is clicked, so the wizard closes and the
        // start-up can go on.
        QVERIFY(QTest::qWaitFor(
            [w] {
                return button(w, "btnYenidenBaslat")->isVisible() || button(w, "btnCikis")->isVisible();
            },
            20000));
        seen->sonuc = text(w, "lblSonuc");
        grabForReview(w, "sonuc");
        QTest::mouseClick(button(w, button(w, "btnYenidenBaslat")->isVisible() ? "btnYenidenBaslat"
                                                                               : "btnCikis"),
                          Qt::LeftButton);
    });
}

// Counts (and closes) update wizards that open while it lives: for the starts that must not
// show one. Unlike a polling timer it cannot outlive the test that made it.
class WizardWatch : public QObject
{
public:
    // A filter installed on the application sees the Show event of every widget. Removing it in
    // the destructor limits the counting to the lifetime of this object.
    WizardWatch() { qApp->installEventFilter(this); }
    ~WizardWatch() override { qApp->removeEventFilter(this); }
    int opened = 0;

protected:
    // Counts each Show of an object named "WebUpdateWizard" and closes it on the next event-loop
    // turn. The widget is the timer's context, so the close is dropped if the widget is already
    // gone. Returning false still delivers the event.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show
            && watched->objectName() == QLatin1String("WebUpdateWizard")) {
            ++opened;
            QTimer::singleShot(0, watched, [watched] { static_cast<QWidget *>(watched)->close(); });
        }
        return false;
    }
};

} // namespace

// init() gives every test slot a fresh fixture, presenter and HTTPS server, and cleanup() destroys
// them, so no server state or recorded launch carries over from one test to the next.
class TestUpdateWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void goodPackageIsStagedAtLogin();
    void badPackagesAreRefused_data();
    void badPackagesAreRefused();
    void cancelStopsTheDownload();
    void packageManagedInstallationIsLeftAlone();
    void unreachableServerLetsLoginGoOn();
    void badAddressShownAtStart();
    void versionSetting_data();
    void versionSetting();
    void wizardStates_data();
    void wizardStates();

private:
    // The update server's settings as orvendo-config writes them, and program files in the
    // installation folder.
    void installation(const QString &address);
    // Opens the login window for the dealer terminal and pins the test public key. It replaces the
    // updater start with a recording launcher, answers the login in advance and runs the start-up.
    void startDealer();
    // The texts of all messages the presenter has recorded so far. An empty list means the start
    // ran without a word to the user.
    QStringList messages() const { return m_presenter->texts(); }

    std::unique_ptr<SessionFixture> m_fixture;
    std::unique_ptr<RecordingPresenter> m_presenter;
    std::unique_ptr<HttpsServer> m_server;
    // Each updater start the wizard requested, recorded by the launcher set in startDealer instead
    // of starting a process. It is cleared in init.
    QList<update::UpdaterLaunch> m_launches;
};

void TestUpdateWizard::initTestCase()
{
    // Makes QStandardPaths return test locations, so no per-user folder of the machine is written
    // to.
    QStandardPaths::setTestModeEnabled(true);
    // The login window and the wizard both close during these tests; without this setting, closing
    // the last window would quit the application in the middle of a test.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestUpdateWizard::init()
{
    m_presenter = std::make_unique<RecordingPresenter>();
    m_fixture = std::make_unique<SessionFixture>();
    // The server reads its TLS files from the tls folder of the test data. listen() must succeed
    // before any test can use address() or port().
    m_server = std::make_unique<HttpsServer>(testdata::dir() + QStringLiteral("/tls"));
    QVERIFY(m_server->listen());
    m_launches.clear();
}

void TestUpdateWizard::cleanup()
{
    // The fixture goes first, then the server, then the presenter.
    m_fixture.reset();
    m_server.reset();
    m_presenter.reset();
}

void TestUpdateWizard::installation(const QString &address)
{
    // Holds the update server settings that ConnectWriter writes into the installation folder: the
    // address, the account and the CA file that the test server's certificate chains to.
    ConnectValues values;
    values.updateAddress = address;
    values.updateUser = QStringLiteral("bayi-guncelleme");
    values.updatePassword = sifre;
    values.updateCaFile = testdata::caFile();
    QString error;
    // On failure, QVERIFY2 reports the writer's error text.
    QVERIFY2(ConnectWriter(m_fixture->dir()).write(values, &error), qPrintable(error));
    const QDir dir(m_fixture->dir());
    // Writes the running version's program files, creating subfolders such as lib first. Each file
    // is made executable by its owner, so the installed updater can be compared and replaced.
    for (const update::PackageEntry &file : testdata::programFiles(testdata::running)) {
        QDir().mkpath(QFileInfo(dir.filePath(file.name)).path());
        QFile f(dir.filePath(file.name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file.data);
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
}

void TestUpdateWizard::startDealer()
{
    SessionFixture &f = *m_fixture;
    f.setTerminal(SessionFixture::dealerLogin);
    f.createWindow();
    // The WebUpdate object is created with the session window. The test fails here, before the key
    // or the launcher is set, if it is missing.
    WebUpdate *kit = f.session().WebUpdate;
    QVERIFY(kit);
    kit->setTrustedKey(testdata::testPublicKey());
    // Returning true reports a successful start, so the program goes on to end as it would before
    // a real updater takes over.
    kit->setLauncher([this](const update::UpdaterLaunch &launch) {
        m_launches << launch;
        return true;
    });
    // Registered before start(), because the login dialog is shown during the start-up itself.
    SessionFixture::answerLogin(QStringLiteral("120.34.001"), QStringLiteral("bayi1"));
    QVERIFY(f.start());
}

void TestUpdateWizard::goodPackageIsStagedAtLogin()
{
    SessionFixture &f = *m_fixture;
    installation(m_server->address());
    testdata::serve(*m_server, testdata::makeOffer(testdata::newer,
                                                   testdata::programFiles(testdata::newer)));
    WizardSeen seen;
    // Set up before startDealer, since the wizard opens during the start.
    driveWizard(Choice::Install, &seen);
    startDealer();

    QCOMPARE(seen.baslik, QStringLiteral("Yeni sürümü bulundu"));
    QCOMPARE(seen.gecerli, testdata::running);
    QVERIFY(seen.yeni.startsWith(testdata::newer));
    QCOMPARE(seen.notlar, QStringLiteral("Arama daha hızlı.\nSepette karton uyarısı."));
    QCOMPARE(seen.dosyalar.size(), 1);
    QVERIFY(seen.dosyalar.first().startsWith(QStringLiteral("orvendo-1.0.0.2.tar.gz")));
    QCOMPARE(seen.sonuc, QStringLiteral("Güncelleme tamamlandı ..."));

    // Handed to the updater; the login window closed without a session and without a word.
    QCOMPARE(m_launches.size(), 1);
    QVERIFY(f.programEnded());
    QVERIFY(!f.session().SessionOpen);
    QCOMPARE(messages(), QStringList());
    const update::UpdaterLaunch &launch = m_launches.first();
    const QDir dir(f.dir());
    QCOMPARE(launch.updater, dir.filePath(QStringLiteral("orvendo-updater")));
    // The staging folder is the value that follows "--source". These lookups assume each option is
    // present in the argument list.
    const QString staged = launch.arguments.at(launch.arguments.indexOf("--source") + 1);
    QCOMPARE(launch.arguments.at(launch.arguments.indexOf("--target") + 1), f.dir());
    QCOMPARE(launch.arguments.at(launch.arguments.indexOf("--pid") + 1),
             QString::number(QCoreApplication::applicationPid()));
    // The package is unpacked into a folder inside the installation folder whose name starts with
    // ".guncelleme-", not into the program files themselves.
    QVERIFY(staged.startsWith(dir.filePath(QStringLiteral(".guncelleme-"))));
    QCOMPARE(testdata::readFile(staged + QStringLiteral("/orvendo")), QByteArray("program 1.0.0.2"));
    QCOMPARE(testdata::readFile(staged + QStringLiteral("/lib/veri.txt")),
             QByteArray("kitaplık 1.0.0.2"));
    // The updater of the package has already replaced the installed one; the program itself
    // is left to the updater.
    QCOMPARE(testdata::readFile(dir.filePath(QStringLiteral("orvendo-updater"))),
             testdata::updaterScript(testdata::newer));
    QCOMPARE(testdata::readFile(dir.filePath(QStringLiteral("orvendo"))),
             QByteArray("program 1.0.0.1"));

    // The account went to the server over TLS only, and never into the log.
    QVERIFY(!m_server->requests().isEmpty());
    // Every request (control file, package and signature) must carry the same header: "Basic "
    // followed by the base64 of user, colon and password.
    for (const HttpsServer::Request &request : m_server->requests())
        QCOMPARE(request.authorization,
                 "Basic " + QByteArray("bayi-guncelleme:" + sifre.toUtf8()).toBase64());
    const QByteArray log = testdata::readFile(dir.filePath(QStringLiteral("UPDATE.LOG")));
    QVERIFY(log.contains("Paket doğrulandı"));
    QVERIFY(!log.contains(sifre.toUtf8()));
}

void TestUpdateWizard::badPackagesAreRefused_data()
{
    // kind chooses the spoiled offer in the switch below. reason is a piece of text that must
    // appear in UPDATE.LOG.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason"); // in UPDATE.LOG
    QTest::newRow("one byte changed") << 0 << "SHA-256 tutmuyor";
    QTest::newRow("one byte changed, control file to match") << 1 << "imza doğrulanamadı";
    QTest::newRow("signed by another key") << 2 << "imza doğrulanamadı";
    QTest::newRow("older package under a newer control file") << 3 << "paketin sürümü 1.0.0.0";
    QTest::newRow("entry leaving the folder") << 4 << "güvensiz yol: ../../kacak.txt";
    QTest::newRow("link entry") << 5 << "bağlantı ya da özel dosya";
    QTest::newRow("absolute entry") << 6 << "güvensiz yol: /tmp/";
    QTest::newRow("package of another build") << 7 << "paket Baskafirma yapısı için";
    QTest::newRow("signature missing") << 8 << "imza indirilemedi";
}

void TestUpdateWizard::badPackagesAreRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, reason);
    SessionFixture &f = *m_fixture;
    installation(m_server->address());
    QList<update::PackageEntry> files = testdata::programFiles(testdata::newer);
    testdata::Offer offer;
    switch (kind) {
    case 0:
    case 1:
        // Kinds 0 and 1 change one byte of the package. The flag is true only for kind 1, the row
        // whose control file is made to match.
        offer = testdata::tampered(testdata::makeOffer(testdata::newer, files), kind == 1);
        break;
    case 2:
        offer = testdata::makeOffer(testdata::newer, files, testdata::otherKey());
        break;
    case 3:
        offer = testdata::makeOffer(QStringLiteral("1.0.0.0"),
                                    testdata::programFiles(QStringLiteral("1.0.0.0")));
        offer.control.version = testdata::newer;
        break;
    case 4:
        files.append({QStringLiteral("../../kacak.txt"), "kaçak", false});
        offer = testdata::makeOffer(testdata::newer, files);
        break;
    case 5:
        files.prepend(update::PackageEntry::link(QStringLiteral("aaa-baglanti"), QStringLiteral("/etc")));
        offer = testdata::makeOffer(testdata::newer, files);
        break;
    case 6:
        // An absolute path under the temporary folder. The check after the run makes sure nothing
        // was written there.
        files.append({QDir::temp().filePath(QStringLiteral("orvendo-kacak.txt")), "kaçak", false});
        offer = testdata::makeOffer(testdata::newer, files);
        break;
    case 7:
        offer = testdata::makeOffer(testdata::newer, files, testdata::testKey(),
                                    QStringLiteral("Baskafirma"));
        break;
    case 8:
        offer = testdata::makeOffer(testdata::newer, files);
        break;
    }
    testdata::serve(*m_server, offer);
    // The offer is served complete and then its signature file is removed, so only the signature
    // download fails.
    if (kind == 8)
        m_server->removeFile(QStringLiteral("/Kestrava/") + offer.control.signature);
    // The snapshot is taken after the installation is written and before the start, so the
    // comparison afterwards covers everything the update could have touched.
    const QMap<QString, QByteArray> before = testdata::snapshot(f.dir());

    WizardSeen seen;
    driveWizard(Choice::Install, &seen);
    startDealer();

    QCOMPARE(seen.baslik, QStringLiteral("Yeni sürümü bulundu"));
    QCOMPARE(seen.sonuc, yuklenemedi);
    QVERIFY(m_launches.isEmpty());
    // An equal snapshot means no file in the program folder was added, removed or changed,
    // including any staging folder left behind.
    QCOMPARE(testdata::snapshot(f.dir()), before);
    QVERIFY(!QFileInfo::exists(QDir::temp().filePath(QStringLiteral("orvendo-kacak.txt"))));
    const QByteArray log = testdata::readFile(QDir(f.dir()).filePath(QStringLiteral("UPDATE.LOG")));
    QVERIFY2(log.contains(reason.toUtf8()), log.constData());
    // The login window closed without a session.
    QVERIFY(f.programEnded());
    QVERIFY(!f.session().SessionOpen);
}

void TestUpdateWizard::cancelStopsTheDownload()
{
    SessionFixture &f = *m_fixture;
    installation(m_server->address());
    QList<update::PackageEntry> files = testdata::programFiles(testdata::newer);
    // Random bytes do not shrink: a package that takes a while at the server's pace.
    QByteArray big(256 * 1024, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919 + (i >> 5) * 104729) & 0xFF);
    // 256 KiB of varied bytes, so the package does not shrink much when it is compressed.
    files.append({QStringLiteral("lib/buyuk.bin"), big, false});
    const testdata::Offer offer = testdata::makeOffer(testdata::newer, files);
    testdata::serve(*m_server, offer);
    // Only the package path is served slowly, so the version check is quick and the download lasts
    // long enough for the cancel.
    m_server->setSlow(QStringLiteral("/Kestrava/") + offer.control.package);
    const QMap<QString, QByteArray> before = testdata::snapshot(f.dir());

    WizardSeen seen;
    driveWizard(Choice::Cancel, &seen);
    startDealer();

    QVERIFY(seen.opened);
    QVERIFY(f.programEnded());
    QVERIFY(m_launches.isEmpty());
    QCOMPARE(testdata::snapshot(f.dir()), before);
    QVERIFY(testdata::readFile(QDir(f.dir()).filePath(QStringLiteral("UPDATE.LOG")))
                .contains("İndirme durduruldu"));
}

void TestUpdateWizard::packageManagedInstallationIsLeftAlone()
{
    SessionFixture &f = *m_fixture;
    installation(m_server->address());
    // An empty file whose name is WebUpdate::packageMarker, in the installation folder, marks an
    // installation that is managed by the system's packages.
    QFile marker(QDir(f.dir()).filePath(QLatin1String(WebUpdate::packageMarker)));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    testdata::serve(*m_server, testdata::makeOffer(testdata::newer,
                                                   testdata::programFiles(testdata::newer)));
    const QMap<QString, QByteArray> before = testdata::snapshot(f.dir());

    WizardSeen seen;
    driveWizard(Choice::Install, &seen);
    startDealer();

    QCOMPARE(seen.baslik, QStringLiteral("Yeni sürümü bulundu"));
    QVERIFY(seen.paketYonetimi);
    QVERIFY(!seen.sonrakiVar);
    QCOMPARE(testdata::snapshot(f.dir()), before);
    // Only the control file was ever requested. Neither the package nor its signature was
    // downloaded for a marked installation.
    for (const HttpsServer::Request &request : m_server->requests())
        QCOMPARE(request.path, QByteArray("/Kestrava/MOupdate.inf"));
    QVERIFY(m_launches.isEmpty());
}

void TestUpdateWizard::unreachableServerLetsLoginGoOn()
{
    SessionFixture &f = *m_fixture;
    installation(m_server->address());
    // The address is written first and the server closed afterwards, so start-up connects to a
    // port where nothing listens.
    m_server->close();
    // Lives to the end of the test, so any wizard that opened during the start would be counted
    // and closed.
    const WizardWatch wizards;
    startDealer();
    QVERIFY(f.startupFinished());
    QVERIFY(f.session().SessionOpen);
    QCOMPARE(wizards.opened, 0);
    QCOMPARE(messages(), QStringList());
}

void TestUpdateWizard::badAddressShownAtStart()
{
    SessionFixture &f = *m_fixture;
    installation(QStringLiteral("http://127.0.0.1:%1/").arg(m_server->port()));
    startDealer();
    QCOMPARE(messages().value(0), QStringLiteral("Hata : Güncelleme adresi https:// ile başlamalı: "
                                                 "http://127.0.0.1:%1")
                                      .arg(m_server->port()));
    // The first recorded message has kind 1, the same kind versionSetting expects for its failure
    // message.
    QCOMPARE(m_presenter->messages().first().kind, 1);
    // The start goes on, without updates.
    QVERIFY(f.startupFinished());
    // No request reached the server, so the address was refused before any connection was made.
    QVERIFY(m_server->requests().isEmpty());
}

void TestUpdateWizard::versionSetting_data()
{
    // versiyon is written as the VERSIYON setting. wizard says whether the start must show the
    // wizard.
    QTest::addColumn<QString>("versiyon");
    QTest::addColumn<bool>("wizard");
    QTest::newRow("equal") << "1.0.0.1" << false;
    QTest::newRow("equal with blanks") << "  1.0.0.1 " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("malformed") << "1.0.0" << false;
    QTest::newRow("text") << "v1.0.0.1" << false;
    QTest::newRow("one build higher, nothing newer on the server") << "1.0.0.2" << true;
    QTest::newRow("older") << "1.0.0.0" << true;
}

void TestUpdateWizard::versionSetting()
{
    QFETCH(QString, versiyon);
    QFETCH(bool, wizard);
    SessionFixture &f = *m_fixture;
    installation(m_server->address());
    testdata::serveControl(*m_server, testdata::running);
    f.setSetting("VERSIYON", versiyon);
    WizardSeen seen;
    // An optional, so a WizardWatch exists only in the rows where no wizard may open, and it is
    // destroyed when the test returns.
    std::optional<WizardWatch> unexpected;
    if (wizard)
        driveWizard(Choice::Install, &seen);
    else
        unexpected.emplace();
    startDealer();
    if (!wizard) {
        QVERIFY(f.startupFinished());
        QCOMPARE(unexpected->opened, 0);
        QCOMPARE(messages(), QStringList());
        return;
    }
    QCOMPARE(seen.baslik, QStringLiteral("Yeni sürüm mevcut değil."));
    QCOMPARE(messages(), QStringList{basarisiz});
    QCOMPARE(m_presenter->last().kind, 1);
    QVERIFY(f.programEnded());
    QVERIFY(!f.startupFinished());
    QVERIFY(!f.session().SessionOpen);
}

void TestUpdateWizard::wizardStates_data()
{
    // An empty value means nothing is served, and a version number means a control file announcing
    // that version.
    QTest::addColumn<QString>("served"); // "down": the server is gone
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("no connection")
        << "down" << "lblDurum" << "Sunucu veya güncelleme bağlantısı kurulamadı"
        << QStringList{"btnBaslat", "btnCikis"};
    QTest::newRow("nothing on the server") << "" << "lblBaslik"
                                           << "Sunucu da hiç bir güncelleme bulunamadı.."
                                           << QStringList{"btnCikis"};
    QTest::newRow("no new version") << "1.0.0.1" << "lblBaslik" << "Yeni sürüm mevcut değil."
                                    << QStringList{"btnCikis"};
    QTest::newRow("no files") << "1.0.0.3" << "lblBaslik"
                              << "Güncelleştirme için dosya bulunamadı."
                              << QStringList{"btnCikis"};
}

void TestUpdateWizard::wizardStates()
{
    QFETCH(QString, served);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QStringList, buttons);
    // Nothing is served for the empty row or for the "down" row.
    if (!served.isEmpty() && served != QLatin1String("down"))
        testdata::serveControl(*m_server, served);
    // Configured directly, without a session, so only the wizard's own states are tested.
    WebUpdate kit;
    update::WebUpdateConfig config;
    config.address = m_server->address();
    config.caFile = testdata::caFile();
    config.build = testdata::build;
    config.programDir = m_fixture->dir();
    config.currentVersion = testdata::running;
    kit.configure(config);
    // Closed after configure(), so the configured address points to a port where nothing listens.
    if (served == QLatin1String("down"))
        m_server->close();

    TfrmUpdateWizard wizard(kit);
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Program Güncelleme"));
    QCOMPARE(wizard.objectName(), QStringLiteral("WebUpdateWizard"));
    QCOMPARE(text(&wizard, "lblHosgeldin"),
             QStringLiteral("Mevcut uygulama güncelleştirmelerini\n kontrol etmek için Başlat'a basın"));
    wizard.show();
    // Polls the named label for up to 20 seconds. The label name is converted to Latin-1 for
    // text().
    QTRY_COMPARE_WITH_TIMEOUT(text(&wizard, label.toLatin1().constData()), shown, 20000);
    QStringList visible;
    // Object names of the visible buttons are sorted, so the comparison does not depend on the
    // order of the children.
    for (QPushButton *b : wizard.findChildren<QPushButton *>()) {
        if (b->isVisible())
            visible << b->objectName();
    }
    visible.sort();
    QCOMPARE(visible, buttons);
    if (served == QLatin1String("down")) {
        // "Başlat" tries again.
        testdata::serveControl(*m_server, testdata::running);
        // listen() may choose a new port, so the kit is configured again with the new address
        // before "btnBaslat" is clicked.
        QVERIFY(m_server->listen());
        kit.configure([&] {
            update::WebUpdateConfig again = config;
            again.address = m_server->address();
            return again;
        }());
        QTest::mouseClick(button(&wizard, "btnBaslat"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(text(&wizard, "lblBaslik"), QStringLiteral("Yeni sürüm mevcut değil."),
                                  20000);
    }
}

QTEST_MAIN(TestUpdateWizard)
#include "tst_updatewizard.moc"
