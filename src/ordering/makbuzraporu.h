#pragma once

#include "platform/db/resultset.h"
#include "platform/print/report.h"

#include <QByteArray>
#include <QString>

class QWidget;

// The distributor as printed on the credit-card receipt: build values of Ayarlar.ini,
// section [Build]: FirmaUnvan (title), FirmaAdres (address), FirmaTelefon (telephone) and
// FirmaLogo (a PNG, JPEG or SVG file, relative to the program folder or absolute).
struct MakbuzFirma
{
    QString unvan = QStringLiteral("KESTRAVA OTOMOTİV");
    QString adres;
    QString telefon;
    QByteArray logo; // the file's bytes; empty when not set or not readable

    static MakbuzFirma oku(const QString &iniFile);
};

// The receipt `Makbuz` of one payment, row `row` of the result of "EXEC ap_BankaMakbuz :KOD"
// (fields CARI_KOD, CARI_ISIM, ISLEMTARIHI, BANKAADI, TAKSITSAYISI, KARTUZERINDEKIISIM,
// KARTNO, ONAYKODU, IPADRES, TUTAR, ISLEMNO, KOMISYONLUTUTAR): one A5 landscape page.
print::Report makbuzRaporu(const db::ResultSet &rows, int row, const MakbuzFirma &firma);

// Shows the receipt of row `row` in the preview window, modally; nothing when the row does
// not exist. The distributor's values come from the Ayarlar.ini of the main window that
// holds `parent` (the program folder's when there is none).
void MakbuzOnizle(QWidget *parent, const db::ResultSet &rows, int row);
void MakbuzOnizle(QWidget *parent, const db::ResultSet &rows, int row, const MakbuzFirma &firma);
