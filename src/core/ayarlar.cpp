/*
 * Copies the single tb_ayarlar result row into TProperties, TAyar and a returned TAyarEkran, and
 * reads the delivery points. AyarSatiri reads row 0 by column name through a few conversions: text
 * (null becomes empty), bit (null means off), "E"-flag through EvetMi, and plain numbers.
 * AyarlariOku assigns the columns one at a time in table order. SevkiyatYerleriOku picks the table
 * to read by the multi-branch setting and builds one TSevkiyatYeri per row.
 */
#include "ayarlar.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"

namespace {

// One settings row, read in column order.
class AyarSatiri
{
public:
    // Holds a reference, so the result set must outlive the wrapper; here it lives only inside
    // AyarlariOku.
    explicit AyarSatiri(const db::ResultSet &rows)
        : m_rows(rows)
    {
    }

    // Always reads row 0; AyarlariOku has already returned early on an empty result.
    QVariant value(const char *column) const { return m_rows.value(0, QLatin1String(column)); }
    QString text(const char *column) const
    {
        const QVariant v = value(column);
        // Null becomes an empty string, whatever toString would make of it.
        return v.isNull() ? QString() : v.toString();
    }
    bool bit(const char *column) const
    {
        const QVariant v = value(column);
        // Null means off; otherwise QVariant::toBool decides, so a value such as 1 or true means
        // on.
        return !v.isNull() && v.toBool();
    }
    bool flag(const char *column) const { return EvetMi(value(column)); }
    int integer(const char *column) const { return value(column).toInt(); }
    double real(const char *column) const { return value(column).toDouble(); }

private:
    const db::ResultSet &m_rows;
};

} // namespace

bool EvetMi(const QVariant &value)
{
    // Null is off before the text comparison is made.
    return !value.isNull() && value.toString() == QLatin1String("E");
}

TAyarEkran AyarlariOku(const db::ResultSet &rows, TProperties &p, TAyar &ayar)
{
    TAyarEkran ekran;
    // With no row, p and ayar are left untouched and the screen values keep their defaults.
    if (rows.isEmpty())
        return ekran;
    const AyarSatiri r(rows);
    ayar.katalogAdresi = r.text("teccat_adres");
    ekran.IsKatalog = r.bit("ISKATALOG");
    ekran.KatalogName = r.text("KATALOG_NAME");
    p.vtHostName = r.text("VTSUNUCU_ADRES");
    p.vtUserName = r.text("VTSUNUCU_USER");
    // The password is stored after passing through KodCoz, not as it was read.
    p.vtPassword = KodCoz(r.text("VTSUNUCU_PASSWORD"));
    p.AktarimSirketi = r.text("vtsunucu_dbase");
    ayar.websiteadresi = r.text("WEBADRESI");
    ayar.SeriNo = r.text("SERINO");
    ayar.Versiyon = r.text("VERSIYON");
    ayar.YaziHizi = r.integer("YAZIHIZI");
    p.IskKolon1 = r.text("ISK1NAME");
    p.IskKolon2 = r.text("ISK2NAME");
    p.IskKolon3 = r.text("ISK3NAME");
    p.IskKolon4 = r.text("ISK4NAME");
    p.IskKolon5 = r.text("ISK5NAME");
    p.IskKolon6 = r.text("ISK6NAME");
    p.IskKolon7 = r.text("ISK7NAME");
    p.KmpIskontosu = r.text("KMPISKONTOSU");
    p.CepIsk = r.text("CEPISKNAME");
    p.DovizVisible = r.bit("DOVIZ_ISVISIBLE");
    p.IsHesapPassword = r.bit("HDOKUM_ISPASSWORD");
    p.IsIrsaliye = r.bit("ISIRSALIYE");
    p.FaturaKilit = r.bit("FATURA_KILIT");
    p.IsSepetSorgu = r.bit("ISSEPETSORGU");
    p.IsPrintCheck = r.bit("ISPRINTCHECK");
    p.FaturaMesaj = r.text("FATURA_MESAJ");
    p.TumKilit = r.bit("TUM_KILIT");
    p.TumMesaj = r.text("TUM_MESAJ");
    p.Company = r.text("PRG_BASLIK");
    p.MinSiparisGelsin = r.bit("ISMINSIPARIS");
    p.IsPlasiyerChange = r.bit("ISPLSCHANGE");
    p.SiparisLimitAktif = r.bit("IS_SIPARISLIMIT");
    p.KargoLimitAktif = r.bit("IS_KARGOLIMIT");
    p.SiparisLimitMesaj = r.text("SIPARIS_LIMITMESAJ");
    p.KargoLimitMesaj = r.text("KARGO_LIMITMESAJ");
    p.SiparisLimitTutar = r.real("SIPARIS_LIMITTUTAR");
    p.KargoLimitTutar = r.real("KARGO_LIMITTUTAR");
    p.KargoLimitTutar = r.real("KARGO_LIMITTUTAR");
    p.Yaslandirma = r.bit("YASLANDIRMA");
    p.IrsaliyeOzelBasim = r.bit("IRSALIYE_OZELDIZAYN");
    ayar.SiparisBakiyeGorunsun = r.bit("ISSIPARISBAKIYE");
    ayar.WebOem = r.bit("WEBOEM");
    ayar.BannerSure = r.integer("BANNER_SURE");
    ayar.BannerTekrar = r.integer("BANNER_TEKRAR");
    ayar.YYaziTekrar = r.integer("YAZI_TEKRAR");
    p.Vade_UyariSistemi = r.bit("VADE_UYARI");
    p.Vade_AltLimit = r.real("VADE_ALTLIMIT");
    p.Vade_GecmisGun = r.integer("VADE_GECMISGUN");
    p.Vade_Mesaj = r.text("VADE_MESAJ");
    p.BakiyeTakibi = r.bit("ISBAKIYETAKIBI");
    p.KalemNot = r.bit("ISKALEMNOT");
    p.CokluCari = r.bit("COKLUCARI");
    p.ProjeKodu = r.text("PROJE_KODU");
    p.ProjeAktif = r.bit("IS_PROJE");
    p.AktarimTipi = r.text("AKTARIM_TIPI");
    p.DekSeriNo = r.text("DEK_SERINO");
    p.AktarimAktif = r.bit("IS_AKTARIM");
    p.MuadilVarYok = r.bit("MUADILVARYOK");
    p.EkrarKarartma = r.bit("EKRAN_KARARTMA");
    p.MuadilUygulama = r.bit("MUADIL_AYRIEKRAN");
    ekran.PrgBilgi = r.text("PRG_BILGI");
    p.IsCokluSube = r.bit("IS_COKLUSUBE");
    p.PuanUygulamasi = r.bit("PUAN_AKTIF");
    p.PuanDeger = r.bit("PUAN_URUN");
    p.MuadilCokluEkleme = r.bit("MUADILCOKLUEKLEME");
    p.SiparisDegisim = r.bit("SIPARIS_DEGISIM");
    p.SiparisIskontoDegistiremesin = r.bit("SIPARIS_ISKONTODEGISTIREMESIN");
    p.PosExternal = r.bit("SANALPOS_EXTERNAL");
    p.IadeAktif = r.bit("IADE_AKTIF");
    p.IadeUrl = r.text("IADEURL");
    p.SanalPos = r.bit("SANALPOS_ISACTIVE");
    p.SanalPosUrl = r.text("SANALPOS_WEB_ADRESYENI");
    ayar.SeriOtomatik = r.flag("SERIOTOGELSIN");
    ayar.MuhasebeOnay = r.flag("MUHASEBEONAY");
    ayar.Yaslandirma = r.flag("YASLANDIRMACIKSIN");
    ekran.MusteriIsim = r.flag("MUSTERIISIM");
    ekran.YuruyenYazi = r.flag("YURUYENYAZI");
    const QVariant picture = r.value("POS_IMAGE");
    // Only a non-null picture is copied; otherwise PosImage stays an empty byte array.
    if (!picture.isNull())
        ekran.PosImage = picture.toByteArray();
    ayar.FooterIsActive = r.flag("ALTBANNER");
    ekran.FiyatSekmesi = r.flag("FIYATSEKMESI");
    p.MuadilGelsin = r.flag("MUADILGELSIN");
    ayar.SiparisUyarisi = r.flag("SIPARIS_UYARISI");
    ekran.UstBanner = r.flag("USTBANNER");
    return ekran;
}

QList<TSevkiyatYeri> SevkiyatYerleriOku(db::Connection &connection, bool cokluSube)
{
    // Both tables are read with the same three columns, so the loop below serves either source.
    const QString sql = cokluSube
                            ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                            : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR");
    const db::ResultSet rows = connection.query(sql);
    QList<TSevkiyatYeri> points;
    for (int i = 0; i < rows.rowCount(); ++i) {
        TSevkiyatYeri point;
        point.SubeAdi = rows.value(i, QStringLiteral("SUBE_ADI")).toString();
        // Deger joins the branch and depot codes as text with no separator: branch 1 with depot 5
        // gives "15".
        point.Deger = rows.value(i, QStringLiteral("SUBE_KODU")).toString() +
                      rows.value(i, QStringLiteral("DEPO_KODU")).toString();
        // A depot code that does not convert to a number becomes 0.
        point.DepoKodu = rows.value(i, QStringLiteral("DEPO_KODU")).toInt();
        points.append(point);
    }
    return points;
}
