// The ERP bridge on the embedded ERP: company login, branch condition, numbering, the documents
// as the ERP keeps them, the counting of waybill lines against order lines, condition pricing,
// the query object, and the read-only attachment of the order connections.

#include "orders/siparisbirlestirmesql.h"
#include "platform/db/dberror.h"
#include "platform/erp/aktarimcercevesi.h"
#include "platform/erp/gomuluerp.h"
#include "platform/erp/hatanoktasi.h"
#include "platform/erp/kopru.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/erpdemo.h"
#include "tests/print/pdfreader.h"

#include <QTest>

#include <functional>

namespace {

// Drives the ERP bridge against a demo ERP that init builds fresh for every test. A kernel is
// created from the demo's bridge settings and opens a company from a login. Documents are made
// from that kernel and company, filled and saved with kaydet, and the effect is read back with SQL
// on the ERP connection, m_demo->erp(), or on the order connection, m_demo->db().
// erp::hataNoktasiAyarla arms a failure at a chosen step. init and cleanup disarm it, and cleanup
// also checks that no company or kernel was left open. Errors arrive as exceptions, which
// hataMetni turns into text.
const QString musteri = QStringLiteral("120.34.001");
// The demo's branch-1 order of the first account: key 1 ordered 8 of which 3 delivered, key 2
// ordered 5, key 3 ordered 2.
const QString siparis = QStringLiteral("S00000000980001");

// Runs f and returns the what() text of any std::exception it throws, or an empty string when it
// returns normally. Tests therefore check the result for emptiness or for its contents.
QString hataMetni(const std::function<void()> &f)
{
    try {
        f();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace

class tst_ErpBridge : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void companyLogin_data();
    void companyLogin();
    void netOpenXNotInstalled();
    void branchConditionTest_data();
    void branchConditionTest();
    void numbersPerKindAndSeries();
    void numberErrorsInTheirWords();
    void customerOrderFetchedDeliveredFetchedAgain();
    void waybillAsTheErpKeepsIt();
    void waybillRefusedWhole_data();
    void waybillRefusedWhole();
    void conditionPricing();
    void queryObjectUpdatesUnderTheirNames();
    void queryObjectTransactionAndStatementFailure();
    void orderConnectionsSeeTheErpReadOnly();
    void orderTransactionAndErpSaveDoNotWait();
    void savedDocumentsPrinted();
    void frameGivesTheNumberBack();

private:
    // A kernel and the company opened from it. Members are destroyed in reverse order of
    // declaration, so the company goes before its kernel.
    struct Acik
    {
        std::unique_ptr<erp::Kernel> kernel;
        std::unique_ptr<erp::Sirket> sirket;
    };
    // sube picks the branch of the demo login. zamanAsimi is passed to the demo's bridge settings
    // and is 5 unless a test asks for less.
    Acik ac(int sube = 0, int zamanAsimi = 5);
    // A waybill of the demo order's lines: (key, quantity) pairs.
    std::unique_ptr<erp::Belge> irsaliye(Acik &acik, const QList<QPair<int, double>> &satirlar,
                                         const QString &belgeNo = QString());
    // The delivered quantity of the demo order's line with this key, read from FIRMA_DOVTUT on the
    // ERP.
    double teslim(int key);
    // Runs the query and returns the first value of the first row as an int.
    int sayi(db::Connection &connection, const QString &sql, const db::Params &params = {});

    // Rebuilt in init, so each test starts from the seeded ERP and order databases.
    std::unique_ptr<ErpDemo> m_demo;
};

void tst_ErpBridge::init()
{
    m_demo = std::make_unique<ErpDemo>();
    erp::hataNoktasiAyarla({});
}

void tst_ErpBridge::cleanup()
{
    erp::hataNoktasiAyarla({});
    // Tests that use ac() rely on their Acik going out of scope before these counts are checked.
    QCOMPARE(erp::gomulu::acikSirketSayisi(), 0);
    QCOMPARE(erp::gomulu::acikKernelSayisi(), 0);
    m_demo.reset();
}

tst_ErpBridge::Acik tst_ErpBridge::ac(int sube, int zamanAsimi)
{
    Acik acik;
    acik.kernel = erp::kernelYarat(m_demo->kopru(zamanAsimi));
    acik.sirket = acik.kernel->sirketAc(ErpDemo::giris(sube));
    return acik;
}

// Builds an unsaved sales waybill for musteri, dated today with normal pricing. For each pair it
// adds a line that points back to siparis and that key. Because nothing is saved yet, callers can
// change lines or arm a failure first. An empty belgeNo leaves the number to the save.
std::unique_ptr<erp::Belge> tst_ErpBridge::irsaliye(Acik &acik,
                                                    const QList<QPair<int, double>> &satirlar,
                                                    const QString &belgeNo)
{
    auto belge = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::SatisIrsaliyesi);
    belge->hazirla();
    belge->baslik().belgeNo = belgeNo;
    belge->baslik().cariKod = musteri;
    belge->baslik().tarih = QDate::currentDate();
    belge->normalFiyatlandir();
    for (const auto &[key, miktar] : satirlar) {
        // The line's stock code is taken from the order line with this key. waybillRefusedWhole
        // uses an existing key here and only afterwards sets a key that has no line.
        const QString stok =
            ErpDemo::deger(m_demo->erp(),
                           QStringLiteral("SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = :F "
                                          "AND STRA_SIPKONT = :K"),
                           {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), key}})
                .toString();
        erp::Kalem &kalem = belge->kalemEkle(stok);
        kalem.miktar = miktar;
        kalem.siparisNo = siparis;
        kalem.siparisSatirKey = key;
    }
    return belge;
}

double tst_ErpBridge::teslim(int key)
{
    return ErpDemo::deger(m_demo->erp(),
                          QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :F "
                                         "AND STRA_SIPKONT = :K"),
                          {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), key}})
        .toDouble();
}

int tst_ErpBridge::sayi(db::Connection &connection, const QString &sql, const db::Params &params)
{
    return ErpDemo::deger(connection, sql, params).toInt();
}

void tst_ErpBridge::companyLogin_data()
{
    // alan names the login field to replace with deger. hata is a piece of text that the single
    // error message must contain.
    QTest::addColumn<QString>("alan");
    QTest::addColumn<QString>("deger");
    QTest::addColumn<QString>("hata"); // empty: the company opens
    QTest::newRow("demo login") << QString() << QString() << QString();
    QTest::newRow("ERP user in lower case") << "kullanici"
                                            << "netsis" << QString();
    // The same wrong password is used in two rows, so the test can check that it never appears in
    // the message.
    QTest::newRow("wrong ERP password") << "sifre"
                                        << "Gizli-Parola-9"
                                        << "NETSIS";
    QTest::newRow("unknown ERP user") << "kullanici"
                                      << "YOK"
                                      << "kullanıcı adı (YOK)";
    QTest::newRow("wrong database password") << "vtSifre"
                                             << "Gizli-Parola-9"
                                             << "veritabanı kullanıcısı ya da şifresi hatalı";
    QTest::newRow("wrong database user") << "vtKullanici"
                                         << "SA"
                                         << "veritabanı kullanıcısı";
    QTest::newRow("unknown company") << "sirket"
                                     << "BASKA"
                                     << "'BASKA' adlı şirket";
    QTest::newRow("unknown branch") << "sube"
                                    << "7"
                                    << "7 numaralı şube";
}

void tst_ErpBridge::companyLogin()
{
    QFETCH(QString, alan);
    QFETCH(QString, deger);
    QFETCH(QString, hata);
    erp::SirketGirisi giris = ErpDemo::giris();
    if (alan == QLatin1String("kullanici"))
        giris.kullanici = deger;
    else if (alan == QLatin1String("sifre"))
        giris.sifre = deger;
    else if (alan == QLatin1String("vtSifre"))
        giris.vtSifre = deger;
    else if (alan == QLatin1String("vtKullanici"))
        giris.vtKullanici = deger;
    else if (alan == QLatin1String("sirket"))
        giris.sirket = deger;
    else if (alan == QLatin1String("sube"))
        giris.sube = deger.toInt();

    RecordingPresenter presenter;
    // Creating the kernel must succeed in every row. Only the company login varies.
    std::unique_ptr<erp::Kernel> kernel = erp::KernelCreate(m_demo->kopru());
    QVERIFY(kernel);
    std::unique_ptr<erp::Sirket> sirket = erp::SirketCreate(*kernel, giris);
    if (hata.isEmpty()) {
        QVERIFY(sirket);
        QCOMPARE(erp::gomulu::acikSirketSayisi(), 1);
        QVERIFY(presenter.messages().isEmpty());
    } else {
        QVERIFY(!sirket);
        // A failed login returns a null handle instead of throwing. It shows exactly one message
        // of kind 1, with the fixed prefix and without the password.
        QCOMPARE(presenter.messages().size(), 1);
        QCOMPARE(presenter.last().kind, 1);
        const QString text = presenter.last().text;
        QVERIFY2(text.startsWith(QStringLiteral("Netsis Hata : ")), qPrintable(text));
        QVERIFY2(text.contains(hata), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Gizli-Parola-9")), qPrintable(text));
        QCOMPARE(erp::gomulu::acikSirketSayisi(), 0);
    }
    // SirketClose empties the handle it is given, so the second call gets an empty handle. This
    // also covers the null handle left by a failed login. KernelClose likewise leaves kernel null.
    erp::SirketClose(sirket);
    erp::SirketClose(sirket); // an empty handle: nothing
    erp::KernelClose(kernel);
    QVERIFY(!kernel);
}

void tst_ErpBridge::netOpenXNotInstalled()
{
    RecordingPresenter presenter;
    erp::KopruAyarlari ayarlar = m_demo->kopru();
    // The other bridge kind fails to create when it is not installed.
    ayarlar.tur = erp::KopruAyarlari::Tur::NetOpenX;
    QVERIFY(!erp::KernelCreate(ayarlar));
    // A missing ERP file is the embedded ERP's missing installation.
    ayarlar = m_demo->kopru();
    ayarlar.erpDosyasi = m_demo->klasor() + QStringLiteral("/yok.db");
    QVERIFY(!erp::KernelCreate(ayarlar));
    // Each failure shows its own message of kind 1 with the same prefix. The first names the
    // missing installation and the second names the missing file.
    QCOMPARE(presenter.messages().size(), 2);
    for (const RecordingPresenter::Message &m : presenter.messages()) {
        QVERIFY2(m.text.startsWith(QStringLiteral("NetopenX ayarları bulunamıyor...")),
                 qPrintable(m.text));
        QCOMPARE(m.kind, 1);
    }
    QVERIFY(presenter.messages().at(0).text.contains(QStringLiteral("kurulu değil")));
    QVERIFY(presenter.messages().at(1).text.contains(QStringLiteral("yok.db")));
}

void tst_ErpBridge::branchConditionTest_data()
{
    // Branch numbers from the demo with their expected condition flag. Branch 9 has no row and
    // counts as not conditional.
    QTest::addColumn<int>("sube");
    QTest::addColumn<bool>("kosullu");
    QTest::newRow("E") << 0 << true;
    QTest::newRow("null counts as H") << 1 << false;
    QTest::newRow("H") << 2 << false;
    QTest::newRow("no row") << 9 << false;
}

void tst_ErpBridge::branchConditionTest()
{
    QFETCH(int, sube);
    QFETCH(bool, kosullu);
    Acik acik = ac();
    QCOMPARE(erp::SubeKosulTesti(*acik.kernel, *acik.sirket, sube), kosullu);
    erp::hataNoktasiAyarla({erp::HataAdimi::SubeTesti});
    // With the SubeTesti failure armed, the same call throws instead of returning a flag.
    QVERIFY(!hataMetni([&] { erp::SubeKosulTesti(*acik.kernel, *acik.sirket, sube); }).isEmpty());
}

void tst_ErpBridge::numbersPerKindAndSeries()
{
    Acik acik = ac();
    auto irs = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::SatisIrsaliyesi);
    auto sip = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::MusteriSiparisi);
    // The series letter is upper-cased, and each call draws the next number of that kind and
    // series: 'a' then 'A' give 1 and 2, while 'B' has a count of its own. A number is the letter
    // followed by 14 digits.
    QCOMPARE(irs->yeniNumara(QStringLiteral("a")), QStringLiteral("A00000000000001"));
    QCOMPARE(irs->yeniNumara(QStringLiteral("A")), QStringLiteral("A00000000000002"));
    QCOMPARE(irs->yeniNumara(QStringLiteral("B")), QStringLiteral("B00000000000001"));
    // Orders have their own counter; the demo's S orders are skipped.
    QCOMPARE(sip->yeniNumara(QStringLiteral("A")), QStringLiteral("A00000000000001"));
    QCOMPARE(sip->yeniNumara(QStringLiteral("S")), QStringLiteral("S00000000981005"));

    // A number typed and saved ahead of the counter is skipped; an empty number gets the next
    // number of the series at the save, even after a failed save consumed one.
    auto yazili = irsaliye(acik, {{2, 1}}, QStringLiteral("A00000000000010"));
    yazili->kaydet();
    auto bos = irsaliye(acik, {{2, 1}});
    // Draws 11 without writing it into the header.
    bos->yeniNumara(QStringLiteral("A"));
    QCOMPARE(bos->baslik().belgeNo, QString()); // drawing does not fill the header
    erp::hataNoktasiAyarla({erp::HataAdimi::Kaydet});
    QVERIFY(!hataMetni([&] { bos->kaydet(); }).isEmpty());
    erp::hataNoktasiAyarla({});
    bos->kaydet();
    // Only the successful save fills the header, here with 12, the number after the drawn 11.
    QCOMPARE(bos->baslik().belgeNo, QStringLiteral("A00000000000012"));
    QVERIFY(bos->kaydedildi());

    // A number is saved once.
    auto ikinci = irsaliye(acik, {{2, 1}}, QStringLiteral("A00000000000010"));
    QCOMPARE(hataMetni([&] { ikinci->kaydet(); }),
             QStringLiteral("A00000000000010 numaralı irsaliye zaten kayıtlı."));
    // The second save of the same number throws with a message that names it, and the document
    // stays unsaved.
    QVERIFY(!ikinci->kaydedildi());
}

void tst_ErpBridge::numberErrorsInTheirWords()
{
    Acik acik = ac();
    auto irs = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::SatisIrsaliyesi);
    auto sip = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::MusteriSiparisi);
    // The free function YeniNumara wraps the error with a prefix that differs between waybills and
    // orders. Both a two-letter series and an empty series are refused.
    QCOMPARE(hataMetni([&] { erp::YeniNumara(*irs, QStringLiteral("AB")); }),
             QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: Seri tek harf olmalı: 'AB'."));
    QCOMPARE(hataMetni([&] { erp::YeniNumara(*sip, QString()); }),
             QStringLiteral("Numara Alınamadı. Hata mesaji: Seri tek harf olmalı: ''."));
}

void tst_ErpBridge::customerOrderFetchedDeliveredFetchedAgain()
{
    // A second demo account, so this order and its waybill are separate from the seeded order
    // siparis.
    const QString cari = QStringLiteral("120.06.001");
    Acik acik = ac();
    auto sip = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::MusteriSiparisi);
    sip->hazirla();
    erp::BelgeBaslik &b = sip->baslik();
    b.cariKod = cari;
    b.tarih = QDate::currentDate();
    b.aciklama = QStringLiteral("2001");
    // Extra descriptions are indexed from 0: index 2 and index 7 come back below as ACIK3 and
    // ACIK8 of TBLFATUEK.
    b.ekAciklama[2] = QStringLiteral("N");
    b.ekAciklama[7] = QStringLiteral("Sipariş notu");
    sip->normalFiyatlandir();
    const QStringList stoklar = {
        ErpDemo::deger(m_demo->erp(), QStringLiteral("SELECT MIN(STOK_KODU) FROM TBLSTSABIT"))
            .toString(),
        ErpDemo::deger(m_demo->erp(), QStringLiteral("SELECT MAX(STOK_KODU) FROM TBLSTSABIT"))
            .toString()};
    for (const QString &stok : stoklar) {
        erp::Kalem &k = sip->kalemEkle(stok);
        k.miktar = 6;
        k.brutFiyat = 100;
        // There are six discount slots. The net price expected below is 100 × (1 − 0.125) × (1 −
        // 0.05) = 83.125.
        k.iskonto = {12.5, 5, 0, 0, 0, 0};
        k.kdvOrani = 20;
    }
    sip->kaydet();
    const QString no = sip->baslik().belgeNo;
    // With no number and no series given, the save numbers the order in series A.
    QCOMPARE(no, QStringLiteral("A00000000000001"));

    // As the open-line fetches select it: open, outgoing, of the header's customer, each line
    // its own key, discount 1 divided by 100000, the system's order number in the header.
    const db::ResultSet satirlar = m_demo->erp().query(
        QStringLiteral("SELECT STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_GCKOD, STHAR_HTUR, "
                       "STHAR_FTIRSIP, STRA_SIPKONT, STHAR_SATISK, C_YEDEK6, STHAR_NF "
                       "FROM TBLSIPATRA WHERE FISNO = :F ORDER BY INCKEYNO"),
        {{QStringLiteral("F"), no}});
    QCOMPARE(satirlar.rowCount(), 2);
    QSet<int> keys;
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(satirlar.value(r, 0).toString(), cari);
        QCOMPARE(satirlar.value(r, 1).toString(), cari);
        QCOMPARE(satirlar.value(r, 2).toString(), QStringLiteral("C"));
        QCOMPARE(satirlar.value(r, 3).toString(), QStringLiteral("H"));
        QCOMPARE(satirlar.value(r, 4).toString(), QStringLiteral("6"));
        keys << satirlar.value(r, 5).toInt();
        QCOMPARE(satirlar.value(r, 6).toDouble(), 12.5 / 100000);
        QVERIFY(satirlar.value(r, 7).isNull());
        QCOMPARE(satirlar.value(r, 8).toDouble(), 100 * 0.875 * 0.95);
    }
    // The two keys are distinct and non-zero. The next query shows that no other order line
    // anywhere reuses them.
    QCOMPARE(keys.size(), 2);
    QVERIFY(!keys.contains(0));
    QCOMPARE(sayi(m_demo->erp(),
                  QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE STRA_SIPKONT IN "
                                 "(SELECT STRA_SIPKONT FROM TBLSIPATRA WHERE FISNO = :F)"),
                  {{QStringLiteral("F"), no}}),
             2);
    // The concatenated value starts with the description 2001, and the rest comes from TIPI and
    // UPDATE_KODU.
    QCOMPARE(ErpDemo::deger(m_demo->erp(),
                            QStringLiteral("SELECT ACIKLAMA || TIPI || COALESCE(UPDATE_KODU, '') "
                                           "FROM TBLSIPAMAS WHERE FATIRS_NO = :F"),
                            {{QStringLiteral("F"), no}})
                 .toString(),
             QStringLiteral("20012"));
    // FKOD '6' matches the order's STHAR_FTIRSIP checked above.
    QCOMPARE(ErpDemo::deger(m_demo->erp(),
                            QStringLiteral("SELECT ACIK3 || '/' || ACIK8 FROM TBLFATUEK "
                                           "WHERE FATIRSNO = :F AND FKOD = '6'"),
                            {{QStringLiteral("F"), no}})
                 .toString(),
             QStringLiteral("N/Sipariş notu"));

    // The customer statement on an order connection lists both lines with their open quantity.
    const db::Params params{{QStringLiteral("SUBE_KODU"), QStringLiteral("0")},
                            {QStringLiteral("CKOD1"), cari},
                            {QStringLiteral("CKOD2"), cari}};
    // Reads the order connection's customer statement for branch 0 and this account. It keeps only
    // this order's rows, mapping key to remaining quantity, and adds key -1 when a row lacks
    // discount 12.5 or description 2001, which makes the size checks fail.
    const auto acikMiktarlar = [&] {
        QMap<int, double> kalan;
        const db::ResultSet rows =
            m_demo->db().query(SiparisBirlestirmeSql::musteriSatirlari(), params);
        for (int r = 0; r < rows.rowCount(); ++r) {
            if (rows.value(r, QStringLiteral("FATIRS_NO")).toString() != no)
                continue;
            kalan[rows.value(r, QStringLiteral("STRA_SIPKONT")).toInt()] =
                rows.value(r, QStringLiteral("KALANMIK")).toDouble();
            // Discount 1 as the window shows it, the system's order number from the header.
            if (rows.value(r, QStringLiteral("STHAR_SATISK1")).toDouble() != 12.5 ||
                rows.value(r, QStringLiteral("ACIKLAMA")).toString() != QLatin1String("2001"))
                kalan[-1] = 1;
        }
        return kalan;
    };
    const QMap<int, double> once = acikMiktarlar();
    QCOMPARE(once.size(), 2);
    // QMap is ordered, so first() and firstKey() both refer to the lowest key.
    QCOMPARE(once.first(), 6.0);

    // A waybill delivers 4 of the first line: the next fetch shows 2 open.
    auto irs = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::SatisIrsaliyesi);
    irs->hazirla();
    irs->baslik().cariKod = cari;
    irs->baslik().tarih = QDate::currentDate();
    irs->normalFiyatlandir();
    erp::Kalem &k = irs->kalemEkle(stoklar.first());
    k.miktar = 4;
    k.siparisNo = no;
    k.siparisSatirKey = once.firstKey();
    irs->kaydet();
    const QMap<int, double> sonra = acikMiktarlar();
    // 6 − 4 leaves 2 open on that line, while the other line stays at 6.
    QCOMPARE(sonra.value(once.firstKey()), 2.0);
    QCOMPARE(sonra.value(once.lastKey()), 6.0);

    // A number is saved once per kind.
    auto ayni = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::MusteriSiparisi);
    ayni->hazirla();
    ayni->baslik().belgeNo = no;
    ayni->baslik().cariKod = cari;
    ayni->kalemEkle(stoklar.first()).miktar = 1;
    // This is the same number as the order saved above, given again to an order, so the save is
    // refused.
    QCOMPARE(hataMetni([&] { ayni->kaydet(); }),
             QStringLiteral("A00000000000001 numaralı sipariş zaten kayıtlı."));
}

void tst_ErpBridge::waybillAsTheErpKeepsIt()
{
    // Branch 1, the branch of the demo order.
    Acik acik = ac(1);
    const QString stok = ErpDemo::deger(m_demo->erp(),
                                        QStringLiteral("SELECT STOK_KODU FROM TBLSIPATRA WHERE "
                                                       "FISNO = :F AND STRA_SIPKONT = 1"),
                                        {{QStringLiteral("F"), siparis}})
                             .toString();
    // Stock of warehouse DEPO1 for the line-1 stock, read from the ERP's balance view.
    const auto bakiye = [&] {
        return ErpDemo::deger(m_demo->erp(),
                              QStringLiteral("SELECT DEPO1 FROM ZELKOR_VW_STOKBAKIYE "
                                             "WHERE STOK_KODU = :S"),
                              {{QStringLiteral("S"), stok}})
            .toDouble();
    };
    const double stokOnce = bakiye();
    auto belge = irsaliye(acik, {{1, 2}, {1, 3}});
    belge->baslik().ekAciklama[3] = QStringLiteral("ACİL");
    belge->kalem(0).iskonto[0] = 10;
    belge->kalem(0).netFiyat = 80;
    belge->kaydet();
    const QString no = belge->baslik().belgeNo;
    QCOMPARE(teslim(1), 8.0); // 3 before, 2 + 3 now: the whole line
    // Stock drops by the 5 delivered.
    QCOMPARE(bakiye(), stokOnce - 5);

    const db::ResultSet satirlar = m_demo->erp().query(
        QStringLiteral("SELECT STHAR_GCKOD, STHAR_HTUR, STHAR_FTIRSIP, STHAR_BGTIP, "
                       "STHAR_CARIKOD, STHAR_ACIKLAMA, STHAR_SIPNUM, STRA_SIPKONT, SUBE_KODU, "
                       "STHAR_SATISK, STHAR_NF, SIRA FROM TBLSTHAR WHERE FISNO = :F ORDER BY SIRA"),
        {{QStringLiteral("F"), no}});
    QCOMPARE(satirlar.rowCount(), 2);
    // The description column holds the customer code, as on the order lines of
    // customerOrderFetchedDeliveredFetchedAgain. Key 1 and branch 1 come from the order line and
    // the login.
    QCOMPARE(satirlar.row(0).mid(0, 9),
             (QVariantList{"C", "H", "3", "I", musteri, musteri, siparis, 1, 1}));
    QCOMPARE(satirlar.value(0, 9).toDouble(), 10.0 / 100000);
    QCOMPARE(satirlar.value(0, 10).toDouble(), 80.0);
    // SIRA numbers the lines from 1, so the second line is 2.
    QCOMPARE(satirlar.value(1, 11).toInt(), 2);
    const db::ResultSet baslik = m_demo->erp().query(
        QStringLiteral("SELECT FTIRSIP, SUBE_KODU, FATKALEM_ADEDI, BASIM_SAYISI, KAYITYAPANKUL "
                       "FROM TBLFATUIRS WHERE FATIRS_NO = :F"),
        {{QStringLiteral("F"), no}});
    // FATKALEM_ADEDI is 5.0, which matches the quantities 2 + 3 and not the 2 lines. BASIM_SAYISI
    // is 0 because the waybill has not been printed.
    QCOMPARE(baslik.row(0), (QVariantList{"3", 1, 5.0, 0, "NETSIS"}));
    // ekAciklama[3] lands in ACIK4 under FKOD '3', matching the kind code '3', and branch 1.
    QCOMPARE(ErpDemo::deger(m_demo->erp(),
                            QStringLiteral("SELECT ACIK4 FROM TBLFATUEK WHERE FATIRSNO = :F AND "
                                           "FKOD = '3' AND SUBE_KODU = 1"),
                            {{QStringLiteral("F"), no}})
                 .toString(),
             QStringLiteral("ACİL"));
}

void tst_ErpBridge::waybillRefusedWhole_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<QString>("hazirlik"); // SQL on the ERP before the save
    QTest::addColumn<QString>("hata");
    // The first line delivers 1 of line 1 (open 5).
    QTest::newRow("lines of one order line counted together")
        << 1 << 4.5 << QString() << "1 numaralı satırı (";
    QTest::newRow("more than open") << 3 << 2.5 << QString() << "açık miktar 2; irsaliyeye 2,5";
    QTest::newRow("closed line") << 2 << 1.0
                                 << "UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE STRA_SIPKONT = 2"
                                 << "kapatılmış";
    QTest::newRow("no such line") << 9 << 1.0 << QString() << "9 numaralı satırı bulunamadı";
}

void tst_ErpBridge::waybillRefusedWhole()
{
    QFETCH(int, key);
    QFETCH(double, miktar);
    QFETCH(QString, hazirlik);
    QFETCH(QString, hata);
    if (!hazirlik.isEmpty()) {
        // ' AND FISNO = :F' is appended so the statement touches only the demo order.
        m_demo->erp().execute(hazirlik + QStringLiteral(" AND FISNO = :F"),
                              {{QStringLiteral("F"), siparis}});
    }
    Acik acik = ac(1);
    // A good first line, then the one that is refused: nothing of the waybill stays.
    auto belge = irsaliye(acik, {{1, 1}, {key == 9 ? 2 : key, miktar}});
    belge->kalem(1).siparisSatirKey = key;
    const int irsaliyeler = sayi(m_demo->erp(), QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS"));
    const QString text = hataMetni([&] { belge->kaydet(); });
    QVERIFY2(text.contains(hata), qPrintable(text));
    QVERIFY(!belge->kaydedildi());
    QCOMPARE(teslim(1), 3.0);
    QCOMPARE(sayi(m_demo->erp(), QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")), irsaliyeler);
    // No stock movement row remains on the ERP after the refused save.
    QCOMPARE(sayi(m_demo->erp(), QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")), 0);
}

void tst_ErpBridge::conditionPricing()
{
    // 120.34.001 has condition code and payment days in the ERP; its condition's discount for
    // every brand is 7.5 in this test.
    const QString kosul =
        ErpDemo::deger(m_demo->erp(),
                       QStringLiteral("SELECT KOSULKODU FROM TBLCASABIT WHERE CARI_KOD = :C"),
                       {{QStringLiteral("C"), musteri}})
            .toString();
    QVERIFY(!kosul.isEmpty());
    // Replaces the condition's discount rows with one row for an empty group code at 7.5.
    m_demo->erp().execute(QStringLiteral("DELETE FROM TBLKOSULISK WHERE KOSULKODU = :K"),
                          {{QStringLiteral("K"), kosul}});
    m_demo->erp().execute(
        QStringLiteral("INSERT INTO TBLKOSULISK (KOSULKODU, GRUP_KODU, ISK1) VALUES (:K, '', 7.5)"),
        {{QStringLiteral("K"), kosul}});
    m_demo->erp().execute(
        QStringLiteral("UPDATE TBLCASABIT SET VADE_GUNU = 45 WHERE CARI_KOD = :C"),
        {{QStringLiteral("C"), musteri}});
    // The first stock card, by code, that has a positive sale price.
    const db::ResultSet kart = m_demo->erp().query(
        QStringLiteral("SELECT STOK_KODU, SATIS_FIAT1 FROM TBLSTSABIT WHERE SATIS_FIAT1 > 0 "
                       "ORDER BY STOK_KODU LIMIT 1"));
    const QString stok = kart.value(0, 0).toString();
    const double fiyat = kart.value(0, 1).toDouble();
    const QDate tarih(2026, 3, 10);

    Acik acik = ac();
    for (bool kosullu : {true, false}) {
        auto belge = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::MusteriSiparisi);
        belge->hazirla();
        belge->baslik().cariKod = musteri;
        belge->baslik().tarih = tarih;
        if (kosullu)
            belge->kosulluFiyatlandir();
        else
            belge->normalFiyatlandir();
        belge->kalemEkle(stok);
        // kosulluKalem works only on a condition-priced document. On the normally priced one it
        // throws, as the check below shows.
        const erp::Kalem &k = kosullu ? belge->kosulluKalem(0) : belge->kalem(0);
        QCOMPARE(k.brutFiyat, fiyat);
        QCOMPARE(k.iskonto[0], kosullu ? 7.5 : 0.0);
        QCOMPARE(k.erpFiyati, kosullu ? fiyat * 0.925 : fiyat);
        QCOMPARE(k.odemeGunu, kosullu ? 45 : 0);
        QCOMPARE(k.vadeTarihi, kosullu ? tarih.addDays(45) : tarih);
        if (!kosullu)
            QVERIFY(!hataMetni([&] { belge->kosulluKalem(0); }).isEmpty());
    }
    // Adding a line with an unknown stock code throws straight away, before any save.
    QCOMPARE(hataMetni([&] {
                 auto belge = acik.kernel->yeniBelge(*acik.sirket, erp::BelgeTipi::MusteriSiparisi);
                 belge->kalemEkle(QStringLiteral("YOK-KOD"));
             }),
             QStringLiteral("YOK-KOD kodlu stok kartı bulunamadı."));
}

// The query object accepts table names without the TBL prefix, such as SIPATRA and STHAR, and
// accepts GETDATE(). The effect is read back under TBLSIPATRA and TBLSTHAR.
void tst_ErpBridge::queryObjectUpdatesUnderTheirNames()
{
    Acik acik = ac();
    auto sorgu = acik.kernel->sorgu(*acik.sirket);
    // The closing statements, with bound values.
    const int kapanan = erp::SorguCalistir(
        *sorgu,
        QStringLiteral("UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = "
                       ":FISNO AND STOK_KODU = :STOK AND STRA_SIPKONT = :KEY AND STHAR_ACIKLAMA "
                       "= :CARI AND STHAR_GCKOD = 'C'"),
        {{QStringLiteral("FISNO"), siparis},
         {QStringLiteral("STOK"),
          ErpDemo::deger(m_demo->erp(),
                         QStringLiteral("SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = :F AND "
                                        "STRA_SIPKONT = 2"),
                         {{QStringLiteral("F"), siparis}})},
         {QStringLiteral("KEY"), 2},
         {QStringLiteral("CARI"), musteri}});
    // SorguCalistir returns the number of affected rows, here 1 for the single line with key 2.
    QCOMPARE(kapanan, 1);
    const db::ResultSet satir = m_demo->erp().query(
        QStringLiteral("SELECT STHAR_HTUR, YEDEK17 FROM TBLSIPATRA WHERE FISNO = :F AND "
                       "STRA_SIPKONT = 2"),
        {{QStringLiteral("F"), siparis}});
    QCOMPARE(satir.value(0, 0).toString(), QStringLiteral("K"));
    QVERIFY(satir.value(0, 1).toDateTime().isValid());

    auto belge = irsaliye(acik, {{1, 1}});
    belge->kaydet();
    QCOMPARE(erp::SorguCalistir(*sorgu,
                                QStringLiteral("UPDATE STHAR SET STHAR_SIP_TURU = 'K' WHERE "
                                               "STHAR_SIPNUM = :NO AND STRA_SIPKONT = 1 AND "
                                               "STHAR_GCKOD = 'C'"),
                                {{QStringLiteral("NO"), siparis}}),
             1);
    // This select has no filter because only that one row exists.
    QCOMPARE(ErpDemo::deger(m_demo->erp(), QStringLiteral("SELECT STHAR_SIP_TURU FROM TBLSTHAR"))
                 .toString(),
             QStringLiteral("K"));
}

void tst_ErpBridge::queryObjectTransactionAndStatementFailure()
{
    Acik acik = ac();
    const QString guncelle = QStringLiteral(
        "UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = :F AND STRA_SIPKONT = :K");
    const auto acikSatir = [&] {
        return sayi(m_demo->erp(),
                    QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :F AND "
                                   "STHAR_HTUR = 'H'"),
                    {{QStringLiteral("F"), siparis}});
    };
    // All three lines of the demo order start open.
    QCOMPARE(acikSatir(), 3);

    // Several statements in one transaction: rolled back together...
    auto sorgu = acik.kernel->sorgu(*acik.sirket);
    sorgu->baslat();
    sorgu->calistir(guncelle, {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), 1}});
    sorgu->calistir(guncelle, {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), 2}});
    sorgu->geriAl();
    QCOMPARE(acikSatir(), 3);
    // ...and the second statement of a new query object fails at the switch: the first one
    // goes back with it.
    erp::hataNoktasiAyarla({erp::HataAdimi::Ifade, 2});
    auto ikinci = acik.kernel->sorgu(*acik.sirket);
    ikinci->baslat();
    ikinci->calistir(guncelle, {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), 1}});
    QVERIFY(
        hataMetni([&] {
            ikinci->calistir(guncelle, {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), 2}});
        }).startsWith(QStringLiteral("Test hatası")));
    ikinci->geriAl();
    QCOMPARE(acikSatir(), 3);
    erp::hataNoktasiAyarla({});
    sorgu->baslat();
    sorgu->calistir(guncelle, {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), 1}});
    sorgu->calistir(guncelle, {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), 2}});
    sorgu->onayla();
    QCOMPARE(acikSatir(), 1);
}

void tst_ErpBridge::orderConnectionsSeeTheErpReadOnly()
{
    // The order connection sees the ERP tables, but a write to them fails with a read-only error
    // and changes nothing.
    const QString text = hataMetni(
        [&] { m_demo->db().execute(QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = 0")); });
    QVERIFY2(text.contains(QStringLiteral("readonly")), qPrintable(text));
    QCOMPARE(teslim(1), 3.0);
    // Reading them is what an order connection does.
    QCOMPARE(sayi(m_demo->db(), QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE FISNO = :F"),
                  {{QStringLiteral("F"), siparis}}),
             3);
}

void tst_ErpBridge::orderTransactionAndErpSaveDoNotWait()
{
    // The frame's order transaction is open and has written, while the bridge saves with a
    // one-second lock timeout: no wait, and the roll-back there leaves the ERP document.
    db::Connection &dbSirket = m_demo->db();
    // Timeout of 1 on the order connection. The bridge is also opened with timeout 1 through ac(1,
    // 1).
    dbSirket.setDefaultTimeout(1);
    dbSirket.beginTransaction();
    // The open transaction holds its own write, the emptied tb_siparis_temp.
    dbSirket.execute(QStringLiteral("DELETE FROM tb_siparis_temp"));
    Acik acik = ac(1, 1);
    auto belge = irsaliye(acik, {{1, 2}});
    belge->kaydet();
    // After the ERP save the order transaction is still open, and its delete is still in effect
    // inside it.
    QVERIFY(dbSirket.inTransaction());
    QCOMPARE(sayi(dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")), 0);
    // Rolling back brings the rows back but leaves the ERP waybill, which the order connection can
    // still read.
    dbSirket.rollback();
    QVERIFY(sayi(dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")) > 0);
    QCOMPARE(sayi(dbSirket, QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = :F"),
                  {{QStringLiteral("F"), belge->baslik().belgeNo}}),
             1);
    // 3 delivered before plus 2 now.
    QCOMPARE(teslim(1), 5.0);
}

void tst_ErpBridge::savedDocumentsPrinted()
{
    Acik acik = ac(1);
    auto belge = irsaliye(acik, {{1, 2}, {2, 1}});
    belge->kaydet();
    const QString no = belge->baslik().belgeNo;
    // The PDF is written into a temporary directory that QTemporaryDir removes when the test ends.
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("irsaliye.pdf"));
    acik.kernel->yazici(*acik.sirket)
        ->yazdir(erp::BelgeTipi::SatisIrsaliyesi, no, musteri, erp::BaskiHedefi::Pdf, pdf);
    const QString metin = pdfreader::flatText(pdf);
    QVERIFY2(metin.contains(QStringLiteral("SATIŞ İRSALİYESİ")), qPrintable(metin));
    QVERIFY(metin.contains(QStringLiteral("Belge No : ") + no));
    QVERIFY(metin.contains(QStringLiteral("Cari Kodu : ") + musteri));
    QVERIFY(metin.contains(QStringLiteral("Sayfa 1 / 1")));
    // Printing counts: BASIM_SAYISI goes from 0 after the save to 1.
    QCOMPARE(
        ErpDemo::deger(m_demo->erp(),
                       QStringLiteral("SELECT BASIM_SAYISI FROM TBLFATUIRS WHERE FATIRS_NO = :F"),
                       {{QStringLiteral("F"), no}})
            .toInt(),
        1);
    // Through the bridge's operation; a document that is not saved is the ERP's error.
    QVERIFY(hataMetni([&] {
                // No order exists under this waybill's number, so the free function throws the
                // ERP's not-found error.
                erp::BelgeYazdir(*acik.kernel, *acik.sirket, erp::BelgeTipi::MusteriSiparisi, no,
                                 musteri, erp::BaskiHedefi::Pdf);
            }).contains(QStringLiteral("bulunamadı")));
}

void tst_ErpBridge::frameGivesTheNumberBack()
{
    RecordingPresenter presenter;
    db::Connection &dbSirket = m_demo->db();
    // The job describes a branch-1 waybill in series C with automatic numbering.
    erp::AktarimIsi is;
    is.tip = erp::BelgeTipi::SatisIrsaliyesi;
    is.giris = ErpDemo::giris(1);
    is.seri = QStringLiteral("C");
    is.seriOtomatik = true;
    // doldur also empties tb_siparis_temp on the caller's connection, which shows whether the
    // frame committed or rolled back. Its bool argument is ignored here.
    is.doldur = [&](erp::Belge &belge, bool) {
        dbSirket.execute(QStringLiteral("DELETE FROM tb_siparis_temp"));
        belge.baslik().cariKod = musteri;
        belge
            .kalemEkle(ErpDemo::deger(m_demo->erp(),
                                      QStringLiteral("SELECT MIN(STOK_KODU) FROM TBLSTSABIT"))
                           .toString())
            .miktar = 1;
    };
    // A failure after the number was drawn leaves that number in the field; dbSirket is rolled
    // back.
    erp::hataNoktasiAyarla({erp::HataAdimi::Kaydet});
    QString text;
    try {
        // With the save failure armed, the frame throws its warning exception instead of returning
        // a result.
        erp::aktarimCercevesi(m_demo->kopru(), dbSirket, is);
    } catch (const erp::NetsisUyarisi &error) {
        text = error.text();
    }
    QVERIFY2(text.startsWith(QStringLiteral("Netsis Uyari Mesajı: Test hatası")), qPrintable(text));
    // The number drawn before the failure is written back into is.belgeNo.
    QCOMPARE(is.belgeNo, QStringLiteral("C00000000000001"));
    // The frame rolled back and ended the transaction, which undid the delete in doldur.
    QVERIFY(!dbSirket.inTransaction());
    QVERIFY(
        ErpDemo::deger(dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")).toInt() >
        0);

    // Again with the number in the field: saved under it, inside the caller's open transaction,
    // which the frame commits.
    erp::hataNoktasiAyarla({});
    // The caller opens the transaction, and the frame commits it.
    dbSirket.beginTransaction();
    QCOMPARE(erp::aktarimCercevesi(m_demo->kopru(), dbSirket, is), erp::AktarimSonucu::Kaydedildi);
    QVERIFY(!dbSirket.inTransaction());
    // The document is saved under the number kept in the field, and no new number is drawn.
    QCOMPARE(is.belgeNo, QStringLiteral("C00000000000001"));
    QCOMPARE(
        ErpDemo::deger(dbSirket, QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")).toInt(),
        0);

    // The kernel cannot be made: told once, rolled back, nothing else.
    erp::hataNoktasiAyarla({erp::HataAdimi::Kernel});
    presenter.clear();
    is.belgeNo.clear();
    // Failing to make the kernel is reported as the Acilmadi result, not as an exception.
    QCOMPARE(erp::aktarimCercevesi(m_demo->kopru(), dbSirket, is), erp::AktarimSonucu::Acilmadi);
    QCOMPARE(presenter.messages().size(), 1);
    QVERIFY(presenter.last().text.startsWith(QStringLiteral("NetopenX ayarları bulunamıyor...")));
    QVERIFY(!dbSirket.inTransaction());
    // belgeNo stays empty because the failure came before any number was drawn.
    QVERIFY(is.belgeNo.isEmpty());
}

QTEST_MAIN(tst_ErpBridge)
#include "tst_erpbridge.moc"
