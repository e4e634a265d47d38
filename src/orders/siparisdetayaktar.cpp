// The order detail window's transfer into the ERP as a customer order ("Netsis'e Aktar").

#include "siparisdetay.h"

#include "siparisbirlestirmeac.h"
#include "siparisdetaysql.h"

#include "core/erpbaglami.h"
#include "core/properties.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/erp/aktarimcercevesi.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Must stay equal to the constant of the same name in siparisdetay.cpp: the field's maximum length
// and the only non-empty length the transfer accepts.
constexpr int netsisNoUzunlugu = 15;

} // namespace

// The cut is case-insensitive and keeps only what comes before the first match. "AB12_k3" becomes
// "AB12", a code without the marker is returned whole, and a code starting with "_K" becomes
// empty.
QString TFrmSiparisDetay::erpStokKodu(const QString &stokKodu)
{
    const int kesim = stokKodu.indexOf(QLatin1String("_K"), 0, Qt::CaseInsensitive);
    return kesim < 0 ? stokKodu : stokKodu.left(kesim);
}

// Finds an order already saved in the ERP for the registering account whose explanation is this
// order's number. Returns the first column of the first row, or an empty string when there is
// none.
QString TFrmSiparisDetay::erpSiparisi() const
{
    const db::ResultSet rows =
        m_dbSirket.query(SiparisDetaySql::erpSiparisi(),
                         {{QStringLiteral("cari_kodu"), alan("kayit_carikodu").toString()},
                          {QStringLiteral("aciklama"), QString::number(m_siparisNo)}});
    return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
}

// True only when exactly one order row took the response text, the user and the document number.
bool TFrmSiparisDetay::muhasebeKaydi(const QString &belgeNo)
{
    return m_dbSirket.execute(SiparisDetaySql::aktarimKaydi(),
                              {{QStringLiteral("siparis_yanit"), m_memCevap->toPlainText()},
                               {QStringLiteral("aktaran"), kullanici()},
                               {QStringLiteral("entegre_no"), belgeNo},
                               {QStringLiteral("siparis_no"), m_siparisNo}}) == 1;
}

void TFrmSiparisDetay::NetsiseAktar()
{
    const Session &s = m_session;
    const TProperties &p = *s.Properties;
    // With accounting approval enabled, an order whose approval field is still H cannot be
    // transferred.
    if (s.Ayar->MuhasebeOnay && alan("muhasebe_onay").toString() == QLatin1String("H")) {
        ShowUyari(QStringLiteral("Muhasebe Onayından sonra netsise çevirebilirsiniz...."), 1);
        return;
    }
    if (m_yuklendi && m_kalemler.isEmpty()) {
        ShowUyari(QStringLiteral("Siparişte Kalem Bilgileri Bulunamadı"), 1);
        return;
    }
    const QString numara = m_edtNetsisNo->text();
    // An empty number is passed on as it is. Any other length, such as 14 characters, puts focus
    // back on the field without a message.
    if (!numara.isEmpty() && numara.size() != netsisNoUzunlugu) {
        m_edtNetsisNo->setFocus();
        return;
    }
    if (alan("cari_kodu").toString().isEmpty()) {
        ShowUyari(QStringLiteral("Sipariş Üst Bilgileri Bulunamadı"), 1);
        return;
    }
    // Declining the question closes the whole dialog, not just the question.
    if (!ShowSorgu(QStringLiteral("Sipariş Netsis'e Aktarılacak. Eminmisiniz"))) {
        kapat();
        return;
    }

    // The claim: inside the transaction and before any ERP work, the order passes from 'H'
    // only once, so two users never both write it into the ERP; a failure rolls it back.
    m_dbSirket.beginTransaction();
    try {
        // The claim must change exactly one row. Zero means the order has already left H, so the
        // transaction is rolled back and the dialog closes.
        if (m_dbSirket.execute(SiparisDetaySql::aktarimIstegi(),
                               {{QStringLiteral("siparis_no"), m_siparisNo}}) != 1) {
            m_dbSirket.rollback();
            ShowUyari(QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."), 1);
            kapat();
            return;
        }
        // An earlier save whose bookkeeping failed: no second document.
        const QString onceki = erpSiparisi();
        // The claim is committed together with the bookkeeping. The result of muhasebeKaydi is not
        // checked on this path.
        if (!onceki.isEmpty()) {
            muhasebeKaydi(onceki);
            m_dbSirket.commit();
            m_edtNetsisNo->setText(onceki);
            ShowUyari(QStringLiteral("Sipariş daha önce %1 numarasıyla Netsis'e kaydedilmiş; "
                                     "sistemdeki kaydı tamamlandı...")
                          .arg(onceki),
                      0);
            aktarimiTamamla(onceki);
            return;
        }
    } catch (const db::DbError &) {
        // Any database error inside the claim rolls back and is rethrown to the caller unchanged.
        m_dbSirket.rollback();
        throw;
    }

    const QString cariKodu = alan("kayit_carikodu").toString();
    const QString not_ = alan("siparis_not").toString();
    const bool isKosul = alan("ISKOSUL").toBool();
    const double cariCarpan = alan("CARICARPAN").toDouble();
    const QString proje = p.ProjeAktif ? p.ProjeKodu : QString();
    const QString secilenPlasiyer =
        p.IsPlasiyerChange ? m_cmbPlasiyer->currentData().toString() : QString();
    // A copy of the lines. The lambdas below capture it and the other locals by reference, so they
    // are valid only during aktarimCercevesi.
    const db::ResultSet kalemler = m_kalemler;
    bool kaydedildi = false;

    erp::AktarimIsi is;
    is.tip = erp::BelgeTipi::MusteriSiparisi;
    is.giris = erpSirketGirisi(s, m_subeKodu);
    is.seri = m_edtSeri->text();
    is.seriOtomatik = s.Ayar->SeriOtomatik;
    is.belgeNo = numara;
    is.doldur = [&](erp::Belge &belge, bool subeKosulu) {
        erp::BelgeBaslik &b = belge.baslik();
        const QDate tarih = m_dtTarih->date();
        b.cariKod = cariKodu;
        b.tarih = b.fiiliTarih = b.siparisTeslimTarihi = tarih;
        b.kayitTarihi = b.duzeltmeTarihi = QDateTime(tarih, QTime(0, 0));
        b.aciklama = QString::number(m_siparisNo);
        b.ekAciklama[2] = alan("SEVKTIPI").toString();
        b.ekAciklama[3] = alan("SEVKFIRMA").toString();
        // The note in three explanations of 100 characters (characters, not bytes).
        for (int i = 0; i < 3; ++i)
            b.ekAciklama[size_t(7 + i)] = not_.mid(i * 100, 100);
        // Explanation 10 carries the salesperson code when plasiyermi is E, otherwise the
        // registering account.
        b.ekAciklama[10] = alan("plasiyermi").toString() == QLatin1String("E")
                               ? alan("plasiyer_kodu").toString()
                               : cariKodu;
        if (alan("ISNAKLIYE").toBool()) {
            b.ekAciklama[13] = QStringLiteral("NAKLİYE YAZILACAK");
            b.navlun = alan("NAKLIYE_TUTAR").toDouble();
        }
        if (p.FCompanyBr.compare(firmaIsaretliDagitici, Qt::CaseInsensitive) == 0)
            b.firmaIsareti = QStringLiteral("E");
        b.projeKodu = proje;

        // Conditional pricing needs both the framework's branch flag and the customer's ISKOSUL;
        // otherwise normal pricing is used, and the due day and date are not copied.
        const bool kosullu = subeKosulu && isKosul;
        if (kosullu)
            belge.kosulluFiyatlandir();
        else
            belge.normalFiyatlandir();
        b.plasiyerKodu = secilenPlasiyer.isEmpty() ? alan("kart_plasiyer_kodu").toString()
                                                   : secilenPlasiyer;

        for (int i = 0; i < kalemler.rowCount(); ++i) {
            const auto deger = [&](const QString &field) { return kalemler.value(i, field); };
            erp::Kalem &k = belge.kalemEkle(erpStokKodu(deger(QStringLiteral("stok_kodu")).toString()));
            k.miktar = deger(QStringLiteral("miktar")).toDouble();
            k.depoKodu = deger(QStringLiteral("DEPO_KODU")).toInt();
            // The priced line is looked up by the same index i, so lines must be added in the same
            // order as the pricing produced them.
            const erp::Kalem &fiyatli = kosullu ? belge.kosulluKalem(i) : belge.kalem(i);
            k.listeFiyati = k.dovizFiyati = fiyatli.erpFiyati;
            // The multiplied price is the ERP price times the customer multiplier; for example 10
            // × 1.2 = 12.
            k.carpanliFiyat = fiyatli.erpFiyati * cariCarpan;
            k.kdvOrani = deger(QStringLiteral("KDV_ORANI")).toDouble();
            for (int j = 0; j < 6; ++j)
                k.iskonto[size_t(j)] = deger(QStringLiteral("isk%1").arg(j + 1)).toDouble();
            k.brutFiyat = deger(QStringLiteral("brutfiyat")).toDouble();
            if (kosullu) {
                k.odemeGunu = fiyatli.odemeGunu;
                k.vadeTarihi = fiyatli.vadeTarihi;
            }
            k.ekAlan = deger(QStringLiteral("sp_not")).toString();
            k.projeKodu = proje;
        }
    };
    // kaydedildi is set before the bookkeeping, so a failure after the ERP save can be told apart
    // from a failed save.
    is.kayitSonrasi = [&](const QString &belgeNo) {
        kaydedildi = true;
        muhasebeKaydi(belgeNo);
    };
    is.basariMesaji = QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı...");
    is.bas = m_chkBasim->isChecked();
    // Print errors are shown and swallowed, so a failed print does not undo or fail a saved
    // transfer.
    is.yazdir = [&](erp::Kernel &kernel, erp::Sirket &sirket, const QString &belgeNo) {
        try {
            erp::BelgeYazdir(kernel, sirket, erp::BelgeTipi::MusteriSiparisi, belgeNo, cariKodu);
        } catch (const erp::ErpHatasi &error) {
            ShowUyari(QStringLiteral("Hata: ") + error.text(), 1);
        }
    };
    is.basimHatasi = QStringLiteral("Sipariş Basılamadı. Hata mesaji: %1");

    erp::AktarimSonucu sonuc;
    try {
        sonuc = erp::aktarimCercevesi(erpKopruAyarlari(p), m_dbSirket, is);
    } catch (const erp::NetsisUyarisi &) {
        m_edtNetsisNo->setText(is.belgeNo);
        // Nothing was saved in the ERP, so the warning goes to the caller. The number field still
        // shows is.belgeNo.
        if (!kaydedildi)
            throw;
        // The document was saved, our bookkeeping failed: once more, in a new transaction.
        bool tamam = false;
        try {
            // The retry claims the order again in a fresh transaction and needs both the claim and
            // the bookkeeping to hit one row before committing.
            m_dbSirket.beginTransaction();
            if (m_dbSirket.execute(SiparisDetaySql::aktarimIstegi(),
                                   {{QStringLiteral("siparis_no"), m_siparisNo}}) == 1 &&
                muhasebeKaydi(is.belgeNo)) {
                m_dbSirket.commit();
                tamam = true;
            } else {
                m_dbSirket.rollback();
            }
        } catch (const db::DbError &) {
            m_dbSirket.rollback();
        }
        // The dialog stays open with the saved number shown. A later transfer finds that ERP order
        // through erpSiparisi and completes the record without a second document.
        if (!tamam) {
            ShowUyari(QStringLiteral("Sipariş Netsis'e %1 numarasıyla kaydedildi, ancak "
                                     "sistemdeki kaydı tamamlanamadı. Bir sonraki \"Netsis'e "
                                     "Aktar\" siparişi tamamlar..")
                          .arg(is.belgeNo),
                      1);
            return;
        }
        ShowUyari(is.basariMesaji, 0);
        aktarimiTamamla(is.belgeNo);
        return;
    }
    // Acilmadi returns with the dialog still open and the number field unchanged.
    if (sonuc == erp::AktarimSonucu::Acilmadi)
        return;
    m_edtNetsisNo->setText(is.belgeNo);
    aktarimiTamamla(is.belgeNo);
}

// The document number is not used. The waybill question appears only with IsIrsaliye, and the
// dialog closes whatever the answer.
void TFrmSiparisDetay::aktarimiTamamla(const QString &)
{
    if (m_session.Properties->IsIrsaliye &&
        ShowSorgu(QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"))) {
        // The ERP order was written under the account that registered it.
        SiparisBirlestirmeAc(m_session, this,
                             IrsaliyeAcilisi{alan("kayit_carikodu").toString(), false});
    }
    kapat();
}
