#pragma once

#include <QString>

class QByteArray;
class QImage;
class QIODevice;

// Stateless helpers shared by the whole program.

// Ini files in the program's folder (the executable's folder + file name; see inifiles.h for
// pointing it elsewhere), read and written with Windows' rules (see inidocument.h).
// IniOku reports a failed read once through the ini error hook and answers empty; a missing
// file or key gives the default.
QString IniOku(const QString &fileName, const QString &section, const QString &key,
               const QString &defaultValue = QString());
bool IniYaz(const QString &fileName, const QString &section, const QString &key,
            const QString &value);
// A machine-wide settings value (the registry on Windows, a settings store elsewhere).
bool RegYaz(const QString &subKey, const QString &valueName, const QString &value);

// Network checks; both block until the peer answers or the timeout passes.
bool UrlVarMi(const QString &address);
bool PortAcikMi(const QString &host, int port);
// The same with a connection timeout of one's own (the one above waits 5 seconds).
bool PortAcikMi(const QString &host, int port, int timeoutMs);

// "major.minor.release.build"; for the program itself the compiled-in version.
QString DosyaVersiyonu(const QString &fileName);

// Upper-case hex MD5 of the text in code page 1254 (characters it lacks count as '?'): the
// stored form of every password.
QString Md5Hex(const QString &text);

// The program's own base-64 text coding, over the text's bytes in code page 1254 (characters
// the code page lacks come back as '?').
QString Kodla(const QString &text);
QString KodCoz(const QString &text);

// Deciphering of enciphered build constants (two-key 3DES) and local settings (AES-128), ECB,
// key = MD5 of the key text. Empty on any failure (bad base-64, wrong length, wrong key).
QString SabitCoz(const QString &text, const QString &keyText);
QString AyarCoz(const QString &text, const QString &keyText);
// The inverse operations, for the configuration tool.
QString SabitKodla(const QString &text, const QString &keyText);
QString AyarKodla(const QString &text, const QString &keyText);

void KarakterDegistir(QString &text, QChar oldChar, QChar newChar);
QString TurkceLatin1(const QString &text);
// Amount in Turkish words; mode 0 lira and kuruş, 1 lira only, 2 kuruş only. Negative
// amounts, amounts from 10^15 on, non-numbers and other modes give an empty text.
QString TutarYaziyla(double amount, int mode);

// Minutes since midnight of a time of day (seconds dropped); -1 for an invalid time.
int TimeToMinute(const class QTime &time);

// A PNG picture read from the start of the stream; empty when the stream holds none.
QImage PNGLoadImage(QIODevice *stream);
// The bytes of a resource compiled into the program, kept at ":/<type>/<name>" (both in lower
// case, e.g. ":/wave/ses_wav"). Throws std::runtime_error when it is missing or empty.
QByteArray GetResourceAsPointer(const QString &name, const QString &type);
QString resourcePath(const QString &name, const QString &type);
