/*
 * Builds the search page: a criteria panel with buttons, the product grid, a hidden discount side
 * panel, and a strip holding the legend and the currency panel. ListeleriYukle fills the pick
 * lists from stored procedures, and the category and vehicle-make combos refill their child combos
 * when they change. Ara reads the widgets into AramaKriterleri, checks the permission, the
 * connection and the criteria, then runs the procedure held in m_procedure into the grid's model.
 * After that it logs the search and pushes it onto the history that "<" walks back through.
 * MuadilAra, TamamlayiciAra and FirsatUrunleri clear the panel, set one hidden box, search, and
 * empty that box again through a scope guard.
 */
#include "aramasayfasi.h"
#include "urungrid.h"

#include "aramakolonlari.h"
#include "dovizpaneli.h"
#include "iskontopaneli.h"
#include "lejant.h"

#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/shellwidgets.h"
#include "platform/db/connection.h"
#include "platform/db/likepattern.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Shared by Ara and GorunumDegistir.
const QString kriterYokMesaji = QStringLiteral("En az bir kriter seçmelisiniz...");

// The quick-text box: upper case as the user types, a double click selects everything.
class HizliAramaEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    // Replaces the default word selection of a double click with selecting the whole text.
    void mouseDoubleClickEvent(QMouseEvent *) override { selectAll(); }
};

// Editable combos get NoInsert, so pressing Enter on typed text does not add it to the list as a
// new item.
QComboBox *combo(QWidget *parent, const QString &name, bool editable, int width)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setMinimumWidth(width);
    box->setMaxVisibleItems(20);
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

// Index -1 leaves kod and metin empty; the code is the item's data, and the text is what the combo
// shows.
KodSecimi secim(const QComboBox *box)
{
    KodSecimi s;
    s.index = box->currentIndex();
    if (s.index >= 0) {
        s.kod = box->itemData(s.index).toString();
        s.metin = box->currentText();
    }
    return s;
}

// Column 0 by default; the pick-list procedures put the code there and the text in column 1.
QString firstColumnText(const db::ResultSet &rs, int row, int column = 0)
{
    return rs.value(row, column).toString().trimmed();
}

} // namespace

// setupUi must run first: it creates m_grid, which setupGrid then configures.
TAramaSayfasi::TAramaSayfasi(TfrmListeMain &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("pnlArama"));
    setupUi();
    setupGrid();
}

void TAramaSayfasi::setupUi()
{
    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlSearchNew"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    auto label = [panel](const QString &text, const QString &name = QString()) {
        auto *l = new QLabel(text, panel);
        if (!name.isEmpty())
            l->setObjectName(name);
        return l;
    };

    m_edtHizliArama = new HizliAramaEdit(panel);
    m_edtHizliArama->setObjectName(QStringLiteral("edtHizliArama"));
    m_edtHizliArama->setMinimumWidth(260);
    m_edtHizliArama->setPlaceholderText(QStringLiteral("Stok kodu, ürün adı, OEM numarası"));
    // A code, a name or a few words: a long paste is cut, not searched.
    m_edtHizliArama->setMaxLength(100);
    forceUpperCase(m_edtHizliArama);

    m_cmbMarka = combo(panel, QStringLiteral("cmbMarka"), true, 150);
    m_lblMarka = label(QStringLiteral("Tedarikçi"), QStringLiteral("lblMarka"));
    m_lblMarka->setToolTip(QStringLiteral("Tüm Liste için Tıklayınız"));
    m_lblMarka->setCursor(Qt::PointingHandCursor);
    m_cmbAracMarka = combo(panel, QStringLiteral("cmbAracMarka"), false, 130);
    m_cmbModel = combo(panel, QStringLiteral("cmbModel"), false, 130);
    m_cmbAna = combo(panel, QStringLiteral("cmbAna"), false, 150);
    // The blank item survives every reload, because ListeleriYukle only removes items from index 1
    // on; index -1 means no choice at all.
    m_cmbAna->addItem(QString(), QString()); // the designed blank first item
    m_cmbAna->setCurrentIndex(-1);
    m_cmbAlt1 = combo(panel, QStringLiteral("cmbAlt1"), false, 150);
    m_cmbAlt2 = combo(panel, QStringLiteral("cmbAlt2"), false, 150);
    m_cmbDurum = combo(panel, QStringLiteral("cmbDurum"), false, 150);
    // Each status item gets its icon by its code; the blank " " item gets a null icon.
    for (const StokDurumSecenegi &item : stokDurumSecenekleri) {
        const QString code = QString::fromLatin1(item.kod);
        m_cmbDurum->addItem(stokDurumIkonu(code), QString::fromUtf8(item.metin), code);
    }
    // Nothing chosen at the start, so the status does not count as a criterion until the user
    // picks an item.
    m_cmbDurum->setCurrentIndex(-1);

    m_chkKmp = new QCheckBox(QStringLiteral("Kampanyalı Ürünler"), panel);
    m_chkKmp->setObjectName(QStringLiteral("chkKmp"));
    m_chkYeni = new QCheckBox(QStringLiteral("Yeni Ürünler"), panel);
    m_chkYeni->setObjectName(QStringLiteral("chkYeni"));
    m_chkLDYedek = new QCheckBox(QStringLiteral("Yedek"), panel);
    m_chkLDYedek->setObjectName(QStringLiteral("chkLDYedek"));
    m_chkLDYedek->hide();

    // These boxes carry criteria that code sets (equivalents, complements, the deals group code)
    // without the user seeing them.
    auto hiddenEdit = [panel](const QString &name) {
        auto *edit = new QLineEdit(panel);
        edit->setObjectName(name);
        edit->hide();
        return edit;
    };
    m_edtMuadil = hiddenEdit(QStringLiteral("edtMuadil"));
    m_edtTamamlayici = hiddenEdit(QStringLiteral("edtTamamlayici"));
    m_edtOrjinalKodu = hiddenEdit(QStringLiteral("edtOrjinalKodu"));
    m_edtGrupKodu = hiddenEdit(QStringLiteral("edtGrupKodu"));
    forceUpperCase(m_edtOrjinalKodu);
    forceUpperCase(m_edtGrupKodu);

    m_btnBul = new QPushButton(shellIcon(QStringLiteral("arama")), QStringLiteral("Bul"), panel);
    m_btnBul->setObjectName(QStringLiteral("btnArama"));
    m_btnBul->setDefault(true);
    m_btnTemizle = new QPushButton(QStringLiteral("Temizle"), panel);
    m_btnTemizle->setObjectName(QStringLiteral("btnTemizle"));
    m_btnTemizle->setToolTip(QStringLiteral("Temizle (F3)"));
    m_btnOnceki = new QPushButton(QStringLiteral("<"), panel);
    m_btnOnceki->setObjectName(QStringLiteral("btnOncekiArama"));
    m_btnOnceki->setToolTip(QStringLiteral("Önceki Aramalar"));
    m_btnOnceki->setFixedWidth(28);
    m_btnGorunum = new QPushButton(QStringLiteral("Katalog Görünüm"), panel);
    m_btnGorunum->setObjectName(QStringLiteral("btnGorunum"));
    m_btnGorunum->setToolTip(QStringLiteral("Görünüm"));
    m_btnGorunum->hide();
    m_btnFirsat = new QPushButton(QStringLiteral("FIRSAT ÜRÜNLERİNİ GETİR"), panel);
    m_btnFirsat->setObjectName(QStringLiteral("btnFirsat"));
    m_btnFirsat->hide();

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnBul);
    buttons->addWidget(m_btnOnceki);
    buttons->addWidget(m_btnTemizle);
    buttons->addWidget(m_btnGorunum);
    buttons->addWidget(m_btnFirsat);
    buttons->addStretch();

    grid->addWidget(label(QStringLiteral("Hızlı Arama")), 0, 0);
    grid->addWidget(m_edtHizliArama, 0, 1, 1, 3);
    grid->addLayout(buttons, 0, 4, 1, 4);
    grid->addWidget(m_lblMarka, 1, 0);
    grid->addWidget(m_cmbMarka, 1, 1);
    grid->addWidget(label(QStringLiteral("Araç Marka")), 1, 2);
    grid->addWidget(m_cmbAracMarka, 1, 3);
    grid->addWidget(label(QStringLiteral("Araç Model")), 1, 4);
    grid->addWidget(m_cmbModel, 1, 5);
    grid->addWidget(label(QStringLiteral("Stok Durumu")), 1, 6);
    grid->addWidget(m_cmbDurum, 1, 7);
    grid->addWidget(label(QStringLiteral("Ana Grup")), 2, 0);
    grid->addWidget(m_cmbAna, 2, 1);
    grid->addWidget(label(QStringLiteral("Alt Grup")), 2, 2);
    grid->addWidget(m_cmbAlt1, 2, 3);
    auto *alt2Label = label(QStringLiteral("Alt Grup 2"), QStringLiteral("lblAlt2"));
    grid->addWidget(alt2Label, 2, 4);
    grid->addWidget(m_cmbAlt2, 2, 5);
    alt2Label->hide();
    m_cmbAlt2->hide();
    auto *checks = new QHBoxLayout;
    checks->addWidget(m_chkKmp);
    checks->addWidget(m_chkYeni);
    checks->addWidget(m_chkLDYedek);
    checks->addWidget(m_edtOrjinalKodu);
    checks->addWidget(m_edtGrupKodu);
    checks->addStretch();
    grid->addLayout(checks, 2, 6, 1, 2);
    grid->setColumnStretch(8, 1);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdArama"));

    m_pnlIskonto = new TIskontoPaneli(this);
    // The side panel asks the page for a product's note through stokBilgisi whenever it shows a
    // row.
    m_pnlIskonto->setNotOkuyucu([this](const QString &code) { return stokBilgisi(code); });
    m_pnlIskonto->hide();
    // On a low screen the panel gives way (its note is cut) rather than pushing the status bar
    // out of the window.
    m_pnlIskonto->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_lejant = new TLejant(this);
    m_doviz = new TDovizPaneli(this);

    auto *strip = new QHBoxLayout;
    strip->addWidget(m_lejant, 1);
    strip->addWidget(m_doviz);
    auto *body = new QHBoxLayout;
    body->setSpacing(2);
    body->addWidget(m_grid, 1);
    body->addWidget(m_pnlIskonto);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(panel);
    layout->addLayout(strip);
    layout->addLayout(body, 1);

    connect(m_btnBul, &QPushButton::clicked, this, [this] { Ara(); });
    connect(m_btnTemizle, &QPushButton::clicked, this, &TAramaSayfasi::Temizle);
    connect(m_btnOnceki, &QPushButton::clicked, this, &TAramaSayfasi::OncekiArama);
    connect(m_btnGorunum, &QPushButton::clicked, this, &TAramaSayfasi::GorunumDegistir);
    connect(m_btnFirsat, &QPushButton::clicked, this, &TAramaSayfasi::FirsatUrunleri);
    // ListeleriYukle blocks these signals while it refills, so a reload does not start the
    // dependent queries.
    connect(m_cmbAna, &QComboBox::currentIndexChanged, this, &TAramaSayfasi::anaKategoriDegisti);
    connect(m_cmbAracMarka, &QComboBox::currentIndexChanged, this,
            &TAramaSayfasi::aracMarkaDegisti);

    // Enter in any criterion starts the search ("Bul" is the default button).
    const QList<QWidget *> criteria = {
        m_edtHizliArama, m_cmbMarka,       m_cmbAracMarka, m_cmbModel, m_cmbAna,
        m_cmbAlt1,       m_cmbAlt2,        m_cmbDurum,     m_chkKmp,   m_chkYeni,
        m_chkLDYedek,    m_edtOrjinalKodu, m_edtGrupKodu};
    // The page filters key presses on every criterion widget, so Enter there can start the search.
    for (QWidget *w : criteria)
        w->installEventFilter(this);
    // An editable combo's key presses go to its line edit, so cmbMarka's line edit gets the filter
    // too.
    m_cmbMarka->lineEdit()->installEventFilter(this);
    // The supplier label is filtered for its click.
    m_lblMarka->installEventFilter(this);
}

void TAramaSayfasi::setupGrid()
{
    // Default captions for now; UrunKolonDuzeniUygula later replaces the columns with the
    // settings' captions and the user's layout.
    m_grid->setColumns(aramaKolonlari());
    m_model = m_grid->gridModel();
    urunGridStilleriniKur(*m_model);
    m_grid->setHeaderHeight(35);
    m_grid->setMinimumRowHeight(22);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    // Both a change of the current row and a model reset refresh the side panel.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TAramaSayfasi::iskontoPaneliGuncelle);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            &TAramaSayfasi::iskontoPaneliGuncelle);
    // On the grid Enter is the basket's, not a new search.
    connect(m_grid, &DataGrid::enterPressed, this, [this](const QModelIndex &index) {
        // An invalid index is ignored; the signal carries the model row.
        if (index.isValid())
            emit sepeteEkle(index.row());
    });
}

void TAramaSayfasi::iskontoPaneliDegistir()
{
    // isVisibleTo(this) tests the panel's own visibility flag, so the toggle also works while the
    // page itself is not shown.
    m_pnlIskonto->setVisible(!m_pnlIskonto->isVisibleTo(this));
    iskontoPaneliGuncelle();
}

// The side panel reads the row (and its note) only while it is shown.
void TAramaSayfasi::iskontoPaneliGuncelle()
{
    if (!m_pnlIskonto->isVisibleTo(this))
        return;
    const QModelIndex current = m_grid->currentIndex();
    // -1 tells the panel that there is no current row.
    m_pnlIskonto->satirGoster(*m_model, current.isValid() ? current.row() : -1);
}

QString TAramaSayfasi::stokBilgisi(const QString &stokKodu) const
{
    TDataListeModul *dm = m_window.dataModule();
    // Without a data module, or when the query returns no row, the note is empty; otherwise it is
    // the first row's BILGI.
    if (!dm)
        return QString();
    const db::ResultSet rs = dm->dbSirket().query(
        QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"),
        {{QStringLiteral("STOKKODU"), TurkceLatin1(stokKodu)}});
    return rs.rowCount() > 0 ? rs.value(0, 0).toString() : QString();
}

bool TAramaSayfasi::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only a plain Enter is handled; with a modifier the key goes on as usual.
        if (enter && key->modifiers() == Qt::NoModifier) {
            const auto *box = qobject_cast<QComboBox *>(watched);
            // Only a watched combo whose list is open lets Enter through to choose its item. For
            // every other watched widget, including cmbMarka's line edit, Enter starts the search
            // and is consumed.
            if (!(box && box->view()->isVisible())) {
                Ara();
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == m_lblMarka) {
        // The supplier window of the product windows answers this.
        emit tedarikciListesi();
        // The click is consumed after the signal is sent.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// --- Pick lists -------------------------------------------------------------------------------

void TAramaSayfasi::ListeleriYukle()
{
    // The data module must exist here; unlike stokBilgisi, there is no null check.
    db::Connection &db = m_window.dataModule()->dbSirket();

    const db::ResultSet marka = db.query(QStringLiteral("EXEC ap_Marka"));
    // An empty result leaves the previous list as it was; the same holds for the two lists below.
    if (!marka.isEmpty()) {
        QStringList items{QString()};
        for (int r = 0; r < marka.rowCount(); ++r)
            items << marka.value(r, QStringLiteral("MARKA")).toString().trimmed();
        m_cmbMarka->clear();
        m_cmbMarka->addItems(items);
        // Index -1 and an empty edit text make the editable combo show nothing, instead of the
        // blank first entry.
        m_cmbMarka->setCurrentIndex(-1);
        m_cmbMarka->setEditText(QString());
    }

    const db::ResultSet arac = db.query(QStringLiteral("EXEC ap_AracMarka"));
    if (!arac.isEmpty()) {
        // Clearing and refilling would otherwise fire aracMarkaDegisti and query models for each
        // step.
        const QSignalBlocker blocker(m_cmbAracMarka);
        m_cmbAracMarka->clear();
        m_cmbAracMarka->addItem(QString());
        for (int r = 0; r < arac.rowCount(); ++r)
            m_cmbAracMarka->addItem(firstColumnText(arac, r));
        m_cmbAracMarka->setCurrentIndex(-1);
    }

    const db::ResultSet ana = db.query(QStringLiteral("EXEC ap_AnaKategori"));
    if (!ana.isEmpty()) {
        const QSignalBlocker blocker(m_cmbAna);
        // Keeps item 0, the blank item, and drops everything after it.
        while (m_cmbAna->count() > 1)
            m_cmbAna->removeItem(1);
        for (int r = 0; r < ana.rowCount(); ++r)
            m_cmbAna->addItem(firstColumnText(ana, r, 1), firstColumnText(ana, r));
        m_cmbAna->setCurrentIndex(-1);
    }
}

// cmbAlt2 and its label are shown only when the procedure returns rows.
void TAramaSayfasi::AltKategori2Yukle()
{
    const db::ResultSet rs =
        m_window.dataModule()->dbSirket().query(QStringLiteral("EXEC ap_AltKategori2"));
    if (rs.isEmpty())
        return;
    m_cmbAlt2->clear();
    for (int r = 0; r < rs.rowCount(); ++r)
        m_cmbAlt2->addItem(firstColumnText(rs, r, 1), firstColumnText(rs, r));
    m_cmbAlt2->setCurrentIndex(-1);
    m_cmbAlt2->show();
    if (auto *l = findChild<QLabel *>(QStringLiteral("lblAlt2")))
        l->show();
}

void TAramaSayfasi::anaKategoriDegisti()
{
    // Choosing the blank item, or setting the index to -1, returns here and leaves cmbAlt1 as it
    // was; Temizle clears that list itself.
    if (m_cmbAna->currentText().isEmpty())
        return;
    m_cmbAlt1->clear();
    m_cmbAlt1->setCurrentIndex(-1);
    // Same bracketed-prefix form of the code that aramaParametreleri sends as ANAGRUP.
    const QString kod = db::likeStartsWithBracketed(m_cmbAna->currentData().toString());
    const db::ResultSet rs = m_window.dataModule()->dbSirket().query(
        QStringLiteral("EXEC ap_AltKategori :KOD"), {{QStringLiteral("KOD"), kod}});
    for (int r = 0; r < rs.rowCount(); ++r)
        m_cmbAlt1->addItem(firstColumnText(rs, r, 1), firstColumnText(rs, r));
    m_cmbAlt1->setCurrentIndex(-1);
}

void TAramaSayfasi::aracMarkaDegisti()
{
    // The models are cleared before the check, so an empty make always leaves the model list
    // empty.
    m_cmbModel->clear();
    m_cmbModel->setCurrentIndex(-1);
    const QString marka = m_cmbAracMarka->currentText();
    if (marka.isEmpty())
        return;
    const db::ResultSet rs = m_window.dataModule()->dbSirket().query(
        QStringLiteral("EXEC ap_AracModel :MARKA"), {{QStringLiteral("MARKA"), marka}});
    for (int r = 0; r < rs.rowCount(); ++r)
        m_cmbModel->addItem(firstColumnText(rs, r));
    m_cmbModel->setCurrentIndex(-1);
}

// --- Search ------------------------------------------------------------------------------------

AramaKriterleri TAramaSayfasi::kriterler() const
{
    // The category and status choices carry index, code and text through secim; the rest are plain
    // text and check states.
    AramaKriterleri k;
    k.hizliArama = m_edtHizliArama->text();
    k.marka = m_cmbMarka->currentText();
    k.ana = secim(m_cmbAna);
    k.alt1 = secim(m_cmbAlt1);
    k.alt2 = secim(m_cmbAlt2);
    k.aracMarka = m_cmbAracMarka->currentText();
    k.aracModel = m_cmbModel->currentText();
    k.muadil = m_edtMuadil->text();
    k.tamamlayici = m_edtTamamlayici->text();
    k.durum = secim(m_cmbDurum);
    k.kampanya = m_chkKmp->isChecked();
    k.yeni = m_chkYeni->isChecked();
    k.orjinalKodu = m_edtOrjinalKodu->text();
    k.grupKodu = m_edtGrupKodu->text();
    k.ldYedek = m_chkLDYedek->isChecked();
    return k;
}

void TAramaSayfasi::aramaSekmesiniGoster()
{
    m_window.showPage(QStringLiteral("tabArama"));
    if (auto *button = m_window.toolButton(QStringLiteral("btnArama")))
        button->setChecked(true);
    m_edtHizliArama->setFocus();
}

// Returns false when the permission, the connection or the criteria stop it before the query, and
// true after any search, even one that finds nothing.
bool TAramaSayfasi::Ara()
{
    Session &session = m_window.session();
    const TProgramUser &user = *session.ProgramUser;
    if (!user.isRepresentative() && !user.Aramayapsin) {
        ShowUyari(QStringLiteral("Arama yapma yetkiniz bulunmamaktadır"), 1);
        return false;
    }
    // The history cursor goes back to 0, so the next "<" starts from the newest search.
    m_gecmis.sifirla();
    m_btnBul->setEnabled(false);
    // The guard re-enables the button on every return path, the early returns below included.
    const auto enable = qScopeGuard([this] { m_btnBul->setEnabled(true); });

    if (m_window.currentPageName() != QLatin1String("tabArama"))
        aramaSekmesiniGoster();
    m_window.showPage(QStringLiteral("tabStokListesi"));

    const AramaKriterleri k = kriterler();
    TDataListeModul *dm = m_window.dataModule();
    // The connection check is skipped when ZelkorHost is set.
    if (!session.Properties->ZelkorHost && !dm->BaglantiKontrol())
        return false;
    // Qualified to reach the free function, which the member kriterVar() would otherwise hide.
    if (!::kriterVar(k)) {
        ShowUyari(kriterYokMesaji, 1);
        return false;
    }

    const db::Params params =
        aramaParametreleri(k, user, kategoriEslemesi(session.Properties->FCompanyBr));
    // The old rows are gone before the new query runs.
    m_model->clear();
    // At most the set number of rows; the grid tells when the result was cut there.
    const db::ResultSet result = dm->dbSirket().queryList(aramaKomutu(m_procedure), params);
    m_model->setResultSet(result);

    // Messages and focus are handled only while tabArama is the current page.
    if (m_window.currentPageName() == QLatin1String("tabArama")) {
        if (result.isEmpty()) {
            const QString message = bulunamadiMesaji(k);
            if (!message.isEmpty())
                ShowUyari(message, 1);
            m_edtHizliArama->setFocus();
        } else {
            m_grid->setFocus();
            // Column 1, since column 0 is the hidden picture column.
            m_grid->setCurrentIndex(m_model->index(0, 1));
        }
    }

    // Every search that ran is logged with its row count and the window's active minutes, empty
    // results included.
    dm->dbSirket().execute(
        QString::fromLatin1(aramaLogKomutu),
        aramaLogParametreleri(k, user, result.rowCount(), m_window.aktifSureDakika()));
    // Equivalents searches are kept out of the history.
    if (k.muadil.isEmpty())
        m_gecmis.ekle(gecmisKaydi());
    // Sent after the log row and the history entry.
    emit aramaBitti(result.rowCount());
    return true;
}

void TAramaSayfasi::Temizle()
{
    m_edtHizliArama->clear();
    m_edtMuadil->clear();
    m_edtTamamlayici->clear();
    m_cmbMarka->setCurrentIndex(-1);
    m_cmbMarka->setEditText(QString());
    // Resetting the make fires aracMarkaDegisti, which clears the model list as well.
    m_cmbAracMarka->setCurrentIndex(-1);
    m_edtGrupKodu->clear();
    m_edtOrjinalKodu->clear();
    m_chkKmp->setChecked(false);
    m_chkYeni->setChecked(false);
    m_chkLDYedek->setChecked(false);
    m_cmbModel->setCurrentIndex(-1);
    // Resetting the main category returns early in anaKategoriDegisti, hence the explicit clear of
    // cmbAlt1 below.
    m_cmbAna->setCurrentIndex(-1);
    m_cmbDurum->setCurrentIndex(-1);
    m_cmbAlt2->setCurrentIndex(-1);
    m_cmbAlt1->clear();
    m_cmbModel->clear();
    m_model->clear();
    aramaSekmesiniGoster();
    // The history cursor restarts with a cleared panel.
    m_gecmis.sifirla();
}

// Read from the widgets after the search, not from the criteria the search used.
AramaGecmisKaydi TAramaSayfasi::gecmisKaydi() const
{
    AramaGecmisKaydi kayit;
    kayit.hizliArama = m_edtHizliArama->text();
    kayit.kampanya = m_chkKmp->isChecked();
    kayit.yeni = m_chkYeni->isChecked();
    kayit.durumIndex = m_cmbDurum->currentIndex();
    kayit.marka = m_cmbMarka->currentText();
    kayit.aracMarka = m_cmbAracMarka->currentText();
    kayit.aracModel = m_cmbModel->currentText();
    kayit.orjinalKodu = m_edtOrjinalKodu->text();
    kayit.grupKodu = m_edtGrupKodu->text();
    return kayit;
}

void TAramaSayfasi::geriYaz(const AramaGecmisKaydi &kayit)
{
    m_edtHizliArama->setText(kayit.hizliArama);
    m_chkKmp->setChecked(kayit.kampanya);
    m_chkYeni->setChecked(kayit.yeni);
    // Only the edit text is set, so a supplier that is not in the list comes back as typed.
    m_cmbMarka->setEditText(kayit.marka);
    // The make reloads its models; the model is chosen from them afterwards.
    m_cmbAracMarka->setCurrentIndex(m_cmbAracMarka->findText(kayit.aracMarka));
    m_cmbModel->setCurrentIndex(m_cmbModel->findText(kayit.aracModel));
    // A stored -1 leaves no status chosen.
    m_cmbDurum->setCurrentIndex(kayit.durumIndex);
    m_edtGrupKodu->setText(kayit.grupKodu);
    m_edtOrjinalKodu->setText(kayit.orjinalKodu);
}

void TAramaSayfasi::OncekiArama()
{
    // The first press gives slot 3 (the newest); later presses go 2, 1, 0 and then wrap back to 3.
    // A slot never filled holds a default record, so it clears the restored fields.
    geriYaz(m_gecmis.geri());
}

void TAramaSayfasi::GorunumDegistir()
{
    if (!kriterVar()) {
        ShowUyari(kriterYokMesaji, 1);
        return;
    }
    // m_gorunum 0 is the list view and 1 the catalogue view; the first press switches to the
    // catalogue.
    const bool katalog = m_gorunum == 0;
    // Finds the picture column by name and replaces it with the other view's form.
    const int column = m_model->columnIndex(QStringLiteral("grdAramaViewResim"));
    const GridColumn spec = resimKolonu(katalog);
    m_model->updateColumn(column, spec);
    m_grid->setColumnWidth(column, spec.width);
    m_btnGorunum->setText(katalog ? QStringLiteral("Liste Görünüm")
                                  : QStringLiteral("Katalog Görünüm"));
    m_gorunum = katalog ? 1 : 0;
    // Ara below runs the new view's procedure, so the rows come back for the new picture column.
    m_procedure = katalog ? QStringLiteral("ap_ListeNew") : QStringLiteral("ap_Liste");
    Ara();
}

void TAramaSayfasi::MuadilAra(const QString &muadilKod)
{
    Temizle();
    m_edtMuadil->setText(muadilKod);
    // The box stays set through Ara, which keeps this search out of the history, and is emptied
    // afterwards so the next search does not carry it.
    const auto empty = qScopeGuard([this] { m_edtMuadil->clear(); });
    Ara();
}

void TAramaSayfasi::TamamlayiciAra(const QString &anahtar)
{
    Temizle();
    m_edtTamamlayici->setText(anahtar);
    // Same pattern as MuadilAra: the key is set for this one search and cleared when Ara returns.
    const auto empty = qScopeGuard([this] { m_edtTamamlayici->clear(); });
    Ara();
}

void TAramaSayfasi::FirsatUrunleri()
{
    Temizle();
    // The group code "E" is the deals criterion; it is cleared again once Ara returns.
    m_edtGrupKodu->setText(QStringLiteral("E"));
    const auto empty = qScopeGuard([this] { m_edtGrupKodu->clear(); });
    Ara();
}
