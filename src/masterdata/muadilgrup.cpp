#include "muadilgrup.h"

#include "platform/db/connection.h"

#include <exception>

namespace {

// Runs the work in a transaction of its own, or in the caller's open one.
template<typename Work> auto islemIcinde(db::Connection &db, Work work)
{
    const bool kendi = !db.inTransaction();
    db.beginTransaction();
    try {
        auto sonuc = work();
        if (kendi)
            db.commit();
        return sonuc;
    } catch (...) {
        if (kendi)
            db.rollback();
        throw;
    }
}

} // namespace

int muadilGrubuOlustur(db::Connection &db, const QStringList &stokKodlari)
{
    if (stokKodlari.isEmpty())
        return 0;
    return islemIcinde(db, [&] {
        // The lock is taken before the highest number is read: two users drawing at the same
        // moment get different numbers.
        const db::ResultSet enBuyuk = db.query(QStringLiteral(
            "SELECT ISNULL(MAX(MUADILID), 0) + 1 FROM TB_STOKSABIT WITH (UPDLOCK, HOLDLOCK)"));
        const int yeni = enBuyuk.rowCount() > 0 ? enBuyuk.value(0, 0).toInt() : 1;
        for (const QString &kod : stokKodlari) {
            db.execute(
                QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=:MUID WHERE STOK_KODU =:KOD"),
                {{QStringLiteral("MUID"), yeni}, {QStringLiteral("KOD"), kod}});
        }
        return yeni;
    });
}

void muadildenCikar(db::Connection &db, const QStringList &stokKodlari)
{
    if (stokKodlari.isEmpty())
        return;
    islemIcinde(db, [&] {
        for (const QString &kod : stokKodlari) {
            db.execute(QStringLiteral("UPDATE TB_STOKSABIT SET MUADILID=0 WHERE STOK_KODU =:KOD"),
                       {{QStringLiteral("KOD"), kod}});
        }
        return true;
    });
}
