/*
 * Reads the web page hosts from the ini file and builds the query addresses of the cargo tracking
 * and e-document pages. sorguluAdres percent-encodes each key and value and joins the pairs in the
 * given order.
 */
#include "webadresleri.h"

#include "platform/web/webbrowser.h"

#include <QSettings>
#include <QStringList>

WebAdresAyarlari WebAdresAyarlari::read(const QString &iniFile)
{
    WebAdresAyarlari ayarlar;
    QSettings ini(iniFile, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Web"));
    // The struct's value is the fallback, so a missing key keeps its default.
    ayarlar.kargoHost = ini.value(QStringLiteral("KargoHost"), ayarlar.kargoHost).toString();
    ayarlar.kargoMusteriNo =
        ini.value(QStringLiteral("KargoMusteriNo"), ayarlar.kargoMusteriNo).toString();
    ayarlar.eBelgeHost = ini.value(QStringLiteral("EBelgeHost"), ayarlar.eBelgeHost).toString();
    return ayarlar;
}

QUrl sorguluAdres(const QString &base, const QString &path, const SorguDegerleri &values)
{
    QUrl address = webAddress(base);
    QString basePath = address.path();
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    address.setPath(basePath + path);
    QStringList items;
    for (const auto &[key, value] : values) {
        // toPercentEncoding leaves only unreserved characters, so "A&B" becomes "A%26B" and cannot
        // split the query.
        items << QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                     + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // Already encoded: taken as it is.
    address.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return address;
}

QString kargoTakipYolu()
{
    return QStringLiteral("/iactive/mngkargo_gonderitakip.asp");
}

QUrl kargoTakipAdresi(const WebAdresAyarlari &ayarlar, const QString &kargoNo)
{
    return sorguluAdres(ayarlar.kargoHost, kargoTakipYolu(),
                        {{QStringLiteral("txtSiparisNo"), kargoNo},
                         {QStringLiteral("musterino"), ayarlar.kargoMusteriNo}});
}

QString kargoNumarasi(const QString &faturaNo)
{
    // Example: "ABC0001234" gives "001234"; right() returns a shorter number whole.
    return faturaNo.right(6);
}

QUrl eBelgeAdresi(const WebAdresAyarlari &ayarlar, const QString &musteriId, const QString &uuid,
                  const QString &tip)
{
    // The keys go in this order: MusteriId, uuid, Tip.
    return sorguluAdres(ayarlar.eBelgeHost, QStringLiteral("/home/index"),
                        {{QStringLiteral("MusteriId"), musteriId},
                         {QStringLiteral("uuid"), uuid},
                         {QStringLiteral("Tip"), tip}});
}
