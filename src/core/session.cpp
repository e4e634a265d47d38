/*
 * Derives every default report range from the one date passed in: orders span last and this
 * calendar year, yearly reports this year.
 */
#include "session.h"

TVarsayilanTarihler TVarsayilanTarihler::hesapla(const QDate &today)
{
    TVarsayilanTarihler t;
    t.SiparisBaslangic = QDate(today.year() - 1, 1, 1);
    t.SiparisBitis = QDate(today.year(), 12, 31);
    t.YilBaslangic = QDate(today.year(), 1, 1);
    t.YilBitis = QDate(today.year(), 12, 31);
    t.Bugun = today;
    return t;
}
