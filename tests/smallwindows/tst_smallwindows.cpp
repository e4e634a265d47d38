/*
 * Tests the small windows: the calculator engine and its keyboard-driven window, the key-help
 * window, the main window's buttons and actions that open these windows modally, and the cargo and
 * e-document windows that open web addresses when shown. Before each test, init installs a
 * RecordingOpener as the URL opener, and cleanup removes it and empties it. Windows that open an
 * address on show therefore add it to m_opener.opened, where the test inspects the exact URL. The
 * address checks put spaces, '&', '=', '#' and non-ASCII letters into query values and confirm
 * that each value decodes back unchanged.
 */
#include "support/belge.h"
#include "support/calculator.h"
#include "support/kargonerede.h"
#include "support/kucukpencereler.h"
#include "support/tusbilgi.h"
#include "support/webadresleri.h"

#include "core/listemain.h"
#include "platform/web/webbrowser.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QPointer>
#include <QTest>
#include <QUrlQuery>

namespace {

// Keeps every address it is asked to open and reports success, so a test can read the URLs after a
// window is shown.
class RecordingOpener : public UrlOpener
{
public:
    bool open(const QUrl &address) override
    {
        opened << address;
        return true;
    }
    QList<QUrl> opened;
};

// Holds '&', '=', '?', '#', '+', a space and non-ASCII letters. Any of these would split or cut a
// query string if it were not percent-encoded.
const QString awkward = QStringLiteral("Şube 1 & Çağrı=İĞÜ?#+");

} // namespace

class tst_SmallWindows : public QObject
{
    Q_OBJECT

private slots:
    void init() { setUrlOpener(&m_opener); }
    // Emptying the list here makes a count of one in a later test reflect only that test's own
    // opens.
    void cleanup()
    {
        setUrlOpener(nullptr);
        m_opener.opened.clear();
    }

    void calculatorSequences_data();
    void calculatorSequences();
    void calculatorKeyboard();
    void calculatorEscCloses();

    void keyHelpColumns_data();
    void keyHelpColumns();
    void keyHelpTextLayout();
    void mainWindowOpens_data();
    void mainWindowOpens();

    void cargoAddressEncoded_data();
    void cargoAddressEncoded();
    void eDocumentAddressEncoded();

private:
    RecordingOpener m_opener;
};

// Each key string is fed one character at a time, and the expected display uses a comma as the
// decimal separator. Both the '−' sign and the ASCII '-' subtract, '\b' deletes the last digit,
// and 'C' clears.
void tst_SmallWindows::calculatorSequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    const QString divisionError = HesapMakinesi::bolmeHatasi();
    QTest::newRow("add") << "12+3=" << "15";
    QTest::newRow("subtract to negative") << "3−10=" << "-7";
    QTest::newRow("ascii minus") << "3-10=" << "-7";
    QTest::newRow("decimal comma") << "1,5×2=" << "3";
    QTest::newRow("decimal result") << "7÷2=" << "3,5";
    // Evaluation runs left to right with no precedence: 2+3 becomes 5, then ×4 gives 20.
    QTest::newRow("left to right") << "2+3×4=" << "20";
    // A second operator replaces the pending one, so 5+× then 2= gives 5×2 = 10.
    QTest::newRow("operator replaced") << "5+×2=" << "10";
    QTest::newRow("running total shown") << "2+3+" << "5";
    QTest::newRow("division by zero") << "7÷0=" << divisionError;
    QTest::newRow("zero by zero") << "0÷0=" << divisionError;
    // After a division error, a digit starts a fresh calculation, but an operator leaves the error
    // on the display.
    QTest::newRow("after error, a new number") << "7÷0=4+1=" << "5";
    QTest::newRow("after error, operator ignored") << "7÷0=+" << divisionError;
    QTest::newRow("clear") << "12+3C" << "0";
    QTest::newRow("clear forgets pending") << "12+C4=" << "4";
    QTest::newRow("backspace") << "123\b=" << "12";
    QTest::newRow("backspace to zero") << "5\b" << "0";
    // The second comma is ignored, so 1,,5 reads as 1,5.
    QTest::newRow("one comma only") << "1,,5×2=" << "3";
    QTest::newRow("leading comma") << ",5+1=" << "1,5";
    QTest::newRow("leading zeros") << "007" << "7";
    QTest::newRow("new number after equals") << "2+2=5" << "5";
    QTest::newRow("operator after equals") << "2+2=×3=" << "12";
    QTest::newRow("fraction sum") << "0,1+0,2=" << "0,3";
    QTest::newRow("unknown keys ignored") << "1a2=" << "12";
}

void tst_SmallWindows::calculatorSequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    HesapMakinesi calc;
    calc.pressAll(keys);
    QCOMPARE(calc.display(), display);
    // The error flag must be set exactly when the display shows the division error text, and not
    // otherwise.
    QCOMPARE(calc.hasError(), display == HesapMakinesi::bolmeHatasi());
}

// Real key events: '*' and '/' act as multiply and divide, and both Return and Enter evaluate.
// 12,5*2 gives 25, Delete clears to 0, and 98 followed by Backspace leaves 9.
void tst_SmallWindows::calculatorKeyboard()
{
    QPointer<TfrmCalculator> window = new TfrmCalculator;
    window->show();
    QTest::keyClicks(window, QStringLiteral("12,5*2"));
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(window->display(), QStringLiteral("25"));
    QTest::keyClicks(window, QStringLiteral("/0"));
    QTest::keyClick(window, Qt::Key_Enter);
    QCOMPARE(window->display(), HesapMakinesi::bolmeHatasi());
    QTest::keyClick(window, Qt::Key_Delete);
    QCOMPARE(window->display(), QStringLiteral("0"));
    QTest::keyClicks(window, QStringLiteral("98"));
    QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(window->display(), QStringLiteral("9"));
    delete window;
}

void tst_SmallWindows::calculatorEscCloses()
{
    QPointer<TfrmCalculator> window = new TfrmCalculator;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::keyClicks(window, QStringLiteral("12"));
    QTest::keyClick(window, Qt::Key_Escape);
    // After Escape the pointer may already be null, so the visibility check runs only while the
    // window still exists.
    QVERIFY(!window || !window->isVisible());
    // The window frees itself once closed.
    QTRY_VERIFY(window.isNull());
}

void tst_SmallWindows::keyHelpColumns_data()
{
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<int>("width");
    // The window width depends only on whether the session is a representative's, taken from the
    // two width constants.
    QTest::newRow("customer session") << false << int(TfrmTusBilgi::musteriGenisligi);
    QTest::newRow("representative session") << true << int(TfrmTusBilgi::plasiyerGenisligi);
}

void tst_SmallWindows::keyHelpColumns()
{
    QFETCH(bool, plasiyer);
    QFETCH(int, width);
    TfrmTusBilgi window(plasiyer);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tuş Bilgisi"));
    QCOMPARE(window.width(), width);
    // The two text columns are found by object name. The second column is shown only to a
    // representative.
    auto *first = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
    auto *second = window.findChild<QPlainTextEdit *>(QStringLiteral("Memo2"));
    QVERIFY(first && second);
    QVERIFY(first->isVisible());
    QVERIFY(first->isReadOnly() && second->isReadOnly());
    QCOMPARE(second->isVisible(), plasiyer);
    QVERIFY(first->toPlainText().contains(QStringLiteral("Hesap Makinası")));
    // A customer sees none of the representative keys.
    const QStringList representativeKeys = {QStringLiteral("Ctrl + M"), QStringLiteral("Ctrl + N"),
                                            QStringLiteral("Ctrl + B"), QStringLiteral("Ctrl + 1"),
                                            QStringLiteral("Ctrl + X")};
    for (const QString &key : representativeKeys) {
        QVERIFY(!first->toPlainText().contains(key));
        QVERIFY(second->toPlainText().contains(key));
    }
}

void tst_SmallWindows::keyHelpTextLayout()
{
    // The first column starts with an empty line and separates entries with blank lines. Each
    // entry is indented three spaces, and tabs separate the key from its description.
    const QStringList lines = TfrmTusBilgi::ilkSutun().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QString());
    QCOMPARE(lines.value(1), QStringLiteral("   Enter\tBul"));
    QCOMPARE(lines.value(2), QString());
    QCOMPARE(lines.value(3), QStringLiteral("   F3\t\tTemizle"));
    // A description that wraps continues on the next line after two tabs.
    QVERIFY(TfrmTusBilgi::ikinciSutun().contains(
        QStringLiteral("   Ctrl + N\tTüm Plasiyer Açık Sepet\n\t\tRehberi\n")));
}

void tst_SmallWindows::mainWindowOpens_data()
{
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<bool>("viaAction");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("width");
    // Plasiyermi is "H" for a customer and "E" for a representative. A width of 0 skips the width
    // check, as for the about window.
    QTest::newRow("key help, customer") << "H" << false << "btnKisayolTuslari" << "frmTusBilgi"
                                        << int(TfrmTusBilgi::musteriGenisligi);
    QTest::newRow("key help, representative")
        << "E" << false << "btnKisayolTuslari" << "frmTusBilgi"
        << int(TfrmTusBilgi::plasiyerGenisligi);
    QTest::newRow("about") << "H" << false << "btnHakkinda" << "frmAbout" << 0;
    QTest::newRow("calculator") << "H" << true << "ackCalculator" << "frmCalculator" << 316;
}

void tst_SmallWindows::mainWindowOpens()
{
    QFETCH(QString, plasiyermi);
    QFETCH(bool, viaAction);
    QFETCH(QString, name);
    QFETCH(QString, window);
    QFETCH(int, width);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The main window is given a fresh temporary directory, so each row starts from an empty
    // location.
    TfrmListeMain main(dir.path());
    main.session().ProgramUser->Plasiyermi = plasiyermi;
    KucukPencereleriBagla(main);

    QString opened;
    int openedWidth = -1;
    // The test expects the opened window to be modal, so click or trigger does not return until it
    // closes. This zero-delay timer fires inside the modal loop, records the window's object name
    // and width, and closes it. If no modal window appears, opened stays empty and the comparison
    // fails.
    QTimer::singleShot(0, &main, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = modal->objectName();
            openedWidth = modal->width();
            modal->close();
        }
    });
    if (viaAction) {
        QAction *action = main.action(name);
        QVERIFY(action);
        action->trigger();
    } else {
        auto *button = main.findChild<QAbstractButton *>(name);
        QVERIFY(button);
        button->click();
    }
    QCOMPARE(opened, window);
    if (width > 0)
        QCOMPARE(openedWidth, width);
}

void tst_SmallWindows::cargoAddressEncoded_data()
{
    QTest::addColumn<QString>("faturaNo");
    QTest::addColumn<QString>("kargoNo");
    // The tracking number is the last six characters of the invoice number: "ABC2024001234" gives
    // "001234". A shorter value such as "A12" is kept whole.
    QTest::newRow("long number") << "ABC2024001234" << "001234";
    QTest::newRow("short number whole") << "A12" << "A12";
    QTest::newRow("awkward value") << awkward << awkward.right(6);
}

void tst_SmallWindows::cargoAddressEncoded()
{
    QFETCH(QString, faturaNo);
    QFETCH(QString, kargoNo);
    WebAdresAyarlari ayarlar;
    ayarlar.kargoHost = QStringLiteral("https://kargo.test/");
    // The customer number holds a space and '&'. These stay intact only if they are encoded inside
    // the query value.
    ayarlar.kargoMusteriNo = QStringLiteral("Müşteri No & 7");

    TfrmKargoNerede window(ayarlar);
    window.fKargoNo = kargoNumarasi(faturaNo);
    QCOMPARE(window.fKargoNo, kargoNo);
    // Showing the window opens the tracking address through the recording opener.
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Kargom Nerede"));

    QCOMPARE(m_opener.opened.size(), 1);
    const QUrl opened = m_opener.opened.first();
    QCOMPARE(opened.host(), QStringLiteral("kargo.test"));
    QCOMPARE(opened.path(), QStringLiteral("/iactive/mngkargo_gonderitakip.asp"));
    const QUrlQuery query(opened);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Exactly two items proves that the '&' in either value was encoded and did not start an extra
    // pair.
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).first, QStringLiteral("txtSiparisNo"));
    QCOMPARE(items.at(0).second, kargoNo);
    QCOMPARE(items.at(1).first, QStringLiteral("musterino"));
    QCOMPARE(items.at(1).second, ayarlar.kargoMusteriNo);
    const QByteArray encoded = opened.toEncoded();
    // The raw encoded address must hold no literal space or '#', and only one '&': the separator
    // between the two parameters.
    QVERIFY2(!encoded.contains(' ') && !encoded.contains('#'), encoded.constData());
    QCOMPARE(encoded.count('&'), 1);
}

void tst_SmallWindows::eDocumentAddressEncoded()
{
    WebAdresAyarlari ayarlar;
    ayarlar.eBelgeHost = QStringLiteral("portal.test");
    // If left unencoded, this value would inject a second "uuid" item and split at the space.
    const QString uuid = QStringLiteral("a b&uuid=x");
    const QUrl address = eBelgeAdresi(ayarlar, QStringLiteral("14"), uuid, awkward);

    TfrmBelge window;
    // The window receives the address already in encoded text form. The checks below show it
    // reaches the opener without losing or adding query items.
    window.fWeb = QString::fromUtf8(address.toEncoded());
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("e-Belge"));

    QCOMPARE(m_opener.opened.size(), 1);
    const QUrl opened = m_opener.opened.first();
    // The host was given without a scheme, yet the opened address uses http.
    QCOMPARE(opened.scheme(), QStringLiteral("http"));
    QCOMPARE(opened.host(), QStringLiteral("portal.test"));
    QCOMPARE(opened.path(), QStringLiteral("/home/index"));
    const auto items = QUrlQuery(opened).queryItems(QUrl::FullyDecoded);
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0), qMakePair(QStringLiteral("MusteriId"), QStringLiteral("14")));
    QCOMPARE(items.at(1), qMakePair(QStringLiteral("uuid"), uuid));
    QCOMPARE(items.at(2), qMakePair(QStringLiteral("Tip"), awkward));
}

// QTEST_MAIN creates the QApplication that the widget tests need. The moc include is required
// because the test class uses Q_OBJECT inside this .cpp file.
QTEST_MAIN(tst_SmallWindows)
#include "tst_smallwindows.moc"
