/*
 * Declares the embedded ERP's company and document classes. GomuluSirket owns one database
 * connection together with the branch and user it opened with, and counts each use of that
 * connection. GomuluBelge keeps a document's header, lines, series and pricing mode in memory and
 * holds a reference to its company, which it uses for numbering, pricing and saving.
 */
#pragma once

// Inside the embedded ERP: its company, and the document object that works on the company's
// connection.

#include "erpkopru.h"

#include "platform/db/connection.h"

#include <memory>
#include <vector>

namespace erp::gomulu {

class GomuluSirket : public Sirket
{
public:
    GomuluSirket(const KopruAyarlari &ayarlar, const SirketGirisi &giris);
    ~GomuluSirket() override;

    int sube() const override { return m_sube; }
    void kapat() override;

    // The company's connection; every use is counted.
    db::Connection &baglanti();
    quint64 kullanim() const { return m_kullanim; }
    const QString &kullanici() const { return m_kullanici; }

private:
    void girisiDenetle(const SirketGirisi &giris);

    // Held by unique_ptr, so a GomuluSirket cannot be copied and its connection closes with it.
    std::unique_ptr<db::Connection> m_baglanti;
    QString m_kullanici;
    int m_sube = 0;
    bool m_acik = false;
    quint64 m_kullanim = 0;
};

class GomuluBelge : public Belge
{
public:
    // Only a reference to the company is kept, so the company must outlive every document made on
    // it.
    GomuluBelge(GomuluSirket &sirket, BelgeTipi tip);

    BelgeTipi tip() const override { return m_tip; }
    QString yeniNumara(const QString &seri) override;
    void hazirla() override;
    BelgeBaslik &baslik() override { return m_baslik; }
    // These two only switch the mode; a new document starts under normal pricing.
    void kosulluFiyatlandir() override { m_kosullu = true; }
    void normalFiyatlandir() override { m_kosullu = false; }
    Kalem &kalemEkle(const QString &stokKodu) override;
    int kalemSayisi() const override { return int(m_kalemler.size()); }
    Kalem &kalem(int index) override;
    Kalem &kosulluKalem(int index) override;
    void kaydet() override;
    bool kaydedildi() const override { return m_kaydedildi; }

private:
    struct CariKosulu
    {
        QString cariKod;
        QString kosulKodu;
        int vadeGunu = 0;
    };
    const CariKosulu &cariKosulu();
    QString tablo() const; // TBLSIPAMAS or TBLFATUIRS
    void numaraKayitliMi(const QString &belgeNo);
    void siparisKaydet();
    void irsaliyeKaydet();
    void irsaliyeSatiriniSay(const Kalem &kalem);
    void stokDus(const Kalem &kalem);
    void ekAciklamalariKaydet();
    db::Params baslikParametreleri();
    db::Params kalemParametreleri(const Kalem &kalem);
    void toplamlariKaydet();

    GomuluSirket &m_sirket;
    BelgeTipi m_tip;
    BelgeBaslik m_baslik;
    // Each line lives on the heap, so the reference that kalemEkle or kalem returns stays valid
    // when later additions grow the vector.
    std::vector<std::unique_ptr<Kalem>> m_kalemler;
    CariKosulu m_cari;
    // A new document numbers in series "A" until another series is asked for.
    QString m_seri = QStringLiteral("A");
    bool m_kosullu = false;
    bool m_kaydedildi = false;
    int m_eklenenKalem = 0;
};

} // namespace erp::gomulu
