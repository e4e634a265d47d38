/*
 * Reads a saved order or waybill from the ERP tables and lays it out as a printable report.
 * belgeBaskiVerisi picks the header and line tables from the document kind and queries both with
 * the number and account code. belgeRaporu turns that data into bands whose bracketed placeholders
 * name the queries' columns. belgeyiBas builds the report and sends it to the preview, the printer
 * or a PDF file.
 */
#include "belgebaskisi.h"

#include "platform/db/connection.h"
#include "platform/print/reportpreview.h"

#include <QApplication>

namespace erp::gomulu {

BelgeBaskiVerisi belgeBaskiVerisi(db::Connection &erp, BelgeTipi tip, const QString &belgeNo,
                                  const QString &cariKod)
{
    BelgeBaskiVerisi veri;
    veri.tip = tip;
    // NO and CARI serve both queries; the header query gets a copy with FTIRSIP appended, so
    // params itself keeps only the two.
    const db::Params params{{QStringLiteral("NO"), belgeNo}, {QStringLiteral("CARI"), cariKod}};
    const bool siparis = tip == BelgeTipi::MusteriSiparisi;
    // LEFT JOIN keeps the document row even when its account has no TBLCASABIT card; the name and
    // address columns are then null.
    veri.baslik = erp.query(
        QStringLiteral("SELECT b.FATIRS_NO, b.CARI_KODU, b.TARIH, b.PLA_KODU, b.ACIKLAMA, "
                       "b.BRUTTUTAR, b.SAT_ISKT, b.KDV, b.GENELTOPLAM, c.CARI_ISIM, "
                       "c.CARI_ADRES, c.CARI_ILCE, c.CARI_IL, c.CARI_TEL, c.VERGI_DAIRESI, "
                       "c.VERGI_NUMARASI FROM %1 b LEFT JOIN TBLCASABIT c "
                       "ON c.CARI_KOD = b.CARI_KODU WHERE b.FTIRSIP = :FTIRSIP "
                       "AND b.FATIRS_NO = :NO AND b.CARI_KODU = :CARI")
            .arg(siparis ? QStringLiteral("TBLSIPAMAS") : QStringLiteral("TBLFATUIRS")),
        db::Params(params) << db::Param{QStringLiteral("FTIRSIP"), ftirsip(tip)});
    // No row means no document of this kind with this number for this account, and the lines are
    // never read.
    if (veri.baslik.isEmpty()) {
        throw ErpHatasi(
            QStringLiteral("%1 numaralı belge %2 carisinde bulunamadı.").arg(belgeNo, cariKod));
    }
    // Order lines are tied to the account through STHAR_ACIKLAMA, waybill lines through
    // STHAR_CARIKOD. Each source filters on the same value ftirsip returns for its kind ('6' or
    // '3') and fixes the line order.
    const QString kaynak =
        siparis ? QStringLiteral("TBLSIPATRA k LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = k.STOK_KODU "
                                 "WHERE k.FISNO = :NO AND k.STHAR_ACIKLAMA = :CARI "
                                 "AND k.STHAR_FTIRSIP = '6' ORDER BY k.INCKEYNO")
                : QStringLiteral("TBLSTHAR k LEFT JOIN TBLSTSABIT s ON s.STOK_KODU = k.STOK_KODU "
                                 "WHERE k.FISNO = :NO AND k.STHAR_CARIKOD = :CARI "
                                 "AND k.STHAR_FTIRSIP = '3' ORDER BY k.SIRA, k.INCKEYNO");
    // COALESCE gives an empty name for a stock code without a card; TUTAR is computed per line as
    // quantity times net price.
    veri.kalemler = erp.query(
        QStringLiteral("SELECT k.STOK_KODU, COALESCE(s.STOK_ADI, '') AS STOK_ADI, "
                       "k.STHAR_GCMIK, k.STHAR_BF, k.STHAR_NF, k.STHAR_SATISK * 100000 AS ISK1, "
                       "k.STHAR_SATISK2, k.STRA_SATISK3, k.STHAR_GCMIK * k.STHAR_NF AS TUTAR, "
                       "k.EKALAN FROM %1")
            .arg(kaynak),
        params);
    return veri;
}

} // namespace erp::gomulu

namespace erp::gomulu {

print::Report belgeRaporu(const BelgeBaskiVerisi &veri)
{
    using print::Band;
    using print::Item;
    const bool siparis = veri.tip == BelgeTipi::MusteriSiparisi;
    print::Report report;
    report.setName(siparis ? QStringLiteral("Müşteri Siparişi")
                           : QStringLiteral("Satış İrsaliyesi"));
    report.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    // Row 0 of the header result supplies the report variables, so [CARI_ISIM] and the other
    // header placeholders resolve from it.
    report.setVariables(veri.baslik, 0);
    report.setData(veri.kalemler, QStringLiteral("frxKalemler"));

    Band baslik(40);
    baslik.add(Item::text({0, 0, 190, 9}, siparis ? QStringLiteral("MÜŞTERİ SİPARİŞİ")
                                                  : QStringLiteral("SATIŞ İRSALİYESİ"))
                   .bold()
                   .size(14)
                   .align(Qt::AlignCenter));
    baslik.add(Item::line({0, 10}, {190, 10}));
    baslik.add(Item::text({0, 12, 120, 6}, QStringLiteral("[CARI_ISIM]")).bold().size(10));
    baslik.add(Item::text({0, 18, 120, 9}, QStringLiteral("[CARI_ADRES]")));
    baslik.add(Item::text({0, 27, 120, 5}, QStringLiteral("[CARI_ILCE] / [CARI_IL]")));
    baslik.add(Item::text({0, 32, 120, 5}, QStringLiteral("[VERGI_DAIRESI] [VERGI_NUMARASI]")));
    baslik.add(Item::text({125, 12, 65, 5}, QStringLiteral("Belge No  : [FATIRS_NO]")).bold());
    baslik.add(Item::text({125, 17, 65, 5}, QStringLiteral("Tarih       : [TARIH|dd.MM.yyyy]")));
    baslik.add(Item::text({125, 22, 65, 5}, QStringLiteral("Cari Kodu : [CARI_KODU]")));
    baslik.add(Item::text({125, 27, 65, 5}, QStringLiteral("Plasiyer    : [PLA_KODU]")));
    baslik.add(Item::text({125, 32, 65, 5}, QStringLiteral("Açıklama  : [ACIKLAMA]")));
    report.setPageHeader(baslik);

    // The columns tile the 190-wide band exactly: 0+32, 32+62, 94+16, 110+22, 132+12, 144+22,
    // 166+24 = 190. sayi marks the numeric ones.
    const struct
    {
        double x;
        double w;
        const char *baslik;
        const char *alan;
        bool sayi;
    } kolonlar[] = {
        {0, 32, "Stok Kodu", "[STOK_KODU]", false},
        {32, 62, "Stok Adı", "[STOK_ADI]", false},
        {94, 16, "Miktar", "[STHAR_GCMIK|%g]", true},
        {110, 22, "Brüt Fiyat", "[STHAR_BF|%2.2n]", true},
        {132, 12, "İsk 1", "[ISK1|%g]", true},
        {144, 22, "Net Fiyat", "[STHAR_NF|%2.2n]", true},
        {166, 24, "Tutar", "[TUTAR|%2.2n]", true},
    };
    Band kolonBasligi(6);
    Band satir(5.5);
    for (const auto &k : kolonlar) {
        // Numeric columns are right-aligned in both the title cell and the data cell, so figures
        // sit under their titles.
        const Qt::Alignment hiza = (k.sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        kolonBasligi.add(Item::text({k.x, 0, k.w, 6}, QString::fromUtf8(k.baslik))
                             .bold()
                             .fill(QColor(225, 225, 225))
                             .align(hiza));
        // Data cells are 5.5 high to match the satir band and do not wrap.
        satir.add(
            Item::text({k.x, 0, k.w, 5.5}, QString::fromUtf8(k.alan)).wordWrap(false).align(hiza));
    }
    report.setColumnHeader(kolonBasligi);
    report.setMasterData(satir);

    // The totals come from the header's own columns, not summed from the lines. Each has a bold
    // label at x 120 and a right-aligned value at x 160, on rows 5 apart.
    Band toplam(24);
    const struct
    {
        double y;
        const char *ad;
        const char *alan;
    } toplamlar[] = {{2, "Brüt Tutar", "[BRUTTUTAR|%2.2n]"},
                     {7, "İskonto", "[SAT_ISKT|%2.2n]"},
                     {12, "KDV", "[KDV|%2.2n]"},
                     {17, "Genel Toplam", "[GENELTOPLAM|%2.2n]"}};
    for (const auto &t : toplamlar) {
        toplam.add(Item::text({120, t.y, 40, 5}, QString::fromUtf8(t.ad)).bold());
        toplam.add(Item::text({160, t.y, 30, 5}, QString::fromUtf8(t.alan))
                       .align(Qt::AlignRight | Qt::AlignVCenter));
    }
    report.setMasterFooter(toplam);

    Band sayfaAlti(6);
    sayfaAlti.add(Item::text({0, 0, 190, 6}, QStringLiteral("Sayfa [Page#] / [TotalPages#]"))
                      .align(Qt::AlignRight | Qt::AlignVCenter));
    report.setPageFooter(sayfaAlti);
    return report;
}

void belgeyiBas(const BelgeBaskiVerisi &veri, BaskiHedefi hedef, const QString &pdfDosyasi)
{
    const print::Report report = belgeRaporu(veri);
    // Each target returns from its case; only the PDF target reports a failure, as ErpHatasi
    // carrying the writer's text.
    switch (hedef) {
    case BaskiHedefi::Onizleme:
        print::ShowReport(report, QApplication::activeWindow());
        return;
    case BaskiHedefi::Yazici: {
        // Printing goes through a ReportPreview's print().
        print::ReportPreview preview(report, QApplication::activeWindow());
        preview.print();
        return;
    }
    case BaskiHedefi::Pdf: {
        QString hata;
        // The PDF is written from the laid-out report without any window; hata receives the
        // writer's message when it fails.
        if (!print::writePdf(print::layoutReport(report), pdfDosyasi, &hata))
            throw ErpHatasi(hata);
        return;
    }
    }
}

} // namespace erp::gomulu
