// The SQL Server side of the data layer that can be tested without a SQL Server: the ODBC
// connection strings of dbSirket and dbNetsis, the procedure-object batch, the lost-connection
// classification, and what the real FreeTDS driver says when the server is not there.

#include "platform/db/connection.h"
#include "platform/db/connectionsettings.h"
#include "platform/db/dberror.h"
#include "platform/db/odbcaccess.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QTcpServer>
#include <QtTest>

using db::ConnectionSettings;
using db::DbError;
using db::ProcParam;
using db::ProcParams;

// Registering these types lets them be QTest data columns and be carried through QFETCH.
Q_DECLARE_METATYPE(db::ProcParams)
Q_DECLARE_METATYPE(DbError::Kind)

namespace {

// Builds SQL Server settings from plain values, with the driver defaulting to "FreeTDS".
// Encryption, CA file and connect timeout keep their defaults unless a test sets them afterwards.
ConnectionSettings sqlServer(const QString &host, int port, const QString &database,
                             const QString &user, const QString &password,
                             const QString &application, const QString &driver = "FreeTDS")
{
    ConnectionSettings settings;
    settings.engine = db::Engine::SqlServer;
    settings.host = host;
    settings.port = port;
    settings.database = database;
    settings.user = user;
    settings.password = password;
    settings.applicationName = application;
    settings.odbcDriver = driver;
    return settings;
}

// Reads a connection string the way the ODBC driver manager does: KEY=value pairs separated by
// ';', a value in braces may hold anything, '}}' inside braces is one '}'.
QList<QPair<QString, QString>> parseConnectionString(const QString &text)
{
    // Pairs are kept in order and duplicates are kept, so tests can compare the exact key
    // sequence.
    QList<QPair<QString, QString>> pairs;
    int i = 0;
    while (i < text.size()) {
        // Parsing stops when no '=' is left; trailing text without one is dropped.
        const int equals = int(text.indexOf(u'=', i));
        if (equals < 0)
            break;
        // The key is everything since the previous separator, untrimmed.
        const QString key = text.mid(i, equals - i);
        QString value;
        i = equals + 1;
        // A value that opens with '{' runs to its closing brace, so ';' and '=' inside it stay
        // part of the value.
        if (i < text.size() && text.at(i) == u'{') {
            ++i;
            while (i < text.size()) {
                if (text.at(i) == u'}') {
                    // A doubled brace stands for one '}'. For example "{n}}s}" yields n}s and
                    // leaves i just past the final '}'.
                    if (i + 1 < text.size() && text.at(i + 1) == u'}') {
                        value += u'}';
                        i += 2;
                        continue;
                    }
                    // A single '}' closes the value.
                    ++i;
                    break;
                }
                value += text.at(i++);
            }
        } else {
            // An unbraced value runs to the next ';' or the end of the text.
            while (i < text.size() && text.at(i) != u';')
                value += text.at(i++);
        }
        pairs.append({key, value});
        // The separator is skipped so the next key starts at its first character.
        if (i < text.size() && text.at(i) == u';')
            ++i;
    }
    return pairs;
}

// True only if the QODBC plugin loads and /etc/odbcinst.ini declares a [FreeTDS] section. The file
// is read only when the earlier checks pass.
bool freeTdsAvailable()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")) &&
           QFile::exists(QStringLiteral("/etc/odbcinst.ini")) && [] {
               QFile file(QStringLiteral("/etc/odbcinst.ini"));
               return file.open(QIODevice::ReadOnly) && file.readAll().contains("[FreeTDS]");
           }();
}

} // namespace

// Most tests here check pure functions of ConnectionSettings or error text. The three driver tests
// run only where QODBC with FreeTDS is installed, and then talk to local sockets only.
class tst_DbOdbc : public QObject
{
    Q_OBJECT

private slots:
    void connectionString_data();
    void connectionString();
    void valuesCannotAddKeys_data();
    void valuesCannotAddKeys();
    void loginTimeoutOption();
    void caFileNamesAConfigurationSection_data();
    void caFileNamesAConfigurationSection();
    void driverReadsTheCaFileSection();

    void lostConnectionText_data();
    void lostConnectionText();
    void odbcErrorKind_data();
    void odbcErrorKind();

    void procedureBatch_data();
    void procedureBatch();
    void procedureBatchRefuses_data();
    void procedureBatchRefuses();

    void closedSqlServerConnection();
    void driverSaysServerUnreachable();
    void driverReachesTheConfiguredServer();
};

void tst_DbOdbc::connectionString_data()
{
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QString>("expected");

    // Every user-supplied value is wrapped in braces, so the ';' in the password stays inside PWD.
    // FreeTDS also gets fixed ClientCharset and TDS_Version keys, and Encryption=request when no
    // level is set.
    QTest::newRow("dbSirket, session tag as application name")
        << sqlServer("sql.bayi.example", 1433, "B2BSIPARIS", "b2buser", "Gizli;1",
                     "K42.t2.v3.1.0.57")
        << "DRIVER={FreeTDS};SERVER={sql.bayi.example};PORT={1433};DATABASE={B2BSIPARIS};"
           "UID={b2buser};PWD={Gizli;1};APP={K42.t2.v3.1.0.57};ClientCharset=UTF-8;TDS_Version=7.4;"
           "Encryption=request";
    // A backslash instance name passes through inside SERVER, and the explicit port still gets its
    // own key.
    QTest::newRow("dbSirket, server with an instance name")
        << sqlServer("10.0.0.5\\SQLEXPRESS", 1500, "B2B", "u", "p", "P7.t1.v1.0.0.1")
        << "DRIVER={FreeTDS};SERVER={10.0.0.5\\SQLEXPRESS};PORT={1500};DATABASE={B2B};UID={u};"
           "PWD={p};APP={P7.t1.v1.0.0.1};ClientCharset=UTF-8;TDS_Version=7.4;"
           "Encryption=request";
    // With port 0, a ",1444" suffix on the host is split off into PORT. The '}' in the password is
    // doubled to "}}".
    QTest::newRow("dbNetsis, port carried by the host, application B2B")
        << sqlServer("erp.example,1444", 0, "NETSIS2024", "netsis", "n}s", "B2B")
        << "DRIVER={FreeTDS};SERVER={erp.example};PORT={1444};DATABASE={NETSIS2024};"
           "UID={netsis};PWD={n}}s};APP={B2B};ClientCharset=UTF-8;TDS_Version=7.4;"
           "Encryption=request";
    // With no port anywhere the PORT key is left out. An empty password still appears, as PWD={}.
    QTest::newRow("dbNetsis, no port at all")
        << sqlServer("erp.example", 0, "NETSIS2024", "netsis", "", "B2B")
        << "DRIVER={FreeTDS};SERVER={erp.example};DATABASE={NETSIS2024};UID={netsis};PWD={};"
           "APP={B2B};ClientCharset=UTF-8;TDS_Version=7.4;"
           "Encryption=request";
    // Other drivers take the port joined to the host as "host,port". They get no FreeTDS-only keys
    // and, at the default level, no encryption key.
    QTest::newRow("native driver takes host,port")
        << sqlServer("sql.bayi.example", 1433, "B2B", "u", "p", "B2B",
                     "ODBC Driver 18 for SQL Server")
        << "DRIVER={ODBC Driver 18 for SQL Server};SERVER={sql.bayi.example,1433};DATABASE={B2B};"
           "UID={u};PWD={p};APP={B2B}";
    ConnectionSettings required = sqlServer("h", 1433, "d", "u", "p", "a");
    required.encryption = "require";
    QTest::newRow("encryption required")
        << required
        << "DRIVER={FreeTDS};SERVER={h};PORT={1433};DATABASE={d};UID={u};PWD={p};APP={a};"
           "ClientCharset=UTF-8;TDS_Version=7.4;Encryption=require";
    ConnectionSettings off = required;
    // The level is trimmed and lowercased, so " OFF " becomes off.
    off.encryption = " OFF ";
    QTest::newRow("encryption off")
        << off
        << "DRIVER={FreeTDS};SERVER={h};PORT={1433};DATABASE={d};UID={u};PWD={p};APP={a};"
           "ClientCharset=UTF-8;TDS_Version=7.4;Encryption=off";
    ConnectionSettings unknown = required;
    // An unrecognised level such as this misspelling falls back to require, the strict choice, not
    // to the request default.
    unknown.encryption = "reqiure";
    QTest::newRow("a level it does not know is required")
        << unknown
        << "DRIVER={FreeTDS};SERVER={h};PORT={1433};DATABASE={d};UID={u};PWD={p};APP={a};"
           "ClientCharset=UTF-8;TDS_Version=7.4;Encryption=require";
    ConnectionSettings native = sqlServer("h", 1433, "d", "u", "p", "a", "SQL Server");
    native.encryption = "require";
    native.caFile = "/etc/ssl/ca.pem"; // the native driver checks against the system store
    QTest::newRow("native driver, encryption required")
        << native << "DRIVER={SQL Server};SERVER={h,1433};DATABASE={d};UID={u};PWD={p};APP={a};"
                     "Encrypt=yes";
#ifndef Q_OS_WIN
    // A null driver name falls back to FreeTDS on platforms other than Windows.
    QTest::newRow("default driver on this platform")
        << sqlServer("h", 1433, "d", "u", "p", "a", QString())
        << "DRIVER={FreeTDS};SERVER={h};PORT={1433};DATABASE={d};UID={u};PWD={p};APP={a};"
           "ClientCharset=UTF-8;TDS_Version=7.4;"
           "Encryption=request";
#endif
}

void tst_DbOdbc::connectionString()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QString, expected);
    QCOMPARE(db::odbcConnectionString(settings), expected);
}

void tst_DbOdbc::valuesCannotAddKeys_data()
{
    QTest::addColumn<QString>("value");
    // Each value tries to end its field early or start a new key.
    QTest::newRow("semicolon and key") << "x;DRIVER={evil};SERVER=evil";
    QTest::newRow("closing brace") << "a}b}}c}";
    QTest::newRow("braces and equals") << "{=};{";
    QTest::newRow("Turkish letters and blanks") << " Şifre ğüı ";
}

void tst_DbOdbc::valuesCannotAddKeys()
{
    QFETCH(QString, value);
    // The same value fills every text field, so a breakout through any of them would change the
    // key list.
    ConnectionSettings settings = sqlServer(value, 1433, value, value, value, value);
    const auto pairs = parseConnectionString(db::odbcConnectionString(settings));
    QStringList keys;
    for (const auto &pair : pairs)
        keys.append(pair.first);
    // Exactly the ten fixed keys, in this order; any injected key would add an entry here.
    QCOMPARE(keys, QStringList({"DRIVER", "SERVER", "PORT", "DATABASE", "UID", "PWD", "APP",
                                "ClientCharset", "TDS_Version", "Encryption"}));
    const QHash<QString, QString> expected = {{"SERVER", value.trimmed()}, // the host is trimmed
                                              {"DATABASE", value},
                                              {"UID", value},
                                              {"PWD", value},
                                              {"APP", value}};
    // Keys outside the hash, such as PORT or DRIVER, are not value-checked.
    for (const auto &pair : pairs) {
        if (expected.contains(pair.first))
            QCOMPARE(pair.second, expected.value(pair.first));
    }
}

void tst_DbOdbc::caFileNamesAConfigurationSection_data()
{
    QTest::addColumn<ConnectionSettings>("settings");
    QTest::addColumn<QStringList>("lines"); // of the section, after its header

    ConnectionSettings plain = sqlServer("sql.bayi.example", 1433, "B2B", "u", "p", "a");
    // A CA file switches FreeTDS to a named configuration section.
    plain.caFile = "/etc/orvendo/sirket-ca.pem";
    QTest::newRow("server and port, request by default")
        << plain
        << QStringList{"\thost = sql.bayi.example", "\tport = 1433", "\ttds version = 7.4",
                       "\tencryption = request", "\tca file = /etc/orvendo/sirket-ca.pem",
                       "\tcheck certificate hostname = yes"};
    // "SRV01\SQLEXPRESS" is split into host and instance lines. Port 0 gives no port line.
    ConnectionSettings instance = sqlServer("SRV01\\SQLEXPRESS", 0, "B2B", "u", "p", "a");
    instance.caFile = "ca.pem";
    instance.encryption = "require";
    QTest::newRow("named instance, required")
        << instance
        << QStringList{"\thost = SRV01", "\tinstance = SQLEXPRESS", "\ttds version = 7.4",
                       "\tencryption = require", "\tca file = ca.pem",
                       "\tcheck certificate hostname = yes"};
}

void tst_DbOdbc::caFileNamesAConfigurationSection()
{
    QFETCH(ConnectionSettings, settings);
    QFETCH(QStringList, lines);
    // FreeTDS reads a CA file only from its configuration file: the connection string names a
    // section of it, which carries the server, the encryption and the CA file.
    const db::FreeTdsSection section = db::freeTdsSection(settings);
    // Section names carry a fixed prefix, kept apart from sections other programs define.
    QVERIFY(section.name.startsWith(QStringLiteral("orvendo-")));
    // The text is the "[name]" header, the tab-indented lines joined by '\n', and a final newline.
    QCOMPARE(section.text, u'[' + section.name + QStringLiteral("]\n") + lines.join(u'\n') + u'\n');
    const auto pairs = parseConnectionString(db::odbcConnectionString(settings));
    QStringList keys;
    for (const auto &pair : pairs)
        keys.append(pair.first);
    // SERVERNAME stands in for SERVER and PORT, which now live in the section.
    QCOMPARE(keys, QStringList({"DRIVER", "SERVERNAME", "DATABASE", "UID", "PWD", "APP",
                                "ClientCharset", "TDS_Version", "Encryption"}));
    // The second pair is SERVERNAME, whose value must be the section's name.
    QCOMPARE(pairs.at(1).second, section.name);
    // The Encryption key must carry the same level as the section's encryption line.
    QCOMPARE(pairs.last().second, db::encryptionLevel(settings.encryption));

    // Another server or CA file is another section; a value the file cannot hold is refused.
    ConnectionSettings other = settings;
    // Appending "2" to the CA path must give a different section name.
    other.caFile += QStringLiteral("2");
    QVERIFY(db::freeTdsSection(other).name != section.name);
    // A newline followed by a header would start a new section in the file, so the value is
    // refused with a DbError.
    other.caFile = QStringLiteral("ca.pem\n[global]");
    bool refused = false;
    try {
        db::freeTdsSection(other);
    } catch (const DbError &) {
        refused = true;
    }
    QVERIFY(refused);
    // With no CA file, no section is produced: its name is empty.
    other.caFile.clear();
    QVERIFY(db::freeTdsSection(other).name.isEmpty());
}

void tst_DbOdbc::driverReadsTheCaFileSection()
{
    if (!freeTdsAvailable())
        QSKIP("QODBC with the FreeTDS driver is not installed");
    // A listener that never answers: the driver, told of the server only through the section
    // the data layer wrote for it, must knock on this port.
    QTcpServer silent;
    // Port 0 is picked by the system. The listener accepts at the TCP level but never speaks the
    // protocol.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    ConnectionSettings settings = sqlServer("127.0.0.1", silent.serverPort(), "B2B", "u", "p", "a");
    settings.encryption = QStringLiteral("require");
    // The CA path does not exist; the test only checks that the TCP connection reaches the
    // configured port.
    settings.caFile = QStringLiteral("/nonexistent/ca.pem");
    // A one-second login timeout keeps the failing open() short.
    settings.connectTimeoutSeconds = 1;
    db::Connection connection(settings, QStringLiteral("dbSirket"));
    try {
        connection.open();
        QFAIL("opened");
    } catch (const DbError &) {
    }
    // An incoming connection within 1000 ms proves the driver took the server and port from the
    // section.
    QVERIFY(silent.waitForNewConnection(1000));
    QVERIFY(!connection.isOpen());
}

void tst_DbOdbc::loginTimeoutOption()
{
    ConnectionSettings settings = sqlServer("h", 1433, "d", "u", "p", "a");
    // With no timeout set, the login timeout is 5 seconds.
    QCOMPARE(db::odbcConnectOptions(settings), QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=5"));
    settings.connectTimeoutSeconds = 12;
    QCOMPARE(db::odbcConnectOptions(settings), QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=12"));
}

void tst_DbOdbc::lostConnectionText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("lost");

    // The legacy texts, anywhere in a message.
    QTest::newRow("parameter object") << "Parametre nesnesi hatalı tanımlanmış." << true;
    // Matched anywhere in the message, as the rows below show with text before and after.
    QTest::newRow("closed dataset")
        << "Hata: cannot perform this operation on a closed dataset" << true;
    QTest::newRow("DBNETLIB") << "[DBNETLIB][ConnectionWrite (send()).]General network error."
                              << true;
    QTest::newRow("Turkish connection failed") << "Bağlantı başarısız oldu" << true;
    QTest::newRow("10053 mid-sentence") << "Okuma sırasında Socket Error # 10053 oluştu." << true;
    QTest::newRow("10054 on a second line")
        << "Hata\nSocket Error # 10054\nConnection reset" << true;
    // Matching is case-sensitive, so lowercase "socket error" is not a lost link.
    QTest::newRow("case matters") << "socket error # 10054" << false;
    // QODBC with FreeTDS or the native driver.
    QTest::newRow("FreeTDS cannot connect")
        << "[FreeTDS][SQL Server]Unable to connect to data source [FreeTDS][SQL Server]Unable to "
           "connect: Adaptive Server is unavailable or does not exist QODBC: Unable to connect"
        << true;
    // Read and write failures on the link count as lost connections.
    QTest::newRow("FreeTDS read failed")
        << "[FreeTDS][SQL Server]Read from the server failed" << true;
    QTest::newRow("FreeTDS write failed")
        << "[FreeTDS][SQL Server]Write to the server failed" << true;
    QTest::newRow("native communication link")
        << "[Microsoft][ODBC Driver 17 for SQL Server]Communication link failure" << true;
    QTest::newRow("native TCP provider")
        << "[Microsoft][ODBC Driver 17 for SQL Server]TCP Provider: An existing connection was "
           "forcibly closed by the remote host."
        << true;
    // SQLSTATE class 08 counts when written after "SQLSTATE" or "State:".
    QTest::newRow("state 08S01") << "Sorgu çalıştırılamadı [SQLSTATE 08S01]" << true;
    QTest::newRow("state 08001 marked") << "bağlanılamadı [SQLSTATE 08001]" << true;
    QTest::newRow("state 08003 marked") << "State: 08003" << true;
    // A bare 08001 inside other text, here within 080012 or as a document number, does not count.
    QTest::newRow("bare number like 08001") << "Sipariş 080012 bulunamadı" << false;
    QTest::newRow("bare 08001 in data") << "Belge no 08001 kaydedildi" << false;
    // A refused login or a deadlock means the link is still up, so neither counts.
    QTest::newRow("login failed") << "Login failed for user 'b2b'. [SQLSTATE 28000]" << false;
    QTest::newRow("deadlock") << "Transaction (Process ID 54) was deadlocked [SQLSTATE 40001]"
                              << false;
    // QSQLITE and this layer.
    QTest::newRow("sqlite cannot open") << "unable to open database file" << true;
    // Of the SQLite texts, only a failed open and an I/O error count as lost.
    QTest::newRow("sqlite I/O") << "disk I/O error" << true;
    QTest::newRow("sqlite no such table") << "no such table: tb_sepet" << false;
    // Locked and not-a-database answer false, matching the Timeout and General kinds asserted in
    // tst_DbFiles.
    QTest::newRow("sqlite locked") << "database is locked" << false;
    QTest::newRow("sqlite not a database") << "file is not a database" << false;
    // This layer's own closed and moved texts count, so they are handled like driver link
    // failures.
    QTest::newRow("closed connection") << "Veritabanı bağlantısı kapalı." << true;
    QTest::newRow("file moved") << "Veritabanı dosyası taşınmış ya da silinmiş: /x/a.db" << true;
    QTest::newRow("unsupported construct")
        << "Gömülü veritabanı bu SQL yapısını desteklemiyor: TOP .. PERCENT" << false;
}

void tst_DbOdbc::lostConnectionText()
{
    QFETCH(QString, text);
    QFETCH(bool, lost);
    QCOMPARE(db::isLostConnectionText(text), lost);
}

void tst_DbOdbc::odbcErrorKind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("state");
    QTest::addColumn<DbError::Kind>("kind");
    QTest::addColumn<QString>("message");

    // HYT00 maps to Timeout.
    QTest::newRow("query timeout") << "[FreeTDS][SQL Server]Query timeout expired"
                                   << "HYT00" << DbError::Kind::Timeout
                                   << "[FreeTDS][SQL Server]Query timeout expired [SQLSTATE HYT00]";
    // State 08S01 alone gives LostConnection even for text no pattern knows.
    QTest::newRow("link lost by state") << "[FreeTDS][SQL Server]Some new text"
                                        << "08S01" << DbError::Kind::LostConnection
                                        << "[FreeTDS][SQL Server]Some new text [SQLSTATE 08S01]";
    // With an empty state, the text decides the kind, and no SQLSTATE suffix is added.
    QTest::newRow("link lost by text")
        << "[FreeTDS][SQL Server]Write to the server failed"
        << "" << DbError::Kind::LostConnection << "[FreeTDS][SQL Server]Write to the server failed";
    QTest::newRow("missing table") << "[FreeTDS][SQL Server]Invalid object name 'tb_yok'."
                                   << "42S02" << DbError::Kind::General
                                   << "[FreeTDS][SQL Server]Invalid object name 'tb_yok'. "
                                      "[SQLSTATE 42S02]";
}

void tst_DbOdbc::odbcErrorKind()
{
    QFETCH(QString, text);
    QFETCH(QString, state);
    QFETCH(DbError::Kind, kind);
    QFETCH(QString, message);
    // Only the database text reaches the message. A non-empty state is appended as " [SQLSTATE
    // x]", and the driver text "QODBC: Unable to execute" is dropped.
    const DbError error = db::odbcError(
        QSqlError(QStringLiteral("QODBC: Unable to execute"), text, QSqlError::StatementError),
        state);
    QCOMPARE(error.kind(), kind);
    QCOMPARE(error.text(), message);
}

void tst_DbOdbc::procedureBatch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ProcParams>("params");
    QTest::addColumn<QString>("text");
    // Indexes into params: "inputs" lists the parameters bound to the '?' marks in text order,
    // "outputs" those returned by the trailing SELECT.
    QTest::addColumn<QList<int>>("inputs");
    QTest::addColumn<QList<int>>("outputs");

    // @CARIKOD binds the single '?'. The two outputs become FLOAT locals read back after EXEC.
    // "TALACAK" is written without '@' and gets one, and its result column is named without '@'.
    QTest::newRow("outputs after the rows")
        << "ap_CariHareket"
        << ProcParams{ProcParam::in("@CARIKOD", "C1"),
                      ProcParam::out("@TBORC", QMetaType::fromType<double>()),
                      ProcParam::out("TALACAK", QMetaType::fromType<double>())}
        << "SET NOCOUNT ON; DECLARE @orvendo_o1 FLOAT, @orvendo_o2 FLOAT; EXEC [ap_CariHareket] "
           "@CARIKOD = ?, @TBORC = @orvendo_o1 OUTPUT, @TALACAK = @orvendo_o2 OUTPUT; SELECT 1 AS "
           "[orvendo_outputs], @orvendo_o1 AS [TBORC], @orvendo_o2 AS [TALACAK];"
        << QList<int>{0} << QList<int>{1, 2};

    ProcParams mixed{ProcParam::in("@CARIKOD", "C1"),
                     ProcParam::unsetParam("@PLASIYERKODU"),
                     ProcParam::out("@CARIISIM", QMetaType::fromType<QString>(), 100),
                     ProcParam::in("@SAYAC", 3),
                     ProcParam::out("@ODEMEVADE", QMetaType::fromType<QDateTime>()),
                     ProcParam::in("@TUMU", true)};
    // Index 3 becomes in/out: its local is declared with "= ?", so its value is bound before the
    // EXEC's own marks.
    mixed[3].direction = ProcParam::Direction::InOut;
    // The unset parameter is left out entirely. The '?' order is @SAYAC's DECLARE, then @CARIKOD,
    // then @TUMU, giving inputs 3, 0, 5. A QString of size 100 maps to NVARCHAR(100) and QDateTime
    // to DATETIME, and "dbo.ap_GetYaslandirma" is bracketed part by part.
    QTest::newRow("unset left out, in/out declared first")
        << "dbo.ap_GetYaslandirma" << mixed
        << "SET NOCOUNT ON; DECLARE @orvendo_o1 NVARCHAR(100), @orvendo_o2 INT = ?, @orvendo_o3 "
           "DATETIME; EXEC [dbo].[ap_GetYaslandirma] @CARIKOD = ?, @CARIISIM = @orvendo_o1 "
           "OUTPUT, @SAYAC = @orvendo_o2 OUTPUT, @ODEMEVADE = @orvendo_o3 OUTPUT, @TUMU = ?; "
           "SELECT 1 AS [orvendo_outputs], @orvendo_o1 AS [CARIISIM], @orvendo_o2 AS [SAYAC], "
           "@orvendo_o3 AS [ODEMEVADE];"
        << QList<int>{3, 0, 5} << QList<int>{2, 3, 4};
    // With no outputs there is neither a DECLARE nor a trailing SELECT.
    QTest::newRow("no outputs") << "ap_SepetDeleteID" << ProcParams{ProcParam::in("KEY", 5)}
                                << "SET NOCOUNT ON; EXEC [ap_SepetDeleteID] @KEY = ?;"
                                << QList<int>{0} << QList<int>{};
}

void tst_DbOdbc::procedureBatch()
{
    QFETCH(QString, name);
    QFETCH(ProcParams, params);
    QFETCH(QString, text);
    QFETCH(QList<int>, inputs);
    QFETCH(QList<int>, outputs);

    const db::OdbcProcedureBatch batch = db::odbcProcedureBatch(name, params);
    QCOMPARE(batch.text, text);
    QCOMPARE(batch.inputs, inputs);
    QCOMPARE(batch.outputs, outputs);
}

void tst_DbOdbc::procedureBatchRefuses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ProcParams>("params");
    // A ';' in the procedure name would append a statement.
    QTest::newRow("name with a statement")
        << "ap_X; DROP TABLE tb_sepet" << ProcParams{ProcParam::in("@A", 1)};
    QTest::newRow("parameter name with a blank") << "ap_X" << ProcParams{ProcParam::in("@A B", 1)};
    // QStringList has no SQL type to declare an output variable with.
    QTest::newRow("output type without SQL type")
        << "ap_X" << ProcParams{ProcParam::out("@P", QMetaType::fromType<QStringList>())};
}

void tst_DbOdbc::procedureBatchRefuses()
{
    QFETCH(QString, name);
    QFETCH(ProcParams, params);
    try {
        db::odbcProcedureBatch(name, params);
        QFAIL("accepted");
    } catch (const DbError &error) {
        // Refusals are General errors and must say why.
        QCOMPARE(error.kind(), DbError::Kind::General);
        QVERIFY(!error.text().isEmpty());
    }
}

void tst_DbOdbc::closedSqlServerConnection()
{
    // The connection is never opened, so the query fails before anything is sent.
    db::Connection connection(sqlServer("127.0.0.1", 1, "d", "u", "p", "a"));
    try {
        connection.query(QStringLiteral("SELECT 1"));
        QFAIL("no error");
    } catch (const DbError &error) {
        QCOMPARE(error.kind(), DbError::Kind::LostConnection);
    }
    // The failed query leaves no transaction marked open.
    QVERIFY(!connection.inTransaction());
    connection.rollback(); // nothing open: nothing happens
}

void tst_DbOdbc::driverSaysServerUnreachable()
{
    if (!freeTdsAvailable())
        QSKIP("QODBC with the FreeTDS driver is not installed");
    // A port nobody listens on: take a free one and give it back.
    QTcpServer probe;
    // Binding and then closing yields a local port that, for this moment, has no listener.
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    const int port = probe.serverPort();
    probe.close();

    // The password is distinctive so its absence from the message can be checked.
    db::Connection connection(
        sqlServer("127.0.0.1", port, "B2B", "u", "Çok-Gizli-42", "K42.t2.v1.0.0.1"),
        QStringLiteral("dbSirket"));
    try {
        connection.open();
        QFAIL("opened");
    } catch (const DbError &error) {
        QCOMPARE(error.kind(), DbError::Kind::LostConnection);
        QVERIFY2(error.text().contains(QLatin1String("[FreeTDS][SQL Server]Unable to connect")),
                 qPrintable(error.text()));
        QVERIFY(db::isLostConnectionText(error.text()));
        // The error text must not echo the password.
        QVERIFY(!error.text().contains(QStringLiteral("Çok-Gizli-42")));
    }
    QVERIFY(!connection.isOpen());
}

void tst_DbOdbc::driverReachesTheConfiguredServer()
{
    if (!freeTdsAvailable())
        QSKIP("QODBC with the FreeTDS driver is not installed");
    // A listener that never answers: the driver must knock on this port, also when the
    // password tries to name another server.
    QTcpServer silent;
    // Port 0 is picked by the system, and the listener never answers.
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    ConnectionSettings settings =
        sqlServer("127.0.0.1", silent.serverPort(), "B2B", "u", "x;SERVER=192.0.2.1;PORT=1", "B2B");
    settings.connectTimeoutSeconds = 1;
    db::Connection connection(settings, QStringLiteral("dbNetsis"));
    try {
        connection.open();
        QFAIL("opened");
    } catch (const DbError &error) {
        // The message is printed if the kind is wrong.
        QVERIFY2(error.kind() == DbError::Kind::LostConnection, qPrintable(error.text()));
    }
    // An incoming connection within 1000 ms proves the driver used the configured host and port.
    QVERIFY(silent.waitForNewConnection(1000));
}

// QTEST_GUILESS_MAIN builds main() around a QCoreApplication; the moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(tst_DbOdbc)
#include "tst_dbodbc.moc"
