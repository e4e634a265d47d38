/*
 * Prints an order control slip for a waybill. kontrolFisiVerisi gathers the header, the lines, the
 * related order numbers and an order date through the dbNetsis connection. kontrolFisiRaporu lays
 * this data out as an A4 report. kontrolFisiniBas sends the report to preview, printer or PDF.
 * KontrolFisiBas is the session-level entry point: it opens the connection, picks the printing
 * user's name and warns when the waybill header is not found, and it always prints.
 */
#include "kontrolfisi.h"

#include "core/datalistemodul.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/messages.h"

#include <stdexcept>

namespace {

// The left outer joins keep the waybill header even when its customer or extra-explanation row is
// missing; those fields then come back null and print empty.
QString baslikSql()
{
    return QStringLiteral(
        "SELECT     dbo.TBLFATUIRS.FATIRS_NO, dbo.TBLFATUIRS.CARI_KODU, dbo.TBLFATUIRS.TARIH, "
        "dbo.TBLFATUIRS.KDV, dbo.TBLCASABIT.CARI_ISIM, dbo.TBLCASABIT.CARI_ILCE, "
        "dbo.TBLCASABIT.CARI_IL, dbo.TBLCASABIT.CARI_ADRES, dbo.TBLCASABIT.CARI_TEL, "
        "dbo.TBLFATUIRS.PLA_KODU, dbo.TBLFATUEK.ACIK4, dbo.TBLFATUEK.ACIK8, "
        "dbo.TBLFATUEK.ACIK9, dbo.TBLFATUEK.ACIK10 FROM dbo.TBLFATUIRS LEFT OUTER JOIN "
        "dbo.TBLCASABIT ON dbo.TBLCASABIT.CARI_KOD = dbo.TBLFATUIRS.CARI_KODU LEFT OUTER JOIN "
        "dbo.TBLFATUEK ON dbo.TBLFATUEK.FATIRSNO = dbo.TBLFATUIRS.FATIRS_NO AND "
        "dbo.TBLFATUEK.CKOD = dbo.TBLFATUIRS.CARI_KODU AND dbo.TBLFATUEK.FKOD = '3' "
        "WHERE     (dbo.TBLFATUIRS.FTIRSIP = '3') AND FATIRS_NO=:FATIRS_NO AND "
        "CARI_KODU=:CARI_KODU");
}

// BAKIYE adds the line's quantity back onto the depot balance, with a missing balance counted as
// 0; e.g. a DEPO1 of 5 and a line of 3 give 8. Rows are sorted by KULL1S (the Raf column) and then
// by stock code.
QString satirSql()
{
    return QStringLiteral(
        "SELECT dbo.TBLSTHAR.STOK_KODU, dbo.ZELKOR_VW_STOKSABIT.URETICI_KODU, "
        "dbo.ZELKOR_VW_STOKSABIT.STOK_ADI, dbo.ZELKOR_VW_STOKSABIT.GRUP_KODU, "
        "dbo.TBLSTHAR.STHAR_GCMIK, dbo.ZELKOR_VW_STOKSABIT.KULL1S, dbo.TBLSTHAR.EKALAN, "
        "(ISNULL(dbo.ZELKOR_VW_STOKBAKIYE.DEPO1, 0) + dbo.TBLSTHAR.STHAR_GCMIK) AS BAKIYE "
        "FROM dbo.TBLSTHAR LEFT OUTER JOIN dbo.ZELKOR_VW_STOKSABIT ON "
        "dbo.ZELKOR_VW_STOKSABIT.STOK_KODU = dbo.TBLSTHAR.STOK_KODU LEFT OUTER JOIN "
        "dbo.ZELKOR_VW_STOKBAKIYE ON dbo.ZELKOR_VW_STOKBAKIYE.STOK_KODU = dbo.TBLSTHAR.STOK_KODU "
        "WHERE   (dbo.TBLSTHAR.STHAR_HTUR = 'H') AND (STHAR_GCKOD='C') AND  FISNO=:FISNO AND "
        "STHAR_CARIKOD=:STHAR_CARIKOD ORDER BY dbo.ZELKOR_VW_STOKSABIT.KULL1S, "
        "dbo.TBLSTHAR.STOK_KODU");
}

} // namespace

std::optional<KontrolFisiVerisi> kontrolFisiVerisi(db::Connection &dbNetsis, const QString &belgeNo,
                                                   const QString &cariKodu, const QString &yazdiran)
{
    KontrolFisiVerisi veri;
    veri.baslik = dbNetsis.query(baslikSql(), {{QStringLiteral("FATIRS_NO"), belgeNo},
                                               {QStringLiteral("CARI_KODU"), cariKodu}});
    // Without a header, the function returns no data and runs none of the further queries.
    if (veri.baslik.isEmpty())
        return std::nullopt;
    // The same document and customer parameters are reused for the lines query and the
    // order-number query.
    const db::Params satirParametreleri{{QStringLiteral("FISNO"), belgeNo},
                                        {QStringLiteral("STHAR_CARIKOD"), cariKodu}};
    veri.satirlar = dbNetsis.query(satirSql(), satirParametreleri);

    const db::ResultSet siparisler = dbNetsis.query(
        QStringLiteral("SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  "
                       "AND  FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM "
                       "ORDER BY STHAR_SIPNUM "),
        satirParametreleri);
    // Numbers are trimmed and blanks are dropped before joining with spaces, e.g. rows " S1", "",
    // "S2" give "S1 S2".
    QStringList numaralar;
    for (int row = 0; row < siparisler.rowCount(); ++row) {
        const QString numara = siparisler.value(row, 0).toString().trimmed();
        if (!numara.isEmpty())
            numaralar << numara;
    }
    veri.siparisNumaralari = numaralar.join(QLatin1Char(' '));
    // Only the last number in the ordered list is looked up. The parameter contains no wildcard,
    // so the LIKE matches it as written.
    if (!numaralar.isEmpty()) {
        const db::ResultSet tarih =
            dbNetsis.query(QStringLiteral("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO LIKE "
                                          ":ENTEGRENO"),
                           {{QStringLiteral("ENTEGRENO"), numaralar.last()}});
        // If the order is not found, siparisTarihi stays empty and the slip shows empty
        // parentheses.
        if (!tarih.isEmpty()) {
            veri.siparisTarihi =
                tarih.value(0, 0).toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
    }
    veri.yazdiran = yazdiran;
    return veri;
}

void KontrolFisiBas(Session &session, const QString &belgeNo, const QString &cariKodu,
                    QWidget *parent)
{
    TDataListeModul *dm = session.DataListeModul;
    // The function returns without a message when there is no data module or the connection cannot
    // be opened.
    if (!dm || !dm->NetsisAc())
        return;
    // The printing user's name is the user code, or the representative code when the user code is
    // empty.
    const TProgramUser &user = *session.ProgramUser;
    const std::optional<KontrolFisiVerisi> veri =
        kontrolFisiVerisi(dm->dbNetsis(), belgeNo, cariKodu,
                          user.KullaniciKodu.isEmpty() ? user.PlasiyerKodu : user.KullaniciKodu);
    if (!veri) {
        ShowUyari(QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."), 1);
        return;
    }
    // This entry point always prints straight to the printer, without a preview or a PDF file.
    kontrolFisiniBas(*veri, erp::BaskiHedefi::Yazici, QString(), parent);
}

print::Report kontrolFisiRaporu(const KontrolFisiVerisi &veri)
{
    using print::Band;
    using print::Item;
    print::Report report;
    report.setName(QStringLiteral("Sipariş Kontrol Fişi"));
    report.setPage(QPageSize::A4, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10));
    // The header's first row becomes report variables, which the bracketed placeholders such as
    // [CARI_ISIM] below read.
    report.setVariables(veri.baslik, 0);
    report.setVariable(QStringLiteral("SiparisNumaralari"), veri.siparisNumaralari);
    report.setVariable(QStringLiteral("SiparisTarihi"), veri.siparisTarihi);
    report.setVariable(QStringLiteral("Yazdiran"), veri.yazdiran);
    // The slip lines are bound as the report's data under the name frxKontrolFisi, and the master
    // data band repeats once per line.
    report.setData(veri.satirlar, QStringLiteral("frxKontrolFisi"));

    // Items span 0 to 190 across the page, the A4 width of 210 less the two margins of 10.
    Band baslik(47);
    baslik.add(Item::text({0, 0, 190, 9}, QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ"))
                   .bold()
                   .size(14)
                   .align(Qt::AlignCenter));
    baslik.add(Item::line({0, 10}, {190, 10}));
    baslik.add(Item::text({0, 12, 120, 6}, QStringLiteral("[CARI_ISIM]")).bold().size(10));
    baslik.add(Item::text({0, 18, 120, 9}, QStringLiteral("[CARI_ADRES]")));
    baslik.add(Item::text({0, 27, 120, 5}, QStringLiteral("[CARI_ILCE] / [CARI_IL]")));
    baslik.add(Item::text({0, 32, 120, 5}, QStringLiteral("PLASİYER   :  [PLA_KODU]")).bold());
    baslik.add(Item::text({125, 12, 65, 5}, QStringLiteral("Tarih       : [TARIH|dd.MM.yyyy]")));
    baslik.add(Item::text({125, 17, 65, 5}, QStringLiteral("Cari Kodu : [CARI_KODU]")).bold());
    baslik.add(Item::text({125, 22, 65, 5}, QStringLiteral("Saat         : [Time|HH:mm:ss]")));
    baslik.add(Item::text({125, 27, 65, 5}, QStringLiteral("İrsaliye No : [FATIRS_NO]")));
    baslik.add(Item::text({125, 32, 65, 5}, QStringLiteral("Yazdıran    : [Yazdiran]")));
    baslik.add(Item::text({0, 38, 190, 9},
                          QStringLiteral("Siparişler : [SiparisNumaralari]   ([SiparisTarihi])"))
                   .size(8));
    report.setPageHeader(baslik);

    // Each entry gives the header cell and the data cell the same x and width, so they line up;
    // e.g. Miktar covers 32 to 46 and Stok Adı starts at 47.
    const struct
    {
        double x;
        double w;
        const char *baslik;
        const char *alan;
        Qt::Alignment hiza;
    } kolonlar[] = {
        {0, 32, "Stok Kodu", "[STOK_KODU]", Qt::AlignLeft},
        {32, 14, "Miktar", "[STHAR_GCMIK|%g]", Qt::AlignRight},
        {47, 62, "Stok Adı", "[STOK_ADI]", Qt::AlignLeft},
        {109, 24, "Marka", "[GRUP_KODU]", Qt::AlignLeft},
        {133, 25, "Açıklama", "[EKALAN]", Qt::AlignLeft},
        {158, 14, "Bakiye", "[BAKIYE|%g]", Qt::AlignRight},
        {173, 17, "Raf", "[KULL1S]", Qt::AlignLeft},
    };
    Band kolonBasligi(6);
    Band satir(5.5);
    for (const auto &k : kolonlar) {
        kolonBasligi.add(Item::text({k.x, 0, k.w, 6}, QString::fromUtf8(k.baslik))
                             .bold()
                             .fill(QColor(225, 225, 225))
                             .align(k.hiza | Qt::AlignVCenter));
        // With word wrap off, long values are cut off instead of wrapping, so each row keeps its
        // fixed height of 5.5.
        satir.add(Item::text({k.x, 0, k.w, 5.5}, QString::fromUtf8(k.alan))
                      .wordWrap(false)
                      .align(k.hiza | Qt::AlignVCenter));
    }
    // A thin grey line is drawn at the bottom of every row to separate the lines.
    satir.add(
        Item::line({0, 5.5}, {190, 5.5}, 0.25).frame(Qt::BottomEdge, 0.25, QColor(170, 170, 170)));
    report.setColumnHeader(kolonBasligi);
    report.setMasterData(satir);

    // The notes band prints once after all lines. Its text can grow beyond 17 when the four
    // explanations need more height.
    Band notlar(24);
    notlar.add(Item::text({0, 2, 190, 5}, QStringLiteral("NOTLAR:")).bold());
    notlar.add(Item::text({0, 7, 190, 17}, QStringLiteral("[ACIK4]\n[ACIK8]\n[ACIK9]\n[ACIK10]"))
                   .canGrow()
                   .align(Qt::AlignLeft | Qt::AlignTop));
    report.setMasterFooter(notlar);

    // The page number and the total page count are filled in by the report engine on every page.
    Band sayfaAlti(6);
    sayfaAlti.add(Item::text({0, 0, 190, 6}, QStringLiteral("Sayfa [Page#] / [TotalPages#]"))
                      .align(Qt::AlignRight | Qt::AlignVCenter));
    report.setPageFooter(sayfaAlti);
    return report;
}

void kontrolFisiniBas(const KontrolFisiVerisi &veri, erp::BaskiHedefi hedef,
                      const QString &pdfDosyasi, QWidget *parent)
{
    const print::Report report = kontrolFisiRaporu(veri);
    switch (hedef) {
    case erp::BaskiHedefi::Onizleme:
        print::ShowReport(report, parent);
        return;
    case erp::BaskiHedefi::Yazici: {
        // The preview object is only built to print; it is not shown to the user.
        print::ReportPreview preview(report, parent);
        preview.print();
        return;
    }
    case erp::BaskiHedefi::Pdf: {
        QString hata;
        // A failed layout or write is raised as std::runtime_error carrying the writer's message,
        // so the caller must handle it.
        if (!print::writePdf(print::layoutReport(report), pdfDosyasi, &hata))
            throw std::runtime_error(hata.toStdString());
        return;
    }
    }
}
