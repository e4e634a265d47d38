/*
 * Builds and drives the due-date calculator window over a VadeHesabi that holds the entries and
 * their running figures. Each user step (leaving the amount box, deleting a row, confirming a new
 * base date, clearing) changes m_hesap first. tabloyuGoster then rebuilds the whole grid from its
 * rows, and sonuclariGoster fills the three read-only result boxes from the last row. After the
 * first leave of the amount box, the base date is locked until Baz Tarih Değiştir or Temizle.
 * FormShow runs once, on the first show.
 */
#include "vade.h"

#include "platform/db/resultset.h"
#include "platform/ui/girisalanlari.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// One money format for the grid's amount columns and the total box, so both show the same
// rounding.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");

// Never takes focus, so Tab and Enter skip the result boxes; right-aligned to match the grid's
// numbers.
QLineEdit *sonucKutusu(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #F3F6F9; font-weight: bold; }"));
    return edit;
}

QLabel *etiket(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TFrmVade::TFrmVade(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmVade"));
    setWindowTitle(s("Vade Tarihi Hesaplama"));
    setupUi();
    new EnterIleGecis(this);
}

void TFrmVade::setupUi()
{
    auto *layout = new QVBoxLayout(this);

    auto *giris = new QGridLayout;
    m_dtBAZ = new TarihKutusu(this);
    m_dtBAZ->setObjectName(QStringLiteral("dtBAZ"));
    m_dtVade = new TarihKutusu(this);
    m_dtVade->setObjectName(QStringLiteral("dtVade"));
    m_numTutar = new TutarKutusu(this);
    m_numTutar->setObjectName(QStringLiteral("numTutar"));
    m_btnAdatDegistir = new QPushButton(s("Baz Tarih Değiştir"), this);
    m_btnAdatDegistir->setObjectName(QStringLiteral("btnAdatDegistir"));
    // Not auto-default, so this button does not become the dialog's Enter target when it has
    // focus.
    m_btnAdatDegistir->setAutoDefault(false);
    giris->addWidget(etiket(s("Baz Tarihi"), m_dtBAZ, this), 0, 0);
    giris->addWidget(m_dtBAZ, 0, 1);
    giris->addWidget(m_btnAdatDegistir, 0, 2);
    giris->addWidget(etiket(s("Vade Tarihi"), m_dtVade, this), 1, 0);
    giris->addWidget(m_dtVade, 1, 1);
    giris->addWidget(etiket(s("Tutar"), m_numTutar, this), 2, 0);
    giris->addWidget(m_numTutar, 2, 1);
    giris->setColumnStretch(3, 1);
    layout->addLayout(giris);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdVadeView"));
    m_grid->setColumns({
        GridColumn::date(QStringLiteral("grdVadeViewVD_VADE"), QStringLiteral("VD_VADE"),
                         s("Vade Tarihi"), 100),
        GridColumn::money(QStringLiteral("grdVadeViewVD_TUTAR"), QStringLiteral("VD_TUTAR"),
                          s("Tutar"), tutarBicimi, 110),
        GridColumn::money(QStringLiteral("grdVadeViewVD_TOPLAM"), QStringLiteral("VD_TOPLAM"),
                          s("Toplam"), tutarBicimi, 110),
        GridColumn::number(QStringLiteral("grdVadeViewVD_GUN"), QStringLiteral("VD_GUN"),
                           s("Gün"), QStringLiteral(",0;-,0"), 60),
        GridColumn::date(QStringLiteral("grdVadeViewVD_ORTVADE"), QStringLiteral("VD_ORTVADE"),
                         s("Adat Tarihi"), 100),
    });
    // SatrSil1Click deletes the grid's current data row.
    m_satirSil = m_grid->contextMenu()->addAction(s("Satır Sil"));
    m_satirSil->setObjectName(QStringLiteral("SatrSil1"));
    gridMenusunuSinirla(m_grid, false);
    connect(m_satirSil, &QAction::triggered, this, &TFrmVade::SatrSil1Click);
    layout->addWidget(m_grid, 1);

    auto *sonuc = new QHBoxLayout;
    m_numOrtGun = sonucKutusu(QStringLiteral("numOrtGun"), this);
    m_dtOrtVade = sonucKutusu(QStringLiteral("dtOrtVade"), this);
    m_numToplam = sonucKutusu(QStringLiteral("numToplam"), this);
    sonuc->addWidget(etiket(s("Ort. Gün"), m_numOrtGun, this));
    sonuc->addWidget(m_numOrtGun);
    sonuc->addWidget(etiket(s("Ort Vade"), m_dtOrtVade, this));
    sonuc->addWidget(m_dtOrtVade);
    sonuc->addWidget(etiket(s("Toplam"), m_numToplam, this));
    sonuc->addWidget(m_numToplam);
    layout->addLayout(sonuc);

    auto *dugmeler = new QHBoxLayout;
    m_btnTemizle = new QPushButton(s("Temizle"), this);
    m_btnTemizle->setObjectName(QStringLiteral("cxButton1"));
    m_btnKapat = new QPushButton(s("Kapat"), this);
    m_btnKapat->setObjectName(QStringLiteral("cxButton2"));
    // With no auto-default button, Enter in an entry box does not press Temizle or Kapat.
    for (QPushButton *button : {m_btnTemizle, m_btnKapat})
        button->setAutoDefault(false);
    dugmeler->addStretch(1);
    dugmeler->addWidget(m_btnTemizle);
    dugmeler->addWidget(m_btnKapat);
    layout->addLayout(dugmeler);

    // Tab follows the entry cycle: base date, due date, then the amount, whose exit adds the row,
    // then the grid and the buttons.
    setTabOrder(m_dtBAZ, m_dtVade);
    setTabOrder(m_dtVade, m_numTutar);
    setTabOrder(m_numTutar, m_grid);
    setTabOrder(m_grid, m_btnAdatDegistir);
    setTabOrder(m_btnAdatDegistir, m_btnTemizle);
    setTabOrder(m_btnTemizle, m_btnKapat);

    // Leaving the amount box adds the entry whether the user tabs, presses Enter or clicks
    // elsewhere. Leaving the base date does anything only while m_bazDegisiyor is set.
    odakAyrilinca(m_numTutar, this, [this] { numTutarExit(); });
    odakAyrilinca(m_dtBAZ, this, [this] { dtBAZExit(); });
    connect(m_btnAdatDegistir, &QPushButton::clicked, this, &TFrmVade::btnAdatDegistirClick);
    connect(m_btnTemizle, &QPushButton::clicked, this, &TFrmVade::cxButton1Click);
    connect(m_btnKapat, &QPushButton::clicked, this, &QDialog::close);
    resize(620, 480);
}

void TFrmVade::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show initialises; if the window is shown again after being hidden, it keeps
    // its list.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TFrmVade::FormShow()
{
    const QDate bugun = QDate::currentDate();
    m_dtBAZ->setDate(bugun);
    m_dtVade->setDate(bugun);
    m_numTutar->setValue(0);
    // ac() empties the list and restarts the numbering at 1; the calculator's base date is set
    // only when an entry is added.
    m_hesap.ac();
    // -1 makes no row current on the empty grid.
    tabloyuGoster(-1);
    sonuclariGoster();
    m_dtBAZ->setFocus();
}

void TFrmVade::girisiSifirla()
{
    m_dtVade->setDate(QDate::currentDate());
    m_numTutar->setValue(0);
}

void TFrmVade::numTutarExit()
{
    // The value as typed, also when the box still holds unconfirmed text.
    m_numTutar->interpretText();
    // The calculator takes the base date from the box on each entry. Once the box is locked, it
    // changes only through btnAdatDegistirClick and dtBAZExit.
    m_hesap.setBazTarih(m_dtBAZ->date());
    // An amount of 0 or less adds nothing, but the steps below still run. Example: 100 due 30 days
    // after the base date gives days 30 and an average date of base + 30. Adding 200 due 60 days
    // after gives W 15000 and T 300, so 50 days.
    if (m_hesap.ekle(m_dtVade->date(), m_numTutar->value())) {
        // The new row is the last one, so it becomes current.
        tabloyuGoster(int(m_hesap.satirlar().size()) - 1);
        sonuclariGoster();
    }
    // Locked even when nothing was added.
    m_dtBAZ->setEnabled(false);
    girisiSifirla();
    m_dtVade->setFocus();
}

void TFrmVade::SatrSil1Click()
{
    const int row = m_grid->currentDataRow();
    // An empty list (or no row chosen) has nothing to delete.
    if (!m_hesap.sil(row))
        return;
    // Keeps the cursor at the same index, or on the new last row when the last row was deleted.
    // Example: with 3 rows, deleting row 2 gives min(2, 1) = 1. An emptied list gives -1.
    tabloyuGoster(qMin(row, int(m_hesap.satirlar().size()) - 1));
    sonuclariGoster();
}

void TFrmVade::btnAdatDegistirClick()
{
    // dtBAZExit acts only while this flag is set; the flag is cleared there and by Temizle.
    m_bazDegisiyor = true;
    m_dtBAZ->setEnabled(true);
    m_dtBAZ->setFocus();
}

void TFrmVade::dtBAZExit()
{
    if (!m_bazDegisiyor)
        return;
    m_dtVade->setFocus();
    m_bazDegisiyor = false;
    m_dtBAZ->setEnabled(false);
    // Every existing row is recalculated against the new base, and the day counts shift by the
    // difference between the bases. Example: one row of 100 due 30 days after the old base, with a
    // base 10 days later, now shows 20 days and the same average date.
    m_hesap.setBazTarih(m_dtBAZ->date());
    m_hesap.yenidenHesapla();
    // The current row stays current.
    tabloyuGoster(m_grid->currentDataRow());
    sonuclariGoster();
}

void TFrmVade::cxButton1Click()
{
    // temizle keeps the counter, so the next entry's number continues after the last one used.
    m_hesap.temizle();
    tabloyuGoster(-1);
    girisiSifirla();
    sonuclariGoster();
    m_bazDegisiyor = false;
    // The base date is editable again with no change under way. The next entry, not leaving this
    // box, passes the new base date to the calculator.
    m_dtBAZ->setEnabled(true);
    m_dtBAZ->setFocus();
}

void TFrmVade::tabloyuGoster(int currentRow)
{
    // The grid is rebuilt from m_hesap on every change. INC_KEYNO is carried as a field, but no
    // column shows it.
    db::ResultSet tablo({QStringLiteral("INC_KEYNO"), QStringLiteral("VD_VADE"),
                         QStringLiteral("VD_TUTAR"), QStringLiteral("VD_TOPLAM"),
                         QStringLiteral("VD_GUN"), QStringLiteral("VD_ORTVADE")});
    for (const VadeSatiri &satir : m_hesap.satirlar()) {
        tablo.appendRow({satir.INC_KEYNO, satir.VD_VADE, satir.VD_TUTAR, satir.VD_TOPLAM,
                         satir.VD_GUN, satir.VD_ORTVADE});
    }
    m_grid->setResultSet(tablo);
    // A row out of range, such as -1, sets no current index.
    if (currentRow >= 0 && currentRow < tablo.rowCount())
        m_grid->setCurrentIndex(m_grid->gridModel()->index(currentRow, 0));
}

void TFrmVade::sonuclariGoster()
{
    // With no rows, the boxes show 0, 0 and today's date.
    const VadeHesabi::Sonuc sonuc = m_hesap.sonuc(QDate::currentDate());
    m_numToplam->setText(DisplayFormat(tutarBicimi).format(sonuc.toplam));
    m_numOrtGun->setText(DisplayFormat(QStringLiteral(",0;-,0")).format(sonuc.ortGun));
    m_dtOrtVade->setText(sonuc.ortVade.toString(QStringLiteral("dd.MM.yyyy")));
}

// The window is a local object: exec blocks until it closes, and the list goes with it.
void VadeHesabiAc(QWidget *parent)
{
    TFrmVade window(parent);
    window.exec();
}
