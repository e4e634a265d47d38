// Connection settings, the data module's connections, the reconnect test on a database file
// that really goes away and comes back, the session service against a real local listener,
// the lost-connection classification and the "Port Kontrol" window.

#include "core/datalistemodul.h"
#include "core/frmtransfer.h"
#include "core/hatakontrol.h"
#include "core/properties.h"
#include "core/session.h"
#include "core/common/globalnew.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// The program key of these tests and a second one, both in the program's own coding.
const QString programKey = Kodla(QStringLiteral("deneme-anahtar1"));
// A second key, so the "other key" row can show that a value ciphered under a different key does
// not decipher under programKey and gives an empty host instead of an error.
const QString otherKey = Kodla(QStringLiteral("baska-anahtar22"));

// Ciphers a clear value in the form TProperties reads from Ayarlar.ini. The default key matches
// the Build/ProgramKey that sqlServer writes, so the value deciphers back to the clear text.
QString setting(const QString &clear, const QString &key = programKey)
{
    return AyarKodla(clear, TProperties::KeyText(key));
}

// The second ciphering scheme, used for the login fields User, Password and Database.
// databaseLoginIsDeciphered shows that userName, password and database return these values as
// clear text.
QString constant(const QString &clear, const QString &key = programKey)
{
    return SabitKodla(clear, TProperties::KeyText(key));
}

// An installation folder with an Ayarlar.ini of the given raw values.
class Installation
{
public:
    // QTemporaryDir removes the folder and its Ayarlar.ini when the Installation is destroyed, so
    // each test row starts from an empty installation.
    Installation() { QVERIFY(m_dir.isValid()); }

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    // Writes one raw value without ciphering it, so tests can store bad or ciphered text as they
    // need. A false return from IniYaz fails the current test.
    void set(const QString &section, const QString &key, const QString &value)
    {
        QVERIFY(IniYaz(file(QStringLiteral("Ayarlar.ini")), section, key, value));
    }
    // A null host or port leaves that key out of the file. The hostName and port tests use this to
    // write their own raw values or to leave a key missing.
    void sqlServer(const QString &host, const QString &port)
    {
        set(QStringLiteral("Build"), QStringLiteral("ProgramKey"), programKey);
        set(QStringLiteral("Connect"), QStringLiteral("Engine"), QStringLiteral("SqlServer"));
        if (!host.isNull())
            set(QStringLiteral("Connect"), QStringLiteral("Host"), setting(host));
        if (!port.isNull())
            set(QStringLiteral("Connect"), QStringLiteral("Port"), setting(port));
    }
    // Creates the database files under "veri" and stores their names relative to the installation
    // folder. It returns the created settings so tests can rename the real order database file. It
    // writes no Build/ProgramKey and no Host.
    db::ConnectionSettings embedded()
    {
        const db::ConnectionSettings created =
            server::createDatabases(file(QStringLiteral("veri")));
        set(QStringLiteral("Connect"), QStringLiteral("Engine"), QStringLiteral("Embedded"));
        set(QStringLiteral("Connect"), QStringLiteral("OrderDatabase"),
            QStringLiteral("veri/") + QFileInfo(created.orderDatabaseFile).fileName());
        set(QStringLiteral("Connect"), QStringLiteral("ErpDatabase"),
            QStringLiteral("veri/") + QFileInfo(created.erpDatabaseFile).fileName());
        return created;
    }

private:
    QTemporaryDir m_dir;
};

// A session on an installation: the settings objects and the data module.
struct TestSession
{
    // The three settings objects are set before the data module is made, because the module is
    // given the session when it is constructed.
    explicit TestSession(const QString &programDir)
    {
        session.Properties = std::make_unique<TProperties>(programDir);
        session.ProgramUser = std::make_unique<TProgramUser>();
        session.Ayar = std::make_unique<TAyar>();
        dm = std::make_unique<TDataListeModul>(session);
    }
    Session session;
    // Members are destroyed in reverse order of declaration, so dm is destroyed before the session
    // it was given.
    std::unique_ptr<TDataListeModul> dm;
};

// A real listener for the session service on the loopback address.
class ServiceListener
{
public:
    // Port 0 lets the system pick a free port, and port() reports the chosen one to the test.
    ServiceListener()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        // One newConnection signal may cover several clients, so the loop drains every pending
        // one. It counts each client, remembers the last one, and appends all the bytes it reads
        // to received, so tests compare the whole stream.
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                m_last = socket;
                QObject::connect(socket, &QTcpSocket::readyRead,
                                 [this, socket] { received += socket->readAll(); });
            }
        });
    }
    int port() const { return m_server.serverPort(); }
    // Closes only the most recent client, from the server side. This is how tests make the service
    // drop the client.
    void dropClient()
    {
        if (m_last)
            m_last->disconnectFromHost();
    }
    void stop() { m_server.close(); }

    QByteArray received;
    int connections = 0;

private:
    QTcpServer m_server;
    QTcpSocket *m_last = nullptr;
};

} // namespace

// Each slot is one test case. A slot ending in _data supplies the rows for the test of the same
// name.
class TestConnections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void hostName_data();
    void hostName();
    void servisHost_data();
    void servisHost();
    void port_data();
    void port();
    void missingIniFile();
    void databaseLoginIsDeciphered();
    void sessionTag();
    void sqlServerSettings();
    void badInputFailsCleanly_data();
    void badInputFailsCleanly();
    void netsisFailureIsShown();
    void netsisOnEmbeddedDatabase();

    void hataKontrol_data();
    void hataKontrol();
    void hataKontrolOnDbErrors();

    void reconnectSucceedsSilently();
    void reconnectFailsOnceThenEnds();
    void reconnectAfterDatabaseComesBack();

    void announce_data();
    void announce();
    void keepAliveAndReconnect();
    void serviceUnusedWhileZelkorHost();
    void serviceDownIsQuiet();
    void reconnectTestAnnouncesSession();

    void portKontrolWindow();

private:
    // Read once in initTestCase. Every expected session tag and application name ends with this
    // version.
    QString m_version;
};

void TestConnections::initTestCase()
{
    // initTestCase runs once before all other slots, so server::install and the version lookup
    // happen before any test.
    server::install();
    m_version = TDataListeModul::programVersion();
    QVERIFY(!m_version.isEmpty());
    // setting() and constant() both depend on KeyText(programKey), so this check guards every
    // ciphered value in the file.
    QVERIFY(!TProperties::KeyText(programKey).isEmpty());
}

// With local set, GetHostName reads Host_Local; otherwise it reads Host. A name with a backslash
// instance passes through unchanged. A missing value, an undecipherable value or a value under the
// wrong key all give an empty string.
void TestConnections::hostName_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("hostLocal");
    QTest::addColumn<bool>("local");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << setting("sql.ornek.com") << setting("192.168.1.5") << false
                           << "sql.ornek.com";
    QTest::newRow("local") << setting("sql.ornek.com") << setting("192.168.1.5") << true
                           << "192.168.1.5";
    QTest::newRow("instance") << setting("SRV01\\SQLEXPRESS") << QString() << false
                              << "SRV01\\SQLEXPRESS";
    QTest::newRow("empty") << QString() << QString() << false << "";
    QTest::newRow("not base64 cipher") << "bu-bir-sifre-degil" << QString() << false << "";
    QTest::newRow("other key") << setting("sql.ornek.com", otherKey) << QString() << false << "";
}

void TestConnections::hostName()
{
    QFETCH(QString, host);
    QFETCH(QString, hostLocal);
    QFETCH(bool, local);
    QFETCH(QString, expected);

    Installation inst;
    inst.sqlServer(QString(), QString());
    // sqlServer wrote no host, so these raw values are the only ones present. Host_Local is
    // written even when the row leaves it null.
    inst.set("Connect", "Host", host);
    inst.set("Connect", "Host_Local", hostLocal);
    TProperties props(inst.path());
    QVERIFY(!props.FLocalConnection); // false at creation
    props.SetLocalConnection(local);
    QCOMPARE(props.GetHostName(), expected);

    // Nothing is kept: the file is read on every use.
    inst.set("Connect", local ? "Host_Local" : "Host", setting("yeni.ornek.com"));
    // The key rewritten above is chosen by local, so the changed value is the one GetHostName
    // actually reads.
    QCOMPARE(props.GetHostName(), QStringLiteral("yeni.ornek.com"));
}

void TestConnections::servisHost_data()
{
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("expected");

    QTest::newRow("whole value") << "Kestrava" << "SRV01\\SQLEXPRESS" << "SRV01\\SQLEXPRESS";
    QTest::newRow("stripping build") << TProperties::servisHostStripBuild() << "SRV01\\SQLEXPRESS"
                                     << "SRV01";
    QTest::newRow("stripping build, no instance") << TProperties::servisHostStripBuild()
                                                  << "10.0.0.4" << "10.0.0.4";
}

void TestConnections::servisHost()
{
    QFETCH(QString, build);
    QFETCH(QString, host);
    QFETCH(QString, expected);

    Installation inst;
    inst.sqlServer(host, QStringLiteral("1444"));
    TProperties props(inst.path());
    props.FCompanyBr = build;
    QCOMPARE(props.GetServisHost(), expected);
    // Stripping applies only to the service host; GetHostName still returns the full value.
    QCOMPARE(props.GetHostName(), host);
}

void TestConnections::port_data()
{
    QTest::addColumn<QString>("port");        // null: key missing
    QTest::addColumn<QString>("defaultPort"); // null: no build default
    QTest::addColumn<int>("expected");        // 0: a conversion error

    // A Port value takes priority. If Port is missing, Build/DefaultPort is used, and if both are
    // missing the result is 1433. "70000" is above 65535, so like "abc" it is a conversion error.
    QTest::newRow("set") << setting("1444") << QString() << 1444;
    QTest::newRow("missing, build default") << QString() << setting("1500") << 1500;
    QTest::newRow("missing, no default") << QString() << QString() << 1433;
    QTest::newRow("not a number") << setting("abc") << QString() << 0;
    QTest::newRow("out of range") << setting("70000") << QString() << 0;
    QTest::newRow("undecipherable") << "xxxx" << QString() << 0;
}

void TestConnections::port()
{
    QFETCH(QString, port);
    QFETCH(QString, defaultPort);
    QFETCH(int, expected);

    Installation inst;
    inst.sqlServer(QStringLiteral("srv"), QString());
    if (!port.isNull())
        inst.set("Connect", "Port", port);
    if (!defaultPort.isNull())
        inst.set("Build", "DefaultPort", defaultPort);
    TProperties props(inst.path());
    // Rows that expect 0 are the ones where GetPort throws std::invalid_argument instead of
    // returning a number.
    if (expected == 0)
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, props.GetPort());
    else
        QCOMPARE(props.GetPort(), expected);
}

// Without Ayarlar.ini, TProperties still constructs and falls back to an empty host, the SqlServer
// engine, an empty program key and ZelkorHost set to true.
void TestConnections::missingIniFile()
{
    QTemporaryDir empty;
    TProperties props(empty.path());
    QCOMPARE(props.GetHostName(), QString());
    QCOMPARE(props.engine(), db::Engine::SqlServer);
    QVERIFY(props.FProgramKey.isEmpty());
    QVERIFY(props.ZelkorHost);
}

// The password contains ';' and '}', which have meaning in ODBC connection strings, and a
// non-ASCII letter. The round trip must keep all of them exactly.
void TestConnections::databaseLoginIsDeciphered()
{
    Installation inst;
    inst.sqlServer(QStringLiteral("srv"), QStringLiteral("1433"));
    inst.set("Connect", "User", constant("b2buser"));
    inst.set("Connect", "Password", constant("Gizli;Şifre}1"));
    inst.set("Connect", "Database", constant("B2BDB"));
    TProperties props(inst.path());
    QCOMPARE(props.userName(), QStringLiteral("b2buser"));
    QCOMPARE(props.password(), QStringLiteral("Gizli;Şifre}1"));
    QCOMPARE(props.database(), QStringLiteral("B2BDB"));
    // The stored form is not the clear text.
    QVERIFY(!props.FPassword.contains(QStringLiteral("Gizli")));
}

void TestConnections::sessionTag()
{
    QCOMPARE(TDataListeModul::sessionTag(QStringLiteral("K42"), 2, QStringLiteral("3.1.0.57")),
             QStringLiteral("K42.t2.v3.1.0.57"));
}

void TestConnections::sqlServerSettings()
{
    Installation inst;
    inst.sqlServer(QStringLiteral("SRV01\\SQLEXPRESS"), QStringLiteral("1444"));
    inst.set("Connect", "User", constant("b2buser"));
    inst.set("Connect", "Password", constant("sifre"));
    inst.set("Connect", "Database", constant("B2BDB"));
    TestSession s(inst.path());
    // sirketSettings combines the deciphered properties with the session tag, which becomes
    // applicationName. The 5-second connect timeout also shows up as the default timeout of both
    // connections.
    const db::ConnectionSettings settings = s.dm->sirketSettings(QStringLiteral("K42"), 2);
    QCOMPARE(settings.engine, db::Engine::SqlServer);
    QCOMPARE(settings.host, QStringLiteral("SRV01\\SQLEXPRESS"));
    QCOMPARE(settings.port, 1444);
    QCOMPARE(settings.user, QStringLiteral("b2buser"));
    QCOMPARE(settings.password, QStringLiteral("sifre"));
    QCOMPARE(settings.database, QStringLiteral("B2BDB"));
    QCOMPARE(settings.applicationName, QStringLiteral("K42.t2.v") + m_version);
    QCOMPARE(settings.connectTimeoutSeconds, 5);
    QCOMPARE(s.dm->dbSirket().defaultTimeout(), 5);
    QCOMPARE(s.dm->dbNetsis().defaultTimeout(), 5);
    // The ODBC string must carry both the instance name and the port. QVERIFY2 prints the string
    // if the check fails.
    const QString odbc = db::odbcConnectionString(settings);
    QVERIFY2(odbc.contains(QStringLiteral("SRV01\\SQLEXPRESS")), qPrintable(odbc));
    QVERIFY2(odbc.contains(QStringLiteral("1444")), qPrintable(odbc));
}

// Every row makes SirketAc fail before a connection opens: a port that is not a number, an empty
// host, a host that does not decipher, or no Ayarlar.ini at all.
void TestConnections::badInputFailsCleanly_data()
{
    QTest::addColumn<QString>("host"); // null: missing
    QTest::addColumn<QString>("port");
    QTest::addColumn<bool>("writeIni");

    QTest::newRow("port not a number") << setting("127.0.0.1") << setting("12a4") << true;
    QTest::newRow("empty host") << QString() << setting("1433") << true;
    QTest::newRow("undecipherable host") << "QUJDREVGR0g=" << setting("1433") << true;
    QTest::newRow("no Ayarlar.ini") << QString() << QString() << false;
}

void TestConnections::badInputFailsCleanly()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(bool, writeIni);

    Installation inst;
    // With writeIni false the folder stays empty, so TProperties runs on its defaults.
    if (writeIni) {
        inst.sqlServer(QString(), QString());
        if (!host.isNull())
            inst.set("Connect", "Host", host);
        inst.set("Connect", "Port", port);
    }
    // The presenter is made before the session, so any message shown while SirketAc runs is
    // recorded.
    RecordingPresenter presenter;
    TestSession s(inst.path());
    QString error;
    // The failure comes back only through the return value and the error text. The connection
    // stays closed and nothing is shown.
    QVERIFY(!s.dm->SirketAc(QStringLiteral("K42"), 1, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!s.dm->dbSirket().isOpen());
    QVERIFY(presenter.messages().isEmpty()); // the login window tells the user
}

void TestConnections::netsisFailureIsShown()
{
    Installation inst;
    inst.sqlServer(QStringLiteral("srv"), QStringLiteral("1433"));
    RecordingPresenter presenter;
    TestSession s(inst.path());
    // Clearing vtHostName makes NetsisAc fail without needing a real server.
    s.session.Properties->vtHostName.clear();
    QVERIFY(!s.dm->NetsisAc());
    // The failure is shown to the user exactly once, with kind 1. The text starts with the fixed
    // prefix and goes on with the error text.
    QCOMPARE(presenter.messages().size(), 1);
    const QString prefix = QStringLiteral("Netsis Server'e bağlanamadı !...");
    QVERIFY(presenter.last().text.startsWith(prefix));
    QVERIFY(presenter.last().text.size() > prefix.size()); // followed by the error text
    QCOMPARE(presenter.last().kind, 1);
    QVERIFY(!s.dm->dbNetsis().isOpen());
}

void TestConnections::netsisOnEmbeddedDatabase()
{
    Installation inst;
    inst.embedded();
    RecordingPresenter presenter;
    TestSession s(inst.path());
    QVERIFY(s.dm->NetsisAc());
    QVERIFY(s.dm->dbNetsis().isOpen());
    // On the embedded engine this connection opens and uses "B2B" as its application name, not the
    // session tag.
    QCOMPARE(s.dm->dbNetsis().settings().applicationName, QStringLiteral("B2B"));
    QVERIFY(presenter.messages().isEmpty());
}

// The match is case-sensitive and may occur anywhere in the text. Among socket errors only 10053
// and 10054 count as a lost connection, so a lower-case "socket error # 10054" and "Socket Error #
// 10061" do not.
void TestConnections::hataKontrol_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("lost");

    QTest::newRow("parameter object") << "Hata: Parametre nesnesi hatalı tanımlanmış. Tekrar"
                                      << true;
    QTest::newRow("closed dataset") << "Cannot perform: cannot perform this operation on a "
                                       "closed dataset" << true;
    QTest::newRow("DBNETLIB") << "[DBNETLIB][ConnectionWrite (send()).]General network error."
                              << true;
    QTest::newRow("Bağlantı") << "SQL Server: Bağlantı başarısız oldu." << true;
    QTest::newRow("10053") << "Socket Error # 10053 Software caused connection abort." << true;
    QTest::newRow("10054 inside a sentence") << "While reading: Socket Error # 10054 by peer"
                                             << true;
    QTest::newRow("case differs") << "socket error # 10054" << false;
    QTest::newRow("other socket error") << "Socket Error # 10061" << false;
    QTest::newRow("ordinary error") << "Sütun bulunamadı: STOK_KODU" << false;
    QTest::newRow("empty") << "" << false;
}

void TestConnections::hataKontrol()
{
    QFETCH(QString, message);
    QFETCH(bool, lost);
    QCOMPARE(HataKontrol(message), lost);
    // The plain string and a std::runtime_error carrying the same text, wrapped in an
    // exception_ptr, must be classified the same way.
    QCOMPARE(HataKontrol(std::make_exception_ptr(std::runtime_error(message.toStdString()))),
             lost);
}

void TestConnections::hataKontrolOnDbErrors()
{
    // The LostConnection kind counts as lost whatever the text says, and the default kind does
    // not. A null exception_ptr and a thrown int both give false instead of an exception.
    QVERIFY(HataKontrol(db::DbError(QStringLiteral("dosya yok"),
                                    db::DbError::Kind::LostConnection)));
    QVERIFY(!HataKontrol(db::DbError(QStringLiteral("sözdizimi hatası"))));
    QVERIFY(!HataKontrol(std::exception_ptr()));
    QVERIFY(!HataKontrol(std::make_exception_ptr(42)));
}

void TestConnections::reconnectSucceedsSilently()
{
    Installation inst;
    inst.embedded();
    RecordingPresenter presenter;
    TestSession s(inst.path());
    s.session.SessionOpen = true;
    QVERIFY(s.dm->SirketAc(QStringLiteral("K42"), 1));
    // The spy is created after SirketAc, so it counts only the signals emitted by BaglantiKontrol.
    QSignalSpy lost(s.dm.get(), &TDataListeModul::baglantiKoptu);
    // With the database file in place the check passes quietly: the connection and the session
    // stay open, no message is shown and no signal is emitted.
    QVERIFY(s.dm->BaglantiKontrol());
    QVERIFY(s.dm->dbSirket().isOpen());
    QVERIFY(s.session.SessionOpen);
    QVERIFY(presenter.messages().isEmpty());
    QCOMPARE(lost.size(), 0);
    // The reopened connection answers.
    QVERIFY(s.dm->dbSirket().query(QStringLiteral("SELECT 1 AS BIR")).rowCount() == 1);
}

void TestConnections::reconnectFailsOnceThenEnds()
{
    Installation inst;
    const db::ConnectionSettings files = inst.embedded();
    RecordingPresenter presenter;
    TestSession s(inst.path());
    s.session.SessionOpen = true;
    QVERIFY(s.dm->SirketAc(QStringLiteral("K42"), 1));
    QSignalSpy lost(s.dm.get(), &TDataListeModul::baglantiKoptu);

    // The database goes away under the open connection (for the embedded engine: its file).
    const QString away = inst.file(QStringLiteral("tasindi.db"));
    // For the embedded engine, moving the order database file while the connection is open is how
    // the loss is produced.
    QVERIFY(QFile::rename(files.orderDatabaseFile, away));

    // The check fails, clears SessionOpen, emits baglantiKoptu once and shows exactly one message
    // of kind 1.
    QVERIFY(!s.dm->BaglantiKontrol());
    QVERIFY(!s.session.SessionOpen);
    QCOMPARE(lost.size(), 1);
    const QList<RecordingPresenter::Message> expected = {
        {QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"), 1}};
    QCOMPARE(presenter.messages(), expected);

    // A second failing operation does not tell the user again.
    QVERIFY(!s.dm->BaglantiKontrol());
    // A second failed check adds no message and no signal, so the user hears about a lost session
    // only once.
    QCOMPARE(presenter.messages().size(), 1);
    QCOMPARE(lost.size(), 1);
    QVERIFY(QFile::rename(away, files.orderDatabaseFile));
}

void TestConnections::reconnectAfterDatabaseComesBack()
{
    Installation inst;
    const db::ConnectionSettings files = inst.embedded();
    RecordingPresenter presenter;
    TestSession s(inst.path());
    QVERIFY(s.dm->SirketAc(QStringLiteral("K42"), 1));
    const QString away = inst.file(QStringLiteral("tasindi.db"));
    // The connection is closed before the file moves, so this test is about reopening, not about a
    // loss under an open connection.
    s.dm->dbSirket().close();
    QVERIFY(QFile::rename(files.orderDatabaseFile, away));
    // While away the connection cannot be opened ...
    QVERIFY_THROWS_EXCEPTION(db::DbError, s.dm->dbSirket().open());
    // ... and once it is back the watchdog reconnects without a word.
    QVERIFY(QFile::rename(away, files.orderDatabaseFile));
    // Once the file is back, BaglantiKontrol reopens the connection without showing anything.
    QVERIFY(s.dm->BaglantiKontrol());
    QVERIFY(s.dm->dbSirket().isOpen());
    QVERIFY(presenter.messages().isEmpty());
}

void TestConnections::announce_data()
{
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<QString>("cariKodu");
    QTest::addColumn<QString>("plasiyerKodu");
    QTest::addColumn<int>("terminal");
    QTest::addColumn<QString>("code");

    // Plasiyermi "H" announces CariKodu and "E" announces PlasiyerKodu. For example, the dealer
    // row sends "120.01.001.t3.v" followed by the version and CRLF.
    QTest::newRow("dealer") << "H" << "120.01.001" << "" << 3 << "120.01.001";
    QTest::newRow("representative") << "E" << "120.01.001" << "P07" << 1 << "P07";
}

void TestConnections::announce()
{
    QFETCH(QString, plasiyermi);
    QFETCH(QString, cariKodu);
    QFETCH(QString, plasiyerKodu);
    QFETCH(int, terminal);
    QFETCH(QString, code);

    ServiceListener listener;
    Installation inst;
    inst.sqlServer(QStringLiteral("127.0.0.1"), QStringLiteral("1433"));
    TestSession s(inst.path());
    // With ZelkorHost true the service is never contacted, as serviceUnusedWhileZelkorHost shows,
    // so these tests turn it off.
    s.session.Properties->ZelkorHost = false;
    s.session.ProgramUser->Plasiyermi = plasiyermi;
    s.session.ProgramUser->CariKodu = cariKodu;
    s.session.ProgramUser->PlasiyerKodu = plasiyerKodu;
    s.session.ProgramUser->TerninalNo = terminal;
    s.dm->setServicePort(listener.port());

    s.dm->AppUserKontrol();
    const QByteArray line = (code + QStringLiteral(".t%1.v").arg(terminal) + m_version).toLatin1()
                            + "\r\n";
    // The socket works asynchronously, so QTRY_COMPARE keeps processing events until the line
    // arrives or its timeout runs out.
    QTRY_COMPARE(listener.received, line);
    QCOMPARE(listener.connections, 1);
}

void TestConnections::keepAliveAndReconnect()
{
    ServiceListener listener;
    Installation inst;
    inst.sqlServer(QStringLiteral("127.0.0.1"), QStringLiteral("1433"));
    TestSession s(inst.path());
    s.session.Properties->ZelkorHost = false;
    s.session.ProgramUser->CariKodu = QStringLiteral("C1");
    s.dm->setServicePort(listener.port());

    // The timer runs every minute. The test calls tmrKontrolTimer directly instead of waiting for
    // it.
    s.dm->startKeepAlive();
    QVERIFY(s.dm->tmrKontrol()->isActive());
    QCOMPARE(s.dm->tmrKontrol()->interval(), 60000);

    // First tick: not connected yet, so the session is announced.
    s.dm->tmrKontrolTimer();
    // No terminal is set here, yet the tag shows t1.
    const QByteArray identity = "C1.t1.v" + m_version.toLatin1() + "\r\n";
    QTRY_COMPARE(listener.received, identity);
    QTRY_VERIFY(s.dm->serviceConnected());
    // Next tick: the keep-alive line.
    s.dm->tmrKontrolTimer();
    // Once connected, a tick sends only "PNG\r\n" and does not repeat the identity.
    QTRY_COMPARE(listener.received, identity + "PNG\r\n");

    // The service drops the client; the next tick connects and announces again.
    listener.dropClient();
    QTRY_VERIFY(!s.dm->serviceConnected());
    s.dm->tmrKontrolTimer();
    // After the server drops the client, the next tick makes a new connection, the second one
    // counted, and sends the identity again instead of the keep-alive line.
    QTRY_COMPARE(listener.received, identity + "PNG\r\n" + identity);
    QCOMPARE(listener.connections, 2);

    // Stops the timer and disconnects the client.
    s.dm->stopSessionService();
    QVERIFY(!s.dm->tmrKontrol()->isActive());
    QTRY_VERIFY(!s.dm->serviceConnected());
}

void TestConnections::serviceUnusedWhileZelkorHost()
{
    ServiceListener listener;
    Installation inst;
    inst.sqlServer(QStringLiteral("127.0.0.1"), QStringLiteral("1433"));
    TestSession s(inst.path());
    // Also the default when there is no Ayarlar.ini at all, as missingIniFile shows.
    QVERIFY(s.session.Properties->ZelkorHost); // the shipped configuration
    s.dm->setServicePort(listener.port());
    s.dm->AppUserKontrol();
    QCOMPARE(s.dm->TCPClient()->state(), QAbstractSocket::UnconnectedState);
    s.dm->startKeepAlive();
    // Under ZelkorHost the announce is skipped, the timer never starts, and even a manual tick
    // leaves the client unconnected.
    QVERIFY(!s.dm->tmrKontrol()->isActive());
    s.dm->tmrKontrolTimer();
    QCOMPARE(s.dm->TCPClient()->state(), QAbstractSocket::UnconnectedState);
}

void TestConnections::serviceDownIsQuiet()
{
    int freePort = 0;
    {
        ServiceListener listener;
        // The listener is destroyed when the block ends, so nothing listens on this port any more
        // and connecting to it fails.
        freePort = listener.port();
    }
    Installation inst;
    inst.sqlServer(QStringLiteral("127.0.0.1"), QStringLiteral("1433"));
    RecordingPresenter presenter;
    TestSession s(inst.path());
    s.session.Properties->ZelkorHost = false;
    s.dm->setServicePort(freePort);
    s.dm->AppUserKontrol();
    QTRY_COMPARE(s.dm->TCPClient()->state(), QAbstractSocket::UnconnectedState);
    s.dm->tmrKontrolTimer();
    QTRY_COMPARE(s.dm->TCPClient()->state(), QAbstractSocket::UnconnectedState);
    // A refused connection returns the client to the unconnected state without showing the user
    // anything.
    QVERIFY(presenter.messages().isEmpty());
}

void TestConnections::reconnectTestAnnouncesSession()
{
    ServiceListener listener;
    Installation inst;
    inst.embedded();
    // embedded() writes neither ProgramKey nor Host, so they are added here with the host on the
    // loopback address where the listener runs.
    inst.set("Build", "ProgramKey", programKey);
    inst.set("Connect", "Host", setting("127.0.0.1"));
    TestSession s(inst.path());
    s.session.Properties->ZelkorHost = false;
    s.session.ProgramUser->CariKodu = QStringLiteral("C9");
    s.dm->setServicePort(listener.port());
    QVERIFY(s.dm->SirketAc(QStringLiteral("C9"), 1));
    QVERIFY(s.dm->BaglantiKontrol());
    // A successful BaglantiKontrol also announces the session to the service.
    QTRY_COMPARE(listener.received, "C9.t1.v" + m_version.toLatin1() + "\r\n");
}

void TestConnections::portKontrolWindow()
{
    // A real listener whose port is written to Connect/Port, so the SQL port check finds that port
    // open.
    ServiceListener sqlPort;
    int closedPort = 0;
    {
        ServiceListener gone;
        closedPort = gone.port();
    }
    Installation inst;
    inst.sqlServer(QStringLiteral("127.0.0.1"), QString::number(sqlPort.port()));
    TProperties props(inst.path());
    TfrmTransfer window(props);
    QCOMPARE(window.windowTitle(), QStringLiteral("Port Kontrol"));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // The service port is set to the closed port before show(), and the results are read right
    // after show().
    window.setServicePort(closedPort);
    window.show();
    QVERIFY(window.sqlPortAcik());
    QVERIFY(!window.zelkorPortAcik());
    // Each result is also exposed as the "acik" property of its image widget.
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("imgSqlPort"))->property("acik"), true);
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("imgZelkorPort"))->property("acik"),
             false);

    // A port that is not a number answers nowhere.
    inst.set("Connect", "Port", setting("x1"));
    // The window reads the port again and finds the "x1" just written. A port that is not a number
    // is reported as closed instead of passing on the exception GetPort throws.
    window.runTests();
    QVERIFY(!window.sqlPortAcik());
    auto *ok = window.findChild<QWidget *>(QStringLiteral("btnTamam"));
    QVERIFY(ok);
    // Clicking btnTamam hides the window.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestConnections)
#include "tst_connections.moc"
