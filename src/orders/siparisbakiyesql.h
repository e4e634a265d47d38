#pragma once

#include <QDate>

#include <QString>

struct TProgramUser;

namespace db {
class Connection;
}

// The statements of the order balance operations (dbSirket).
namespace SiparisBakiyeSql {

// The account's open order balances between two days: CARKODS, ILKTARIH, SONTARIH.
QString bakiyeler();
// The open balance decisions of every account.
QString bakiyeIslemleri();
// The open order balances of a representative's accounts: PLASIYERKODU, SUBEKODU.
QString plasiyerBakiyeleri();
QString kararEkle();

// One balance decision as it is written.
struct Karar
{
    QString stokKodu;
    QString siparisNo;
    double kalanMiktar = 0;
    QString islem;
    QString aciklama;
};

// Writes one decision of the session's account: today, open, recorded by the account (dealer)
// or the representative, with the user's terminal.
void kararYaz(db::Connection &db, const TProgramUser &user, const Karar &karar);

} // namespace SiparisBakiyeSql
