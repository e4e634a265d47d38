/*
 * Runs the order merge dialog, which turns selected open order lines into one sales waybill.
 * StoklariGetir fills the grid from the ERP connection, or from the company connection when the
 * balance box is ticked, and the grid's selection is kept in click order in m_secimSirasi. That
 * list drives both the amount label and the waybill lines. Leaving either code field runs a lookup
 * through the event filter, and odakla moves the focus without setting those lookups off again.
 * IrsaliyeOlustur checks the input, builds an IrsaliyeBilgisi, passes it to the ERP transaction
 * frame and resets the form whether that succeeds or throws.
 */
#include "siparisbirlestirme.h"

#include "kontrolfisi.h"
#include "siparisbirlestirmekolonlari.h"
#include "siparisbirlestirmesql.h"

#include "catalogue/rehber/rehber.h"
#include "core/datalistemodul.h"
#include "core/erpbaglami.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/erp/aktarimcercevesi.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Bare caption of the amount label; tutariGoster appends the formatted sum after a space.
const QString tutarBasligi = QStringLiteral("Seçilenlerin Tutarı :");
// The waybill number field caps input at this length, and IrsaliyeOlustur accepts only an empty
// number or one of exactly this length.
constexpr int irsaliyeNoUzunlugu = 15;

// NoFocus keeps a click on the lookup button from taking the focus, so the code field's leaving
// check does not run before the lookup opens.
QToolButton *rehberButonu(const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// With autoDefault off, a focused button does not become the dialog's default, so Return does not
// press it.
QPushButton *buton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// m_dbSirket is bound once to the data module's company connection, so that connection must
// outlive the dialog.
TfrmSiparisBirlestirme::TfrmSiparisBirlestirme(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_dbSirket(session.DataListeModul->dbSirket())
{
    setObjectName(QStringLiteral("frmSiparisBirlestirme"));
    setWindowTitle(QStringLiteral("Sipariş Birleştirme"));
    setupUi();

    m_dtTarih->setDate(QDate::currentDate());
    m_chkBasim->setChecked(true);
    // The session's print setting decides the box's state.
    m_chkBasim->setChecked(session.Properties->IsPrintCheck);
    m_edtSeri->setText(session.Ayar->SeriNo);
    // Needs m_session and the combo from setupUi, so it runs last.
    subeleriDoldur();
}

TfrmSiparisBirlestirme::~TfrmSiparisBirlestirme() = default;

void TfrmSiparisBirlestirme::setupUi()
{
    auto *layout = new QVBoxLayout(this);

    auto *ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("pnlUst"));
    auto *ustDuzen = new QHBoxLayout(ust);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    const auto etiket = [ust](const QString &text) {
        return new QLabel(text, ust);
    };

    m_edtSiparisNo = new QLineEdit(ust);
    m_edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    m_btnSiparisRehber = rehberButonu(QStringLiteral("btnSiparisRehber"), ust);
    m_edtCariKodu = new QLineEdit(ust);
    m_edtCariKodu->setObjectName(QStringLiteral("edtCariKodu"));
    m_btnCariRehber = rehberButonu(QStringLiteral("btnCariRehber"), ust);
    m_cmbSubeKodu = new QComboBox(ust);
    m_cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    m_cmbSubeKodu->setMinimumWidth(70);
    m_chkBakiyeIslem = new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), ust);
    m_chkBakiyeIslem->setObjectName(QStringLiteral("chkBakiyeIslem"));
    m_btnStoklariGetir =
        buton(QStringLiteral("btnStoklariGetir"), QStringLiteral("Stokları Getir"), ust);

    ustDuzen->addWidget(etiket(QStringLiteral("Sipariş No")));
    ustDuzen->addWidget(m_edtSiparisNo, 2);
    ustDuzen->addWidget(m_btnSiparisRehber);
    ustDuzen->addSpacing(12);
    ustDuzen->addWidget(etiket(QStringLiteral("Cari Kodu")));
    ustDuzen->addWidget(m_edtCariKodu, 2);
    ustDuzen->addWidget(m_btnCariRehber);
    ustDuzen->addSpacing(12);
    ustDuzen->addWidget(etiket(QStringLiteral("Şube Kodu")));
    ustDuzen->addWidget(m_cmbSubeKodu);
    ustDuzen->addSpacing(12);
    ustDuzen->addWidget(m_chkBakiyeIslem);
    ustDuzen->addStretch(1);
    ustDuzen->addWidget(m_btnStoklariGetir);
    layout->addWidget(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparis"));
    m_grid->setColumns(siparisBirlestirmeKolonlari());
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridColors renkler;
    renkler.firstRow = QColor(0xDD, 0xEE, 0xFF); // light blue
    renkler.nextRow = renkler.firstRow;
    renkler.activeRow = QColor(0x00, 0x00, 0x80); // navy
    renkler.activeText = Qt::white;
    m_grid->setColors(renkler);
    layout->addWidget(m_grid, 1);

    auto *alt = new QGroupBox(this);
    alt->setObjectName(QStringLiteral("pnlAlt"));
    auto *altDuzen = new QHBoxLayout(alt);
    m_edtIrsaliyeNo = new QLineEdit(alt);
    m_edtIrsaliyeNo->setObjectName(QStringLiteral("edtIrsaliyeNo"));
    m_edtIrsaliyeNo->setMaxLength(irsaliyeNoUzunlugu);
    m_dtTarih = new QDateEdit(alt);
    m_dtTarih->setObjectName(QStringLiteral("dtTarih"));
    m_dtTarih->setCalendarPopup(true);
    m_dtTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_chkBasim = new QCheckBox(QStringLiteral("Basım"), alt);
    m_chkBasim->setObjectName(QStringLiteral("chkBasim"));
    m_edtSeri = new QLineEdit(alt);
    m_edtSeri->setObjectName(QStringLiteral("edtSeriNo"));
    m_edtSeri->setMaxLength(1);
    m_edtSeri->setFixedWidth(32);
    m_lblSecilenTutar = new QLabel(tutarBasligi, alt);
    m_lblSecilenTutar->setObjectName(QStringLiteral("lblSecilenTutar"));
    QFont kalin = m_lblSecilenTutar->font();
    kalin.setBold(true);
    m_lblSecilenTutar->setFont(kalin);
    m_btnIrsaliyeOlustur =
        buton(QStringLiteral("btnIrsaliyeOlustur"), QStringLiteral("İrsaliye Oluştur"), alt);
    altDuzen->addWidget(new QLabel(QStringLiteral("İrsaliye No"), alt));
    altDuzen->addWidget(m_edtIrsaliyeNo, 1);
    altDuzen->addWidget(new QLabel(QStringLiteral("Tarih"), alt));
    altDuzen->addWidget(m_dtTarih);
    altDuzen->addWidget(m_chkBasim);
    altDuzen->addWidget(m_edtSeri);
    altDuzen->addStretch(1);
    altDuzen->addWidget(m_lblSecilenTutar);
    altDuzen->addSpacing(16);
    altDuzen->addWidget(m_btnIrsaliyeOlustur);
    layout->addWidget(alt);

    // The filter turns Return into moving to the next field. It also runs the order and customer
    // lookups when their fields lose the focus.
    for (QWidget *w : std::initializer_list<QWidget *>{m_edtSiparisNo, m_edtCariKodu, m_cmbSubeKodu,
                                                       m_chkBakiyeIslem, m_edtIrsaliyeNo, m_dtTarih,
                                                       m_chkBasim, m_edtSeri})
        w->installEventFilter(this);
    setTabOrder(m_edtSiparisNo, m_edtCariKodu);

    // textEdited fires only on typing and not on setText, so programmatic fills such as
    // SiparisNoCikis writing the customer leave the list open.
    connect(m_edtSiparisNo, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(m_edtCariKodu, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    connect(m_btnSiparisRehber, &QToolButton::clicked, this, [this] { siparisRehberi(); });
    connect(m_btnCariRehber, &QToolButton::clicked, this, [this] { cariRehberi(); });
    connect(m_btnStoklariGetir, &QPushButton::clicked, this, [this] { StoklariGetir(); });
    connect(m_btnIrsaliyeOlustur, &QPushButton::clicked, this, [this] { IrsaliyeOlustur(); });
    // With SelectRows, every selected row arrives once per column. For example, one row in a
    // 29-column grid gives 29 indexes, so rows are deduplicated before secimDegisti.
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                QList<int> eklenen;
                for (const QModelIndex &index : selected.indexes()) {
                    if (!eklenen.contains(index.row()))
                        eklenen << index.row();
                }
                QList<int> cikan;
                for (const QModelIndex &index : deselected.indexes()) {
                    if (!cikan.contains(index.row()))
                        cikan << index.row();
                }
                secimDegisti(eklenen, cikan);
            });
    resize(1200, 640);
}

// With several branches, it lists the distinct codes of TB_SUBELER, otherwise the code from
// TB_AYARLAR. The first code is selected; an empty result leaves index -1 and empty currentText,
// which StoklariGetir then passes as the branch.
void TfrmSiparisBirlestirme::subeleriDoldur()
{
    const db::ResultSet subeler =
        m_dbSirket.query(m_session.Properties->IsCokluSube ? SiparisBirlestirmeSql::subelerCoklu()
                                                           : SiparisBirlestirmeSql::subeler());
    m_cmbSubeKodu->clear();
    for (int row = 0; row < subeler.rowCount(); ++row)
        m_cmbSubeKodu->addItem(subeler.value(row, 0).toString());
    m_cmbSubeKodu->setCurrentIndex(m_cmbSubeKodu->count() > 0 ? 0 : -1);
}

bool TfrmSiparisBirlestirme::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter is consumed here, so the dialog never receives it and cannot accept or close
    // on it.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_odakDegisiyor) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == m_edtSiparisNo && !m_edtSiparisNo->text().trimmed().isEmpty())
                SiparisNoCikis();
            else if (watched == m_edtCariKodu && !m_edtCariKodu->text().trimmed().isEmpty())
                CariKoduCikis();
        }
    }
    // Focus events are never consumed; only the key case above returns true.
    return QDialog::eventFilter(watched, event);
}

void TfrmSiparisBirlestirme::odakla(QWidget *widget)
{
    // Moving the focus here must not run the leaving checks of the field it leaves.
    const QScopedValueRollback<bool> guard(m_odakDegisiyor, true);
    widget->setFocus(Qt::OtherFocusReason);
}

// The trimmed text is matched with LIKE, so wildcards typed by the user reach the query and the
// first matching row's customer is used. The customer record itself is not read here;
// irsaliyeBilgisi rechecks it later.
bool TfrmSiparisBirlestirme::SiparisNoCikis()
{
    const db::ResultSet rows =
        m_dbSirket.query(SiparisBirlestirmeSql::siparisCarisi(),
                         {{QStringLiteral("BELGENO"), m_edtSiparisNo->text().trimmed()}});
    if (rows.isEmpty()) {
        odakla(m_edtSiparisNo);
        return false;
    }
    m_edtCariKodu->setText(rows.value(0, QStringLiteral("CARI_KODU")).toString());
    odakla(m_edtCariKodu);
    return true;
}

// The stored code comes from the database and may differ in case from the field, which is why
// irsaliyeBilgisi compares without case.
bool TfrmSiparisBirlestirme::CariKoduCikis()
{
    const db::ResultSet rows =
        m_dbSirket.query(SiparisBirlestirmeSql::cariBilgisi(),
                         {{QStringLiteral("CARI_KOD"), m_edtCariKodu->text().trimmed()}});
    if (rows.isEmpty()) {
        // Cleared on an unknown customer, so a later waybill carries isKosul false and an empty
        // representative.
        m_cari.reset();
        odakla(m_edtCariKodu);
        return false;
    }
    m_cari = Cari{rows.value(0, QStringLiteral("CARI_KOD")).toString(),
                  rows.value(0, QStringLiteral("ISKOSUL")).toBool(),
                  rows.value(0, QStringLiteral("PLASIYER_KODU")).toString()};
    return true;
}

// An empty code means the lookup was cancelled and the field stays as it was. setText does not
// emit textEdited, hence the explicit listeyiKapat. Focusing through odakla means a picked order
// does not fill the customer.
void TfrmSiparisBirlestirme::siparisRehberi()
{
    const QString kod = RehberAc(rbMusteriSiparis, {}, m_dbSirket, this);
    if (kod.isEmpty())
        return;
    m_edtSiparisNo->setText(kod);
    listeyiKapat();
    odakla(m_edtSiparisNo);
}

void TfrmSiparisBirlestirme::cariRehberi()
{
    const QString kod = RehberAc(rbCari, {}, m_dbSirket, this);
    if (kod.isEmpty())
        return;
    m_edtCariKodu->setText(kod);
    listeyiKapat();
    odakla(m_edtCariKodu);
}

// Runs no lookup; openers call CariKoduCikis afterwards.
void TfrmSiparisBirlestirme::setCariKodu(const QString &cariKodu)
{
    m_edtCariKodu->setText(cariKodu);
    listeyiKapat();
}

void TfrmSiparisBirlestirme::setBakiyeIslemleri(bool on)
{
    m_chkBakiyeIslem->setChecked(on);
}

bool TfrmSiparisBirlestirme::netsisBaglan()
{
    TDataListeModul *dm = m_session.DataListeModul;
    return dm && dm->NetsisAc();
}

// An order number takes priority and ignores the customer field. The customer is used only when no
// order is given, and an empty customer just moves the focus there. The branch is the combo's
// text.
bool TfrmSiparisBirlestirme::StoklariGetir()
{
    const QString siparisNo = m_edtSiparisNo->text().trimmed();
    const QString cariKodu = m_edtCariKodu->text().trimmed();
    const QString sube = m_cmbSubeKodu->currentText();
    db::Connection *baglanti = nullptr;
    db::ResultSet satirlar;
    bool bakiyeListesi = false;
    if (!siparisNo.isEmpty()) {
        // After a failed reconnect (the user was told) there is nothing to fetch.
        if (!netsisBaglan())
            return false;
        baglanti = &m_session.DataListeModul->dbNetsis();
        satirlar = baglanti->query(
            SiparisBirlestirmeSql::siparisSatirlari(),
            {{QStringLiteral("FISNO"), siparisNo}, {QStringLiteral("SUBE_KODU"), sube}});
    } else {
        if (cariKodu.isEmpty()) {
            odakla(m_edtCariKodu);
            return false;
        }
        // CKOD1 and CKOD2 carry the same customer, because the statement filters both the order
        // header customer and the line customer.
        const db::Params params{{QStringLiteral("SUBE_KODU"), sube},
                                {QStringLiteral("CKOD1"), cariKodu},
                                {QStringLiteral("CKOD2"), cariKodu}};
        if (m_chkBakiyeIslem->isChecked()) {
            baglanti = &m_dbSirket;
            satirlar = baglanti->query(SiparisBirlestirmeSql::bakiyeIslemSatirlari(), params);
            bakiyeListesi = true;
        } else {
            if (!netsisBaglan())
                return false;
            baglanti = &m_session.DataListeModul->dbNetsis();
            satirlar = baglanti->query(SiparisBirlestirmeSql::musteriSatirlari(), params);
        }
    }

    // Selection and extras are reset before new rows arrive, so no old row index points into the
    // new list. An empty result still counts as an open list, which IrsaliyeOlustur treats as
    // nothing fetched.
    m_secimSirasi.clear();
    m_ek.reset();
    m_grid->setResultSet(satirlar);
    m_listeAcik = true;
    m_bakiyeListesi = bakiyeListesi;
    tutariGoster();
    if (!satirlar.isEmpty()) {
        // Uses the same connection as the rows, with the first row's order number and customer, so
        // only that order's explanations are kept.
        const db::ResultSet ek = baglanti->query(
            SiparisBirlestirmeSql::ekAciklamalar(),
            {{QStringLiteral("FATIRSNO"), satirlar.value(0, QStringLiteral("FATIRS_NO"))},
             {QStringLiteral("CKOD"), satirlar.value(0, QStringLiteral("CARI_KODU"))}});
        if (!ek.isEmpty()) {
            // The 14 columns are read by position 0 to 13, in ACIK1..ACIK14 order.
            std::array<QString, 14> aciklamalar;
            for (int i = 0; i < 14; ++i)
                aciklamalar[size_t(i)] = ek.value(0, i).toString();
            m_ek = aciklamalar;
        }
    }
    return true;
}

void TfrmSiparisBirlestirme::listeyiKapat()
{
    // Nothing to do when the list is already closed and empty, which avoids needless label updates
    // while typing.
    if (!m_listeAcik && m_grid->gridModel()->rowCount() == 0)
        return;
    m_grid->gridModel()->clear();
    m_listeAcik = false;
    m_bakiyeListesi = false;
    m_secimSirasi.clear();
    m_ek.reset();
    tutariGoster();
}

// Removals run before additions, and new rows are appended after the rows already held. For
// example, selecting row 5 and then ctrl-clicking row 2 gives [5, 2], and the waybill lines follow
// that order.
void TfrmSiparisBirlestirme::secimDegisti(const QList<int> &eklenen, const QList<int> &cikan)
{
    for (int row : cikan)
        m_secimSirasi.removeAll(row);
    for (int row : eklenen) {
        if (!m_secimSirasi.contains(row))
            m_secimSirasi << row;
    }
    tutariGoster();
}

// Sums the hidden NETTUTAR column, which the statement computes as remaining quantity times net
// price, over the selected rows.
double TfrmSiparisBirlestirme::secilenlerinTutari() const
{
    const GridModel &model = *m_grid->gridModel();
    double toplam = 0;
    for (int row : m_secimSirasi)
        toplam += model.value(row, QStringLiteral("NETTUTAR")).toDouble();
    return toplam;
}

void TfrmSiparisBirlestirme::tutariGoster()
{
    // The bare caption shows only when nothing is selected and the list is closed; an open list
    // with no selection shows 0.00.
    if (m_secimSirasi.isEmpty() && !m_listeAcik) {
        m_lblSecilenTutar->setText(tutarBasligi);
        return;
    }
    m_lblSecilenTutar->setText(tutarBasligi + QLatin1Char(' ') +
                               DisplayFormat(QStringLiteral("0.00")).format(secilenlerinTutari()));
}

IrsaliyeBilgisi TfrmSiparisBirlestirme::irsaliyeBilgisi()
{
    // The customer record belongs to the code in the field, also when its check has not run.
    if (!m_cari || m_cari->kod.compare(m_edtCariKodu->text().trimmed(), Qt::CaseInsensitive) != 0)
        CariKoduCikis();
    // m_cari can still be empty after the recheck; then isKosul is false and the representative is
    // empty.
    const TProperties &p = *m_session.Properties;
    IrsaliyeBilgisi bilgi;
    bilgi.cariKodu = m_edtCariKodu->text().trimmed();
    bilgi.tarih = m_dtTarih->date();
    bilgi.isKosul = m_cari && m_cari->isKosul;
    bilgi.plasiyerKodu = m_cari ? m_cari->plasiyerKodu : QString();
    bilgi.ekAciklama = m_ek;
    bilgi.projeKodu = p.ProjeAktif ? p.ProjeKodu : QString();
    bilgi.bakiyeIslemleri = m_chkBakiyeIslem->isChecked();
    bilgi.kapatanKullanici = m_session.ProgramUser->PlasiyerKodu;
    // Lines are added in selection order, not in grid order.
    for (int row : m_secimSirasi)
        bilgi.satirlar << irsaliyeSatiri(*m_grid->gridModel(), row);
    return bilgi;
}

void TfrmSiparisBirlestirme::IrsaliyeOlustur()
{
    const GridModel &model = *m_grid->gridModel();
    // An open but empty list sends the user back to the order number. A closed list falls through
    // to the selection warning.
    if (m_listeAcik && model.rowCount() == 0) {
        odakla(m_edtSiparisNo);
        return;
    }
    if (m_edtCariKodu->text().trimmed().isEmpty()) {
        odakla(m_edtCariKodu);
        return;
    }
    const QString irsaliyeNo = m_edtIrsaliyeNo->text();
    if (!irsaliyeNo.isEmpty() && irsaliyeNo.size() != irsaliyeNoUzunlugu) {
        odakla(m_edtIrsaliyeNo);
        return;
    }
    if (m_secimSirasi.isEmpty()) {
        ShowUyari(QStringLiteral("İrsaliye'ye çevirilecek satırları seçmelisiniz..."), 1);
        return;
    }
    // Only positive amounts to deliver count. For example, selected rows with 0 and -2 give 0, and
    // the warning stops the process.
    double teslim = 0;
    for (int row : m_secimSirasi) {
        const double kesilecek = model.cellValue(row, SiparisKolon::KesilecekMiktar).toDouble();
        if (kesilecek > 0)
            teslim += kesilecek;
    }
    if (!(teslim > 0)) {
        ShowUyari(QStringLiteral("Teslim edilecek stok bulunamadı......"), 1);
        return;
    }
    if (!ShowSorgu(QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz")))
        return;

    // Built only after the user confirms, so the customer recheck runs only when going ahead. The
    // lambdas below capture bilgi and this by reference; bilgi lives until this method returns.
    const IrsaliyeBilgisi bilgi = irsaliyeBilgisi();
    erp::AktarimIsi is;
    is.tip = erp::BelgeTipi::SatisIrsaliyesi;
    // QString::toInt yields 0 for a branch text that is not a number.
    is.giris = erpSirketGirisi(m_session, m_cmbSubeKodu->currentText().toInt());
    is.seri = m_edtSeri->text();
    is.seriOtomatik = m_session.Ayar->SeriOtomatik;
    is.belgeNo = irsaliyeNo;
    is.doldur = [&](erp::Belge &belge, bool subeKosulu) {
        irsaliyeyiDoldur(belge, subeKosulu, bilgi, m_dbSirket);
    };
    is.basariMesaji = QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...");
    is.bas = m_chkBasim->isChecked();
    // IrsaliyeOzelBasim selects the custom control slip over the ERP's own document print.
    is.yazdir = [&](erp::Kernel &kernel, erp::Sirket &sirket, const QString &belgeNo) {
        if (m_session.Properties->IrsaliyeOzelBasim) {
            KontrolFisiBas(m_session, belgeNo, bilgi.cariKodu, this);
        } else {
            erp::BelgeYazdir(kernel, sirket, erp::BelgeTipi::SatisIrsaliyesi, belgeNo,
                             bilgi.cariKodu);
        }
    };
    is.basimHatasi = QStringLiteral("Irsaliye Basılamadı. Hata mesaji: %1");
    try {
        erp::aktarimCercevesi(erpKopruAyarlari(*m_session.Properties), m_dbSirket, is);
    } catch (...) {
        Sifirla();
        throw;
    }
    Sifirla();
}

// Branch, series and print box are kept. m_cari is cleared so the next waybill reads the customer
// again.
void TfrmSiparisBirlestirme::Sifirla()
{
    m_edtSiparisNo->clear();
    m_edtCariKodu->clear();
    m_edtIrsaliyeNo->clear();
    m_dtTarih->setDate(QDate::currentDate());
    m_cari.reset();
    listeyiKapat();
    odakla(m_edtCariKodu);
}
