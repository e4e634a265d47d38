#pragma once

#include "kopru.h"

#include <functional>

namespace db {
class Connection;
}

// The transaction frame of the operations that create ERP documents (the order transfer and
// the waybill). The caller validates its window and asks its question (step 1); the frame does
// the rest:
//  2. begins a transaction on dbSirket unless one is open;
//  3. KernelCreate, SirketCreate for the operation's branch, a new document of its kind;
//  4. an empty number field gets the next number of the series when SeriOtomatik is on;
//  5. the branch condition test, the document prepared (operation 0), then the caller fills
//     header, pricing mode and lines (doldur), and the document is saved;
//  6. the caller's own bookkeeping on dbSirket (kayitSonrasi);
//  7. commit, and the operation's success message;
//  8. the print when asked for: a failure is shown in the operation's words and leaves the
//     document and the commit in place;
//  9. on a failure in steps 3 to 7: roll back dbSirket, put the document's number back into
//     the number field, raise NetsisUyarisi ("Netsis Uyari Mesajı: %s") for the error window;
// 10. always: documents released, SirketClose, KernelClose.
// The ERP save and the commit are not one transaction: when step 6 or 7 fails after the save,
// the message names the saved document.
namespace erp {

struct AktarimIsi
{
    BelgeTipi tip = BelgeTipi::SatisIrsaliyesi;
    SirketGirisi giris;        // the company, its logins and the operation's branch
    QString seri;              // the window's one-letter series field
    bool seriOtomatik = false; // the setting SeriOtomatik
    // The window's number field: read at the start; afterwards the number drawn, the saved
    // number, or the number the ERP gave a failed document.
    QString belgeNo;

    // Step 5: header, pricing mode and lines of the prepared document. The number is already
    // in the header; subeKosulu is the branch condition test's answer.
    std::function<void(Belge &belge, bool subeKosulu)> doldur;
    // Step 6: the system's own bookkeeping on dbSirket, inside its transaction, with the
    // saved number.
    std::function<void(const QString &belgeNo)> kayitSonrasi;
    QString basariMesaji; // information message after the commit

    // Step 8: printed when bas is on; a failure is shown as basimHatasi with its text.
    bool bas = false;
    std::function<void(Kernel &kernel, Sirket &sirket, const QString &belgeNo)> yazdir;
    QString basimHatasi; // e.g. "Irsaliye Basılamadı. Hata mesaji: %1"
};

enum class AktarimSonucu {
    Kaydedildi, // saved and committed (a print failure was shown)
    Acilmadi,   // the kernel or the company could not be opened; the user was told
};

// Steps 2 to 10. Throws NetsisUyarisi after the roll-back on a failure in steps 3 to 7.
AktarimSonucu aktarimCercevesi(const KopruAyarlari &ayarlar, db::Connection &dbSirket,
                               AktarimIsi &is);

} // namespace erp
