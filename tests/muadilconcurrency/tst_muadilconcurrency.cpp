// Two client processes put different products into new equivalence groups at the same moment,
// many times: no two groupings get the same number, and each product ends in its client's last
// group.

#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

class TestMuadilConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void twoClientsDrawDifferentNumbers();
};

// Two writer processes regroup disjoint pairs of products, 60 times each, against the same
// embedded databases. The test then checks that the group numbers they drew never clash and leave
// no gaps.
void TestMuadilConcurrency::twoClientsDrawDifferentNumbers()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    server::install();
    server::demo::DemoOptions options;
    options.folder = dir.path();
    options.products = 40;
    // The demo fills temporary databases with 40 products. The first four codes in STOK_KODU order
    // are split into one pair for each client.
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    db::Connection db(demo.connectionSettings());
    db.open();
    const db::ResultSet products =
        db.query(QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit ORDER BY STOK_KODU LIMIT 4"));
    QCOMPARE(products.rowCount(), 4);
    const QStringList first{products.value(0, 0).toString(), products.value(1, 0).toString()};
    const QStringList second{products.value(2, 0).toString(), products.value(3, 0).toString()};
    // Every number drawn during the run must be above this highest group number that exists
    // beforehand.
    const int before =
        db.query(QStringLiteral("SELECT MAX(MUADILID) FROM tb_stoksabit")).value(0, 0).toInt();

    const QString go = dir.filePath(QStringLiteral("basla"));
    const QString times = QStringLiteral("60");
    const QStringList common{demo.orderDatabaseFile, demo.erpDatabaseFile, go, times};
    QProcess a;
    QProcess b;
    // Both writers get the same databases, start file and count, plus their own two product codes.
    a.start(QStringLiteral(MUADIL_WRITER), common + first);
    b.start(QStringLiteral(MUADIL_WRITER), common + second);
    QVERIFY(a.waitForStarted());
    QVERIFY(b.waitForStarted());
    // Both processes are started before the start file exists. They poll for it, so they begin
    // regrouping at nearly the same moment.
    QFile(go).open(QIODevice::WriteOnly);
    QVERIFY(a.waitForFinished(120000));
    QVERIFY(b.waitForFinished(120000));
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    // Reads one number per output line. The trailing newline leaves an empty last piece, which is
    // skipped.
    const auto numbers = [](QProcess &process) {
        QList<int> list;
        for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
            if (!line.trimmed().isEmpty())
                list << line.trimmed().toInt();
        }
        return list;
    };
    const QList<int> fromA = numbers(a);
    const QList<int> fromB = numbers(b);
    QCOMPARE(fromA.size(), 60);
    QCOMPARE(fromB.size(), 60);
    QSet<int> all;
    // 120 distinct numbers, all above before, whose largest is before+120, can only be before+1
    // through before+120. For example, before = 7 gives 8 through 127.
    for (int number : fromA + fromB) {
        QVERIFY2(number > before, qPrintable(QString::number(number)));
        QVERIFY2(!all.contains(number), qPrintable(QStringLiteral("twice: %1").arg(number)));
        all.insert(number);
    }
    // Every number of the run was drawn once: none skipped, none lost.
    QCOMPARE(*std::max_element(all.cbegin(), all.cend()), before + 120);
    const auto groupOf = [&db](const QString &code) {
        return db
            .query(QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE STOK_KODU = :K"),
                   {{QStringLiteral("K"), code}})
            .value(0, 0)
            .toInt();
    };
    // Each regrouping moves the client's products again, so after the run they must sit in the
    // last group that client printed.
    for (const QString &code : first)
        QCOMPARE(groupOf(code), fromA.last());
    for (const QString &code : second)
        QCOMPARE(groupOf(code), fromB.last());
}

QTEST_GUILESS_MAIN(TestMuadilConcurrency)

#include "tst_muadilconcurrency.moc"
