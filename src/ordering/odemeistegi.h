#pragma once

#include <QString>
#include <QUrl>

namespace db {
class Connection;
}

// The inputs of a payment request (ap_OdemeIstekKaydet), with their procedure types: NAKLIYE
// travels as a float and DEPOKODU as text to the payment procedures.
struct OdemeIstegi
{
    QString cariKod;
    QString plasiyermi = QStringLiteral("H");
    QString plasiyerKodu;
    int terminalNo = 1;
    bool tumu = false;
    QString siparisNot;
    QString sevkTipi;
    QString sevkFirma;
    QString gonderenId;
    double nakliye = 0;
    QString subeKodu;
    QString depoKodu;
    double tutar = 0;
};

// Records the request; its number (@ODEMENO), 0 when the server recorded none.
int OdemeIstekKaydet(db::Connection &connection, const OdemeIstegi &istek);

// The inputs of a return request (ap_IadeIstekKaydet).
struct IadeIstegi
{
    QString cariKod;
    QString role;
    QString kullId;
    QString kullIsim;
    bool plasiyermi = false;
};

// Records the request; its number (@IADENO), 0 when the server recorded none.
int IadeIstekKaydet(db::Connection &connection, const IadeIstegi &istek);

// The web pages of the payment and return sites. The server addresses are settings; the path
// and query are fixed, and every value put into an address is URL-encoded.
// SanalPosUrl + "Home/IndexNewLite?SiparisOnNo=" + request number.
QUrl odemeSayfasiAdresi(const QString &sanalPosUrl, int odemeNo);
// The second payment system's URL + "sanalpos3?Tutar=0&SabitTutar=false&KullId=" + user id +
// "&CariKod=" + account + "&SiparisNo=0".
QUrl ikinciOdemeSayfasiAdresi(const QString &url, const QString &kullId, const QString &cariKod);
// IadeUrl + "?iadegirisid=" + return request number.
QUrl iadeSayfasiAdresi(const QString &iadeUrl, int iadeNo);
