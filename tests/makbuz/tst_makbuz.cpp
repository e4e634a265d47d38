/*
 * Tests receipt printing. makbuzRaporu builds a report from one chosen row of a result set plus a
 * MakbuzFirma header, and print::layoutReport lays it out. The result is checked three ways: as
 * the text and metadata of a written PDF, as pixels painted into an image, and in the modal
 * preview opened from the demo main window. Other cases cover how MakbuzFirma::oku reads the firm
 * from the [Build] section of an ini file, and how server::demo::writeBuildSection adds missing
 * firm values while keeping existing ones.
 */
#include "../errorcapture/whenmodalopens.h"
#include "../fixtures/demooturumu.h"
#include "../print/pdfreader.h"

#include "ordering/makbuzraporu.h"
#include "platform/print/reportdocument.h"
#include "platform/print/reportpreview.h"
#include "server/demo/generator/demogenerator.h"
#include "server/demo/generator/demopictures.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two receipts as "EXEC ap_BankaMakbuz :KOD" returns them.
db::ResultSet makbuzlar()
{
    // The two rows share the account but differ in date type (QDateTime versus text), instalment
    // count, card and amounts, so each test can tell which row was printed.
    db::ResultSet rows({u"CARI_KOD"_qs, u"CARI_ISIM"_qs, u"ISLEMTARIHI"_qs, u"BANKAADI"_qs,
                        u"TAKSITSAYISI"_qs, u"KARTUZERINDEKIISIM"_qs, u"KARTNO"_qs, u"ONAYKODU"_qs,
                        u"IPADRES"_qs, u"TUTAR"_qs, u"ISLEMNO"_qs, u"KOMISYONLUTUTAR"_qs});
    rows.appendRow({u"120.34.001"_qs, u"ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ."_qs,
                    QDateTime(QDate(2024, 5, 2), QTime(10, 15)), u"Ziraat Bankası"_qs, 1,
                    u"AHMET ŞAHİN"_qs, u"4543 60** **** 1234"_qs, u"111111"_qs, u"10.0.0.1"_qs,
                    500.0, u"P-1"_qs, 510.0});
    // The text date, the 3 instalments and an amount above a thousand check that the date is
    // reformatted, that thousands are grouped and that the instalment count is printed.
    rows.appendRow({u"120.34.001"_qs, u"ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ."_qs,
                    u"2024-05-03 16:42:09"_qs, u"Garanti BBVA"_qs, 3, u"AYŞE IŞIK ÇAĞLAR"_qs,
                    u"5571 13** **** 9876"_qs, u"A7K2Q9"_qs, u"85.105.33.2"_qs, 12345.67,
                    u"20240503-0042"_qs, 12839.50});
    return rows;
}

MakbuzFirma firma()
{
    MakbuzFirma firma;
    firma.unvan = u"DENEME OTOMOTİV A.Ş."_qs;
    firma.adres = u"Sanayi Mah. Çınar Sok. No: 5 Kağıthane / İSTANBUL"_qs;
    firma.telefon = u"0212 000 00 00"_qs;
    // The demo logo supplies the blue pixels that blueShare looks for.
    firma.logo = server::demo::demoLogoSvg();
    return firma;
}

// The share of pixels of a region that are clearly blue (the demo logo).
double blueShare(const QImage &image, const QRect &region)
{
    // A pixel counts as blue when its blue channel exceeds 100 and beats red by more than 60. For
    // example, (0, 80, 200) counts and white does not. An empty region gives 0 instead of dividing
    // by zero.
    int blue = 0;
    int all = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            blue += c.blue() > 100 && c.blue() > c.red() + 60;
            ++all;
        }
    }
    return all ? double(blue) / all : 0;
}

} // namespace

class TestMakbuz : public QObject
{
    Q_OBJECT

private slots:
    void receiptPdfShowsEveryText();
    void logoPrintedTopLeft();
    void firmFromBuildSettings();
    void demoWritesMissingBuildValues();
    void previewFromMainWindowUsesItsSettings();
};

void TestMakbuz::receiptPdfShowsEveryText()
{
    // Index 1 picks the second row, whose values the expected texts below contain.
    const print::Document document = print::layoutReport(makbuzRaporu(makbuzlar(), 1, firma()));
    QCOMPARE(document.pageCount(), 1);
    QTemporaryDir dir;
    const QString file = dir.filePath(u"makbuz.pdf"_qs);
    QVERIFY(print::writePdf(document, file));

    const QMap<QString, QString> info = pdfreader::info(file);
    QCOMPARE(info.value(u"Pages"_qs), u"1"_qs);
    QCOMPARE(info.value(u"Title"_qs), u"Kredi Kartı Makbuzu"_qs);
    const QSizeF size = pdfreader::pageSizeMm(file);
    // A5 landscape, 210 by 148 mm, allowing half a millimetre of rounding in the PDF page size.
    QVERIFY2(qAbs(size.width() - 210) < 0.5 && qAbs(size.height() - 148) < 0.5,
             qPrintable(info.value(u"Page size"_qs)));

    const QString text = pdfreader::flatText(file);
    // Amounts use a dot for thousands and a comma for decimals, so 12345.67 must read "12.345,67
    // TL". The text date "2024-05-03 16:42:09" must come out as "03.05.2024 16:42".
    const QStringList expected{
        u"Kredi Kartı Makbuzu"_qs,
        u"DENEME OTOMOTİV A.Ş."_qs,
        u"Sanayi Mah. Çınar Sok. No: 5 Kağıthane / İSTANBUL"_qs,
        u"Tel: 0212 000 00 00"_qs,
        u"TARİH : 03.05.2024 16:42"_qs,
        u"İŞLEM NO : 20240503-0042"_qs,
        u"PROVİZYON NO : A7K2Q9"_qs,
        u"CARİ KOD : 120.34.001"_qs,
        u"CARİ ÜNVAN : ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ."_qs,
        u"K.KART SAHİBİ : AYŞE IŞIK ÇAĞLAR"_qs,
        u"K.KART NO : 5571 13** **** 9876"_qs,
        u"TUTAR : 12.345,67 TL"_qs,
        u"Bu işlem ile 12.345,67 TL lik tutar 3 Taksit ile ilgili cari tarafından "
        u"85.105.33.2 Ip Adresinden Bağlanılarak"_qs,
        u"ödenmiştir. DENEME OTOMOTİV A.Ş. nezdindeki cari hesabınıza bu tutar alacak olarak "
        u"işlenmiştir."_qs,
    };
    for (const QString &part : expected)
        QVERIFY2(text.contains(part), qPrintable(part + u"\n in: "_qs + text));
    QVERIFY(!text.contains(u"111111"_qs)); // only the chosen receipt
    QVERIFY(!text.contains(u"AHMET"_qs));

    // The closing words start their second line with "ödenmiştir.".
    const QStringList lines = pdfreader::text(file).split(u'\n');
    // Checks layout, not only content: some line of the raw text must begin with the second line
    // of the closing words.
    const bool ownLine = std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) {
        return line.trimmed().startsWith(u"ödenmiştir."_qs);
    });
    QVERIFY(ownLine);
}

void TestMakbuz::logoPrintedTopLeft()
{
    const print::Document document = print::layoutReport(makbuzRaporu(makbuzlar(), 0, firma()));
    // At 4 pixels per millimetre the A5 page is 840 by 592 pixels.
    constexpr double pixelsPerMm = 4;
    QImage page(qRound(210 * pixelsPerMm), qRound(148 * pixelsPerMm), QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        print::paintPage(painter, document, 0, pixelsPerMm);
    }
    // A box 28 by 24 mm at (10, 24) mm, that is pixels (40, 96) sized 112 by 96. More than a fifth
    // of it must be blue, while the same box moved 120 mm to the right must have none.
    const QRect logo(qRound(10 * pixelsPerMm), qRound(24 * pixelsPerMm), qRound(28 * pixelsPerMm),
                     qRound(24 * pixelsPerMm));
    QVERIFY(blueShare(page, logo) > 0.2);
    QCOMPARE(blueShare(page, logo.translated(qRound(120 * pixelsPerMm), 0)), 0.0);

    // Same receipt without a logo: the box must stay free of blue, so the blue counted above came
    // from the logo alone.
    MakbuzFirma logosuz = firma();
    logosuz.logo.clear();
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        print::paintPage(painter, print::layoutReport(makbuzRaporu(makbuzlar(), 0, logosuz)), 0,
                         pixelsPerMm);
    }
    QCOMPARE(blueShare(page, logo), 0.0);
}

void TestMakbuz::firmFromBuildSettings()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Ayarlar.ini"_qs);
    // With no ini file, oku falls back to a built-in title and no logo.
    QCOMPARE(MakbuzFirma::oku(ini).unvan, u"KESTRAVA OTOMOTİV"_qs); // no file: the default
    QVERIFY(MakbuzFirma::oku(ini).logo.isEmpty());

    QFile logo(dir.filePath(u"logo.svg"_qs));
    QVERIFY(logo.open(QIODevice::WriteOnly));
    logo.write(server::demo::demoLogoSvg());
    logo.close();
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // FirmaLogo holds a bare file name. The comparison below shows it is read from beside the ini
    // file.
    file.write("[Connect]\r\nEngine=Embedded\r\n[Build]\r\nFirmaUnvan=ÖRNEK DAĞITIM\r\n"
               "FirmaAdres=Çarşı Cad. 1, İZMİR\r\nFirmaTelefon=0232 111 22 33\r\n"
               "FirmaLogo=logo.svg\r\n");
    file.close();
    MakbuzFirma firma = MakbuzFirma::oku(ini);
    QCOMPARE(firma.unvan, u"ÖRNEK DAĞITIM"_qs);
    QCOMPARE(firma.adres, u"Çarşı Cad. 1, İZMİR"_qs);
    QCOMPARE(firma.telefon, u"0232 111 22 33"_qs);
    QCOMPARE(firma.logo, server::demo::demoLogoSvg());

    QVERIFY(QFile::remove(dir.filePath(u"logo.svg"_qs))); // a missing logo: none printed
    firma = MakbuzFirma::oku(ini);
    QVERIFY(firma.logo.isEmpty());
    QCOMPARE(firma.unvan, u"ÖRNEK DAĞITIM"_qs);
}

void TestMakbuz::demoWritesMissingBuildValues()
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(u"Ayarlar.ini"_qs);
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // ProgramKey and the firm title stand for values the installation already has.
    // writeBuildSection must leave them untouched and fill in only the missing address, telephone
    // and logo.
    file.write("[Build]\r\nProgramKey=abc\r\nFirmaUnvan=KENDİ ÜNVANIMIZ\r\n");
    file.close();
    server::demo::writeBuildSection(ini);
    const MakbuzFirma firma = MakbuzFirma::oku(ini);
    QCOMPARE(firma.unvan, u"KENDİ ÜNVANIMIZ"_qs); // the installation's own value is kept
    QVERIFY(firma.adres.contains(u"Başakşehir"_qs));
    QVERIFY(!firma.telefon.isEmpty());
    QCOMPARE(firma.logo, server::demo::demoLogoSvg());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("ProgramKey=abc"));
}

void TestMakbuz::previewFromMainWindowUsesItsSettings()
{
    // Opens the demo as a dealer so that a main window exists. The expected title and address show
    // that the preview uses the firm from its settings, not one passed in.
    DemoOturumu demo(50);
    QString error;
    QVERIFY2(demo.bayiOlarakAc(u"120.34.001"_qs, 1, &error), qPrintable(error));
    QWidget *page = demo.window().centralWidget();
    QVERIFY(page);

    QStringList texts;
    int pages = 0;
    QString title;
    // The preview is modal, so its page count, first-page texts and title are read inside the
    // hook, which then closes the window to let MakbuzOnizle return.
    whenModalOpens([&](QWidget *modal) {
        auto *preview = qobject_cast<print::ReportPreview *>(modal);
        if (preview) {
            pages = preview->pageCount();
            texts = preview->document().pageTexts(0);
            title = preview->windowTitle();
        }
        modal->close();
    });
    MakbuzOnizle(page, makbuzlar(), 0);
    QCOMPARE(pages, 1);
    QCOMPARE(title, u"Önizleme - Kredi Kartı Makbuzu"_qs);
    QVERIFY(texts.contains(u"KESTRAVA OTOMOTİV"_qs));
    QVERIFY(texts.join(u' ').contains(u"Başakşehir"_qs));
    // Row 0 is printed this time, so the first row's card holder must appear.
    QVERIFY(texts.contains(u"AHMET ŞAHİN"_qs));

    // No receipt at that row: no window.
    MakbuzOnizle(page, makbuzlar(), 2);
    MakbuzOnizle(page, db::ResultSet(), 0);
    // Neither a row past the end nor an empty result set may leave a modal window open.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestMakbuz)
#include "tst_makbuz.moc"
