// The embedded ERP's document: numbering, pricing and the save of customer orders and sales
// waybills.

#include "gomulusirket.h"
#include "hatanoktasi.h"

#include "platform/db/dberror.h"

#include <QRegularExpression>

#include <cmath>

namespace erp::gomulu {

namespace {

// Builds and saves a customer order or a sales waybill in the embedded ERP database. GomuluBelge
// draws document numbers from a per-series counter and prices lines from the stock card and the
// customer's condition discount. On kaydet it writes the header, lines, extra descriptions and
// totals in one transaction. The kind chosen in the constructor picks the tables and the type
// code, '6' for orders and '3' for waybills. hazirla resets the state before a new document, and
// kalemEkle prices a line against the header as it stands at that moment, so the customer and the
// date must already be set. A waybill save also books delivered amounts against order lines and
// lowers depot stock.
constexpr int numaraUzunlugu = 15;
// Tolerance for comparing floating-point quantities: a delivery of 10 against an open amount of
// 9.9999999999 still passes in irsaliyeSatiriniSay, because 10 is not greater than 9.9999999999 +
// 1e-9.
constexpr double miktarPayi = 1e-9;

// Binds NULL for an invalid date, so an unset date field reaches the column as NULL.
QVariant tarihDegeri(const QDate &date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant tarihDegeri(const QDateTime &dateTime)
{
    return dateTime.isValid() ? QVariant(dateTime) : QVariant();
}

// Formats a quantity for error messages with up to 12 significant digits and a comma as the
// decimal separator, e.g. 2.5 becomes "2,5".
QString miktarMetni(double value)
{
    return QString::number(value, 'g', 12).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

// Binds the document to its company and kind; every table and type code chosen below follows from
// m_tip.
GomuluBelge::GomuluBelge(GomuluSirket &sirket, BelgeTipi tip)
    : m_sirket(sirket)
    , m_tip(tip)
{
}

// Header table of the kind: orders in TBLSIPAMAS, waybills in TBLFATUIRS. The number search in
// yeniNumara and the duplicate check use it as well.
QString GomuluBelge::tablo() const
{
    return m_tip == BelgeTipi::MusteriSiparisi ? QStringLiteral("TBLSIPAMAS")
                                               : QStringLiteral("TBLFATUIRS");
}

// Returns the upper-cased series letter followed by a 14-digit zero-padded counter, 15 characters
// in all, and remembers the series for kaydet. The counter is one above the larger of the
// TBLSERINO value and the highest number already saved in that series. It is written back in its
// own transaction, so the number is used up even if the document is never saved. Example: a
// counter of 41 and a highest saved A00000000000057 give A00000000000058, and the counter becomes
// 58.
QString GomuluBelge::yeniNumara(const QString &seri)
{
    hataNoktasiDenetle(HataAdimi::Numara);
    // Exactly one ASCII letter; lower case is accepted and upper-cased. An empty or longer series
    // is refused before any database work.
    static const QRegularExpression harf(QStringLiteral("^[A-Za-z]$"));
    if (!harf.match(seri).hasMatch())
        throw ErpHatasi(QStringLiteral("Seri tek harf olmalı: '%1'.").arg(seri));
    const QString buyukSeri = seri.toUpper();
    db::Connection &db = m_sirket.baglanti();
    const QString kod = ftirsip(m_tip);
    QString numara;
    try {
        db.beginTransaction();
        const db::ResultSet son =
            db.query(QStringLiteral("SELECT SON_NUMARA FROM TBLSERINO "
                                    "WHERE FTIRSIP = :FTIRSIP AND SERI = :SERI"),
                     {{QStringLiteral("FTIRSIP"), kod}, {QStringLiteral("SERI"), buyukSeri}});
        // No counter row yet means the series starts from zero.
        const qlonglong sayac = son.isEmpty() ? 0 : son.value(0, 0).toLongLong();
        // Numbers saved without the counter (typed into the window) are skipped.
        const QString enBuyuk =
            db.query(QStringLiteral("SELECT MAX(FATIRS_NO) FROM %1 WHERE FTIRSIP = :FTIRSIP "
                                    "AND FATIRS_NO >= :ILK AND FATIRS_NO <= :SON")
                         .arg(tablo()),
                     {{QStringLiteral("FTIRSIP"), kod},
                      {QStringLiteral("ILK"), buyukSeri + QString(numaraUzunlugu - 1, u'0')},
                      {QStringLiteral("SON"), buyukSeri + QString(numaraUzunlugu - 1, u'9')}})
                .value(0, 0)
                .toString();
        // mid(1) drops the series letter. When no saved number falls in the range, MAX yields NULL
        // and the string is empty, so ok stays false and only the counter counts.
        bool ok = false;
        const qlonglong kayitli = enBuyuk.mid(1).toLongLong(&ok);
        const qlonglong sonraki = qMax(sayac, ok ? kayitli : 0) + 1;
        // Fourteen digits hold at most 99999999999999, so past that the series is exhausted. This
        // throw is caught by the catch-all below, which rolls back before anything is written.
        if (sonraki > 99999999999999LL)
            throw ErpHatasi(QStringLiteral("%1 serisinde numara kalmadı.").arg(buyukSeri));
        // Width 14 with '0' fill, e.g. 58 becomes A00000000000058.
        numara =
            buyukSeri + QStringLiteral("%1").arg(sonraki, numaraUzunlugu - 1, 10, QLatin1Char('0'));
        const db::Params params{{QStringLiteral("FTIRSIP"), kod},
                                {QStringLiteral("SERI"), buyukSeri},
                                {QStringLiteral("NUMARA"), sonraki}};
        // Updates the counter row and inserts one only when no row changed, which happens on the
        // first use of a series.
        if (db.execute(QStringLiteral("UPDATE TBLSERINO SET SON_NUMARA = :NUMARA "
                                      "WHERE FTIRSIP = :FTIRSIP AND SERI = :SERI"),
                       params) == 0) {
            db.execute(QStringLiteral("INSERT INTO TBLSERINO (FTIRSIP, SERI, SON_NUMARA) "
                                      "VALUES (:FTIRSIP, :SERI, :NUMARA)"),
                       params);
        }
        db.commit();
    } catch (const db::DbError &error) {
        db.rollback();
        throw ErpHatasi(error.text());
    } catch (...) {
        db.rollback();
        throw;
    }
    // Set only after a successful commit, so a failed draw keeps the previous series.
    m_seri = buyukSeri;
    return numara;
}

// Clears the header, lines, cached customer condition and flags so the object can build the next
// document. Conditional pricing starts off again and the failure-check line counter restarts;
// m_seri is kept.
void GomuluBelge::hazirla()
{
    m_baslik = BelgeBaslik();
    m_kalemler.clear();
    m_cari = CariKosulu();
    m_kosullu = false;
    m_kaydedildi = false;
    m_eklenenKalem = 0;
}

// Looks up the header customer's condition code and payment days in TBLCASABIT and caches them.
// The lookup is repeated whenever the header customer differs from the cached one or is empty. An
// unknown customer leaves the CariKosulu defaults apart from the code itself.
const GomuluBelge::CariKosulu &GomuluBelge::cariKosulu()
{
    if (m_cari.cariKod != m_baslik.cariKod || m_cari.cariKod.isEmpty()) {
        m_cari = CariKosulu();
        m_cari.cariKod = m_baslik.cariKod;
        const db::ResultSet rows = m_sirket.baglanti().query(
            QStringLiteral("SELECT KOSULKODU, VADE_GUNU FROM TBLCASABIT WHERE CARI_KOD = :CARI"),
            {{QStringLiteral("CARI"), m_baslik.cariKod}});
        if (!rows.isEmpty()) {
            m_cari.kosulKodu = rows.value(0, 0).toString();
            m_cari.vadeGunu = rows.value(0, 1).toInt();
        }
    }
    return m_cari;
}

// Adds a line with the stock card's sales price and VAT rate, due on the document date. Under
// conditional pricing with a customer set, it applies the condition discount as discount 1 and
// shifts the due date by the customer's payment days. Lines are held by unique_ptr, so the
// returned reference stays valid while the line remains in m_kalemler.
Kalem &GomuluBelge::kalemEkle(const QString &stokKodu)
{
    // The number passed counts calls since hazirla, starting at 1, including calls that then fail.
    hataNoktasiDenetle(HataAdimi::Kalem, ++m_eklenenKalem);
    try {
        db::Connection &db = m_sirket.baglanti();
        const db::ResultSet kart = db.query(
            QStringLiteral("SELECT STOK_KODU, GRUP_KODU, SATIS_FIAT1, KDV_ORANI FROM TBLSTSABIT "
                           "WHERE STOK_KODU = :STOK"),
            {{QStringLiteral("STOK"), stokKodu}});
        // An unknown stock code throws and adds nothing.
        if (kart.isEmpty())
            throw ErpHatasi(QStringLiteral("%1 kodlu stok kartı bulunamadı.").arg(stokKodu));
        auto kalem = std::make_unique<Kalem>();
        kalem->stokKodu = kart.value(0, 0).toString();
        kalem->brutFiyat = kart.value(0, 2).toDouble();
        kalem->kdvOrani = kart.value(0, 3).toDouble();
        kalem->vadeTarihi = m_baslik.tarih;
        if (m_kosullu && !m_baslik.cariKod.isEmpty()) {
            const CariKosulu &cari = cariKosulu();
            if (!cari.kosulKodu.isEmpty()) {
                // The brand's own discount first, then the one for every brand ('').
                const db::ResultSet iskonto =
                    db.query(QStringLiteral("SELECT ISK1 FROM TBLKOSULISK WHERE KOSULKODU = :KOSUL "
                                            "AND (GRUP_KODU = :GRUP OR GRUP_KODU = '') "
                                            "ORDER BY GRUP_KODU DESC"),
                             {{QStringLiteral("KOSUL"), cari.kosulKodu},
                              {QStringLiteral("GRUP"), kart.value(0, 1).toString()}});
                // Only the first row is used, so the brand-specific discount wins; with no
                // matching row, discount 1 keeps its default.
                if (!iskonto.isEmpty())
                    kalem->iskonto[0] = iskonto.value(0, 0).toDouble();
            }
            // Payment days are copied even when the customer has no condition code. Without a
            // valid document date, the due date stays the invalid date set above.
            kalem->odemeGunu = cari.vadeGunu;
            if (m_baslik.tarih.isValid())
                kalem->vadeTarihi = m_baslik.tarih.addDays(cari.vadeGunu);
        }
        // Snapshot of the net price at the moment the line is added; changes made to the line
        // afterwards do not update erpFiyati here.
        kalem->erpFiyati = kalem->kaydedilecekNetFiyat();
        m_kalemler.push_back(std::move(kalem));
        return *m_kalemler.back();
    } catch (const db::DbError &error) {
        throw ErpHatasi(error.text());
    }
}

// Zero-based index; the error message shows it one-based.
Kalem &GomuluBelge::kalem(int index)
{
    if (index < 0 || index >= kalemSayisi())
        throw ErpHatasi(QStringLiteral("Belgede %1. kalem yok.").arg(index + 1));
    return *m_kalemler.at(size_t(index));
}

// Same as kalem, but refused unless the document is priced conditionally.
Kalem &GomuluBelge::kosulluKalem(int index)
{
    if (!m_kosullu)
        throw ErpHatasi(QStringLiteral("Belge koşullu fiyatlandırılmıyor."));
    return kalem(index);
}

// Throws when the number already exists for this kind's type code in its header table, and returns
// normally otherwise. kaydet calls it inside its transaction, just before the header insert.
void GomuluBelge::numaraKayitliMi(const QString &belgeNo)
{
    const int kayitli =
        m_sirket.baglanti()
            .query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FTIRSIP = :FTIRSIP "
                                  "AND FATIRS_NO = :NO")
                       .arg(tablo()),
                   {{QStringLiteral("FTIRSIP"), ftirsip(m_tip)}, {QStringLiteral("NO"), belgeNo}})
            .value(0, 0)
            .toInt();
    if (kayitli > 0) {
        throw ErpHatasi(m_tip == BelgeTipi::MusteriSiparisi
                            ? QStringLiteral("%1 numaralı sipariş zaten kayıtlı.").arg(belgeNo)
                            : QStringLiteral("%1 numaralı irsaliye zaten kayıtlı.").arg(belgeNo));
    }
}

// Validates first, without any database work, then draws a number if none is set, reusing the
// series of the last successful yeniNumara call. In one transaction it then checks the customer
// and the number and writes the header, lines, extra descriptions and totals. Any failure there
// rolls the whole write back and leaves m_kaydedildi false.
void GomuluBelge::kaydet()
{
    hataNoktasiDenetle(HataAdimi::Kaydet);
    if (m_baslik.cariKod.trimmed().isEmpty())
        throw ErpHatasi(QStringLiteral("Belgenin cari kodu boş."));
    if (m_kalemler.empty())
        throw ErpHatasi(QStringLiteral("Belgede kalem yok."));
    // Longer numbers are refused; 15 is also the length yeniNumara produces.
    if (m_baslik.belgeNo.size() > numaraUzunlugu) {
        throw ErpHatasi(QStringLiteral("Belge numarası en çok %1 karakter olabilir: %2")
                            .arg(numaraUzunlugu)
                            .arg(m_baslik.belgeNo));
    }
    for (const auto &kalem : m_kalemler) {
        // Written as !(x > 0), so NaN is refused along with zero and negative quantities.
        if (!(kalem->miktar > 0)) {
            throw ErpHatasi(
                QStringLiteral("%1 kaleminin miktarı sıfırdan büyük olmalı.").arg(kalem->stokKodu));
        }
    }
    // A number drawn for the save is handed out in its own transaction: a failed save does
    // not give it back.
    if (m_baslik.belgeNo.trimmed().isEmpty())
        m_baslik.belgeNo = yeniNumara(m_seri);

    db::Connection &db = m_sirket.baglanti();
    try {
        db.beginTransaction();
        const int cari =
            db.query(QStringLiteral("SELECT COUNT(*) FROM TBLCASABIT WHERE CARI_KOD = :CARI"),
                     {{QStringLiteral("CARI"), m_baslik.cariKod}})
                .value(0, 0)
                .toInt();
        if (cari == 0)
            throw ErpHatasi(QStringLiteral("%1 kodlu cari bulunamadı.").arg(m_baslik.cariKod));
        // Duplicate numbers, whether typed or drawn, are refused before anything is inserted.
        numaraKayitliMi(m_baslik.belgeNo);
        if (m_tip == BelgeTipi::MusteriSiparisi)
            siparisKaydet();
        else
            irsaliyeKaydet();
        ekAciklamalariKaydet();
        // Must come after the header insert, because it updates the header row found by its
        // number.
        toplamlariKaydet();
        db.commit();
        m_kaydedildi = true;
    } catch (const db::DbError &error) {
        db.rollback();
        throw ErpHatasi(error.text());
    } catch (...) {
        db.rollback();
        throw;
    }
    // Runs after the commit, so a failure here leaves the document saved and m_kaydedildi true.
    hataNoktasiDenetle(HataAdimi::KayitSonrasi);
}

// The values the header statements of both kinds bind.
db::Params GomuluBelge::baslikParametreleri()
{
    // KOSUL comes from cariKosulu, which queries TBLCASABIT again if the customer changed since
    // the last lookup. Invalid dates bind NULL.
    return {{QStringLiteral("SUBE"), m_sirket.sube()},
            {QStringLiteral("NO"), m_baslik.belgeNo},
            {QStringLiteral("CARI"), m_baslik.cariKod},
            {QStringLiteral("TARIH"), tarihDegeri(m_baslik.tarih)},
            {QStringLiteral("ACIKLAMA"), m_baslik.aciklama},
            {QStringLiteral("PLA"), m_baslik.plasiyerKodu},
            {QStringLiteral("PROJE"), m_baslik.projeKodu},
            {QStringLiteral("KOSUL"), cariKosulu().kosulKodu},
            {QStringLiteral("FIILI"), tarihDegeri(m_baslik.fiiliTarih)},
            {QStringLiteral("TESLIM"), tarihDegeri(m_baslik.siparisTeslimTarihi)},
            {QStringLiteral("DUZELTME"), tarihDegeri(m_baslik.duzeltmeTarihi)},
            {QStringLiteral("NAVLUN"), m_baslik.navlun},
            {QStringLiteral("KULLANICI"), m_sirket.kullanici()}};
}

// The values the line statements of both kinds bind.
db::Params GomuluBelge::kalemParametreleri(const Kalem &kalem)
{
    // NF is the net price computed at save time, not the erpFiyati snapshot taken when the line
    // was added.
    return {{QStringLiteral("NO"), m_baslik.belgeNo},
            {QStringLiteral("STOK"), kalem.stokKodu},
            {QStringLiteral("SUBE"), m_sirket.sube()},
            {QStringLiteral("DEPO"), kalem.depoKodu},
            {QStringLiteral("TARIH"), tarihDegeri(m_baslik.tarih)},
            {QStringLiteral("MIKTAR"), kalem.miktar},
            {QStringLiteral("BF"), kalem.brutFiyat},
            {QStringLiteral("NF"), kalem.kaydedilecekNetFiyat()},
            {QStringLiteral("KDV"), kalem.kdvOrani},
            {QStringLiteral("CARI"), m_baslik.cariKod},
            {QStringLiteral("KOSUL"), cariKosulu().kosulKodu},
            // The ERP keeps discount 1 divided by 100000.
            {QStringLiteral("ISK1"), kalem.iskonto[0] / 100000.0},
            {QStringLiteral("ISK2"), kalem.iskonto[1]},
            {QStringLiteral("ISK3"), kalem.iskonto[2]},
            {QStringLiteral("ISK4"), kalem.iskonto[3]},
            {QStringLiteral("ISK5"), kalem.iskonto[4]},
            {QStringLiteral("ISK6"), kalem.iskonto[5]},
            {QStringLiteral("NOT"), kalem.ekAlan},
            {QStringLiteral("VADE"), tarihDegeri(kalem.vadeTarihi)},
            {QStringLiteral("GUN"), kalem.odemeGunu},
            {QStringLiteral("PROJE"), kalem.projeKodu},
            {QStringLiteral("LISTE"), kalem.listeFiyati},
            {QStringLiteral("PLA"), m_baslik.plasiyerKodu}};
}

// Inserts the order header with type code '6', one TBLSIPATRA row per line, and then the lines'
// control keys. Without a record date the header takes the database's GETDATE(). Every line gets
// the header's delivery date or, failing that, the document date, and its quantity goes into both
// quantity columns.
void GomuluBelge::siparisKaydet()
{
    db::Connection &db = m_sirket.baglanti();
    db.execute(
        QStringLiteral(
            "INSERT INTO TBLSIPAMAS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, "
            "ACIKLAMA, UPDATE_KODU, PLA_KODU, PROJE_KODU, KOSULKODU, FIILI_TARIH, SIPARIS_TEST, "
            "KAYITTARIHI, DUZELTMETARIHI, NAVLUN, FIRMA_ISARETI, KAYITYAPANKUL) VALUES (:SUBE, "
            "'6', :NO, :CARI, :TARIH, 2, :ACIKLAMA, '', :PLA, :PROJE, :KOSUL, :FIILI, :TESLIM, "
            "COALESCE(:KAYIT, GETDATE()), :DUZELTME, :NAVLUN, :FIRMA, :KULLANICI)"),
        baslikParametreleri() << db::Param{QStringLiteral("KAYIT"),
                                           tarihDegeri(m_baslik.kayitTarihi)}
                              << db::Param{QStringLiteral("FIRMA"), m_baslik.firmaIsareti});
    for (const auto &kalem : m_kalemler) {
        const QDate teslim =
            m_baslik.siparisTeslimTarihi.isValid() ? m_baslik.siparisTeslimTarihi : m_baslik.tarih;
        db.execute(
            QStringLiteral(
                "INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, SUBE_KODU, DEPO_KODU, STHAR_TARIH, "
                "STHAR_TESTAR, STHAR_GCMIK, STHAR_GCMIK2, FIRMA_DOVTUT, FIRMA_DOVMAL, "
                "STHAR_MALFISK, KKMALF, STHAR_HTUR, STHAR_GCKOD, STHAR_FTIRSIP, L_YEDEK9, "
                "C_YEDEK6, STHAR_BF, STHAR_NF, STHAR_KDV, STHAR_CARIKOD, STHAR_ACIKLAMA, "
                "KOSULKODU, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, STRA_SATISK4, "
                "STRA_SATISK5, STRA_SATISK6, EKALAN, VADE_TARIHI, STHAR_ODEGUN, PROJE_KODU, "
                "LISTE_FIAT, STHAR_DOVFIAT, CARPAN_FIAT, PLASIYER_KODU) VALUES (:NO, :STOK, "
                ":SUBE, :DEPO, :TARIH, :TESLIM, :MIKTAR, :MIKTAR, 0, 0, 0, 0, 'H', 'C', '6', 0, "
                "NULL, :BF, :NF, :KDV, :CARI, :CARI, :KOSUL, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, "
                ":ISK6, :NOT, :VADE, :GUN, :PROJE, :LISTE, :DOVIZ, :CARPAN, :PLA)"),
            kalemParametreleri(*kalem)
                << db::Param{QStringLiteral("TESLIM"), tarihDegeri(teslim)}
                << db::Param{QStringLiteral("DOVIZ"), kalem->dovizFiyati}
                << db::Param{QStringLiteral("CARPAN"), kalem->carpanliFiyat});
    }
    // Each line its own key: its row number, unique in the whole table.
    db.execute(QStringLiteral("UPDATE TBLSIPATRA SET STRA_SIPKONT = INCKEYNO "
                              "WHERE FISNO = :NO AND STHAR_FTIRSIP = '6' AND STRA_SIPKONT = 0"),
               {{QStringLiteral("NO"), m_baslik.belgeNo}});
}

// Inserts the waybill header with type code '3' and then handles each line. A line naming an order
// line is first checked and booked against it, then depot stock is lowered and a TBLSTHAR row is
// inserted. Without a record date the header takes the local time read once at the start. A failed
// order-line check throws, and kaydet rolls back the whole waybill, stock changes included.
void GomuluBelge::irsaliyeKaydet()
{
    db::Connection &db = m_sirket.baglanti();
    const QDateTime simdi = QDateTime::currentDateTime();
    db.execute(
        QStringLiteral(
            "INSERT INTO TBLFATUIRS (SUBE_KODU, FTIRSIP, FATIRS_NO, CARI_KODU, TARIH, TIPI, "
            "KDV_DAHILMI, ACIKLAMA, KOSULKODU, PLA_KODU, PROJE_KODU, FIILI_TARIH, SIPARIS_TEST, "
            "DUZENLEME_SAATI, BASIM_SAYISI, NAVLUN, KAYITYAPANKUL, KAYITTARIHI, DUZELTMETARIHI) "
            "VALUES (:SUBE, '3', :NO, :CARI, :TARIH, 2, 'H', :ACIKLAMA, :KOSUL, :PLA, :PROJE, "
            ":FIILI, :TESLIM, :SAAT, :BASIM, :NAVLUN, :KULLANICI, :KAYIT, :DUZELTME)"),
        baslikParametreleri() << db::Param{QStringLiteral("SAAT"),
                                           tarihDegeri(m_baslik.duzenlemeSaati)}
                              << db::Param{QStringLiteral("BASIM"), m_baslik.basimSayisi}
                              << db::Param{QStringLiteral("KAYIT"), m_baslik.kayitTarihi.isValid()
                                                                        ? m_baslik.kayitTarihi
                                                                        : simdi});
    // SIRA numbers the lines from 1 in m_kalemler order.
    int sira = 0;
    for (const auto &kalem : m_kalemler) {
        // A line without an order number is delivered with no check against any order.
        if (!kalem->siparisNo.isEmpty())
            irsaliyeSatiriniSay(*kalem);
        stokDus(*kalem);
        db.execute(
            QStringLiteral(
                "INSERT INTO TBLSTHAR (STOK_KODU, FISNO, SUBE_KODU, DEPO_KODU, SIRA, "
                "STHAR_TARIH, STHAR_GCMIK, STHAR_GCMIK2, STHAR_GCKOD, STHAR_HTUR, STHAR_FTIRSIP, "
                "STHAR_BGTIP, STHAR_ACIKLAMA, STHAR_CARIKOD, STHAR_SIPNUM, STRA_SIPKONT, "
                "STHAR_BF, STHAR_NF, LISTE_FIAT, STHAR_SATISK, STHAR_SATISK2, STRA_SATISK3, "
                "STRA_SATISK4, STRA_SATISK5, STRA_SATISK6, STHAR_KDV, STHAR_ODEGUN, VADE_TARIHI, "
                "EKALAN, IRSALIYE_NO, IRSALIYE_TARIH, PLASIYER_KODU, PROJE_KODU) VALUES (:STOK, "
                ":NO, :SUBE, :DEPO, :SIRA, :TARIH, :MIKTAR, :MIKTAR, 'C', 'H', '3', 'I', :CARI, "
                ":CARI, :SIPNO, :SIPKONT, :BF, :NF, :LISTE, :ISK1, :ISK2, :ISK3, :ISK4, :ISK5, "
                ":ISK6, :KDV, :GUN, :VADE, :NOT, :NO, :TARIH, :PLA, :PROJE)"),
            kalemParametreleri(*kalem)
                << db::Param{QStringLiteral("SIRA"), ++sira}
                << db::Param{QStringLiteral("SIPNO"), kalem->siparisNo}
                << db::Param{QStringLiteral("SIPKONT"), kalem->siparisSatirKey});
    }
}

// The waybill line delivers from the order line it names: the line must be an open, outgoing
// line of a customer order for the same product, and the delivery may not exceed what is
// still open (the lines of this waybill counted too).
void GomuluBelge::irsaliyeSatiriniSay(const Kalem &kalem)
{
    db::Connection &db = m_sirket.baglanti();
    const db::ResultSet satir = db.query(
        QStringLiteral("SELECT INCKEYNO, STOK_KODU, STHAR_HTUR, "
                       "CASE WHEN L_YEDEK9 = -1 THEN STHAR_GCMIK2 ELSE STHAR_GCMIK END, "
                       "FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :NO AND STRA_SIPKONT = :KEY "
                       "AND STHAR_FTIRSIP = '6' AND STHAR_GCKOD = 'C'"),
        {{QStringLiteral("NO"), kalem.siparisNo}, {QStringLiteral("KEY"), kalem.siparisSatirKey}});
    const QString satirAdi = QStringLiteral("%1 numaralı siparişin %2 numaralı satırı")
                                 .arg(kalem.siparisNo)
                                 .arg(kalem.siparisSatirKey);
    if (satir.isEmpty())
        throw ErpHatasi(QStringLiteral("%1 bulunamadı.").arg(satirAdi));
    // Stock codes are compared case-insensitively.
    if (satir.value(0, 1).toString().compare(kalem.stokKodu, Qt::CaseInsensitive) != 0) {
        throw ErpHatasi(QStringLiteral("%1 %2 stoğuna ait değil (%3).")
                            .arg(satirAdi, kalem.stokKodu, satir.value(0, 1).toString()));
    }
    // Only status 'H' counts as open.
    if (satir.value(0, 2).toString() != QLatin1String("H"))
        throw ErpHatasi(QStringLiteral("%1 kapatılmış.").arg(satirAdi));
    // Open amount is the ordered quantity minus what has been delivered so far in FIRMA_DOVTUT.
    // The ordered quantity is STHAR_GCMIK2 when L_YEDEK9 is -1 and STHAR_GCMIK otherwise. Example:
    // ordered 10 and delivered 4 leave 6 open, so 6 passes and 7 fails; a negative open amount is
    // shown as 0 in the message.
    const double acik = satir.value(0, 3).toDouble() - satir.value(0, 4).toDouble();
    if (kalem.miktar > acik + miktarPayi) {
        throw ErpHatasi(QStringLiteral("%1 (%2) için açık miktar %3; irsaliyeye %4 yazılamaz.")
                            .arg(satirAdi, kalem.stokKodu, miktarMetni(qMax(acik, 0.0)),
                                 miktarMetni(kalem.miktar)));
    }
    // Booking the delivery at once lets a later line of the same waybill against the same order
    // line see the reduced open amount.
    db.execute(
        QStringLiteral("UPDATE TBLSIPATRA SET FIRMA_DOVTUT = FIRMA_DOVTUT + :MIKTAR "
                       "WHERE INCKEYNO = :ID"),
        {{QStringLiteral("MIKTAR"), kalem.miktar}, {QStringLiteral("ID"), satir.value(0, 0)}});
}

// Lowers the depot balance by the line quantity. When the stock has no row for that depot yet, one
// is created with the negative quantity, so balances can go below zero.
void GomuluBelge::stokDus(const Kalem &kalem)
{
    db::Connection &db = m_sirket.baglanti();
    const db::Params params{{QStringLiteral("STOK"), kalem.stokKodu},
                            {QStringLiteral("DEPO"), kalem.depoKodu},
                            {QStringLiteral("MIKTAR"), kalem.miktar}};
    if (db.execute(QStringLiteral("UPDATE TBLSTOKDEPO SET BAKIYE = BAKIYE - :MIKTAR "
                                  "WHERE STOK_KODU = :STOK AND DEPO_KODU = :DEPO"),
                   params) == 0) {
        db.execute(QStringLiteral("INSERT INTO TBLSTOKDEPO (STOK_KODU, DEPO_KODU, BAKIYE) "
                                  "VALUES (:STOK, :DEPO, -:MIKTAR)"),
                   params);
    }
}

// Replaces the document's extra-description row, or does nothing when every description is empty.
// Otherwise the row for branch, type code, number and customer is deleted, and one row with
// columns ACIK1 to ACIKn is inserted, n being the size of ekAciklama.
void GomuluBelge::ekAciklamalariKaydet()
{
    bool dolu = false;
    for (const QString &aciklama : m_baslik.ekAciklama)
        dolu = dolu || !aciklama.isEmpty();
    if (!dolu)
        return;
    db::Params params{{QStringLiteral("SUBE"), m_sirket.sube()},
                      {QStringLiteral("FKOD"), ftirsip(m_tip)},
                      {QStringLiteral("NO"), m_baslik.belgeNo},
                      {QStringLiteral("CARI"), m_baslik.cariKod}};
    QStringList kolonlar;
    QStringList degerler;
    for (int i = 0; i < int(m_baslik.ekAciklama.size()); ++i) {
        const QString ad = QStringLiteral("ACIK%1").arg(i + 1);
        kolonlar << ad;
        degerler << QLatin1Char(':') + ad;
        // Empty entries are still written, each into its own numbered column.
        params.append({ad, m_baslik.ekAciklama.at(size_t(i))});
    }
    db::Connection &db = m_sirket.baglanti();
    db.execute(QStringLiteral("DELETE FROM TBLFATUEK WHERE SUBE_KODU = :SUBE AND FKOD = :FKOD "
                              "AND FATIRSNO = :NO AND CKOD = :CARI"),
               params);
    db.execute(QStringLiteral("INSERT INTO TBLFATUEK (SUBE_KODU, FKOD, FATIRSNO, CKOD, %1) "
                              "VALUES (:SUBE, :FKOD, :NO, :CARI, %2)")
                   .arg(kolonlar.join(QLatin1String(", ")), degerler.join(QLatin1String(", "))),
               params);
}

// Sums over all lines the gross amount, the discount (gross minus net price, times quantity), VAT
// on the net amount and the total quantity, and writes them to the header. Payment days is the
// largest of the lines' days, and the payment date is the latest valid due date, or NULL if there
// is none. Example: quantity 2 at gross 100, net 90 and 20% VAT gives gross 200, discount 20, VAT
// 36 and a total of 216.
void GomuluBelge::toplamlariKaydet()
{
    double brut = 0;
    double iskonto = 0;
    double kdv = 0;
    double miktar = 0;
    int odemeGunu = 0;
    QDate odemeTarihi;
    for (const auto &kalem : m_kalemler) {
        const double net = kalem->kaydedilecekNetFiyat();
        brut += kalem->miktar * kalem->brutFiyat;
        iskonto += kalem->miktar * (kalem->brutFiyat - net);
        kdv += kalem->miktar * net * kalem->kdvOrani / 100.0;
        miktar += kalem->miktar;
        odemeGunu = qMax(odemeGunu, kalem->odemeGunu);
        if (kalem->vadeTarihi.isValid() &&
            (!odemeTarihi.isValid() || kalem->vadeTarihi > odemeTarihi))
            odemeTarihi = kalem->vadeTarihi;
    }
    // Rounds money to two decimals, e.g. 36.004 gives 36 and 36.006 gives 36.01.
    const auto kurus = [](double value) {
        return std::round(value * 100.0) / 100.0;
    };
    const QString ortak =
        QStringLiteral("BRUTTUTAR = :BRUT, SAT_ISKT = :ISKONTO, KDV = :KDV, "
                       "GENELTOPLAM = :GENEL, ODEMEGUNU = :GUN, ODEMETARIHI = :ODEME");
    const QString sql =
        m_tip == BelgeTipi::MusteriSiparisi
            ? QStringLiteral("UPDATE TBLSIPAMAS SET %1 WHERE FTIRSIP = '6' AND FATIRS_NO = :NO")
                  .arg(ortak)
            : QStringLiteral("UPDATE TBLFATUIRS SET %1, FATKALEM_ADEDI = :MIKTAR "
                             "WHERE FTIRSIP = '3' AND FATIRS_NO = :NO")
                  .arg(ortak);
    // The grand total is built from the unrounded sums and then rounded. MIKTAR fills
    // FATKALEM_ADEDI only in the waybill statement; the order statement does not refer to it.
    m_sirket.baglanti().execute(sql, {{QStringLiteral("BRUT"), kurus(brut)},
                                      {QStringLiteral("ISKONTO"), kurus(iskonto)},
                                      {QStringLiteral("KDV"), kurus(kdv)},
                                      {QStringLiteral("GENEL"), kurus(brut - iskonto + kdv)},
                                      {QStringLiteral("GUN"), odemeGunu},
                                      {QStringLiteral("ODEME"), tarihDegeri(odemeTarihi)},
                                      {QStringLiteral("MIKTAR"), miktar},
                                      {QStringLiteral("NO"), m_baslik.belgeNo}});
}

} // namespace erp::gomulu
