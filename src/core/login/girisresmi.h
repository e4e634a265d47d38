#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

class TProperties;

// The login picture. With the build switch FGirisResmi on, the picture at FCompanyWeb +
// "/zelkor/giris.jpg" is downloaded to "Media/Giris.jpg" under the program folder and shown
// (any failure leaves the picture empty); when the address does not answer, or the switch is
// off, the built-in picture is used.
QPixmap girisResmi(const TProperties &properties, const QSize &size);
// The built-in picture at the given size.
QPixmap yerlesikGirisResmi(const QSize &size);
// A small picture of the login windows ("kullanici", "kilit").
QIcon girisSimgesi(const QString &name);
// The most a download may bring: a login picture, not a disk's worth.
constexpr qint64 indirmeSiniri = 1024 * 1024;
// Downloads an http(s) address into a file (replacing it); false on any failure, a body larger
// than indirmeSiniri included (the file is then left as it was).
bool dosyaIndir(const QString &address, const QString &file);
// The protocols a download may be redirected to: only https for an https address.
QString yonlendirmeProtokolleri(const QString &address);
