/*
 * Builds one report page from its ReportPageSpec and runs it. setupUi lays out the input panel
 * from girdiPaneli, then the master grid and, when the spec has a detail level, a detail grid in a
 * splitter; kur and aktarimKur give each grid its name, columns, export entry and, on the master
 * only, the row actions. Getir checks the inputs (kontrolEt), binds one value per spec parameter
 * (deger), and sends each statement through calistir, which first reports it to the observer
 * shared by every page. satirAcildi turns a double click or Enter into a call of one of the
 * RaporAcicilari callbacks.
 */
#include "raporsayfasi.h"

#include "core/datalistemodul.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/spreadsheet/excelexport.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/preloader.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace {

// A function-local static, so all pages share one observer; an empty function means no one is
// told.
RaporIzleyici &izleyici()
{
    static RaporIzleyici observer;
    return observer;
}

// Starts on today's date; varsayilanTarihleriUygula may replace it once the session defaults are
// known.
QDateEdit *tarihKutusu(const QString &name)
{
    auto *box = new QDateEdit;
    box->setObjectName(name);
    box->setCalendarPopup(true);
    box->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    box->setDate(QDate::currentDate());
    return box;
}

// month is 1-based: a month of 12 selects index 11, "Aralık".
QComboBox *ayKutusu(const QString &name, int month)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems(ayAdlari());
    box->setCurrentIndex(month - 1);
    return box;
}

} // namespace

void RaporGorunumAktar(DataGrid *grid)
{
    const QString name = AskExcelFileName(grid);
    // An empty file name skips the export.
    if (!name.isEmpty())
        ExportViewToExcel(grid, name);
}

QStringList ayAdlari()
{
    // The order matters: deger turns a picker's index into a month number by adding one.
    return {QStringLiteral("Ocak"),   QStringLiteral("Şubat"),   QStringLiteral("Mart"),
            QStringLiteral("Nisan"),  QStringLiteral("Mayıs"),   QStringLiteral("Haziran"),
            QStringLiteral("Temmuz"), QStringLiteral("Ağustos"), QStringLiteral("Eylül"),
            QStringLiteral("Ekim"),   QStringLiteral("Kasım"),   QStringLiteral("Aralık")};
}

void ReportPage::setIzleyici(RaporIzleyici observer)
{
    // Replaces the observer for every page, including pages already built, because calistir reads
    // it at each run.
    izleyici() = std::move(observer);
}

ReportPage::ReportPage(const ReportPageSpec &spec, Session &session, QWidget *parent)
    : QWidget(parent)
    , m_spec(spec)
    , m_session(session)
{
    // An ad of "X" names the page "pnlX"; the input names use the same stem.
    setObjectName(QStringLiteral("pnl") + spec.ad);
    setupUi();
}

void ReportPage::setupUi()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // The input panel sits on top; the grid below takes all spare height (stretch 1).
    layout->addWidget(girdiPaneli());

    m_grid = new DataGrid;
    kur(m_grid, m_spec.grid, m_spec.columns);
    if (!m_spec.footers.isEmpty())
        m_grid->setFooterItems(m_spec.footers);
    // Without a detail level the master grid fills the page alone.
    if (!m_spec.detail) {
        layout->addWidget(m_grid, 1);
        return;
    }
    const ReportDetailSpec &d = *m_spec.detail;
    m_detay = new DataGrid;
    kur(m_detay, d.grid, d.columns);
    // The master and detail grids are linked through the spec's masterField and detailField.
    m_grid->setDetailGrid(m_detay, d.masterField, d.detailField, d.caption);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_grid);
    splitter->addWidget(m_detay);
    // A 3:2 stretch gives the master about three fifths of the height.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
}

QWidget *ReportPage::girdiPaneli()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("pnl") + m_spec.ad + QStringLiteral("Ust"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 4, 4, 0);
    auto label = [row](const QString &text) { row->addWidget(new QLabel(text)); };
    const QString &ad = m_spec.ad;
    // Inputs appear in the order of spec.girdiler; inputs that are absent leave their member
    // pointers null, which kontrolEt and varsayilanTarihleriUygula test, but deger reads them
    // unchecked, so a spec may only name parameter sources whose input it has.
    for (RaporGirdisi girdi : m_spec.girdiler) {
        switch (girdi) {
        case RaporGirdisi::Tarihler:
            // Both date boxes are made together, so m_bitis is set whenever m_baslangic is.
            m_baslangic = tarihKutusu(QStringLiteral("edt%1Baslangic").arg(ad));
            m_bitis = tarihKutusu(QStringLiteral("edt%1Bitis").arg(ad));
            label(m_spec.tarihBasliklari[0]);
            row->addWidget(m_baslangic);
            label(m_spec.tarihBasliklari[1]);
            row->addWidget(m_bitis);
            break;
        case RaporGirdisi::Aylar:
            // The month pickers default to the whole year, January to December.
            m_basAy = ayKutusu(QStringLiteral("cmb%1BasAy").arg(ad), 1);
            m_bitAy = ayKutusu(QStringLiteral("cmb%1BitAy").arg(ad), 12);
            label(QStringLiteral("Başlangıç"));
            row->addWidget(m_basAy);
            label(QStringLiteral("Bitiş"));
            row->addWidget(m_bitAy);
            break;
        case RaporGirdisi::GunSayisi:
            m_gun = new QSpinBox;
            m_gun->setObjectName(QStringLiteral("edt%1Gun").arg(ad));
            // The day count may run from 0 to 3650.
            m_gun->setRange(0, 3650);
            m_gun->setValue(m_spec.varsayilanGun);
            label(m_spec.gunBasligi);
            row->addWidget(m_gun);
            break;
        case RaporGirdisi::Plasiyer:
            m_plasiyer = new QComboBox;
            m_plasiyer->setObjectName(m_spec.plasiyerSecici);
            m_plasiyer->setMinimumWidth(120);
            label(QStringLiteral("Plasiyer Kodu"));
            row->addWidget(m_plasiyer);
            break;
        }
    }
    // The button always comes after the inputs; the trailing stretch keeps the row packed to the
    // left.
    m_buton = new QPushButton(m_spec.butonBasligi);
    m_buton->setObjectName(m_spec.buton);
    row->addWidget(m_buton);
    row->addStretch(1);
    connect(m_buton, &QPushButton::clicked, this, &ReportPage::Getir);
    return panel;
}

void ReportPage::kur(DataGrid *grid, const QString &name, const QList<GridColumn> &columns)
{
    grid->setObjectName(name);
    grid->setColumns(columns);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    aktarimKur(grid);
    // Only the master grid gets row actions, and only when the spec names one; the detail grid
    // gets just its export entry.
    if (grid != m_grid || m_spec.eylem == RaporEylemi::Yok)
        return;
    connect(grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { satirAcildi(index, false); });
    if (m_spec.eylem == RaporEylemi::Urun) {
        // Enter is wired only for product rows, and passes enter=true, which always means "add to
        // basket", even on the picture column.
        connect(grid, &DataGrid::enterPressed, this,
                [this](const QModelIndex &index) { satirAcildi(index, true); });
    }
}

void ReportPage::aktarimKur(DataGrid *grid)
{
    QMenu *menu = grid->contextMenu();
    // The grid's own "Kopyala" is not one of the report menus' entries.
    grid->copyAction()->setVisible(false);
    if (m_spec.aktarim == RaporAktarimi::Yok) {
        grid->exportAction()->setVisible(false);
        // Both the grid and its viewport lose the context menu, since an item view's right clicks
        // arrive on the viewport.
        grid->setContextMenuPolicy(Qt::NoContextMenu);
        grid->viewport()->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    if (!m_spec.menu.isEmpty())
        menu->setObjectName(m_spec.menu);
    QAction *entry = grid->exportAction();
    // The detail grid's entry keeps no name of its own: the role set-up shows the master's.
    if (grid == m_grid && !m_spec.aktarimAdi.isEmpty())
        entry->setObjectName(m_spec.aktarimAdi);
    if (m_spec.aktarimGizli)
        entry->setVisible(false);
    // The view export uses RaporGorunumAktar; every other kind saves through SaveToExcel.
    if (m_spec.aktarim == RaporAktarimi::Gorunum)
        grid->setExporter(RaporGorunumAktar);
    else
        grid->setExporter([](DataGrid *g) { SaveToExcel(g); });
}

void ReportPage::varsayilanTarihleriUygula()
{
    // Pages without date inputs have nothing to set.
    if (!m_baslangic)
        return;
    const TVarsayilanTarihler &t = m_session.VarsayilanTarihler;
    const bool yil = m_spec.varsayilanTarih == VarsayilanTarih::BuYil;
    const QDate start = yil ? t.YilBaslangic : t.Bugun;
    const QDate end = yil ? t.YilBitis : t.Bugun;
    // An invalid session date leaves the box at the value it already has.
    if (start.isValid())
        m_baslangic->setDate(start);
    if (end.isValid())
        m_bitis->setDate(end);
}

bool ReportPage::kontrolEt() const
{
    // A closed session or a missing data module refuses the run without a message.
    if (!m_session.SessionOpen || !m_session.DataListeModul)
        return false;
    // daysTo counts from start to end: with enFazlaGun 31, 1 January to 3 February is 33 days and
    // shows the warning.
    if (m_spec.enFazlaGun >= 0 && m_baslangic
        && m_baslangic->date().daysTo(m_bitis->date()) > m_spec.enFazlaGun) {
        ShowUyari(QStringLiteral("En Fazla %1 Gün aralık sorgulayabilirsiniz...")
                      .arg(m_spec.enFazlaGun),
                  1);
        return false;
    }
    // With no choice in the picker (index -1) the run is refused silently.
    if (m_spec.plasiyerGerekir && (!m_plasiyer || m_plasiyer->currentIndex() < 0))
        return false;
    return true;
}

QVariant ReportPage::deger(const RaporParametresi &p) const
{
    // Assumes the session has a program user.
    const TProgramUser &user = *m_session.ProgramUser;
    // A null QVariant of string type: the parameter is sent as null but keeps a string type.
    const auto nullText = QVariant(QMetaType::fromType<QString>());
    switch (p.kaynak) {
    case ParametreKaynagi::CariKodu:
        return user.CariKodu;
    case ParametreKaynagi::PlasiyerKapsami:
    case ParametreKaynagi::PlasiyerDegersiz:
        // "Without a value" reaches the server as a null: a missing parameter is refused.
        return user.CariPlasiyerKodu.isEmpty() ? nullText : QVariant(user.CariPlasiyerKodu);
    case ParametreKaynagi::BaslangicTarihi:
        return m_baslangic->date();
    case ParametreKaynagi::BitisTarihi:
        return m_bitis->date();
    case ParametreKaynagi::BaslangicAyi:
        // The picker's index plus one: index 0 ("Ocak") is sent as 1.
        return m_basAy->currentIndex() + 1;
    case ParametreKaynagi::BitisAyi:
        return m_bitAy->currentIndex() + 1;
    case ParametreKaynagi::GunSayisi:
        return m_gun->value();
    case ParametreKaynagi::SecilenPlasiyer:
        return m_plasiyer->currentData();
    case ParametreKaynagi::Firma:
        // Without properties the company parameter is an empty string.
        return m_session.Properties ? m_session.Properties->FCompanyBr : QString();
    }
    return {};
}

db::Params ReportPage::parametreler() const
{
    db::Params params;
    // Parameters are bound in the spec's order, each under its name without the colon.
    for (const RaporParametresi &p : m_spec.parametreler)
        params.append({p.ad, deger(p)});
    return params;
}

db::ResultSet ReportPage::calistir(db::Connection &db, const QString &sql,
                                   const db::Params &params)
{
    // The observer sees the statement and its bound values before the query is sent.
    if (izleyici())
        izleyici()(sql, params);
    return db.query(sql, params, m_spec.timeout);
}

void ReportPage::Getir()
{
    if (!kontrolEt())
        return;
    db::Connection &db = m_session.DataListeModul->dbSirket();
    const db::Params params = parametreler();
    // The wait window, when the spec asks for one, lives until Getir returns, so it covers both
    // queries and the grid fills.
    std::unique_ptr<PreloaderGuard> wait;
    if (m_spec.bekleme)
        wait = std::make_unique<PreloaderGuard>();
    // The detail statement is run with the master's parameters.
    const db::ResultSet master = calistir(db, m_spec.statement, params);
    // The detail goes in first: the master grid picks the current row's detail rows when it is
    // filled. It runs only when the master has rows.
    if (m_detay) {
        // An empty master clears the detail without querying.
        if (master.isEmpty())
            m_detay->setResultSet(db::ResultSet());
        else
            m_detay->setResultSet(calistir(db, m_spec.detail->statement, params));
    }
    m_grid->setResultSet(master);
    // Selecting the first row makes the detail grid show that row's detail rows.
    if (m_detay && m_grid->gridModel()->rowCount() > 0)
        m_grid->setCurrentIndex(m_grid->gridModel()->index(0, 0));
}

void ReportPage::satirAcildi(const QModelIndex &index, bool enter)
{
    // An invalid index or a closed session does nothing.
    if (!index.isValid() || !m_session.SessionOpen)
        return;
    const GridModel &model = *m_grid->gridModel();
    const auto text = [&](const char *field) {
        // Values are read from the clicked row by field name.
        return model.value(index.row(), QLatin1String(field)).toString();
    };
    switch (m_spec.eylem) {
    case RaporEylemi::Yok:
        return;
    case RaporEylemi::Urun:
        // A double click on the picture column opens the picture only when IMG is "1", and
        // otherwise does nothing; a click elsewhere, or Enter, adds the product to the basket.
        if (!enter && model.column(index.column()).field.compare(QLatin1String("IMG"),
                                                                  Qt::CaseInsensitive) == 0) {
            if (text("IMG") == QLatin1String("1") && m_acicilar.resim)
                m_acicilar.resim(text("stok_kodu"), text("stok_adi"));
        } else if (m_acicilar.sepeteEkle) {
            m_acicilar.sepeteEkle(text("stok_kodu"));
        }
        return;
    case RaporEylemi::PrimFaturasi:
        // Only rows whose TIPI is "Satis Prim" open an invoice.
        if (text("TIPI") == QLatin1String("Satis Prim") && m_acicilar.faturaDetay)
            m_acicilar.faturaDetay(text("BELGE_NO"), text("CARI_KOD"),
                                   model.value(index.row(), QStringLiteral("TARIH")).toDate(),
                                   text("CARI_ISIM"));
        return;
    case RaporEylemi::IrsaliyeFaturasi:
        // Any row opens its invoice.
        if (model.rowCount() > 0 && m_acicilar.faturaDetay)
            m_acicilar.faturaDetay(text("FATIRS_NO"), text("CARI_KODU"),
                                   model.value(index.row(), QStringLiteral("TARIH")).toDate(),
                                   text("CARI_ISIM"));
        return;
    case RaporEylemi::SevkeHazir:
        if (model.rowCount() > 0 && m_acicilar.siparisBirlestirme)
            m_acicilar.siparisBirlestirme(text("cari_kod"));
        // In every case the list is reloaded.
        m_buton->click();
        return;
    }
}
