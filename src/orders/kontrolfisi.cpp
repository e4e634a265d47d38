#include "kontrolfisi.h"

#include "core/datalistemodul.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

namespace {

QString baslikSql()
{
    return QStringLiteral(
        "SELECT     dbo.TBLFATUIRS.FATIRS_NO, dbo.TBLFATUIRS.CARI_KODU, dbo.TBLFATUIRS.TARIH, "
        "dbo.TBLFATUIRS.KDV, dbo.TBLCASABIT.CARI_ISIM, dbo.TBLCASABIT.CARI_ILCE, "
        "dbo.TBLCASABIT.CARI_IL, dbo.TBLCASABIT.CARI_ADRES, dbo.TBLCASABIT.CARI_TEL, "
        "dbo.TBLFATUIRS.PLA_KODU, dbo.TBLFATUEK.ACIK4, dbo.TBLFATUEK.ACIK8, "
        "dbo.TBLFATUEK.ACIK9, dbo.TBLFATUEK.ACIK10 FROM dbo.TBLFATUIRS LEFT OUTER JOIN "
        "dbo.TBLCASABIT ON dbo.TBLCASABIT.CARI_KOD = dbo.TBLFATUIRS.CARI_KODU LEFT OUTER JOIN "
        "dbo.TBLFATUEK ON dbo.TBLFATUEK.FATIRSNO = dbo.TBLFATUIRS.FATIRS_NO AND "
        "dbo.TBLFATUEK.CKOD = dbo.TBLFATUIRS.CARI_KODU AND dbo.TBLFATUEK.FKOD = '3' "
        "WHERE     (dbo.TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND "
        "CARI_KODU=:CARI_KODU");
}

QString satirSql()
{
    return QStringLiteral(
        "SELECT dbo.TBLSTHAR.STOK_KODU, dbo.ZELKOR_VW_STOKSABIT.URETICI_KODU, "
        "dbo.ZELKOR_VW_STOKSABIT.STOK_ADI, dbo.ZELKOR_VW_STOKSABIT.GRUP_KODU, "
        "dbo.TBLSTHAR.STHAR_GCMIK, dbo.ZELKOR_VW_STOKSABIT.KULL1S, dbo.TBLSTHAR.EKALAN, "
        "(ISNULL(dbo.ZELKOR_VW_STOKBAKIYE.DEPO1, 0) + dbo.TBLSTHAR.STHAR_GCMIK) AS BAKIYE "
        "FROM dbo.TBLSTHAR LEFT OUTER JOIN dbo.ZELKOR_VW_STOKSABIT ON "
        "dbo.ZELKOR_VW_STOKSABIT.STOK_KODU = dbo.TBLSTHAR.STOK_KODU LEFT OUTER JOIN "
        "dbo.ZELKOR_VW_STOKBAKIYE ON dbo.ZELKOR_VW_STOKBAKIYE.STOK_KODU = dbo.TBLSTHAR.STOK_KODU "
        "WHERE   (dbo.TBLSTHAR.STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND  FISNO=:FISNO AND "
        "STHAR_CARIKOD=:STHAR_CARIKOD ORDER BY dbo.ZELKOR_VW_STOKSABIT.KULL1S, "
        "dbo.TBLSTHAR.STOK_KODU");
}

} // namespace

std::optional<KontrolFisiVerisi> kontrolFisiVerisi(db::Connection &dbNetsis, const QString &belgeNo,
                                                   const QString &cariKodu, const QString &yazdiran)
{
    KontrolFisiVerisi veri;
    veri.baslik = dbNetsis.query(baslikSql(), {{QStringLiteral("FATIRS_NO"), belgeNo},
                                               {QStringLiteral("CARI_KODU"), cariKodu}});
    if (veri.baslik.isEmpty())
        return std::nullopt;
    const db::Params satirParametreleri{{QStringLiteral("FISNO"), belgeNo},
                                        {QStringLiteral("STHAR_CARIKOD"), cariKodu}};
    veri.satirlar = dbNetsis.query(satirSql(), satirParametreleri);

    const db::ResultSet siparisler = dbNetsis.query(
        QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  "
                       "AND  FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM "
                       "ORDER BY STHAR_SIPNUM "),
        satirParametreleri);
    QStringList numaralar;
    for (int row = 0; row < siparisler.rowCount(); ++row) {
        const QString numara = siparisler.value(row, 0).toString().trimmed();
        if (!numara.isEmpty())
            numaralar << numara;
    }
    veri.siparisNumaralari = numaralar.join(QLatin1Char(' '));
    if (!numaralar.isEmpty()) {
        const db::ResultSet tarih =
            dbNetsis.query(QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE "
                                          ":ENTEGRENO"),
                           {{QStringLiteral("ENTEGRENO"), numaralar.last()}});
        if (!tarih.isEmpty()) {
            veri.siparisTarihi =
                tarih.value(0, 0).toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
    }
    veri.yazdiran = yazdiran;
    return veri;
}

void KontrolFisiBas(Session &session, const QString &belgeNo, const QString &cariKodu,
                    QWidget *parent)
{
    TDataListeModul *dm = session.DataListeModul;
    if (!dm || !dm->NetsisAc())
        return;
    const TProgramUser &user = *session.ProgramUser;
    const std::optional<KontrolFisiVerisi> veri =
        kontrolFisiVerisi(dm->dbNetsis(), belgeNo, cariKodu,
                          user.KullaniciKodu.isEmpty() ? user.PlasiyerKodu : user.KullaniciKodu);
    if (!veri) {
        ShowUyari(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), 1);
        return;
    }
    kontrolFisiniBas(*veri, erp::BaskiHedefi::Yazici, QString(), parent);
}

void kontrolFisiniBas(const KontrolFisiVerisi &veri, erp::BaskiHedefi hedef,
                      const QString &pdfDosyasi, QWidget *parent)
{
    Q_UNUSED(veri);
    Q_UNUSED(hedef);
    Q_UNUSED(pdfDosyasi);
    Q_UNUSED(parent);
    throw std::runtime_error("Kontrol fişi baskısı hazır değil.");
}
