/*
 * Implements the one-line edit dialog. The constructor lays out read-only product fields, a
 * quantity box and six discount boxes. doldur copies one line of a result set into them and keeps
 * the line's key, and Guncelle writes the quantity and discounts back by that key, so doldur has
 * to run before Güncelle is pressed.
 */
#include "stokguncelleme.h"

#include "siparisdetaysql.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/messages.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *saltOkunur(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // NoFocus keeps tabbing on the editable boxes, since these fields only display data.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QDoubleSpinBox *sayi(const QString &name, double max, QWidget *parent)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    // The range starts at 0, so negative quantities and discounts cannot be entered, and setValue
    // keeps incoming values inside the range.
    spin->setRange(0, max);
    spin->setDecimals(2);
    spin->setAlignment(Qt::AlignRight);
    return spin;
}

} // namespace

TfrmStokGuncelleme::TfrmStokGuncelleme(db::Connection &dbSirket, QWidget *parent)
    : QDialog(parent)
    , m_dbSirket(dbSirket)
{
    setObjectName(QStringLiteral("frmStokGuncelleme"));
    setWindowTitle(QStringLiteral("Stok Güncelleme"));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_edtStokKodu = saltOkunur(QStringLiteral("edtStokKodu"), this);
    m_edtStokAdi = saltOkunur(QStringLiteral("edtStokAdi"), this);
    m_edtBrutFiyat = saltOkunur(QStringLiteral("edtBrutFiyat"), this);
    m_edtStokBakiye = saltOkunur(QStringLiteral("edtStokBakiye"), this);
    m_edtKoliAdet = saltOkunur(QStringLiteral("edtKoliAdet"), this);
    m_spnMiktar = sayi(QStringLiteral("spnMiktar"), 999999, this);
    // Whole quantities only: with zero decimals, a value such as 2.6 from doldur is shown, and
    // written back, as 3.
    m_spnMiktar->setDecimals(0);
    form->addRow(QStringLiteral("Stok Kodu"), m_edtStokKodu);
    form->addRow(QStringLiteral("Stok Adı"), m_edtStokAdi);
    form->addRow(QStringLiteral("Brüt Fiyat"), m_edtBrutFiyat);
    form->addRow(QStringLiteral("Stok Bakiye"), m_edtStokBakiye);
    form->addRow(QStringLiteral("Koli Adedi"), m_edtKoliAdet);
    form->addRow(QStringLiteral("Miktar"), m_spnMiktar);
    for (int i = 0; i < 6; ++i) {
        // Discounts are percentages from 0 to 100, named spnIsk1 to spnIsk6 and captioned İsk1 %
        // to İsk6 %.
        m_spnIsk[size_t(i)] = sayi(QStringLiteral("spnIsk%1").arg(i + 1), 100, this);
        form->addRow(QStringLiteral("İsk%1 %").arg(i + 1), m_spnIsk[size_t(i)]);
    }
    layout->addLayout(form);
    auto *butonlar = new QHBoxLayout;
    m_btnGuncelle = new QPushButton(QStringLiteral("Güncelle"), this);
    m_btnGuncelle->setObjectName(QStringLiteral("btnGuncelle"));
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    butonlar->addStretch(1);
    butonlar->addWidget(m_btnGuncelle);
    butonlar->addWidget(m_btnIptal);
    layout->addLayout(butonlar);
    connect(m_btnGuncelle, &QPushButton::clicked, this, [this] {
        // accept runs only on success, so after a failed write the dialog stays open with the
        // user's values.
        if (Guncelle())
            accept();
    });
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    resize(420, 420);
}

void TfrmStokGuncelleme::doldur(const db::ResultSet &kalemler, int row, bool iskontoKilitli)
{
    const auto deger = [&](const char *field) {
        return kalemler.value(row, QLatin1String(field));
    };
    // The line key is kept for Guncelle; the displayed product fields are never written back.
    m_inckeyno = deger("inckeyno");
    m_edtStokKodu->setText(deger("stok_kodu").toString());
    m_edtStokAdi->setText(deger("stok_adi").toString());
    m_edtBrutFiyat->setText(
        DisplayFormat(QStringLiteral(",0.00")).format(deger("brutfiyat").toDouble()));
    m_edtStokBakiye->setText(DisplayFormat(QStringLiteral("0.##"))
                                 .format(deger("stok_bakiye").toDouble()));
    m_edtKoliAdet->setText(DisplayFormat(QStringLiteral("0.##"))
                               .format(deger("br1_payda").toDouble()));
    m_spnMiktar->setValue(deger("miktar").toDouble());
    for (int i = 0; i < 6; ++i) {
        QDoubleSpinBox *spin = m_spnIsk[size_t(i)];
        spin->setValue(kalemler.value(row, QStringLiteral("isk%1").arg(i + 1)).toDouble());
        // Locked discounts are still filled and shown, and Guncelle still sends their values
        // unchanged.
        spin->setEnabled(!iskontoKilitli);
    }
}

bool TfrmStokGuncelleme::Guncelle()
{
    db::Params params{{QStringLiteral("miktar"), m_spnMiktar->value()},
                      {QStringLiteral("inckeyno"), m_inckeyno}};
    for (int i = 0; i < 6; ++i)
        params.append({QStringLiteral("ISK%1").arg(i + 1), m_spnIsk[size_t(i)]->value()});
    int degisen = 0;
    try {
        m_dbSirket.beginTransaction();
        degisen = m_dbSirket.execute(SiparisDetaySql::satirGuncelle(), params);
        m_dbSirket.commit();
    } catch (const db::DbError &) {
        m_dbSirket.rollback();
        ShowUyari(QStringLiteral("İşlem Tamamlanamadı.."), 1);
        return false;
    }
    // A committed update that changed no row means the key matched no editable line, which is
    // reported as a transferred or deleted order.
    if (degisen == 0) {
        ShowUyari(QStringLiteral("Sipariş aktarılmış ya da silinmiş, değişiklik yapılamaz.."), 1);
        return false;
    }
    return true;
}
