#pragma once

#include <QString>
#include <QUrl>

// Addresses the messages open in the user's browser. Only http and https addresses with a host
// are opened, never anything a shell would run; an address longer than 299 characters is not
// opened. An invalid QUrl means: open nothing.

// The LINK of a banner or footer picture ("www.x.com" gets "http://").
QUrl bannerAdresi(const QString &link);

// The click-to-chat address of a representative's card: host + "/send?phone=9" + the mobile
// number without its spaces, the number percent-encoded in the query.
QUrl sohbetAdresi(const QString &host, const QString &cepTel);

// [Web] SohbetHost of Ayarlar.ini, the click-to-chat service; a placeholder when missing.
QString sohbetHost(const QString &iniFile);
