/*
 * Turns the search panel's criteria into what the database and the log need: the named parameters
 * and EXEC text of the search procedure, a text summary of the criteria, the not-found message and
 * the log row's parameters. kriterVar decides whether a search may run at all. kategoriEslemesi
 * picks how a build's extra boxes feed the category parameters, and aramaParametreleri applies
 * that choice before building its fourteen parameters.
 */
#include "aramakriterleri.h"

#include "core/session.h"
#include "platform/db/likepattern.h"

// Index 0 is the blank item, whose code is a single space; S1..S7 are the filter codes that
// stokDurumIkonu translates into status icons.
const StokDurumSecenegi stokDurumSecenekleri[8] = {
    {" ", ""},
    {"S1", "Var"},
    {"S2", "Kritik"},
    {"S3", "Tedarik Sürecinde"},
    {"S4", "Sipariş İle"},
    {"S5", "Yok"},
    {"S6", "Arayınız"},
    {"S7", "Mal Kabul Aşamasında"},
};

KategoriEslemesi kategoriEslemesi(const QString &companyBr)
{
    // The identifier is ignored, so every build gets Yok.
    Q_UNUSED(companyBr)
    return KategoriEslemesi::Yok;
}

bool kriterVar(const AramaKriterleri &k)
{
    // Any non-empty text is enough. The category combos count here only through their shown text,
    // so the blank category item (empty text) is not a criterion.
    const QString texts[] = {k.ana.metin, k.hizliArama, k.alt1.metin, k.alt2.metin,
                             k.marka,     k.aracModel,  k.grupKodu,   k.orjinalKodu,
                             k.aracMarka, k.muadil,     k.tamamlayici};
    for (const QString &text : texts) {
        if (!text.isEmpty())
            return true;
    }
    // The stock status counts by index, so choosing even its blank item (index 0) allows a search.
    return k.durum.secili() || k.kampanya || k.yeni || k.ldYedek;
}

db::Params aramaParametreleri(const AramaKriterleri &k, const TProgramUser &user,
                              KategoriEslemesi esleme)
{
    // The main category's code as the start of a pattern; its own signs match themselves.
    QString anaGrup = k.ana.index < 1 ? QString() : db::likeStartsWithBracketed(k.ana.kod);
    // Sub-categories pass their code whenever any item is chosen.
    QString altGrup1 = k.alt1.secili() ? k.alt1.kod : QString();
    QString altGrup2 = k.alt2.secili() ? k.alt2.kod : QString();
    switch (esleme) {
    case KategoriEslemesi::Yok:
        break;
    case KategoriEslemesi::KodVeGrup:
        // Replaces the category values outright, whatever the combos hold.
        anaGrup = k.orjinalKodu;
        altGrup1 = k.grupKodu;
        break;
    case KategoriEslemesi::YedekVeGrupKodu:
        // Only when the spare box is ticked and a group code is given; otherwise the combo codes
        // stay.
        if (k.ldYedek && !k.grupKodu.isEmpty()) {
            altGrup1 = QStringLiteral("E");
            altGrup2 = QStringLiteral("E");
        }
        break;
    }
    // The names must match the placeholders of aramaKomutu. STOKDURUM carries " " when the blank
    // status item is chosen, and an empty string when nothing is chosen.
    return {
        {QStringLiteral("METIN"), k.hizliArama},
        {QStringLiteral("MARKA"), k.marka},
        {QStringLiteral("CARIKOD"), user.CariKodu},
        {QStringLiteral("ANAGRUP"), anaGrup},
        {QStringLiteral("ALTGRUP1"), altGrup1},
        {QStringLiteral("ALTGRUP2"), altGrup2},
        {QStringLiteral("ARACMARKA"), k.aracMarka},
        {QStringLiteral("ARACMODEL"), k.aracModel},
        {QStringLiteral("MUADIL"), k.muadil},
        {QStringLiteral("TAMAMLAYICI"), k.tamamlayici},
        {QStringLiteral("STOKDURUM"), k.durum.secili() ? k.durum.kod : QString()},
        {QStringLiteral("KMP"), k.kampanya},
        {QStringLiteral("YENI"), k.yeni},
        {QStringLiteral("ISPLASIYER"), user.isRepresentative()},
    };
}

QString aramaKomutu(const QString &procedure)
{
    return QStringLiteral("EXEC ") + procedure +
           QStringLiteral(" :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,:ALTGRUP2,:ARACMARKA,"
                          ":ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,:KMP,:YENI,:ISPLASIYER");
}

QString kriterMetni(const AramaKriterleri &k)
{
    QString text;
    // Each non-empty value adds "[Label]->{value} ", so aracMarka "A" with yeni set gives "[Araç
    // Marka]->{A} [Yeni]->{x} ".
    auto add = [&text](const char *opening, const QString &value) {
        if (!value.isEmpty())
            text += QString::fromUtf8(opening) + value + QStringLiteral("} ");
    };
    add("[Hızlı Arama]->{", k.hizliArama);
    add("[Araç Marka]->{", k.aracMarka);
    add("[Araç Model]->{", k.aracModel);
    // The blank status item (index 0) is left out of the text.
    if (k.durum.index > 0)
        add("[Stok Durumu]->{", k.durum.metin);
    add("[Tedarikçi]->{", k.marka);
    add("[Ana Ürün Grubu]->{", k.ana.metin);
    add("[Alt Ürün Grubu 1]->{", k.alt1.metin);
    add("[Alt Ürün Grubu 2]->{", k.alt2.metin);
    if (k.kampanya)
        add("[Kampanya]->{", QStringLiteral("x"));
    if (k.yeni)
        add("[Yeni]->{", QStringLiteral("x"));
    add("[Muadil]->{", k.muadil);
    add("[Orjinal Kodu]->{", k.orjinalKodu);
    add("[Grup Kodu]->{", k.grupKodu);
    return text;
}

QString bulunamadiMesaji(const AramaKriterleri &k)
{
    QString text;
    // Only the supplier, campaign, new and quick-text criteria feed the message. Marka "X" with
    // quick text "Y" gives "X Markalı  Y aramalı  ürün bulunamadı.. ". A search on other criteria
    // alone gets an empty string, which Ara does not show.
    if (!k.marka.isEmpty())
        text += k.marka + QStringLiteral(" Markalı ");
    if (k.kampanya)
        text += QStringLiteral(" Kampanyalı ");
    if (k.yeni)
        text += QStringLiteral(" Yeni ");
    if (!k.hizliArama.isEmpty())
        text += QStringLiteral(" ") + k.hizliArama + QStringLiteral(" aramalı ");
    if (!text.isEmpty())
        text += QStringLiteral(" ürün bulunamadı.. ");
    return text;
}

db::Params aramaLogParametreleri(const AramaKriterleri &k, const TProgramUser &user, int sonuc,
                                 int aktifDakika)
{
    // KULLID is the representative code for representatives and the account code for everyone
    // else; AKTIFSURE is sent as a double.
    return {
        {QStringLiteral("KULLID"), user.isRepresentative() ? user.PlasiyerKodu : user.CariKodu},
        {QStringLiteral("TERMINALNO"), user.TerninalNo},
        {QStringLiteral("KISIT1"), kriterMetni(k)},
        {QStringLiteral("SONUC"), sonuc},
        {QStringLiteral("AKTIFSURE"), double(aktifDakika)},
    };
}
