#pragma once

#include <QString>

// The statements of the order detail window, all on dbSirket with bound values.
namespace SiparisDetaySql {

QString siparis();
QString kalemler();
QString marj();
QString bakiye();
QString toplamlar();
QString toplamlariYaz();
QString satirSil();
QString satirGuncelle();
QString muhasebeOnay();
QString siparisSil();
QString plasiyerler();
// The order's state; the changes above touch it only while it is neither transferred ('E')
// nor deleted ('S').
QString durum();
// The transfer's claim: succeeds only while the order waits ('H').
QString aktarimIstegi();
QString aktarimKaydi();
// An ERP customer order of the account whose explanation is the order's number.
QString erpSiparisi();

} // namespace SiparisDetaySql
