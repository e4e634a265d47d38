/*
 * The basket page: setupUi builds the controls, setupGrid binds the grid, and Ac reloads the
 * basket by calling ap_Sepet with the user's account, representative flag and code, terminal and
 * the own/whole choice, then reads the four totals from its output parameters. Every action that
 * writes to tb_sepet ends by calling Ac, so the grid and totals always come back from the server.
 * These actions are a tick, tick-all, line deletion, basket deletion, a line change and the
 * equivalents window. m_aciliyor keeps a reload from starting while one is running, and the
 * current line is found again by INCKEYNO after each reload.
 */
#include "sepetsayfasi.h"

#include "sepetkolonlari.h"
#include "sepetyaz.h"
#include "siparisekle.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/rehber/rehber.h"
#include "catalogue/resim.h"
#include "catalogue/urungrid.h"
#include "catalogue/urunipuclari.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Reads the literal as UTF-8 so the Turkish captions keep their letters.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Character limit of the order note, used both for cutting the text and in the counter label.
const int notUzunlugu = 280;

// An index outside the model, such as -1, gives false without calling model.column; the field name
// is compared case-insensitively, so "IMG" also matches "img".
bool alanMi(const GridModel &model, int column, const char *field)
{
    return column >= 0 && column < model.columnCount() &&
           model.column(column).field.compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
}

// Starts at "0,00" until toplamlariGoster writes the real figure.
QLabel *toplamEtiketi(const QString &name)
{
    auto *label = new QLabel(QStringLiteral("0,00"));
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(110);
    return label;
}

// The add-to-basket dialog's view, taken from the search page's product grid model, so a line
// edited here opens the same way as one added from the catalogue.
SiparisEkleGorunum urunGridGorunumu(TfrmListeMain &window)
{
    return SiparisEkleGorunum::urunGridinden(*aramaSayfasi(window).model());
}

} // namespace

// setupUi must run first, because setupGrid sets columns on m_grid, which setupUi creates.
TSepetSayfasi::TSepetSayfasi(TfrmListeMain &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("pnlSepet"));
    setupUi();
    setupGrid();
}

void TSepetSayfasi::setupUi()
{
    auto *rdoSepet = new QGroupBox(s("Sepet"));
    rdoSepet->setObjectName(QStringLiteral("rdoSepet"));
    m_rdoKullanici = new QRadioButton(s("Kullanıcı Sepeti"));
    m_rdoKullanici->setObjectName(QStringLiteral("rdoKullaniciSepeti"));
    m_rdoTumu = new QRadioButton(s("Tüm Sepet"));
    m_rdoTumu->setObjectName(QStringLiteral("rdoTumSepet"));
    // The whole basket is the default; the toggled connection is made at the end of setupUi, so
    // these initial states do not call Ac.
    m_rdoTumu->setChecked(true);
    auto *radios = new QHBoxLayout(rdoSepet);
    radios->setContentsMargins(8, 2, 8, 2);
    radios->addWidget(m_rdoKullanici);
    radios->addWidget(m_rdoTumu);

    m_chkTumunuSec = new QCheckBox(s("Tümünü Seç"));
    m_chkTumunuSec->setObjectName(QStringLiteral("chkTumunuSec"));
    m_chkTumunuSec->setChecked(true);

    auto *top = new QHBoxLayout;
    top->addWidget(rdoSepet);
    top->addSpacing(12);
    top->addWidget(m_chkTumunuSec);
    top->addStretch();

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("grdSepet"));

    // Below the grid: the note, the delivery point, the totals and the two buttons.
    auto *notKutusu = new QGroupBox(s("Notlar"));
    notKutusu->setObjectName(QStringLiteral("grpNotlar"));
    m_memNotlar = new QPlainTextEdit;
    m_memNotlar->setObjectName(QStringLiteral("memNotlar"));
    m_memNotlar->setMaximumHeight(80);
    m_memNotlar->setTabChangesFocus(true);
    auto *kalan = new QLabel(s("0 / %1").arg(notUzunlugu));
    kalan->setObjectName(QStringLiteral("lblNotUzunluk"));
    kalan->setAlignment(Qt::AlignRight);
    auto *notLayout = new QVBoxLayout(notKutusu);
    notLayout->setContentsMargins(6, 2, 6, 4);
    notLayout->addWidget(m_memNotlar);
    notLayout->addWidget(kalan);
    // The order note holds at most 280 characters; what goes beyond is refused as it is typed
    // or pasted, and the counter shows the room left.
    connect(m_memNotlar, &QPlainTextEdit::textChanged, this, [this, kalan] {
        QString text = m_memNotlar->toPlainText();
        if (text.size() > notUzunlugu) {
            // Without the blocker, setPlainText would fire textChanged again inside this handler.
            // Pasting 300 characters leaves the first 280 and the counter shows "280 / 280".
            const QSignalBlocker block(m_memNotlar);
            text.truncate(notUzunlugu);
            m_memNotlar->setPlainText(text);
            // setPlainText puts the cursor at the start; moving it to the end lets typing carry on
            // where it was.
            m_memNotlar->moveCursor(QTextCursor::End);
            QApplication::beep();
        }
        kalan->setText(s("%1 / %2").arg(text.size()).arg(notUzunlugu));
    });

    m_rdoSevkiyatYeri = new QGroupBox(s("Sevkiyat Yeri"));
    m_rdoSevkiyatYeri->setObjectName(QStringLiteral("rdoSevkiyatYeri"));
    // An empty layout; sevkiyatYerleriniDoldur adds the radio buttons to it later through
    // layout().
    new QVBoxLayout(m_rdoSevkiyatYeri);
    m_rdoSevkiyatYeri->hide(); // shown for distributors with several branches

    auto *toplamlar = new QGroupBox(s("Alt Toplamlar"));
    toplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto *form = new QFormLayout(toplamlar);
    form->setContentsMargins(10, 4, 10, 4);
    form->setLabelAlignment(Qt::AlignRight);
    m_lblBrut = toplamEtiketi(QStringLiteral("lblBrutTutar"));
    m_lblIskonto = toplamEtiketi(QStringLiteral("lblIskonto"));
    m_lblAraToplam = toplamEtiketi(QStringLiteral("lblAraToplam"));
    m_lblKdv = toplamEtiketi(QStringLiteral("lblKdv"));
    m_lblGenelToplam = toplamEtiketi(QStringLiteral("lblGenelToplam"));
    m_lblGenelToplam->setStyleSheet(QStringLiteral("font-weight: bold; color: #1B4F72;"));
    m_lblSatirIsk = toplamEtiketi(QStringLiteral("lblSatirIsk"));
    // Kept hidden but still written by toplamlariGoster.
    m_lblSatirIsk->hide();
    form->addRow(s("Brüt Tutar :"), m_lblBrut);
    form->addRow(s("İskonto :"), m_lblIskonto);
    form->addRow(s("Ara Toplam :"), m_lblAraToplam);
    form->addRow(s("KDV :"), m_lblKdv);
    form->addRow(s("Genel Toplam :"), m_lblGenelToplam);

    m_btnSiparisGonder = new QPushButton(s("Sipariş Gönder"));
    m_btnSiparisGonder->setObjectName(QStringLiteral("btnSiparisGonder"));
    m_btnSiparisGonder->setMinimumHeight(34);
    m_btnSiparisGonder->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The order submission enables it when it takes the button over.
    m_btnSiparisGonder->setEnabled(false);
    m_btnTumSepetiSil = new QPushButton(s("Tüm Sepeti Sil"));
    m_btnTumSepetiSil->setObjectName(QStringLiteral("btnTumSepetiSil"));
    m_btnTumSepetiSil->setMinimumHeight(34);
    auto *buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnSiparisGonder);
    buttons->addWidget(m_btnTumSepetiSil);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(notKutusu, 1);
    bottom->addWidget(m_rdoSevkiyatYeri);
    bottom->addWidget(toplamlar);
    bottom->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    // Only m_rdoTumu is connected; the two buttons are exclusive, so each switch toggles it once,
    // either on or off, and causes exactly one reload.
    connect(m_rdoTumu, &QRadioButton::toggled, this, [this] { Ac(); });
    // clicked carries the box's new state, which becomes TumunuSec's argument.
    connect(m_chkTumunuSec, &QCheckBox::clicked, this, &TSepetSayfasi::TumunuSec);
    connect(m_btnTumSepetiSil, &QPushButton::clicked, this, &TSepetSayfasi::TumSepetiSil);
    connect(m_btnSiparisGonder, &QPushButton::clicked, this, &TSepetSayfasi::siparisGonder);
}

void TSepetSayfasi::setupGrid()
{
    // The column set depends on the settings, so the model is taken only after setColumns.
    m_grid->setColumns(sepetKolonlari(m_window.properties()));
    m_model = m_grid->gridModel();
    sepetStilleriniKur(*m_model);
    m_grid->setHeaderHeight(30);
    m_grid->setMinimumRowHeight(22);
    // The footer shows the sum of quantities and the number of lines.
    m_grid->setFooterItems(
        {FooterItem::sum(QStringLiteral("grdv_spt_Miktar"), QStringLiteral("#,##0.")),
         FooterItem::count(QStringLiteral("grdv_spt_StokKodu"))});
    // A tick in the grid goes straight to the database through onayYaz.
    connect(m_model, &GridModel::checkToggled, this, &TSepetSayfasi::onayYaz);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            hucreCiftTiklandi(index.row(), index.column());
    });
    connect(m_grid, &DataGrid::enterPressed, this, [this](const QModelIndex &index) {
        if (index.isValid())
            satirDegistir(index.row());
    });

    QMenu *menu = m_grid->contextMenu();
    // The generic copy is hidden; the menu's own copy entry below takes over Ctrl+C.
    m_grid->copyAction()->setVisible(false);
    auto addEntry = [this, menu](const char *name, const QString &text, auto slot) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    addEntry("mnSepetMiktarDegistir", s("Miktar Değiştir"), [this] {
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            satirDegistir(current.row());
    });
    addEntry("mnSepetSatirSil", s("Satır Sil"), &TSepetSayfasi::SatirSil);
    // Copies the display text of the current cell.
    QAction *kopyala = addEntry("mnSepetStokKoduKopyala", s("Stok Kodu Kopyala"), [this] {
        const QModelIndex current = m_grid->currentIndex();
        if (current.isValid())
            QApplication::clipboard()->setText(
                m_model->displayText(current.row(), current.column()));
    });
    kopyala->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // With this context and the action added to the grid, Ctrl+C works while focus is anywhere
    // inside the grid, without the menu being opened.
    kopyala->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_grid->addAction(kopyala);
    // The spreadsheet export is the office users' (decided when the basket opens).
    m_grid->exportAction()->setVisible(false);
}

bool TSepetSayfasi::tumSepet() const
{
    return m_rdoTumu->isChecked();
}

void TSepetSayfasi::setTumSepet(bool tumu)
{
    (tumu ? m_rdoTumu : m_rdoKullanici)->setChecked(true);
}

void TSepetSayfasi::Ac()
{
    TDataListeModul *dm = m_window.dataModule();
    Session &session = m_window.session();
    // m_aciliyor stops a reload that is triggered while one is running; the scope guard clears it
    // even when the procedure call throws.
    if (!dm || !session.SessionOpen || m_aciliyor)
        return;
    m_aciliyor = true;
    const auto done = qScopeGuard([this] { m_aciliyor = false; });
    // Dereferenced without a check, so an open session must carry a user.
    const TProgramUser &user = *session.ProgramUser;

    sepetKolonGorunurlugu(*m_model, *aramaSayfasi(m_window).model(), user, session.Gorunum);
    // The hints are installed once per page, on the first open.
    if (!m_ipuclariKuruldu) {
        // The status and supplier-stock hints read the database as in the product grid.
        UrunIpucuKolonlari kolonlar;
        kolonlar.stokDurum = QStringLiteral("grdv_spt_StokDurum");
        kolonlar.fabrikaStok = QStringLiteral("grdv_spt_FabrikaStok");
        // The basket has no stock-note hint column.
        kolonlar.stokNot.clear();
        urunIpuclariniKur(*m_model, dm->dbSirket(), user, kolonlar);
        m_ipuclariKuruldu = true;
    }
    sevkiyatYerleriniDoldur();
    // Row, selection and campaign colours of the settings, as in the product grid.
    m_model->setColors(urunGridRenkleri(m_window.properties()));
    m_grid->exportAction()->setVisible(user.isOfficeUser());

    // The current line is found again by its key after the reload.
    const QModelIndex current = m_grid->currentIndex();
    // The key and column are taken before setResultSet replaces the rows; they are used afterwards
    // to put the cursor back.
    const QVariant key =
        current.isValid() ? m_model->value(current.row(), QStringLiteral("INCKEYNO")) : QVariant();
    const int column = current.isValid() ? current.column() : 0;

    // The output parameters are read back below by position (5 to 8), so reordering this list
    // shifts which total each value lands in.
    db::ProcParams params = {
        db::ProcParam::in(QStringLiteral("@CARIKOD"), metin(user.CariKodu)),
        db::ProcParam::in(QStringLiteral("@PLASIYERMI"), metin(user.Plasiyermi)),
        db::ProcParam::in(QStringLiteral("@PLASIYERKODU"), metin(user.PlasiyerKodu)),
        db::ProcParam::in(QStringLiteral("@TERMINALNO"), user.TerninalNo),
        db::ProcParam::in(QStringLiteral("@TUMU"), tumSepet()),
        db::ProcParam::out(QStringLiteral("@BRUTTUTAR"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@SATIRISK"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@TOPLAMISK"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@KDV"), QMetaType(QMetaType::Double)),
    };
    m_grid->setResultSet(dm->dbSirket().callProcedure(QStringLiteral("ap_Sepet"), params));

    // The totals are reset first and stay zero for an empty basket, which then shows 0,00
    // everywhere.
    m_toplamlar = SepetToplamlari();
    if (m_model->rowCount() > 0) {
        // When the saved line is no longer in the result, the current index is left as
        // setResultSet left it.
        if (key.isValid()) {
            for (int row = 0; row < m_model->rowCount(); ++row) {
                if (m_model->value(row, QStringLiteral("INCKEYNO")) == key) {
                    m_grid->setCurrentIndex(m_model->index(row, column));
                    break;
                }
            }
        }
        try {
            // A NULL output counts as 0; a value that is not a number throws. The catch then
            // zeroes all four totals and warns, so the labels never show a mix of old and new
            // figures.
            auto out = [&params](int i) {
                const QVariant v = params.at(i).value;
                if (v.isNull())
                    return 0.0;
                bool ok = false;
                const double d = v.toDouble(&ok);
                if (!ok)
                    throw std::runtime_error(params.at(i).name.toStdString() + " is not a number");
                return d;
            };
            // For example, brut 1000, toplamIsk 150 and kdv 170 give an ara toplam of 850 and a
            // genel toplam of 1020 in toplamlariGoster.
            m_toplamlar.brutTutar = out(5);
            m_toplamlar.satirIsk = out(6);
            m_toplamlar.toplamIsk = out(7);
            m_toplamlar.kdv = out(8);
        } catch (const std::exception &e) {
            m_toplamlar = SepetToplamlari();
            ShowUyari(QStringLiteral("Hata : ") + QString::fromStdString(e.what()), 1);
        }
    }
    toplamlariGoster();
    // Emitted on every completed open, with 0 for an empty basket.
    emit acildi(m_model->rowCount());
}

// The delivery points of the session, once; the first is chosen.
void TSepetSayfasi::sevkiyatYerleriniDoldur()
{
    const QList<TSevkiyatYeri> &yerler = m_window.session().SevkiyatYerleri;
    // Any existing radio button means the list was already built, so repeated opens never
    // duplicate the choices.
    if (yerler.isEmpty() || m_rdoSevkiyatYeri->findChild<QRadioButton *>())
        return;
    for (const TSevkiyatYeri &yer : yerler) {
        // Radio buttons under the same group box are auto-exclusive; each one carries its value
        // and warehouse code as properties for whoever reads the choice.
        auto *radio = new QRadioButton(yer.SubeAdi, m_rdoSevkiyatYeri);
        radio->setProperty("deger", yer.Deger);
        radio->setProperty("depoKodu", yer.DepoKodu);
        m_rdoSevkiyatYeri->layout()->addWidget(radio);
    }
    m_rdoSevkiyatYeri->findChild<QRadioButton *>()->setChecked(true);
}

void TSepetSayfasi::toplamlariGoster()
{
    // The second section formats negatives, so a discount of -12.5 shows with a minus and two
    // decimals.
    const DisplayFormat bicim(QStringLiteral(",0.00;-,0.00"));
    m_lblBrut->setText(bicim.format(m_toplamlar.brutTutar));
    m_lblIskonto->setText(bicim.format(m_toplamlar.toplamIsk));
    m_lblAraToplam->setText(bicim.format(m_toplamlar.araToplam()));
    m_lblKdv->setText(bicim.format(m_toplamlar.kdv));
    m_lblGenelToplam->setText(bicim.format(m_toplamlar.genelToplam()));
    m_lblSatirIsk->setText(bicim.format(m_toplamlar.satirIsk));
}

void TSepetSayfasi::onayYaz(const QModelIndex &index, const QVariant &value)
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !index.isValid())
        return;
    // The tick is written by the line's INCKEYNO, not by row, so the reload in Ac cannot redirect
    // it.
    const QVariant key = m_model->value(index.row(), QStringLiteral("INCKEYNO"));
    const bool onay = value.toInt() != 0;
    try {
        dm->dbSirket().execute(
            QStringLiteral("update tb_sepet set sp_onay=:onay where inckeyno=:key"),
            {{QStringLiteral("onay"), onay ? 1 : 0}, {QStringLiteral("key"), key}});
    } catch (...) {
        // The line keeps its stored tick, and so does the screen: an unticked line that still
        // shows ticked would be ordered unnoticed, or the other way round.
        const GridColumn &spec = m_model->column(index.column());
        // onay true means the user just ticked the line, so the unchecked value is put back, and
        // the other way round; the exception is rethrown and Ac is skipped.
        m_model->setValue(index.row(), QStringLiteral("sp_onay"),
                          onay ? spec.uncheckedValue : spec.checkedValue);
        throw;
    }
    // The reload shows the tick and the totals as the server now holds them.
    Ac();
}

void TSepetSayfasi::TumunuSec(bool secili)
{
    m_chkTumunuSec->setChecked(secili);
    // The state and caption are set even when there is nothing to write.
    m_chkTumunuSec->setText(secili ? s("Tümünü Seç") : s("Tümünü Boşalt"));
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || m_model->rowCount() == 0)
        return;
    const TProgramUser &user = *m_window.session().ProgramUser;
    QString sql = QStringLiteral("update tb_sepet set sp_onay=:onay where cari_kodu=:cari_kodu");
    db::Params params = {{QStringLiteral("onay"), secili ? 1 : 0},
                         {QStringLiteral("cari_kodu"), metin(user.CariKodu)}};
    // For the user's own basket, the update is narrowed to the same representative flag, code and
    // terminal that ap_Sepet uses when @TUMU is false; without this filter, every line of the
    // account is ticked.
    if (!tumSepet()) {
        sql += QStringLiteral(" and plasiyermi=:plasiyermi and plasiyer_kodu=:plasiyer_kodu "
                              "and terminal_no=:terminal_no");
        params << db::Param{QStringLiteral("plasiyermi"), metin(user.Plasiyermi)}
               << db::Param{QStringLiteral("plasiyer_kodu"), metin(user.PlasiyerKodu)}
               << db::Param{QStringLiteral("terminal_no"), user.TerninalNo};
    }
    dm->dbSirket().execute(sql, params);
    Ac();
}

void TSepetSayfasi::SatirSil()
{
    TDataListeModul *dm = m_window.dataModule();
    const QModelIndex current = m_grid->currentIndex();
    // Returns when there is no data module, the basket is empty, or there is no current cell.
    if (!dm || m_model->rowCount() == 0 || !current.isValid())
        return;
    if (!ShowSorgu(s("Satır silinecek eminmisiniz...")))
        return;
    // The line is deleted by its INCKEYNO through ap_SepetDeleteID.
    dm->dbSirket().execute(
        QStringLiteral("EXEC ap_SepetDeleteID :KEY"),
        {{QStringLiteral("KEY"), m_model->value(current.row(), QStringLiteral("INCKEYNO"))}});
    Ac();
}

void TSepetSayfasi::TumSepetiSil()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || m_model->rowCount() == 0)
        return;
    if (!ShowSorgu(s("Sepet silinecektir,Eminmisiniz?")))
        return;
    const TProgramUser &user = *m_window.session().ProgramUser;
    // TUMU 1 or 0 tells ap_SepetDelete whether to delete the whole basket of the account or only
    // the user's own lines.
    dm->dbSirket().execute(
        QStringLiteral("EXEC ap_SepetDelete :CARIKOD,:PLASIYERMI,:PLASIYERKODU,:TERMINALNO,:TUMU"),
        {{QStringLiteral("CARIKOD"), metin(user.CariKodu)},
         {QStringLiteral("PLASIYERMI"), metin(user.Plasiyermi)},
         {QStringLiteral("PLASIYERKODU"), metin(user.PlasiyerKodu)},
         {QStringLiteral("TERMINALNO"), user.TerninalNo},
         {QStringLiteral("TUMU"), tumSepet() ? 1 : 0}});
    Ac();
}

void TSepetSayfasi::hucreCiftTiklandi(int row, int column)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Column checks run in order: a positive muadil count in the muadil column opens the
    // equivalents window, an IMG of "1" in the IMG column opens pictures, and any other cell opens
    // the line change.
    if (alanMi(*m_model, column, "muadil") &&
        m_model->value(row, QStringLiteral("muadil")).toInt() > 0) {
        // The callback may be unset; the basket is reloaded either way, whatever the callback
        // returns.
        if (muadilPenceresi)
            muadilPenceresi(m_model->value(row, QStringLiteral("muadil_kod")).toString());
        Ac();
    } else if (alanMi(*m_model, column, "IMG") &&
               m_model->value(row, QStringLiteral("IMG")).toString() == QLatin1String("1")) {
        resimAc(row);
    } else {
        satirDegistir(row);
    }
}

void TSepetSayfasi::satirDegistir(int row)
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || row < 0 || row >= m_model->rowCount())
        return;
    // The dialog opens for the line's stock code in basket mode; Ac runs after the call returns.
    SiparisEkle(dm->dbSirket(), m_window.session(),
                m_model->value(row, QStringLiteral("stok_kodu")).toString(), gonderimSepet,
                urunGridGorunumu(m_window), {}, &m_window);
    Ac();
}

void TSepetSayfasi::resimAc(int row)
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm)
        return;
    QList<ResimUrun> liste;
    // Every row's code and name is passed, with the clicked row as the starting index, so the
    // picture window can move through the whole basket.
    for (int i = 0; i < m_model->rowCount(); ++i)
        liste << ResimUrun{m_model->value(i, QStringLiteral("stok_kodu")).toString(),
                           m_model->value(i, QStringLiteral("STOK_ADI")).toString()};
    auto *dialog = new TfrmResim(dm->dbSirket(), liste, row, &m_window);
    // The dialog is opened with open() and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
