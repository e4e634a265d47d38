/*
 * Provides the embedded ERP backend behind the Kernel interface. GomuluKernel checks the
 * configured database file and hands out companies, documents, queries and printers. GomuluSirket
 * opens the connection and checks the company, the database credentials, the user and the branch
 * before it counts as open. Every object created for a company reaches the database through
 * GomuluSirket::baglanti, which refuses a closed company and counts each use. Database errors
 * become ErpHatasi throughout, and two process-wide counters record how many kernels and companies
 * are open.
 */
#include "gomuluerp.h"

#include "belgebaskisi.h"
#include "gomulusirket.h"
#include "hatanoktasi.h"

#include "platform/db/dberror.h"

#include <QCryptographicHash>
#include <QFileInfo>

#include <atomic>

namespace erp::gomulu {

namespace {

// Incremented once on a successful construction and decremented once on the first close; read
// through acikKernelSayisi and acikSirketSayisi.
std::atomic<int> acikKernel{0};
std::atomic<int> acikSirket{0};

// Returns f's result and turns db::DbError into ErpHatasi with its text; other exceptions pass
// through unchanged.
template<typename F> auto erpIcinde(F &&f)
{
    try {
        return f();
    } catch (const db::DbError &error) {
        throw ErpHatasi(error.text());
    }
}

// SQLite's count of rows changed on this connection since it opened, changes made by triggers
// included.
qlonglong toplamDegisiklik(db::Connection &db)
{
    return db.query(QStringLiteral("SELECT total_changes()")).value(0, 0).toLongLong();
}

// Runs caller-supplied statements and transactions on the company connection. calistir reports
// changed rows, including rows changed only by triggers.
class GomuluSorgu : public Sorgu
{
public:
    explicit GomuluSorgu(GomuluSirket &sirket)
        : m_sirket(sirket)
    {
    }

    db::ResultSet ac(const QString &sql, const db::Params &params) override
    {
        // m_ifade numbers every statement from 1, queries and executes alike.
        hataNoktasiDenetle(HataAdimi::Ifade, ++m_ifade);
        return erpIcinde([&] { return m_sirket.baglanti().query(sql, params); });
    }
    int calistir(const QString &sql, const db::Params &params) override
    {
        hataNoktasiDenetle(HataAdimi::Ifade, ++m_ifade);
        return erpIcinde([&] {
            db::Connection &db = m_sirket.baglanti();
            // Rows changed through SIPATRA and STHAR are changed by their triggers, which
            // SQLite does not count for the statement itself: the connection's running total
            // tells them. The total the last statement left stands, unless the company's
            // connection was used for anything else since.
            const qlonglong once =
                m_sirket.kullanim() == m_kullanim ? m_toplam : toplamDegisiklik(db);
            // Example: a statement changes no rows directly but its trigger changes 3, so the
            // total goes from 10 to 13 and 3 is returned. When execute reports rows itself, that
            // count is returned instead.
            const int sayi = db.execute(sql, params);
            m_toplam = toplamDegisiklik(db);
            m_kullanim = m_sirket.kullanim() + 1; // the next statement's own use
            return sayi > 0 ? sayi : int(m_toplam - once);
        });
    }
    void baslat() override
    {
        erpIcinde([&] { m_sirket.baglanti().beginTransaction(); });
    }
    void onayla() override
    {
        erpIcinde([&] { m_sirket.baglanti().commit(); });
    }
    void geriAl() override
    {
        erpIcinde([&] { m_sirket.baglanti().rollback(); });
    }

private:
    GomuluSirket &m_sirket;
    int m_ifade = 0;
    qlonglong m_toplam = 0;
    // Starts at the largest value so it does not match the company's use count, and the first
    // statement reads the total fresh.
    quint64 m_kullanim = ~quint64(0);
};

// Prints an order or waybill from data read on the company connection; a printed waybill also has
// its print count raised.
class GomuluYazici : public Yazici
{
public:
    explicit GomuluYazici(GomuluSirket &sirket)
        : m_sirket(sirket)
    {
    }

    void yazdir(BelgeTipi tip, const QString &belgeNo, const QString &cariKod, BaskiHedefi hedef,
                const QString &pdfDosyasi) override
    {
        hataNoktasiDenetle(HataAdimi::Yazdir);
        const BelgeBaskiVerisi veri =
            erpIcinde([&] { return belgeBaskiVerisi(m_sirket.baglanti(), tip, belgeNo, cariKod); });
        belgeyiBas(veri, hedef, pdfDosyasi);
        // Reached only after belgeyiBas returns, so a print that throws is not counted; orders
        // keep no print count.
        if (tip == BelgeTipi::SatisIrsaliyesi) {
            erpIcinde([&] {
                return m_sirket.baglanti().execute(
                    QStringLiteral("UPDATE TBLFATUIRS SET BASIM_SAYISI = BASIM_SAYISI + 1 "
                                   "WHERE FTIRSIP = '3' AND FATIRS_NO = :NO AND CARI_KODU = :CARI"),
                    {{QStringLiteral("NO"), belgeNo}, {QStringLiteral("CARI"), cariKod}});
            });
        }
    }

private:
    GomuluSirket &m_sirket;
};

// Downcasts to the embedded company and refuses a company from any other backend.
GomuluSirket &gomulu(Sirket &sirket)
{
    auto *own = dynamic_cast<GomuluSirket *>(&sirket);
    if (!own)
        throw ErpHatasi(QStringLiteral("Şirket gömülü ERP'nin değil."));
    return *own;
}

class GomuluKernel : public Kernel
{
public:
    // Refuses an unset or missing database file and only then counts itself as open, so a failed
    // construction leaves the counter unchanged.
    explicit GomuluKernel(const KopruAyarlari &ayarlar)
        : m_ayarlar(ayarlar)
    {
        hataNoktasiDenetle(HataAdimi::Kernel);
        if (m_ayarlar.erpDosyasi.isEmpty())
            throw ErpHatasi(QStringLiteral("ERP veritabanı dosyası ayarlanmamış."));
        if (!QFileInfo(m_ayarlar.erpDosyasi).isFile()) {
            throw ErpHatasi(
                QStringLiteral("ERP veritabanı dosyası bulunamadı: %1").arg(m_ayarlar.erpDosyasi));
        }
        ++acikKernel;
        m_acik = true;
    }
    // kapat decrements only while m_acik is set, so an explicit kapat before destruction still
    // counts the kernel once.
    ~GomuluKernel() override { kapat(); }

    // Each call opens a new company with its own connection, checked by GomuluSirket's
    // constructor.
    std::unique_ptr<Sirket> sirketAc(const SirketGirisi &giris) override
    {
        return std::make_unique<GomuluSirket>(m_ayarlar, giris);
    }
    std::unique_ptr<Belge> yeniBelge(Sirket &sirket, BelgeTipi tip) override
    {
        return std::make_unique<GomuluBelge>(gomulu(sirket), tip);
    }
    std::unique_ptr<Sorgu> sorgu(Sirket &sirket) override
    {
        return std::make_unique<GomuluSorgu>(gomulu(sirket));
    }
    std::unique_ptr<Yazici> yazici(Sirket &sirket) override
    {
        return std::make_unique<GomuluYazici>(gomulu(sirket));
    }
    void kapat() override
    {
        if (m_acik) {
            m_acik = false;
            --acikKernel;
        }
    }

private:
    KopruAyarlari m_ayarlar;
    bool m_acik = false;
};

} // namespace

// Opens the connection with the configured timeout and checks the login. The company is counted
// and marked open only after every check passes; until then baglanti refuses it.
GomuluSirket::GomuluSirket(const KopruAyarlari &ayarlar, const SirketGirisi &giris)
    : m_kullanici(giris.kullanici)
    , m_sube(giris.sube)
{
    hataNoktasiDenetle(HataAdimi::Sirket);
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    settings.erpDatabaseFile = ayarlar.erpDosyasi;
    settings.erpCompany = true;
    settings.connectTimeoutSeconds = ayarlar.zamanAsimi;
    m_baglanti = std::make_unique<db::Connection>(settings, QStringLiteral("erp"));
    m_baglanti->setDefaultTimeout(ayarlar.zamanAsimi);
    erpIcinde([&] { m_baglanti->open(); });
    girisiDenetle(giris);
    ++acikSirket;
    m_acik = true;
}

GomuluSirket::~GomuluSirket()
{
    kapat();
}

// Checks in order that the company exists and that its database user (case-insensitive) and
// password hash match. It then checks that the user exists, is active (AKTIF = 1) and matches the
// password hash, and that the branch is defined in TBLSFATUPRM. The first failure throws.
void GomuluSirket::girisiDenetle(const SirketGirisi &giris)
{
    erpIcinde([&] {
        const db::ResultSet sirket =
            m_baglanti->query(QStringLiteral("SELECT VT_KULLANICI, VT_SIFRE_OZET FROM TBLSIRKET "
                                             "WHERE SIRKET_ADI = :SIRKET"),
                              {{QStringLiteral("SIRKET"), giris.sirket}});
        if (sirket.isEmpty())
            throw ErpHatasi(QStringLiteral("'%1' adlı şirket bulunamadı.").arg(giris.sirket));
        if (sirket.value(0, 0).toString().compare(giris.vtKullanici, Qt::CaseInsensitive) != 0 ||
            sirket.value(0, 1).toString() != sifreOzeti(giris.vtSifre)) {
            throw ErpHatasi(QStringLiteral("'%1' şirketinin veritabanına bağlanılamadı: "
                                           "veritabanı kullanıcısı ya da şifresi hatalı.")
                                .arg(giris.sirket));
        }
        const db::ResultSet kullanici =
            m_baglanti->query(QStringLiteral("SELECT SIFRE_OZET, AKTIF FROM TBLKULLANICI "
                                             "WHERE KULLANICI_ADI = :KULLANICI"),
                              {{QStringLiteral("KULLANICI"), giris.kullanici}});
        if (kullanici.isEmpty() || kullanici.value(0, 1).toInt() != 1 ||
            kullanici.value(0, 0).toString() != sifreOzeti(giris.sifre)) {
            throw ErpHatasi(QStringLiteral("Netsis kullanıcı adı (%1) ya da şifresi hatalı.")
                                .arg(giris.kullanici));
        }
        const db::ResultSet sube = m_baglanti->query(
            QStringLiteral("SELECT COUNT(*) FROM TBLSFATUPRM WHERE SUBE_KODU = :SUBE"),
            {{QStringLiteral("SUBE"), giris.sube}});
        if (sube.value(0, 0).toInt() == 0)
            throw ErpHatasi(QStringLiteral("%1 numaralı şube tanımlı değil.").arg(giris.sube));
        return 0;
    });
}

// Closes the connection on every call but decrements the counter only once; afterwards baglanti
// throws.
void GomuluSirket::kapat()
{
    if (m_baglanti)
        m_baglanti->close();
    if (m_acik) {
        m_acik = false;
        --acikSirket;
    }
}

// Each call raises m_kullanim; GomuluSorgu compares it to tell whether the connection was used
// since its own last statement.
db::Connection &GomuluSirket::baglanti()
{
    if (!m_acik)
        throw ErpHatasi(QStringLiteral("Şirket kapalı."));
    ++m_kullanim;
    return *m_baglanti;
}

std::unique_ptr<Kernel> kernelYarat(const KopruAyarlari &ayarlar)
{
    return std::make_unique<GomuluKernel>(ayarlar);
}

int acikKernelSayisi()
{
    return acikKernel;
}

int acikSirketSayisi()
{
    return acikSirket;
}

// Gives other code the connection of an embedded company, with the same closed-company check and
// use count.
db::Connection &baglanti(Sirket &sirket)
{
    return gomulu(sirket).baglanti();
}

// Hex-encoded SHA-256 of the UTF-8 text, compared with the stored password hashes.
QString sifreOzeti(const QString &sifre)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(sifre.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace erp::gomulu
