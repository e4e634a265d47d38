/*
 * Writes lines into tb_sepet. satirParametreleri validates a line and builds the parameters that
 * the insert and the update share. sepeteYaz chooses between updating by the given key, updating
 * the account's existing line of the product, or inserting a new line and reading back its key,
 * all inside one transaction that it commits only if it began it. sepetSatiriBul reads with
 * UPDLOCK and HOLDLOCK, so a second writer of the same product waits until the first transaction
 * ends.
 */
#include "sepetyaz.h"

#include "sepetkurallari.h"

#include "core/session.h"
#include "platform/db/connection.h"

#include <QScopeGuard>

#include <stdexcept>

namespace {

using db::Params;

// Only the insert supplies cari_kodu and stok_kodu; the update never changes them, so a line keeps
// its account and product.
const QString insertSql = QStringLiteral(
    "insert into tb_sepet"
    "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,kayit_id,sp_not,"
    "OZELFIYAT)"
    "values"
    "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,"
    ":sp_not,:OZELFIYAT)");

const QString updateSql = QStringLiteral(
    "update tb_sepet set miktar=:miktar,cep_isk=:cep_isk,plasiyermi=:plasiyermi,"
    "plasiyer_kodu=:plasiyer_kodu,terminal_no=:terminal_no,kayit_id=:kayit_id,sp_not=:sp_not,"
    "OZELFIYAT=:OZELFIYAT where inckeyno =:inckeyno");

Params satirParametreleri(const SepetSatiri &s)
{
    // The last guard of every writer: what no dialog may let through never reaches the table.
    if (!sepetDegerleriGecerli(s.miktar, s.cepIsk, s.ozelFiyat)) {
        // Thrown before any SQL runs; inside sepeteYaz, its guard then rolls back.
        throw std::invalid_argument(
            QStringLiteral("Sepet satırı yazılmadı: miktar %1, iskonto %2, özel fiyat %3")
                .arg(s.miktar)
                .arg(s.cepIsk)
                .arg(s.ozelFiyat)
                .toStdString());
    }
    return {{QStringLiteral("miktar"), s.miktar},
            {QStringLiteral("plasiyermi"), metin(s.plasiyermi)},
            {QStringLiteral("plasiyer_kodu"), metin(s.plasiyerKodu)},
            {QStringLiteral("terminal_no"), s.terminalNo},
            {QStringLiteral("cep_isk"), s.cepIsk},
            {QStringLiteral("kayit_id"), metin(s.kayitId)},
            {QStringLiteral("sp_not"), metin(s.spNot)},
            {QStringLiteral("OZELFIYAT"), s.ozelFiyat}};
}

bool guncelle(db::Connection &connection, const SepetSatiri &satir, int key)
{
    Params params = satirParametreleri(satir);
    params << db::Param{QStringLiteral("inckeyno"), key};
    // False when no row has the key, for example a line deleted meanwhile; sepeteYaz then falls
    // back to the lookup.
    return connection.execute(updateSql, params) > 0;
}

int yeniSatirNumarasi(db::Connection &connection, const SepetSatiri &satir)
{
    // The newest line of this account and product is the one just written (inside the
    // writer's transaction no one else can add one).
    const db::ResultSet rs = connection.query(
        QStringLiteral("SELECT MAX(inckeyno) AS KEYNO from tb_sepet where stok_kodu=:stok_kodu "
                       "and cari_kodu=:cari_kodu"),
        {{QStringLiteral("stok_kodu"), metin(satir.stokKodu)},
         {QStringLiteral("cari_kodu"), metin(satir.cariKodu)}});
    // A NULL maximum reads as 0.
    return rs.isEmpty() ? 0 : rs.value(0, 0).toInt();
}

} // namespace

SepetSatiri SepetSatiri::kullanici(const TProgramUser &user, const QString &stokKodu, double miktar)
{
    SepetSatiri s;
    s.cariKodu = user.CariKodu;
    s.stokKodu = stokKodu;
    s.miktar = miktar;
    // A dealer gets "H", an empty representative code and the account as kayitId; a representative
    // gets "E", their own code, and that code as kayitId.
    s.plasiyermi = user.isRepresentative() ? QStringLiteral("E") : QStringLiteral("H");
    s.plasiyerKodu = user.isRepresentative() ? user.PlasiyerKodu : QString();
    s.terminalNo = user.TerninalNo;
    s.kayitId = user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu;
    return s;
}

std::optional<MevcutSepetSatiri> sepetSatiriBul(db::Connection &connection, const QString &cariKodu,
                                                const QString &stokKodu)
{
    // The rows are ordered by key so that the oldest line is the one returned; the locks last
    // until the surrounding transaction ends.
    const db::ResultSet rs = connection.query(
        QStringLiteral("SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet "
                       "WITH (UPDLOCK, HOLDLOCK) where stok_kodu=:stok_kodu "
                       "and cari_kodu=:cari_kodu ORDER BY inckeyno"),
        {{QStringLiteral("stok_kodu"), stokKodu}, {QStringLiteral("cari_kodu"), cariKodu}});
    if (rs.isEmpty())
        return std::nullopt;
    MevcutSepetSatiri m;
    m.inckeyno = rs.value(0, QStringLiteral("inckeyno")).toInt();
    m.miktar = rs.value(0, QStringLiteral("miktar")).toDouble();
    m.cepIsk = rs.value(0, QStringLiteral("cep_isk")).toDouble();
    m.kayitId = rs.value(0, QStringLiteral("kayit_id")).toString();
    m.spNot = rs.value(0, QStringLiteral("sp_not")).toString();
    m.ozelFiyat = rs.value(0, QStringLiteral("OZELFIYAT")).toDouble();
    return m;
}

void sepeteEkle(db::Connection &connection, const SepetSatiri &satir)
{
    Params params = satirParametreleri(satir);
    params << db::Param{QStringLiteral("cari_kodu"), metin(satir.cariKodu)}
           << db::Param{QStringLiteral("stok_kodu"), metin(satir.stokKodu)};
    connection.execute(insertSql, params);
}

int sepeteYaz(db::Connection &connection, const SepetSatiri &satir,
              std::optional<int> kayitNumarasi)
{
    // When a caller's transaction is already open, commit and rollback are left to that caller.
    const bool own = !connection.inTransaction();
    connection.beginTransaction();
    // A failure on the way rolls back; rollback() never throws, so this may run while the
    // failure unwinds.
    auto undo = qScopeGuard([&] {
        if (own)
            connection.rollback();
    });
    int key = 0;
    // The update by key is tried only when a key was given.
    if (kayitNumarasi && guncelle(connection, satir, *kayitNumarasi)) {
        key = *kayitNumarasi;
    } else if (const auto mevcut = sepetSatiriBul(connection, satir.cariKodu, satir.stokKodu)) {
        // The row was just found under lock, so the update's result is not checked.
        guncelle(connection, satir, mevcut->inckeyno);
        key = mevcut->inckeyno;
    } else {
        sepeteEkle(connection, satir);
        key = yeniSatirNumarasi(connection, satir);
    }
    if (own)
        connection.commit();
    // Dismissed after the commit so the guard does not roll back work that is already committed.
    undo.dismiss();
    return key;
}
