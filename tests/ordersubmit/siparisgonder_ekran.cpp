// Sends a demo dealer's basket and a pay-first account's basket through the real windows, as a
// user would, and writes a screenshot of the screen at each step into FOLDER: the shipping
// window, the success message, the redirect message and the payment page shown in place (played
// by a small server on 127.0.0.1). Run under Xvfb:
// xvfb-run -a -s '-screen 0 1600x1000x24' siparisgonder_ekran FOLDER

#include "app/sessionwiring.h"
#include "catalogue/aramaoturum.h"
#include "ordering/sepetsayfasi.h"
#include "platform/web/webbrowser.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/httpsunucu.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

QString s_out;

void ekran(const QString &name)
{
    QTest::qWait(400);
    const QString file = s_out + QLatin1Char('/') + name + QStringLiteral(".png");
    QGuiApplication::primaryScreen()->grabWindow(0).save(file);
    std::printf("%s\n", qPrintable(file));
    std::fflush(stdout);
}

// Photographs each modal window as it comes up (name-1, name-2, ...) and answers it as the user
// would: "Evet" to a question, the second shipping method and "Tamam" in the shipping window,
// "Tamam" to a message. Keeps watching until `bitti` is set.
void modallariCevapla(const QString &name, std::shared_ptr<bool> bitti, int sayi = 0)
{
    QTimer::singleShot(50, qApp, [name, bitti, sayi] {
        if (*bitti)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            modallariCevapla(name, bitti, sayi);
            return;
        }
        if (auto *combo = modal->findChild<QComboBox *>(QStringLiteral("cmbSevkTipi")))
            combo->setCurrentIndex(1);
        ekran(name + QStringLiteral("-%1").arg(sayi + 1));
        modallariCevapla(name, bitti, sayi + 1);
        for (const char *button : {"btnEvet", "btnTamam"}) {
            if (auto *b = modal->findChild<QPushButton *>(QLatin1String(button))) {
                b->click();
                return;
            }
        }
        modal->close();
    });
}

void sepeteKoy(db::Connection &db, const QString &cari)
{
    db.execute(QStringLiteral(
                   "INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, plasiyer_kodu, "
                   "terminal_no, kayit_id, sp_onay) SELECT :C, STOK_KODU, 2, 'H', '', 1, :C, 1 "
                   "FROM tb_stoksabit WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT 4"),
               {{QStringLiteral("C"), cari}});
}

// The dealer's terminal logged in with the program's features, its basket page on the screen.
bool girisYap(DemoOturumu &oturum, const QString &cari)
{
    QString error;
    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    if (!oturum.bayiOlarakAc(cari, 1, &error, features)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return false;
    }
    TfrmListeMain &window = oturum.window();
    window.AyarlariYukle();
    UrunKolonDuzeniUygula(window);
    window.MusteriYukle(cari, 1);
    window.session().ProgramUser->SiparisGecebilme = true; // the terminal's right, as at login
    window.resize(1560, 940);
    window.move(20, 20);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.showPage(QStringLiteral("tabSepet"));
    return true;
}

bool gonder(DemoOturumu &oturum, const QString &cari, const QString &onEk)
{
    if (!girisYap(oturum, cari))
        return false;
    TfrmListeMain &window = oturum.window();
    ekran(onEk + QStringLiteral("-sepet"));
    // The delivery-point question, the shipping window, then the message of the outcome.
    const auto bitti = std::make_shared<bool>(false);
    modallariCevapla(onEk, bitti);
    sepetSayfasi(window).siparisGonderButonu()->click();
    *bitti = true;
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    prepareWebEngine();
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    s_out = app.arguments().value(1, QStringLiteral("."));
    QDir().mkpath(s_out);
    HttpSunucu sunucu;
    sunucu.basliklar.insert(QStringLiteral("/pos/Home/IndexNewLite"),
                            QStringLiteral("Sanal Pos Ödeme"));
    DemoOturumu oturum(60);
    db::Connection &db = oturum.db();
    db.execute(QStringLiteral("UPDATE tb_ayarlar SET SANALPOS_EXTERNAL = 0, "
                              "SANALPOS_WEB_ADRESYENI = :P"),
               {{QStringLiteral("P"), sunucu.adres() + QStringLiteral("pos/")}});

    // A dealer: the shipping window and "Sipariş Başarıyla Kaydedildi".
    sepeteKoy(db, QStringLiteral("120.34.001"));
    if (!gonder(oturum, QStringLiteral("120.34.001"), QStringLiteral("bayi")))
        return 1;
    ekran(QStringLiteral("bayi-sonra"));

    // A pay-first account: the redirect message, then the payment page in place.
    sepeteKoy(db, QStringLiteral("120.42.001"));
    if (!girisYap(oturum, QStringLiteral("120.42.001")))
        return 1;
    TfrmListeMain &window = oturum.window();
    const auto bitti = std::make_shared<bool>(false);
    modallariCevapla(QStringLiteral("oncedenodeme"), bitti);
    sepetSayfasi(window).siparisGonderButonu()->click();
    *bitti = true;
    if (auto *pos = window.findChild<WebBrowser *>(QStringLiteral("WebBrowserPos"))) {
        QSignalSpy loaded(pos, &WebBrowser::loadFinished);
        loaded.wait(30000);
    }
    ekran(QStringLiteral("oncedenodeme-sayfa"));
    return 0;
}
