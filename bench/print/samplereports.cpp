/*
 * Builds the sample data and reports used by the print benchmark and preview demo. statementRows
 * generates deterministic account movements with a running balance. sampleStatement binds those
 * rows to a report with a title, a shaded column header, a master band, a per-month group footer,
 * a grand-total summary and a page footer. sampleReceipts and sampleFirm give a single receipt row
 * and the distributor details, which callers pass together to makbuzRaporu.
 */
#include "samplereports.h"

#include "server/demo/generator/demopictures.h"

#include <QDateTime>

#include <tuple>

using namespace print;

namespace {

// Every third row, starting at row 0, is a credit; the others are debits. BAKIYE carries the
// running sum of debit minus credit, so the last row's balance is the net of all rows.
db::ResultSet statementRows(int count)
{
    db::ResultSet rows({u"TARIH"_qs, u"AY"_qs, u"BELGE_NO"_qs, u"ACIKLAMA"_qs, u"VADE_TARIHI"_qs,
                        u"BORC"_qs, u"ALACAK"_qs, u"BAKIYE"_qs});
    rows.reserve(count);
    const QDate start(2023, 1, 2);
    double balance = 0;
    for (int row = 0; row < count; ++row) {
        // Spreads the rows over about three years. Example: with count 1000 the divisor is 333, so
        // row 999 falls 999 * 365 / 333 = 1095 days after the start. qMax keeps the divisor at
        // least 1 when count is below 3.
        const QDate date = start.addDays(row * 365 / qMax(1, count / 3));
        // Example: row 1 is a debit of 37.45, row 3 a credit of 159.1, and row 0 a credit of 0.1.
        const double debit = row % 3 ? (row * 37 % 10000) + 0.45 : 0.0;
        const double credit = row % 3 ? 0.0 : (row * 53 % 8000) + 0.1;
        balance += debit - credit;
        // AY, as "yyyy-MM", is the month group key. BELGE_NO is zero-padded to eight digits, so
        // row 0 gives FTR00000001. The descriptions carry Turkish letters and a dash for the fonts
        // to render.
        rows.appendRow({QDateTime(date, QTime(0, 0)), date.toString(u"yyyy-MM"_qs),
                        QStringLiteral("FTR%1").arg(row + 1, 8, 10, QLatin1Char('0')),
                        row % 3 ? QStringLiteral("Satış faturası %1 — şğüıöç").arg(row)
                                : QStringLiteral("Havale / EFT tahsilatı %1").arg(row),
                        QDateTime(date.addDays(60), QTime(0, 0)), debit, credit, balance});
    }
    return rows;
}

} // namespace

// The seven columns tile the 190-wide page with no gaps: 0+20, 20+25, 45+55, 100+20, 120+23,
// 143+23 and 166+24, which ends at 190, the width of the title and footer items.
Report sampleStatement(int rowCount)
{
    const db::ResultSet rows = statementRows(rowCount);
    Report report;
    report.setName(u"Cari Hesap Ekstresi"_qs);
    report.setData(rows, u"frxGecenSene"_qs);
    report.setVariable(u"FirmaUnvan"_qs, u"KESTRAVA OTOMOTİV"_qs);
    report.setVariable(u"CariKod"_qs, u"120.34.001"_qs);
    report.setVariable(u"CariIsim"_qs, u"ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ."_qs);

    Band title(24);
    title.add(
        Item::text({0, 0, 190, 8}, u"[FirmaUnvan]"_qs).bold().size(13).align(Qt::AlignHCenter));
    title.add(Item::text({0, 10, 120, 5}, u"Kod        : [CariKod]"_qs));
    title.add(Item::text({0, 15, 120, 5}, u"Sayın     : [CariIsim]"_qs));
    report.setReportTitle(title);

    const QColor shade(225, 225, 225);
    // One entry per column: its x position, width, caption, and whether the caption aligns right.
    // Only the three amount columns align right, matching the data band below.
    const struct
    {
        double x, w;
        QString caption;
        bool right;
    } columns[] = {{0, 20, u"Tarih"_qs, false},     {20, 25, u"Fiş No"_qs, false},
                   {45, 55, u"Açıklama"_qs, false}, {100, 20, u"Vade Tarihi"_qs, false},
                   {120, 23, u"Borç"_qs, true},     {143, 23, u"Alacak"_qs, true},
                   {166, 24, u"Bakiye"_qs, true}};
    Band header(6);
    for (const auto &c : columns) {
        header.add(Item::text({c.x, 0, c.w, 6}, c.caption)
                       .bold()
                       .size(8)
                       .fill(shade)
                       .frame(Qt::TopEdge | Qt::BottomEdge)
                       .align(c.right ? Qt::AlignRight : Qt::AlignLeft));
    }
    report.setColumnHeader(header);

    // The band is as tall as its items. Long descriptions are not word-wrapped inside the fixed
    // 4.5 height.
    Band data(4.5);
    data.add(Item::text({0, 0, 20, 4.5}, u"[TARIH]"_qs).size(8));
    data.add(Item::text({20, 0, 25, 4.5}, u"[BELGE_NO]"_qs).size(8));
    data.add(Item::text({45, 0, 55, 4.5}, u"[ACIKLAMA]"_qs).size(8).wordWrap(false));
    // Only the due date gets an explicit dd.MM.yyyy format; TARIH is printed as given.
    data.add(Item::text({100, 0, 20, 4.5}, u"[VADE_TARIHI|dd.MM.yyyy]"_qs).size(8));
    // The three amount columns share one style: size 8, "%2.2n" format and right alignment, at the
    // same x and width as their header captions.
    for (const auto &[x, w, field] :
         {std::tuple{120.0, 23.0, u"BORC"_qs}, std::tuple{143.0, 23.0, u"ALACAK"_qs},
          std::tuple{166.0, 24.0, u"BAKIYE"_qs}}) {
        data.add(Item::text({x, 0, w, 4.5}, u'[' + field + u']')
                     .size(8)
                     .format(u"%2.2n"_qs)
                     .align(Qt::AlignRight));
    }
    report.setMasterData(data);

    // Rows are generated in date order, so each "yyyy-MM" value forms one contiguous run and gives
    // one footer per month.
    Group month;
    month.field = u"AY"_qs;
    month.footer = Band(6);
    month.footer->add(Item::line({0, 0.5}, {190, 0.5}));
    // The month footer prints the month key and the row count under the description column, and
    // the debit and credit sums under their own columns.
    month.footer->add(
        Item::text({45, 1, 75, 5}, u"[AY] toplamı ([COUNT()] hareket)"_qs).size(8).italic());
    month.footer->add(
        Item::text({120, 1, 23, 5}, u"[SUM(BORC)|%2.2n]"_qs).size(8).bold().align(Qt::AlignRight));
    month.footer->add(Item::text({143, 1, 23, 5}, u"[SUM(ALACAK)|%2.2n]"_qs)
                          .size(8)
                          .bold()
                          .align(Qt::AlignRight));
    report.addGroup(month);

    // Grand totals cover only debit and credit. A sum of the running balance would have no
    // meaning.
    Band summary(8);
    summary.add(Item::text({45, 1, 75, 6}, u"Genel Toplam"_qs).bold());
    summary.add(Item::text({120, 1, 23, 6}, u"[SUM(BORC)|%2.2n]"_qs)
                    .bold()
                    .align(Qt::AlignRight)
                    .frame(Qt::TopEdge));
    summary.add(Item::text({143, 1, 23, 6}, u"[SUM(ALACAK)|%2.2n]"_qs)
                    .bold()
                    .align(Qt::AlignRight)
                    .frame(Qt::TopEdge));
    report.setSummary(summary);

    // Page number and total pages, right-aligned across the full width.
    Band footer(6);
    footer.add(Item::text({0, 0, 190, 6}, u"Sayfa [Page#] / [TotalPages#]"_qs)
                   .size(8)
                   .align(Qt::AlignRight));
    report.setPageFooter(footer);
    return report;
}

// The receipt's column names. The single row holds a masked card number and a commissioned amount
// above the plain TUTAR.
db::ResultSet sampleReceipts()
{
    db::ResultSet receipt({u"CARI_KOD"_qs, u"CARI_ISIM"_qs, u"ISLEMTARIHI"_qs, u"BANKAADI"_qs,
                           u"TAKSITSAYISI"_qs, u"KARTUZERINDEKIISIM"_qs, u"KARTNO"_qs,
                           u"ONAYKODU"_qs, u"IPADRES"_qs, u"TUTAR"_qs, u"ISLEMNO"_qs,
                           u"KOMISYONLUTUTAR"_qs});
    receipt.appendRow({u"120.34.001"_qs, u"ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ."_qs,
                       QDateTime(QDate(2024, 5, 3), QTime(16, 42)), u"Garanti BBVA"_qs, 3,
                       u"AYŞE IŞIK ÇAĞLAR"_qs, u"5571 13** **** 9876"_qs, u"A7K2Q9"_qs,
                       u"85.105.33.2"_qs, 12345.67, u"20240503-0042"_qs, 12839.50});
    return receipt;
}

// The firm's address, phone and the demo logo SVG for the receipt header.
MakbuzFirma sampleFirm()
{
    MakbuzFirma firma;
    firma.adres = u"Atatürk Sanayi Sitesi 4. Cadde No: 12, 34490 Başakşehir / İSTANBUL"_qs;
    firma.telefon = u"0212 555 01 23"_qs;
    firma.logo = server::demo::demoLogoSvg();
    return firma;
}
