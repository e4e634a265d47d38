/*
 * A visit and collection form for one account and one day. On its first show it reads that day's
 * TB_ZIYARET row or starts a new visit for today, resets the entry row, and loads the day's
 * TB_TAHSILATLISTESI lines into the grid, with count, total and average due date in the status
 * bar. Kaydet inserts a line and the context menu deletes one, each followed by a reload; closing
 * through done writes the visit. m_cikisTarih and m_notlar hold the last saved visit values,
 * m_yeni tells whether the row still has to be inserted, and m_satirlarYuklu whether the grid was
 * ever filled.
 */
#include "tahsilat.h"

#include "vadehesabi.h"
#include "yaslandirmaraporu.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/girisalanlari.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Literals here hold Turkish letters, so they are read as UTF-8.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Text parameters are never SQL NULL.
QString metinDegeri(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Display-only box: it is read-only, never takes focus so Tab skips it, and is tinted to look
// unlike an entry box.
QLineEdit *saltOkunur(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #F3F6F9; }"));
    return edit;
}

// Shows minutes only; a value set from code can still carry seconds, which saniyeye keeps.
QDateTimeEdit *zamanKutusu(const QString &name, QWidget *parent)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    edit->setCalendarPopup(true);
    edit->setMinimumWidth(150);
    return edit;
}

// The same instant to the second: the boxes show no milliseconds.
QDateTime saniyeye(const QDateTime &value)
{
    QDateTime result = value;
    result.setTime(QTime(value.time().hour(), value.time().minute(), value.time().second()));
    return result;
}

// Both the visit query and the lines query match the day exactly on tarih, the date the form was
// opened for (m_tarih).
const QString ziyaretSql =
    QStringLiteral("SELECT * FROM TB_ZIYARET where cari_kod=:cari_kod and tarih=:tarih");
const QString satirlarSql = QStringLiteral(
    "SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD=:CARIKOD AND TL_TARIH=:TARIH");
const QString satirEkleSql = QStringLiteral(
    "INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,"
    "TL_NOT,TL_KAYDEDEN) VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,:NOT,:KAYDEDEN)");
const QString satirSilSql =
    QStringLiteral("delete from tb_tahsilatlistesi where tl_inckeyno=:inckeyno");
// A new visit; when the account already has one that day (a form opened for an earlier day
// starts today's visit), that one is kept and takes the departure and the notes.
const QString ziyaretEkleSql = QStringLiteral(
    "INSERT INTO TB_ZIYARET(cari_kod,tarih,giristarih,cikistarih,notlar) "
    "SELECT :cari_kod,:tarih,:giristarih,:cikistarih,:notlar WHERE NOT EXISTS "
    "(SELECT 1 FROM TB_ZIYARET WHERE cari_kod=:cari_kod AND tarih=:tarih)");
// Used only when the insert found an existing visit. The departure is overwritten, and the stored
// notes stay when the memo is empty.
const QString ziyaretBirlestirSql = QStringLiteral(
    "UPDATE TB_ZIYARET SET cikistarih=:cikistarih,"
    "notlar=CASE WHEN :notlar = '' THEN notlar ELSE :notlar END "
    "WHERE cari_kod=:cari_kod AND tarih=:tarih");
// Edits an existing visit in place; here an empty memo does clear the stored notes.
const QString ziyaretGuncelleSql = QStringLiteral(
    "UPDATE TB_ZIYARET SET cikistarih=:cikistarih,notlar=:notlar "
    "WHERE cari_kod=:cari_kod AND tarih=:tarih");

} // namespace

// Order matters: index 0, Nakit, is what girisiSifirla returns the combo to. The saved line stores
// the shown text, not the index.
const QStringList &tahsilatSekilleri()
{
    static const QStringList sekiller = {s("Nakit"),   s("Çek"),
                                         s("Senet"),   s("Havale"),
                                         s("K.Kartı"), s("Taksitli K.Kartı"),
                                         s("Virman")};
    return sekiller;
}

// Only these two keep a user-chosen due date; every other method is due on the day it is entered.
bool kendiVadesiVar(const QString &tahsilatSekli)
{
    return tahsilatSekli == s("Çek") || tahsilatSekli == s("Senet");
}

// Only stores the arguments and builds the widgets; nothing is read from the database until the
// first show.
TfrmTahsilat::TfrmTahsilat(db::Connection &db, Session &session, const QString &fCariKod,
                           const QString &fCariIsim, const QDate &fdate, QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_session(session)
    , m_cariKod(fCariKod)
    , m_cariIsim(fCariIsim)
    , m_tarih(fdate)
{
    setObjectName(QStringLiteral("frmTahsilat"));
    setWindowTitle(s("Ziyaret / Tahsilat Formu"));
    setupUi();
}

void TfrmTahsilat::setupUi()
{
    auto *layout = new QVBoxLayout(this);

    auto *ust = new QHBoxLayout;
    m_edtCariKod = saltOkunur(QStringLiteral("edtCariKod"), this);
    m_edtCariIsim = saltOkunur(QStringLiteral("edtCariIsim"), this);
    m_btnYaslandirma = new QPushButton(s("Yaşlandirma"), this);
    m_btnYaslandirma->setObjectName(QStringLiteral("btnYaslandirma"));
    m_btnYaslandirma->setAutoDefault(false);
    ust->addWidget(new QLabel(s("Cari Kodu"), this));
    ust->addWidget(m_edtCariKod);
    ust->addWidget(new QLabel(s("Cari Adı"), this));
    ust->addWidget(m_edtCariIsim, 1);
    ust->addWidget(m_btnYaslandirma);
    layout->addLayout(ust);

    auto *ziyaret = new QGroupBox(s("Ziyaret"), this);
    auto *ziyaretLayout = new QGridLayout(ziyaret);
    m_dtGiris = zamanKutusu(QStringLiteral("dtGirisTarih"), ziyaret);
    // The entry time is fixed once the visit is opened; only the departure and the notes can be
    // edited.
    m_dtGiris->setReadOnly(true);
    m_dtGiris->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_dtGiris->setFocusPolicy(Qt::NoFocus);
    m_dtCikis = zamanKutusu(QStringLiteral("dtCikisTarih"), ziyaret);
    m_btnCikisBugun = new QPushButton(s("Bugün"), ziyaret);
    m_btnCikisBugun->setObjectName(QStringLiteral("btnCikisBugun"));
    m_btnCikisBugun->setAutoDefault(false);
    m_memNotlar = new QPlainTextEdit(ziyaret);
    m_memNotlar->setObjectName(QStringLiteral("memNotlar"));
    m_memNotlar->setFixedHeight(54);
    ziyaretLayout->addWidget(new QLabel(s("Giriş Tarih"), ziyaret), 0, 0);
    ziyaretLayout->addWidget(m_dtGiris, 0, 1);
    ziyaretLayout->addWidget(new QLabel(s("Çıkış Tarih"), ziyaret), 1, 0);
    ziyaretLayout->addWidget(m_dtCikis, 1, 1);
    ziyaretLayout->addWidget(m_btnCikisBugun, 1, 2);
    ziyaretLayout->addWidget(new QLabel(s("Notlar"), ziyaret), 0, 3);
    ziyaretLayout->addWidget(m_memNotlar, 0, 4, 2, 1);
    ziyaretLayout->setColumnStretch(4, 1);
    layout->addWidget(ziyaret);

    auto *giris = new QGroupBox(s("Tahsilat"), this);
    auto *girisLayout = new QGridLayout(giris);
    m_cmbTahsilatSekli = new QComboBox(giris);
    m_cmbTahsilatSekli->setObjectName(QStringLiteral("cmbYapilanTahsilatSekli"));
    m_cmbTahsilatSekli->addItems(tahsilatSekilleri());
    m_dtVade = new TarihKutusu(giris);
    m_dtVade->setObjectName(QStringLiteral("dtVade"));
    m_numMiktar = new TutarKutusu(giris);
    m_numMiktar->setObjectName(QStringLiteral("numTahsilatMiktari"));
    m_edtNot = new QLineEdit(giris);
    m_edtNot->setObjectName(QStringLiteral("edtNot"));
    m_edtNot->setMaxLength(200);
    m_btnKaydet = new QPushButton(s("Kaydet"), giris);
    m_btnKaydet->setObjectName(QStringLiteral("btnKaydet"));
    m_btnKaydet->setDefault(true);
    girisLayout->addWidget(new QLabel(s("Tahsilat Şekli"), giris), 0, 0);
    girisLayout->addWidget(new QLabel(s("Vade"), giris), 0, 1);
    girisLayout->addWidget(new QLabel(s("Tahsilat Miktarı"), giris), 0, 2);
    girisLayout->addWidget(new QLabel(s("Notlar"), giris), 0, 3);
    girisLayout->addWidget(m_cmbTahsilatSekli, 1, 0);
    girisLayout->addWidget(m_dtVade, 1, 1);
    girisLayout->addWidget(m_numMiktar, 1, 2);
    girisLayout->addWidget(m_edtNot, 1, 3);
    girisLayout->addWidget(m_btnKaydet, 1, 4);
    girisLayout->setColumnStretch(3, 1);
    layout->addWidget(giris);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdTahsilat"));
    const QString tutar = QStringLiteral(",0.00;-,0.00");
    m_grid->setColumns({
        GridColumn::text(QStringLiteral("grdTahsilatViewTahsilatSekli"),
                         QStringLiteral("TL_TAHSILATSEKLI"), s("Tahsilat Şekli"), 130),
        GridColumn::date(QStringLiteral("grdTahsilatViewVade"), QStringLiteral("TL_VADE"),
                         s("Vadesi"), 100),
        GridColumn::money(QStringLiteral("grdTahsilatViewMiktar"), QStringLiteral("TL_MIKTAR"),
                          s("Tahsilat Miktari"), tutar, 120),
        GridColumn::text(QStringLiteral("grdTahsilatViewNot"), QStringLiteral("TL_NOT"),
                         s("Notlar"), 260),
    });
    m_kayitSil = m_grid->contextMenu()->addAction(s("Kayıt Sil"));
    m_kayitSil->setObjectName(QStringLiteral("mmKayitSil"));
    gridMenusunuSinirla(m_grid, false);
    layout->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    auto *durum = new QStatusBar(this);
    durum->setObjectName(QStringLiteral("stbTahsilat"));
    durum->setSizeGripEnabled(false);
    // Adds a caption label and an empty bold value label to the status bar and returns the value
    // label, which satirlariYukle fills.
    auto panel = [durum, this](const QString &caption, const QString &name) {
        durum->addWidget(new QLabel(caption, durum));
        auto *value = new QLabel(durum);
        value->setObjectName(name);
        value->setMinimumWidth(90);
        value->setStyleSheet(QStringLiteral("font-weight: bold;"));
        durum->addWidget(value);
        return value;
    };
    m_lblOrtalamaVade = panel(s("Ortalama Vade"), QStringLiteral("lblOrtalamaVade"));
    m_lblToplam = panel(s("Toplam"), QStringLiteral("lblToplam"));
    m_lblBelgeAdedi = panel(s("Belge Adedi"), QStringLiteral("lblBelgeAdedi"));
    alt->addWidget(durum, 1);
    m_btnTamam = new QPushButton(s("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setAutoDefault(false);
    alt->addWidget(m_btnTamam);
    layout->addLayout(alt);

    // Connected after addItems, so filling the combo raised no change signal; girisiSifirla sets
    // the first state by hand.
    connect(m_cmbTahsilatSekli, &QComboBox::currentIndexChanged, this,
            &TfrmTahsilat::cmbYapilanTahsilatSekliPropertiesChange);
    connect(m_btnKaydet, &QPushButton::clicked, this, &TfrmTahsilat::btnKaydetClick);
    connect(m_kayitSil, &QAction::triggered, this, &TfrmTahsilat::mmKayitSilClick);
    connect(m_btnYaslandirma, &QPushButton::clicked, this, &TfrmTahsilat::btnYaslandirmaClick);
    connect(m_btnTamam, &QPushButton::clicked, this, &QDialog::accept);
    // Seconds are kept but milliseconds are dropped, matching how ziyaretDegisti compares.
    connect(m_btnCikisBugun, &QPushButton::clicked, this,
            [this] { m_dtCikis->setDateTime(saniyeye(QDateTime::currentDateTime())); });
    resize(760, 560);
}

// FormShow runs on the first show only, so hiding and showing the dialog again keeps what was
// typed.
void TfrmTahsilat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

// ziyaretiAc and girisiSifirla only fill boxes. satirlariYukle runs last and marks the lines as
// loaded, which ziyaretiKaydet requires before it writes a new visit.
void TfrmTahsilat::FormShow()
{
    m_edtCariKod->setText(m_cariKod);
    m_edtCariIsim->setText(m_cariIsim);
    ziyaretiAc();
    girisiSifirla();
    satirlariYukle();
}

void TfrmTahsilat::ziyaretiAc()
{
    const db::ResultSet rs = m_db.query(ziyaretSql, {{QStringLiteral("cari_kod"), m_cariKod},
                                                     {QStringLiteral("tarih"), m_tarih}});
    if (rs.isEmpty()) {
        // A new visit, of today whatever day the form shows.
        const QDateTime simdi = saniyeye(QDateTime::currentDateTime());
        m_yeni = true;
        // The new visit gets today's date, not m_tarih, so a form opened for an earlier day with
        // no visit starts today's visit (see ziyaretEkleSql).
        m_ziyaretTarihi = QDate::currentDate();
        m_girisTarih = simdi;
        m_cikisTarih = simdi;
        m_notlar.clear();
    } else {
        m_yeni = false;
        // An existing visit keeps its stored date, entry and departure times and notes, and these
        // also become the baseline for ziyaretDegisti.
        m_ziyaretTarihi = rs.value(0, QStringLiteral("tarih")).toDate();
        m_girisTarih = rs.value(0, QStringLiteral("giristarih")).toDateTime();
        m_cikisTarih = rs.value(0, QStringLiteral("cikistarih")).toDateTime();
        m_notlar = rs.value(0, QStringLiteral("notlar")).toString();
    }
    m_dtGiris->setDateTime(m_girisTarih);
    m_dtCikis->setDateTime(m_cikisTarih);
    m_memNotlar->setPlainText(m_notlar);
}

void TfrmTahsilat::girisiSifirla()
{
    // setCurrentIndex(0) on an index that is already 0 emits no change, so the handler is called
    // directly to set the due-date box either way.
    if (m_cmbTahsilatSekli->currentIndex() == 0)
        cmbYapilanTahsilatSekliPropertiesChange();
    else
        m_cmbTahsilatSekli->setCurrentIndex(0);
    m_numMiktar->setValue(0);
    m_edtNot->clear();
    m_cmbTahsilatSekli->setFocus();
}

void TfrmTahsilat::cmbYapilanTahsilatSekliPropertiesChange()
{
    const int index = m_cmbTahsilatSekli->currentIndex();
    // Index -1 (an empty combo) and Çek/Senet leave the due date to the user; the date already
    // shown stays.
    if (index < 0 || kendiVadesiVar(m_cmbTahsilatSekli->currentText())) {
        m_dtVade->setEnabled(true);
        return;
    }
    // Any other method is due today and the box is locked; for example, Havale saves TL_VADE as
    // the current date.
    m_dtVade->setDate(QDate::currentDate());
    m_dtVade->setEnabled(false);
}

void TfrmTahsilat::satirlariYukle()
{
    const db::ResultSet rs = m_db.query(satirlarSql, {{QStringLiteral("CARIKOD"), m_cariKod},
                                                      {QStringLiteral("TARIH"), m_tarih}});
    m_grid->setResultSet(rs);
    m_satirlarYuklu = true;
    QList<TahsilatTutari> tutarlar;
    for (int row = 0; row < rs.rowCount(); ++row) {
        tutarlar.append({rs.value(row, QStringLiteral("TL_VADE")).toDateTime(),
                         rs.value(row, QStringLiteral("TL_MIKTAR")).toDouble()});
    }
    // The summary is taken against today; when tahsilatOzeti gives no average, the label is
    // cleared instead of showing a date.
    const TahsilatOzeti ozet = tahsilatOzeti(tutarlar, QDate::currentDate());
    m_lblBelgeAdedi->setText(QString::number(ozet.adet));
    m_lblToplam->setText(DisplayFormat::general(ozet.toplam));
    m_lblOrtalamaVade->setText(ozet.ortalamaVade
                                   ? ozet.ortalamaVade->toString(QStringLiteral("dd.MM.yyyy"))
                                   : QString());
}

void TfrmTahsilat::btnKaydetClick()
{
    // Commits half-typed text to the value first, so a number typed but not yet left is not read
    // as the old value.
    m_numMiktar->interpretText();
    const double miktar = m_numMiktar->value();
    // A zero amount saves nothing and sends focus back to the amount box; negative amounts pass.
    if (miktar == 0) {
        m_numMiktar->setFocus();
        return;
    }
    m_db.execute(satirEkleSql,
                 {{QStringLiteral("CARIKOD"), m_cariKod},
                  {QStringLiteral("TARIH"), QDate::currentDate()},
                  {QStringLiteral("TAHSILATSEKLI"), m_cmbTahsilatSekli->currentText()},
                  {QStringLiteral("VADE"), m_dtVade->date()},
                  {QStringLiteral("MIKTAR"), miktar},
                  {QStringLiteral("NOT"), metinDegeri(m_edtNot->text())},
                  {QStringLiteral("KAYDEDEN"),
                   metinDegeri(m_session.ProgramUser->PlasiyerKodu)}});
    // The entry row goes back to Nakit, a zero amount and an empty note, then the grid and the
    // status totals are read again.
    girisiSifirla();
    satirlariYukle();
}

void TfrmTahsilat::mmKayitSilClick()
{
    const int row = m_grid->currentDataRow();
    // Nothing is deleted before the first load, in an empty grid, or with no current row, so
    // dataValue is never asked for a row that is not there.
    if (!m_satirlarYuklu || m_grid->gridModel()->dataRowCount() == 0 || row < 0)
        return;
    // The key is taken before the question, from the row that was current when the menu action
    // fired.
    const QVariant key = m_grid->gridModel()->dataValue(
        row, m_grid->gridModel()->fieldIndex(QStringLiteral("TL_INCKEYNO")));
    // The lines are read again whatever the answer and however the delete ends.
    auto yenile = qScopeGuard([this] { satirlariYukle(); });
    // Only a yes answer deletes, and TL_INCKEYNO picks out that single line.
    if (ShowSorgu(s("Kayıt silinecek eminmisiniz..")))
        m_db.execute(satirSilSql, {{QStringLiteral("inckeyno"), key}});
}

void TfrmTahsilat::btnYaslandirmaClick()
{
    YaslandirmaRaporu(m_session, m_cariKod, this);
}

bool TfrmTahsilat::ziyaretDegisti() const
{
    // Both sides are cut to the second, so milliseconds in the stored value never count as a
    // change. The entry time is not compared, since it cannot be edited.
    return saniyeye(m_dtCikis->dateTime()) != saniyeye(m_cikisTarih)
           || m_memNotlar->toPlainText() != m_notlar;
}

bool TfrmTahsilat::ziyaretiKaydet()
{
    // The same parameters serve all three visit statements; tarih is m_ziyaretTarihi, which for a
    // new visit is today.
    const db::Params params = {{QStringLiteral("cari_kod"), m_cariKod},
                               {QStringLiteral("tarih"), m_ziyaretTarihi},
                               {QStringLiteral("giristarih"), m_girisTarih},
                               {QStringLiteral("cikistarih"), saniyeye(m_dtCikis->dateTime())},
                               {QStringLiteral("notlar"),
                                metinDegeri(m_memNotlar->toPlainText())}};
    if (m_yeni) {
        // A new visit is never written before the lines were loaded, for example when FormShow
        // never ran.
        if (!m_satirlarYuklu)
            return false;
        const bool satirVar = m_grid->gridModel()->dataRowCount() > 0;
        // A visit with collection lines is written without asking. One without lines is written
        // only after a yes; a no lets the form close with nothing written.
        if (!satirVar && !ShowSorgu(s("Ziyaret kaydı oluşturulsun mu?")))
            return false;
        m_db.beginTransaction();
        // If either statement throws, the guard rolls the transaction back as the exception
        // leaves; on success it is dismissed after the commit.
        auto geriAl = qScopeGuard([this] { m_db.rollback(); });
        // execute returns the affected row count, and 0 means the account already has a visit that
        // day. For example, a form opened for yesterday with no visit starts today's visit; if a
        // visit for today was saved meanwhile, the insert adds 0 rows and the merge updates that
        // row instead.
        if (m_db.execute(ziyaretEkleSql, params) == 0)
            m_db.execute(ziyaretBirlestirSql, params);
        m_db.commit();
        geriAl.dismiss();
        // From now on this form updates the row instead of inserting one.
        m_yeni = false;
    } else {
        // Nothing is written for an unchanged existing visit.
        if (!ziyaretDegisti())
            return false;
        m_db.execute(ziyaretGuncelleSql, params);
    }
    // The saved values become the new baseline, so a second save without edits writes nothing.
    m_cikisTarih = saniyeye(m_dtCikis->dateTime());
    m_notlar = m_memNotlar->toPlainText();
    return true;
}

void TfrmTahsilat::done(int result)
{
    // If done is entered again while ziyaretiKaydet is still running, m_kapaniyor makes that call
    // skip the save and only close. The guard clears the flag whether the save returns or throws.
    if (!m_kapaniyor) {
        m_kapaniyor = true;
        auto bitti = qScopeGuard([this] { m_kapaniyor = false; });
        // A database error propagates to the program's error handling; the form stays open.
        ziyaretiKaydet();
    }
    QDialog::done(result);
}
