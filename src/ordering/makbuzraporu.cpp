/*
 * Lays out the one-page credit-card receipt and previews it. MakbuzFirma::oku reads the
 * distributor's title, address, phone and logo from the [Build] section of a settings file.
 * makbuzRaporu copies the chosen row into the report's data set frxMakbuz and passes the
 * distributor values as report variables. It also places bracketed field names, which the report
 * fills from that row. The three-argument MakbuzOnizle finds the settings file through the main
 * window that holds the parent.
 */
#include "makbuzraporu.h"

#include "core/common/globalnew.h"
#include "core/common/inifiles.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/print/reportpreview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

using print::Band;
using print::Item;

namespace {

const QString tutarBicimi = QStringLiteral("#,##0.00");

// A caption, its colon and its value on one line of a framed block.
void satir(Band &band, double y, const QString &baslik, const QString &deger, double x = 2,
           double baslikGenisligi = 34, double degerGenisligi = 148)
{
    // Caption, colon and value sit side by side. With the defaults x = 2 and a caption 34 wide,
    // the colon is at 36, and the value starts at 40 and runs 148 to end at 188, inside the
    // 190-wide blocks.
    band.add(Item::text({x, y, baslikGenisligi, 6}, baslik).bold().size(10).wordWrap(false));
    band.add(Item::text({x + baslikGenisligi, y, 3, 6}, QStringLiteral(":")).bold().size(10));
    // An empty value adds no item, which lets the caller place a formatted value of its own, as
    // the TUTAR line does.
    if (!deger.isEmpty()) {
        band.add(Item::text({x + baslikGenisligi + 4, y, degerGenisligi, 6}, deger)
                     .size(10)
                     .wordWrap(false));
    }
}

QByteArray logoOku(const QString &iniFile, const QString &logo)
{
    if (logo.isEmpty())
        return QByteArray();
    // Relative to the file that names it: the program folder, or the user's data folder.
    const QString folder =
        iniValueFolder(iniFile, QStringLiteral("Build"), QStringLiteral("FirmaLogo"));
    const QString path = QDir(folder).absoluteFilePath(logo);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // At most 4 * 1024 * 1024 = 4194304 bytes are read, so a longer file gives only its first
    // part; a file that cannot be opened yields empty bytes and no picture.
    return file.read(4 * 1024 * 1024);
}

QString programIniFile(QWidget *parent)
{
    if (parent) {
        // The settings file of the main window that holds the parent is used only when that window
        // has Properties; otherwise the function falls back to Ayarlar.ini beside the executable.
        if (auto *main = qobject_cast<TfrmListeMain *>(parent->window());
            main && main->session().Properties)
            return main->session().Properties->iniFile();
    }
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ayarlar.ini"));
}

} // namespace

MakbuzFirma MakbuzFirma::oku(const QString &iniFile)
{
    const QString section = QStringLiteral("Build");
    auto value = [&](const char *key) {
        return IniOku(iniFile, section, QString::fromLatin1(key)).trimmed();
    };
    MakbuzFirma firma;
    // An empty or blank FirmaUnvan keeps the default title; the address and phone are taken as
    // read, empty values included.
    if (const QString unvan = value("FirmaUnvan"); !unvan.isEmpty())
        firma.unvan = unvan;
    firma.adres = value("FirmaAdres");
    firma.telefon = value("FirmaTelefon");
    firma.logo = logoOku(iniFile, value("FirmaLogo"));
    return firma;
}

print::Report makbuzRaporu(const db::ResultSet &rows, int row, const MakbuzFirma &firma)
{
    print::Report report;
    report.setName(QStringLiteral("Kredi Kartı Makbuzu"));
    // A5 landscape is 210 by 148 mm. Less the 10 margin on each side, that leaves 190 by 128,
    // which is the band height below and the width the items span.
    report.setPage(QPageSize::A5, QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));

    // A new set with the same columns holds only the chosen row, so the bracketed fields can refer
    // only to that payment; a row out of range leaves the set empty.
    db::ResultSet makbuz(rows.columns());
    if (row >= 0 && row < rows.rowCount())
        makbuz.appendRow(rows.row(row));
    report.setData(makbuz, QStringLiteral("frxMakbuz"));
    report.setVariable(QStringLiteral("FirmaUnvan"), firma.unvan);
    report.setVariable(QStringLiteral("FirmaAdres"), firma.adres);
    report.setVariable(QStringLiteral("FirmaTelefon"), firma.telefon);

    Band band(128);
    band.add(Item::text({0, 0, 190, 10}, QStringLiteral("Kredi Kartı Makbuzu"))
                 .bold()
                 .size(16)
                 .align(Qt::AlignHCenter | Qt::AlignVCenter));

    // The distributor at the upper left.
    if (!firma.logo.isEmpty())
        band.add(Item::picture({0, 14, 28, 24}, firma.logo));
    band.add(Item::text({31, 14, 79, 6}, QStringLiteral("[FirmaUnvan]")).bold().size(11));
    band.add(
        Item::text({31, 20, 79, 12}, QStringLiteral("[FirmaAdres]")).size(8.5).align(Qt::AlignTop));
    if (!firma.telefon.isEmpty())
        band.add(Item::text({31, 32, 79, 5}, QStringLiteral("Tel: [FirmaTelefon]")).size(8.5));

    // The payment at the upper right.
    band.add(Item::box({112, 14, 78, 24}).frame());
    // These lines sit in the framed box from 112 to 190: the caption is 33 wide from 114, the
    // colon is at 147, and the value runs 39 from 151 to end at 190.
    satir(band, 16, QStringLiteral("TARİH"), QStringLiteral("[ISLEMTARIHI|dd.MM.yyyy HH:mm]"), 114,
          33, 39);
    satir(band, 23, QStringLiteral("İŞLEM NO"), QStringLiteral("[ISLEMNO]"), 114, 33, 39);
    satir(band, 30, QStringLiteral("PROVİZYON NO"), QStringLiteral("[ONAYKODU]"), 114, 33, 39);

    // The account.
    band.add(Item::box({0, 44, 190, 16}).frame());
    satir(band, 46, QStringLiteral("CARİ KOD"), QStringLiteral("[CARI_KOD]"));
    satir(band, 52, QStringLiteral("CARİ ÜNVAN"), QStringLiteral("[CARI_ISIM]"));

    // The card and the amount.
    band.add(Item::box({0, 64, 190, 22}).frame());
    satir(band, 66, QStringLiteral("K.KART SAHİBİ"), QStringLiteral("[KARTUZERINDEKIISIM]"));
    satir(band, 72, QStringLiteral("K.KART NO"), QStringLiteral("[KARTNO]"));
    satir(band, 78, QStringLiteral("TUTAR "), QString());
    band.add(Item::text({40, 78, 45, 6}, QStringLiteral("[TUTAR]"))
                 .format(tutarBicimi)
                 .bold()
                 .size(10)
                 .align(Qt::AlignRight));
    band.add(Item::text({86, 78, 10, 6}, QStringLiteral("TL")).bold().size(10));

    // The closing words.
    band.add(Item::text({0, 92, 190, 16},
                        QStringLiteral("Bu işlem ile [TUTAR|%1] TL lik tutar [TAKSITSAYISI] "
                                       "Taksit ile ilgili cari tarafından [IPADRES] Ip "
                                       "Adresinden Bağlanılarak \nödenmiştir. [FirmaUnvan] "
                                       "nezdindeki cari hesabınıza bu tutar alacak olarak "
                                       "işlenmiştir.")
                            .arg(tutarBicimi))
                 .size(10)
                 .align(Qt::AlignTop)
                 .canGrow());
    report.setMasterData(band);
    return report;
}

void MakbuzOnizle(QWidget *parent, const db::ResultSet &rows, int row, const MakbuzFirma &firma)
{
    if (row < 0 || row >= rows.rowCount())
        return;
    print::ShowReport(makbuzRaporu(rows, row, firma), parent);
}

void MakbuzOnizle(QWidget *parent, const db::ResultSet &rows, int row)
{
    // Checking the row first avoids reading the settings file for a receipt that will not be
    // shown.
    if (row < 0 || row >= rows.rowCount())
        return;
    MakbuzOnizle(parent, rows, row, MakbuzFirma::oku(programIniFile(parent)));
}
