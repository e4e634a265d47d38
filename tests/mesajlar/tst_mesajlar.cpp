// Banners, footer, message windows, the scrolling line, the request window, the contact card and
// the representatives' notices, on the main window and a demo database; the timers' handlers
// are run directly.

#include "app/sessionwiring.h"
#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "messaging/bannerlar.h"
#include "messaging/bannerlistesi.h"
#include "messaging/bannerresmi.h"
#include "messaging/bildirim.h"
#include "messaging/isteksikayet.h"
#include "messaging/mesajadresleri.h"
#include "messaging/mesajlar.h"
#include "messaging/mesajoturum.h"
#include "messaging/temsilcikarti.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/marqueestatus.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/kayitlitarayici.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Account code the session is opened with and the value expected in CARI_KOD and KAYITID; the
// acknowledgement query in acknowledgements repeats it inside its SQL text, so both must change
// together.
const QString dealer = QStringLiteral("120.34.001");

// What a message window showed before a click closed it.
struct MesajPenceresi
{
    // Number of message windows read and closed; the tests expect 1 when a window should appear
    // and 0 when none should.
    int acilan = 0;
    QString metin;
    QString tip;
    QSize boyut;
    // Checked at the start of each poll, so setting it ends the watch; a watch left running could
    // otherwise take a window that a later call in the same test opens.
    bool dur = false; // stop watching
};

// Watches for the message window (5 s at most): reads it and closes it by a click.
void izle(const std::shared_ptr<MesajPenceresi> &kayit, int triesLeft = 500)
{
    // Polls every 10 ms through the application's event loop; 500 tries of 10 ms give the 5 s
    // limit. The tests read the record as soon as the showing call returns, which relies on the
    // window running its own modal loop, inside which this timer still fires.
    QTimer::singleShot(10, qApp, [kayit, triesLeft] {
        if (kayit->dur)
            return;
        // qobject_cast gives null for any other modal widget, so an unrelated dialog is ignored
        // and the poll simply goes on.
        auto *window = qobject_cast<TfrmBildirim *>(QApplication::activeModalWidget());
        if (window && window->isVisible()) {
            ++kayit->acilan;
            kayit->tip = window->fTip;
            // Text, type and size are read before the click, because the click closes the window.
            kayit->metin = window->findChild<QLabel *>(QStringLiteral("lblMesaj"))->text();
            kayit->boyut = window->size();
            QTest::mouseClick(window, Qt::LeftButton);
        } else if (triesLeft > 0) {
            // Each retry passes one try fewer; at zero the watch stops quietly and acilan stays 0,
            // which the test's QCOMPARE then reports.
            izle(kayit, triesLeft - 1);
        }
    });
}

// The watch must start before the call that opens the window, because that call does not return
// while the window is open. The shared pointer keeps the record alive for the queued lambdas even
// after the caller drops its copy.
std::shared_ptr<MesajPenceresi> mesajPenceresi()
{
    auto kayit = std::make_shared<MesajPenceresi>();
    izle(kayit);
    return kayit;
}

// Encodes a single-colour image as JPEG bytes for a RESIM column; bannerPages checks that the
// loader decodes them back to the same 34 x 15 size.
QByteArray jpeg(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Local timestamp dayOffset days from today in the text form that the SQL compares against
// datetime('now', 'localtime'); for example, zaman(-1, QTime(8, 0)) is yesterday at 08:00.
QString zaman(int dayOffset, const QTime &time)
{
    return QDateTime(QDate::currentDate().addDays(dayOffset), time)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

// Every test runs on a session that init reopens and cleanup closes. Timer handlers are called
// directly, so each rotation or reload step happens exactly when the test asks for it.
class tst_Mesajlar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bannerPages_data();
    void bannerPages();
    void validUntilTheEndOfTheDay();
    void demoStripsLoadInOrder();
    void rotationKeepsTheLastPictureTwoSteps();
    void reloadCadence_data();
    void reloadCadence();
    void rightWithoutLeft();
    void doubleClick_data();
    void doubleClick();
    void doubleClickDuringALoadStartsNoSecondOne();
    void failedLoadKeepsThePictures();
    void footerSwitch_data();
    void footerSwitch();
    void userCodes();
    void loginMessage();
    void loginMessageError();
    void acknowledgements();
    void firstRowOnly();
    void pictureMessage_data();
    void pictureMessage();
    void periodicErrorsSwallowed();
    void scrollingText();
    void scrollingTextZeroTime();
    void requestForm();
    void contactCard();
    void addresses_data();
    void addresses();
    void representativeNotices();
    void loadsBesideWindowThreadWork();
    void closingDuringALoad();

private:
    // These look the managers up on the current window at every call, because the window belongs
    // to the session that init reopens for each test.
    TfrmListeMain &window() { return m_oturum->window(); }
    db::Connection &db() { return m_oturum->db(); }
    TBannerYonetimi &bannerlar() { return *TBannerYonetimi::bul(window()); }
    TMesajlar &mesajlar() { return *TMesajlar::bul(window()); }
    // Inserts count pictures at position konum that started yesterday at 08:00 and end at bitis,
    // or at midnight thirty days ahead when bitis is empty.
    void bannerEkle(const QString &konum, int count, const QString &bitis = QString(),
                    const QString &islink = QStringLiteral("A"),
                    const QString &aramaText = QString(), const QString &marka = QString(),
                    const QString &link = QString());
    // True once the banner load, or the footer load when footer is set, has finished; false after
    // 20 s.
    bool yuklemeBitti(bool footer = false);
    // First column of the first row as an int, used here for COUNT(*) queries.
    int satir(const QString &sql);

    // Created once in initTestCase and kept for the whole run; each test reopens it as the dealer.
    std::unique_ptr<DemoOturumu> m_oturum;
    // Recreated for every test, so texts() and messages() hold only the current test's error and
    // notice windows.
    std::unique_ptr<RecordingPresenter> m_presenter;
};

void tst_Mesajlar::initTestCase()
{
    // The snapshot copies are taken once, before any test changes the two picture tables.
    m_oturum = std::make_unique<DemoOturumu>(20);
    // The demo's pictures, put back before each test.
    for (const char *table : {"TB_BANNER", "TB_FOOTER"})
        db().execute(QStringLiteral("CREATE TABLE demo_%1 AS SELECT * FROM %1")
                         .arg(QLatin1String(table)));
}

void tst_Mesajlar::init()
{
    // A fresh presenter per test, so "no error window" checks such as texts().isEmpty() see only
    // this test's output.
    m_presenter = std::make_unique<RecordingPresenter>();
    // Both picture tables are refilled from the snapshots, so rows a test deletes or adds do not
    // reach the next test. Other tables are not restored here, which is why tests that change
    // TB_MESAJ or rename tables undo those changes themselves.
    for (const char *table : {"TB_BANNER", "TB_FOOTER"}) {
        db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        db().execute(QStringLiteral("INSERT INTO %1 SELECT * FROM demo_%1")
                         .arg(QLatin1String(table)));
    }
    // The session opens with the usual features minus Giris; the login message tests call
    // GirisMesajiGoster and LoginMessage themselves.
    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    QString error;
    // Terminal 1 is the terminal_no that the acknowledgement queries and inserts below expect.
    QVERIFY2(m_oturum->bayiOlarakAc(dealer, 1, &error, features), qPrintable(error));
    // Loads the dealer's account into the window, on terminal 1 again.
    window().MusteriYukle(dealer, 1);
    TAyar &ayar = *window().session().Ayar;
    // Default of 10 steps between banner reloads; reloadCadence and
    // doubleClickDuringALoadStartsNoSecondOne override it.
    ayar.BannerTekrar = 10;
    // scrollingText relies on 3 (a reload after the third pass), and scrollingTextZeroTime sets it
    // to 0.
    ayar.YYaziTekrar = 3;
    // Reappears as the scrolling line's scrollDelay of 40 in scrollingText.
    ayar.YaziHizi = 40;
}

void tst_Mesajlar::cleanup()
{
    // closingDuringALoad closes the session itself, so this call also runs on a session that is
    // already closed.
    m_oturum->kapat();
    m_presenter.reset();
}

void tst_Mesajlar::bannerEkle(const QString &konum, int count, const QString &bitis,
                              const QString &islink, const QString &aramaText,
                              const QString &marka, const QString &link)
{
    // Each picture gets a different hue, (i * 40) % 360. At i = 9 this is 360 % 360 = 0, so the
    // tenth picture repeats the first colour.
    for (int i = 0; i < count; ++i) {
        db().execute(QStringLiteral("INSERT INTO TB_BANNER (KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, "
                                    "RESIM, ARAMATEXT, MARKA, LINK, ISLINK) VALUES (:K, :B, :E, "
                                    ":R, :A, :M, :L, :I)"),
                     {{QStringLiteral("K"), konum},
                      {QStringLiteral("B"), zaman(-1, QTime(8, 0))},
                      {QStringLiteral("E"), bitis.isEmpty() ? zaman(30, QTime(0, 0)) : bitis},
                      {QStringLiteral("R"),
                       jpeg(34, 15, QColor::fromHsv((i * 40) % 360, 200, 200))},
                      {QStringLiteral("A"), aramaText},
                      {QStringLiteral("M"), marka},
                      {QStringLiteral("L"), link},
                      {QStringLiteral("I"), islink}});
    }
}

bool tst_Mesajlar::yuklemeBitti(bool footer)
{
    TBannerYonetimi &b = bannerlar();
    // qWaitFor keeps the event loop running, so the loader's completion can reach the manager
    // while the test waits.
    return QTest::qWaitFor(
        [&b, footer] { return footer ? !b.footerYukleniyor() : !b.bannerYukleniyor(); }, 20000);
}

int tst_Mesajlar::satir(const QString &sql)
{
    // Row 0, column 0.
    return db().query(sql).value(0, 0).toInt();
}

// --- Banners and footer ----------------------------------------------------------------------

void tst_Mesajlar::bannerPages_data()
{
    // "left" is the number of "L" pictures; "pages" lists the start offsets of pages of ten.
    // Eleven pictures give {0, 10}, and twenty give {0, 10, 20}, so a count that is an exact
    // multiple of ten adds a trailing empty page.
    QTest::addColumn<int>("left");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("ten in one page") << 10 << QList<int>{0};
    QTest::newRow("eleven in two pages") << 11 << QList<int>{0, 10};
    QTest::newRow("twenty: one empty page more") << 20 << QList<int>{0, 10, 20};
}

void tst_Mesajlar::bannerPages()
{
    QFETCH(int, left);
    QFETCH(QList<int>, pages);
    // The demo pictures are removed so that only the inserted ones are counted.
    db().execute(QStringLiteral("DELETE FROM TB_BANNER"));
    bannerEkle(QStringLiteral("L"), left);
    // Reads straight from the given connection, without the manager and without a background load.
    const TBannerYuku yuk = bannerlariOku(db());
    QCOMPARE(yuk.hata, QString());
    QCOMPARE(yuk.solSayfalar, pages);
    QCOMPARE(yuk.sol.size(), left);
    // The left list comes back in ascending INCKEYNO order.
    for (int i = 1; i < yuk.sol.size(); ++i)
        QVERIFY(yuk.sol.at(i - 1).INCKEYNO < yuk.sol.at(i).INCKEYNO);
    if (left > 0)
        QCOMPARE(yuk.sol.first().RESIM.size(), QSize(34, 15)); // decoded on the loader
    // No "R" rows were inserted, so the right list is empty.
    QVERIFY(yuk.sag.isEmpty());
}

void tst_Mesajlar::validUntilTheEndOfTheDay()
{
    db().execute(QStringLiteral("DELETE FROM TB_BANNER"));
    db().execute(QStringLiteral("DELETE FROM TB_FOOTER"));
    // Pictures are compared by day: one that ended at 00:00:01 today is still valid, while one
    // that ended at 23:59:59 yesterday is not.
    bannerEkle(QStringLiteral("L"), 1, zaman(0, QTime(0, 0, 1))); // ended early today: shown
    bannerEkle(QStringLiteral("L"), 1, zaman(-1, QTime(23, 59, 59))); // yesterday: not
    bannerEkle(QStringLiteral("L"), 1, zaman(0, QTime(23, 59, 59)));
    // Keys are taken in insertion order, so keys.at(0) and keys.at(2) are the two pictures that
    // should still be valid.
    const QList<int> keys = [this] {
        QList<int> k;
        const db::ResultSet rs = db().query(QStringLiteral("SELECT INCKEYNO FROM TB_BANNER "
                                                           "ORDER BY INCKEYNO"));
        for (int r = 0; r < rs.rowCount(); ++r)
            k << rs.value(r, 0).toInt();
        return k;
    }();
    const TBannerYuku yuk = bannerlariOku(db());
    QCOMPARE(yuk.sol.size(), 2);
    QCOMPARE(yuk.sol.at(0).INCKEYNO, keys.at(0));
    QCOMPARE(yuk.sol.at(1).INCKEYNO, keys.at(2));

    // Footers: the same day cut, newest first.
    for (const QString &end : {zaman(0, QTime(0, 0)), zaman(-1, QTime(12, 0)), zaman(5, {})})
        db().execute(QStringLiteral("INSERT INTO TB_FOOTER (BASLAMA_ZAMANI, BITIS_ZAMANI, ISLINK) "
                                    "VALUES (:B, :E, 'A')"),
                     {{QStringLiteral("B"), zaman(-2, QTime(0, 0))}, {QStringLiteral("E"), end}});
    const TBannerYuku footer = footerlariOku(db());
    QCOMPARE(footer.sol.size(), 2);
    // Footers come newest first, in descending INCKEYNO order.
    QVERIFY(footer.sol.at(0).INCKEYNO > footer.sol.at(1).INCKEYNO);
    QVERIFY(footer.sol.at(0).RESIM.isNull()); // no picture: an empty one, no error
}

// The demo holds twelve "L" pictures, one of which has expired, so eleven are loaded on pages {0,
// 10}.
void tst_Mesajlar::demoStripsLoadInOrder()
{
    // The demo: twelve "L" banners, one over since yesterday; three "R"; three footers.
    TBannerYonetimi &b = bannerlar();
    auto *strip = window().findChild<QWidget *>(QStringLiteral("pnlBanner"));
    QVERIFY(strip->isHidden()); // until the banners are switched on
    b.tmrBannerTimer(); // the first step starts the first load
    QVERIFY(!strip->isHidden());
    b.tmrFooterTimer();
    QVERIFY(yuklemeBitti());
    QVERIFY(yuklemeBitti(true));
    QCOMPARE(b.sonBannerYuku().hata, QString());
    QCOMPARE(b.memBannerLeft.count(), 11);
    QCOMPARE(b.sonBannerYuku().solSayfalar, (QList<int>{0, 10}));
    QCOMPARE(b.memBannerRight.count(), 3);
    QCOMPARE(b.memFooterData.count(), 3);
    for (int i = 1; i < 11; ++i)
        QVERIFY(b.memBannerLeft.rows().at(i - 1).INCKEYNO < b.memBannerLeft.rows().at(i).INCKEYNO);
    QVERIFY(b.memFooterData.rows().at(0).INCKEYNO > b.memFooterData.rows().at(1).INCKEYNO);
    // The decoded demo pictures are 345 x 152.
    QCOMPARE(b.memBannerLeft.current()->RESIM.size(), QSize(345, 152));
    // Shown on the strips, the rotation on.
    auto *left = window().findChild<QWidget *>(QStringLiteral("imgLeftBanner"));
    QCOMPARE(left->toolTip(), QStringLiteral("Detaylar için çift tıklayınız.."));
    QVERIFY(window().timer(QStringLiteral("tmrBanner"))->isActive());
    QVERIFY(window().timer(QStringLiteral("tmrFooter"))->isActive());
    QVERIFY(window().findChild<QWidget *>(QStringLiteral("imgFooter")));
    QCOMPARE(window().findChild<QToolButton *>(QStringLiteral("btnNext"))->text(),
             QStringLiteral("İleri"));
    QCOMPARE(window().findChild<QToolButton *>(QStringLiteral("btnFooterPrior"))->text(),
             QStringLiteral("Geri"));
    QVERIFY(!window().findChild<QWidget *>(QStringLiteral("imgBanner3"))->isEnabled());
}

// Two pictures on each side. The rotation goes 0, then 1, holds 1 for one extra step, wraps to 0,
// and repeats, giving 1, 1, 0, 1, 1 over five ticks.
void tst_Mesajlar::rotationKeepsTheLastPictureTwoSteps()
{
    db().execute(QStringLiteral("DELETE FROM TB_BANNER"));
    bannerEkle(QStringLiteral("L"), 2);
    bannerEkle(QStringLiteral("R"), 2);
    TBannerYonetimi &b = bannerlar();
    b.tmrBannerTimer();
    QVERIFY(yuklemeBitti());
    QCOMPARE(b.memBannerLeft.recNo(), 0);
    QList<int> seen;
    for (int i = 0; i < 5; ++i) {
        b.tmrBannerTimer();
        seen << b.memBannerLeft.recNo();
    }
    QCOMPARE(seen, (QList<int>{1, 1, 0, 1, 1}));
    // The arrows move both lists without touching the counters.
    const int count = b.fBannerLeftCount;
    // Prior moves from 1 back to 0 on both lists, and Next moves forward again. Neither changes
    // the step counter or starts a load, so the load count stays at 1.
    b.btnPriorClick();
    QCOMPARE(b.memBannerLeft.recNo(), 0);
    QCOMPARE(b.memBannerRight.recNo(), 0);
    b.btnNextClick();
    QCOMPARE(b.memBannerLeft.recNo(), 1);
    QCOMPARE(b.fBannerLeftCount, count);
    QCOMPARE(b.bannerYuklemeSayisi(), 1);
}

// Each list entry is the load count after that step. With 5, the first tick loads, the fifth tick
// loads again and the ninth loads a third time, every four ticks after the first reload. With 1 or
// 0, only the first load happens.
void tst_Mesajlar::reloadCadence_data()
{
    QTest::addColumn<int>("tekrar");
    QTest::addColumn<QList<int>>("loadsAfterEachStep");
    // The first step loads; with 5 the next load comes at the fifth step, then every four.
    QTest::newRow("5") << 5 << QList<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3};
    QTest::newRow("1: no reload") << 1 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("0: no reload") << 0 << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
}

void tst_Mesajlar::reloadCadence()
{
    QFETCH(int, tekrar);
    QFETCH(QList<int>, loadsAfterEachStep);
    // The setting is changed on the live session object, so the next tick already uses it.
    window().session().Ayar->BannerTekrar = tekrar;
    TBannerYonetimi &b = bannerlar();
    QList<int> loads;
    for (int step = 0; step < loadsAfterEachStep.size(); ++step) {
        b.tmrBannerTimer();
        QVERIFY(yuklemeBitti());
        loads << b.bannerYuklemeSayisi();
    }
    QCOMPARE(loads, loadsAfterEachStep);
    // The right counter keeps pace with the left one but never starts a load of its own.
    QCOMPARE(b.fBannerRightCount, b.fBannerLeftCount); // the right counter follows, never loads
}

// With only "R" pictures, the left list is still opened, just empty; the right list rotates on its
// own and the left strip shows no image.
void tst_Mesajlar::rightWithoutLeft()
{
    db().execute(QStringLiteral("DELETE FROM TB_BANNER"));
    bannerEkle(QStringLiteral("R"), 3);
    TBannerYonetimi &b = bannerlar();
    b.tmrBannerTimer();
    QVERIFY(yuklemeBitti());
    QVERIFY(b.memBannerLeft.isOpen());
    QCOMPARE(b.memBannerLeft.count(), 0);
    b.tmrBannerTimer();
    QCOMPARE(b.memBannerRight.recNo(), 1);
    auto *left = window().findChild<TBannerResmi *>(QStringLiteral("imgLeftBanner"));
    auto *right = window().findChild<TBannerResmi *>(QStringLiteral("imgRightBanner"));
    QVERIFY(left->image().isNull());
    // Equal cache keys mean the strip shows the record's own QImage data rather than a redrawn
    // image.
    QCOMPARE(right->image().cacheKey(), b.memBannerRight.current()->RESIM.cacheKey());
}

void tst_Mesajlar::doubleClick_data()
{
    QTest::addColumn<bool>("footer");
    QTest::addColumn<QString>("islink");
    QTest::addColumn<QString>("aramaText");
    QTest::addColumn<QString>("marka");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("searches");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("leftInBox"); // what the quick-search box holds afterwards

    QTest::newRow("banner A, both empty: pause and resume only")
        << false << "A" << "" << "" << "" << false << "" << "";
    QTest::newRow("banner A searches, boxes cleared")
        << false << "A" << "FREN" << "" << "" << true << "" << "";
    QTest::newRow("banner W clears what was typed")
        << false << "W" << "" << "" << "www.kestrava.example/kampanya" << false
        << "http://www.kestrava.example/kampanya" << "";
    QTest::newRow("footer A searches, boxes cleared")
        << true << "A" << "FREN" << "" << "" << true << "" << "";
    QTest::newRow("footer W keeps what was typed")
        << true << "W" << "" << "" << "https://www.kestrava.example/kargo" << false
        << "https://www.kestrava.example/kargo" << "YAZILAN";
    QTest::newRow("W with another scheme opens nothing")
        << false << "W" << "" << "" << "javascript:alert(1)" << false << "" << "";
    QTest::newRow("W over 299 characters opens nothing")
        << true << "W" << "" << "" << "https://x.example/" + QString(290, QLatin1Char('a'))
        << false << "" << "YAZILAN";
}

void tst_Mesajlar::doubleClick()
{
    QFETCH(bool, footer);
    QFETCH(QString, islink);
    QFETCH(QString, aramaText);
    QFETCH(QString, marka);
    QFETCH(QString, link);
    QFETCH(bool, searches);
    QFETCH(QString, opened);
    QFETCH(QString, leftInBox);

    // Records the addresses the code asks to open; opened is read below.
    KayitliTarayici browser;
    // The session is marked open and the user is allowed to search, for the cases that run a
    // search.
    window().session().SessionOpen = true;
    window().session().ProgramUser->Aramayapsin = true;
    if (footer) {
        db().execute(QStringLiteral("DELETE FROM TB_FOOTER"));
        // A single footer with no picture.
        db().execute(QStringLiteral("INSERT INTO TB_FOOTER (BITIS_ZAMANI, RESIM, ARAMATEXT, MARKA, "
                                    "LINK, ISLINK) VALUES (:E, NULL, :A, :M, :L, :I)"),
                     {{QStringLiteral("E"), zaman(3, {})},
                      {QStringLiteral("A"), aramaText},
                      {QStringLiteral("M"), marka},
                      {QStringLiteral("L"), link},
                      {QStringLiteral("I"), islink}});
    } else {
        db().execute(QStringLiteral("DELETE FROM TB_BANNER"));
        bannerEkle(QStringLiteral("L"), 1, QString(), islink, aramaText, marka, link);
    }
    TBannerYonetimi &b = bannerlar();
    // The first tick starts the load of whichever strip is tested.
    footer ? b.tmrFooterTimer() : b.tmrBannerTimer();
    QVERIFY(yuklemeBitti(footer));
    QTimer *timer = window().timer(footer ? QStringLiteral("tmrFooter")
                                          : QStringLiteral("tmrBanner"));
    QVERIFY(timer->isActive());

    TAramaSayfasi &arama = aramaSayfasi(window());
    auto *edit = arama.findChild<QLineEdit *>(QStringLiteral("edtHizliArama"));
    edit->setText(QStringLiteral("YAZILAN"));
    QSignalSpy searched(&arama, &TAramaSayfasi::aramaBitti);
    QString typedAtSearch;
    // Captures the box's text when the search finishes, so the test can see that the search ran
    // with ARAMATEXT in the box before the box was cleared.
    connect(&arama, &TAramaSayfasi::aramaBitti, this, [&] { typedAtSearch = edit->text(); });
    auto *image = window().findChild<TBannerResmi *>(footer ? QStringLiteral("imgFooter")
                                                            : QStringLiteral("imgLeftBanner"));
    // Both the search and the link opening finish before mouseDClick returns, because the results
    // are checked straight after it.
    QTest::mouseDClick(image, Qt::LeftButton);

    QCOMPARE(searched.count(), searches ? 1 : 0);
    if (searches)
        QCOMPARE(typedAtSearch, aramaText);
    QCOMPARE(browser.opened.isEmpty() ? QString() : browser.opened.first().toString(), opened);
    QCOMPARE(edit->text(), leftInBox);
    QVERIFY(timer->isActive()); // paused for the action, running again
}

// BannerTekrar 2 makes the second tick start the second load. While that load runs, a double
// click, the Next arrow and another tick must not add a third load, and the rotation resumes once
// the load finishes.
void tst_Mesajlar::doubleClickDuringALoadStartsNoSecondOne()
{
    KayitliTarayici browser;
    TBannerYonetimi &b = bannerlar();
    window().session().Ayar->BannerTekrar = 2;
    b.tmrBannerTimer();
    QVERIFY(yuklemeBitti());
    b.tmrBannerTimer(); // the counter reaches 2: the second load starts, the rotation stops
    // The load runs in the background, so it is still under way when the tick returns.
    QVERIFY(b.bannerYukleniyor());
    QTimer *timer = window().timer(QStringLiteral("tmrBanner"));
    QVERIFY(!timer->isActive());
    const int shown = b.memBannerLeft.count();
    QCOMPARE(shown, 11); // the strip keeps what it had during the load
    QTest::mouseDClick(window().findChild<QWidget *>(QStringLiteral("imgRightBanner")),
                       Qt::LeftButton);
    b.btnNextClick();
    b.tmrBannerTimer(); // a tick during the load starts none either
    // Checked both during the load and after it, so a third load started late would also fail the
    // test.
    QCOMPARE(b.bannerYuklemeSayisi(), 2);
    QVERIFY(yuklemeBitti());
    QCOMPARE(b.bannerYuklemeSayisi(), 2);
    QVERIFY(timer->isActive());
}

void tst_Mesajlar::failedLoadKeepsThePictures()
{
    TBannerYonetimi &b = bannerlar();
    b.tmrBannerTimer();
    QVERIFY(yuklemeBitti());
    QCOMPARE(b.memBannerLeft.count(), 11);
    // Hiding the table makes the next load's query fail.
    db().execute(QStringLiteral("ALTER TABLE TB_BANNER RENAME TO TB_BANNER_YOK"));
    b.StartBannerLoad();
    QVERIFY(yuklemeBitti());
    // The table is renamed back before any check, so a failing check, which returns early, does
    // not leave the table missing for later tests.
    db().execute(QStringLiteral("ALTER TABLE TB_BANNER_YOK RENAME TO TB_BANNER"));
    // The failure is kept in the load result, while the eleven earlier pictures stay in place and
    // the rotation restarts.
    QVERIFY(!b.sonBannerYuku().hata.isEmpty());
    QCOMPARE(b.memBannerLeft.count(), 11);
    QVERIFY(window().timer(QStringLiteral("tmrBanner"))->isActive());
    QVERIFY(m_presenter->texts().isEmpty()); // no error window
}

void tst_Mesajlar::footerSwitch_data()
{
    QTest::addColumn<bool>("altBanner");
    QTest::newRow("ALTBANNER E: F11 toggles") << true;
    QTest::newRow("ALTBANNER H: F11 does nothing") << false;
}

void tst_Mesajlar::footerSwitch()
{
    QFETCH(bool, altBanner);
    // The top banner and the scrolling line are switched off, so only the footer follows
    // ALTBANNER; that is why tmrBanner must stay inactive.
    db().execute(QStringLiteral("UPDATE tb_ayarlar SET ALTBANNER = :A, USTBANNER = 'H', "
                                "YURUYENYAZI = 'H'"),
                 {{QStringLiteral("A"), altBanner ? QStringLiteral("E") : QStringLiteral("H")}});
    // The settings row is read again, so the changed ALTBANNER takes effect.
    window().AyarlariYukle();
    // isVisible is true only when the whole window is shown.
    window().show();
    auto *footer = window().findChild<QWidget *>(QStringLiteral("pnlFooter"));
    QCOMPARE(footer->isVisible(), altBanner);
    QCOMPARE(window().timer(QStringLiteral("tmrBanner"))->isActive(), false);
    // The first trigger hides the footer in both cases; the second restores the state that
    // ALTBANNER allows.
    window().action(QStringLiteral("actFooter"))->trigger();
    QCOMPARE(footer->isVisible(), false);
    window().action(QStringLiteral("actFooter"))->trigger();
    QCOMPARE(footer->isVisible(), altBanner);
    // Waits for any footer load that showing the footer started, so none is still running when the
    // window is hidden and the session closed.
    QVERIFY(yuklemeBitti(true));
    window().hide();
}

// --- Messages --------------------------------------------------------------------------------

void tst_Mesajlar::userCodes()
{
    // With no acknowledgements left, every message counts as new.
    db().execute(QStringLiteral("DELETE FROM tb_reklamdetay"));
    TProgramUser &user = *window().session().ProgramUser;
    // For a dealer login the representative code is empty and the account code is the dealer;
    // after the user becomes a representative ("E", code 01), the two swap.
    QCOMPARE(mesajlar().plaKodu(), QString());
    QCOMPARE(mesajlar().cariKod(), dealer);
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("01");
    QCOMPARE(mesajlar().plaKodu(), QStringLiteral("01"));
    QCOMPARE(mesajlar().cariKod(), QString());
    // The stand-in addresses them: the representatives' notice reaches a representative only.
    const auto count = [this](const QString &pla, const QString &cari) {
        // ap_GetMessage is run directly, and only the first row's TIP is returned: M for the
        // representative code, R for the dealer account.
        return db().query(QStringLiteral("EXEC ap_GetMessage :PLAKODU,:CARIKOD,:TERMINALNO,:YERI"),
                          {{QStringLiteral("PLAKODU"), pla},
                           {QStringLiteral("CARIKOD"), cari},
                           {QStringLiteral("TERMINALNO"), 1},
                           {QStringLiteral("YERI"), QStringLiteral("P")}})
            .value(0, QStringLiteral("TIP"))
            .toString();
    };
    QCOMPARE(count(QStringLiteral("01"), QString()), QStringLiteral("M"));
    QCOMPARE(count(QString(), dealer), QStringLiteral("R"));
}

void tst_Mesajlar::loginMessage()
{
    window().session().SessionOpen = true;
    const int before = satir(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay"));
    const auto pencere = mesajPenceresi();
    // A "M" type window of fixed size 400 x 250 is shown. Showing it writes no acknowledgement
    // row, as the unchanged count checks.
    GirisMesajiGoster(window());
    QCOMPARE(pencere->acilan, 1);
    QCOMPARE(pencere->tip, QStringLiteral("M"));
    QVERIFY(pencere->metin.startsWith(QStringLiteral("Değerli iş ortağımız")));
    QCOMPARE(pencere->boyut, QSize(400, 250));
    QCOMPARE(satir(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay")), before);
}

void tst_Mesajlar::loginMessageError()
{
    // Without TB_MESAJ the login message fails, and the failure is reported as a single presenter
    // message of kind 1 starting "Hata : ". The rename back comes before the checks.
    db().execute(QStringLiteral("ALTER TABLE TB_MESAJ RENAME TO TB_MESAJ_YOK"));
    GirisMesajiGoster(window());
    db().execute(QStringLiteral("ALTER TABLE TB_MESAJ_YOK RENAME TO TB_MESAJ"));
    QCOMPARE(m_presenter->messages().size(), 1);
    QVERIFY(m_presenter->last().text.startsWith(QStringLiteral("Hata : ")));
    QCOMPARE(m_presenter->last().kind, 1);
}

void tst_Mesajlar::acknowledgements()
{
    db().execute(QStringLiteral("DELETE FROM tb_reklamdetay"));
    window().session().SessionOpen = true;
    const QString rows = QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE musteri_id = "
                                        "'120.34.001' AND terminal_no = 1");
    // A new periodic message: shown, acknowledged once.
    const auto first = mesajPenceresi();
    // The first tick shows the new "R" message and writes one acknowledgement for this dealer and
    // terminal.
    mesajlar().tmrReklamTimer();
    QCOMPARE(first->acilan, 1);
    QCOMPARE(first->tip, QStringLiteral("R"));
    QCOMPARE(satir(rows), 1);
    QVERIFY(window().timer(QStringLiteral("tmrReklam"))->isActive());
    // Acknowledged: not new any more.
    const auto none = mesajPenceresi();
    mesajlar().tmrReklamTimer();
    // A window opened by the call would have been read before the call returned, so none came. The
    // watch is stopped so it cannot take the window that tmrReklam2Timer opens below.
    none->dur = true;
    QCOMPARE(none->acilan, 0);
    QCOMPARE(satir(rows), 1);
    // Due again after its interval: shown by the repeat timer, the showing time renewed.
    db().execute(QStringLiteral("UPDATE tb_reklamdetay SET GOSTERIM_ZAMANI = :T"),
                 {{QStringLiteral("T"), zaman(-1, QTime(0, 0))}});
    const auto again = mesajPenceresi();
    mesajlar().tmrReklam2Timer();
    QCOMPARE(again->acilan, 1);
    // Showing it again updates the existing row instead of adding one, and the showing time is
    // moved into the last hour.
    QCOMPARE(satir(rows), 1);
    QCOMPARE(satir(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay WHERE GOSTERIM_ZAMANI >= "
                                  "datetime('now', 'localtime', '-1 hours')")),
             1);
    QVERIFY(window().timer(QStringLiteral("tmrReklam2"))->isActive());
}

void tst_Mesajlar::firstRowOnly()
{
    db().execute(QStringLiteral("DELETE FROM tb_reklamdetay"));
    // A newer text message is added; only the first row of the query is shown, so exactly one
    // window and one acknowledgement appear.
    db().execute(QStringLiteral("INSERT INTO TB_MESAJ (YERI, TIP, ACIKLAMA, KIME, BITIS_ZAMANI) "
                                "VALUES ('P', 'M', 'İkinci', 'B', :E)"),
                 {{QStringLiteral("E"), zaman(3, {})}});
    window().session().SessionOpen = true;
    const auto pencere = mesajPenceresi();
    mesajlar().tmrReklamTimer();
    QCOMPARE(pencere->acilan, 1);
    QCOMPARE(pencere->tip, QStringLiteral("R")); // the older picture message, not the text
    QCOMPARE(satir(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay")), 1);
    // TB_MESAJ is not restored by init, so the added row is removed here.
    db().execute(QStringLiteral("DELETE FROM TB_MESAJ WHERE ACIKLAMA = 'İkinci'"));
}

void tst_Mesajlar::pictureMessage_data()
{
    // A 320 x 180 PNG sizes the window to the picture; bytes that do not decode give the fixed 408
    // x 371.
    QTest::addColumn<QByteArray>("picture");
    QTest::addColumn<QSize>("size");
    QImage image(320, 180, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    QTest::newRow("sized to the picture") << png << QSize(320, 180);
    QTest::newRow("no picture: 408 x 371") << QByteArray("bozuk") << QSize(408, 371);
}

void tst_Mesajlar::pictureMessage()
{
    QFETCH(QByteArray, picture);
    QFETCH(QSize, size);
    db().execute(QStringLiteral("INSERT INTO TB_MESAJ (YERI, TIP, ACIKLAMA, RESIM, KIME, "
                                "BITIS_ZAMANI) VALUES ('A', 'R', '', :R, 'T', :E)"),
                 {{QStringLiteral("R"), picture}, {QStringLiteral("E"), zaman(3, {})}});
    // Existing "A"/"M" messages are moved aside to 'X', so LoginMessage finds the inserted picture
    // message. They are restored before the checks, for the same early-return reason as above.
    db().execute(QStringLiteral("UPDATE TB_MESAJ SET YERI = 'X' WHERE YERI = 'A' AND TIP = 'M'"));
    const auto pencere = mesajPenceresi();
    mesajlar().LoginMessage();
    db().execute(QStringLiteral("DELETE FROM TB_MESAJ WHERE YERI = 'A'"));
    db().execute(QStringLiteral("UPDATE TB_MESAJ SET YERI = 'A' WHERE YERI = 'X'"));
    QCOMPARE(pencere->acilan, 1);
    QCOMPARE(pencere->boyut, size);
}

void tst_Mesajlar::periodicErrorsSwallowed()
{
    window().session().SessionOpen = true;
    // With the acknowledgement table hidden, all three periodic handlers fail, but no window
    // appears and every timer keeps running.
    db().execute(QStringLiteral("ALTER TABLE tb_reklamdetay RENAME TO tb_reklamdetay_yok"));
    mesajlar().tmrReklamTimer();
    mesajlar().tmrReklam2Timer();
    mesajlar().tmrYuruyenYaziTimer();
    db().execute(QStringLiteral("ALTER TABLE tb_reklamdetay_yok RENAME TO tb_reklamdetay"));
    QVERIFY(m_presenter->texts().isEmpty());
    for (const char *name : {"tmrReklam", "tmrReklam2", "tmrYuruyenYazi"})
        QVERIFY2(window().timer(QLatin1String(name))->isActive(), name);
}

void tst_Mesajlar::scrollingText()
{
    window().session().SessionOpen = true;
    TMesajlar &m = mesajlar();
    // The scrolling line is drawn bold, 21 px, in RGB 255, 214, 0.
    MarqueeStatus *line = m.ledHaber();
    QCOMPARE(line->objectName(), QStringLiteral("ledHaber"));
    QVERIFY(line->font().bold());
    QCOMPARE(line->font().pixelSize(), 21);
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(255, 214, 0));
    // Three texts; YAZI_TEKRAR 3: reloaded after the third pass through them.
    QList<int> loads;
    QStringList shown;
    for (int tick = 0; tick < 16; ++tick) {
        m.tmrYuruyenYaziTimer();
        loads << m.yaziYuklemeSayisi();
        // The first five characters are enough to tell the demo texts apart.
        shown << line->text().left(5);
    }
    // Each pass: three texts and the last once more.
    QCOMPARE(loads, (QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));
    QCOMPARE(shown.mid(0, 5), (QStringList{"Yeni ", "BOSCH", "Depo ", "Depo ", "Yeni "}));
    QCOMPARE(line->toolTip(), line->text());
    QVERIFY(line->isScrolling());
    QCOMPARE(line->scrollDelay(), 40);
    // SURE 25 from TB_YURUYENYAZI becomes a 25000 ms interval.
    QCOMPARE(window().timer(QStringLiteral("tmrYuruyenYazi"))->interval(), 25000);
}

void tst_Mesajlar::scrollingTextZeroTime()
{
    window().session().SessionOpen = true;
    window().session().Ayar->YYaziTekrar = 0;
    // With SURE 0 the interval falls back to varsayilanYaziSuresi; the demo value of 25 is written
    // back right after the tick.
    db().execute(QStringLiteral("UPDATE TB_YURUYENYAZI SET SURE = 0"));
    mesajlar().tmrYuruyenYaziTimer();
    db().execute(QStringLiteral("UPDATE TB_YURUYENYAZI SET SURE = 25"));
    QCOMPARE(window().timer(QStringLiteral("tmrYuruyenYazi"))->interval(),
             TMesajlar::varsayilanYaziSuresi);
    for (int tick = 0; tick < 12; ++tick)
        mesajlar().tmrYuruyenYaziTimer();
    // Twelve ticks cover three passes, yet with YYaziTekrar 0 no reload follows the first load.
    QCOMPARE(mesajlar().yaziYuklemeSayisi(), 1); // YAZI_TEKRAR 0: never reloaded
}

void tst_Mesajlar::requestForm()
{
    db().execute(QStringLiteral("DELETE FROM TB_ISTEKSIKAYET"));
    TfrmIstekSikayet form(db(), window().session());
    QCOMPARE(form.windowTitle(), QStringLiteral("İstek Öneri Bildirimi"));
    auto *memo = form.findChild<QPlainTextEdit *>(QStringLiteral("memMesaj"));
    form.show();
    // Sending an empty message shows a kind-1 notice, keeps the form open and writes nothing.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnGonder")), Qt::LeftButton);
    QCOMPARE(m_presenter->texts(), QStringList{QStringLiteral("Mesaj Boş geçilemez")});
    QCOMPARE(m_presenter->last().kind, 1);
    QVERIFY(form.isVisible());
    QCOMPARE(satir(QStringLiteral("SELECT COUNT(*) FROM TB_ISTEKSIKAYET")), 0);
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("   "));
    // Return does not add a line break in this editor.
    QTest::keyClick(memo, Qt::Key_Return); // ignored
    QCOMPARE(memo->toPlainText(), QStringLiteral("   "));
    // A message made only of spaces is accepted and stored as typed, with the dealer as both
    // CARI_KOD and KAYITID.
    QTest::mouseClick(form.findChild<QPushButton *>(QStringLiteral("btnGonder")), Qt::LeftButton);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    const db::ResultSet row = db().query(QStringLiteral("SELECT * FROM TB_ISTEKSIKAYET"));
    QCOMPARE(row.rowCount(), 1);
    QCOMPARE(row.value(0, QStringLiteral("CARI_KOD")).toString(), dealer);
    QCOMPARE(row.value(0, QStringLiteral("KAYITID")).toString(), dealer);
    QCOMPARE(row.value(0, QStringLiteral("MESSAGE")).toString(), QStringLiteral("   "));
}

void tst_Mesajlar::contactCard()
{
    KayitliTarayici browser;
    TProgramUser &user = *window().session().ProgramUser;
    // The login names the account's representative.
    user.CariPlasiyerKodu =
        db().query(QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE CARI_KOD = :C"),
                   {{QStringLiteral("C"), dealer}})
            .value(0, 0)
            .toString();
    QVERIFY(!user.CariPlasiyerKodu.isEmpty());
    db().execute(QStringLiteral("UPDATE TB_PLSKAYIT SET CEPTEL = '0532 123 45 67' WHERE KOD = :K"),
                 {{QStringLiteral("K"), user.CariPlasiyerKodu}});
    // The card shows the representative's mobile number as stored.
    TemsilciKartiGoster(window());
    auto *card = window().findChild<QWidget *>(QStringLiteral("grpTemsilci"));
    QVERIFY(!card->isHidden());
    QCOMPARE(card->findChild<QLabel *>(QStringLiteral("lblTemsilciTel"))->text(),
             QStringLiteral("0532 123 45 67"));
    QVERIFY(!card->findChild<QLabel *>(QStringLiteral("lblTemsilciAdi"))->text().isEmpty());
    // The chat address is built from the number: spaces are dropped and the leading 0 becomes 90,
    // so 0532 123 45 67 becomes phone=905321234567.
    QTest::mouseClick(card->findChild<QLabel *>(QStringLiteral("cxImage2")), Qt::LeftButton);
    QCOMPARE(browser.opened,
             QList<QUrl>{QUrl(QStringLiteral("https://sohbet.example/send?phone=905321234567"))});
    // No card for the representative: hidden.
    user.CariPlasiyerKodu = QStringLiteral("YOK");
    TemsilciKartiGoster(window());
    QVERIFY(card->isHidden());
}

void tst_Mesajlar::addresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no scheme") << "www.x.example/a b" << "http://www.x.example/a%20b";
    QTest::newRow("host and port") << "www.x.example:8080/k" << "http://www.x.example:8080/k";
    QTest::newRow("https") << "https://x.example/?q=1" << "https://x.example/?q=1";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("mailto") << "mailto:a@b.example" << "";
    QTest::newRow("a command") << "calc.exe" << "http://calc.exe";
    QTest::newRow("empty") << "  " << "";
    QTest::newRow("299 characters") << "https://x.example/" + QString(281, 'a')
                                    << "https://x.example/" + QString(281, 'a');
    QTest::newRow("300 characters") << "https://x.example/" + QString(282, 'a') << "";
}

void tst_Mesajlar::addresses()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    const QUrl url = bannerAdresi(link);
    // An invalid URL is compared as an empty string.
    QCOMPARE(url.isValid() ? url.toString(QUrl::FullyEncoded) : QString(), expected);
    // Characters that could start new query items are percent-encoded: & becomes %26 and = becomes
    // %3D.
    QCOMPARE(sohbetAdresi(QStringLiteral("https://s.example/"), QStringLiteral("0532 1&x=2"))
                 .toString(QUrl::FullyEncoded),
             QStringLiteral("https://s.example/send?phone=905321%26x%3D2"));
    // A base address with the file scheme gives no chat address.
    QVERIFY(!sohbetAdresi(QStringLiteral("file:///tmp"), QStringLiteral("1")).isValid());
}

void tst_Mesajlar::representativeNotices()
{
    window().session().SessionOpen = true;
    // Opening the page loads the three demo notices into the grid.
    window().showPage(QStringLiteral("tabPlasiyerBildirim"));
    auto *grid = window().findChild<DataGrid *>(QStringLiteral("grdPlasiyerBildirim"));
    QVERIFY(grid);
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Başlık"));
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Açıklama"));
    db().execute(QStringLiteral("INSERT INTO TB_PLASIYERBILDIRIM (BASLIK, ACIKLAMA) VALUES "
                                "('Yeni', 'Bugün')"));
    // Leaving the page and coming back reloads it, so the inserted row appears, and it appears
    // first.
    window().showPage(QStringLiteral("tabArama"));
    window().showPage(QStringLiteral("tabPlasiyerBildirim"));
    QCOMPARE(grid->model()->rowCount(), 4);
    QCOMPARE(grid->model()->index(0, 0).data().toString(), QStringLiteral("Yeni"));
}

void tst_Mesajlar::loadsBesideWindowThreadWork()
{
    // Loads run while the window thread writes acknowledgements and searches on the same
    // database: every load brings each valid banner once, in order; no write is lost.
    db().execute(QStringLiteral("DELETE FROM tb_reklamdetay"));
    // The expected keys use the same day cut as the loader: "L" pictures ending at or after the
    // start of today, in key order.
    const QList<int> expected = [this] {
        QList<int> keys;
        const db::ResultSet rs = db().query(QStringLiteral(
            "SELECT INCKEYNO FROM TB_BANNER WHERE KONUM = 'L' AND BITIS_ZAMANI >= "
            "datetime('now', 'localtime', 'start of day') ORDER BY INCKEYNO"));
        for (int r = 0; r < rs.rowCount(); ++r)
            keys << rs.value(r, 0).toInt();
        return keys;
    }();
    QCOMPARE(expected.size(), 11);
    window().session().SessionOpen = true;
    TBannerYonetimi &b = bannerlar();
    // The window's own connection, written to while the loaders read in the background.
    db::Connection &shared = window().dataModule()->dbSirket();
    int writes = 0;
    for (int load = 0; load < 8; ++load) {
        // Every round starts one banner load and one footer load, so eight rounds give eight
        // banner loads.
        b.StartBannerLoad();
        b.StartFooterLoad();
        while (b.bannerYukleniyor() || b.footerYukleniyor()) {
            // Each write uses a new reklam_id (0, 1, 2 and so on), so the final count must equal
            // writes if no insert was lost.
            shared.execute(QStringLiteral("insert into tb_reklamdetay(reklam_id,terminal_no,"
                                          "musteri_id) values(:reklam_id,:terminal_no,"
                                          ":musteri_id)"),
                           {{QStringLiteral("reklam_id"), writes},
                            {QStringLiteral("terminal_no"), 1},
                            {QStringLiteral("musteri_id"), dealer}});
            ++writes;
            shared.query(QStringLiteral("SELECT COUNT(*) FROM tb_stoksabit WHERE STOK_KODU LIKE "
                                        "'%0%'"));
            // Lets the loaders' completion reach the manager, which clears the loading flags and
            // ends the loop.
            QCoreApplication::processEvents();
        }
        QCOMPARE(b.sonBannerYuku().hata, QString());
        QCOMPARE(b.sonFooterYuku().hata, QString());
        QList<int> keys;
        for (const TBannerKaydi &row : b.memBannerLeft.rows())
            keys << row.INCKEYNO;
        // Every load must bring exactly the eleven valid keys, in order, even though writes ran
        // alongside it.
        QCOMPARE(keys, expected);
        QCOMPARE(b.memFooterData.count(), 3);
    }
    QCOMPARE(b.bannerYuklemeSayisi(), 8);
    QCOMPARE(satir(QStringLiteral("SELECT COUNT(*) FROM tb_reklamdetay")), writes);
}

void tst_Mesajlar::closingDuringALoad()
{
    TBannerYonetimi &b = bannerlar();
    b.StartBannerLoad();
    b.StartFooterLoad();
    QVERIFY(b.bannerYukleniyor());
    // Both loads are still running when the session closes.
    m_oturum->kapat(); // waits for the loaders, nothing reaches the window that is gone
    // Anything the loaders queued is delivered here; none of it may produce a message window.
    QCoreApplication::processEvents();
    QVERIFY(m_presenter->texts().isEmpty());
}

int main(int argc, char **argv)
{
    // QApplication rather than QCoreApplication, because the tests create and click widgets.
    QApplication app(argc, argv);
    tst_Mesajlar test;
    // qExec runs the private slots in declaration order, calling init before and cleanup after
    // each test.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mesajlar.moc"
