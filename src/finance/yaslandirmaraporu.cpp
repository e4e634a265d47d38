/*
 * Builds and shows the printed aging statement of one account. YaslandirmaRaporu calls
 * ap_GetYaslandirma and warns and stops when no rows come back. Otherwise it gathers the
 * procedure's output parameters and the last row's TOPLAM into a YaslandirmaBasligi.
 * yaslandirmaRaporu turns those rows and that header into an A4 portrait layout: report variables
 * carry the header values, one data band is laid out from the kolonlar table, and a footer repeats
 * the total debt and delay days. The finished report is previewed over the given parent.
 */
#include "yaslandirmaraporu.h"

#include "core/datalistemodul.h"
#include "core/properties.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/messages.h"

#include <optional>

using namespace print;

namespace {

// Number format shared by the footer's debt total and the two amount columns of kolonlar.
const QString tutar = QStringLiteral("%2.2n");

// Each entry gives a left edge, a width, a caption, a field expression and an optional format.
// Each column starts where the previous one ends: 0+20=20, 20+30=50, and so on up to 166+24=190.
// The footer below uses the same edges: its line runs from 132 to 190, and its totals sit at 132
// and 154, under Tutar and Gün.
const RaporKolonu kolonlar[] = {
    {0, 20, "Tarih", "[tarih|dd.MM.yyyy]"},
    {20, 30, "Fiş No", "[fisno]"},
    {50, 62, "Açıklama", "[aciklama]"},
    {112, 20, "Vade Tarihi", "[vade|dd.MM.yyyy]"},
    {132, 22, "Tutar", "[TUTAR]", "%2.2n"},
    {154, 12, "Gün", "[gun]", "%g"},
    {166, 24, "Tutar", "[TOPLAM]", "%2.2n"},
};

// A date output: a date, or the database's date text.
std::optional<QDate> tarihDegeri(const QVariant &value)
{
    // Typed date values are used directly, and an invalid one gives no date. Any other value is
    // read as text, and only its first ten characters are parsed as yyyy-MM-dd, so a trailing time
    // part is ignored.
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDate().isValid() ? std::optional<QDate>(value.toDate()) : std::nullopt;
    const QString text = value.toString().trimmed();
    QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

// Pure layout step that does not touch the database. The variable names set here (KOSUL, CariGun,
// BorcToplami, OdemeTarihi) are the ones the footer's bracketed expressions refer to.
Report yaslandirmaRaporu(const db::ResultSet &rows, const YaslandirmaBasligi &baslik)
{
    Report report;
    report.setName(QStringLiteral("Yaşlandırma"));
    report.setPage(QPageSize::A4, QPageLayout::Portrait, {10, 10, 10, 10});
    report.setData(rows, QStringLiteral("frxCariHareket"));
    // The account's header variables and the title band come from the statement print's shared
    // helpers, so both prints show the account the same way.
    cariBaslikDegiskenleri(report, baslik.cari);
    report.setVariable(QStringLiteral("KOSUL"), baslik.kosul);
    report.setVariable(QStringLiteral("CariGun"), QString::number(baslik.gecikmeGun));
    report.setVariable(QStringLiteral("BorcToplami"), raporTutari(baslik.borcToplami));
    report.setVariable(QStringLiteral("OdemeTarihi"),
                       baslik.odemeTarihi.toString(QStringLiteral("dd.MM.yyyy")));
    report.setReportTitle(cariBaslikBandi(true));

    Band header(6);
    Band data(5);
    // Fills the column-header band and the data band from kolonlar, so captions and values line up
    // on the same edges.
    kolonBantlari(kolonlar, header, 0, data);
    report.setColumnHeader(header);
    report.setMasterData(data);

    // Height 20 holds the rule at 0.5, the bold totals at 1 to 6, and the two text lines at 8 to
    // 13 and 13 to 18.
    Band footer(20);
    footer.add(Item::line({132, 0.5}, {190, 0.5}));
    footer.add(Item::text({132, 1, 22, 5}, QStringLiteral("[BorcToplami]"))
                   .bold()
                   .size(8)
                   .format(tutar)
                   .align(Qt::AlignRight | Qt::AlignVCenter));
    footer.add(Item::text({154, 1, 12, 5}, QStringLiteral("[CariGun]"))
                   .bold()
                   .size(8)
                   .align(Qt::AlignRight | Qt::AlignVCenter));
    footer.add(Item::text({60, 8, 130, 5},
                          QStringLiteral("Toplam Gecikme Günü               : [CariGun]"))
                   .size(8));
    footer.add(Item::text({60, 13, 130, 5},
                          QStringLiteral("Kabul Edilebilir Ödeme Tarihi    : [OdemeTarihi]"))
                   .size(8));
    report.setMasterFooter(footer);
    report.setPageFooter(sayfaAltligi());
    return report;
}

// Nothing happens without a data module or an open session. The parameter list below is read back
// by position after the call, so its order must stay: index 1 is the delay, 2 the payment date, 3
// to 7 the account's details and 8 the condition code.
void YaslandirmaRaporu(Session &session, const QString &ACariKodu, QWidget *parent)
{
    TDataListeModul *dm = session.DataListeModul;
    if (!dm || !session.SessionOpen)
        return;
    // Builds a string output parameter of the given size.
    const auto metin = [](const char *name, int size) {
        return db::ProcParam::out(QLatin1String(name), QMetaType(QMetaType::QString), size);
    };
    db::ProcParams params{
        db::ProcParam::in(QStringLiteral("@CARIKOD"), ACariKodu),
        db::ProcParam::out(QStringLiteral("@GECIKMEGUN"), QMetaType(QMetaType::Int)),
        db::ProcParam::out(QStringLiteral("@ODEMEVADE"), QMetaType(QMetaType::QDate)),
        metin("@CARIISIM", 100),
        metin("@CARIADRES", 100),
        metin("@CARIL", 30),
        metin("@CARIILCE", 30),
        metin("@CARITEL", 30),
        metin("@CARIKOSULKOD", 12),
    };
    const db::ResultSet rows =
        dm->dbSirket().callProcedure(QStringLiteral("ap_GetYaslandirma"), params, 90);
    // An empty result means no open items, so only the notice is shown and no report is built.
    if (rows.isEmpty()) {
        ShowUyari(QStringLiteral("Müşterinin borcu bulunmamaktadır."), 0);
        return;
    }
    YaslandirmaBasligi baslik;
    bool gunOk = false;
    // Both outputs must be usable. The null test keeps a missing delay from being taken as a
    // number.
    const int gun = params.at(1).value.toInt(&gunOk);
    const std::optional<QDate> odeme = tarihDegeri(params.at(2).value);
    if (gunOk && odeme && !params.at(1).value.isNull()) {
        baslik.gecikmeGun = gun;
        baslik.odemeTarihi = *odeme;
    } else {
        // The report is still shown after this warning. The delay then prints 0, and the payment
        // date prints as an empty string because an invalid QDate formats to empty text.
        ShowUyari(QStringLiteral("Hata : ") +
                      QStringLiteral("Çıkış parametreleri okunamadı (@GECIKMEGUN, @ODEMEVADE)."),
                  1);
    }
    baslik.cari = {session.Properties->FirmaUnvan,     ACariKodu,
                   params.at(3).value.toString(),      params.at(4).value.toString(),
                   params.at(5).value.toString(),      params.at(6).value.toString(),
                   params.at(7).value.toString()};
    // Only a representative user sees the condition code. For other users kosul stays empty.
    if (session.ProgramUser->isRepresentative())
        baslik.kosul = params.at(8).value.toString();
    // Rows are known to be non-empty here, so the last index is valid. The last row's TOPLAM is
    // taken as the total debt.
    baslik.borcToplami = rows.value(rows.rowCount() - 1, QStringLiteral("TOPLAM")).toDouble();
    ShowReport(yaslandirmaRaporu(rows, baslik), parent);
}
