#pragma once

#include <QString>

// Where error reports are mailed. Installation settings, nothing compiled in: section [Build]
// of Ayarlar.ini, beside the program's other build values:
//   EmailHost     mail server of the error reports
//   EmailPort     SMTP port (587 when missing)
//   EmailUser     the error mailbox: SMTP user name and sender address
//   EmailPass     its password in the program's own base-64 coding (Kodla)
//   EmailTo       the support address that receives the reports
//   EmailTls      "H" allows a server without STARTTLS (for local test servers only);
//                 anything else requires STARTTLS
struct ErrorMailSettings
{
    QString host;
    int port = 587;
    QString mailbox;
    QString FEmailPass; // coded; KodCoz gives the password
    QString supportAddress;
    bool tlsRequired = true;

    static ErrorMailSettings read(const QString &iniFile);
};
