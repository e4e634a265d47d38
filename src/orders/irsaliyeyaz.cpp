/*
 * Turns selected open order lines into the lines and header of a sales waybill. irsaliyeSatiri
 * copies one grid row, by fixed column positions, into an IrsaliyeSatiri. irsaliyeyiDoldur writes
 * the header, chooses the pricing mode, and adds one waybill line per row with a positive
 * quantity. For each such line it also does bookkeeping on dbSirket: it removes the temp order
 * entry and, in the balance variant, closes the balance decision. siparisTempSil swallows errors
 * only while a transaction is open, so the caller's transaction frame must already be running.
 */
#include "irsaliyeyaz.h"

#include "siparisbirlestirmekolonlari.h"
#include "siparisbirlestirmesql.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/gridmodel.h"

IrsaliyeSatiri irsaliyeSatiri(const GridModel &model, int row)
{
    using namespace SiparisKolon;
    // Cells are read by column number from SiparisKolon, not by field name, so the grid's column
    // order must match those constants.
    const auto deger = [&](int column) {
        return model.cellValue(row, column);
    };
    IrsaliyeSatiri satir;
    satir.stokKodu = deger(StokKodu).toString();
    satir.kesilecek = deger(KesilecekMiktar).toDouble();
    satir.brutFiyat = deger(BrutFiyat).toDouble();
    satir.siparisNo = deger(BelgeNo).toString();
    satir.siparisSatirKey = deger(Kn).toInt();
    satir.aciklama = deger(Aciklama).toString();
    // The six discounts come from six consecutive columns starting at Isk1 and fill iskonto[0] to
    // iskonto[5].
    for (int i = 0; i < 6; ++i)
        satir.iskonto[size_t(i)] = deger(Isk1 + i).toDouble();
    satir.netFiyat = deger(NetFiyat).toDouble();
    satir.depoKodu = deger(DepoKodu).toInt();
    // The value stays a QVariant, so it reaches the close statement unchanged, null included.
    satir.incKeyNo = deger(IncKeyNo);
    // A null cell becomes an empty QString instead of its toString form.
    satir.ekAlan = deger(EkAlan1).isNull() ? QString() : deger(EkAlan1).toString();
    satir.vadeTarihi = deger(VadeTarih).toDate();
    satir.odemeGunu = deger(VadeGun).toInt();
    return satir;
}

namespace {

// The order line no longer waits for shipment. Its errors do not stop the waybill; a
// non-numeric order number is no entry of that table and is skipped.
void siparisTempSil(db::Connection &dbSirket, const IrsaliyeSatiri &satir)
{
    bool sayi = false;
    // The number is parsed from the trimmed explanation: "  1234 " gives 1234, while "A12" or an
    // empty text fails the parse and the step is skipped.
    const qlonglong siparisNo = satir.aciklama.trimmed().toLongLong(&sayi);
    if (!sayi)
        return;
    try {
        dbSirket.execute(SiparisBirlestirmeSql::siparisTempSil(),
                         {{QStringLiteral("siparis_no"), siparisNo},
                          {QStringLiteral("stok_kodu"), satir.stokKodu}});
    } catch (const db::DbError &) {
        // Ignored, as long as the frame's transaction is still there.
        if (!dbSirket.inTransaction())
            throw;
    }
}

} // namespace

void irsaliyeyiDoldur(erp::Belge &belge, bool subeKosulu, const IrsaliyeBilgisi &bilgi,
                      db::Connection &dbSirket)
{
    // A single timestamp is used for the record, correction and edit times, so all three are the
    // same.
    const QDateTime simdi = QDateTime::currentDateTime();
    erp::BelgeBaslik &baslik = belge.baslik();
    baslik.cariKod = bilgi.cariKodu;
    baslik.tarih = bilgi.tarih;
    baslik.fiiliTarih = bilgi.tarih;
    baslik.siparisTeslimTarihi = bilgi.tarih;
    baslik.kayitTarihi = simdi;
    baslik.duzeltmeTarihi = simdi;
    baslik.duzenlemeSaati = simdi;
    baslik.basimSayisi = 0;
    if (bilgi.ekAciklama)
        baslik.ekAciklama = *bilgi.ekAciklama;

    // Conditional pricing needs both the branch condition and the customer's flag. Only the normal
    // branch sets the representative code, so conditional waybills leave plasiyerKodu as it was.
    if (subeKosulu && bilgi.isKosul) {
        belge.kosulluFiyatlandir();
    } else {
        belge.normalFiyatlandir();
        baslik.plasiyerKodu = bilgi.plasiyerKodu;
    }
    baslik.projeKodu = bilgi.projeKodu;

    for (const IrsaliyeSatiri &satir : bilgi.satirlar) {
        // The negated comparison skips zero, negative and NaN quantities alike.
        if (!(satir.kesilecek > 0))
            continue;
        erp::Kalem &kalem = belge.kalemEkle(satir.stokKodu);
        kalem.miktar = satir.kesilecek;
        kalem.brutFiyat = satir.brutFiyat;
        kalem.siparisNo = satir.siparisNo;
        kalem.siparisSatirKey = satir.siparisSatirKey;
        siparisTempSil(dbSirket, satir);
        kalem.iskonto = satir.iskonto;
        kalem.netFiyat = satir.netFiyat;
        kalem.depoKodu = satir.depoKodu;
        kalem.ekAlan = satir.ekAlan;
        kalem.vadeTarihi = satir.vadeTarihi;
        kalem.odemeGunu = satir.odemeGunu;
        kalem.projeKodu = bilgi.projeKodu;
        // Unlike the temp-entry removal, an error from this close is not caught, so it leaves the
        // function and the remaining lines are not added.
        if (bilgi.bakiyeIslemleri) {
            dbSirket.execute(SiparisBirlestirmeSql::bakiyeIslemKapat(),
                             {{QStringLiteral("kapatan_kullanici"), bilgi.kapatanKullanici},
                              {QStringLiteral("inc_key_no"), satir.incKeyNo}});
        }
    }
}
