/*
 * Builds the printed statement layouts: shared helpers for the column caption and data bands, the
 * account title band and its variables, and the page footer, plus the full statement report
 * assembled from them. Positions and widths are in millimetres across a 190 mm width, which is
 * A4's 210 mm less the 10 mm margins on each side. Amounts go into report variables as plain
 * number text; the layout items format them.
 */
#include "ekstreraporu.h"

using namespace print;

namespace {

// The format of the footer totals, the same one the amount columns in the table use.
const QString tutar = QStringLiteral("%2.2n");

// Tarih, Fiş No, Açıklama, Vade Tarihi, Borç, Alacak, Bakiye across 190 mm.
const RaporKolonu kolonlar[] = {
    {0, 19, "Tarih", "[tarih|dd.MM.yyyy]"},
    {19, 29, "Fiş No", "[BELGE_NO]"},
    {48, 54, "Açıklama", "[aciklama]"},
    {102, 19, "Vade Tarihi", "[VADE_TARIHI|dd.MM.yyyy]"},
    {121, 23, "Borç", "[BORC]", "%2.2n"},
    {144, 23, "Alacak", "[ALACAK]", "%2.2n"},
    {167, 23, "Bakiye", "[BAKIYE]", "%2.2n"},
};

} // namespace

void kolonBantlari(std::span<const RaporKolonu> kolonlar, Band &baslik, double y, Band &veri)
{
    const QColor golge(225, 225, 225);
    for (const RaporKolonu &k : kolonlar) {
        // A column with a number format is right-aligned; a text column is left-aligned.
        const Qt::Alignment align =
            (k.bicim ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        baslik.add(Item::text({k.x, y, k.w, 6}, QString::fromUtf8(k.baslik))
                       .bold()
                       .size(8)
                       .fill(golge)
                       .align(align));
        // The data item sits at y 0 with a height of 5 mm, to fit the 5 mm data band that callers
        // create.
        Item item = Item::text({k.x, 0, k.w, 5}, QLatin1String(k.alan)).size(8).align(align);
        if (k.bicim)
            item.format(QLatin1String(k.bicim));
        veri.add(item);
    }
}

QString raporTutari(double value)
{
    // Up to 15 significant digits, without grouping and with a dot whatever the locale; for
    // example 1234.5 becomes "1234.5", and the layout's format turns it into the displayed amount.
    return QString::number(value, 'g', 15);
}

Band cariBaslikBandi(bool kosul)
{
    Band title(kosul ? 40 : 36);
    title.add(Item::text({0, 0, 190, 8}, QStringLiteral("[FirmaUnvan]"))
                  .bold()
                  .size(12)
                  .align(Qt::AlignHCenter | Qt::AlignVCenter));
    title.add(Item::text({0, 11, 130, 5}, QStringLiteral("Kod        : [CariKod]")));
    title.add(Item::text({0, 16, 130, 5}, QStringLiteral("Sayın     : [CariIsim]")));
    title.add(Item::text({0, 21, 130, 5}, QStringLiteral("Adres    : [CariAdres]")));
    title.add(Item::text({17, 26, 113, 5}, QStringLiteral("[CariILCE] / [CariIL]")));
    title.add(Item::text({132, 11, 58, 5}, QStringLiteral("Tel  : [CariTel]")));
    if (kosul)
        title.add(Item::text({132, 16, 58, 5}, QStringLiteral("Koşul : [KOSUL]")));
    return title;
}

void cariBaslikDegiskenleri(Report &report, const CariBaslik &cari)
{
    report.setVariable(QStringLiteral("FirmaUnvan"), cari.firmaUnvan);
    report.setVariable(QStringLiteral("CariKod"), cari.kod);
    report.setVariable(QStringLiteral("CariIsim"), cari.isim);
    report.setVariable(QStringLiteral("CariAdres"), cari.adres);
    report.setVariable(QStringLiteral("CariIL"), cari.il);
    report.setVariable(QStringLiteral("CariILCE"), cari.ilce);
    report.setVariable(QStringLiteral("CariTEL"), cari.tel);
}

Band sayfaAltligi(const QString &solMetin)
{
    Band footer(6);
    if (!solMetin.isEmpty())
        footer.add(Item::text({0, 0, 60, 6}, solMetin).size(8));
    footer.add(Item::text({120, 0, 70, 6}, QStringLiteral("Sayfa [Page#] / [TotalPages#]"))
                   .size(8)
                   .align(Qt::AlignRight | Qt::AlignVCenter));
    return footer;
}

Report ekstreRaporu(const db::ResultSet &rows, const CariBaslik &cari, double toplamBorc,
                    double toplamAlacak)
{
    Report report;
    report.setName(QStringLiteral("Cari Hesap Ekstresi"));
    report.setPage(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    report.setData(rows, QStringLiteral("frxGecenSene"));
    cariBaslikDegiskenleri(report, cari);
    report.setVariable(QStringLiteral("ToplamBorc"), raporTutari(toplamBorc));
    report.setVariable(QStringLiteral("ToplamAlacak"), raporTutari(toplamAlacak));
    // The balance is signed: 1500 debit less 2000 credit gives -500.
    report.setVariable(QStringLiteral("Bakiye"), raporTutari(toplamBorc - toplamAlacak));
    report.setReportTitle(cariBaslikBandi(false));

    Band header(6);
    Band data(5);
    kolonBantlari(kolonlar, header, 0, data);
    report.setColumnHeader(header);
    report.setMasterData(data);

    Band footer(7);
    // The rule runs from x 121 to 190, across exactly the three amount columns.
    footer.add(Item::line({121, 0.5}, {190, 0.5}));
    const char *const toplamlar[] = {"[ToplamBorc]", "[ToplamAlacak]", "[Bakiye]"};
    for (int i = 0; i < 3; ++i) {
        // Indexes 4, 5 and 6 are Borç, Alacak and Bakiye, so each total lines up under its own
        // column.
        const RaporKolonu &k = kolonlar[4 + i];
        footer.add(Item::text({k.x, 1, k.w, 5}, QLatin1String(toplamlar[i]))
                       .bold()
                       .size(8)
                       .format(tutar)
                       .align(Qt::AlignRight | Qt::AlignVCenter));
    }
    report.setMasterFooter(footer);
    // With no left text, the footer carries only the page number.
    report.setPageFooter(sayfaAltligi());
    return report;
}
