#include "belgebaskisi.h"

#include "platform/db/connection.h"

namespace erp::gomulu {

BelgeBaskiVerisi belgeBaskiVerisi(db::Connection &erp, BelgeTipi tip, const QString &belgeNo,
                                  const QString &cariKod)
{
    BelgeBaskiVerisi veri;
    veri.tip = tip;
    const db::Params params{{QStringLiteral("NO"), belgeNo}, {QStringLiteral("CARI"), cariKod}};
    const bool siparis = tip == BelgeTipi::MusteriSiparisi;
    veri.baslik = erp.query(
        QStringLiteral("SELECT b.FATIRS_NO, b.CARI_KODU, b.TARIH, b.PLA_KODU, b.ACIKLAMA, "
                       "b.BRUTTUTAR, b.SAT_ISKT, b.KDV, b.GENELTOPLAM, c.CARI_ISIM, "
                       "c.CARI_ADRES, c.CARI_ILCE, c.CARI_IL, c.CARI_TEL, c.VERGI_DAIRESI, "
                       "c.VERGI_NUMARASI FROM %1 b LEFT JOIN TBLCASABIT c "
                       "ON c.CARI_KOD = b.CARI_KODU WHERE b.FTIRSIP = :FTIRSIP "
                       "AND b.FATIRS_NO = :NO AND b.CARI_KODU = :CARI")
            .arg(siparis ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS")),
        db::Params(params) << db::Param{QStringLiteral("FTIRSIP"), ftirsip(tip)});
    if (veri.baslik.isEmpty()) {
        throw ErpHatasi(
            QStringLiteral("%1 numaralı belge %2 carisinde bulunamadı.").arg(belgeNo, cariKod));
    }
    const QString kaynak =
        siparis ? QStringLiteral("TBLSIPATRA k LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = k.STOK_KODU "
                                 "WHERE k.FISNO = :NO AND k.STHAR_ACIKLAMA = :CARI "
                                 "AND k.STHAR_FTIRSIP = '6' ORDER BY k.INCKEYNO")
                : QStringLiteral("TBLSTHAR k LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = k.STOK_KODU "
                                 "WHERE k.FISNO = :NO AND k.STHAR_CARIKOD = :CARI "
                                 "AND k.STHAR_FTIRSIP = '3' ORDER BY k.SIRA, k.INCKEYNO");
    veri.kalemler = erp.query(
        QStringLiteral("SELECT k.STOK_KODU, COALESCE(s.STOK_ADI, '') AS STOK_ADI, "
                       "k.STHAR_GCMIK, k.STHAR_BF, k.STHAR_NF, k.STHAR_SATISK * 100000 AS ISK1, "
                       "k.STHAR_SATISK2, k.STRA_SATISK3, k.STHAR_GCMIK * k.STHAR_NF AS TUTAR, "
                       "k.EKALAN FROM %1")
            .arg(kaynak),
        params);
    return veri;
}

} // namespace erp::gomulu

namespace erp::gomulu {

void belgeyiBas(const BelgeBaskiVerisi &veri, BaskiHedefi hedef, const QString &pdfDosyasi)
{
    Q_UNUSED(veri);
    Q_UNUSED(hedef);
    Q_UNUSED(pdfDosyasi);
    throw ErpHatasi(QStringLiteral("Belge baskısı hazır değil."));
}

} // namespace erp::gomulu
