#pragma once

#include <QString>

// The test switch of the embedded ERP: makes it fail at one chosen step, so that the frame of
// the writing operations can be tried at every step. Off unless a test sets it (or the process
// starts with ORVENDO_ERP_HATA, e.g. "kalem:2", for tests that run the program in a child
// process).
namespace erp {

enum class HataAdimi {
    Yok,
    Kernel,       // kernel creation
    Sirket,       // company open
    Numara,       // the next number
    SubeTesti,    // the branch condition test
    Kalem,        // adding line n
    Kaydet,       // the save (nothing written)
    KayitSonrasi, // right after a successful save
    Yazdir,       // printing
    Ifade,        // statement n of a query object
};

struct HataNoktasi
{
    HataAdimi adim = HataAdimi::Yok;
    int sira = 1; // line n / statement n, counted from 1 per document / query object
};

void hataNoktasiAyarla(const HataNoktasi &nokta);
HataNoktasi hataNoktasi();

// "kalem:2", "kaydet", "ifade:1", ...; Yok for anything else.
HataNoktasi hataNoktasiOku(const QString &text);

// Throws ErpHatasi("Test hatası: ...") when the switch is set to this step (and this n).
void hataNoktasiDenetle(HataAdimi adim, int sira = 1);

} // namespace erp
