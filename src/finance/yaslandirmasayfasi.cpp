/*
 * Builds the aging page of the list window. The page has a red notice, a read-only header of
 * account details and a grid of open items whose overdue rows are painted red. YaslandirmaRaporu2
 * calls ap_GetYaslandirmaRNK, loads the rows into the grid and writes the output parameters into
 * the header boxes by object name. It finds each box through m_kutular, which the constructor
 * fills. yaslandirmaSayfasi creates the page once per tab and registers it to refresh for the
 * logged-in user's account each time the tab is shown.
 */
#include "yaslandirmasayfasi.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Positive and negative sections both use thousands separators and two decimals. Negatives get a
// leading minus sign.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The hidden Kirmizimi column comes first so the row style can read the red flag from each row
// without the flag being displayed. The visible columns are named by prefixing
// grdYaslandirmaHesapView to each entry's name.
QList<GridColumn> kolonlar()
{
    GridColumn kirmizimi = GridColumn::text(QStringLiteral("grdYaslandirmaHesapViewKirmizimi"),
                                            QStringLiteral("Kirmizimi"),
                                            QStringLiteral("Kirmizimi"), 40);
    kirmizimi.visible = false;
    QList<GridColumn> columns{kirmizimi};
    const struct
    {
        const char *name;
        const char *field;
        const char *caption;
        int width;
        bool money;
    } visible[] = {
        {"Tarih", "tarih", "Tarih", 80, false},      {"FisNo", "fisno", "Fiş No", 120, false},
        {"Aciklama", "aciklama", "Açıklama", 400, false},
        {"Vade", "vade", "Vade Tarihi", 80, false},  {"Tutar", "tutar", "Tutar", 120, true},
        {"Gun", "gun", "Gün", 60, false},            {"Toplam", "TOPLAM", "Bakiye", 120, true},
        {"Ortalama", "ORTALAMA", "Ortalama", 60, true},
    };
    for (const auto &v : visible) {
        const QString name = QStringLiteral("grdYaslandirmaHesapView") + QLatin1String(v.name);
        // The money flag chooses an amount column with tutarBicimi. Every other column is a plain
        // text column.
        GridColumn column =
            v.money ? GridColumn::money(name, QLatin1String(v.field), s(v.caption), tutarBicimi,
                                        v.width)
                    : GridColumn::text(name, QLatin1String(v.field), s(v.caption), v.width);
        // Dates shown as dates though the column is a text column.
        if (QLatin1String(v.field) == QLatin1String("tarih") ||
            QLatin1String(v.field) == QLatin1String("vade")) {
            column.kind = ColumnKind::Date;
        }
        columns << column;
    }
    return columns;
}

// Formats a date for a header box. Typed dates become dd.MM.yyyy. Text whose first ten characters
// parse as yyyy-MM-dd is reformatted the same way. Any other text is returned unchanged.
QString metin(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString text = value.toString();
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return date.isValid() && text.size() >= 10 ? date.toString(QStringLiteral("dd.MM.yyyy"))
                                               : text;
}

} // namespace

QColor styleVade()
{
    return QColor(255, 119, 119);
}

// Builds three parts from top to bottom: the notice, the header group box and the grid, which
// takes all remaining height.
TYaslandirmaSayfasi::TYaslandirmaSayfasi(TfrmListeMain &window)
    : m_window(window)
{
    setObjectName(QStringLiteral("pnlYaslandirma"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *notice = new QLabel(
        QStringLiteral("VADESİ GELEN FATURALARINIZ BİLGİNİZE SUNULMAK ÜZERE KIRMIZI İLE "
                       "RENKLENDİRİLMİŞTİR."),
        this);
    notice->setObjectName(QStringLiteral("lblYaslandirmaUyari"));
    QFont bold = notice->font();
    bold.setBold(true);
    notice->setFont(bold);
    notice->setStyleSheet(QStringLiteral("color: #B00000;"));
    layout->addWidget(notice);

    auto *header = new QGroupBox(this);
    header->setObjectName(QStringLiteral("pnlYaslandirmaBaslik"));
    auto *grid = new QGridLayout(header);
    // Each logical column uses two grid columns: the label goes at column*2 and the box at
    // column*2+1, spanning span*2-1 grid columns. For example, "Ünvanı :" (column 2, span 3) puts
    // its label at grid column 4 and its box at column 5, spanning 5 columns, so the box ends at
    // grid column 9, the same place as the full-width "Adres :" box (1 + 9 - 1).
    const struct
    {
        const char *caption;
        const char *box;
        const char *box2;
        int row;
        int column;
        int span;
    } boxes[] = {
        {"Kod:", "edtYCariKod", nullptr, 0, 0, 1},
        {"Ünvanı :", "edtYCariisim", nullptr, 0, 2, 3},
        {"Adres :", "edtYAdres", nullptr, 1, 0, 5},
        {"İl / İlçe", "edtYIL", "edtYIlce", 2, 0, 1},
        {"Telefon :", "edtYTel", nullptr, 2, 4, 1},
        {"MKÖ:", "edtYKull6s", nullptr, 3, 0, 1},
        {"OPS:", "edtYKull2S", nullptr, 3, 2, 1},
        {"SCL:", "edtYKull3S", nullptr, 3, 4, 1},
        {"NOT:", "edtYKull4S", nullptr, 4, 0, 5},
        {"Toplam Gecikme Günü", "edtYGun", nullptr, 5, 0, 1},
        {"Kabuledilebilir Gecikme Günü :", "edtYOdemeGun", nullptr, 5, 2, 1},
        {"Vade Kontrol  :", "edtYKull8S", "edtYKull8N", 5, 4, 1},
    };
    // Registers every box under its object name. The writes in YaslandirmaRaporu2 look boxes up by
    // the same names, and QHash::value returns a null pointer for a name not in this table.
    auto makeBox = [this, header](const char *name) {
        auto *box = new QLineEdit(header);
        box->setObjectName(QLatin1String(name));
        box->setReadOnly(true);
        m_kutular.insert(QLatin1String(name), box);
        return box;
    };
    for (const auto &b : boxes) {
        grid->addWidget(new QLabel(s(b.caption), header), b.row, b.column * 2);
        // Paired entries put both boxes in one cell, side by side.
        if (b.box2) {
            auto *pair = new QHBoxLayout;
            pair->addWidget(makeBox(b.box));
            pair->addWidget(makeBox(b.box2));
            grid->addLayout(pair, b.row, b.column * 2 + 1, 1, b.span * 2 - 1);
        } else {
            grid->addWidget(makeBox(b.box), b.row, b.column * 2 + 1, 1, b.span * 2 - 1);
        }
    }
    // The numeric box of the pair is right-aligned because it shows an amount.
    m_kutular.value(QStringLiteral("edtYKull8N"))->setAlignment(Qt::AlignRight);
    layout->addWidget(header);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdYaslandirmaHesapView"));
    m_grid->setColumns(kolonlar());
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // With a white and black active row, selecting a row does not paint over the red overdue
    // background, which the style keeps on selection.
    GridColors colors = m_grid->gridModel()->colors();
    colors.activeRow = Qt::white;
    colors.activeText = Qt::black;
    m_grid->setColors(colors);
    // The first footer sums the Tutar column. The second shows the largest value of the field
    // telafi under the caption Gün.
    FooterItem tutar = FooterItem::sum(QStringLiteral("grdYaslandirmaHesapViewTutar"),
                                       QStringLiteral("#,###.##"), QStringLiteral("Tutar"));
    FooterItem gun;
    gun.field = QStringLiteral("telafi");
    gun.kind = FooterItem::Max;
    gun.format = QStringLiteral("#,###.##");
    gun.text = QStringLiteral("Gün");
    m_grid->setFooterItems({tutar, gun});
    // Looks for the Kirmizimi column by field name, ignoring case, and stops at the first match. A
    // null or false flag leaves the row's default style.
    m_grid->gridModel()->setRowStyle([](const GridRow &row, CellStyle &style) {
        // The row is red when its Kirmizimi column says true.
        const GridModel &model = row.model();
        for (const GridColumn &column : model.columns()) {
            if (column.field.compare(QLatin1String("Kirmizimi"), Qt::CaseInsensitive) != 0)
                continue;
            const QVariant value = row.value(column.field);
            if (!value.isNull() && value.toBool()) {
                style.background = styleVade();
                style.keepOnSelection = true;
            }
            break;
        }
    });
    gridMenusunuSinirla(m_grid, false);
    layout->addWidget(m_grid, 1);
}

// Returns false without a data module or an open session. The parameter indices used below follow
// this list's order: 1 is the delay, 2 the payment date, 3 to 8 the account's details, 9 to 13 the
// KULL text fields and 14 is @KULL8N.
bool TYaslandirmaSayfasi::YaslandirmaRaporu2(const QString &ACariKodu)
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen)
        return false;
    const auto metinCikis = [](const char *name, int size) {
        return db::ProcParam::out(QLatin1String(name), QMetaType(QMetaType::QString), size);
    };
    db::ProcParams params{
        db::ProcParam::in(QStringLiteral("@CARIKOD"), ACariKodu),
        db::ProcParam::out(QStringLiteral("@GECIKMEGUN"), QMetaType(QMetaType::Int)),
        db::ProcParam::out(QStringLiteral("@ODEMEVADE"), QMetaType(QMetaType::QDateTime)),
        metinCikis("@CARIISIM", 100),
        metinCikis("@CARIADRES", 100),
        metinCikis("@CARIL", 30),
        metinCikis("@CARIILCE", 30),
        metinCikis("@CARITEL", 30),
        metinCikis("@CARIKOSULKOD", 12),
        metinCikis("@KULL2S", 50),
        metinCikis("@KULL3S", 50),
        metinCikis("@KULL4S", 50),
        metinCikis("@KULL6S", 50),
        metinCikis("@KULL8S", 50),
        db::ProcParam::out(QStringLiteral("@KULL8N"), QMetaType(QMetaType::Double)),
    };
    const db::ResultSet rows =
        dm->dbSirket().callProcedure(QStringLiteral("ap_GetYaslandirmaRNK"), params, 90);
    // The grid is loaded before the empty check, so an account with no rows clears the grid while
    // the header boxes keep their earlier text.
    m_grid->setResultSet(rows);
    if (rows.isEmpty())
        return false;
    const QVariant ilk = rows.value(0, QStringLiteral("Kirmizimi"));
    const bool sonuc = !ilk.isNull() && ilk.toBool();

    const auto yaz = [this](const char *box, const QString &text) {
        m_kutular.value(QLatin1String(box))->setText(text);
    };
    yaz("edtYCariKod", ACariKodu);
    // Maps each box to its parameter index. For example, edtYKull6s reads index 12, which is
    // @KULL6S.
    const struct
    {
        const char *box;
        int param;
    } metinler[] = {{"edtYCariisim", 3}, {"edtYAdres", 4},  {"edtYIL", 5},
                    {"edtYIlce", 6},     {"edtYTel", 7},    {"edtYKull2S", 9},
                    {"edtYKull3S", 10},  {"edtYKull4S", 11}, {"edtYKull6s", 12},
                    {"edtYKull8S", 13}};
    for (const auto &m : metinler)
        yaz(m.box, params.at(m.param).value.toString());
    bool gunOk = false;
    const int gun = params.at(1).value.toInt(&gunOk);
    bool tutarOk = false;
    const double kull8n = params.at(14).value.toDouble(&tutarOk);
    // The text boxes are already written at this point. On failure only edtYGun, edtYOdemeGun and
    // edtYKull8N keep their previous values, and the red flag is still returned.
    if (!gunOk || !tutarOk || params.at(1).value.isNull() || params.at(14).value.isNull()) {
        ShowUyari(QStringLiteral("Hata : ") +
                      QStringLiteral("Çıkış parametreleri okunamadı (@GECIKMEGUN, @KULL8N)."),
                  1);
        return sonuc;
    }
    yaz("edtYGun", QString::number(gun));
    // @ODEMEVADE is declared as a date-time here, and metin shows it as dd.MM.yyyy.
    yaz("edtYOdemeGun", metin(params.at(2).value));
    yaz("edtYKull8N", DisplayFormat(tutarBicimi).format(kull8n));
    return sonuc;
}

// Returns the page already placed in the tab, if there is one. Only the first call creates the
// page and registers the show callback, so repeated calls do not stack refreshes.
TYaslandirmaSayfasi &yaslandirmaSayfasi(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("tabYaslandirma"));
    if (auto *existing = tab->findChild<TYaslandirmaSayfasi *>())
        return *existing;
    auto *page = new TYaslandirmaSayfasi(window);
    TfrmListeMain::setPageContent(tab, page);
    window.gorunurlukUygula(page);
    // Each time the tab is shown, the page is filled again for the logged-in user's own account.
    sayfaGorununce(window, QStringLiteral("tabYaslandirma"), page, [&window, page] {
        page->YaslandirmaRaporu2(window.session().ProgramUser->CariKodu);
    });
    return *page;
}
