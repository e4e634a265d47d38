// Two office users close overlapping selections of one customer's open order lines at once,
// each in its own process on one embedded database: every line ends closed, neither sees an
// error, and the "IPTAL" decision carried out is closed. A dealer saves balance decisions while
// an office user dismisses the listed ones: the dismissal closes only what it listed.

#include "tests/fixtures/erpdemo.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace {

// The dealer account whose open order lines and balance decisions both tests work on; the same
// code is passed to the clients on their command lines.
const QString musteri = QStringLiteral("120.34.001");

// One client process. Its standard output holds the ready line first and then the final messages.
struct Istemci
{
    QProcess process;
    // Reads whatever the client has written since the last read, trimmed. Called after the ready
    // line has been consumed with readLine, so it yields only the messages printed after the
    // closing.
    QString cikti() { return QString::fromUtf8(process.readAllStandardOutput()).trimmed(); }
};

} // namespace

class tst_SiparisKapatmaConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void overlappingSelectionsAtOnce();
    void decisionsSavedWhileDismissed();
};

// Three lines are picked. The decision's line goes to both clients, so the two closings overlap on
// it. The two other lines go only to the second client.
void tst_SiparisKapatmaConcurrency::overlappingSelectionsAtOnce()
{
    ErpDemo demo;
    // The line of the open "IPTAL" decision and two more open lines of the customer.
    const db::ResultSet karar = demo.db().query(QStringLiteral(
        "select siparis_no, stok_kodu from tb_siparisbakiyeislem where islem = 'IPTAL' and "
        "durum = 'A' and cari_kod = '120.34.001'"));
    // The demo holds exactly one open "IPTAL" decision for this customer. With zero or several,
    // kararSatiri would be ambiguous.
    QCOMPARE(karar.rowCount(), 1);
    // Builds the line's name as "FISNO:STRA_SIPKONT", the form the client matches grid rows
    // against. The decision's siparis_no serves as the FISNO, and its stok_kodu finds the line's
    // STRA_SIPKONT in the ERP table.
    const QString kararSatiri =
        karar.value(0, 0).toString() + QLatin1Char(':') +
        ErpDemo::deger(
            demo.erp(),
            QStringLiteral("select STRA_SIPKONT from TBLSIPATRA where FISNO = :F and "
                           "STOK_KODU = :S"),
            {{QStringLiteral("F"), karar.value(0, 0)}, {QStringLiteral("S"), karar.value(0, 1)}})
            .toString();
    // Open lines of the customer on branch 0 with STHAR_HTUR 'H' and STHAR_GCMIK above
    // FIRMA_DOVTUT, excluding the decision's line. The ordering and limit make the pair the same
    // on every run.
    const db::ResultSet diger = demo.erp().query(
        QStringLiteral("select FISNO || ':' || STRA_SIPKONT from TBLSIPATRA where STHAR_CARIKOD = "
                       ":C and SUBE_KODU = 0 and STHAR_HTUR = 'H' and STHAR_GCMIK > FIRMA_DOVTUT "
                       "and COALESCE(C_YEDEK6, '') <> 'P' and FISNO || ':' || STRA_SIPKONT <> :K "
                       "order by FISNO, STRA_SIPKONT limit 2"),
        {{QStringLiteral("C"), musteri}, {QStringLiteral("K"), kararSatiri}});
    QCOMPARE(diger.rowCount(), 2);
    const QString a = diger.value(0, 0).toString();
    const QString b = diger.value(1, 0).toString();

    // Signal file: both clients wait on it after printing "HAZIR", so neither starts closing
    // before the other has loaded its list.
    const QString go = demo.klasor() + QStringLiteral("/go");
    Istemci ilk;
    Istemci ikinci;
    // The first closes the decision's line through the decision list, the second that line and
    // two more through the customer's list.
    ilk.process.start(QStringLiteral(KAPATMA_CLIENT),
                      {demo.klasor(), go, musteri, QStringLiteral("1"), kararSatiri});
    // Mode "0" with three lines, one of them the line the first client closes through mode "1".
    ikinci.process.start(QStringLiteral(KAPATMA_CLIENT),
                         {demo.klasor(), go, musteri, QStringLiteral("0"), kararSatiri, a, b});
    // Both clients must report ready before the signal file exists. Otherwise one could finish
    // before the other had even listed the shared line.
    for (Istemci *istemci : {&ilk, &ikinci}) {
        QVERIFY(istemci->process.waitForStarted());
        // Waits until a whole line has arrived. Each wait may take up to 60 s, and on a timeout
        // the client's standard error becomes the failure text.
        while (!istemci->process.canReadLine())
            QVERIFY2(istemci->process.waitForReadyRead(60000),
                     istemci->process.readAllStandardError().constData());
        QCOMPARE(istemci->process.readLine().trimmed(), QByteArray("HAZIR"));
    }
    // The temporary QFile creates an empty signal file and closes it at the end of the statement.
    // This releases both clients at nearly the same moment.
    QFile(go).open(QIODevice::WriteOnly);
    for (Istemci *istemci : {&ilk, &ikinci}) {
        // Each client gets up to 120 s to close its lines and exit.
        QVERIFY(istemci->process.waitForFinished(120000));
        QVERIFY2(istemci->process.exitCode() == 0,
                 istemci->process.readAllStandardError().constData());
        // Both clients report success, even though one of them finds the shared line already
        // closed by the other.
        QCOMPARE(istemci->cikti(), QStringLiteral("TAMAM Siparişler Kapatıldı"));
    }
    // Every named line, the shared one included, now carries STHAR_HTUR 'K'.
    for (const QString &satir : {kararSatiri, a, b}) {
        QCOMPARE(ErpDemo::deger(demo.erp(),
                                QStringLiteral("select STHAR_HTUR from TBLSIPATRA where FISNO || "
                                               "':' || STRA_SIPKONT = :K"),
                                {{QStringLiteral("K"), satir}})
                     .toString(),
                 QStringLiteral("K"));
    }
    // Counted over all customers: no open "IPTAL" decision is left anywhere in the demo.
    QCOMPARE(ErpDemo::deger(demo.db(), QStringLiteral("select count(*) from tb_siparisbakiyeislem "
                                                      "where islem = 'IPTAL' and durum = 'A'"))
                 .toInt(),
             0);
}

// A dealer client saves new balance decisions while an office client dismisses the open ones it
// listed. The decisions open before the start must be the only ones closed.
void tst_SiparisKapatmaConcurrency::decisionsSavedWhileDismissed()
{
    ErpDemo demo;
    // Keys of the open ('A') decisions in ascending order. Called before the clients start and
    // again after both have finished.
    const auto acik = [&demo] {
        const db::ResultSet rows = demo.db().query(QStringLiteral(
            "select inc_key_no from tb_siparisbakiyeislem where durum = 'A' order by inc_key_no"));
        QList<int> keys;
        for (int row = 0; row < rows.rowCount(); ++row)
            keys << rows.value(row, 0).toInt();
        return keys;
    };
    const QList<int> listelenen = acik();
    // At least two open decisions are needed for the dismissal to have something to close.
    QVERIFY(listelenen.size() >= 2);
    // Highest key before the run. Every row with a larger key was written by the dealer client
    // during the test.
    const int sonKayit = ErpDemo::deger(demo.db(), QStringLiteral("select max(inc_key_no) from "
                                                                  "tb_siparisbakiyeislem"))
                             .toInt();

    const QString go = demo.klasor() + QStringLiteral("/go");
    Istemci bayi;
    Istemci merkez;
    // The dealer client receives the customer code; the office client does not.
    bayi.process.start(QStringLiteral(BAKIYE_CLIENT),
                       {demo.klasor(), go, QStringLiteral("bayi"), musteri});
    merkez.process.start(QStringLiteral(BAKIYE_CLIENT),
                         {demo.klasor(), go, QStringLiteral("merkez")});
    QList<QByteArray> hazir;
    for (Istemci *istemci : {&bayi, &merkez}) {
        QVERIFY(istemci->process.waitForStarted());
        while (!istemci->process.canReadLine())
            QVERIFY2(istemci->process.waitForReadyRead(60000),
                     istemci->process.readAllStandardError().constData());
        hazir << istemci->process.readLine().trimmed();
    }
    // The dealer's ready line only has to start with "HAZIR ". The office client's line carries
    // the number of decisions it listed.
    QVERIFY(hazir.at(0).startsWith("HAZIR "));
    // The office user listed exactly the open decisions.
    QCOMPARE(hazir.at(1), QByteArray("HAZIR ") + QByteArray::number(listelenen.size()));
    QFile(go).open(QIODevice::WriteOnly);
    for (Istemci *istemci : {&bayi, &merkez}) {
        QVERIFY(istemci->process.waitForFinished(120000));
        QVERIFY2(istemci->process.exitCode() == 0,
                 istemci->process.readAllStandardError().constData());
    }
    // The dealer client prints nothing after its ready line.
    QCOMPARE(bayi.cikti(), QString());
    QCOMPARE(merkez.cikti(), QStringLiteral("TAMAM İşlemler tamamlandı.."));

    // Every listed decision is closed by the office user; the dealer's two new ones stay open.
    for (int key : listelenen) {
        // For each decision listed at the start, the state and the closing user, concatenated,
        // must read "K00".
        QCOMPARE(ErpDemo::deger(demo.db(),
                                QStringLiteral("select durum || kapatan_kullanici from "
                                               "tb_siparisbakiyeislem where inc_key_no = :K"),
                                {{QStringLiteral("K"), key}})
                     .toString(),
                 QStringLiteral("K00"));
    }
    // Rows written during the run, in key order. Exactly a "SEVK" and then an "IPTAL" decision for
    // the customer, both still open.
    const db::ResultSet yeni = demo.db().query(
        QStringLiteral("select islem, durum, KAYITID from tb_siparisbakiyeislem where "
                       "inc_key_no > :K order by inc_key_no"),
        {{QStringLiteral("K"), sonKayit}});
    QCOMPARE(yeni.rowCount(), 2);
    QCOMPARE(yeni.row(0), (QVariantList{QStringLiteral("SEVK"), QStringLiteral("A"), musteri}));
    QCOMPARE(yeni.row(1), (QVariantList{QStringLiteral("IPTAL"), QStringLiteral("A"), musteri}));
    // Only the two new decisions remain open, so the dismissal did not reach rows it had not
    // listed.
    QCOMPARE(acik().size(), 2);
}

QTEST_MAIN(tst_SiparisKapatmaConcurrency)
#include "tst_sipariskapatmaconcurrency.moc"
