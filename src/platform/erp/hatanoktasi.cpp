/*
 * Holds the process-wide test fault point. It is read once from ORVENDO_ERP_HATA on first use, and
 * tests may replace it. hataNoktasiDenetle throws when both the step and its count match the
 * point.
 */
#include "hatanoktasi.h"

#include "erpbelge.h"

#include <QHash>

namespace erp {

namespace {

const QHash<QString, HataAdimi> &adimlar()
{
    static const QHash<QString, HataAdimi> names{
        {QStringLiteral("kernel"), HataAdimi::Kernel},
        {QStringLiteral("sirket"), HataAdimi::Sirket},
        {QStringLiteral("numara"), HataAdimi::Numara},
        {QStringLiteral("sube"), HataAdimi::SubeTesti},
        {QStringLiteral("kalem"), HataAdimi::Kalem},
        {QStringLiteral("kaydet"), HataAdimi::Kaydet},
        {QStringLiteral("kayitsonrasi"), HataAdimi::KayitSonrasi},
        {QStringLiteral("yazdir"), HataAdimi::Yazdir},
        {QStringLiteral("ifade"), HataAdimi::Ifade},
    };
    return names;
}

HataNoktasi &gecerliNokta()
{
    // A function-local static, so the environment is read on the first call of any function here,
    // and hataNoktasiAyarla later overwrites the same object.
    static HataNoktasi nokta = hataNoktasiOku(qEnvironmentVariable("ORVENDO_ERP_HATA"));
    return nokta;
}

} // namespace

HataNoktasi hataNoktasiOku(const QString &text)
{
    // For "Kalem:2 " the text becomes "kalem:2", giving Kalem with sira 2. "kaydet" and "kalem:0"
    // keep sira 1, and an unknown name gives Yok.
    const QStringList parts = text.trimmed().toLower().split(QLatin1Char(':'));
    HataNoktasi nokta;
    nokta.adim = adimlar().value(parts.value(0), HataAdimi::Yok);
    bool ok = false;
    const int sira = parts.value(1).toInt(&ok);
    if (ok && sira > 0)
        nokta.sira = sira;
    return nokta;
}

void hataNoktasiAyarla(const HataNoktasi &nokta)
{
    gecerliNokta() = nokta;
}

HataNoktasi hataNoktasi()
{
    return gecerliNokta();
}

void hataNoktasiDenetle(HataAdimi adim, int sira)
{
    const HataNoktasi &nokta = gecerliNokta();
    // Both step and count must match. With "kalem:2" the first line passes and only the second
    // throws.
    if (nokta.adim == HataAdimi::Yok || nokta.adim != adim || nokta.sira != sira)
        return;
    throw ErpHatasi(QStringLiteral("Test hatası: %1 adımında istenen hata (%2).")
                        .arg(adimlar().key(adim))
                        .arg(sira));
}

} // namespace erp
