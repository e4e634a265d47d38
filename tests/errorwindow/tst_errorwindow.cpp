// The error window: its layout, the HTML report, saving it and mailing it to a real SMTP
// listener on 127.0.0.1; and the mail settings of an installation.

#include "../mail/smtptestserver.h"

#include "core/common/codepage1254.h"
#include "core/common/globalnew.h"
#include "platform/ui/recordingpresenter.h"
#include "support/errormailsettings.h"
#include "support/errorreport.h"
#include "support/hata.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The plain password behind every Kodla value in these tests. It holds a semicolon and a Turkish
// letter, so the ini round trip and the SMTP login must both carry them through unchanged.
const QString mailPassword = QStringLiteral("Gizli;Şifre");

// Looks the button up by object name. It returns null when no such child exists, and callers pass
// the result to mouseClick without checking it.
QPushButton *button(QWidget *window, const char *name)
{
    return window->findChild<QPushButton *>(QString::fromLatin1(name));
}

// Reads a line edit by object name. The lookup is dereferenced unchecked, so a renamed or missing
// edit crashes the test instead of failing a comparison.
QString field(QWidget *window, const char *name)
{
    return window->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
}

// The report as this test expects it, written out by hand.
QStringList expectedReport(const QString &charset, const QStringList &values)
{
    // Builds one table row as exactly two lines: a lone opening row tag, then the label cell and
    // the value cell joined on one line. Navy rows wrap the value in a navy bold font tag; the
    // others give it a plain cell.
    const auto row = [](const QString &label, const QString &value, bool navy) {
        const QString cell = navy ? QStringLiteral("<td><font color=\"navy\"><b>%1</b></font></td>")
                                  : QStringLiteral("<td>%1</td>");
        return QStringList{QStringLiteral("<tr>"), QStringLiteral("<td width=\"17%\"><b>") + label +
                                                       QStringLiteral("</b></td>") +
                                                       cell.arg(value)};
    };
    // These are the fixed lines before the first row. The caller chooses the charset for the meta
    // tag, so it must match the charset passed to raporSatirlari for the lists to compare equal.
    QStringList lines{
        QStringLiteral("<html>"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=%1\">")
            .arg(charset),
        QStringLiteral("<title>Hata Bildirim Raporu</title>"),
        QStringLiteral("</head>"),
        QStringLiteral("<body style=\"font-family: verdana\">"),
        QStringLiteral("<center>"),
        QStringLiteral("<h4>Zelkor Yazılım</h4><br>Hata Bildirim Raporu<br>"),
        QStringLiteral("<hr color=\"red\">"),
        QStringLiteral("<table width=\"100%\">")};
    // The labels in row order. The values list is indexed by the same position, so it must hold at
    // least eight entries in this order; a shorter list asserts in at().
    const QStringList labels = {QStringLiteral("Program Türü"),
                                QStringLiteral("Hata Alan Müşteri"),
                                QStringLiteral("Program Versiyonu"),
                                QStringLiteral("Tarih"),
                                QStringLiteral("Başlık"),
                                QStringLiteral("Sınf Adı"),
                                QStringLiteral("Hatayı oluşturan"),
                                QStringLiteral("Hata açıklaması")};
    // Only the first four rows (i = 0..3) get the navy bold value; from the title row on, values
    // are plain.
    for (int i = 0; i < labels.size(); ++i)
        lines += row(labels.at(i), values.at(i), i < 4);
    lines << QStringLiteral("</table>") << QStringLiteral("<br>")
          << QStringLiteral("<hr color=\"navy\">") << QStringLiteral("</center>")
          << QStringLiteral("</body>") << QStringLiteral("</html>");
    return lines;
}

} // namespace

// Each test function gets a fresh temporary folder, message recorder and shown window from init,
// and cleanup destroys them again. Tests that need another error source replace the window through
// makeWindow.
class TestErrorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layout();
    void report_data();
    void report();
    void kaydetWritesFile();
    void kaydetCancelledKeepsWindow();
    void kaydetUnwritableKeepsWindow();
    void hataGonderSends();
    void hataGonderFails_data();
    void hataGonderFails();
    void closingButtons_data();
    void closingButtons();
    void mailSettings_data();
    void mailSettings();

private:
    // A shown window for an error before any customer was loaded unless told otherwise.
    void makeWindow(const ErrorReportSource &source = {QStringLiteral("Kestrava"), {}, {}});
    // Settings aimed at the local SMTP test server on the given port. They are built without TLS,
    // with the password in its Kodla form.
    ErrorMailSettings mailTo(quint16 port) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TfrmHata> m_window;
    std::unique_ptr<RecordingPresenter> m_messages;
};

void TestErrorWindow::init()
{
    // Kaydet tests write their report here, and mailSettings writes its ini file here.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Tests read the window's messages from this recorder. It is created before the window and
    // reset after it, so it outlives every window.
    m_messages = std::make_unique<RecordingPresenter>();
    makeWindow();
}

void TestErrorWindow::cleanup()
{
    // The window goes first, while the recorder and temporary folder it may use still exist.
    m_window.reset();
    m_messages.reset();
    m_dir.reset();
}

void TestErrorWindow::makeWindow(const ErrorReportSource &source)
{
    // This replaces any window made earlier, including the one init made, so each call starts from
    // a fresh window.
    m_window = std::make_unique<TfrmHata>();
    m_window->fSenderClassName = QStringLiteral("btnArama");
    m_window->fClassName = QStringLiteral("DbError");
    m_window->fCaption = QStringLiteral("Kestrava B2B");
    m_window->fVersion = QStringLiteral("1.0.0.1");
    // The raw text holds <, >, & and double quotes, so the report test can check that every one of
    // them is escaped in the HTML.
    m_window->fHata = TfrmHata::hataMetni(QStringLiteral("Geçersiz sütun <STOK> & \"ad\""));
    m_window->setReportSource(source);
    // Shown so that the click tests can observe isVisible change from true to false.
    m_window->show();
}

ErrorMailSettings TestErrorWindow::mailTo(quint16 port) const
{
    ErrorMailSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.mailbox = QStringLiteral("hata@zelkor.example");
    // The settings store the password in Kodla form. hataGonderSends expects the server to receive
    // the plain mailPassword, so the window must decode it before logging in.
    settings.FEmailPass = Kodla(mailPassword);
    settings.supportAddress = QStringLiteral("destek@zelkor.example");
    settings.tlsRequired = false; // the test server speaks no TLS
    return settings;
}

void TestErrorWindow::layout()
{
    TfrmHata *window = m_window.get();
    QCOMPARE(window->windowTitle(), QStringLiteral("Hata"));
    QCOMPARE(window->windowType(), Qt::Tool);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QList<QPair<QString, QString>> labels = {
        {QStringLiteral("edtZAMAN"), QStringLiteral("Oluşum Zamanı")},
        {QStringLiteral("edtBASLIK"), QStringLiteral("Başlık")},
        {QStringLiteral("edtSINIF"), QStringLiteral("Sınıf Adı")},
        {QStringLiteral("edtGONDEREN"), QStringLiteral("Hatayı Gönderen")},
        {QStringLiteral("edtVersiyon"), QStringLiteral("Program Versiyonu")},
        {QStringLiteral("memHATA"), QStringLiteral("Hata açıklaması")}};
    for (const auto &[name, text] : labels) {
        QWidget *edit = window->findChild<QWidget *>(name);
        QVERIFY2(edit, qPrintable(name));
        QLabel *label = nullptr;
        // Every label is scanned, and the last one whose buddy is the edit wins. If none has it as
        // buddy, the check below fails with the widget name.
        for (QLabel *candidate : window->findChildren<QLabel *>()) {
            if (candidate->buddy() == edit)
                label = candidate;
        }
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), text);
        if (auto *line = qobject_cast<QLineEdit *>(edit))
            QVERIFY(line->isReadOnly());
    }
    // memHATA is a plain text edit, not a line edit, so the loop's read-only check skipped it and
    // it is checked here.
    QVERIFY(window->findChild<QPlainTextEdit *>(QStringLiteral("memHATA"))->isReadOnly());
    QCOMPARE(field(window, "edtBASLIK"), QStringLiteral("Kestrava B2B"));
    QCOMPARE(field(window, "edtSINIF"), QStringLiteral("DbError"));
    QCOMPARE(field(window, "edtGONDEREN"), QStringLiteral("btnArama"));
    QCOMPARE(field(window, "edtVersiyon"), QStringLiteral("1.0.0.1"));
    // The time is taken when the window is made and cannot be predicted, so only its presence is
    // checked.
    QVERIFY(!field(window, "edtZAMAN").isEmpty());

    // Buttons left to right.
    QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    // findChildren does not give screen order, so the buttons are sorted by their x position
    // before their texts are compared.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
    QStringList texts;
    for (QPushButton *b : buttons)
        texts << b->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Hata Gönder"), QStringLiteral("Kaydet"),
                                 QStringLiteral("Devam"), QStringLiteral("Çıkış")}));
}

// The customer cell joins code and name with " - " and stays " - " when both are empty. The
// program cell is the company followed by a fixed suffix. The markup row shows each character
// escaped: & becomes &amp;, < and > become &lt; and &gt;, " becomes &quot;, and ' becomes &#39;.
void TestErrorWindow::report_data()
{
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("cariKodu");
    QTest::addColumn<QString>("cariIsim");
    QTest::addColumn<QString>("customerCell");
    QTest::addColumn<QString>("programCell");
    QTest::newRow("before any customer")
        << QStringLiteral("Kestrava") << QString() << QString() << QStringLiteral(" - ")
        << QStringLiteral("Kestrava Orvendo");
    QTest::newRow("customer loaded") << QStringLiteral("Kestrava") << QStringLiteral("120.01.005")
                                     << QStringLiteral("Şişli Oto Yedek Parça")
                                     << QStringLiteral("120.01.005 - Şişli Oto Yedek Parça")
                                     << QStringLiteral("Kestrava Orvendo");
    QTest::newRow("markup in values")
        << QStringLiteral("A&B <Oto>") << QStringLiteral("<b>") << QStringLiteral("O'Neil \"Ltd\"")
        << QStringLiteral("&lt;b&gt; - O&#39;Neil &quot;Ltd&quot;")
        << QStringLiteral("A&amp;B &lt;Oto&gt; Orvendo");
}

void TestErrorWindow::report()
{
    QFETCH(QString, company);
    QFETCH(QString, cariKodu);
    QFETCH(QString, cariIsim);
    QFETCH(QString, customerCell);
    QFETCH(QString, programCell);
    // makeWindow replaces the window from init with one for this row's source.
    makeWindow({company, cariKodu, cariIsim});
    // The report's date cell is whatever the window shows, so the expectation borrows it from
    // edtZAMAN.
    const QString time = field(m_window.get(), "edtZAMAN");
    const QStringList expected = expectedReport(
        QStringLiteral("iso-8859-9"),
        {programCell, customerCell, QStringLiteral("1.0.0.1"), time, QStringLiteral("Kestrava B2B"),
         QStringLiteral("DbError"), QStringLiteral("btnArama"),
         QStringLiteral("DİKKAT! Hata Algılandı!<br>Tespit Edilen hata türü : <br>"
                        "Geçersiz sütun &lt;STOK&gt; &amp; &quot;ad&quot;")});
    // The error text row is a fixed prefix, a <br>, and the escaped raw text from makeWindow.
    QCOMPARE(m_window->raporSatirlari(QStringLiteral("iso-8859-9")), expected);
}

void TestErrorWindow::kaydetWritesFile()
{
    const QString fileName = m_dir->filePath(QStringLiteral("Hata.html"));
    QWidget *dialogParent = nullptr;
    // The stub records which widget the dialog would be parented to and answers with a path, so no
    // real file dialog opens.
    m_window->setSaveDialog([&](QWidget *parent) {
        dialogParent = parent;
        return fileName;
    });
    QTest::mouseClick(button(m_window.get(), "btnKaydet"), Qt::LeftButton);
    QCOMPARE(dialogParent, m_window.get());
    QVERIFY(!m_window->isVisible());
    // A save counts as accepting the dialog, and the window hides.
    QCOMPARE(m_window->result(), int(QDialog::Accepted));

    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The bytes are in code page 1254, not UTF-8, so the label is searched for as its single-byte
    // form.
    QVERIFY(bytes.contains("<td width=\"17%\"><b>S\xFDnf Ad\xFD</b></td>")); // code page 1254
    QVERIFY(bytes.endsWith("</html>\r\n"));
    QString text = fromCp1254(bytes);
    // Every line, the last included, ends in CRLF. Dropping the final two characters keeps split
    // from adding an empty trailing element. The rest must equal the report built with the
    // windows-1254 charset.
    text.chop(2);
    QCOMPARE(text.split(QStringLiteral("\r\n")),
             m_window->raporSatirlari(QStringLiteral("windows-1254")));
    QVERIFY(m_messages->messages().isEmpty());
}

void TestErrorWindow::kaydetCancelledKeepsWindow()
{
    int asked = 0;
    m_window->setSaveDialog([&](QWidget *) {
        ++asked;
        // An empty path stands for a cancelled dialog. The window stays open, nothing is written
        // and no message is shown.
        return QString();
    });
    QTest::mouseClick(button(m_window.get(), "btnKaydet"), Qt::LeftButton);
    QCOMPARE(asked, 1);
    QVERIFY(m_window->isVisible());
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestErrorWindow::kaydetUnwritableKeepsWindow()
{
    // The yok subfolder does not exist, so opening the file fails.
    const QString fileName = m_dir->filePath(QStringLiteral("yok/Hata.html"));
    m_window->setSaveDialog([&](QWidget *) { return fileName; });
    QTest::mouseClick(button(m_window.get(), "btnKaydet"), Qt::LeftButton);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_messages->messages().size(), 1);
    // Kind 1 marks a failure message; the success message in hataGonderSends has kind 0.
    QCOMPARE(m_messages->last().kind, 1);
    QVERIFY(m_messages->last().text.startsWith(QStringLiteral("Dosya kaydedilemedi: ") +
                                               QDir::toNativeSeparators(fileName)));
}

void TestErrorWindow::hataGonderSends()
{
    // A loaded customer is used so that the mailed report carries a non-empty customer cell.
    makeWindow(
        {QStringLiteral("Kestrava"), QStringLiteral("120.01.005"), QStringLiteral("Şişli Oto")});
    SmtpTestServer server;
    // start() returns the port the server listens on, which the settings then point at.
    m_window->setMailSettings(mailTo(server.start()));
    QTest::mouseClick(button(m_window.get(), "btnHataGonder"), Qt::LeftButton);

    QCOMPARE(m_messages->messages(), (QList<RecordingPresenter::Message>{
                                         {QStringLiteral("Hata başarıyla gönderildi"), 0}}));
    QVERIFY(!m_window->isVisible());

    const QList<SmtpTestServer::Session> sessions = server.sessions();
    QCOMPARE(sessions.size(), 1);
    const SmtpTestServer::Session &session = sessions.first();
    QVERIFY(session.accepted);
    QCOMPARE(session.user, QStringLiteral("hata@zelkor.example"));
    QCOMPARE(session.password, mailPassword);
    QCOMPARE(session.mailFrom, QStringLiteral("hata@zelkor.example"));
    QCOMPARE(session.recipients, QStringList{QStringLiteral("destek@zelkor.example")});
    // The subject must be RFC 2047 B-encoded in iso-8859-9; the raw byte is the code page form,
    // and the check compares the encoded text.
    const QByteArray subject =
        "Subject: =?iso-8859-9?B?" + QByteArray("Hata Kayd\xFD").toBase64() + "?=\r\n";
    QVERIFY2(session.data.contains(subject), session.data.constData());
    // The sender's display name is the company, " - ", and the fixed program suffix, followed by
    // the mailbox.
    QVERIFY(session.data.contains("From: Kestrava - Orvendo <hata@zelkor.example>\r\n"));
    QVERIFY(session.data.contains("Content-Type: text/html; charset=iso-8859-9\r\n"));

    // The body begins after the first blank line. It is undone from quoted-printable and then
    // decoded as ISO-8859-9, and must equal the iso-8859-9 report lines joined with CRLF plus a
    // final CRLF.
    const QByteArray body =
        decodeQuotedPrintable(session.data.mid(session.data.indexOf("\r\n\r\n") + 4));
    QStringDecoder iso("ISO-8859-9");
    QVERIFY(iso.isValid());
    QCOMPARE(iso.decode(body),
             m_window->raporSatirlari(QStringLiteral("iso-8859-9")).join(QStringLiteral("\r\n")) +
                 QStringLiteral("\r\n"));
}

void TestErrorWindow::hataGonderFails_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("emptyHost");
    using F = SmtpTestServer::Failure;
    QTest::newRow("login refused") << int(F::RejectAuth) << false;
    QTest::newRow("message refused") << int(F::RejectData) << false;
    // With an empty host, the send must fail even though the server is started and would accept.
    QTest::newRow("no mail server set") << int(F::None) << true;
}

void TestErrorWindow::hataGonderFails()
{
    QFETCH(int, failure);
    QFETCH(bool, emptyHost);
    SmtpTestServer server(static_cast<SmtpTestServer::Failure>(failure));
    ErrorMailSettings settings = mailTo(server.start());
    if (emptyHost)
        settings.host.clear();
    m_window->setMailSettings(settings);
    QTest::mouseClick(button(m_window.get(), "btnHataGonder"), Qt::LeftButton);
    QCOMPARE(m_messages->messages(),
             (QList<RecordingPresenter::Message>{{QStringLiteral("Hata gönderilemedi"), 1}}));
    QVERIFY(m_window->isVisible());
}

void TestErrorWindow::closingButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("exits");
    QTest::newRow("Devam") << QStringLiteral("btnDevam") << 0;
    // Only Çıkış should call the exit callback, and exactly once; Devam only closes the window.
    QTest::newRow("Çıkış") << QStringLiteral("btnCikis") << 1;
}

void TestErrorWindow::closingButtons()
{
    QFETCH(QString, name);
    QFETCH(int, exits);
    int called = 0;
    bool visibleWhenCalled = true;
    m_window->setProgramiKapat([&] {
        ++called;
        // Captures whether the window was still visible when the exit callback ran.
        visibleWhenCalled = m_window->isVisible();
    });
    QTest::mouseClick(m_window->findChild<QPushButton *>(name), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(called, exits);
    if (exits)
        QVERIFY(!visibleWhenCalled); // the error window is gone before the program closes
    QVERIFY(m_messages->messages().isEmpty());
}

void TestErrorWindow::mailSettings_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("tls");
    // %1 is replaced with the Kodla password before the file is written. The defaults row shows
    // that a non-numeric port falls back to 587. The third row shows that EmailTls=H turns TLS
    // off; TLS stays on when the key is absent.
    QTest::newRow("complete")
        << QStringLiteral(
               "[Build]\nEmailHost=smtp.zelkor.example\nEmailPort=2525\n"
               "EmailUser=hata@zelkor.example\nEmailPass=%1\nEmailTo=destek@zelkor.example\n")
        << 2525 << true;
    QTest::newRow("defaults") << QStringLiteral("[Build]\nEmailHost=smtp.zelkor.example\n"
                                                "EmailPass=%1\nEmailPort=abc\n")
                              << 587 << true;
    QTest::newRow("TLS off") << QStringLiteral("[Build]\nEmailTls=H\nEmailPass=%1\n") << 587
                             << false;
}

void TestErrorWindow::mailSettings()
{
    QFETCH(QString, content);
    QFETCH(int, port);
    QFETCH(bool, tls);
    const QString ini = m_dir->filePath(QStringLiteral("Ayarlar.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The ini is written in code page 1254, so ErrorMailSettings::read must decode it that way.
    file.write(toCp1254(content.arg(Kodla(mailPassword))));
    file.close();
    const ErrorMailSettings settings = ErrorMailSettings::read(ini);
    QCOMPARE(settings.port, port);
    QCOMPARE(settings.tlsRequired, tls);
    QCOMPARE(KodCoz(settings.FEmailPass), mailPassword);
    // Only the complete row sets host, user and recipient together, so those fields are compared
    // just there.
    if (content.contains(QLatin1String("EmailUser"))) {
        QCOMPARE(settings.host, QStringLiteral("smtp.zelkor.example"));
        QCOMPARE(settings.mailbox, QStringLiteral("hata@zelkor.example"));
        QCOMPARE(settings.supportAddress, QStringLiteral("destek@zelkor.example"));
    }
}

QTEST_MAIN(TestErrorWindow)

#include "tst_errorwindow.moc"
