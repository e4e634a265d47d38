// Two office users' client processes lock the same order at once on one embedded database;
// then a list that was read before the order was unlocked and locked again tries the old
// password, and the holder of the new lock lifts it. The stored order is checked at each step.

#include "platform/db/connection.h"
#include "server/demo/generator/demogenerator.h"
#include "server/src/standin.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString kilitlendi = QStringLiteral("Sipariş İşleme Kilitlenmiştir..");
const QString kilitli = QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...");
const QString acildi = QStringLiteral("Sipariş Kilidi Açılmıştır..");
const QString hatali = QStringLiteral("Girdiğiniz şifre hatalı");

} // namespace

class tst_OrderLockConcurrency : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void twoUsersLockOneOrder();

private:
    // A client that has read its list; it acts once git(signal) is called.
    std::unique_ptr<QProcess> baslat(const QString &user, const QString &password,
                                     const QString &reason, const QString &signal);
    void git(const QString &signal);
    QStringList bitir(QProcess &process);
    QVariantList siparis();

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    int m_runs = 0;
};

void tst_OrderLockConcurrency::initTestCase()
{
    server::install();
    server::demo::DemoOptions options;
    options.folder = m_dir.path();
    options.products = 40;
    const server::demo::DemoSummary demo = server::demo::generateDemo(options);
    m_db = std::make_unique<db::Connection>(demo.connectionSettings());
    m_db->open();
}

std::unique_ptr<QProcess> tst_OrderLockConcurrency::baslat(const QString &user,
                                                           const QString &password,
                                                           const QString &reason,
                                                           const QString &signal)
{
    const QString ready = m_dir.filePath(QStringLiteral("ready%1").arg(++m_runs));
    const QString go = m_dir.filePath(signal);
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(ORDER_LOCKER),
                   {m_dir.path(), user, QStringLiteral("1006"), password, reason, ready, go});
    if (!process->waitForStarted())
        return process;
    for (int i = 0; i < 6000 && !QFile::exists(ready); ++i) {
        if (process->state() == QProcess::NotRunning)
            break;
        QTest::qWait(10);
    }
    return process;
}

void tst_OrderLockConcurrency::git(const QString &signal)
{
    QFile(m_dir.filePath(signal)).open(QIODevice::WriteOnly);
}

QStringList tst_OrderLockConcurrency::bitir(QProcess &process)
{
    if (!process.waitForFinished(120000) || process.exitCode() != 0) {
        qWarning("%s", process.readAllStandardError().constData());
        return {QStringLiteral("failed")};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'),
                                                                    Qt::SkipEmptyParts);
}

QVariantList tst_OrderLockConcurrency::siparis()
{
    return m_db
        ->query(QStringLiteral("SELECT kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici "
                               "FROM tb_siparis WHERE siparis_no=1006"))
        .row(0);
}

void tst_OrderLockConcurrency::twoUsersLockOneOrder()
{
    QCOMPARE(siparis().at(0).toString(), QStringLiteral("H"));

    // Both lists show the order open; both users lock it at once. One lock stands whole, the
    // other user is told and nothing of his is written.
    const QString once = QStringLiteral("go-together");
    auto a = baslat(QStringLiteral("MERKEZ"), QStringLiteral("aaa"), QStringLiteral("sebep A"),
                    once);
    auto b = baslat(QStringLiteral("MERKEZ2"), QStringLiteral("bbb"), QStringLiteral("sebep B"),
                    once);
    git(once);
    const QStringList first = bitir(*a);
    const QStringList second = bitir(*b);
    QCOMPARE(QSet<QString>({first.value(0), second.value(0)}), QSet<QString>({kilitlendi, kilitli}));
    QCOMPARE(first.size(), 1);
    QCOMPARE(second.size(), 1);
    const bool aWon = first.at(0) == kilitlendi;
    const QVariantList won =
        aWon ? QVariantList{"E", "aaa", "sebep A", "MERKEZ"}
             : QVariantList{"E", "bbb", "sebep B", "MERKEZ2"};
    QCOMPARE(siparis(), won);
    const QString holderPassword = won.at(1).toString();

    // A list read now shows the lock of that password. Meanwhile the holder unlocks and
    // MERKEZ3 locks again with a new password: the old password no longer lifts the lock.
    auto stale = baslat(QStringLiteral("MERKEZ"), holderPassword, QString(),
                        QStringLiteral("go-stale"));
    auto unlock = baslat(QStringLiteral("MERKEZ2"), holderPassword, QString(),
                         QStringLiteral("go-unlock"));
    git(QStringLiteral("go-unlock"));
    QCOMPARE(bitir(*unlock), QStringList{acildi});
    QCOMPARE(siparis().mid(0, 2), (QVariantList{"H", ""}));
    auto relock = baslat(QStringLiteral("MERKEZ3"), QStringLiteral("ccc"), QStringLiteral("C"),
                         QStringLiteral("go-relock"));
    git(QStringLiteral("go-relock"));
    QCOMPARE(bitir(*relock), QStringList{kilitlendi});
    QCOMPARE(siparis(), (QVariantList{"E", "ccc", "C", "MERKEZ3"}));
    git(QStringLiteral("go-stale"));
    QCOMPARE(bitir(*stale), QStringList{hatali});
    QCOMPARE(siparis(), (QVariantList{"E", "ccc", "C", "MERKEZ3"}));

    // The holder's password lifts it; the reason stays.
    auto holder = baslat(QStringLiteral("MERKEZ"), QStringLiteral("ccc"), QStringLiteral("C"),
                         QStringLiteral("go-holder"));
    git(QStringLiteral("go-holder"));
    QCOMPARE(bitir(*holder), QStringList{acildi});
    QCOMPARE(siparis(), (QVariantList{"H", "", "C", "MERKEZ3"}));
}

QTEST_MAIN(tst_OrderLockConcurrency)
#include "tst_orderlockconcurrency.moc"
