#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// The addresses of the cargo-tracking and e-document pages. Every value that comes from the
// database or a setting is percent-encoded, so a space, '&', '=' or a Turkish letter in it stays
// inside its own query key.
struct WebAdresAyarlari
{
    QString kargoHost = QStringLiteral("https://kargotakip.example");
    QString kargoMusteriNo = QStringLiteral("0");
    QString eBelgeHost = QStringLiteral("https://ebelge.example");

    // [Web] KargoHost, KargoMusteriNo and EBelgeHost of Ayarlar.ini; missing keys keep the
    // defaults above.
    static WebAdresAyarlari read(const QString &iniFile);
};

using SorguDegerleri = QList<QPair<QString, QString>>;

// base + path with the query keys in the given order, each value percent-encoded.
QUrl sorguluAdres(const QString &base, const QString &path, const SorguDegerleri &values);

QString kargoTakipYolu();
QUrl kargoTakipAdresi(const WebAdresAyarlari &ayarlar, const QString &kargoNo);
// The consignment number of an invoice: its last six characters (all of a shorter one).
QString kargoNumarasi(const QString &faturaNo);

QUrl eBelgeAdresi(const WebAdresAyarlari &ayarlar, const QString &musteriId, const QString &uuid,
                  const QString &tip);
