// Two client processes on one embedded database: they convert the same open order lines into
// waybills at once, and they draw numbers of one series at once.

#include "tests/fixtures/erpdemo.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QThread>

namespace {

const QString musteri = QStringLiteral("120.34.001");
const QString siparis = QStringLiteral("S00000000981001");

struct Istemci
{
    QProcess process;
    QString cikti() { return QString::fromUtf8(process.readAllStandardOutput()).trimmed(); }
};

} // namespace

class tst_ErpConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void sameOpenLinesAtOnce();
    void numbersOfOneSeriesAtOnce();
};

void tst_ErpConcurrency::sameOpenLinesAtOnce()
{
    ErpDemo demo;
    // Enough stock, so that both clients want every open unit of lines 1 and 3 (open 10 + ...
    // and 5) of the order.
    demo.erp().execute(QStringLiteral("UPDATE TBLSTOKDEPO SET BAKIYE = 1000 WHERE STOK_KODU IN "
                                      "(SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = :F)"),
                       {{QStringLiteral("F"), siparis}});
    const QString go = demo.klasor() + QStringLiteral("/go");
    const QStringList satirlar{siparis + QStringLiteral(":1"), siparis + QStringLiteral(":3")};
    // The first client fetches the customer's lines, the second the lines of its open "SEVK"
    // decisions, so that the decisions tell which one won.
    Istemci duz;
    Istemci kararli;
    duz.process.start(
        QStringLiteral(ERP_CLIENT),
        QStringList{demo.klasor(), go, QStringLiteral("irsaliye"), musteri, QStringLiteral("0")} +
            satirlar);
    kararli.process.start(
        QStringLiteral(ERP_CLIENT),
        QStringList{demo.klasor(), go, QStringLiteral("irsaliye"), musteri, QStringLiteral("1")} +
            satirlar);
    // Both have fetched and selected before either converts.
    for (Istemci *istemci : {&duz, &kararli}) {
        QVERIFY(istemci->process.waitForStarted());
        while (!istemci->process.canReadLine())
            QVERIFY(istemci->process.waitForReadyRead(60000));
        QCOMPARE(istemci->process.readLine().trimmed(), QByteArray("HAZIR"));
    }
    QFile(go).open(QIODevice::WriteOnly);
    QVERIFY(duz.process.waitForFinished(120000));
    QVERIFY(kararli.process.waitForFinished(120000));
    QVERIFY2(duz.process.exitCode() == 0, duz.process.readAllStandardError().constData());
    QVERIFY2(kararli.process.exitCode() == 0, kararli.process.readAllStandardError().constData());
    const QString a = duz.cikti();
    const QString b = kararli.cikti();

    // One waybill; the other client was refused by the ERP, in the frame's words.
    QStringList sonuclar{a, b};
    QCOMPARE(sonuclar.filter(QStringLiteral("TAMAM Sipariş hatasız")).size(), 1);
    const QStringList hatalar = sonuclar.filter(QStringLiteral("HATA Netsis Uyari Mesajı: "));
    QCOMPARE(hatalar.size(), 1);
    QVERIFY2(hatalar.first().contains(QStringLiteral("açık miktar")), qPrintable(hatalar.first()));
    QCOMPARE(ErpDemo::deger(demo.erp(), QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")).toInt(),
             1);
    // Nothing delivered beyond the order.
    QCOMPARE(ErpDemo::deger(demo.erp(), QStringLiteral("SELECT COUNT(*) FROM TBLSIPATRA WHERE "
                                                       "FIRMA_DOVTUT > STHAR_GCMIK"))
                 .toInt(),
             0);
    QCOMPARE(ErpDemo::deger(demo.erp(),
                            QStringLiteral("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :F "
                                           "AND STRA_SIPKONT = 3"),
                            {{QStringLiteral("F"), siparis}})
                 .toDouble(),
             10.0);
    // The decisions are carried out only when their client won; the refused one's stay open.
    const bool kararliKazandi = b.startsWith(QStringLiteral("TAMAM"));
    QCOMPARE(ErpDemo::deger(demo.db(),
                            QStringLiteral("SELECT GROUP_CONCAT(DISTINCT durum) FROM "
                                           "tb_siparisbakiyeislem WHERE islem = 'SEVK' AND "
                                           "siparis_no = :F"),
                            {{QStringLiteral("F"), siparis}})
                 .toString(),
             kararliKazandi ? QStringLiteral("K") : QStringLiteral("A"));
}

void tst_ErpConcurrency::numbersOfOneSeriesAtOnce()
{
    ErpDemo demo;
    const QString go = demo.klasor() + QStringLiteral("/go");
    const int adet = 40;
    Istemci bir;
    Istemci iki;
    for (Istemci *istemci : {&bir, &iki}) {
        istemci->process.start(
            QStringLiteral(ERP_CLIENT),
            {demo.klasor(), go, QStringLiteral("numara"), QString::number(adet)});
        QVERIFY(istemci->process.waitForStarted());
    }
    QThread::msleep(300);
    QFile(go).open(QIODevice::WriteOnly);
    QSet<QString> numaralar;
    for (Istemci *istemci : {&bir, &iki}) {
        QVERIFY(istemci->process.waitForFinished(120000));
        QCOMPARE(istemci->process.exitCode(), 0);
        const QStringList lines = istemci->cikti().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), adet);
        for (const QString &line : lines) {
            QCOMPARE(line.size(), 15);
            numaralar.insert(line);
        }
    }
    QCOMPARE(numaralar.size(), 2 * adet);
    QVERIFY(numaralar.contains(QStringLiteral("A00000000000080")));
}

QTEST_MAIN(tst_ErpConcurrency)
#include "tst_erpconcurrency.moc"
