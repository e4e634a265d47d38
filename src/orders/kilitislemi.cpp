/*
 * Locks and unlocks an order by checking its stored lock state and writing the change inside one
 * transaction, so the check and the write act on the same row state. storedLock reads the row's
 * state and password. inTransaction wraps each operation: it commits when the work returns and
 * rolls back when the work throws. The commit also happens for results that wrote nothing, such as
 * ZatenKilitli or SifreHatali.
 */
#include "kilitislemi.h"

#include "platform/db/connection.h"

#include <QScopeGuard>

namespace {

// The stored lock of the order, read inside the transaction with an update lock (on SQL
// Server; the embedded engine holds the write lock from the start of the transaction).
struct StoredLock
{
    bool found = false;
    bool locked = false;
    QString password;
};

StoredLock storedLock(db::Connection &db, int siparisNo)
{
    // The updlock/rowlock hints hold the row until commit, so a concurrent lock or unlock waits
    // instead of acting on the same old state.
    const db::ResultSet row = db.query(
        QStringLiteral("select kilitli,kilit_sifre from tb_siparis with (updlock, rowlock) "
                       "where siparis_no=:siparis_no"),
        {{QStringLiteral("siparis_no"), siparisNo}});
    StoredLock lock;
    // No row leaves found false, which both operations report as SiparisYok.
    if (row.isEmpty())
        return lock;
    lock.found = true;
    const QVariant state = row.value(0, 0);
    // Only the exact value "E" counts as locked; null, "H" or any other value counts as open.
    lock.locked = !state.isNull() && state.toString() == QLatin1String("E");
    lock.password = row.value(0, 1).toString();
    return lock;
}

// Runs work inside a transaction of its own: committed when it returns, rolled back when it
// throws.
template<typename Work>
KilitSonucu inTransaction(db::Connection &db, Work work)
{
    db.beginTransaction();
    // The guard checks inTransaction so that no rollback is issued when the transaction has
    // already ended.
    auto rollback = qScopeGuard([&db] {
        if (db.inTransaction())
            db.rollback();
    });
    const KilitSonucu result = work();
    // Early returns such as ZatenAcik also commit; their transaction only read, so the commit
    // releases the row lock.
    db.commit();
    rollback.dismiss();
    return result;
}

} // namespace

KilitSonucu SiparisKilitle(db::Connection &db, int siparisNo, const QString &sifre,
                           const QString &aciklama, const QString &kullanici)
{
    return inTransaction(db, [&] {
        const StoredLock lock = storedLock(db, siparisNo);
        if (!lock.found)
            return KilitSonucu::SiparisYok;
        if (lock.locked)
            return KilitSonucu::ZatenKilitli;
        db.execute(QStringLiteral("update tb_siparis set kilitli='E',kilit_sifre=:sifre,"
                                  "kilit_aciklama=:aciklama,kilit_kullanici=:kullanici "
                                  "where siparis_no=:siparis_no"),
                   {{QStringLiteral("sifre"), sifre},
                    {QStringLiteral("aciklama"), aciklama},
                    {QStringLiteral("kullanici"), kullanici},
                    {QStringLiteral("siparis_no"), siparisNo}});
        return KilitSonucu::Kilitlendi;
    });
}

KilitSonucu SiparisKilidiAc(db::Connection &db, int siparisNo, const QString &sifre)
{
    return inTransaction(db, [&] {
        const StoredLock lock = storedLock(db, siparisNo);
        if (!lock.found)
            return KilitSonucu::SiparisYok;
        if (!lock.locked)
            return KilitSonucu::ZatenAcik;
        if (lock.password != sifre) // exact: letter case counts
            return KilitSonucu::SifreHatali;
        // Only the state and the password change; the reason and user columns keep their values.
        db.execute(QStringLiteral("update tb_siparis set kilitli='H',kilit_sifre='' "
                                  "where siparis_no=:siparis_no"),
                   {{QStringLiteral("siparis_no"), siparisNo}});
        return KilitSonucu::KilidiAcildi;
    });
}
