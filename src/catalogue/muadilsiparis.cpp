/*
 * Shows a window listing a product's equivalents, where a quantity can be typed and one row added
 * to the basket. MuadilSiparisAc gathers the main window's stock movement actions and runs the
 * window modally. The constructor builds the grid with columns that copy what muadilGorunumu read
 * from the main grid, then yukle runs ap_MuadilStok. miktarli appends a MIKTAR column set to zero,
 * and the grid shows the result. Each row has an "Ekle" button that remembers its data row. Ekle
 * checks the quantity, writes the basket line and accepts the window, which makes MuadilSiparisAc
 * return true.
 */
#include "muadilsiparis.h"

#include "aramakolonlari.h"
#include "resim.h"
#include "urungrid.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/session.h"
#include "ordering/sepetkurallari.h"
#include "ordering/sepetyaz.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/griddelegate.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The procedure does not return this column; miktarli adds it.
const QString miktarAlani = QStringLiteral("MIKTAR");
const QString bakiyeFormati = QStringLiteral(",0;-,0");
const QString paraFormati = QStringLiteral(",0.00 TL;-,0.00 TL");
const QString adetFormati = QStringLiteral(",0.;-,0.");

// These fields line up by index with durumAdlari and bakiyeAdlari in kolonlar, so index i ties
// together a status column, its balance column and their names.
const char *const durumAlanlari[] = {"STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2"};
const char *const bakiyeAlanlari[] = {"STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"};

// The shown column of a result field in a grid, -1 when it has none.
int alanKolonu(const GridModel &model, const char *field)
{
    // The first column whose field matches, ignoring case, is returned.
    for (int column = 0; column < model.columnCount(); ++column) {
        if (model.column(column).field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            return column;
    }
    return -1;
}

// The quantity cell: typed with a decimal comma or point, nothing else can be typed; what
// cannot be read as a quantity is refused with a caution and the cell keeps its value.
class MiktarDelegate : public GridDelegate
{
public:
    using GridDelegate::GridDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("edtMiktar"));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFrame(false);
        // The pattern allows up to nine digits, then optionally a point or comma with up to three
        // decimals, so "12,5" can be typed and "1e3" cannot. An empty text also passes.
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("\\d{0,9}([.,]\\d{0,3})?")), edit));
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *edit = static_cast<QLineEdit *>(editor);
        // All text is selected so that the first key typed replaces the shown value.
        edit->setText(DisplayFormat::general(index.data(Qt::EditRole).toDouble()));
        edit->selectAll();
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        const QString text = static_cast<QLineEdit *>(editor)->text();
        // The editor accepts a lone "," but miktarOku refuses it; the model is then not written,
        // and the cell keeps its old value.
        if (const std::optional<double> miktar = TfrmMuadilSiparis::miktarOku(text)) {
            model->setData(index, *miktar, Qt::EditRole);
            return;
        }
        // Not while the editor is closing: the caution is a window of its own.
        QTimer::singleShot(0, [text] {
            ShowUyari(s("Miktar alanına sayı giriniz: ") + text, 1);
        });
    }

    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &) const override
    {
        // The editor sits one pixel inside the cell on each side.
        editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
    }
};

GridColumn sayi(const char *name, const char *field, const QString &caption,
                const QString &format, int width)
{
    return GridColumn::number(s(name), s(field), caption, format, width);
}

// Builds the window's columns from the main grid's view. The visible, caption and marker choices
// come from g, and the quantity and "Ekle" columns always come last.
QList<GridColumn> kolonlar(const MuadilGorunum &g)
{
    // A single marker map is shared by every window; only the value "1" has an icon.
    static const auto resimIsareti = std::make_shared<const IconMarkerMap>(
        IconMarkerMap{{QStringLiteral("1"), {urunGridIkonu(s("resim")), s("Resim"), {}}}});
    // The main grid's status markers are used when it has any, else the default set.
    const auto durumlar = g.durumIsaretleri ? g.durumIsaretleri : stokDurumIsaretleri();

    QList<GridColumn> c;
    c << GridColumn::marker(s("grdMuadilResim"), s("IMG"), s("Resim"), resimIsareti, 48);
    c << GridColumn::text(s("grdMuadilStokKodu"), s("STOK_KODU"), s("Stok Kodu"), 110);
    c << GridColumn::text(s("grdMuadilStokAdi"), s("STOK_ADI"), s("Stok Adı"), 210);
    c << GridColumn::text(s("grdMuadilMarka"), s("MARKA"), s("Marka"), 100);
    c << GridColumn::text(s("grdMuadilUreticiKodu"), s("URETICI_KODU"), s("ORJİNAL KODU"), 105);
    c << sayi("grdMuadilMinSip", "br1_payda", s("Min Sip"), adetFormati, 55);
    GridColumn koli = sayi("grdMuadilKoliAdet", "br2_payda", s("Koli Adet"), adetFormati, 60);
    koli.visible = g.koliAdet;
    c << koli;

    static const char *const durumAdlari[] = {"grdMuadilStokDurum", "grdMuadilStokDurum1",
                                              "grdMuadilStokDurum2"};
    const QStringList durumBasliklari = {s("Stok Durum"), s("Durum 1"), s("Durum 2")};
    for (int i = 0; i < 3; ++i) {
        GridColumn durum = GridColumn::marker(s(durumAdlari[i]), s(durumAlanlari[i]),
                                              durumBasliklari.at(i), durumlar, 62);
        durum.visible = g.durum[i];
        c << durum;
    }
    static const char *const bakiyeAdlari[] = {"grdMuadilBakiye", "grdMuadilBakiye1",
                                               "grdMuadilBakiye2"};
    // A blank caption from the main grid falls back to the default one; for example "  " trims to
    // empty.
    const QStringList varsayilan = MuadilGorunum().bakiyeBasliklari;
    for (int i = 0; i < 3; ++i) {
        const QString baslik = g.bakiyeBasliklari.value(i).trimmed();
        GridColumn bakiye = sayi(bakiyeAdlari[i], bakiyeAlanlari[i],
                                 baslik.isEmpty() ? varsayilan.at(i) : baslik, bakiyeFormati, 66);
        bakiye.visible = g.bakiye[i];
        c << bakiye;
    }
    c << GridColumn::money(s("grdMuadilNetMaliyet"), s("NETMALIYET"), s("Net Maliyet"),
                           paraFormati, 95);
    GridColumn kdvli = GridColumn::money(s("grdMuadilKDVNetMaliyet"), s("KDVNETMALIYET"),
                                         s("KDV'li Net Maliyet"), paraFormati, 118);
    kdvli.bold = true;
    c << kdvli;

    GridColumn miktar = sayi("grdMuadilMiktar", "MIKTAR", s("Miktar"),
                             QStringLiteral(",0.###;-,0.###"), 66);
    miktar.editable = true;
    miktar.bold = true;
    miktar.background = QColor(0xFF, 0xFB, 0xE0);
    miktar.headerHint = s("Sipariş miktarını yazınız");
    c << miktar;
    // This column has no field and no caption and holds only the buttons that butonlariKur places.
    // Not focusable, so keyboard moves pass over it.
    GridColumn ekle = GridColumn::text(s("grdMuadilEkle"), QString(), QString(), 74);
    ekle.focusable = false;
    c << ekle;
    return c;
}

// The procedure's rows with the quantity column every row starts with.
db::ResultSet miktarli(const db::ResultSet &rows)
{
    // Copies every row and appends 0.0, so each quantity starts at zero.
    QStringList columns = rows.columns();
    columns << miktarAlani;
    db::ResultSet result(columns);
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantList values = rows.row(row);
        values << 0.0;
        result.appendRow(values);
    }
    return result;
}

} // namespace

// A field that is missing from the main grid comes out hidden. The markers are taken from the last
// of the three status columns that has any, because a later index overwrites an earlier one. A
// balance caption is copied only when it is not blank.
MuadilGorunum muadilGorunumu(const GridModel &model)
{
    MuadilGorunum g;
    for (int i = 0; i < 3; ++i) {
        const int durum = alanKolonu(model, durumAlanlari[i]);
        g.durum[i] = durum >= 0 && model.column(durum).visible;
        if (durum >= 0 && model.column(durum).markers)
            g.durumIsaretleri = model.column(durum).markers;
        const int bakiye = alanKolonu(model, bakiyeAlanlari[i]);
        g.bakiye[i] = bakiye >= 0 && model.column(bakiye).visible;
        if (bakiye >= 0 && !model.column(bakiye).caption.trimmed().isEmpty())
            g.bakiyeBasliklari[i] = model.column(bakiye).caption.trimmed();
    }
    const int koli = alanKolonu(model, "br2_payda");
    g.koliAdet = koli >= 0 && model.column(koli).visible;
    g.renkler = model.colors();
    return g;
}

TfrmMuadilSiparis::TfrmMuadilSiparis(db::Connection &db, const TProgramUser &user,
                                     const QString &muadilKod, const MuadilGorunum &gorunum,
                                     QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_user(user)
{
    // The grid and model must exist before yukle fills them.
    setupUi(gorunum);
    yukle(muadilKod);
}

void TfrmMuadilSiparis::setupUi(const MuadilGorunum &gorunum)
{
    setObjectName(QStringLiteral("frmMuadilSiparis"));
    setWindowTitle(QStringLiteral("Muadil"));

    auto *baslik = new QLabel(s("Muadil Ürünler"), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    QFont font = baslik->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    baslik->setFont(font);
    auto *aciklama = new QLabel(
        s("Sepete eklemek istediğiniz ürünün miktarını yazıp \"Ekle\" düğmesine basınız."), this);
    aciklama->setObjectName(QStringLiteral("lblAciklama"));

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdMuadil"));
    m_model = m_grid->gridModel();
    m_grid->setColumns(kolonlar(gorunum));
    m_grid->setColors(gorunum.renkler);
    m_grid->setHeaderHeight(35);
    m_grid->setMinimumRowHeight(30);
    // AnyKeyPressed lets typing a digit on a quantity cell open its editor at once.
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                            | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    m_grid->setItemDelegateForColumn(miktarKolonu(), new MiktarDelegate(m_grid));
    // Only the balance columns get a colour, decided by bakiyeRengi from the cell's value.
    m_model->setCellStyle([](const GridRow &row, const GridColumn &column, CellStyle &style) {
        if (column.field.startsWith(QLatin1String("STOK_BAKIYE"), Qt::CaseInsensitive))
            bakiyeRengi(row.value(column.field), style);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid()
            && m_model->column(index.column()).field.compare(QLatin1String("IMG"),
                                                             Qt::CaseInsensitive) == 0)
            resimAc(index.row());
    });
    // A change of layout, such as sorting, runs butonlariKur again so that each button's data row
    // matches its row as shown.
    connect(m_model, &QAbstractItemModel::layoutChanged, this, &TfrmMuadilSiparis::butonlariKur);
    for (QAction *acici : gorunum.stokHareketleri)
        stokHareketGirisiEkle(acici);

    auto *kapat = new QPushButton(QStringLiteral("Kapat"), this);
    kapat->setObjectName(QStringLiteral("btnKapat"));
    kapat->setAutoDefault(false);
    kapat->setMinimumWidth(100);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);

    auto *alt = new QHBoxLayout;
    alt->addStretch();
    alt->addWidget(kapat);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(baslik);
    layout->addWidget(aciklama);
    layout->addWidget(m_grid, 1);
    layout->addLayout(alt);
}

void TfrmMuadilSiparis::yukle(const QString &muadilKod)
{
    bool sayiMi = false;
    // A non-numeric code sends 0 as MUADILID; " 42 " is trimmed and sent as 42.
    const int grup = muadilKod.trimmed().toInt(&sayiMi);
    const db::ResultSet rows = m_db.query(
        QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"),
        {{QStringLiteral("CARIKOD"), m_user.CariKodu},
         {QStringLiteral("MUADILID"), sayiMi ? grup : 0},
         {QStringLiteral("ISPLASIYER"), m_user.isRepresentative()}});
    // Buttons and size depend on the loaded rows, so they follow setResultSet. The current cell
    // then goes to the first row's quantity.
    m_grid->setResultSet(miktarli(rows));
    butonlariKur();
    boyutlandir();
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, miktarKolonu()));
}

// One "Ekle" button in every row; a button knows its result row, whatever the order shown.
void TfrmMuadilSiparis::butonlariKur()
{
    // A button already placed at a cell is kept, and only its dataRow is updated. On click, rowOf
    // maps the data row back to its shown row, and -1 (not shown) does nothing.
    const int column = m_model->columnIndex(QStringLiteral("grdMuadilEkle"));
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, column);
        auto *button = qobject_cast<QPushButton *>(m_grid->indexWidget(index));
        if (!button) {
            button = new QPushButton(QStringLiteral("Ekle"));
            button->setObjectName(QStringLiteral("btnEkle"));
            button->setIcon(urunGridIkonu(QStringLiteral("alim_3")));
            button->setAutoDefault(false);
            button->setToolTip(s("Sepete ekle"));
            connect(button, &QPushButton::clicked, this, [this, button] {
                const int shown = m_model->rowOf(button->property("dataRow").toInt());
                if (shown >= 0)
                    Ekle(shown);
            });
            m_grid->setIndexWidget(index, button);
        }
        button->setProperty("dataRow", m_model->dataRow(row));
    }
}

// Wide enough for every shown column, high enough for the rows, within the screen.
void TfrmMuadilSiparis::boyutlandir()
{
    // Width is the frames, the scroll bar, every visible column and the layout margins. For
    // height, the row count is kept between 4 and 12: with 20 rows it counts 12, giving 35 + 360 +
    // frames + 4. The rest of the window's height is added by subtracting the grid's size hint
    // from the layout's. The size is capped at the screen less 40 by 60 and is at least 600 by
    // 300.
    int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (const GridColumn &column : m_model->columns()) {
        if (column.visible)
            width += column.width;
    }
    const int rows = qBound(4, m_model->rowCount(), 12);
    int height = 35 + rows * 30 + 2 * m_grid->frameWidth() + 4;
    const QMargins margins = layout()->contentsMargins();
    width += margins.left() + margins.right();
    height += layout()->sizeHint().height() - m_grid->sizeHint().height();
    QSize size(width, height);
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableSize() - QSize(40, 60));
    resize(size.expandedTo(QSize(600, 300)));
}

int TfrmMuadilSiparis::miktarKolonu() const
{
    return m_model->columnIndex(QStringLiteral("grdMuadilMiktar"));
}

QPushButton *TfrmMuadilSiparis::ekleButonu(int row) const
{
    return qobject_cast<QPushButton *>(m_grid->indexWidget(
        m_model->index(row, m_model->columnIndex(QStringLiteral("grdMuadilEkle")))));
}

std::optional<double> TfrmMuadilSiparis::miktarOku(const QString &text)
{
    // Accepts digits with an optional separator and fraction, or a separator followed by digits.
    // So "3," reads as 3 and ",5" as 0.5, while "," and "1.2.3" are refused.
    static const QRegularExpression sayi(QStringLiteral("^(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString t = text.trimmed();
    // An empty cell means zero, not an error.
    if (t.isEmpty())
        return 0.0;
    if (!sayi.match(t).hasMatch())
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

void TfrmMuadilSiparis::miktaraGit(int row)
{
    const QModelIndex index = m_model->index(row, miktarKolonu());
    // Focus and the current index are set first, so the editor opens in this grid on this cell.
    m_grid->setFocus();
    m_grid->setCurrentIndex(index);
    m_grid->edit(index);
}

bool TfrmMuadilSiparis::Ekle(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return false;
    // A quantity still being typed counts.
    if (QWidget *editor = m_grid->indexWidget(m_model->index(row, miktarKolonu())))
        emit m_grid->itemDelegateForColumn(miktarKolonu())->commitData(editor);

    const double miktar = m_model->value(row, miktarAlani).toDouble();
    // Zero and fractions such as 0.5 are both below 1; the user is sent back to the quantity cell.
    if (miktar < 1) {
        miktaraGit(row);
        return false;
    }
    // The check is done by minimumKatiMi against the row's br1_payda. On failure the caution is
    // shown and the quantity cell is opened again.
    if (!minimumKatiMi(miktar, m_model->value(row, QStringLiteral("br1_payda")).toDouble())) {
        ShowUyari(s("Sipariş miktarı minimum adedin katları olmak zorunda"), 1);
        miktaraGit(row);
        return false;
    }
    // The row's stock code and quantity go to the basket, and accepting then closes the window
    // with a positive result.
    sepeteEkle(m_db, SepetSatiri::kullanici(
                         m_user, m_model->value(row, QStringLiteral("STOK_KODU")).toString(),
                         miktar));
    accept();
    return true;
}

void TfrmMuadilSiparis::resimAc(int row)
{
    // A picture opens only for a row in range whose IMG field, trimmed, is "1".
    if (row < 0 || row >= m_model->rowCount()
        || m_model->value(row, QStringLiteral("IMG")).toString().trimmed() != QLatin1String("1"))
        return;
    const ResimUrun urun{m_model->value(row, QStringLiteral("STOK_KODU")).toString(),
                         m_model->value(row, QStringLiteral("STOK_ADI")).toString()};
    // The picture window is not modal; it deletes itself when closed.
    auto *dialog = new TfrmResim(m_db, {urun}, 0, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

// The same entry in this window's menu, for the row under it.
void TfrmMuadilSiparis::stokHareketGirisiEkle(QAction *acici)
{
    // Text, name and shortcut are copied. The shortcut is added to the grid with a
    // widget-with-children context, so it fires only while focus is in the grid.
    QAction *giris = m_grid->contextMenu()->addAction(acici->text());
    giris->setObjectName(acici->objectName());
    giris->setShortcut(acici->shortcut());
    giris->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_grid->addAction(giris);
    // QPointer lets the entry do nothing once the main window's action has been deleted.
    connect(giris, &QAction::triggered, this, [this, acici = QPointer<QAction>(acici)] {
        const QModelIndex current = m_grid->currentIndex();
        if (!acici || !current.isValid())
            return;
        // The current row's stock code and name travel to the action as its data. The scope guard
        // clears that data when the lambda ends, after trigger returns.
        acici->setData(
            QStringList{m_model->value(current.row(), QStringLiteral("STOK_KODU")).toString(),
                        m_model->value(current.row(), QStringLiteral("STOK_ADI")).toString()});
        const auto temizle = qScopeGuard([acici] {
            if (acici)
                acici->setData(QVariant());
        });
        acici->trigger();
    });
}

bool MuadilSiparisAc(TfrmListeMain &window, const QString &muadilKod,
                     const MuadilGorunum &gorunum)
{
    // Without a data module, no window is opened and the result is false.
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return false;
    MuadilGorunum g = gorunum;
    // Only visible actions are added, and each one only once.
    for (const char *name : {"mmStokHareket", "mmTumStokHareket"}) {
        auto *acici = window.findChild<QAction *>(QLatin1String(name));
        if (acici && acici->isVisible() && !g.stokHareketleri.contains(acici))
            g.stokHareketleri << acici;
    }
    // exec runs the window modally; Accepted comes only from a successful Ekle.
    TfrmMuadilSiparis dialog(dm->dbSirket(), *window.session().ProgramUser, muadilKod, g, &window);
    return dialog.exec() == QDialog::Accepted;
}
