// The mail sender against a real SMTP listener on 127.0.0.1, and the text forms of a message.

#include "smtptestserver.h"

#include "platform/mail/mailsender.h"
#include "platform/mail/mimetext.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTest>
#include <QTimeZone>

namespace {

// The sender's login and envelope address. The tests expect the server to receive it unchanged
// both as the AUTH user and as MAIL FROM.
const QString mailbox = QStringLiteral("hata@zelkor.example");
// Holds a non-ASCII letter plus ':' and ';', so the tests show the password arrives intact through
// PLAIN and LOGIN and never appears in lastError().
const QString password = QStringLiteral("Şifre:1;x");

// The headers of a message (names in lower case, folded lines joined) and its body.
struct Parsed
{
    QMap<QString, QByteArray> headers;
    QByteArray body;
};

// Splits at the first blank line. Folded header lines are joined by turning CRLF-space into a
// space, then the head is split on LF and each line at its first colon. trimmed() removes the
// leftover CR from each value. A repeated header name keeps its last value, because QMap::insert
// overwrites.
Parsed parse(const QByteArray &data)
{
    Parsed parsed;
    const int end = int(data.indexOf("\r\n\r\n"));
    QByteArray head = data.left(end);
    head.replace("\r\n ", " ");
    for (const QByteArray &line : head.split('\n')) {
        const int colon = int(line.indexOf(':'));
        parsed.headers.insert(QString::fromLatin1(line.left(colon)).toLower(),
                              line.mid(colon + 1).trimmed());
    }
    parsed.body = data.mid(end + 4);
    return parsed;
}

// Character sets decoded through Qt's converters, independently of the sender.
QString decodeCharset(const QByteArray &charset, const QByteArray &bytes)
{
    // QStringDecoder takes the charset name, for example "ISO-8859-9". An unknown name yields a
    // marker string, so a comparison fails visibly instead of decoding the bytes some other way.
    QStringDecoder decoder(charset.constData());
    return decoder.isValid() ? decoder.decode(bytes) : QStringLiteral("<unknown charset>");
}

QString decodeHeader(const QByteArray &value)
{
    // Only base64 ("B") encoded words are decoded. Whitespace after each word is swallowed, so
    // adjacent encoded words join without a blank between them. Text outside the words is kept as
    // Latin-1.
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?B\\?([^?]*)\\?=\\s*"));
    QString text = QString::fromLatin1(value);
    QString result;
    int last = 0;
    auto it = word.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        result += decodeCharset(match.captured(1).toLatin1(),
                                QByteArray::fromBase64(match.captured(2).toLatin1()));
        last = int(match.capturedEnd());
    }
    return result + text.mid(last);
}

// Gets a free port from the system. The port is released when the probe goes out of scope, giving
// the "nobody listening" case a port with no listener.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // free again once probe is gone
}

TMailSend makeSender(quint16 port, TMailSend::Security security = TMailSend::Security::TlsIfOffered)
{
    TMailSend mail(QStringLiteral("127.0.0.1"), QStringLiteral("Kestrava - Orvendo"), password,
                   mailbox);
    mail.setPort(port);
    mail.setSecurity(security);
    mail.setTimeouts(10, 30);
    return mail;
}

} // namespace

class TestMail : public QObject
{
    Q_OBJECT

private slots:
    void sendsHtmlMessage_data();
    void sendsHtmlMessage();
    void authMechanisms_data();
    void authMechanisms();
    void failureGivesFalse_data();
    void failureGivesFalse();
    void startTlsRequiredKeepsPassword();
    void badRecipientsSendNothing_data();
    void badRecipientsSendNothing();

    void iso88599_data();
    void iso88599();
    void headerText_data();
    void headerText();
    void quotedPrintableLines_data();
    void quotedPrintableLines();
    void dateHeader();
};

void TestMail::sendsHtmlMessage_data()
{
    QTest::addColumn<QString>("recipients");
    QTest::addColumn<QStringList>("expectedRecipients");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QStringList>("lines");

    const QStringList report = {
        QStringLiteral("<html>"),
        QStringLiteral("<title>Hata Bildirim Raporu</title>"),
        QStringLiteral("<tr>"),
        QStringLiteral("<td width=\"17%\"><b>Sınf Adı</b></td><td>DbError</td>"),
        QStringLiteral("<td>ĞğİıŞş çÇöÖüÜ</td>"),
        QStringLiteral("</html>")};
    QTest::newRow("report to one address")
        << QStringLiteral("destek@zelkor.example") << QStringList{"destek@zelkor.example"}
        << QStringLiteral("Hata Kaydı") << report;
    // Mixed ';' and ',' separators, blanks and a trailing comma must still yield exactly two
    // recipients. The euro sign is not in ISO-8859-9 and is expected back as a numeric entity. The
    // leading dot tests dot-stuffing, and the 200 x's force quoted-printable soft breaks.
    QTest::newRow("two addresses, euro sign, leading dot, long line")
        << QStringLiteral(" a@x.example ; b@y.example,")
        << QStringList{"a@x.example", "b@y.example"} << QStringLiteral("Sipariş € raporu")
        << QStringList{QStringLiteral("<p>Tutar 10 €</p>"), QStringLiteral(".tek nokta"),
                       QStringLiteral("uzun ") + QString(200, QLatin1Char('x')) + " son "};
}

void TestMail::sendsHtmlMessage()
{
    QFETCH(QString, recipients);
    QFETCH(QStringList, expectedRecipients);
    QFETCH(QString, subject);
    QFETCH(QStringList, lines);

    SmtpTestServer server;
    const quint16 port = server.start();
    QVERIFY(port != 0);
    TMailSend mail = makeSender(port);
    // QVERIFY2 shows lastError() as the failure message when sending fails.
    QVERIFY2(mail.SendMesaj(recipients, subject, lines), qPrintable(mail.lastError()));

    const QList<SmtpTestServer::Session> sessions = server.sessions();
    // Exactly one session, so the sender used a single connection for the whole message.
    QCOMPARE(sessions.size(), 1);
    const SmtpTestServer::Session &session = sessions.first();
    QVERIFY(session.accepted);
    QVERIFY(session.commands.contains(QStringLiteral("AUTH")));
    QCOMPARE(session.user, mailbox);
    QCOMPARE(session.password, password);
    QCOMPARE(session.mailFrom, mailbox);
    QCOMPARE(session.recipients, expectedRecipients);

    const Parsed parsed = parse(session.data);
    QCOMPARE(decodeHeader(parsed.headers.value("subject")), subject);
    QCOMPARE(parsed.headers.value("content-type"), QByteArray("text/html; charset=iso-8859-9"));
    QCOMPARE(parsed.headers.value("content-transfer-encoding"), QByteArray("quoted-printable"));
    QCOMPARE(parsed.headers.value("mime-version"), QByteArray("1.0"));
    // The To header holds the cleaned recipients joined by ", ", not the raw input string.
    QCOMPARE(parsed.headers.value("to"), expectedRecipients.join(", ").toLatin1());
    QCOMPARE(decodeHeader(parsed.headers.value("from")),
             QStringLiteral("Kestrava - Orvendo <%1>").arg(mailbox));
    const QDateTime date =
        QDateTime::fromString(QString::fromLatin1(parsed.headers.value("date")), Qt::RFC2822Date);
    QVERIFY2(date.isValid(), parsed.headers.value("date").constData());
    // The Date header must parse as RFC 2822 and lie within a day of the current time.
    QVERIFY(qAbs(date.secsTo(QDateTime::currentDateTime())) < 24 * 3600);

    // A quoted-printable line holds at most 76 characters. Splitting on LF leaves each line's CR
    // in place, hence the limit of 77.
    for (const QByteArray &line : parsed.body.split('\n'))
        QVERIFY2(line.size() <= 77, line.constData()); // 76 and the CR
    // Undoes the transfer encoding and then the charset with code independent of the sender. The
    // expected body is the lines joined by CRLF plus a final CRLF, with the euro sign replaced by
    // its entity.
    const QString body = decodeCharset("ISO-8859-9", decodeQuotedPrintable(parsed.body));
    QString expected = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    expected.replace(QStringLiteral("€"), QStringLiteral("&#8364;"));
    QCOMPARE(body, expected);
}

void TestMail::authMechanisms_data()
{
    QTest::addColumn<QByteArray>("offered");
    QTest::newRow("PLAIN") << QByteArray("PLAIN");
    QTest::newRow("LOGIN") << QByteArray("LOGIN");
}

void TestMail::authMechanisms()
{
    QFETCH(QByteArray, offered);
    // The server offers only this one mechanism, so the recorded mechanism shows the sender chose
    // exactly the one offered.
    SmtpTestServer server(SmtpTestServer::Failure::None, offered);
    TMailSend mail = makeSender(server.start());
    QVERIFY2(mail.SendMesaj(QStringLiteral("destek@zelkor.example"), QStringLiteral("Hata Kaydı"),
                            {QStringLiteral("<html></html>")}),
             qPrintable(mail.lastError()));
    // value(0) gives a default Session when none was recorded, so the comparisons below fail
    // instead of crashing.
    const SmtpTestServer::Session session = server.sessions().value(0);
    QCOMPARE(session.authMechanism, QString::fromLatin1(offered));
    QCOMPARE(session.user, mailbox);
    QCOMPARE(session.password, password);
    QVERIFY(session.accepted);
}

void TestMail::failureGivesFalse_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<bool>("messageAccepted");

    using F = SmtpTestServer::Failure;
    // Each row makes sending fail at a different step, and in no row may a message be accepted.
    QTest::newRow("nobody listening") << int(F::None) << false << false;
    QTest::newRow("closed after greeting") << int(F::CloseAfterGreeting) << true << false;
    QTest::newRow("login refused") << int(F::RejectAuth) << true << false;
    QTest::newRow("recipient refused") << int(F::RejectRecipient) << true << false;
    QTest::newRow("message refused") << int(F::RejectData) << true << false;
}

void TestMail::failureGivesFalse()
{
    QFETCH(int, failure);
    QFETCH(bool, listening);
    QFETCH(bool, messageAccepted);

    SmtpTestServer server(static_cast<SmtpTestServer::Failure>(failure));
    // When not listening, the server thread is never started and closedPort() supplies a port with
    // no listener. sessions() then stays empty, so the loop below checks nothing.
    const quint16 port = listening ? server.start() : closedPort();
    QVERIFY(port != 0);
    TMailSend mail = makeSender(port);
    QVERIFY(!mail.SendMesaj(QStringLiteral("destek@zelkor.example"), QStringLiteral("Hata Kaydı"),
                            {QStringLiteral("<html></html>")}));
    QVERIFY(!mail.lastError().isEmpty());
    // The error text must never echo the password, whichever step failed.
    QVERIFY(!mail.lastError().contains(password));
    for (const SmtpTestServer::Session &session : server.sessions())
        QCOMPARE(session.accepted, messageAccepted);
}

void TestMail::startTlsRequiredKeepsPassword()
{
    // The test server offers no STARTTLS: a sender that requires it stops before logging in.
    SmtpTestServer server;
    const quint16 port = server.start();
    TMailSend mail = makeSender(port, TMailSend::Security::StartTls);
    QCOMPARE(mail.security(), TMailSend::Security::StartTls);
    QVERIFY(!mail.SendMesaj(QStringLiteral("destek@zelkor.example"), QStringLiteral("Hata Kaydı"),
                            {QStringLiteral("<html></html>")}));
    const QList<SmtpTestServer::Session> sessions = server.sessions();
    // The single session is the EHLO exchange. The sender must give up there, without AUTH,
    // without a password and without a message.
    QCOMPARE(sessions.size(), 1);
    QVERIFY(!sessions.first().commands.contains(QStringLiteral("AUTH")));
    QVERIFY(sessions.first().password.isEmpty());
    QVERIFY(sessions.first().data.isEmpty());
}

void TestMail::badRecipientsSendNothing_data()
{
    QTest::addColumn<QString>("recipients");
    QTest::newRow("empty") << QString();
    QTest::newRow("only separators") << QStringLiteral(" ; , ");
    QTest::newRow("no at sign") << QStringLiteral("destek");
    // A CR LF inside the recipient string must make the whole send fail rather than smuggle in a
    // Bcc header.
    QTest::newRow("header injection") << QStringLiteral("a@x.example\r\nBcc: c@y.example");
    // One bad address rejects the whole list, so nothing is sent even to the good one.
    QTest::newRow("one good, one with brackets") << QStringLiteral("a@x.example, <b@y.example>");
}

void TestMail::badRecipientsSendNothing()
{
    QFETCH(QString, recipients);
    SmtpTestServer server;
    const quint16 port = server.start();
    TMailSend mail = makeSender(port);
    QVERIFY(!mail.SendMesaj(recipients, QStringLiteral("Hata Kaydı"), {QStringLiteral("x")}));
    // Bad recipients are refused before any connection is made, so the server records no session
    // at all.
    QVERIFY(server.sessions().isEmpty());
}

void TestMail::iso88599_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QTest::newRow("Turkish letters")
        << QStringLiteral("ĞğİıŞş") << QByteArray("\xD0\xF0\xDD\xFD\xDE\xFE") << true;
    QTest::newRow("shared with Latin-1")
        << QStringLiteral("çÇöÖüÜ aZ") << QByteArray("\xE7\xC7\xF6\xD6\xFC\xDC aZ") << true;
    QTest::newRow("Icelandic letters are not there")
        << QStringLiteral("ÐðÝýÞþ") << QByteArray("??????") << false;
    QTest::newRow("euro and a character outside the basic plane")
        << QStringLiteral("€🙂") << QByteArray("??") << false;
}

void TestMail::iso88599()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    // ok starts as the opposite of the expected value, which proves toIso88599 actually writes it.
    bool ok = !complete;
    QCOMPARE(mail::toIso88599(text, &ok), bytes);
    QCOMPARE(ok, complete);
    // The round trip is checked only for text the charset can hold. Qt's own decoder confirms the
    // expected bytes independently.
    if (complete) {
        QCOMPARE(mail::fromIso88599(bytes), text);
        QCOMPARE(decodeCharset("ISO-8859-9", bytes), text);
    }
    // htmlToIso88599 must fall back to numeric character references ("&#") exactly when the plain
    // conversion is incomplete.
    const QString html = decodeCharset("ISO-8859-9", mail::htmlToIso88599(text));
    QCOMPARE(html.contains(QLatin1String("&#")), !complete);
}

void TestMail::headerText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // after decoding; line breaks become blanks
    QTest::addColumn<bool>("plain");
    QTest::newRow("ascii") << QStringLiteral("Error report") << QStringLiteral("Error report")
                           << true;
    QTest::newRow("Turkish") << QStringLiteral("Hata Kaydı") << QStringLiteral("Hata Kaydı")
                             << false;
    // Text that merely looks like an encoded word must itself be encoded, so that a reader does
    // not decode it.
    QTest::newRow("looks encoded")
        << QStringLiteral("=?x?B?y?=") << QStringLiteral("=?x?B?y?=") << false;
    // A CR LF in the text must become a blank while the result stays plain, unencoded text.
    QTest::newRow("line break") << QStringLiteral("a\r\nBcc: x@y") << QStringLiteral("a Bcc: x@y")
                                << true;
    // 7 + 120 characters, mostly dotless i, are too long for one 75-character encoded word, so the
    // encoder has to fold.
    const QString longText = QStringLiteral("Şirket ") + QString(120, QChar(0x131));
    QTest::newRow("long") << longText << longText << false;
    // The euro sign lies outside ISO-8859-9 yet must survive. decodeHeader decodes with whatever
    // charset the encoded word names.
    QTest::newRow("outside the Turkish set")
        << QStringLiteral("Kur € ve ı") << QStringLiteral("Kur € ve ı") << false;
}

void TestMail::headerText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(bool, plain);
    const QByteArray encoded = mail::encodeHeaderText(text);
    // "plain" means the encoder left the text unencoded, detected by the missing "=?" prefix.
    QCOMPARE(!encoded.startsWith("=?"), plain);
    QByteArray unfolded = encoded;
    // Each physical line, once its CR and folding blank are trimmed, must hold no CR and at most
    // 75 characters.
    for (const QByteArray &line : encoded.split('\n')) {
        QVERIFY(!line.trimmed().contains('\r'));
        QVERIFY2(line.trimmed().size() <= 75, line.constData());
    }
    // Removing each CRLF fold together with its blank rejoins the folded lines before decoding.
    unfolded.replace("\r\n ", "");
    QCOMPARE(decodeHeader(unfolded), expected);
}

void TestMail::quotedPrintableLines_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QByteArray("abc\r\ndef") << QByteArray("abc\r\ndef");
    QTest::newRow("equals and eight-bit") << QByteArray("a=b \xFD") << QByteArray("a=3Db =FD");
    // A blank or tab at a line end is escaped, as =20 and =09, so that stripping trailing
    // whitespace cannot change the text.
    QTest::newRow("blank at line end") << QByteArray("a \r\nb\t") << QByteArray("a=20\r\nb=09");
    // A dot at a line start is escaped as =2E, so no encoded line can be read as the end-of-data
    // ".".
    QTest::newRow("dot at line start") << QByteArray(".\r\n.a") << QByteArray("=2E\r\n=2Ea");
    // 80 x's: 75 fit on the first line with the soft-break "=", making 76, and the other 5 follow.
    QTest::newRow("long line") << QByteArray(80, 'x')
                               << QByteArray(75, 'x') + "=\r\n" + QByteArray(5, 'x');
    // After 74 x's, "=FD" would end at column 77, so the soft break goes before the whole escape
    // and never inside it.
    QTest::newRow("escape not split")
        << QByteArray(74, 'x') + "\xFD" << QByteArray(74, 'x') + "=\r\n=FD";
}

void TestMail::quotedPrintableLines()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const QByteArray encoded = mail::quotedPrintable(input);
    QCOMPARE(encoded, expected);
    // Decoding the encoded text with the independent decoder must restore the input byte for byte.
    QCOMPARE(decodeQuotedPrintable(encoded), input);
}

void TestMail::dateHeader()
{
    // A fixed +3 h offset must print as "+0300". The second case uses a negative offset with half
    // an hour, -4:30, which must print as "-0430".
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 3, 1), QTimeZone(3 * 3600));
    QCOMPARE(mail::rfc5322Date(time), QByteArray("Tue, 05 Mar 2024 14:03:01 +0300"));
    const QDateTime west(QDate(2024, 12, 25), QTime(9, 0, 0), QTimeZone(-(4 * 3600 + 30 * 60)));
    QCOMPARE(mail::rfc5322Date(west), QByteArray("Wed, 25 Dec 2024 09:00:00 -0430"));
}

// The GUI-less main suffices because only sockets and text are tested.
QTEST_GUILESS_MAIN(TestMail)

#include "tst_mail.moc"
