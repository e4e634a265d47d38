/*
 * Builds the printed invoice as a print::Report. The header row becomes report variables, and the
 * lines feed the master data band under the dataset name frxFaturaSatir. A master footer stacks
 * the totals labels beside bracketed field references, which the report fills from those
 * variables. kolonBantlari receives the one kolonlar table together with both the header and the
 * data band, so a column changed there changes both.
 */
#include "faturaraporu.h"

#include "ekstreraporu.h"

#include "core/common/globalnew.h"

using namespace print;

namespace {

const QString tutar = QStringLiteral("%2.2n");

// Each row gives x, width, title, the bracketed line field and an optional format. The x values
// run on without gaps, since each x is the previous x plus its width, and they end at 190 (166 +
// 24), where the footer rule drawn from 0 to 190 also ends.
const RaporKolonu kolonlar[] = {
    {0, 26, "Stok Kodu", "[STOK_KODU]", nullptr},
    {26, 54, "Stok Adı", "[STOK_ADI]", nullptr},
    {80, 14, "Miktar", "[STHAR_GCMIK]", "%g"},
    {94, 13, "İsk.1", "[ISK1]", "%g"},
    {107, 13, "İsk.2", "[STHAR_SATISK2]", "%g"},
    {120, 13, "İsk.3", "[STRA_SATISK3]", "%g"},
    {133, 13, "İsk.4", "[STRA_SATISK4]", "%g"},
    {146, 20, "Fiyat", "[STHAR_BF]", "%2.2n"},
    {166, 24, "Tutar", "[BRUT_TUTAR]", "%2.2n"},
};

} // namespace

Report faturaRaporu(const db::ResultSet &fatura, const db::ResultSet &satirlar)
{
    Report report;
    report.setName(QStringLiteral("Fatura"));
    report.setPage(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    // With no header row, no variables are set and the total falls back to 0, so the words line
    // still prints, for a zero amount.
    if (fatura.rowCount() > 0)
        report.setVariables(fatura, 0);
    const double genelToplam =
        fatura.rowCount() > 0 ? fatura.value(0, QStringLiteral("GENELTOPLAM")).toDouble() : 0;
    report.setVariable(QStringLiteral("YaziIle"),
                       QStringLiteral("YALNIZ : ") + TutarYaziyla(genelToplam, 0));
    report.setData(satirlar, QStringLiteral("frxFaturaSatir"));

    Band header(36);
    header.add(Item::text({0, 0, 120, 6}, QStringLiteral("[CARI_ISIM]")).bold().size(10));
    header.add(Item::text({0, 6, 120, 5}, QStringLiteral("[ADRES1]")));
    header.add(Item::text({0, 11, 120, 5}, QStringLiteral("[ILCE] / [IL]")));
    header.add(Item::text({0, 16, 120, 5}, QStringLiteral("[CARI_KOD]")));
    header.add(Item::text({130, 6, 60, 5}, QStringLiteral("[FATIRS_NO]"))
                   .align(Qt::AlignRight | Qt::AlignVCenter));
    header.add(Item::text({130, 11, 60, 5}, QStringLiteral("[TARIH|dd.MM.yyyy]"))
                   .align(Qt::AlignRight | Qt::AlignVCenter));
    Band data(5);
    kolonBantlari(kolonlar, header, 29, data);
    report.setPageHeader(header);
    report.setMasterData(data);

    const struct
    {
        const char *etiket;
        const char *deger;
    } toplamlar[] = {
        {"BRÜT TOPLAM", "[BRUTTUTAR]"},
        {"SATIR İSKONTO", "[SAT_ISKT]"},
        {"İSKONTO", "%[GEN_ISK1O|%g]   [GEN_ISK1T]"},
        {"İSKONTO", "%[GEN_ISK2O|%g]   [GEN_ISK2T]"},
        {"İSKONTO", "%[GEN_ISK3O|%g]   [GEN_ISK3T]"},
        {"ARA TOPLAM", "[ARATOPLAM]"},
        {"K.D.V.   %18", "[KDV]"},
        {"GENEL TOPLAM", "[GENELTOPLAM]"},
    };
    // Height 4 + 5.5 × 8 rows = 48. The loop puts rows at y = 3, 8.5, … 41.5, so the last one ends
    // at 46.5, inside the band.
    Band footer(4 + 5.5 * std::size(toplamlar));
    footer.add(Item::line({0, 1}, {190, 1}));
    footer.add(Item::text({0, 3, 110, 12}, QStringLiteral("[YaziIle]")).size(8));
    double y = 3;
    for (const auto &t : toplamlar) {
        footer.add(Item::text({120, y, 35, 5}, QString::fromUtf8(t.etiket)).bold().size(8));
        footer.add(Item::text({155, y, 35, 5}, QString::fromUtf8(t.deger))
                       .size(8)
                       .format(tutar)
                       .align(Qt::AlignRight | Qt::AlignVCenter));
        y += 5.5;
    }
    report.setMasterFooter(footer);
    report.setPageFooter(sayfaAltligi(QStringLiteral("P09-FROI")));
    return report;
}
