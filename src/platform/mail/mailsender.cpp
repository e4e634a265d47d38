/*
 * Sends one HTML mail over SMTP with libcurl. SendMesaj checks the recipients and server, builds
 * the message with message(), and lets curl pull it through readUpload while sending. A failure
 * leaves its text in m_lastError and returns false. Transfer frees the curl handle and recipient
 * list on every return, and curl's global setup runs once per process.
 */
#include "mailsender.h"

#include "mimetext.h"

#include <QUuid>

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace {

constexpr int implicitTlsPort = 465;

void initCurl()
{
    static std::once_flag once;
    // call_once keeps concurrent first sends from running the global initialisation twice.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Upload
{
    QByteArray data;
    qsizetype position = 0;
};

// Gives curl up to size*count bytes from the current position and returns 0 at the end, which ends
// the upload. A 10000-byte message with 4096 bytes of room goes as 4096, 4096, 1808, then 0.
size_t readUpload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const qsizetype room = qsizetype(size * count);
    const qsizetype chunk = qMin(room, upload->data.size() - upload->position);
    if (chunk <= 0)
        return 0;
    std::memcpy(buffer, upload->data.constData() + upload->position, size_t(chunk));
    upload->position += chunk;
    return size_t(chunk);
}

// Frees what one transfer allocated, on every way out.
struct Transfer
{
    // curl_easy_init can return null, so SendMesaj checks this member before use.
    CURL *curl = curl_easy_init();
    curl_slist *recipients = nullptr;
    ~Transfer()
    {
        curl_slist_free_all(recipients);
        if (curl)
            curl_easy_cleanup(curl);
    }
};

// An IPv6 literal is bracketed so the appended ":port" stays separate: "::1" becomes "[::1]".
// Names and already bracketed hosts are left unchanged.
QByteArray hostForUrl(const QString &host)
{
    QByteArray bytes = host.trimmed().toUtf8();
    if (bytes.contains(':') && !bytes.startsWith('['))
        bytes = "[" + bytes + "]";
    return bytes;
}

QByteArray senderDomain(const QString &address)
{
    const int at = int(address.lastIndexOf(QLatin1Char('@')));
    return at >= 0 ? address.mid(at + 1).toLatin1() : QByteArrayLiteral("localhost");
}

} // namespace

TMailSend::TMailSend(const QString &host, const QString &senderName, const QString &password,
                     const QString &userName)
    : m_host(host)
    , m_senderName(senderName)
    , m_password(password)
    , m_userName(userName.trimmed())
{
}

void TMailSend::setTimeouts(int connectSeconds, int transferSeconds)
{
    m_connectTimeout = connectSeconds;
    m_transferTimeout = transferSeconds;
}

// Header lines end in CRLF. The body lines are joined with CRLF, converted to ISO-8859-9 and then
// quoted-printable, to match the declared charset and transfer encoding.
QByteArray TMailSend::message(const QStringList &recipients, const QString &subject,
                              const QStringList &lines, const QDateTime &date) const
{
    QByteArray to;
    for (const QString &address : recipients) {
        if (!to.isEmpty())
            to += ", ";
        to += address.toLatin1();
    }
    const QByteArray messageId =
        QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + "@" + senderDomain(m_userName);
    QByteArray text;
    text += "Date: " + mail::rfc5322Date(date) + "\r\n";
    text += "From: " + mail::mailbox(m_senderName, m_userName) + "\r\n";
    text += "To: " + to + "\r\n";
    text += "Subject: " + mail::encodeHeaderText(subject) + "\r\n";
    text += "Message-ID: <" + messageId + ">\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/html; charset=iso-8859-9\r\n";
    text += "Content-Transfer-Encoding: quoted-printable\r\n";
    text += "\r\n";
    text += mail::quotedPrintable(mail::htmlToIso88599(lines.join(QLatin1String("\r\n"))));
    text += "\r\n";
    return text;
}

bool TMailSend::SendMesaj(const QString &recipients, const QString &subject,
                          const QStringList &lines)
{
    // Cleared first, so a successful send leaves no earlier error behind.
    m_lastError.clear();
    QStringList bad;
    const QStringList addresses = mail::splitAddresses(recipients, &bad);
    // A single malformed address refuses the whole send, as does an empty list.
    if (!bad.isEmpty() || addresses.isEmpty()) {
        m_lastError = QStringLiteral("invalid recipients: '%1'").arg(recipients);
        return false;
    }
    if (m_host.trimmed().isEmpty() || m_userName.isEmpty()) {
        m_lastError = QStringLiteral("no mail server or user name");
        return false;
    }

    initCurl();
    Transfer transfer;
    if (!transfer.curl) {
        m_lastError = QStringLiteral("curl_easy_init failed");
        return false;
    }
    CURL *curl = transfer.curl;
    for (const QString &address : addresses) {
        const QByteArray rcpt = "<" + address.toLatin1() + ">";
        transfer.recipients = curl_slist_append(transfer.recipients, rcpt.constData());
    }

    const bool implicitTls = m_port == implicitTlsPort;
    const QByteArray url = QByteArray(implicitTls ? "smtps://" : "smtp://") + hostForUrl(m_host) +
                           ":" + QByteArray::number(m_port);
    const QByteArray user = m_userName.toUtf8();
    const QByteArray password = m_password.toUtf8();
    const QByteArray from = "<" + m_userName.toLatin1() + ">";
    Upload upload{message(addresses, subject, lines, QDateTime::currentDateTime()), 0};
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
#if CURL_AT_LEAST_VERSION(7, 85, 0)
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_SMTP | CURLPROTO_SMTPS));
#endif
    // With StartTls the send fails unless the server offers TLS. Otherwise TLS is used only when
    // it is offered.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(m_security == Security::StartTls ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, transfer.recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(m_transferTimeout));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        // Prefers the detailed text curl wrote into errorBuffer, falling back to the generic
        // message for the code.
        m_lastError = QString::fromUtf8(errorBuffer[0] ? errorBuffer : curl_easy_strerror(result));
        return false;
    }
    return true;
}
