#pragma once

#include <QString>

// The statements of the order merge and waybill window.
namespace SiparisBirlestirmeSql {

// Branch list: TB_SUBELER with several delivery points (IsCokluSube), else the settings row.
QString subelerCoklu();
QString subeler();

// Leaving "Sipariş No" (dbSirket): the order's customer.
QString siparisCarisi();
// Leaving "Cari Kodu" (dbSirket): ISKOSUL, CARI_KOD, PLASIYER_KODU of the customer record.
QString cariBilgisi();

// Open lines of a customer's ERP orders (dbNetsis): SUBE_KODU, CKOD1, CKOD2.
QString musteriSatirlari();
// The same for one ERP order, of every delivery account (dbNetsis): FISNO, SUBE_KODU.
QString siparisSatirlari();
// The customer's lines with open "SEVK" balance decisions (dbSirket), INC_KEY_NO first:
// SUBE_KODU, CKOD1, CKOD2.
QString bakiyeIslemSatirlari();

// The order's extra explanations, on the lines' connection: FATIRSNO, CKOD.
QString ekAciklamalar();

// Per waybill line (dbSirket): the order line no longer waits for shipment; a balance
// decision carried out.
QString siparisTempSil();
QString bakiyeIslemKapat();

} // namespace SiparisBirlestirmeSql
