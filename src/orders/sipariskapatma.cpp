/*
 * Implements a dialog that closes order lines in the ERP. The user enters an order number or an
 * account code, or a brand in the brand variant, picks a branch, and fetches the open lines into
 * the grid with StoklariGetir. SiparisleriKapat then closes the selected rows in the order they
 * were selected. In a balance list it first closes their balance decisions in a dbSirket
 * transaction, which commits only after the ERP commits. m_listeAcik, m_bakiyeListesi and
 * m_secimSirasi describe the current list. listeyiKapat resets them whenever an input changes, so
 * the grid always matches the inputs. The brand form leaves the order, account and checkbox
 * pointers null.
 */
#include "sipariskapatma.h"

#include "siparisbirlestirmesql.h"
#include "sipariskapatmakolonlari.h"
#include "sipariskapatmasql.h"

#include "catalogue/rehber/rehber.h"
#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/erpbaglami.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/erp/kopru.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QPushButton *buton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Keeps a focused button from becoming the dialog default; Return is handled by eventFilter
    // instead.
    button->setAutoDefault(false);
    return button;
}

// The edit gets stretch 2, and the lookup button takes no focus, so tabbing skips it. A click
// passes the edit to the given lookup handler.
QLineEdit *rehberliAlan(const QString &name, const QString &buttonName, QHBoxLayout *layout,
                        QWidget *parent, std::function<void(QLineEdit *)> rehber)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    auto *button = new QToolButton(parent);
    button->setObjectName(buttonName);
    button->setText(QStringLiteral("..."));
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(edit, 2);
    layout->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, edit, [edit, rehber] { rehber(edit); });
    return edit;
}

// One order line as the closing identifies it.
struct KapanacakSatir
{
    // satirKey is read from the KN column and bakiyeIslem from IncKeyNo; see SiparisleriKapat.
    QVariant fisNo, stokKodu, satirKey, cariKod, bakiyeIslem;
};

} // namespace

TfrmSiparisKapatma::TfrmSiparisKapatma(Session &session, QWidget *parent)
    : TfrmSiparisKapatma(session, false, parent)
{
}

// m_dbSirket is fixed at construction. Branches are filled only after setupUi has created the
// combo.
TfrmSiparisKapatma::TfrmSiparisKapatma(Session &session, bool marka, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
    , m_dbSirket(session.DataListeModul->dbSirket())
{
    setObjectName(marka ? QStringLiteral("frmMarkaSiparisKapatma")
                        : QStringLiteral("frmSiparisKapatma"));
    setWindowTitle(QStringLiteral("Sipariş Kapatma"));
    setupUi(marka);
    subeleriDoldur();
}

TfrmSiparisKapatma::~TfrmSiparisKapatma() = default;

TfrmMarkaSiparisKapatma::TfrmMarkaSiparisKapatma(Session &session, QWidget *parent)
    : TfrmSiparisKapatma(session, true, parent)
{
}

void TfrmSiparisKapatma::setupUi(bool marka)
{
    auto *layout = new QVBoxLayout(this);
    auto *ust = new QWidget(this);
    ust->setObjectName(QStringLiteral("pnlUst"));
    auto *ustDuzen = new QHBoxLayout(ust);
    ustDuzen->setContentsMargins(0, 0, 0, 0);
    // Makes one lookup handler per lookup type. An empty code, as on cancel, leaves the field and
    // the list untouched. Otherwise the list is cleared, because setText does not emit textEdited.
    // Focus then returns through odakla, so the move triggers no exit check.
    const auto rehber = [this](TRehberListType tip) {
        return [this, tip](QLineEdit *edit) {
            const QString kod = RehberAc(tip, {}, m_dbSirket, this);
            if (kod.isEmpty())
                return;
            edit->setText(kod);
            listeyiKapat();
            odakla(edit);
        };
    };
    // Only one of the two branches runs, so the unused field pointers stay null. Later code tests
    // that in ilkAlan, StoklariGetir and sifirla.
    if (marka) {
        ustDuzen->addWidget(new QLabel(QStringLiteral("Marka"), ust));
        m_marka = rehberliAlan(QStringLiteral("edtMarka"), QStringLiteral("btnMarkaRehber"),
                               ustDuzen, ust, rehber(rbMarka));
    } else {
        ustDuzen->addWidget(new QLabel(QStringLiteral("Sipariş No"), ust));
        m_edtSiparisNo =
            rehberliAlan(QStringLiteral("edtSiparisNo"), QStringLiteral("btnSiparisRehber"),
                         ustDuzen, ust, rehber(rbMusteriSiparis));
        ustDuzen->addSpacing(12);
        ustDuzen->addWidget(new QLabel(QStringLiteral("Cari Kodu"), ust));
        m_edtCariKodu = rehberliAlan(QStringLiteral("edtCariKodu"), QStringLiteral("btnCariRehber"),
                                     ustDuzen, ust, rehber(rbCari));
    }
    ustDuzen->addSpacing(12);
    ustDuzen->addWidget(new QLabel(QStringLiteral("Şube Kodu"), ust));
    m_cmbSubeKodu = new QComboBox(ust);
    m_cmbSubeKodu->setObjectName(QStringLiteral("cmbSubeKodu"));
    m_cmbSubeKodu->setMinimumWidth(70);
    ustDuzen->addWidget(m_cmbSubeKodu);
    // The balance checkbox exists only in the plain form. setBakiyeIslemleri and the plain-form
    // paths rely on it.
    if (!marka) {
        ustDuzen->addSpacing(12);
        m_chkBakiyeIslem =
            new QCheckBox(QStringLiteral("Sipariş Bakiye İşlemlerindekini getir"), ust);
        m_chkBakiyeIslem->setObjectName(QStringLiteral("chkBakiyeIslem"));
        ustDuzen->addWidget(m_chkBakiyeIslem);
    }
    ustDuzen->addStretch(1);
    m_btnStoklariGetir =
        buton(QStringLiteral("btnStoklariGetir"), QStringLiteral("Stokları Getir"), ust);
    ustDuzen->addWidget(m_btnStoklariGetir);
    layout->addWidget(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdSiparis"));
    m_grid->setColumns(siparisKapatmaKolonlari());
    // Whole rows, several at once, with no editing; the grid is read-only.
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    alt->addStretch(1);
    m_btnKapat =
        buton(QStringLiteral("btnSiparisKapat"), QStringLiteral("Siparişleri Kapat"), this);
    alt->addWidget(m_btnKapat);
    layout->addLayout(alt);

    // Null fields of the other form are skipped. Only user edits clear the list, so a list can
    // never be closed for changed input.
    for (QLineEdit *edit : {m_edtSiparisNo, m_edtCariKodu, m_marka}) {
        if (!edit)
            continue;
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this] { listeyiKapat(); });
    }
    // The combo and checkbox are filtered only for Return navigation; the exit check acts on line
    // edits alone.
    m_cmbSubeKodu->installEventFilter(this);
    if (m_chkBakiyeIslem)
        m_chkBakiyeIslem->installEventFilter(this);
    connect(m_btnStoklariGetir, &QPushButton::clicked, this, [this] { StoklariGetir(); });
    connect(m_btnKapat, &QPushButton::clicked, this, [this] { SiparisleriKapat(); });
    // Keeps the selected rows in the order they were clicked, each once. selected.indexes() yields
    // one index per column, hence the contains test. For example, selecting row 4 then row 1 gives
    // [4, 1], and deselecting 4 leaves [1].
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &deselected) {
                for (const QModelIndex &index : deselected.indexes())
                    m_secimSirasi.removeAll(index.row());
                for (const QModelIndex &index : selected.indexes()) {
                    if (!m_secimSirasi.contains(index.row()))
                        m_secimSirasi << index.row();
                }
            });
    resize(1320, 620);
}

void TfrmSiparisKapatma::subeleriDoldur()
{
    // The query is chosen by the multi-branch setting, and its first column fills the combo. The
    // first branch is selected, or none (-1) when there are no rows.
    const db::ResultSet subeler =
        m_dbSirket.query(m_session.Properties->IsCokluSube ? SiparisBirlestirmeSql::subelerCoklu()
                                                           : SiparisBirlestirmeSql::subeler());
    for (int row = 0; row < subeler.rowCount(); ++row)
        m_cmbSubeKodu->addItem(subeler.value(row, 0).toString());
    m_cmbSubeKodu->setCurrentIndex(m_cmbSubeKodu->count() > 0 ? 0 : -1);
}

bool TfrmSiparisKapatma::eventFilter(QObject *watched, QEvent *event)
{
    // Return or Enter moves focus on and is consumed. A focus loss runs the field's exit check,
    // except while odakla moves focus, for blank text, and for popup or window activation, as when
    // a lookup opens. All events still reach the base filter.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_odakDegisiyor) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        auto *edit = qobject_cast<QLineEdit *>(watched);
        if (edit && !edit->text().trimmed().isEmpty() && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason) {
            if (edit == m_edtSiparisNo)
                SiparisNoCikis();
            else if (edit == m_edtCariKodu)
                CariKoduCikis();
            else if (edit == m_marka)
                MarkaCikis();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSiparisKapatma::odakla(QWidget *widget)
{
    // The flag is true only during setFocus, so the losing widget's FocusOut is not checked.
    // Otherwise two invalid fields could keep pulling focus from each other.
    const QScopedValueRollback<bool> guard(m_odakDegisiyor, true);
    widget->setFocus(Qt::OtherFocusReason);
}

QWidget *TfrmSiparisKapatma::ilkAlan() const
{
    return m_marka ? m_marka : m_edtSiparisNo;
}

bool TfrmSiparisKapatma::SiparisNoCikis()
{
    // Found means the query returned any row. A miss only returns focus to the field, without a
    // message.
    const bool bulundu =
        !m_dbSirket
             .query(SiparisBirlestirmeSql::siparisCarisi(),
                    {{QStringLiteral("BELGENO"), m_edtSiparisNo->text().trimmed()}})
             .isEmpty();
    if (!bulundu)
        odakla(m_edtSiparisNo);
    return bulundu;
}

bool TfrmSiparisKapatma::CariKoduCikis()
{
    const bool bulundu =
        !m_dbSirket
             .query(SiparisKapatmaSql::cari(),
                    {{QStringLiteral("CARI_KOD"), m_edtCariKodu->text().trimmed()}})
             .isEmpty();
    if (!bulundu)
        odakla(m_edtCariKodu);
    return bulundu;
}

bool TfrmSiparisKapatma::MarkaCikis()
{
    // The engine selects the SQL variant. The brand goes through TurkceLatin1 here and in
    // StoklariGetir, so both match it the same way.
    const bool gomulu = m_dbSirket.settings().engine == db::Engine::Embedded;
    const bool bulundu = !m_dbSirket
                              .query(SiparisKapatmaSql::marka(gomulu),
                                     {{QStringLiteral("MARKA"), TurkceLatin1(m_marka->text())}})
                              .isEmpty();
    if (!bulundu)
        odakla(m_marka);
    return bulundu;
}

// Plain form only; the account field is null in the brand form. Clears any list, because setText
// does not emit textEdited.
void TfrmSiparisKapatma::setCariKodu(const QString &cariKodu)
{
    m_edtCariKodu->setText(cariKodu);
    listeyiKapat();
}

void TfrmSiparisKapatma::setBakiyeIslemleri(bool on)
{
    // Plain form only, because the checkbox is null in the brand form.
    m_chkBakiyeIslem->setChecked(on);
}

bool TfrmSiparisKapatma::StoklariGetir()
{
    // Source priority: the brand form uses the brand, and an order number is used when filled,
    // ignoring the account. Otherwise the account is required and the checkbox picks the balance
    // list. A blank required field gets focus and returns false, leaving the current list as it
    // was.
    const QString sube = m_cmbSubeKodu->currentText();
    db::ResultSet satirlar;
    bool bakiyeListesi = false;
    if (m_marka) {
        const QString marka = m_marka->text().trimmed();
        if (marka.isEmpty()) {
            odakla(m_marka);
            return false;
        }
        const bool gomulu = m_dbSirket.settings().engine == db::Engine::Embedded;
        satirlar = m_dbSirket.query(
            SiparisKapatmaSql::markaSatirlari(gomulu),
            {{QStringLiteral("MKOD"), TurkceLatin1(marka)}, {QStringLiteral("SUBEKODU"), sube}});
    } else if (!m_edtSiparisNo->text().trimmed().isEmpty()) {
        satirlar = m_dbSirket.query(SiparisKapatmaSql::siparisSatirlari(),
                                    {{QStringLiteral("FISNO"), m_edtSiparisNo->text().trimmed()},
                                     {QStringLiteral("SUBE_KODU"), sube}});
    } else {
        const QString cariKodu = m_edtCariKodu->text().trimmed();
        if (cariKodu.isEmpty()) {
            odakla(m_edtCariKodu);
            return false;
        }
        bakiyeListesi = m_chkBakiyeIslem->isChecked();
        // The same account code is bound twice, as CKOD1 and CKOD2.
        satirlar = m_dbSirket.query(bakiyeListesi ? SiparisKapatmaSql::bakiyeIslemSatirlari()
                                                  : SiparisKapatmaSql::musteriSatirlari(),
                                    {{QStringLiteral("SUBE_KODU"), sube},
                                     {QStringLiteral("CKOD1"), cariKodu},
                                     {QStringLiteral("CKOD2"), cariKodu}});
    }
    // A new list starts with no selection order. m_bakiyeListesi records the checkbox as it was at
    // fetch time.
    m_secimSirasi.clear();
    m_grid->setResultSet(satirlar);
    m_listeAcik = true;
    m_bakiyeListesi = bakiyeListesi;
    return true;
}

void TfrmSiparisKapatma::listeyiKapat()
{
    // Empties the grid and forgets the selection and list kind, so SiparisleriKapat acts on
    // nothing stale.
    m_grid->gridModel()->clear();
    m_secimSirasi.clear();
    m_listeAcik = false;
    m_bakiyeListesi = false;
}

void TfrmSiparisKapatma::SiparisleriKapat()
{
    const GridModel &model = *m_grid->gridModel();
    // A fetched but empty list sends focus to the first field silently. With no list at all, the
    // selection test below warns instead.
    if (m_listeAcik && model.rowCount() == 0) {
        odakla(ilkAlan());
        return;
    }
    if (m_secimSirasi.isEmpty()) {
        ShowUyari(QStringLiteral("Kapatılacak satırları seçmelisiniz..."), 1);
        return;
    }
    if (!ShowSorgu(QStringLiteral("Siparişler Kapatılacak. Eminmisiniz")))
        return;

    QList<KapanacakSatir> satirlar;
    // Cells are read in selection order, so lines close in the order the user picked them.
    for (int row : std::as_const(m_secimSirasi)) {
        const auto hucre = [&](int kolon) {
            return model.cellValue(row, kolon);
        };
        satirlar << KapanacakSatir{
            hucre(SiparisKapatmaKolon::BelgeNo), hucre(SiparisKapatmaKolon::StokKodu),
            hucre(SiparisKapatmaKolon::KN), hucre(SiparisKapatmaKolon::CariKod),
            hucre(SiparisKapatmaKolon::IncKeyNo)};
    }
    // Decisions close only if the list was fetched as a balance list and the box is still checked.
    // Unchecking it after the fetch skips them.
    const bool kararlar = m_bakiyeListesi && m_chkBakiyeIslem && m_chkBakiyeIslem->isChecked();

    // The decisions are closed first in a transaction of dbSirket that commits only after the
    // ERP has committed the lines: a failure before that closes nothing.
    m_dbSirket.beginTransaction();
    // Rolls the decisions back on every return or throw until it is dismissed after the ERP
    // commit.
    auto geriAl = qScopeGuard([this] { m_dbSirket.rollback(); });
    std::unique_ptr<erp::Kernel> kernel;
    std::unique_ptr<erp::Sirket> sirket;
    // Declared after geriAl, so it runs first on exit, closing the company before the kernel.
    const auto kapat = qScopeGuard([&] {
        erp::SirketClose(sirket);
        erp::KernelClose(kernel);
    });
    try {
        if (kararlar) {
            for (const KapanacakSatir &satir : std::as_const(satirlar)) {
                m_dbSirket.execute(
                    SiparisBirlestirmeSql::bakiyeIslemKapat(),
                    {{QStringLiteral("kapatan_kullanici"), m_session.ProgramUser->PlasiyerKodu},
                     {QStringLiteral("inc_key_no"), satir.bakiyeIslem}});
            }
        }
        kernel = erp::KernelCreate(erpKopruAyarlari(*m_session.Properties));
        // A kernel or company that fails to open returns silently, and the guards roll back the
        // decisions.
        if (!kernel)
            return;
        sirket = erp::SirketCreate(
            *kernel, erpSirketGirisi(m_session, m_cmbSubeKodu->currentText().toInt()));
        if (!sirket)
            return;
        std::unique_ptr<erp::Sorgu> sorgu = kernel->sorgu(*sirket);
        // Each line takes two statements in one ERP query, and nothing is committed until onayla.
        sorgu->baslat();
        try {
            for (const KapanacakSatir &satir : std::as_const(satirlar)) {
                erp::SorguCalistir(*sorgu, SiparisKapatmaSql::siparisSatiriKapat(),
                                   {{QStringLiteral("FISNO"), satir.fisNo},
                                    {QStringLiteral("STOK_KODU"), satir.stokKodu},
                                    {QStringLiteral("STRA_SIPKONT"), satir.satirKey},
                                    {QStringLiteral("STHAR_ACIKLAMA"), satir.cariKod}});
                erp::SorguCalistir(*sorgu, SiparisKapatmaSql::stokHareketiKapat(),
                                   {{QStringLiteral("FISNO"), satir.fisNo},
                                    {QStringLiteral("STOK_KODU"), satir.stokKodu},
                                    {QStringLiteral("STRA_SIPKONT"), satir.satirKey}});
            }
            sorgu->onayla();
        } catch (...) {
            try {
                sorgu->geriAl();
            } catch (...) {
            }
            throw;
        }
    } catch (const std::exception &e) {
        // Standard exceptions become an ERP warning with their text. Other types pass through
        // unchanged, after the guards run.
        throw erp::NetsisUyarisi(QString::fromUtf8(e.what()));
    }
    // From here the ERP lines are closed, so the decisions must commit too; a rollback would no
    // longer match.
    geriAl.dismiss();
    try {
        m_dbSirket.commit();
    } catch (const db::DbError &e) {
        sifirla();
        throw erp::NetsisUyarisi(
            QStringLiteral("%1 (Siparişler Netsis'te kapatıldı; sipariş bakiye işlemleri açık "
                           "kaldı.)")
                .arg(QString::fromUtf8(e.what())));
    }
    ShowUyari(QStringLiteral("Siparişler Kapatıldı"), 0);
    // The inputs are cleared only after a full success or the commit-failure path above. Earlier
    // failures keep them for another try.
    sifirla();
}

void TfrmSiparisKapatma::sifirla()
{
    // Clears the fields of whichever form this is, unchecks the balance box in the plain form, and
    // drops the list.
    if (m_marka) {
        m_marka->clear();
    } else {
        m_edtSiparisNo->clear();
        m_edtCariKodu->clear();
        m_chkBakiyeIslem->setChecked(false);
    }
    listeyiKapat();
}
