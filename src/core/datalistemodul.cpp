/*
 * Owns the two database connections, the session-service client and its keep-alive timer for one
 * Session, and registers itself as Session::DataListeModul while it lives. SirketAc and NetsisAc
 * build settings from the session's TProperties and open the connections, and YetkiYukle reads a
 * dealer terminal's rights into the session. The session service gets one announcement line per
 * connection, sent once the socket is connected, and "PNG" on each timer tick while connected.
 * BaglantiKontrol reopens dbSirket after a suspected loss, with m_checking and m_lost keeping it
 * from running or reporting twice.
 */
#include "datalistemodul.h"

#include "session.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTcpSocket>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace {
const QString lostConnectionMessage =
    QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz");

// Text on the wire is the Windows-1254 form of the text.
QByteArray wireText(const QString &text)
{
    return TurkceLatin1(text).toLatin1();
}

// An empty setting and a missing file throw different texts; what names the setting in both. A
// folder of that name also fails the isFile test.
void requireEmbeddedFile(const QString &file, const char *what)
{
    if (file.isEmpty())
        throw std::invalid_argument(std::string(what) + " ayarlanmamış");
    if (!QFileInfo(file).isFile())
        throw std::invalid_argument(std::string(what) + " bulunamadı: " + file.toStdString());
}
} // namespace

TDataListeModul::TDataListeModul(Session &session, QObject *parent)
    : QObject(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("DataListeModul"));
    // The connections start with empty settings; SirketAc and NetsisAc give them their real
    // settings before opening.
    m_dbSirket = std::make_unique<db::Connection>(db::ConnectionSettings(),
                                                  QStringLiteral("dbSirket"));
    m_dbNetsis = std::make_unique<db::Connection>(db::ConnectionSettings(),
                                                  QStringLiteral("dbNetsis"));
    m_dbSirket->setDefaultTimeout(timeoutSeconds);
    m_dbNetsis->setDefaultTimeout(timeoutSeconds);

    m_tcpClient = new QTcpSocket(this);
    m_tcpClient->setObjectName(QStringLiteral("TCPClient"));
    // AppUserKontrol queues the announcement in m_pendingLine and it is sent here once the socket
    // connects; std::exchange empties it, so a later connect does not send it again.
    connect(m_tcpClient, &QTcpSocket::connected, this, [this] {
        if (!m_pendingLine.isEmpty())
            sendLine(std::exchange(m_pendingLine, QByteArray()));
    });
    // The service is one-way: nothing is read, any error just drops the connection and the
    // next tick connects again.
    connect(m_tcpClient, &QTcpSocket::errorOccurred, this, [this] {
        m_pendingLine.clear();
        m_tcpClient->abort();
    });

    m_tmrKontrol = new QTimer(this);
    m_tmrKontrol->setObjectName(QStringLiteral("tmrKontrol"));
    m_tmrKontrol->setInterval(keepAliveInterval);
    connect(m_tmrKontrol, &QTimer::timeout, this, &TDataListeModul::tmrKontrolTimer);

    session.DataListeModul = this;
}

TDataListeModul::~TDataListeModul()
{
    // The registration is cleared only while it still points here, so a module that has replaced
    // this one stays registered.
    if (m_session.DataListeModul == this)
        m_session.DataListeModul = nullptr;
}

db::Connection &TDataListeModul::dbSirket() const
{
    return *m_dbSirket;
}

db::Connection &TDataListeModul::dbNetsis() const
{
    return *m_dbNetsis;
}

QString TDataListeModul::sessionTag(const QString &userCode, int terminalNo,
                                    const QString &version)
{
    return userCode + QStringLiteral(".t") + QString::number(terminalNo) + QStringLiteral(".v")
           + version;
}

QString TDataListeModul::programVersion()
{
    return DosyaVersiyonu(QCoreApplication::applicationFilePath());
}

db::ConnectionSettings TDataListeModul::sirketSettings(const QString &userCode,
                                                       int terminalNo) const
{
    // Session::Properties must be set before any settings are built.
    const TProperties &props = *m_session.Properties;
    db::ConnectionSettings settings;
    settings.engine = props.engine();
    settings.applicationName = sessionTag(userCode, terminalNo, programVersion());
    settings.connectTimeoutSeconds = timeoutSeconds;
    settings.listRowLimit = props.listeSatirSiniri();
    // An embedded installation needs only the order database file to exist; the ERP file is passed
    // on unchecked.
    if (settings.engine == db::Engine::Embedded) {
        settings.orderDatabaseFile = props.orderDatabaseFile();
        settings.erpDatabaseFile = props.erpDatabaseFile();
        requireEmbeddedFile(settings.orderDatabaseFile, "Sipariş veritabanı dosyası");
        return settings;
    }
    settings.host = props.GetHostName();
    if (settings.host.isEmpty())
        throw std::invalid_argument("Sunucu adresi okunamadı");
    // GetPort can throw when the port setting is not a number; the exception reaches the caller,
    // e.g. SirketAc's catch.
    settings.port = props.GetPort();
    settings.user = props.userName();
    settings.password = props.password();
    settings.database = props.database();
    settings.odbcDriver = props.odbcDriver();
    settings.encryption = props.encryption();
    settings.caFile = props.caFile();
    return settings;
}

db::ConnectionSettings TDataListeModul::netsisSettings() const
{
    const TProperties &props = *m_session.Properties;
    db::ConnectionSettings settings;
    settings.engine = props.engine();
    // The ERP connection carries the fixed name "B2B", not a session tag.
    settings.applicationName = QStringLiteral("B2B");
    settings.connectTimeoutSeconds = timeoutSeconds;
    if (settings.engine == db::Engine::Embedded) {
        // The embedded ERP file is reached the way the stand-in serves it: attached to the
        // order database, its tables under their own names.
        settings.orderDatabaseFile = props.orderDatabaseFile();
        settings.erpDatabaseFile = props.erpDatabaseFile();
        requireEmbeddedFile(settings.orderDatabaseFile, "Sipariş veritabanı dosyası");
        requireEmbeddedFile(settings.erpDatabaseFile, "ERP veritabanı dosyası");
        return settings;
    }
    // No port of its own: the ERP server address carries it when it needs one ("server,1444").
    settings.host = props.vtHostName.trimmed();
    settings.port = 0;
    if (settings.host.isEmpty())
        throw std::invalid_argument("ERP sunucu adresi ayarlanmamış");
    settings.user = props.vtUserName;
    settings.password = props.vtPassword;
    settings.database = props.AktarimSirketi;
    settings.odbcDriver = props.odbcDriver();
    // The installation's encryption holds for the ERP server too.
    settings.encryption = props.encryption();
    settings.caFile = props.caFile();
    return settings;
}

bool TDataListeModul::SirketAc(const QString &userCode, int terminalNo, QString *errorText)
{
    try {
        // Closing first makes the new settings apply to a fresh connection.
        if (m_dbSirket->isOpen())
            m_dbSirket->close();
        m_dbSirket->setSettings(sirketSettings(userCode, terminalNo));
        // Pending events, such as repaints of the login window, run before the open call.
        QCoreApplication::processEvents();
        m_dbSirket->open();
        // A new login clears m_lost, so BaglantiKontrol can test and report again.
        m_lost = false;
        return true;
    } catch (const std::exception &e) {
        // With a null errorText the failure text is dropped.
        if (errorText)
            *errorText = QString::fromUtf8(e.what());
    }
    return false;
}

bool TDataListeModul::NetsisAc()
{
    // An open connection is kept as it is; changed ERP settings take effect only after it is
    // closed.
    if (m_dbNetsis->isOpen())
        return true;
    try {
        m_dbNetsis->setSettings(netsisSettings());
        m_dbNetsis->open();
        return true;
    } catch (const std::exception &e) {
        // The connection is closed after any failure, so the next call builds the settings and
        // tries again.
        m_dbNetsis->close();
        ShowUyari(QStringLiteral("Netsis Server'e bağlanamadı !...") + QString::fromUtf8(e.what()),
                  1);
    }
    return false;
}

std::optional<TCariYetki> TDataListeModul::YetkiYukle(const QString &cariKodu, int terminalNo)
{
    // Session::ProgramUser must be set.
    TProgramUser &user = *m_session.ProgramUser;
    const std::optional<TCariYetki> yetki = TCariYetki::oku(
        m_dbSirket->query(QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
                          {{QStringLiteral("CARIKOD"), cariKodu},
                           {QStringLiteral("TERMINALNO"), terminalNo}}));
    // Without a row both rights are granted, Session::Gorunum is left untouched and the empty
    // optional is returned.
    if (!yetki) {
        user.SiparisGecebilme = true;
        user.Aramayapsin = true;
        return yetki;
    }
    user.SiparisGecebilme = yetki->SIPARIS_GECME;
    user.Aramayapsin = yetki->ARAMA_YAPSIN;
    TGorunum &gorunum = m_session.Gorunum;
    gorunum.set(QStringLiteral("grdAramaViewResim"), yetki->RESIM_GOSTER);
    gorunum.set(QStringLiteral("grdSepetViewResim"), yetki->RESIM_GOSTER);
    gorunum.set(QStringLiteral("grdAramaViewmuadil"), yetki->MUADIL_GOSTER);
    gorunum.set(QStringLiteral("grdv_spt_Muadil"), yetki->MUADIL_GOSTER);
    gorunum.set(QStringLiteral("mmMuadilleriniGoster"), yetki->MUADIL_GOSTER);
    // MIKTAR_GOSTERME is inverted: true hides both stock balance columns.
    gorunum.set(QStringLiteral("grdAramaViewBakiye"), !yetki->MIKTAR_GOSTERME);
    gorunum.set(QStringLiteral("Grdv_Spt_Bakiye"), !yetki->MIKTAR_GOSTERME);
    return yetki;
}

bool TDataListeModul::BaglantiKontrol()
{
    // A failed test ends the session; a second call while the message is up (a timer, another
    // failing query) must not tell the user again.
    if (m_checking || m_lost)
        return false;
    m_checking = true;
    bool reopened = false;
    try {
        // Reopening uses the settings stored by the last SirketAc.
        m_dbSirket->close();
        m_dbSirket->open();
        reopened = true;
    } catch (const std::exception &) {
        reopened = false;
    }
    if (!reopened) {
        m_lost = true;
        // The session is marked closed before the message is shown.
        m_session.SessionOpen = false;
        ShowUyari(lostConnectionMessage, 1);
    }
    // Whatever the database result, a disconnected session service gets a new announcement; its
    // exceptions are swallowed so that m_checking is still cleared below.
    if (!serviceConnected()) {
        try {
            AppUserKontrol();
        } catch (...) {
        }
    }
    m_checking = false;
    // The signal comes after m_checking is cleared; m_lost stays true, so later calls answer false
    // without a second message.
    if (!reopened)
        emit baglantiKoptu();
    return reopened;
}

bool TDataListeModul::serviceConnected() const
{
    return m_tcpClient->state() == QAbstractSocket::ConnectedState;
}

void TDataListeModul::AppUserKontrol()
{
    const TProperties &props = *m_session.Properties;
    // With ZelkorHost set the session service is not used at all.
    if (props.ZelkorHost)
        return;
    try {
        const TProgramUser *user = m_session.ProgramUser.get();
        const QString line = sessionTag(user ? user->sessionCode() : QString(),
                                        user ? user->TerninalNo : 1, programVersion());
        const QString host = props.GetServisHost();
        // The old socket is dropped before the host check, so an empty host also leaves the client
        // disconnected and nothing queued is sent.
        m_tcpClient->abort();
        if (host.isEmpty())
            return;
        // The line is sent in code page 1254 and ends in CR LF.
        m_pendingLine = wireText(line) + "\r\n";
        m_tcpClient->connectToHost(host, quint16(m_servicePort), QIODevice::ReadWrite,
                                   QAbstractSocket::IPv4Protocol);
    } catch (...) {
        // The service is a courtesy: nothing about it is ever shown.
        m_pendingLine.clear();
        m_tcpClient->abort();
    }
}

void TDataListeModul::sendLine(const QByteArray &line)
{
    // A failed write drops the connection; the next tick connects and announces again.
    if (m_tcpClient->write(line) < 0)
        m_tcpClient->abort();
}

void TDataListeModul::tmrKontrolTimer()
{
    if (serviceConnected())
        sendLine(QByteArrayLiteral("PNG\r\n"));
    else
        AppUserKontrol();
}

void TDataListeModul::startKeepAlive()
{
    // With ZelkorHost set the timer is never started, so no ticks reach the service.
    if (!m_session.Properties->ZelkorHost)
        m_tmrKontrol->start();
}

void TDataListeModul::stopSessionService()
{
    m_tmrKontrol->stop();
    m_pendingLine.clear();
    // disconnectFromHost can wait for unwritten data; if the socket is not yet unconnected, abort
    // drops it at once so nothing is left open at close.
    if (m_tcpClient->state() != QAbstractSocket::UnconnectedState) {
        m_tcpClient->disconnectFromHost();
        if (m_tcpClient->state() != QAbstractSocket::UnconnectedState)
            m_tcpClient->abort();
    }
}
