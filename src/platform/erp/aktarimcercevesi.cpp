/*
 * Creates one ERP document inside a transaction on dbSirket: it opens the kernel and company, lets
 * the caller fill the document, saves it, runs the caller's bookkeeping and commits. A failure
 * before the commit rolls back and rethrows the error's text together with the document's number.
 * The print runs only after the commit, so a print failure is only shown. A scope guard releases
 * the document, company and kernel on every exit.
 */
#include "aktarimcercevesi.h"

#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <QScopeGuard>

namespace erp {

namespace {

// Any exception from the roll-back is swallowed, so the error that led here is the one that
// propagates.
void sessizGeriAl(db::Connection &dbSirket)
{
    try {
        dbSirket.rollback();
    } catch (...) {
        // The failure that led here is the one the user needs to read.
    }
}

} // namespace

AktarimSonucu aktarimCercevesi(const KopruAyarlari &ayarlar, db::Connection &dbSirket,
                               AktarimIsi &is)
{
    dbSirket.beginTransaction();
    std::unique_ptr<Kernel> kernel;
    std::unique_ptr<Sirket> sirket;
    std::unique_ptr<Belge> belge;
    // Runs on every return and throw, releasing the document first, then the company, then the
    // kernel that made them.
    const auto birak = qScopeGuard([&] {
        belge.reset();
        SirketClose(sirket);
        KernelClose(kernel);
    });

    try {
        kernel = KernelCreate(ayarlar);
        if (kernel)
            sirket = SirketCreate(*kernel, is.giris);
        // Both a null kernel and a null company end here; no document exists yet, so only the
        // roll-back is needed.
        if (!sirket) {
            sessizGeriAl(dbSirket);
            return AktarimSonucu::Acilmadi;
        }
        belge = kernel->yeniBelge(*sirket, is.tip);
        if (is.belgeNo.isEmpty() && is.seriOtomatik)
            is.belgeNo = YeniNumara(*belge, is.seri);
        const bool subeKosulu = SubeKosulTesti(*kernel, *sirket, is.giris.sube);
        belge->hazirla();
        belge->baslik().belgeNo = is.belgeNo;
        if (is.doldur)
            is.doldur(*belge, subeKosulu);
        belge->kaydet();
        is.belgeNo = belge->baslik().belgeNo;
        if (is.kayitSonrasi)
            is.kayitSonrasi(is.belgeNo);
        dbSirket.commit();
    } catch (const std::exception &error) {
        sessizGeriAl(dbSirket);
        QString text = QString::fromUtf8(error.what());
        if (belge) {
            if (!belge->baslik().belgeNo.isEmpty())
                is.belgeNo = belge->baslik().belgeNo;
            // The ERP save is not part of dbSirket's transaction, so the message says that this
            // document stays saved while the system's own record was undone.
            if (belge->kaydedildi()) {
                text += QStringLiteral(" (%1 numaralı belge Netsis'e kaydedildi; sistemdeki "
                                       "kayıt geri alındı.)")
                            .arg(is.belgeNo);
            }
        }
        throw NetsisUyarisi(text);
    }

    if (!is.basariMesaji.isEmpty())
        ShowUyari(is.basariMesaji, 0);
    if (is.bas && is.yazdir) {
        try {
            is.yazdir(*kernel, *sirket, is.belgeNo);
        } catch (const std::exception &error) {
            ShowUyari(is.basimHatasi.arg(QString::fromUtf8(error.what())), 1);
        }
    }
    return AktarimSonucu::Kaydedildi;
}

} // namespace erp
