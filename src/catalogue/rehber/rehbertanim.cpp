/*
 * Holds the fixed definition of every lookup kind: its title, a source ending in "where 1=1",
 * return field, fields, ordering, focus field, window width and catalogue fields. The definitions
 * are built once on first use. rehberSorgu turns the typed filters into parameterised SQL: one
 * LIKE condition for each non-empty filter, on the embedded engine a full-text condition for
 * catalogue fields, then the restriction's lines and parameters, then ORDER BY.
 */
#include "rehbertanim.h"

#include "core/common/globalnew.h"
#include "platform/db/likepattern.h"

namespace {

// These are the format texts that the money and count fields pass as their bicim.
const QString tutar = QStringLiteral(",0.00;-,0.00");
const QString adet = QStringLiteral(",0");

QList<RehberAlan> stokAlanlari()
{
    return {{QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"), 80},
            {QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"), 200},
            {QStringLiteral("grup_kodu"), QStringLiteral("Grup Kodu"), 80},
            {QStringLiteral("kod_1"), QStringLiteral("Kod 1"), 80},
            {QStringLiteral("kod_2"), QStringLiteral("Kod 2"), 80}};
}

// Two open-basket kinds share this field set and differ only in the widths of the code and name
// columns.
QList<RehberAlan> plsAcikSepetAlanlari(int kodGenisligi, int isimGenisligi)
{
    return {{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), kodGenisligi},
            {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), isimGenisligi},
            {QStringLiteral("ilce"), QStringLiteral("ilçe"), 100},
            {QStringLiteral("il"), QStringLiteral("İl"), 100},
            {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
            {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40, ColumnKind::Number, adet},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), 60, ColumnKind::Money, tutar}};
}

QList<RehberTanim> tanimlar()
{
    // The list has rehberTurSayisi slots, and each kind indexes its own; a slot not assigned below
    // keeps a default-constructed definition. The source ends in "where 1=1" so that every filter
    // and restriction can be appended as " and …".
    QList<RehberTanim> t(rehberTurSayisi);
    // The initialiser order is title, source, return field, fields, ordering, focus field, width,
    // then catalogue fields.
    t[rbCari] = {
        QStringLiteral("Cari Rehber"),
        QStringLiteral("VW_CARIBAKIYE where 1=1"),
        QStringLiteral("cari_kod"),
        {{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
         {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
         {QStringLiteral("tel1"), QStringLiteral("Telefon"), 80},
         {QStringLiteral("il"), QStringLiteral("İl"), 80},
         {QStringLiteral("ilce"), QStringLiteral("İlçe"), 80},
         {QStringLiteral("BAKIYE_R"), QStringLiteral("Bakiye"), 100, ColumnKind::Money, tutar},
         {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
         {QStringLiteral("Kosul_Kodu"), QStringLiteral("Koşul Kodu"), 80}},
        QStringLiteral("cari_kod"),
        QStringLiteral("cari_isim"),
        950};
    // Only stok_kodu and stok_adi are catalogue fields here, so only their filters can add the
    // full-text condition. rbStok has no focus field, so showEvent moves no focus.
    t[rbStok] = {QStringLiteral("Stok Rehber"),
                 QStringLiteral("vw_liste where 1=1"),
                 QStringLiteral("stok_kodu"),
                 stokAlanlari(),
                 QStringLiteral("stok_kodu"),
                 QString(),
                 800,
                 {QStringLiteral("stok_kodu"), QStringLiteral("stok_adi")}};
    t[rbPlsAcikSepet] = {QStringLiteral("Plasiyer Açık Sepet Rehberi"),
                         QStringLiteral("vw_pls_aciksepet where 1=1"),
                         QStringLiteral("cari_kodu"),
                         plsAcikSepetAlanlari(100, 400),
                         QStringLiteral("cari_kodu"),
                         QString(),
                         1100};
    // The copy keeps the source, return field and ordering, and changes only the title, the column
    // widths and the window width.
    t[rbTumAcikSepet] = t[rbPlsAcikSepet];
    t[rbTumAcikSepet].baslik = QStringLiteral("Tüm Plasiyer Açık Sepet Rehberi");
    t[rbTumAcikSepet].alanlar = plsAcikSepetAlanlari(80, 300);
    t[rbTumAcikSepet].genislik = 950;
    t[rbMusteriAcikSepet] = {
        QStringLiteral("Tüm Açık Sepet Rehberi"),
        QStringLiteral("vw_musteri_aciksepet where 1=1"),
        QStringLiteral("cari_kodu"),
        {{QStringLiteral("cari_kodu"), QStringLiteral("Cari Kod"), 80},
         {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 300},
         {QStringLiteral("ilce"), QStringLiteral("ilçe"), 100},
         {QStringLiteral("il"), QStringLiteral("İl"), 100},
         {QStringLiteral("PLASIYER_KODU"), QStringLiteral("Pls Kodu"), 40},
         {QStringLiteral("KAYITTARIH"), QStringLiteral("Son Ekleme"), 80, ColumnKind::DateTime},
         {QStringLiteral("KALEMADET"), QStringLiteral("Adedi"), 40, ColumnKind::Number, adet},
         {QStringLiteral("TUTAR"), QStringLiteral("Tutarı"), 70, ColumnKind::Money, tutar}},
        QStringLiteral("cari_kodu"),
        QString(),
        1100};
    t[rbBekleyenSip] = {QStringLiteral("Bekleyen Sipariş Rehberi"),
                        QStringLiteral("VW_SIPARIS_TESLIM where 1=1"),
                        QStringLiteral("sipno"),
                        {{QStringLiteral("sipno"), QStringLiteral("Sipariş No"), 120},
                         {QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 100},
                         {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 220},
                         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 100, ColumnKind::Date}},
                        QStringLiteral("TARIH DESC"),
                        QStringLiteral("Tarih"),
                        700};
    t[rbMusteriSiparis] = {
        QStringLiteral("Müşteri Sipariş Rehberi"),
        QStringLiteral("VW_MUSTERI_SIPARIS where 1=1"),
        QStringLiteral("FATIRS_NO"),
        {{QStringLiteral("FATIRS_NO"), QStringLiteral("Sipariş No"), 120},
         {QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kodu"), 100},
         {QStringLiteral("CARI_ISIM"), QStringLiteral("Cari İsim"), 220},
         {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 100, ColumnKind::Date}},
        QStringLiteral("TARIH DESC"),
        QStringLiteral("TARIH"),
        700};
    // rbMuadil is the stock lookup plus a MUADIL_GRUP column: it returns and sorts by the group,
    // focuses stok_adi, and keeps the stock catalogue fields for full-text search.
    t[rbMuadil] = t[rbStok];
    t[rbMuadil].baslik = QStringLiteral("Muadil Rehberi");
    t[rbMuadil].donusAlani = QStringLiteral("MUADIL_GRUP");
    t[rbMuadil].alanlar << RehberAlan{QStringLiteral("MUADIL_GRUP"), QStringLiteral("Muadil Grup"),
                                      80};
    t[rbMuadil].siralama = QStringLiteral("MUADIL_GRUP");
    t[rbMuadil].odakAlani = QStringLiteral("stok_adi");
    t[rbTamamlayici] = {QStringLiteral("Tamamlayıcı Rehberi"),
                        QStringLiteral("TB_TAMAMLAYICI_URUN WHERE 1=1"),
                        QStringLiteral("TAMAMLAYICI_ID"),
                        {{QStringLiteral("TAMAMLAYICI_ID"), QStringLiteral("Tamamlayıcı ID"), 100},
                         {QStringLiteral("ACIKLAMA"), QStringLiteral("Tamamlayıcı Grubu"), 300}},
                        QStringLiteral("TAMAMLAYICI_ID"),
                        QStringLiteral("ACIKLAMA"),
                        500};
    t[rbMusteri] = {QStringLiteral("Cari Rehber"),
                    QStringLiteral("VW_CARI where 1=1"),
                    QStringLiteral("cari_kod"),
                    {{QStringLiteral("cari_kod"), QStringLiteral("Cari Kodu"), 80},
                     {QStringLiteral("cari_isim"), QStringLiteral("Cari İsim"), 200},
                     {QStringLiteral("KOSUL_KODU"), QStringLiteral("Koşul Kodu"), 80}},
                    QStringLiteral("cari_kod"),
                    QStringLiteral("cari_isim"),
                    580};
    // rbMarka has an empty ordering, so rehberSorgu adds no ORDER BY, and a filter on "abc" gives
    // "select MARKA from VW_MARKA where 1=1 and dbo.af_EngChange(MARKA,'') LIKE
    // dbo.af_EngChange(:RHBFILTRE1,'') ESCAPE '\'".
    t[rbMarka] = {QStringLiteral("Marka Rehberi"),
                  QStringLiteral("VW_MARKA where 1=1"),
                  QStringLiteral("MARKA"),
                  {{QStringLiteral("MARKA"), QStringLiteral("MARKA"), 300}},
                  QString(),
                  QStringLiteral("MARKA"),
                  700};
    return t;
}

} // namespace

const RehberTanim &rehberTanim(TRehberListType tur)
{
    // The function-local static is built on the first call, with initialisation the language makes
    // thread-safe. Returned references stay valid for the whole program, which RehberModel and
    // TBaseRehberForm rely on when they keep one.
    static const QList<RehberTanim> hepsi = tanimlar();
    return hepsi.at(tur);
}

QString rehberDeseni(const QString &yazilan)
{
    // The typed text goes through TurkceLatin1 and is then turned into a contains-pattern by
    // likeContainsPattern.
    return db::likeContainsPattern(TurkceLatin1(yazilan));
}

namespace {

// True when the text has a word (between blanks, other signs left out) of three letters or
// digits: the search index has candidates for it.
bool indeksKelimesiVar(const QString &yazilan)
{
    // The text splits only on blanks, and within a word only letters and digits count. "ab 12c" is
    // true through "12c", "a-b-c" is true with three letters, and "ab cd" is false.
    for (const QString &kelime : yazilan.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        int harf = 0;
        for (const QChar c : kelime)
            harf += c.isLetterOrNumber() ? 1 : 0;
        if (harf >= 3)
            return true;
    }
    return false;
}

} // namespace

QString rehberSorgu(const RehberTanim &tanim, const QStringList &filtreler,
                    const RehberKisit &kisit, db::Params *parametreler, bool gomulu)
{
    QStringList alanlar;
    for (const RehberAlan &alan : tanim.alanlar)
        alanlar << alan.alan;
    QString sql = QStringLiteral("select ") + alanlar.join(QLatin1Char(',')) +
                  QStringLiteral(" from ") + tanim.kaynak;
    db::Params params;
    // Filter i belongs to field i by position, and the loop stops at the shorter of the two lists.
    for (int i = 0; i < tanim.alanlar.size() && i < filtreler.size(); ++i) {
        if (filtreler.at(i).isEmpty())
            continue;
        // Names are numbered from 1 by field position, so a filter on the third field uses
        // RHBFILTRE3 and no two conditions share a parameter.
        const QString ad = QStringLiteral("RHBFILTRE%1").arg(i + 1);
        // The field and the pattern both pass through dbo.af_EngChange, so the two are compared in
        // the same form.
        sql += QStringLiteral(" and dbo.af_EngChange(%1,'') LIKE dbo.af_EngChange(:%2,'')"
                              " ESCAPE '\\'")
                   .arg(tanim.alanlar.at(i).alan, ad);
        params.append({ad, rehberDeseni(filtreler.at(i))});
        // simplified trims the text and collapses inner runs of blanks; only the full-text
        // parameter uses it, and the LIKE parameter is built from the raw text.
        const QString yazilan = filtreler.at(i).simplified();
        // This needs all three: the embedded engine, a catalogue field, and a word of at least
        // three letters or digits. It narrows stok_kodu to the tb_stokarama MATCH hits, using a
        // parameter with a K suffix such as RHBFILTRE2K.
        if (gomulu && tanim.katalogAlanlari.contains(tanim.alanlar.at(i).alan) &&
            indeksKelimesiVar(yazilan)) {
            sql += QStringLiteral(" and stok_kodu IN (SELECT s.STOK_KODU FROM tb_stoksabit s "
                                  "WHERE s.rowid IN (SELECT rowid FROM tb_stokarama WHERE "
                                  "tb_stokarama MATCH af_AramaIfadesi(:%1K)))")
                       .arg(ad);
            params.append({ad + QLatin1Char('K'), yazilan});
        }
    }
    // A restriction line without a leading blank gets one, so "and PLASIYER_KODU=:P" is appended
    // as " and PLASIYER_KODU=:P".
    for (const QString &satir : kisit.satirlar)
        sql += satir.startsWith(QLatin1Char(' ')) ? satir : QLatin1Char(' ') + satir;
    // Restriction parameters follow the filter parameters, so their names must not clash with
    // RHBFILTRE names.
    params += kisit.parametreler;
    if (!tanim.siralama.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + tanim.siralama;
    // The parameter output is optional; a null pointer gets only the SQL.
    if (parametreler)
        *parametreler = params;
    return sql;
}
