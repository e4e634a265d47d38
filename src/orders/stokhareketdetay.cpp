/*
 * Shows one movement row as a column of read-only fields in a modal dialog. The table alanlar
 * gives each field's object name, caption, row column and format. The constructor walks the table
 * in order, turns each value into text with metin, and adds a labelled line edit, right-aligning
 * numeric fields. A single "Tamam" button closes the dialog.
 */
#include "stokhareketdetay.h"

#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridcolumn.h"
#include "platform/ui/grid/gridvalues.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

struct Alan
{
    const char *name;
    const char *caption;
    const char *field;
    const char *format; // nullptr: text; "" the general number format
};

// The order of this table is the order of the form's rows; each entry is read from the row by its
// column name.
const Alan alanlar[] = {
    {"edtNetFiyat", "Net Fiyat", "STHAR_NF", ",0.00;-,0.00"},
    {"edtBrutFiyat", "Brüt Fiyat", "STHAR_BF", ",0.00;-,0.00"},
    {"edtKdvOrani", "KDV Oranı", "STHAR_KDV", ",0;-,0"},
    {"edtPlasiyerKodu", "Plasiyer Kodu", "PLASIYER_KODU", nullptr},
    {"edtAciklama", "Har.Açıklama", "STHAR_ACIKLAMA", nullptr},
    {"edtHareketTipi", "Har.Tipi", "STHAR_HTUR", nullptr},
    {"edtFisNo", "Fiş No", "FISNO", nullptr},
    {"edtIrsaliyeNo", "İrsaliye No", "IRSALIYE_NO", nullptr},
    {"edtIrsaliyeTarihi", "İrsaliye Tarihi", "IRSALIYE_TARIH", nullptr},
    {"edtSatIsk1", "Sat. İsk.1 ", "STHAR_SATISK1", ""},
    {"edtSatIsk2", "Sat. İsk.2", "STHAR_SATISK2", ""},
    {"edtSatIsk3", "Sat. İsk.3", "STRA_SATISK3", ""},
    {"edtSatIsk4", "Sat. İsk.4", "STRA_SATISK4", ""},
    {"edtSatIsk5", "Sat. İsk.5", "STRA_SATISK5", ""},
    {"edtSatIsk6", "Sat. İsk.6", "STRA_SATISK6", ""},
    {"edtMalFazlasi", "Mal Fazlası İsk.", "STHAR_MALFISK", ""},
    {"edtOdemeGunu", "Ödeme Günü", "STHAR_ODEGUN", ""},
};

QString metin(const QVariant &value, const char *format)
{
    // A null value shows as an empty field, whatever the field's format.
    if (value.isNull())
        return QString();
    if (!format) {
        // For text fields, a date-time value shows as day.month.year without its time, and every
        // other type goes through the grid's plain-text rendering.
        const QDateTime when = gridDateTime(value);
        if (value.typeId() == QMetaType::QDateTime && when.isValid())
            return when.toString(QStringLiteral("dd.MM.yyyy"));
        return gridPlainText(value);
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    // In a numeric field, a value that does not read as a number shows its text unchanged.
    if (!ok)
        return value.toString();
    // The rate as the ERP keeps it, times 100000, carries the float's noise: round it.
    return *format ? DisplayFormat(QString::fromUtf8(format)).format(number)
                   : DisplayFormat::general(std::round(number * 1e6) / 1e6);
}

} // namespace

TFrmStokHareketDetay::TFrmStokHareketDetay(const GridRow &row, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmStokHareketDetay"));
    setWindowTitle(QStringLiteral("Stok Hareket Detay"));
    auto *form = new QFormLayout;
    for (const Alan &alan : alanlar) {
        // Each field's text is fixed here, at construction; the dialog does not follow later
        // changes to the row.
        auto *edit = new QLineEdit(metin(row.value(QLatin1String(alan.field)), alan.format), this);
        edit->setObjectName(QLatin1String(alan.name));
        edit->setReadOnly(true);
        // A null format marks a text field; both the empty format and pattern formats are numeric,
        // so they are right-aligned.
        if (alan.format)
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        form->addRow(QString::fromUtf8(alan.caption), edit);
    }
    auto *buttons = new QDialogButtonBox(this);
    // The button has AcceptRole, so pressing it emits accepted, which closes the dialog with
    // accept.
    QPushButton *tamam = buttons->addButton(QStringLiteral("Tamam"), QDialogButtonBox::AcceptRole);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}
