/*
 * Shows a decision dialog over a copy of the balances list, where each row may be marked to cancel
 * or to ship with a note, and saves the marked rows. The constructor copies ten fields of every
 * incoming row into a new result set and adds two empty editable fields, islem and aciklama, so
 * the caller's list is left as it is. Any model edit re-sums the NETTUTAR of the SEVK rows into
 * the bold label. Kaydet validates, asks, and then writes one decision per marked row inside a
 * transaction that is rolled back if anything throws.
 */
#include "siparisbakiyeislem.h"

#include "siparisbakiyesql.h"

#include "catalogue/aramakolonlari.h"
#include "platform/db/connection.h"
#include "platform/db/resultset.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// This prefix is also used to size the label, so the minimum width includes it.
const QString tutarBasligi = QStringLiteral("Seçilenlerin Tutarı : ");
const QString islemAlani = QStringLiteral("islem");
const QString aciklamaAlani = QStringLiteral("aciklama");
// The quantity pattern shows up to two decimals with grouping, e.g. 1234.5 as 1,234.5.
const QString miktarBicimi = QStringLiteral("#,##0.##");

// Column object names share the grid's name as prefix, e.g. ad("Islem") gives grdBakiyeIslemIslem.
QString ad(const char *name)
{
    return QStringLiteral("grdBakiyeIslem") + QString::fromLatin1(name);
}

// Only the decision and note columns are editable. The balance column follows the caller's flag,
// and the net amount is hidden but kept because the label sums it.
QList<GridColumn> kolonlar(bool bakiyeGorunur)
{
    GridColumn bakiye = GridColumn::number(ad("Bakiye"), QStringLiteral("STOK_BAKIYE"),
                                           QStringLiteral("Bakiye"), miktarBicimi, 60);
    bakiye.visible = bakiyeGorunur;
    // The cell stores the code IPTAL or SEVK and shows its caption. secilenlerinTutari and Kaydet
    // compare against the stored codes.
    GridColumn islem = GridColumn::choice(ad("Islem"), islemAlani, QStringLiteral("İşlem"),
                                          {{QStringLiteral("IPTAL"), QStringLiteral("İptal Et")},
                                           {QStringLiteral("SEVK"), QStringLiteral("Sevk Et")}},
                                          90);
    islem.editable = true;
    GridColumn netTutar = GridColumn::money(ad("NetTutar"), QStringLiteral("NETTUTAR"),
                                            QStringLiteral("Net Tutar"), QStringLiteral("0.00"));
    netTutar.visible = false;
    GridColumn aciklama =
        GridColumn::text(ad("Aciklama"), aciklamaAlani, QStringLiteral("Açıklama"), 240);
    aciklama.editable = true;
    // Notes are capped at 200 characters in the editor.
    aciklama.maxLength = 200;
    return {
        GridColumn::date(ad("Tarih"), QStringLiteral("sthar_tarih"), QStringLiteral("Tarih")),
        GridColumn::text(ad("SiparisNo"), QStringLiteral("fisno"), QStringLiteral("Sipariş No"),
                         135),
        GridColumn::text(ad("StokKodu"), QStringLiteral("stok_kodu"), QStringLiteral("Stok Kodu"),
                         110),
        GridColumn::text(ad("StokAdi"), QStringLiteral("stok_adi"), QStringLiteral("Stok Adı"),
                         200),
        GridColumn::text(ad("UreticiKodu"), QStringLiteral("uretici_kodu"),
                         QStringLiteral("Üretici Kodu"), 100),
        GridColumn::text(ad("Marka"), QStringLiteral("marka"), QStringLiteral("Marka"), 90),
        GridColumn::marker(ad("Durumu"), QStringLiteral("stok_durum"), QStringLiteral("Durumu"),
                           stokDurumIsaretleri(), 60),
        bakiye,
        GridColumn::number(ad("KalanMiktar"), QStringLiteral("kalanmik"),
                           QStringLiteral("Kalan Miktar"), miktarBicimi, 80),
        islem,
        netTutar,
        aciklama,
    };
}

} // namespace

TfrmSiparisBakiyeIslem::TfrmSiparisBakiyeIslem(db::Connection &db, const TProgramUser &user,
                                               const db::ResultSet &bakiyeler, bool bakiyeGorunur,
                                               QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_db(db)
    , m_user(user)
{
    setObjectName(QStringLiteral("frmSiparisBakiyeIslem"));
    setWindowTitle(QStringLiteral("Sipariş Bakiye İşlemleri"));
    auto *layout = new QVBoxLayout(this);
    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdBakiyeIslem"));
    m_grid->setColumns(kolonlar(bakiyeGorunur));
    // Every edit trigger is on, so a click or typing opens the decision or note cell at once.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(m_grid, 1);

    // The unbound rows: the list's values, decision and note empty.
    const QStringList alanlar{QStringLiteral("sthar_tarih"),  QStringLiteral("fisno"),
                              QStringLiteral("stok_kodu"),    QStringLiteral("stok_adi"),
                              QStringLiteral("uretici_kodu"), QStringLiteral("marka"),
                              QStringLiteral("stok_durum"),   QStringLiteral("STOK_BAKIYE"),
                              QStringLiteral("kalanmik"),     QStringLiteral("NETTUTAR")};
    // The field order must match the order in which values are appended below: the ten list
    // fields, then islem, then aciklama.
    db::ResultSet satirlar(QStringList(alanlar) << islemAlani << aciklamaAlani);
    satirlar.reserve(bakiyeler.rowCount());
    for (int row = 0; row < bakiyeler.rowCount(); ++row) {
        QVariantList values;
        for (const QString &alan : alanlar)
            values << bakiyeler.value(row, alan);
        // These two empty strings fill islem and aciklama. An empty islem marks the row as
        // undecided.
        values << QString() << QString();
        satirlar.appendRow(values);
    }
    m_grid->setResultSet(satirlar);

    auto *alt = new QHBoxLayout;
    m_lblTutar = new QLabel(this);
    m_lblTutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    QFont kalin = m_lblTutar->font();
    kalin.setBold(true);
    m_lblTutar->setFont(kalin);
    // Room for a large amount: a growing text does not wait for the layout to widen the label.
    m_lblTutar->setMinimumWidth(
        QFontMetrics(kalin).horizontalAdvance(tutarBasligi + QStringLiteral("99999999,99")));
    auto *kaydet = new QPushButton(QStringLiteral("Kaydet"), this);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    // Neither button is auto-default, so pressing Enter in the grid does not trigger Kaydet or
    // İptal.
    kaydet->setAutoDefault(false);
    auto *iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    iptal->setAutoDefault(false);
    alt->addWidget(m_lblTutar);
    alt->addStretch(1);
    alt->addWidget(kaydet);
    alt->addWidget(iptal);
    layout->addLayout(alt);

    // Kaydet's result is dropped here. When it returns false, the dialog simply stays open.
    connect(kaydet, &QPushButton::clicked, this, [this] { Kaydet(); });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    // Every cell change refreshes the total. The call after it shows 0,00 at first, because no row
    // has a decision yet.
    connect(&model(), &QAbstractItemModel::dataChanged, this, [this] { tutariGoster(); });
    tutariGoster();
    resize(1240, 480);
}

GridModel &TfrmSiparisBakiyeIslem::model() const
{
    return *m_grid->gridModel();
}

// Only rows whose stored decision is exactly SEVK are summed, e.g. rows SEVK 100.5, IPTAL 40 and
// SEVK 20 give 120.5.
double TfrmSiparisBakiyeIslem::secilenlerinTutari() const
{
    double toplam = 0;
    for (int row = 0; row < model().rowCount(); ++row) {
        if (model().value(row, islemAlani).toString() == QLatin1String("SEVK"))
            toplam += model().value(row, QStringLiteral("NETTUTAR")).toDouble();
    }
    return toplam;
}

void TfrmSiparisBakiyeIslem::tutariGoster()
{
    // Turkish formatting with grouping turned off gives a decimal comma and no thousands dot, e.g.
    // 12345.6 becomes 12345,60.
    QLocale turkce(QLocale::Turkish, QLocale::Turkey);
    turkce.setNumberOptions(QLocale::OmitGroupSeparator);
    m_lblTutar->setText(tutarBasligi + turkce.toString(secilenlerinTutari(), 'f', 2));
}

bool TfrmSiparisBakiyeIslem::Kaydet()
{
    // A cell still being edited counts.
    m_grid->setFocus();
    const GridModel &m = model();
    // Finds the first row that has a decision; the loop condition stops the search there.
    int ilk = -1;
    for (int row = 0; row < m.rowCount() && ilk < 0; ++row) {
        if (!m.value(row, islemAlani).toString().isEmpty())
            ilk = row;
    }
    if (ilk < 0) {
        ShowUyari(QStringLiteral("En az bir sipariş için işlem seçmelisiniz..."), 1);
        return false;
    }
    // The note is required only on that first decided row before the question is asked.
    if (m.value(ilk, aciklamaAlani).toString().isEmpty()) {
        ShowUyari(QStringLiteral("Açıklama kısmını doldurmalısınız..."), 1);
        return false;
    }
    // Declining leaves the dialog open with nothing written.
    if (!ShowSorgu(QStringLiteral("Sipariş Bakiye İşlemleri kaydedilecek eminmisiniz?.")))
        return false;
    m_db.beginTransaction();
    // If kararYaz throws, leaving the scope runs the guard and rolls back every decision written
    // so far. dismiss after the commit stops the guard.
    auto geriAl = qScopeGuard([this] { m_db.rollback(); });
    // The loop starts at the first decided row because every earlier row is known to be undecided.
    for (int row = ilk; row < m.rowCount(); ++row) {
        const QString islem = m.value(row, islemAlani).toString();
        if (islem.isEmpty())
            continue;
        // Passes the product, order number, remaining quantity, decision code and note. kararYaz
        // adds the account, today's date and the status.
        SiparisBakiyeSql::kararYaz(m_db, m_user,
                                   {m.value(row, QStringLiteral("stok_kodu")).toString(),
                                    m.value(row, QStringLiteral("fisno")).toString(),
                                    m.value(row, QStringLiteral("kalanmik")).toDouble(), islem,
                                    m.value(row, aciklamaAlani).toString()});
    }
    m_db.commit();
    geriAl.dismiss();
    // The dialog closes only after the commit has succeeded.
    accept();
    return true;
}
