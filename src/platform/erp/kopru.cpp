/*
 * Implements the bridge operations on top of the Kernel, Sirket, Belge and Sorgu interfaces.
 * Creating a kernel picks the embedded ERP. Kernel and company creation catch any std::exception,
 * show a caution and report nullptr. Numbering rethrows failures with a prefix that depends on the
 * document's kind, while the branch test, statements and printing let exceptions pass unchanged.
 */
#include "kopru.h"

#include "gomuluerp.h"
#include "hatanoktasi.h"

#include "platform/ui/messages.h"

namespace erp {

namespace {

// Decoded as UTF-8, the same encoding NetsisUyarisi's constructor uses when it builds what().
QString hataMetni(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

// The prefix is part of what(), so NetsisUyarisi("x").text() is "Netsis Uyari Mesajı: x".
NetsisUyarisi::NetsisUyarisi(const QString &text)
    : std::runtime_error(QStringLiteral("Netsis Uyari Mesajı: %1").arg(text).toStdString())
{
}

std::unique_ptr<Kernel> kernelYarat(const KopruAyarlari &ayarlar)
{
    switch (ayarlar.tur) {
    case KopruAyarlari::Tur::Gomulu:
        return gomulu::kernelYarat(ayarlar);
    case KopruAyarlari::Tur::NetOpenX:
        // NetOpenX, and any value not listed above, reaches the throw after the switch.
        break;
    }
    // The vendor's library is a COM server of Windows; this build has no way to reach it.
    throw ErpHatasi(QStringLiteral("NetOpenX50 kütüphanesi bu bilgisayarda kurulu değil."));
}

std::unique_ptr<Kernel> KernelCreate(const KopruAyarlari &ayarlar)
{
    try {
        return kernelYarat(ayarlar);
    } catch (const std::exception &error) {
        ShowUyari(QStringLiteral("NetopenX ayarları bulunamıyor...") + hataMetni(error), 1);
    }
    return nullptr;
}

std::unique_ptr<Sirket> SirketCreate(Kernel &kernel, const SirketGirisi &giris)
{
    try {
        return kernel.sirketAc(giris);
    } catch (const std::exception &error) {
        ShowUyari(QStringLiteral("Netsis Hata : ") + hataMetni(error), 1);
    }
    return nullptr;
}

bool SubeKosulTesti(Kernel &kernel, Sirket &sirket, int sube)
{
    // Checked before the query, so a test can fail here without reading TBLSFATUPRM.
    hataNoktasiDenetle(HataAdimi::SubeTesti);
    // The branch is a parameter, not text spliced into the statement.
    const db::ResultSet rows = kernel.sorgu(sirket)->ac(
        QStringLiteral("SELECT ISNULL(C_YEDEK16,'H') as C_YEDEK16 FROM TBLSFATUPRM "
                       "WHERE SUBE_KODU =:SUBE_KODU"),
        {{QStringLiteral("SUBE_KODU"), sube}});
    // Only an exact "E" counts. No row, or any other value, gives false.
    return !rows.isEmpty() &&
           rows.value(0, QStringLiteral("C_YEDEK16")).toString() == QLatin1String("E");
}

QString YeniNumara(Belge &belge, const QString &seri)
{
    try {
        return belge.yeniNumara(seri);
    } catch (const std::exception &error) {
        // Every kind except MusteriSiparisi gets the waybill wording. The inner error's text is
        // kept after the prefix.
        const QString bicim = belge.tip() == BelgeTipi::MusteriSiparisi
                                  ? QStringLiteral("Numara Alınamadı. Hata mesaji: %1")
                                  : QStringLiteral("Fatura Kaydedilemedi. Hata mesaji: %1");
        throw ErpHatasi(bicim.arg(hataMetni(error)));
    }
}

int SorguCalistir(Sorgu &sorgu, const QString &sql, const db::Params &params)
{
    return sorgu.calistir(sql, params);
}

void BelgeYazdir(Kernel &kernel, Sirket &sirket, BelgeTipi tip, const QString &belgeNo,
                 const QString &cariKod, BaskiHedefi hedef)
{
    kernel.yazici(sirket)->yazdir(tip, belgeNo, cariKod, hedef);
}

void SirketClose(std::unique_ptr<Sirket> &sirket)
{
    if (!sirket)
        return;
    // The company is closed before its object is destroyed.
    sirket->kapat();
    sirket.reset();
}

void KernelClose(std::unique_ptr<Kernel> &kernel)
{
    if (!kernel)
        return;
    kernel->kapat();
    kernel.reset();
}

} // namespace erp
