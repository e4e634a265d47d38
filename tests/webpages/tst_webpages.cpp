// The payment, second-payment and return sites played by an HTTP server on 127.0.0.1: each
// address the program opens is recorded there, and the embedded browser shows the payment
// pages in place (their titles read back).

#include "app/sessionwiring.h"
#include "core/katalogsayfasi.h"
#include "core/shellwidgets.h"
#include "ordering/sanalpos.h"
#include "ordering/sepetoturum.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/web/webbrowser.h"
#include "support/belge.h"
#include "support/kargonerede.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/httpsunucu.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

namespace {

// Used both to open the session as a dealer and as the expected KullId and CariKod values in the
// second payment address.
const QString dealer = QStringLiteral("120.34.001");

// The user's browser: fetches the page it is given.
class FetchingOpener : public UrlOpener
{
public:
    // The opener is handed to setUrlOpener for exactly its own lifetime, and the destructor
    // withdraws it with nullptr, so no later test is left with a pointer to a destroyed object.
    FetchingOpener() { setUrlOpener(this); }
    ~FetchingOpener() override { setUrlOpener(nullptr); }
    // A plain GET is enough: the test only needs the local server to record the address. The
    // reply's body is never read, and the method returns true without waiting for the reply.
    bool open(const QUrl &address) override
    {
        QNetworkReply *reply = m_network.get(QNetworkRequest(address));
        // The reply deletes itself once finished, since nothing else keeps it.
        QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
        return true;
    }

private:
    QNetworkAccessManager m_network;
};

} // namespace

class tst_WebPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void paymentPagesInPlace();
    void returnPageInTheUsersBrowser();
    void cataloguePagesInPlace();
    void cleanupTestCase();

private:
    TfrmListeMain &window() { return m_oturum->window(); }

    // Held by pointer so the session is built in initTestCase, after the server's titles are
    // registered and while its address is known.
    std::unique_ptr<DemoOturumu> m_oturum;
    HttpSunucu m_sunucu;
    RecordingPresenter m_presenter;
};

void tst_WebPages::initTestCase()
{
    QVERIFY(embeddedWebAvailable());
    // The server answers these paths with these titles; the title checks in paymentPagesInPlace
    // depend on them. For a path with no entry, cataloguePagesInPlace expects the path itself as
    // the title.
    m_sunucu.basliklar.insert(QStringLiteral("/pos/Home/IndexNewLite"),
                              QStringLiteral("Sanal Pos Ödeme"));
    m_sunucu.basliklar.insert(QStringLiteral("/pos2/sanalpos3"), QStringLiteral("İkinci Ödeme"));
    m_oturum = std::make_unique<DemoOturumu>(5);
    // Points the payment address and the return address at the local server, so each request the
    // program makes is recorded in m_sunucu.istekler.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_EXTERNAL = 0, "
                                          "SANALPOS_WEB_ADRESYENI = :P, IADEURL = :I"),
                           {{QStringLiteral("P"), m_sunucu.adres() + QStringLiteral("pos/")},
                            {QStringLiteral("I"), m_sunucu.adres() + QStringLiteral("iade")}});
    // Turns the other payment system on and points it at the local server as well.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_snlps_DigerOdemeSistemleri SET ISAKTIF = 1, "
                                          "URL = :U"),
                           {{QStringLiteral("U"), m_sunucu.adres() + QStringLiteral("pos2/")}});
    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    QString error;
    QVERIFY2(m_oturum->bayiOlarakAc(dealer, 1, &error, features), qPrintable(error));
    window().MusteriYukle(dealer, 1);
    window().AyarlariYukle();
    window().session().ProgramUser->IadeYetki = QStringLiteral("B");
    IkinciOdemeSayfasiniBul(window());
    window().resize(1200, 800);
    window().show();
}

void tst_WebPages::cleanupTestCase()
{
    m_oturum->kapat();
}

void tst_WebPages::paymentPagesInPlace()
{
    // Nothing of the engine until a page is opened.
    QVERIFY(!window().findChild<WebBrowser *>(QStringLiteral("WebBrowserPos")));
    window().toolButton(QStringLiteral("btnSanalPos"))->click();
    auto *pos = window().findChild<WebBrowser *>(QStringLiteral("WebBrowserPos"));
    QVERIFY(pos);
    QVERIFY(pos->rendersInPlace());
    QSignalSpy loaded(pos, &WebBrowser::loadFinished);
    // If wait returns false, the check still passes as long as the spy recorded any emission.
    QVERIFY(loaded.wait(30000) || loaded.count() > 0);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(pos->title(), QStringLiteral("Sanal Pos Ödeme"));
    // The page is expected to carry the newest payment request number: if MAX(ODEMENO) is 7, the
    // first recorded request must be /pos/Home/IndexNewLite?SiparisOnNo=7.
    const int request = m_oturum->db()
                            .query(QStringLiteral("SELECT MAX(ODEMENO) FROM tb_odemeistek"))
                            .value(0, 0)
                            .toInt();
    // Indexes 0 and 1 assume that this slot runs first, since Qt runs the slots in declaration
    // order, and that nothing else reached the server before it.
    QCOMPARE(m_sunucu.istekler.value(0),
             QUrl(QStringLiteral("/pos/Home/IndexNewLite?SiparisOnNo=%1").arg(request)));

    window().showPage(QStringLiteral("tabSanalPos2"));
    auto *second = window().findChild<WebBrowser *>(QStringLiteral("WebBrowserPos2"));
    QVERIFY(second);
    QSignalSpy secondLoaded(second, &WebBrowser::loadFinished);
    QVERIFY(secondLoaded.wait(30000) || secondLoaded.count() > 0);
    QCOMPARE(second->title(), QStringLiteral("İkinci Ödeme"));
    const QUrl asked = m_sunucu.istekler.value(1);
    QCOMPARE(asked.path(), QStringLiteral("/pos2/sanalpos3"));
    QCOMPARE(QUrlQuery(asked).queryItemValue(QStringLiteral("KullId")), dealer);
    QCOMPARE(QUrlQuery(asked).queryItemValue(QStringLiteral("CariKod")), dealer);
    QCOMPARE(QUrlQuery(asked).queryItemValue(QStringLiteral("SiparisNo")), QStringLiteral("0"));
}

void tst_WebPages::returnPageInTheUsersBrowser()
{
    FetchingOpener browser;
    // The count is taken before the click, so the wait below looks for exactly one new request,
    // the return page.
    const int before = int(m_sunucu.istekler.size());
    window().toolButton(QStringLiteral("btnIade"))->click();
    // Polls while running the event loop, which lets the asynchronous GET from FetchingOpener
    // reach the server.
    QTRY_COMPARE_WITH_TIMEOUT(m_sunucu.istekler.size(), before + 1, 10000);
    const int request = m_oturum->db()
                            .query(QStringLiteral("SELECT MAX(IADENO) FROM tb_iadeistek"))
                            .value(0, 0)
                            .toInt();
    QCOMPARE(m_sunucu.istekler.last(), QUrl(QStringLiteral("/iade?iadegirisid=%1").arg(request)));
}

void tst_WebPages::cataloguePagesInPlace()
{
    QVERIFY(window().teccatSayfasi()->browser()->rendersInPlace());
    QVERIFY(window().katalogSayfasi()->browser()->rendersInPlace());
    // The e-document window (and the cargo window, the same kind) shows its page in place.
    TfrmBelge belge(&window());
    // The address is set before show(), and the spy is connected before show(), so the load cannot
    // finish unobserved.
    belge.fWeb = m_sunucu.adres() + QStringLiteral("ebelge?no=1");
    QVERIFY(belge.browser()->rendersInPlace());
    QSignalSpy loaded(belge.browser(), &WebBrowser::loadFinished);
    belge.show();
    QVERIFY(loaded.wait(30000) || loaded.count() > 0);
    QCOMPARE(belge.browser()->title(), QStringLiteral("/ebelge"));
    // Built with default address settings; the test only checks how the window's browser renders.
    TfrmKargoNerede kargo(WebAdresAyarlari{}, &window());
    QVERIFY(kargo.browser()->rendersInPlace());
}

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    tst_WebPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_webpages.moc"
