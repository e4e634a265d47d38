/*
 * Builds the browser addresses for banner links and chat cards and lets only an absolute http or
 * https address with a host and at most 299 encoded characters through. Every rejected input gives
 * an invalid QUrl.
 */
#include "mesajadresleri.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

constexpr int enUzunAdres = 299;

QUrl guvenli(const QUrl &url)
{
    // A URL without a host, such as "http:/path", is refused even when QUrl parses it as valid.
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    // The limit is checked again on the encoded form, because percent-encoding can make an
    // accepted text longer.
    if (url.toEncoded().size() > enUzunAdres)
        return QUrl();
    return url;
}

} // namespace

QUrl bannerAdresi(const QString &link)
{
    const QString text = link.trimmed();
    if (text.isEmpty() || text.size() > enUzunAdres)
        return QUrl();
    if (text.contains(QLatin1String("://")))
        return guvenli(QUrl(text));
    // "mailto:", "javascript:", "file:/..." name another scheme: refused, not made http. A
    // host with a port ("www.x.com:8080") is an address without its scheme.
    static const QRegularExpression otherScheme(
        QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"));
    if (otherScheme.match(text).hasMatch())
        return QUrl();
    return guvenli(QUrl(QStringLiteral("http://") + text));
}

QUrl sohbetAdresi(const QString &host, const QString &cepTel)
{
    QString numara = cepTel;
    numara.remove(QLatin1Char(' '));
    QString base = host.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base + QStringLiteral("/send?phone=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("9") + numara)));
    return guvenli(url);
}

QString sohbetHost(const QString &iniFile)
{
    // The file is read afresh on each call, so a change to the setting takes effect on the next
    // card.
    QSettings ini(iniFile, QSettings::IniFormat);
    return ini.value(QStringLiteral("Web/SohbetHost"), QStringLiteral("https://sohbet.example"))
        .toString();
}
