/*
 * Shows one order in a dialog and runs the actions on it. The constructor only builds the widgets
 * and sets the transfer defaults, so yukle must run before the dialog is usable: it reads the
 * header row into m_siparis and the lines into m_kalemler from the company connection. Every
 * header value is read through alan from row 0 of m_siparis, so the header must be reread
 * (siparisiAc) after anything that changes it. A line deletion or edit goes through satirDegisti,
 * which reloads the lines, posts recomputed totals, rereads the header and refreshes the margin
 * grade. A confirmed approval or deletion closes the dialog with Accepted.
 */
#include "siparisdetay.h"

#include "siparisdetaykolonlari.h"
#include "siparisdetaysql.h"
#include "stokguncelleme.h"

#include "core/datalistemodul.h"
#include "core/properties.h"
#include "core/session.h"
#include "finance/yaslandirmaraporu.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

// Compared with FCompanyBr in yukle, without regard to case; a match hides the order delete
// button.
const QString TFrmSiparisDetay::silmeGizliDagitici = QStringLiteral("Tarkanoto");
const QString TFrmSiparisDetay::firmaIsaretliDagitici = QStringLiteral("Velmora");

namespace {

// Maximum length of the ERP number field. The transfer also requires exactly this length when the
// field is not empty, so it must match the constant of the same name in the transfer file.
constexpr int netsisNoUzunlugu = 15;
// Upper limit on the response text, enforced by the textChanged handler in setupUi rather than by
// the widget.
constexpr int cevapUzunlugu = 280;
// Passed to DisplayFormat by tutar for every money field, the totals and the balance alike.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString degismezMesaji =
    QStringLiteral("Sipariş aktarılmış ya da silinmiş, değişiklik yapılamaz..");

// ClickFocus keeps these display fields out of the Tab order, so keyboard focus moves only between
// the editable transfer inputs.
QLineEdit *saltOkunur(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

// autoDefault is off so that Enter in the dialog does not press whichever button last had focus;
// an accidental approval, deletion or transfer needs a real click.
QPushButton *buton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumHeight(30);
    return button;
}

// An invalid QVariant, as alan returns before the order is loaded, converts to 0 and is shown as a
// formatted zero rather than an empty field.
QString tutar(const QVariant &value)
{
    return DisplayFormat(tutarBicimi).format(value.toDouble());
}

// Falls back to the session code when the user record has no user code, so the approver and
// transferrer columns are never written from an empty code by this path.
QString kullaniciKodu(const TProgramUser &user)
{
    return user.KullaniciKodu.isEmpty() ? user.sessionCode() : user.KullaniciKodu;
}

// Only the codes N and A are translated; any other code, an empty one included, is shown
// unchanged.
QString sevkiyatTipi(const QString &kod)
{
    if (kod == QLatin1String("N"))
        return QStringLiteral("NORMAL SEVKİYAT");
    if (kod == QLatin1String("A"))
        return QStringLiteral("ACİL SEVKİYAT");
    return kod;
}

} // namespace

// Holds a reference to the session's company connection for the dialog's whole life. No data is
// read here; the caller must call yukle before exec.
TFrmSiparisDetay::TFrmSiparisDetay(Session &session, int siparisNo, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_dbSirket(session.DataListeModul->dbSirket())
    , m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("FrmSiparisDetay"));
    setWindowTitle(QStringLiteral("Sipariş Detay"));
    setupUi();
    setWindowState(Qt::WindowMaximized);

    m_dtTarih->setDate(QDate::currentDate());
    m_chkBasim->setChecked(session.Properties->IsPrintCheck);
    m_edtSeri->setText(session.Ayar->SeriNo);
}

TFrmSiparisDetay::~TFrmSiparisDetay() = default;

void TFrmSiparisDetay::setupUi()
{
    auto *layout = new QVBoxLayout(this);

    auto *ust = new QHBoxLayout;
    auto *bilgi = new QGroupBox(QStringLiteral("Sipariş Bilgileri"), this);
    bilgi->setObjectName(QStringLiteral("grpSiparisBilgileri"));
    auto *bilgiDuzen = new QGridLayout(bilgi);
    // Each logical column takes two grid columns: the label goes at col*2 and the field at
    // col*2+1. Column 2 of row 0 (Şube / Depo) therefore lands in grid columns 4 and 5, which the
    // note row below spans.
    const auto satir = [bilgi, bilgiDuzen](int row, int col, const QString &label,
                                           const QString &name) {
        QLineEdit *edit = saltOkunur(name, bilgi);
        bilgiDuzen->addWidget(new QLabel(label, bilgi), row, col * 2);
        bilgiDuzen->addWidget(edit, row, col * 2 + 1);
        return edit;
    };
    m_edtSiparisNo = satir(0, 0, QStringLiteral("Sipariş No"), QStringLiteral("edtSiparisNo"));
    m_edtCariKodu = satir(1, 0, QStringLiteral("Cari Kodu"), QStringLiteral("edtCariKodu"));
    m_edtCariIsim = satir(2, 0, QStringLiteral("Cari İsim"), QStringLiteral("edtCariIsim"));
    m_edtTarih = satir(3, 0, QStringLiteral("Tarih"), QStringLiteral("edtTarih"));
    m_edtPlasiyer = satir(0, 1, QStringLiteral("Plasiyer"), QStringLiteral("edtPlasiyer"));
    m_edtPlasiyerKodu =
        satir(1, 1, QStringLiteral("Plasiyer Kodu"), QStringLiteral("edtPlasiyerKodu"));
    m_edtSevkiyatTipi =
        satir(2, 1, QStringLiteral("Sevkiyat Tipi"), QStringLiteral("edtSevkiyatTipi"));
    m_edtSevk = satir(3, 1, QStringLiteral("Sevk"), QStringLiteral("edtSevk"));
    m_edtSubeDepo = satir(0, 2, QStringLiteral("Şube / Depo "), QStringLiteral("edtSubeDepo"));
    m_edtNot = saltOkunur(QStringLiteral("edtNot"), bilgi);
    bilgiDuzen->addWidget(new QLabel(QStringLiteral("Not:"), bilgi), 4, 0);
    // The note starts under the first field column and spans five grid columns, from column 1
    // through column 5.
    bilgiDuzen->addWidget(m_edtNot, 4, 1, 1, 5);
    bilgiDuzen->setColumnStretch(1, 2);
    bilgiDuzen->setColumnStretch(3, 1);
    bilgiDuzen->setColumnStretch(5, 1);
    ust->addWidget(bilgi, 3);

    auto *finans = new QGroupBox(QStringLiteral("Finans"), this);
    finans->setObjectName(QStringLiteral("grpFinans"));
    auto *finansDuzen = new QGridLayout(finans);
    const auto finansSatiri = [finans, finansDuzen](int row, const QString &label,
                                                    const QString &name) {
        QLineEdit *edit = saltOkunur(name, finans);
        edit->setAlignment(Qt::AlignRight);
        finansDuzen->addWidget(new QLabel(label, finans), row, 0);
        finansDuzen->addWidget(edit, row, 1);
        return edit;
    };
    m_edtBorc = finansSatiri(0, QStringLiteral("Borç"), QStringLiteral("edtBorc"));
    m_edtAlacak = finansSatiri(1, QStringLiteral("Alacak"), QStringLiteral("edtAlacak"));
    m_edtBakiye = finansSatiri(2, QStringLiteral("Bakiye"), QStringLiteral("edtBakiye"));
    m_edtPuan = finansSatiri(3, QStringLiteral("PUAN"), QStringLiteral("edtPuan"));
    m_edtPuan->setAlignment(Qt::AlignCenter);
    // The same bold font is reused for the grand total further down.
    QFont kalin = m_edtPuan->font();
    kalin.setBold(true);
    m_edtPuan->setFont(kalin);
    m_btnYaslandirma = buton(QStringLiteral("btnYaslandirma"), QStringLiteral("Yaşlandırma"),
                             finans);
    m_btnYaslandirma->setToolTip(QStringLiteral("Borç Yaşlandırma Listesi"));
    finansDuzen->addWidget(m_btnYaslandirma, 4, 0, 1, 2);
    ust->addWidget(finans, 1);
    layout->addLayout(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparisDetay"));
    m_grid->setColumns(siparisDetayKolonlari());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The style runs per row from the grid's current data. Any line with a fourth discount above
    // zero gets the highlight colour, and rows without the field read 0 and stay plain.
    m_grid->gridModel()->setRowStyle([](const GridRow &row, CellStyle &style) {
        if (row.value(QStringLiteral("isk4")).toDouble() > 0)
            style.background = dorduncuIskontoRengi();
    });
    // The context menu entry deletes the grid's current line through SatirSil.
    m_satirSil = m_grid->contextMenu()->addAction(QStringLiteral("Satir Sil"));
    m_satirSil->setObjectName(QStringLiteral("mmSatirSil"));
    layout->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    auto *toplamlar = new QGroupBox(QStringLiteral("Alt Toplamlar"), this);
    toplamlar->setObjectName(QStringLiteral("grpAltToplamlar"));
    auto *toplamDuzen = new QGridLayout(toplamlar);
    const auto toplamSatiri = [toplamlar, toplamDuzen](int row, const QString &label,
                                                      const QString &name) {
        QLineEdit *edit = saltOkunur(name, toplamlar);
        edit->setAlignment(Qt::AlignRight);
        toplamDuzen->addWidget(new QLabel(label, toplamlar), row, 0);
        toplamDuzen->addWidget(edit, row, 1);
        return edit;
    };
    m_edtBrutTutar = toplamSatiri(0, QStringLiteral("Brüt Tutar"), QStringLiteral("edtBrutTutar"));
    m_edtIskonto = toplamSatiri(1, QStringLiteral("İskonto"), QStringLiteral("edtIskonto"));
    m_edtAraToplam = toplamSatiri(2, QStringLiteral("Ara Toplam"), QStringLiteral("edtAraToplam"));
    m_edtKdv = toplamSatiri(3, QStringLiteral("KDV"), QStringLiteral("edtKdv"));
    m_edtGenelToplam =
        toplamSatiri(4, QStringLiteral("Genel Toplam"), QStringLiteral("edtGenelToplam"));
    m_edtGenelToplam->setFont(kalin);
    alt->addWidget(toplamlar, 2);

    auto *butonlar = new QVBoxLayout;
    m_btnMuhasebeOnay =
        buton(QStringLiteral("btnMuhasebeOnay"), QStringLiteral("Muhasebe Onay"), this);
    m_btnSiparisSil = buton(QStringLiteral("btnSiparisSil"), QStringLiteral("Siparişi Sil"), this);
    butonlar->addWidget(m_btnMuhasebeOnay);
    butonlar->addWidget(m_btnSiparisSil);
    butonlar->addStretch(1);
    alt->addLayout(butonlar);

    auto *netsis = new QGroupBox(QStringLiteral("Netsis Bilgi Ekranı"), this);
    netsis->setObjectName(QStringLiteral("grpNetsis"));
    auto *netsisDuzen = new QGridLayout(netsis);
    m_edtNetsisNo = new QLineEdit(netsis);
    m_edtNetsisNo->setObjectName(QStringLiteral("edtNetsisNo"));
    m_edtNetsisNo->setMaxLength(netsisNoUzunlugu);
    m_dtTarih = new QDateEdit(netsis);
    m_dtTarih->setObjectName(QStringLiteral("dtTarih"));
    m_dtTarih->setCalendarPopup(true);
    m_dtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_chkBasim = new QCheckBox(QStringLiteral("Basım"), netsis);
    m_chkBasim->setObjectName(QStringLiteral("chkBasim"));
    m_edtSeri = new QLineEdit(netsis);
    m_edtSeri->setObjectName(QStringLiteral("edtSeri"));
    // The series is a single character.
    m_edtSeri->setMaxLength(1);
    m_edtSeri->setFixedWidth(32);
    m_lblPlasiyer = new QLabel(QStringLiteral("Plasiyer Kodu"), netsis);
    m_lblPlasiyer->setObjectName(QStringLiteral("lblPlasiyerSecimi"));
    m_cmbPlasiyer = new QComboBox(netsis);
    m_cmbPlasiyer->setObjectName(QStringLiteral("cmbPlasiyer"));
    m_cmbPlasiyer->setMinimumWidth(160);
    // The salesperson picker stays hidden unless yukle finds IsPlasiyerChange set and fills it.
    m_lblPlasiyer->hide();
    m_cmbPlasiyer->hide();
    netsisDuzen->addWidget(new QLabel(QStringLiteral("Sipariş No"), netsis), 0, 0);
    netsisDuzen->addWidget(m_edtNetsisNo, 0, 1);
    netsisDuzen->addWidget(m_edtSeri, 0, 2);
    netsisDuzen->addWidget(new QLabel(QStringLiteral("Tarih"), netsis), 1, 0);
    netsisDuzen->addWidget(m_dtTarih, 1, 1);
    netsisDuzen->addWidget(m_chkBasim, 1, 2);
    netsisDuzen->addWidget(m_lblPlasiyer, 2, 0);
    netsisDuzen->addWidget(m_cmbPlasiyer, 2, 1, 1, 2);
    alt->addWidget(netsis, 2);

    auto *cevap = new QGroupBox(QStringLiteral("Cevap"), this);
    cevap->setObjectName(QStringLiteral("grpCevap"));
    auto *cevapDuzen = new QVBoxLayout(cevap);
    m_memCevap = new QPlainTextEdit(cevap);
    m_memCevap->setObjectName(QStringLiteral("memCevap"));
    cevapDuzen->addWidget(m_memCevap);
    alt->addWidget(cevap, 3);

    m_btnNetsiseAktar =
        buton(QStringLiteral("btnNetsiseAktar"), QStringLiteral("Netsis'e Aktar"), this);
    m_btnNetsiseAktar->setMinimumHeight(60);
    alt->addWidget(m_btnNetsiseAktar, 1);
    layout->addLayout(alt);

    // Cuts pasted or typed text back to the limit. The setPlainText call fires textChanged again,
    // but the text is then within the limit, so the handler does not recurse further. Moving the
    // cursor to the end keeps typing in place after the cut.
    connect(m_memCevap, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_memCevap->toPlainText();
        if (text.size() > cevapUzunlugu) {
            m_memCevap->setPlainText(text.left(cevapUzunlugu));
            m_memCevap->moveCursor(QTextCursor::End);
        }
    });
    connect(m_btnYaslandirma, &QPushButton::clicked, this, [this] { YaslandirmaGoster(); });
    connect(m_btnMuhasebeOnay, &QPushButton::clicked, this, [this] { MuhasebeOnay(); });
    connect(m_btnSiparisSil, &QPushButton::clicked, this, [this] { SiparisiSil(); });
    connect(m_btnNetsiseAktar, &QPushButton::clicked, this, [this] { NetsiseAktar(); });
    connect(m_satirSil, &QAction::triggered, this, [this] { SatirSil(); });
    // Opens the line editor for the current data row, not the clicked index; a double click has
    // already made that row current.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            SatirDuzenle(m_grid->currentDataRow());
    });
    resize(1400, 860);
}

// Returns an invalid QVariant while no header row is loaded, so callers get empty strings, 0 or
// false instead of an out-of-range read.
QVariant TFrmSiparisDetay::alan(const char *field) const
{
    return m_siparis.isEmpty() ? QVariant() : m_siparis.value(0, QLatin1String(field));
}

// The query runs before the assignment, so a DbError leaves the previous header in m_siparis. The
// fields are refreshed only on success.
void TFrmSiparisDetay::siparisiAc()
{
    m_siparis = m_dbSirket.query(SiparisDetaySql::siparis(),
                                 {{QStringLiteral("siparis_no"), m_siparisNo}});
    siparisiGoster();
}

// Keeps the selected position across the reload, clamped to the new row count. For example, row 5
// selected before a deletion that leaves five lines (0 to 4) selects row 4. With no rows nothing
// is selected. Column 1 is used for the current index.
void TFrmSiparisDetay::satirlariAc()
{
    const int onceki = m_grid->currentDataRow();
    m_kalemler = m_dbSirket.query(SiparisDetaySql::kalemler(),
                                  {{QStringLiteral("siparis_no"), m_siparisNo}});
    m_grid->setResultSet(m_kalemler);
    GridModel *model = m_grid->gridModel();
    if (model->rowCount() > 0)
        m_grid->setCurrentIndex(model->index(qBound(0, onceki, model->rowCount() - 1), 1));
}

void TFrmSiparisDetay::siparisiGoster()
{
    m_edtSiparisNo->setText(alan("siparis_no").toString());
    m_edtCariKodu->setText(alan("cari_kodu").toString());
    m_edtCariIsim->setText(alan("cari_isim").toString());
    m_edtTarih->setText(alan("tarih").toDate().toString(QStringLiteral("dd.MM.yyyy")));
    m_edtPlasiyer->setText(alan("plasiyermi").toString());
    m_edtPlasiyerKodu->setText(alan("plasiyer_kodu").toString());
    m_edtNot->setText(alan("siparis_not").toString());
    m_edtNot->setCursorPosition(0);
    m_edtSevkiyatTipi->setText(sevkiyatTipi(alan("SEVKTIPI").toString()));
    m_edtSevk->setText(alan("SEVKFIRMA").toString());
    // The combined branch / depot text is built only when a header row exists; otherwise the field
    // is cleared rather than showing a lone " / ".
    m_edtSubeDepo->setText(m_siparis.isEmpty() ? QString()
                                               : QStringLiteral("%1 / %2").arg(
                                                     alan("SUBE_KODU").toString(),
                                                     alan("DEPO_KODU").toString()));
    m_edtBrutTutar->setText(tutar(alan("brut_toplam")));
    m_edtIskonto->setText(tutar(alan("iskonto")));
    m_edtAraToplam->setText(tutar(alan("aratoplam")));
    m_edtKdv->setText(tutar(alan("kdv")));
    m_edtGenelToplam->setText(tutar(alan("genel_toplam")));
}

// m_yuklendi is cleared first so that any failed or partial load leaves it false. A read error is
// reported, but an empty header or an empty line list returns false silently. Both are checked
// only after both queries have run.
bool TFrmSiparisDetay::yukle()
{
    m_yuklendi = false;
    try {
        siparisiAc();
        satirlariAc();
    } catch (const db::DbError &error) {
        ShowUyari(QStringLiteral("Sipariş Açılamadı : ") + error.text(), 1);
        return false;
    }
    if (m_kalemler.isEmpty() || m_siparis.isEmpty())
        return false;
    m_yuklendi = true;
    // The branch code kept here selects the ERP company login during the transfer.
    m_subeKodu = alan("SUBE_KODU").toInt();
    bakiyeDoldur();
    puanHesapla();

    const TProperties &p = *m_session.Properties;
    // The delete button is hidden for the one distributor named by silmeGizliDagitici and shown
    // for every other.
    m_btnSiparisSil->setVisible(
        p.FCompanyBr.compare(silmeGizliDagitici, Qt::CaseInsensitive) != 0);
    m_btnMuhasebeOnay->setVisible(m_session.Ayar->MuhasebeOnay);
    if (p.IsPlasiyerChange) {
        const db::ResultSet plasiyerler = m_dbSirket.query(SiparisDetaySql::plasiyerler());
        m_cmbPlasiyer->clear();
        // The empty first entry means no choice. The transfer then falls back to the salesperson
        // on the customer card. Each item carries the bare code as its data and shows "code -
        // description".
        m_cmbPlasiyer->addItem(QString());
        for (int row = 0; row < plasiyerler.rowCount(); ++row) {
            const QString kod = plasiyerler.value(row, QStringLiteral("PLASIYER_KODU")).toString();
            m_cmbPlasiyer->addItem(
                kod + QStringLiteral(" - ") +
                    plasiyerler.value(row, QStringLiteral("PLASIYER_ACIKLAMA")).toString(),
                kod);
        }
        m_lblPlasiyer->show();
        m_cmbPlasiyer->show();
    }
    return true;
}

// The balance uses kayit_carikodu, the registering account, which may differ from the displayed
// cari_kodu. With no result row both sums read 0.
void TFrmSiparisDetay::bakiyeDoldur()
{
    const db::ResultSet rows =
        m_dbSirket.query(SiparisDetaySql::bakiye(),
                         {{QStringLiteral("cari_kod"), alan("kayit_carikodu").toString()}});
    const double borc = rows.isEmpty() ? 0 : rows.value(0, QStringLiteral("TBORC")).toDouble();
    const double alacak = rows.isEmpty() ? 0 : rows.value(0, QStringLiteral("TALACAK")).toDouble();
    m_edtBorc->setText(tutar(borc));
    m_edtAlacak->setText(tutar(alacak));
    // The balance shows only the size of the difference, not its sign. Debit 100 with credit 250
    // shows 150, the same as debit 250 with credit 100.
    m_edtBakiye->setText(tutar(std::abs(borc - alacak)));
}

// Margins up to each upper bound get that bound's letter, checked in rising order. For example,
// 4.9 gives G, 12 gives E, 30 gives B and 30.5 gives A. Zero or negative gives H. The 1e-9
// tolerance keeps a value such as 25.0000000001 from rounding noise in grade C.
QString TFrmSiparisDetay::puan(double marj)
{
    if (marj <= 0)
        return QStringLiteral("H");
    static const struct
    {
        double ust;
        const char *harf;
    } dereceler[] = {{5, "G"}, {10, "F"}, {15, "E"}, {20, "D"}, {25, "C"}, {30, "B"}};
    for (const auto &d : dereceler) {
        if (marj <= d.ust + 1e-9)
            return QString::fromLatin1(d.harf);
    }
    return QStringLiteral("A");
}

void TFrmSiparisDetay::puanHesapla()
{
    // The margin is (net - purchase) * 100 / net. For example, net 200 and purchase 150 give 25,
    // which is grade C.
    const db::ResultSet rows = m_dbSirket.query(SiparisDetaySql::marj(),
                                                {{QStringLiteral("siparis_no"), m_siparisNo}});
    const double net = rows.isEmpty() ? 0 : rows.value(0, QStringLiteral("nettoplam")).toDouble();
    const double alis =
        rows.isEmpty() ? 0 : rows.value(0, QStringLiteral("alistoplam")).toDouble();
    // Without a net total there is no margin to grade.
    m_edtPuan->setText(net == 0 ? QString() : puan((net - alis) * 100 / net));
}

// A positive affected-row count means the change went through, so no status query is needed. When
// nothing changed, a status of E or S gives the locked warning and false. Any other status, an
// empty one included, still returns true.
bool TFrmSiparisDetay::degistirilebilir(int degisen)
{
    if (degisen > 0)
        return true;
    const db::ResultSet rows = m_dbSirket.query(SiparisDetaySql::durum(),
                                                {{QStringLiteral("siparis_no"), m_siparisNo}});
    const QString durum = rows.isEmpty() ? QString() : rows.value(0, 0).toString();
    if (durum == QLatin1String("E") || durum == QLatin1String("S")) {
        ShowUyari(degismezMesaji, 1);
        return false;
    }
    return true;
}

void TFrmSiparisDetay::toplamlariHesapla()
{
    const double g1 = alan("genel_isk1o").toDouble();
    const double g2 = alan("genel_isk2o").toDouble();
    const double g3 = alan("genel_isk3o").toDouble();
    // Combined factor of the three cascaded general discounts, passed to the totals query. For
    // example, 10 % and 5 % give 0.9 * 0.95 = 0.855.
    const double f = (1 - g1 / 100) * (1 - g2 / 100) * (1 - g3 / 100);
    const db::ResultSet rows =
        m_dbSirket.query(SiparisDetaySql::toplamlar(),
                         {{QStringLiteral("F"), f},
                          {QStringLiteral("cari_kodu"), alan("cari_kodu").toString()},
                          {QStringLiteral("siparis_no"), m_siparisNo}});
    const double brut = rows.value(0, QStringLiteral("Bruttutar")).toDouble();
    const double iskonto = rows.value(0, QStringLiteral("iskonto")).toDouble();
    const double kdv = rows.value(0, QStringLiteral("kdv")).toDouble();
    const double satirIskonto = rows.value(0, QStringLiteral("satiriskonto")).toDouble();
    // Each general discount applies to what the previous ones left. With a base of 1000, 10 % and
    // 5 %: isk1t = 100, isk2t = 5 % of 900 = 45, and isk3t = 0 when the third is zero.
    const double b1 = brut - satirIskonto;
    const double isk1t = g1 / 100 * b1;
    const double isk2t = g2 / 100 * (b1 - isk1t);
    const double isk3t = g3 / 100 * (b1 - isk1t - isk2t);
    // The grand total is built from the query's own discount figure, not from the three amounts
    // computed above, which are stored separately.
    const int degisen = m_dbSirket.execute(
        SiparisDetaySql::toplamlariYaz(),
        {{QStringLiteral("brut_toplam"), brut},
         {QStringLiteral("kdv"), kdv},
         {QStringLiteral("genel_toplam"), brut - iskonto + kdv},
         {QStringLiteral("iskonto"), iskonto},
         {QStringLiteral("genel_isk1t"), isk1t},
         {QStringLiteral("genel_isk2t"), isk2t},
         {QStringLiteral("genel_isk3t"), isk3t},
         {QStringLiteral("siparis_no"), m_siparisNo}});
    // The header is reread only when the update took effect or the order is still open. A locked
    // order keeps the old header after the warning.
    if (degistirilebilir(degisen))
        siparisiAc();
}

// The order matters: lines first, then the totals, which rereads the header, then the grade. A
// DbError at any step is shown as a warning and the remaining steps are skipped.
void TFrmSiparisDetay::satirDegisti()
{
    try {
        satirlariAc();
        toplamlariHesapla();
        puanHesapla();
    } catch (const db::DbError &error) {
        ShowUyari(error.text(), 1);
    }
}

void TFrmSiparisDetay::SatirSil()
{
    // The bounds check also covers no current row (-1) and a grid left out of step with
    // m_kalemler.
    const int row = m_grid->currentDataRow();
    if (row < 0 || row >= m_kalemler.rowCount())
        return;
    if (!ShowSorgu(QStringLiteral("Satır silinecek eminmisiniz...")))
        return;
    try {
        const int silinen = m_dbSirket.execute(
            SiparisDetaySql::satirSil(),
            {{QStringLiteral("inckeyno"), m_kalemler.value(row, QStringLiteral("inckeyno"))}});
        // No row deleted and the order locked: reload the lines so the grid shows the current
        // state, and skip the recalculation.
        if (!degistirilebilir(silinen)) {
            satirlariAc();
            return;
        }
    } catch (const db::DbError &error) {
        // A database error is reported, but the refresh below still runs.
        ShowUyari(error.text(), 1);
    }
    satirDegisti();
}

// Editing needs the SiparisDegisim property. The editor receives all lines, the row index and the
// discount lock flag. The refresh runs after the editor closes, however it was closed.
void TFrmSiparisDetay::SatirDuzenle(int row)
{
    if (!m_session.Properties->SiparisDegisim || row < 0 || row >= m_kalemler.rowCount())
        return;
    TfrmStokGuncelleme form(m_dbSirket, this);
    form.doldur(m_kalemler, row, m_session.Properties->SiparisIskontoDegistiremesin);
    form.exec();
    satirDegisti();
}

void TFrmSiparisDetay::YaslandirmaGoster()
{
    // The report uses the displayed customer code, not the registering account used for the
    // balance.
    YaslandirmaRaporu(m_session, alan("cari_kodu").toString(), this);
}

void TFrmSiparisDetay::MuhasebeOnay()
{
    // Acts only while the approval field is H; any other value returns without a message.
    if (alan("muhasebe_onay").toString() != QLatin1String("H"))
        return;
    // When the settings ask for it, the aging report is shown before the question so the user can
    // look at it first.
    if (m_session.Ayar->Yaslandirma)
        YaslandirmaGoster();
    if (!ShowSorgu(
            QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz...")))
        return;
    // Approval closes the dialog whether or not the update changed a row.
    m_dbSirket.execute(SiparisDetaySql::muhasebeOnay(),
                       {{QStringLiteral("onaylayan"), kullanici()},
                        {QStringLiteral("siparis_no"), m_siparisNo}});
    kapat();
}

void TFrmSiparisDetay::SiparisiSil()
{
    if (!ShowSorgu(QStringLiteral("Sipariş Silinecek Eminmisiniz")))
        return;
    const int silinen =
        m_dbSirket.execute(SiparisDetaySql::siparisSil(),
                           {{QStringLiteral("ONAYLAYAN"), kullanici()},
                            {QStringLiteral("siparis_no"), m_siparisNo}});
    // Zero deleted rows means the delete did not apply; the user is warned, and the dialog closes
    // in either case.
    if (silinen == 0)
        ShowUyari(QStringLiteral("Sipariş aktarılmış ya da silinmiş, silinemez.."), 1);
    kapat();
}

QString TFrmSiparisDetay::kullanici() const
{
    return kullaniciKodu(*m_session.ProgramUser);
}

// Every closing action reports Accepted, so the caller cannot tell approval, deletion and transfer
// apart by the result.
void TFrmSiparisDetay::kapat()
{
    done(QDialog::Accepted);
}
