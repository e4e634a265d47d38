// Two client processes, a dealer and his representative, add to the same account's basket on
// one embedded database at the same time, mostly the same products in the same order.

#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class tst_BasketConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoClientsOneBasket();
};

void tst_BasketConcurrency::twoClientsOneBasket()
{
    QTemporaryDir dir;
    server::install();
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 120;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    db::Connection db(demo.connectionSettings());
    db.open();
    const QString account = QStringLiteral("120.34.001");
    db.execute(QStringLiteral("DELETE FROM tb_sepet"));
    // Plain products: a price, no minimum or carton rule in the way.
    db.execute(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA=1, BR2_PAYDA=1 "
                              "WHERE LISTE_FIAT > 0"));
    const db::ResultSet rs = db.query(QStringLiteral(
        "SELECT STOK_KODU FROM tb_stoksabit WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT 90"));
    QStringList codes;
    for (int i = 0; i < rs.rowCount(); ++i)
        codes << rs.value(i, 0).toString();
    QCOMPARE(codes.size(), 90);
    const QStringList shared = codes.mid(0, 60);
    const QStringList dealerOnly = codes.mid(60, 15);
    const QStringList repOnly = codes.mid(75, 15);

    const QString go = dir.filePath(QStringLiteral("go"));
    QProcess dealer;
    QProcess rep;
    dealer.start(QStringLiteral(BASKET_WRITER),
                 QStringList{dir.path(), account, QStringLiteral("-"), QStringLiteral("3"), go} +
                     shared + dealerOnly);
    rep.start(QStringLiteral(BASKET_WRITER),
              QStringList{dir.path(), account, QStringLiteral("PLS01"), QStringLiteral("5"), go} +
                  shared + repOnly);
    QVERIFY(dealer.waitForStarted());
    QVERIFY(rep.waitForStarted());
    QFile(go).open(QIODevice::WriteOnly);
    QVERIFY(dealer.waitForFinished(120000));
    QVERIFY(rep.waitForFinished(120000));
    QCOMPARE(dealer.exitCode(), 0);
    QCOMPARE(rep.exitCode(), 0);
    QCOMPARE(dealer.readAllStandardOutput().trimmed().toInt(), 75);
    QCOMPARE(rep.readAllStandardOutput().trimmed().toInt(), 75);

    // One line per product, none lost or doubled; a shared product holds one of the two
    // confirmations whole (quantity and writer together).
    const db::ResultSet lines = db.query(
        QStringLiteral("SELECT stok_kodu, COUNT(*), MAX(miktar), MAX(kayit_id), "
                       "MAX(plasiyermi) FROM tb_sepet WHERE cari_kodu=:C GROUP BY stok_kodu"),
        {{QStringLiteral("C"), account}});
    QCOMPARE(lines.rowCount(), 90);
    for (int i = 0; i < lines.rowCount(); ++i) {
        const QString code = lines.value(i, 0).toString();
        QCOMPARE(lines.value(i, 1).toInt(), 1);
        const double quantity = lines.value(i, 2).toDouble();
        const QString writer = lines.value(i, 3).toString();
        if (dealerOnly.contains(code)) {
            QCOMPARE(quantity, 3.0);
        } else if (repOnly.contains(code)) {
            QCOMPARE(quantity, 5.0);
        } else {
            QVERIFY(quantity == 3.0 || quantity == 5.0);
            QCOMPARE(writer, quantity == 3.0 ? account : QStringLiteral("PLS01"));
        }
    }
}

QTEST_MAIN(tst_BasketConcurrency)
#include "tst_basketconcurrency.moc"
