// Two client processes send the same account's whole basket at once while a third adds a line,
// on one embedded database: every ticked line lands in exactly one order, the later sender is
// told "Sipariş Kaydedilemedi" or orders what was left, and the added line is in an order or
// still in the basket. Both senders pass their checks on the full basket and wait in the shipping
// window; they confirm it together while the third client adds its line.

#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_OrderSubmitConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoSendersAndAWriter();
};

void tst_OrderSubmitConcurrency::twoSendersAndAWriter()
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
    const QString saved = QString::fromUtf8("Sipariş Başarıyla Kaydedildi");
    const QString notSaved = QString::fromUtf8("Sipariş Kaydedilemedi");
    db.execute(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = 1, BR2_PAYDA = 1, "
                              "LISTE_FIAT = 100 + LISTE_FIAT"));
    const db::ResultSet rs =
        db.query(QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit ORDER BY STOK_KODU LIMIT 46"));
    QStringList codes;
    for (int i = 0; i < rs.rowCount(); ++i)
        codes << rs.value(i, 0).toString();
    QCOMPARE(codes.size(), 46);

    for (int round = 0; round < 3; ++round) {
        db.execute(QStringLiteral("DELETE FROM tb_sepet"));
        db.execute(QStringLiteral("DELETE FROM tb_siparisdetay"));
        db.execute(QStringLiteral("DELETE FROM tb_siparis"));
        // The account's basket: lines of the dealer and of his representative, all ticked.
        const QStringList basket = codes.mid(round, 40);
        for (int i = 0; i < basket.size(); ++i) {
            const bool rep = i % 3 == 0;
            db.execute(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, "
                                      "plasiyermi, plasiyer_kodu, terminal_no, kayit_id) VALUES "
                                      "(:C, :S, :M, :P, :K, 1, :W)"),
                       {{QStringLiteral("C"), account},
                        {QStringLiteral("S"), basket.at(i)},
                        {QStringLiteral("M"), 1 + i % 4},
                        {QStringLiteral("P"), rep ? QStringLiteral("E") : QStringLiteral("H")},
                        {QStringLiteral("K"), rep ? QStringLiteral("PLS01") : QString("")},
                        {QStringLiteral("W"), rep ? QStringLiteral("PLS01") : account}});
        }
        const QString added = codes.at(45);
        const QString go = dir.filePath(QStringLiteral("go%1").arg(round));
        const QString confirm = dir.filePath(QStringLiteral("tamam%1").arg(round));

        QProcess dealer;
        QProcess rep;
        QProcess writer;
        dealer.start(QStringLiteral(ORDER_CLIENT),
                     {dir.path(), account, QStringLiteral("-"), QStringLiteral("1"),
                      QStringLiteral("send"), go, confirm});
        rep.start(QStringLiteral(ORDER_CLIENT),
                  {dir.path(), account, QStringLiteral("PLS01"), QStringLiteral("1"),
                   QStringLiteral("send"), go, confirm});
        writer.start(QStringLiteral(ORDER_CLIENT),
                     {dir.path(), account, QStringLiteral("-"), QStringLiteral("2"),
                      QStringLiteral("add"), confirm, added});
        for (QProcess *p : {&dealer, &rep, &writer})
            QVERIFY(p->waitForStarted());
        QFile(go).open(QIODevice::WriteOnly);
        // Both senders are in the shipping window, every check passed on the full basket.
        for (QProcess *p : {&dealer, &rep}) {
            QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(p->readLine().trimmed(), QByteArray("shipping"));
        }
        QFile(confirm).open(QIODevice::WriteOnly);
        for (QProcess *p : {&dealer, &rep, &writer}) {
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        }
        const QString dealerSaid = QString::fromUtf8(dealer.readAllStandardOutput()).trimmed();
        const QString repSaid = QString::fromUtf8(rep.readAllStandardOutput()).trimmed();
        QCOMPARE(writer.readAllStandardOutput().trimmed(), QByteArray("1"));
        for (const QString &said : {dealerSaid, repSaid})
            QVERIFY2(said == saved || said == notSaved, qPrintable(said));
        const int successes = (dealerSaid == saved) + (repSaid == saved);
        QVERIFY(successes >= 1);

        // One order per success, each consistent with its own lines.
        const db::ResultSet orders = db.query(
            QStringLiteral("SELECT s.siparis_no, s.brut_toplam, "
                           "(SELECT ROUND(SUM(d.miktar * d.brutfiyat), 2) FROM tb_siparisdetay d "
                           " WHERE d.siparis_no = s.siparis_no) FROM tb_siparis s"));
        QCOMPARE(orders.rowCount(), successes);
        for (int i = 0; i < orders.rowCount(); ++i)
            QCOMPARE(orders.value(i, 1).toDouble(), orders.value(i, 2).toDouble());

        // Every line of the basket in exactly one order, none left behind or doubled.
        for (const QString &code : basket) {
            const int ordered = db.query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay "
                                                        "WHERE stok_kodu = :S"),
                                         {{QStringLiteral("S"), code}})
                                    .value(0, 0)
                                    .toInt();
            QCOMPARE(ordered, 1);
        }
        // The added line: in an order or still in the basket, once.
        const int addedOrdered = db.query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay "
                                                         "WHERE stok_kodu = :S"),
                                          {{QStringLiteral("S"), added}})
                                     .value(0, 0)
                                     .toInt();
        const int addedLeft =
            db.query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE stok_kodu = :S"),
                     {{QStringLiteral("S"), added}})
                .value(0, 0)
                .toInt();
        QCOMPARE(addedOrdered + addedLeft, 1);
        QCOMPARE(db.query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")).value(0, 0).toInt(),
                 addedLeft);
        qInfo("round %d: dealer '%s', representative '%s', added line %s", round,
              qPrintable(dealerSaid), qPrintable(repSaid), addedLeft ? "left" : "ordered");
    }
}

QTEST_MAIN(tst_OrderSubmitConcurrency)
#include "tst_ordersubmitconcurrency.moc"
