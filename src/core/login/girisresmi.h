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
// Downloads an http(s) address into a file (replacing it); false on any failure.
bool dosyaIndir(const QString &address, const QString &file);
