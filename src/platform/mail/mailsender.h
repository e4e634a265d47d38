#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Sends one HTML message over SMTP (libcurl): port 587 with STARTTLS, authentication with the
// user name and password, the user name as the sender address, text in ISO-8859-9. Lives for
// one send.
class TMailSend
{
public:
    static constexpr int defaultPort = 587;

    // How the connection is protected.
    enum class Security {
        StartTls,    // STARTTLS required: a server that does not offer it gets no password
        TlsIfOffered // STARTTLS when the server offers it, plain otherwise (local test servers)
    };

    TMailSend(const QString &host, const QString &senderName, const QString &password,
              const QString &userName);

    void setPort(int port) { m_port = port; }
    int port() const { return m_port; }
    void setSecurity(Security security) { m_security = security; }
    Security security() const { return m_security; }
    // Seconds allowed for the connection and for the whole transfer.
    void setTimeouts(int connectSeconds, int transferSeconds);

    // Recipients as one text (addresses separated by ',' or ';'), the subject and the body
    // lines of a text/html message. True when the server took the message; every failure on
    // the way gives false and leaves the reason in lastError() (never the password).
    bool SendMesaj(const QString &recipients, const QString &subject, const QStringList &lines);
    QString lastError() const { return m_lastError; }

    // The message as it goes on the wire (headers, blank line, quoted-printable body).
    QByteArray message(const QStringList &recipients, const QString &subject,
                       const QStringList &lines, const QDateTime &date) const;

private:
    QString m_host;
    QString m_senderName;
    QString m_password;
    QString m_userName;
    int m_port = defaultPort;
    Security m_security = Security::StartTls;
    int m_connectTimeout = 15;
    int m_transferTimeout = 60;
    QString m_lastError;
};
