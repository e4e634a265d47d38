#pragma once

#include "erpkopru.h"

// The bridge's operations as the system calls them, with the words in which ERP failures reach
// the user. Every operation runs on the window thread and releases what it opened.
namespace erp {

// "Netsis Uyari Mesajı: %s": the failure of an ERP operation inside the transaction frame,
// raised to the error window. The number errors arrive wrapped in it.
class NetsisUyarisi : public std::runtime_error
{
public:
    explicit NetsisUyarisi(const QString &text);
    QString text() const { return QString::fromUtf8(what()); }
};

// KernelCreate: the kernel, or nullptr after the caution "NetopenX ayarları bulunamıyor..."
// followed by the error text (the calling operation then ends silently).
std::unique_ptr<Kernel> KernelCreate(const KopruAyarlari &ayarlar);

// SirketCreate: the company, or nullptr after the caution "Netsis Hata : " followed by the
// error text (the calling operation then ends without a further message). The password is
// never part of the text.
std::unique_ptr<Sirket> SirketCreate(Kernel &kernel, const SirketGirisi &giris);

// The branch condition test: "SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM
// WHERE SUBE_KODU =:SUBE_KODU" through the company's query object; true when it is "E" (a
// branch without a value counts as "H", a branch without a row too). Throws ErpHatasi.
bool SubeKosulTesti(Kernel &kernel, Sirket &sirket, int sube);

// The next free number of the series for the document's kind. Throws ErpHatasi with
// "Numara Alınamadı. Hata mesaji: %s" (orders) or "Fatura Kaydedilemedi. Hata mesaji: %s"
// (waybills).
QString YeniNumara(Belge &belge, const QString &seri);

// Runs an update statement in the ERP company database through the query object.
int SorguCalistir(Sorgu &sorgu, const QString &sql, const db::Params &params = {});

// Prints a saved document through the company's print object. Throws ErpHatasi.
void BelgeYazdir(Kernel &kernel, Sirket &sirket, BelgeTipi tip, const QString &belgeNo,
                 const QString &cariKod, BaskiHedefi hedef = BaskiHedefi::Onizleme);

// SirketClose / KernelClose: the close or shutdown operation, then the handle is released.
// Nothing happens for an empty handle.
void SirketClose(std::unique_ptr<Sirket> &sirket);
void KernelClose(std::unique_ptr<Kernel> &kernel);

} // namespace erp
