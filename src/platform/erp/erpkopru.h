#pragma once

#include "erpbelge.h"

#include "platform/db/procparam.h"
#include "platform/db/resultset.h"

#include <QString>

#include <memory>

// The ERP bridge: the system's own interface in front of the ERP vendor's automation library.
// Every write into the ERP goes through it. An operation creates a kernel, opens the company,
// works, and closes both (see kopru.h for the operations as the system calls them, and
// aktarimcercevesi.h for the frame of the operations that create documents). Two
// implementations: the embedded ERP (gomuluerp.h), which writes the ERP tables of the embedded
// database, and the vendor's library, which exists only on Windows and is not part of this
// build (its kernel reports that it is not installed).
namespace erp {

// Which implementation the program uses, and what it needs.
struct KopruAyarlari
{
    enum class Tur { Gomulu, NetOpenX };
    Tur tur = Tur::Gomulu;
    QString erpDosyasi; // embedded: the ERP company database file
    int zamanAsimi = 5; // seconds a command of the embedded ERP may wait for a lock
};

// What the company is opened with (SirketCreate), in the library's order.
struct SirketGirisi
{
    int tur = 0;         // kind argument, always 0
    QString sirket;      // the ERP company database (setting AktarimSirketi)
    QString vtKullanici; // its database login (setting, "TEMELSET" by default)
    QString vtSifre;     // its password (setting, empty by default)
    QString kullanici;   // the ERP user (TicarisetUser)
    QString sifre;       // the ERP user's password (TicarisetPassword)
    int sube = 0;        // the ERP branch
};

// A document of one kind (the library's document object with its header and lines).
class Belge
{
public:
    virtual ~Belge() = default;
    virtual BelgeTipi tip() const = 0;

    // The next free number of the one-letter series, e.g. "A00000000000007". A number is
    // handed out once, whether a document is saved with it or not.
    virtual QString yeniNumara(const QString &seri) = 0;
    // The document operation with the argument 0: an empty header, no lines.
    virtual void hazirla() = 0;
    virtual BelgeBaslik &baslik() = 0;

    // Pricing mode, chosen after the header and before the lines: condition pricing (the two
    // condition operations) or the ordinary pricing (the operation with the argument -1).
    virtual void kosulluFiyatlandir() = 0;
    virtual void normalFiyatlandir() = 0;

    // Adds a line by stock code, priced by the ERP. The reference stays valid as long as the
    // document.
    virtual Kalem &kalemEkle(const QString &stokKodu) = 0;
    virtual int kalemSayisi() const = 0;
    // A line as the ERP priced it: the ordinary accessor, and the condition accessor (the
    // same line under condition pricing).
    virtual Kalem &kalem(int index) = 0;
    virtual Kalem &kosulluKalem(int index) = 0;

    // Saves header and lines: all or nothing. An empty number gets the next one of the series
    // last asked for (else "A"). Afterwards baslik().belgeNo holds the saved number.
    virtual void kaydet() = 0;
    // True once the save went through (also when an error came after it).
    virtual bool kaydedildi() const = 0;
};

// The query object bound to a company: statements in the ERP company database, with bound
// parameters; several may run in one transaction.
class Sorgu
{
public:
    virtual ~Sorgu() = default;
    virtual db::ResultSet ac(const QString &sql, const db::Params &params = {}) = 0;
    // A statement without rows; the number of rows it changed.
    virtual int calistir(const QString &sql, const db::Params &params = {}) = 0;
    virtual void baslat() = 0;
    virtual void onayla() = 0;
    virtual void geriAl() = 0;
};

// How a saved document is printed.
enum class BaskiHedefi {
    Onizleme, // the preview window (print and PDF from there)
    Yazici,   // the print dialog
    Pdf,      // straight into a PDF file
};

// The print object bound to a company.
class Yazici
{
public:
    virtual ~Yazici() = default;
    // Prints a saved document; pdfDosyasi only for BaskiHedefi::Pdf.
    virtual void yazdir(BelgeTipi tip, const QString &belgeNo, const QString &cariKod,
                        BaskiHedefi hedef = BaskiHedefi::Onizleme,
                        const QString &pdfDosyasi = QString()) = 0;
};

// An open company (ISirket).
class Sirket
{
public:
    virtual ~Sirket() = default;
    virtual int sube() const = 0;
    // The company's close operation; nothing happens when it is closed already.
    virtual void kapat() = 0;
};

// The library's kernel (IKernel): opens the company and makes the company's objects.
class Kernel
{
public:
    virtual ~Kernel() = default;
    // Throws ErpHatasi with the ERP's text (wrong login, unknown company or branch).
    virtual std::unique_ptr<Sirket> sirketAc(const SirketGirisi &giris) = 0;
    virtual std::unique_ptr<Belge> yeniBelge(Sirket &sirket, BelgeTipi tip) = 0;
    virtual std::unique_ptr<Sorgu> sorgu(Sirket &sirket) = 0;
    virtual std::unique_ptr<Yazici> yazici(Sirket &sirket) = 0;
    // The kernel's shutdown operation.
    virtual void kapat() = 0;
};

// Makes the kernel of the configured implementation; throws ErpHatasi when it cannot exist.
std::unique_ptr<Kernel> kernelYarat(const KopruAyarlari &ayarlar);

} // namespace erp
