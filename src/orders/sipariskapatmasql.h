#pragma once

#include <QString>

// The statements of the order closing windows. Every fetch runs on dbSirket.
namespace SiparisKapatmaSql {

// Open lines of one ERP order: FISNO, SUBE_KODU.
QString siparisSatirlari();
// Open lines of a customer's orders: SUBE_KODU, CKOD1, CKOD2.
QString musteriSatirlari();
// The customer's lines with open "IPTAL" balance decisions, INC_KEY_NO second: SUBE_KODU,
// CKOD1, CKOD2.
QString bakiyeIslemSatirlari();
// Open lines of every customer for one brand: MKOD, SUBEKODU. The embedded engine compares the
// brand with its Turkish letters folded, so the mapped and the Unicode form both match.
QString markaSatirlari(bool gomulu);
// Leaving "Marka": the brand (MARKA), folded the same way on the embedded engine.
QString marka(bool gomulu);
// Leaving "Cari Kodu": CARI_KOD.
QString cari();

// The two updates of one order line on the ERP company's query object, values bound:
// FISNO, STOK_KODU, STRA_SIPKONT, STHAR_ACIKLAMA (the first), FISNO, STOK_KODU, STRA_SIPKONT.
QString siparisSatiriKapat();
QString stokHareketiKapat();

} // namespace SiparisKapatmaSql
