/*
 * Tests the report engine end to end: helpers build a db::ResultSet and a Report made of bands and
 * items, layoutReport turns that report into a Document of pages with positioned elements, and the
 * tests check the page texts and geometry of that document. writePdf and ReportPreview then render
 * the same kind of document, and the resulting PDF files are read back through pdfreader, which
 * runs the poppler command-line tools, so those tools must be installed. formatValue is checked on
 * its own through a data-driven table. The preview's file, printer and page-setup dialogs are
 * replaced by AnsweringDialogs via setPreviewDialogs, and RecordingPresenter collects the messages
 * the preview shows.
 */
#include "pdfreader.h"

#include "platform/db/resultset.h"
#include "platform/print/report.h"
#include "platform/print/reportdocument.h"
#include "platform/print/reportformat.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/recordingpresenter.h"

#include <QBuffer>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace print;

namespace {

// A list of `rows` numbered rows with a group code every `perGroup` rows, an amount and a
// name; 5 mm a row.
db::ResultSet numberedRows(int rows, int perGroup = 1000000)
{
    // The columns are KOD, GRUP, ADI and TUTAR, in that order; the bands of listing refer to them
    // by name.
    db::ResultSet result({u"KOD"_qs, u"GRUP"_qs, u"ADI"_qs, u"TUTAR"_qs});
    for (int row = 0; row < rows; ++row) {
        // Row 0 gives code "K0001", group "G1" (with the default perGroup), name "Ürün 1 şğıİÖÇ"
        // and amount 1000.5; row 50 gives "K0051" and 51025.5, which prints as "51.025,50" under
        // %2.2n.
        result.appendRow({QStringLiteral("K%1").arg(row + 1, 4, 10, QLatin1Char('0')),
                          QStringLiteral("G%1").arg(row / perGroup + 1),
                          QStringLiteral("Ürün %1 şğıİÖÇ").arg(row + 1), (row + 1) * 1000.5});
    }
    return result;
}

Band pageFooter()
{
    // A 6 mm band with one right-aligned text across the full 190 mm width; [Page#] and
    // [TotalPages#] are filled in per page, so the first of three pages reads "Sayfa 1 / 3".
    Band footer(6);
    footer.add(
        Item::text({0, 0, 190, 6}, u"Sayfa [Page#] / [TotalPages#]"_qs).align(Qt::AlignRight));
    return footer;
}

// A listing of the rows with a title, a column header and the page numbers at the bottom.
Report listing(const db::ResultSet &rows)
{
    Report report;
    report.setName(u"Deneme Listesi"_qs);
    // The rows are registered under the name "frxListe", so an item can refer to a column either
    // bare, as [KOD], or qualified, as [frxListe."ADI"].
    report.setData(rows, u"frxListe"_qs);
    Band title(12);
    title.add(Item::text({0, 0, 190, 10}, u"DENEME LİSTESİ"_qs).bold().size(14));
    report.setReportTitle(title);
    Band header(6);
    header.add(Item::text({0, 0, 30, 6}, u"Kod"_qs).bold().fill(QColor(220, 220, 220)));
    header.add(Item::text({30, 0, 120, 6}, u"Ürün Adı"_qs).bold().fill(QColor(220, 220, 220)));
    header.add(Item::text({150, 0, 40, 6}, u"Tutar"_qs).bold().align(Qt::AlignRight));
    // The column header is repeated at the top of every page, while the title prints only on the
    // first page (both are checked in threePagesNumbered).
    report.setColumnHeader(header);
    Band data(5);
    data.add(Item::text({0, 0, 30, 5}, u"[KOD]"_qs));
    data.add(Item::text({30, 0, 120, 5}, u"[frxListe.\"ADI\"]"_qs));
    // "%2.2n" adds thousands grouping and two decimals: 1000.5 prints as "1.000,50".
    data.add(Item::text({150, 0, 40, 5}, u"[TUTAR]"_qs).format(u"%2.2n"_qs).align(Qt::AlignRight));
    report.setMasterData(data);
    report.setPageFooter(pageFooter());
    return report;
}

// Returns the 1-based number of the first page that has an element whose text equals the given
// text exactly, or 0 if there is none. Because the match is exact, "Grup G3" and "Grup G3 sonu"
// are told apart.
int pageOf(const Document &document, const QString &text)
{
    for (int page = 0; page < document.pageCount(); ++page) {
        if (document.pageTexts(page).contains(text))
            return page + 1;
    }
    return 0;
}

// The text element of a page whose first line starts with the given text.
const PageElement *textElement(const Document &document, int page, const QString &start)
{
    for (const PageElement &e : document.pages.at(page).elements) {
        if (e.kind == PageElement::Kind::Text &&
            e.textLines(page + 1, 1).value(0).startsWith(start))
            return &e;
    }
    return nullptr;
}

// Answers the preview's dialogs without a user: it returns fixed file names, sends printing to a
// PDF file and sets the chosen orientation, and it counts every call in asked.
class AnsweringDialogs : public PreviewDialogs
{
public:
    QString pdfName;
    QString printFile;
    QPageLayout::Orientation orientation = QPageLayout::Landscape;
    int asked = 0;

    QString pdfFileName(QWidget *, const QString &) override
    {
        ++asked;
        return pdfName;
    }
    bool choosePrinter(QWidget *, QPrinter *printer) override
    {
        ++asked;
        // Printing goes to a PDF file rather than a device, so the printed pages can be read back
        // with pdfreader.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printFile);
        return true;
    }
    bool pageSetup(QWidget *, QPrinter *printer) override
    {
        ++asked;
        printer->setPageOrientation(orientation);
        return true;
    }
};

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void threePagesNumbered();
    void valuesPrintAsStored();
    void picturesAndEmptyReports();
    void groupsAndDetails();
    void keepTogetherMovesGroup();
    void grownTextPushesItemsAndSplitsOverPages();
    void pdfEmbedsTurkishFont();
    void previewNavigatesAndZooms();
    void previewExportsPrintsAndSetsUpPage();
    void previewReportsUnwritablePdf();
};

void TestPrint::formats_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // In "%w.pn" the thousands are grouped with '.' and ',' is the decimal mark; "%f" does not
    // group, "%g" drops trailing zeros and "%d" prints an integer.
    QTest::newRow("n grouping") << QVariant(1234.56) << u"%2.2n"_qs << u"1.234,56"_qs;
    QTest::newRow("n negative") << QVariant(-1234567.5) << u"%2.2n"_qs << u"-1.234.567,50"_qs;
    // 1.005 is stored as a double just below 1.005, so naive rounding to two places would give
    // "1,00"; the expected "1,01" means the formatter must round half up on the decimal value.
    QTest::newRow("n rounds half up") << QVariant(1.005) << u"%2.2n"_qs << u"1,01"_qs;
    QTest::newRow("n zero") << QVariant(0.0) << u"%2.2n"_qs << u"0,00"_qs;
    QTest::newRow("n with text") << QVariant(12.5) << u"%2.2n TL"_qs << u"12,50 TL"_qs;
    // Text that parses as a number, with either '.' or ',' as the decimal mark, is formatted like
    // a number; any other text passes through unchanged, as the "other text" and "pattern of text"
    // rows show.
    QTest::newRow("n of number text") << QVariant(u"1234.5"_qs) << u"%2.2n"_qs << u"1.234,50"_qs;
    QTest::newRow("n of comma text") << QVariant(u"-1234,5"_qs) << u"%2.2n"_qs << u"-1.234,50"_qs;
    QTest::newRow("n of other text") << QVariant(u"12 adet"_qs) << u"%2.2n"_qs << u"12 adet"_qs;
    QTest::newRow("n of integer") << QVariant(1500) << u"%2.2n"_qs << u"1.500,00"_qs;
    QTest::newRow("f no grouping") << QVariant(1234.5) << u"%2.2f"_qs << u"1234,50"_qs;
    QTest::newRow("g whole") << QVariant(3.0) << u"%g"_qs << u"3"_qs;
    QTest::newRow("g fraction") << QVariant(2.25) << u"%g"_qs << u"2,25"_qs;
    QTest::newRow("d") << QVariant(7.0) << u"%d"_qs << u"7"_qs;
    QTest::newRow("d padded") << QVariant(7) << u"%.3d"_qs << u"007"_qs;
    QTest::newRow("width pads") << QVariant(5) << u"%6.2n"_qs << u"  5,00"_qs;
    // "%%" prints a literal percent sign, so "%%%d" of 18 gives "%18".
    QTest::newRow("percent sign") << QVariant(18) << u"%%%d"_qs << u"%18"_qs;
    // In patterns without '%', the ',' marks grouping and the '.' marks the decimal point, and
    // they print as '.' and ','; a ';' separates the positive section from the negative one.
    QTest::newRow("pattern") << QVariant(1234567.891) << u"#,##0.00"_qs << u"1.234.567,89"_qs;
    QTest::newRow("pattern sections") << QVariant(-5.0) << u",0.00;-,0.00"_qs << u"-5,00"_qs;
    QTest::newRow("pattern of text") << QVariant(u"abc"_qs) << u"#,##0.00"_qs << u"abc"_qs;
    QTest::newRow("date") << QVariant(QDate(2024, 3, 5)) << u"dd.MM.yyyy"_qs << u"05.03.2024"_qs;
    QTest::newRow("month name") << QVariant(QDate(2024, 8, 5)) << u"d MMMM yyyy"_qs
                                << u"5 Ağustos 2024"_qs;
    QTest::newRow("date text") << QVariant(u"2024-03-05 14:30:00"_qs) << u"dd.MM.yyyy HH:mm"_qs
                               << u"05.03.2024 14:30"_qs;
    QTest::newRow("time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)))
                          << u"HH:mm:ss"_qs << u"09:05:07"_qs;
    // With an empty format, a date-time prints as dd.MM.yyyy HH:mm:ss, and the time is dropped at
    // midnight; a number prints with a decimal comma and no grouping.
    QTest::newRow("plain date and time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(14, 30)))
                                         << QString() << u"05.03.2024 14:30:00"_qs;
    QTest::newRow("plain midnight")
        << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << QString() << u"05.03.2024"_qs;
    QTest::newRow("plain number") << QVariant(1234.5) << QString() << u"1234,5"_qs;
    QTest::newRow("plain text") << QVariant(u"[x] \"y\""_qs) << QString() << u"[x] \"y\""_qs;
    // A null value prints as empty text, even when a format is given.
    QTest::newRow("null") << QVariant() << u"%2.2n"_qs << QString();
}

void TestPrint::formats()
{
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(formatValue(value, format), expected);
}

void TestPrint::threePagesNumbered()
{
    // Pages of 277 mm: title 12 + header 6 + footer 6 leave 253 mm (50 rows) on the first
    // page and 265 mm (53 rows) on the others: 120 rows make three pages.
    const Document document = layoutReport(listing(numberedRows(120)));
    QCOMPARE(document.pageCount(), 3);
    QVERIFY(document.pageTexts(2).contains(u"Sayfa 3 / 3"_qs));
    // Rows 1–50 fill page 1 (250 mm), rows 51–103 fill page 2 (53 rows, 265 mm) and the remaining
    // 17 rows, 104–120, go on page 3.
    QCOMPARE(pageOf(document, u"K0050"_qs), 1);
    QCOMPARE(pageOf(document, u"K0051"_qs), 2);
    QCOMPARE(pageOf(document, u"K0120"_qs), 3);
    QVERIFY(document.pageTexts(1).contains(u"Ürün Adı"_qs)); // the column header on each page
    QVERIFY(!document.pageTexts(1).contains(u"DENEME LİSTESİ"_qs)); // the title only once

    QTemporaryDir dir;
    const QString file = dir.filePath(u"liste.pdf"_qs);
    QString error;
    // On failure writePdf returns false and fills error, which QVERIFY2 then prints.
    QVERIFY2(writePdf(document, file, &error), qPrintable(error));
    QCOMPARE(pdfreader::info(file).value(u"Pages"_qs), u"3"_qs);
    // The report's name becomes the Title entry of the PDF.
    QCOMPARE(pdfreader::info(file).value(u"Title"_qs), u"Deneme Listesi"_qs);
    QVERIFY(pdfreader::flatText(file, 3).contains(u"Sayfa 3 / 3"_qs));
    QVERIFY(pdfreader::flatText(file, 1).contains(u"Sayfa 1 / 3"_qs));
    // flatText collapses the layout's column spacing into single blanks, so the whole row reads as
    // one string.
    QVERIFY(pdfreader::flatText(file, 2).contains(u"K0051 Ürün 51 şğıİÖÇ 51.025,50"_qs));
    const QSizeF size = pdfreader::pageSizeMm(file);
    // The default page is A4 portrait, 210 × 297 mm; the 1 mm tolerance absorbs the rounding from
    // points to millimetres.
    QVERIFY(qAbs(size.width() - 210) < 1 && qAbs(size.height() - 297) < 1);
}

void TestPrint::valuesPrintAsStored()
{
    // The value contains brackets, a page variable, quotes, HTML tags and a format spec; the
    // checks below prove that a substituted value is printed as it is and is not expanded a second
    // time.
    const QString tricky = u"[Page#] \"ŞAHİN\" 'OTO' [CariKod] <b>[SUM(TUTAR)]</b> %2.2n"_qs;
    db::ResultSet rows({u"ADI"_qs, u"TUTAR"_qs});
    rows.appendRow({tricky, 1.0});
    Report report;
    report.setData(rows);
    report.setVariable(u"Not"_qs, tricky);
    report.setVariable(u"CariKod"_qs, u"120.34.001"_qs);
    Band data(20);
    data.add(Item::text({0, 0, 190, 5}, u"[ADI]"_qs).wordWrap(false));
    // "[not]" resolves the variable set as "Not", so variable lookup ignores case.
    data.add(Item::text({0, 5, 190, 5}, u"[not]"_qs).wordWrap(false));
    data.add(
        Item::text({0, 10, 190, 5}, u"Kod: [CariKod] [Bilinmeyen] [Not|%2.2n]"_qs).wordWrap(false));
    // [Date|…] gives today's date, and the unclosed "[eksik" is printed literally.
    data.add(Item::text({0, 15, 190, 5}, u"[Date|dd.MM.yyyy] [eksik"_qs));
    report.setMasterData(data);

    // Must be set before layoutReport emits the warning; it also fails the test if no matching
    // warning appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"Bilinmeyen"_qs));
    const Document document = layoutReport(report);
    const QStringList texts = document.pageTexts(0);
    QCOMPARE(texts.value(0), tricky);
    QCOMPARE(texts.value(1), tricky);
    QCOMPARE(texts.value(2), u"Kod: 120.34.001 [Bilinmeyen] "_qs + tricky);
    QCOMPARE(texts.value(3), QDate::currentDate().toString(u"dd.MM.yyyy"_qs) + u" [eksik"_qs);
}

void TestPrint::picturesAndEmptyReports()
{
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    db::ResultSet rows({u"RESIM"_qs});
    rows.appendRow({png});
    // Bytes that do not decode as an image, and a null value, each produce no picture element.
    rows.appendRow({QByteArray("bozuk veri")});
    rows.appendRow({QVariant()});
    Report report;
    report.setData(rows);
    Band data(20);
    data.add(Item::pictureField({0, 0, 40, 20}, u"RESIM"_qs));
    report.setMasterData(data);
    const Document document = layoutReport(report);
    QList<const PageElement *> pictures;
    for (const PageElement &e : document.pages.at(0).elements) {
        if (e.kind == PageElement::Kind::Picture)
            pictures.append(&e);
    }
    QCOMPARE(pictures.size(), 1); // the unreadable and the empty picture print nothing
    QCOMPARE(pictures.first()->image.size(), QSize(40, 20));
    // The item sits at 0,0 in its band, so the 10 mm offset is the page margin: a 210 mm page
    // holds 190 mm of band width and 297 mm holds 277 mm of height.
    QCOMPARE(pictures.first()->rect, QRectF(10, 10, 40, 20));

    // Nothing to print is one empty page, in the preview and in a PDF.
    const Document empty = layoutReport(Report());
    QCOMPARE(empty.pageCount(), 1);
    QVERIFY(empty.pageTexts(0).isEmpty());
    // Even an empty report gives the preview one page with a paintable image.
    ReportPreview preview{Report()};
    QCOMPARE(preview.pageCount(), 1);
    QVERIFY(!preview.pageImage().isNull());
    QTemporaryDir dir;
    QVERIFY(writePdf(empty, dir.filePath(u"bos.pdf"_qs)));
    QCOMPARE(pdfreader::info(dir.filePath(u"bos.pdf"_qs)).value(u"Pages"_qs), u"1"_qs);
}

void TestPrint::groupsAndDetails()
{
    db::ResultSet orders({u"SIPARIS_NO"_qs, u"BOLGE"_qs, u"CARI"_qs, u"TUTAR"_qs});
    orders.appendRow({1, u"EGE"_qs, u"A Oto"_qs, 100.0});
    orders.appendRow({2, u"EGE"_qs, u"B Oto"_qs, 250.5});
    orders.appendRow({3, u"MARMARA"_qs, u"C Oto"_qs, 1000.0});
    db::ResultSet lines({u"SIPARIS_NO"_qs, u"STOK_KODU"_qs});
    lines.appendRow({3, u"S-31"_qs});
    lines.appendRow({1, u"S-11"_qs});
    lines.appendRow({1, u"S-12"_qs});

    Report report;
    report.setData(orders, u"Siparis"_qs);
    // Order lines are linked to orders through SIPARIS_NO and are found by key regardless of their
    // order in the set: S-31 comes first yet prints under order 3, and order 2 gets no lines.
    report.setDetail(lines, u"SIPARIS_NO"_qs, u"SIPARIS_NO"_qs, u"Satir"_qs);
    Group group;
    group.field = u"BOLGE"_qs;
    group.header = Band(6);
    group.header->add(Item::text({0, 0, 100, 6}, u"Bölge: [BOLGE]"_qs));
    group.footer = Band(6);
    group.footer->add(
        Item::text({0, 0, 190, 6}, u"[BOLGE] toplam [SUM(TUTAR)|%2.2n] ([COUNT()] sipariş)"_qs));
    report.addGroup(group);
    Band master(5);
    // [Line#] restarts at 1 in each group, so C Oto is "1." under MARMARA; in the detail band it
    // counts the current order's lines.
    master.add(Item::text({0, 0, 100, 5}, u"[Line#]. [SIPARIS_NO] [CARI]"_qs));
    report.setMasterData(master);
    Band detail(5);
    detail.add(Item::text({10, 0, 100, 5}, u"- [Line#] [Satir.STOK_KODU] / [Siparis.CARI]"_qs));
    report.setDetailData(detail);
    Band summary(6);
    // The summary adds up every order: 350.5 + 1000 = 1350.5, printed with the '#,##0.00' pattern.
    summary.add(Item::text({0, 0, 190, 6}, u"Genel toplam [SUM(TUTAR)|#,##0.00]"_qs));
    report.setSummary(summary);

    const QStringList expected{
        u"Bölge: EGE"_qs,
        u"1. 1 A Oto"_qs,
        u"- 1 S-11 / A Oto"_qs,
        u"- 2 S-12 / A Oto"_qs,
        u"2. 2 B Oto"_qs,
        u"EGE toplam 350,50 (2 sipariş)"_qs,
        u"Bölge: MARMARA"_qs,
        u"1. 3 C Oto"_qs,
        u"- 1 S-31 / C Oto"_qs,
        u"MARMARA toplam 1.000,00 (1 sipariş)"_qs,
        u"Genel toplam 1.350,50"_qs,
    };
    // The whole page text is compared in order, so any missing, extra or misplaced band makes the
    // test fail.
    QCOMPARE(layoutReport(report).pageTexts(0), expected);
}

void TestPrint::keepTogetherMovesGroup()
{
    // Groups of 20 rows (100 mm plus 12 mm of header and footer): the third group would
    // start 224 mm down a 277 mm page and is moved whole to the second page.
    auto build = [](bool keep) {
        Report report = listing(numberedRows(60, 20));
        report.setReportTitle(Band(0));
        Group group;
        group.field = u"GRUP"_qs;
        group.keepTogether = keep;
        group.header = Band(6);
        group.header->add(Item::text({0, 0, 100, 6}, u"Grup [GRUP]"_qs));
        group.footer = Band(6);
        group.footer->add(Item::text({0, 0, 100, 6}, u"Grup [GRUP] sonu"_qs));
        report.addGroup(group);
        return layoutReport(report);
    };
    // Without keepTogether, the third group's header still fits on page 1 and its rows run over
    // onto page 2.
    const Document apart = build(false);
    QCOMPARE(pageOf(apart, u"Grup G3"_qs), 1);
    QCOMPARE(pageOf(apart, u"Grup G3 sonu"_qs), 2);
    const Document together = build(true);
    QCOMPARE(pageOf(together, u"Grup G2 sonu"_qs), 1);
    QCOMPARE(pageOf(together, u"Grup G3"_qs), 2);
    // With 20 rows per group, K0041 is the first row of G3.
    QCOMPARE(pageOf(together, u"K0041"_qs), 2);
    QCOMPARE(pageOf(together, u"Grup G3 sonu"_qs), 2);

    // A group header is never left alone at the bottom of a page.
    Report report = listing(numberedRows(60, 20));
    report.setReportTitle(Band(245)); // leaves 20 mm: the header fits, its first row not
    Group group;
    group.field = u"GRUP"_qs;
    group.header = Band(18);
    group.header->add(Item::text({0, 0, 100, 6}, u"Grup [GRUP]"_qs));
    report.addGroup(group);
    const Document orphan = layoutReport(report);
    // The header and its first row both move to page 2.
    QCOMPARE(pageOf(orphan, u"Grup G1"_qs), 2);
    QCOMPARE(pageOf(orphan, u"K0001"_qs), 2);

    // A data band kept together with its detail rows: 5 mm and three 5 mm details do not fit
    // the 15 mm left under the title.
    auto withDetails = [](bool keep) {
        Report report = listing(numberedRows(3));
        // 277 − 250 − 6 (column header) − 6 (footer) leaves 15 mm, less than the 5 mm row plus
        // three 5 mm detail rows.
        report.setReportTitle(Band(250));
        db::ResultSet lines({u"KOD"_qs, u"SATIR"_qs});
        for (int line = 1; line <= 3; ++line)
            lines.appendRow({u"K0001"_qs, QStringLiteral("satır %1").arg(line)});
        report.setDetail(lines, u"KOD"_qs, u"KOD"_qs);
        Band detail(5);
        detail.add(Item::text({10, 0, 100, 5}, u"[SATIR]"_qs));
        report.setDetailData(detail);
        // Copies the listing's data band so that only its keep-together flag changes.
        Band master = *report.masterData();
        report.setMasterData(master.keepTogether(keep));
        return layoutReport(report);
    };
    const Document split = withDetails(false);
    // Unsplit, the 15 mm holds K0001, "satır 1" and "satır 2", so "satır 3" is pushed to page 2.
    QCOMPARE(pageOf(split, u"K0001"_qs), 1);
    QCOMPARE(pageOf(split, u"satır 3"_qs), 2);
    const Document kept = withDetails(true);
    QCOMPARE(pageOf(kept, u"K0001"_qs), 2);
    QCOMPARE(pageOf(kept, u"satır 3"_qs), 2);
}

void TestPrint::grownTextPushesItemsAndSplitsOverPages()
{
    const QString longText = QStringList(40, u"uzun açıklama metni"_qs).join(u' ');
    db::ResultSet rows({u"NOT"_qs, u"KOD"_qs});
    rows.appendRow({longText, u"A1"_qs});
    rows.appendRow({u"kısa"_qs, u"A2"_qs});
    Report report;
    report.setData(rows);
    Band data(12);
    // canGrow lets the 60 mm-wide note take as many lines as its text needs, and the band grows
    // with it.
    data.add(Item::text({0, 0, 60, 5}, u"[NOT]"_qs).canGrow().frame());
    // stretch makes this framed cell as tall as the grown note; that is checked through the equal
    // bottoms below.
    data.add(Item::text({60, 0, 30, 5}, u"[KOD]"_qs).frame().stretch());
    // This item sits below the note's original 5 mm height, so it has to move down by as much as
    // the note grew.
    data.add(Item::text({0, 6, 60, 5}, u"alt [KOD]"_qs));
    report.setMasterData(data);
    Document document = layoutReport(report);

    const PageElement *note = textElement(document, 0, u"uzun açıklama"_qs);
    QVERIFY(note);
    QVERIFY(note->lines.size() > 5);
    const double grownBottom = note->rect.bottom();
    const PageElement *below = textElement(document, 0, u"alt A1"_qs);
    QVERIFY(below);
    // The 0.01 mm tolerance absorbs floating-point rounding.
    QVERIFY(below->rect.top() >= grownBottom - 0.01); // pushed down by the growth
    const PageElement *code = textElement(document, 0, u"A1"_qs);
    QVERIFY(code);
    QCOMPARE(code->rect.bottom(), grownBottom); // its frame stretched as far as the grown one
    const PageElement *next = textElement(document, 0, u"A2"_qs);
    QVERIFY(next);
    // The second row starts only after the grown first band ends.
    QVERIFY(next->rect.top() >= below->rect.bottom());

    // A text longer than a page goes on over the next pages, no line lost or repeated.
    const QString veryLong = QStringList(3000, u"satır"_qs).join(u' ');
    rows = db::ResultSet({u"NOT"_qs, u"KOD"_qs});
    rows.appendRow({veryLong, u"B1"_qs});
    report.setData(rows);
    report.setPageFooter(pageFooter());
    document = layoutReport(report);
    QVERIFY(document.pageCount() >= 2);
    int words = 0;
    for (int page = 0; page < document.pageCount(); ++page) {
        for (const QString &line : document.pageTexts(page))
            words += int(line.count(u"satır"_qs));
    }
    // Counting the word over every page catches a lost line (fewer than 3000) as well as a
    // repeated one (more than 3000).
    QCOMPARE(words, 3000);
    // The item below the note follows it onto the page where the text ends.
    QVERIFY(document.pageTexts(document.pageCount() - 1).contains(u"alt B1"_qs));
}

void TestPrint::pdfEmbedsTurkishFont()
{
    Report report;
    // A5 landscape is 210 × 148 mm, as checked at the end.
    report.setPage(QPageSize::A5, QPageLayout::Landscape);
    Band title(20);
    title.add(Item::text({0, 0, 190, 8}, u"İŞĞÜÇÖ ışğüçö Kredi Kartı Makbuzu"_qs).bold());
    title.add(Item::text({0, 8, 190, 8}, u"Açıklama: çalışma"_qs).italic());
    report.setReportTitle(title);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"turkce.pdf"_qs);
    QVERIFY(writePdf(layoutReport(report), file));
    const QString text = pdfreader::flatText(file);
    // Extracting the text and getting the same letters back shows that every glyph maps back to
    // its Unicode character.
    QVERIFY2(text.contains(u"İŞĞÜÇÖ ışğüçö Kredi Kartı Makbuzu"_qs), qPrintable(text));
    QVERIFY(text.contains(u"Açıklama: çalışma"_qs));
    const QMap<QString, bool> fonts = pdfreader::fonts(file);
    QVERIFY(!fonts.isEmpty());
    // Every font listed must be a DejaVu font and must be embedded, bold and italic included.
    for (auto it = fonts.cbegin(); it != fonts.cend(); ++it) {
        QVERIFY2(it.key().contains(u"DejaVu"_qs), qPrintable(it.key()));
        QVERIFY2(it.value(), qPrintable(it.key() + u" is not embedded"_qs));
    }
    const QSizeF size = pdfreader::pageSizeMm(file);
    QVERIFY(qAbs(size.width() - 210) < 1 && qAbs(size.height() - 148) < 1);
}

void TestPrint::previewNavigatesAndZooms()
{
    ReportPreview preview(listing(numberedRows(120)));
    preview.resize(1000, 800);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    auto button = [&](const char *name) {
        return preview.findChild<QToolButton *>(QString::fromLatin1(name));
    };
    auto *page = preview.findChild<QSpinBox *>(u"edtSayfa"_qs);
    QVERIFY(page);
    QCOMPARE(preview.findChild<QLabel *>(u"lblSayfaSayisi"_qs)->text(), u"/ 3"_qs);
    QCOMPARE(preview.currentPage(), 1);
    // On the first page, "previous" is disabled; on the last page, "next" is disabled.
    QVERIFY(!button("btnOncekiSayfa")->isEnabled());

    QTest::mouseClick(button("btnSonrakiSayfa"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 2);
    QCOMPARE(page->value(), 2);
    QTest::mouseClick(button("btnSonSayfa"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 3);
    QVERIFY(!button("btnSonrakiSayfa")->isEnabled());
    QTest::mouseClick(button("btnOncekiSayfa"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 2);
    QTest::mouseClick(button("btnIlkSayfa"), Qt::LeftButton);
    QCOMPARE(preview.currentPage(), 1);
    // Setting the spin box also moves the preview; it is set back to 1 before the zoom checks.
    page->setValue(3);
    QCOMPARE(preview.currentPage(), 3);
    page->setValue(1);

    auto *zoom = preview.findChild<QComboBox *>(u"cmbZoom"_qs);
    QVERIFY(zoom);
    QCOMPARE(zoom->currentText(), u"Tüm Sayfa"_qs);
    // deviceIndependentSize divides by the device pixel ratio, so the size compares correctly with
    // widget sizes on high-DPI screens.
    const QSize whole = preview.pageImage().deviceIndependentSize().toSize();
    auto *scroll = preview.findChild<QWidget *>(u"scrSayfa"_qs);
    QVERIFY(whole.height() <= scroll->height()); // the whole page in view

    zoom->setCurrentIndex(zoom->findText(u"Sayfa Genişliği"_qs));
    // setCurrentIndex does not emit activated (only a user's choice does), so the signal is
    // emitted by hand.
    emit zoom->activated(zoom->currentIndex());
    QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::PageWidth);
    const QSize width = preview.pageImage().deviceIndependentSize().toSize();
    QVERIFY(width.width() > whole.width());
    QVERIFY(width.width() <= scroll->width());

    zoom->setCurrentIndex(zoom->findText(u"%100"_qs));
    emit zoom->activated(zoom->currentIndex());
    QCOMPARE(preview.zoomPercent(), 100.0);
    // At 100 % the A4 width is 210 mm at the widget's logical DPI: at 96 dpi that is 210 × 96 /
    // 25.4 ≈ 794 px.
    const double expectedWidth = 210 * preview.logicalDpiX() / 25.4;
    QVERIFY(qAbs(preview.pageImage().deviceIndependentSize().width() - expectedWidth) < 2);
    // Zoom moves in steps of 25 points: 100 → 125, then two steps out give 75.
    QTest::mouseClick(button("btnYakinlastir"), Qt::LeftButton);
    QCOMPARE(preview.zoomPercent(), 125.0);
    QCOMPARE(zoom->currentText(), u"%125"_qs);
    QTest::mouseClick(button("btnUzaklastir"), Qt::LeftButton);
    QTest::mouseClick(button("btnUzaklastir"), Qt::LeftButton);
    QCOMPARE(preview.zoomPercent(), 75.0);

    // The page shown is the page painted: dark text on the white paper.
    const QImage image = preview.pageImage();
    int dark = 0;
    // Every second pixel is sampled, and a page with text must have more than 100 samples darker
    // than gray 100.
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 100;
    }
    QVERIFY(dark > 100);
}

void TestPrint::previewExportsPrintsAndSetsUpPage()
{
    QTemporaryDir dir;
    AnsweringDialogs dialogs;
    dialogs.pdfName = dir.filePath(u"rapor"_qs); // ".pdf" is added
    dialogs.printFile = dir.filePath(u"yazici.pdf"_qs);
    setPreviewDialogs(&dialogs);
    RecordingPresenter presenter;

    ReportPreview preview(listing(numberedRows(120)));
    auto button = [&](const char *name) {
        return preview.findChild<QToolButton *>(QString::fromLatin1(name));
    };
    // The PDF button asks pdfFileName for a name and writes the file itself.
    QTest::mouseClick(button("btnPdf"), Qt::LeftButton);
    const QString pdf = dir.filePath(u"rapor.pdf"_qs);
    QCOMPARE(pdfreader::info(pdf).value(u"Pages"_qs), u"3"_qs);
    QVERIFY(pdfreader::flatText(pdf, 3).contains(u"Sayfa 3 / 3"_qs));

    QTest::mouseClick(button("btnYazdir"), Qt::LeftButton);
    QCOMPARE(pdfreader::info(dialogs.printFile).value(u"Pages"_qs), u"3"_qs);
    QVERIFY(pdfreader::flatText(dialogs.printFile, 2).contains(u"K0051"_qs));
    const QSizeF printed = pdfreader::pageSizeMm(dialogs.printFile);
    QVERIFY(qAbs(printed.width() - 210) < 1 && qAbs(printed.height() - 297) < 1);

    // Landscape: fewer rows a page, more pages, and the page number follows.
    QTest::mouseClick(button("btnSayfaAyarlari"), Qt::LeftButton);
    // The page-setup answer is AnsweringDialogs' default orientation, Landscape.
    QCOMPARE(preview.document().layout.orientation(), QPageLayout::Landscape);
    QVERIFY(preview.pageCount() > 3);
    QVERIFY(preview.findChild<QLabel *>(u"lblSayfaSayisi"_qs)->text() ==
            QStringLiteral("/ %1").arg(preview.pageCount()));
    QVERIFY(preview.exportPdf(dir.filePath(u"yatay.pdf"_qs)));
    const QSizeF landscape = pdfreader::pageSizeMm(dir.filePath(u"yatay.pdf"_qs));
    QVERIFY(qAbs(landscape.width() - 297) < 1 && qAbs(landscape.height() - 210) < 1);

    // One call each to pdfFileName, choosePrinter and pageSetup; exportPdf given a path asks
    // nothing.
    QCOMPARE(dialogs.asked, 3);
    QVERIFY(presenter.messages().isEmpty());
    // dialogs is a local variable, so it is unregistered here to keep later tests from reaching it
    // after it is destroyed.
    setPreviewDialogs(nullptr);
}

void TestPrint::previewReportsUnwritablePdf()
{
    RecordingPresenter presenter;
    ReportPreview preview(listing(numberedRows(3)));
    // The folder does not exist, so exportPdf fails and reports this once through the presenter,
    // naming the file.
    QVERIFY(!preview.exportPdf(u"/nonexistent-folder/rapor.pdf"_qs));
    QCOMPARE(presenter.messages().size(), 1);
    QCOMPARE(presenter.last().kind, 1);
    QVERIFY(presenter.last().text.contains(u"rapor.pdf"_qs));
}

QTEST_MAIN(TestPrint)
#include "tst_print.moc"
