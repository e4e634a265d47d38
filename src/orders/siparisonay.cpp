/*
 * Builds and runs the order approval page: a button row, three check boxes and a grid with a count
 * and a sum footer. Ac loads the waiting orders through ap_BekleyenSiparis, filtered by
 * "Kilitliler Gelmesin". It removes the lock password column and makes the previously current
 * order current again. Yenile reloads, and when the page is not in view it moves to the newest row
 * and can play a sound and show a popup; the timer calls it and ignores its errors. Opening,
 * locking and error display each reload the list afterwards, so it always shows the stored state.
 */
#include "siparisonay.h"

#include "sipariskilit.h"
#include "siparisdurumlari.h"
#include "siparistakipkolonlari.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/modalhooks.h"
#include "core/shellwidgets.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"
#include "support/hataaciklama.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The list keeps no lock password: only the lock window reads it, from the stored order.
db::ResultSet sifresiz(const db::ResultSet &rows)
{
    // Without a kilit_sifre column the result is returned unchanged. Otherwise that column is
    // removed from the names and from each row. For example, columns a, kilit_sifre, b become a,
    // b.
    const int column = rows.columnIndex(QStringLiteral("kilit_sifre"));
    if (column < 0)
        return rows;
    QStringList columns = rows.columns();
    columns.removeAt(column);
    db::ResultSet result(columns);
    result.reserve(rows.rowCount());
    // The loop variable is a copy, so removing from it leaves the source rows as they are.
    for (QVariantList values : rows.rows()) {
        values.removeAt(column);
        result.appendRow(values);
    }
    return result;
}

QPushButton *dugme(const QString &name, const QString &text, const QString &icon = QString())
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    if (!icon.isEmpty())
        button->setIcon(shellIcon(icon));
    button->setMinimumHeight(28);
    return button;
}

QCheckBox *kutu(const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text);
    box->setObjectName(name);
    // All three boxes start checked, so the lock filter, sound and message are on from the start.
    box->setChecked(true);
    return box;
}

} // namespace

TSiparisOnaySayfasi::TSiparisOnaySayfasi(TfrmListeMain &window, QWidget *parent)
    : QWidget(parent)
    , m_window(window)
{
    setObjectName(QStringLiteral("pnlSiparisOnay"));
    setupUi();
}

void TSiparisOnaySayfasi::setupUi()
{
    m_btnSiparisAc = dugme(QStringLiteral("btnSiparisAc"), QStringLiteral("Sipariş Aç"),
                           QStringLiteral("siparis"));
    m_btnYenile = dugme(QStringLiteral("btnSiparisOnayYenile"), QStringLiteral("Yenile"),
                        QStringLiteral("yenile"));
    m_btnKilit = dugme(QStringLiteral("btnSiparisKilit"), QStringLiteral("Kilitle / Aç"));
    m_chkSes = kutu(QStringLiteral("chkSes"), QStringLiteral("Ses"));
    m_chkMesaj = kutu(QStringLiteral("chkMesaj"), QStringLiteral("Mesaj"));
    m_chkKilit = kutu(QStringLiteral("chkKilit"), QStringLiteral("Kilitliler Gelmesin"));

    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(m_btnSiparisAc);
    top->addWidget(m_btnYenile);
    top->addWidget(m_btnKilit);
    top->addSpacing(16);
    top->addWidget(m_chkSes);
    top->addWidget(m_chkMesaj);
    top->addWidget(m_chkKilit);
    top->addStretch();

    m_grid = new DataGrid;
    m_grid->setObjectName(QStringLiteral("grdSiparisOnay"));
    m_grid->setColumns(siparisOnayKolonlari());
    m_grid->setMinimumRowHeight(22);
    m_grid->setFooterItems(
        {FooterItem::count(QStringLiteral("grdSiparisOnaySiparisNo")),
         FooterItem::sum(QStringLiteral("grdSiparisOnayTutar"), QStringLiteral("###,##0.00"))});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    m_hataGoster = m_grid->contextMenu()->addAction(QStringLiteral("Hata  Göster"));
    m_hataGoster->setObjectName(QStringLiteral("mmHataGoster"));
    connect(m_hataGoster, &QAction::triggered, this, &TSiparisOnaySayfasi::HataGoster);
    // The enabled state is worked out just before the menu opens: it needs a current row that
    // TfrmHataAciklama can show.
    connect(m_grid->contextMenu(), &QMenu::aboutToShow, this, [this] {
        const int row = aktifSatir();
        m_hataGoster->setEnabled(
            row >= 0 && TfrmHataAciklama::canShow(m_grid->gridModel()->resultSet(), row));
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);

    connect(m_btnSiparisAc, &QPushButton::clicked, this, &TSiparisOnaySayfasi::SiparisAc);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            SiparisAc();
    });
    connect(m_grid, &DataGrid::enterPressed, this, [this] { SiparisAc(); });
    connect(m_btnYenile, &QPushButton::clicked, this, &TSiparisOnaySayfasi::Yenile);
    connect(m_btnKilit, &QPushButton::clicked, this, &TSiparisOnaySayfasi::KilitleAc);
    // Ticking or clearing "Kilitliler Gelmesin" reloads the list at once with the new filter.
    connect(m_chkKilit, &QCheckBox::clicked, this, &TSiparisOnaySayfasi::Ac);
}

int TSiparisOnaySayfasi::aktifSatir() const
{
    return m_grid->currentDataRow();
}

QVariant TSiparisOnaySayfasi::aktifDeger(const char *field) const
{
    const GridModel *model = m_grid->gridModel();
    return model->dataValue(aktifSatir(), model->fieldIndex(QLatin1String(field)));
}

void TSiparisOnaySayfasi::siparisNoyaDon(int siparisNo)
{
    GridModel *model = m_grid->gridModel();
    // If the order is no longer in the list, or none was current, the first row becomes current.
    int row = 0;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->value(r, QStringLiteral("siparis_no")).toInt() == siparisNo) {
            row = r;
            break;
        }
    }
    if (model->rowCount() > 0)
        m_grid->setCurrentIndex(model->index(row, 1));
}

void TSiparisOnaySayfasi::Ac()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen)
        return;
    // Read before the clear, because clearing loses the current row.
    const int onceki = aktifDeger("siparis_no").toInt();
    m_grid->gridModel()->clear();
    // Checked sends "H"; unchecked sends a null value typed as a string.
    const QVariant kilit = m_chkKilit->isChecked() ? QVariant(QStringLiteral("H"))
                                                   : QVariant(QMetaType::fromType<QString>());
    m_grid->setResultSet(sifresiz(dm->dbSirket().query(
        QStringLiteral("EXEC ap_BekleyenSiparis :KILIT"), {{QStringLiteral("KILIT"), kilit}})));
    siparisNoyaDon(onceki);
}

bool TSiparisOnaySayfasi::gorunuyor() const
{
    // In view only while the application is active, the main window is not minimized,
    // tabSiparisOnay is current in pgcSatisDestek, and tabSatisDestek is the current page.
    if (!m_window.session().AppActive || m_window.isMinimized())
        return false;
    const QWidget *onay = m_window.page(QStringLiteral("tabSiparisOnay"));
    const QTabWidget *control = m_window.pageControl(QStringLiteral("pgcSatisDestek"));
    return onay && control && control->currentWidget() == onay
           && m_window.currentPageName() == QLatin1String("tabSatisDestek");
}

void TSiparisOnaySayfasi::Yenile()
{
    if (!m_window.dataModule() || !m_window.session().SessionOpen)
        return;
    Ac();
    // While the page is in view, the row kept by Ac stays current and no sound or popup follows.
    if (gorunuyor())
        return;
    GridModel *model = m_grid->gridModel();
    const int count = model->rowCount();
    if (count == 0)
        return;
    // Jumps to the newest row. For example, with 5 orders the popup shows row 4's customer code
    // and name and the title "5".
    const int last = count - 1;
    m_grid->setCurrentIndex(model->index(last, 1));
    // sesCal and popupMessage are called only when they are set.
    if (m_chkSes->isChecked() && sesCal)
        sesCal();
    if (m_chkMesaj->isChecked() && popupMessage) {
        const QString mesaj = model->value(last, QStringLiteral("cari_kodu")).toString()
                              + QLatin1Char(' ')
                              + model->value(last, QStringLiteral("cari_isim")).toString();
        popupMessage(mesaj, QString::number(count));
    }
}

void TSiparisOnaySayfasi::tmrSiparisOnayTimer()
{
    // Every exception is swallowed so that a failed reload does not end the timer's work.
    try {
        Yenile();
    } catch (...) {
        // The next tick tries again.
    }
}

void TSiparisOnaySayfasi::SiparisAc()
{
    if (!m_window.session().SessionOpen || aktifSatir() < 0)
        return;
    // Whether the order can be opened depends only on the current row's kilitli value.
    if (!siparisAcilabilir(aktifDeger("kilitli"))) {
        ShowUyari(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), 1);
        return;
    }
    const int siparisNo = aktifDeger("siparis_no").toInt();
    {
        // The detail window dims the main window itself: the modal hooks rest meanwhile.
        const ModalHooksOff hooksOff(m_window);
        if (detayAc)
            detayAc(siparisNo);
    }
    Yenile();
}

void TSiparisOnaySayfasi::KilitleAc()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen || aktifSatir() < 0)
        return;
    const TProgramUser &user = *m_window.session().ProgramUser;
    // The session code is used when the user has no KullaniciKodu.
    const QString kullanici = user.KullaniciKodu.isEmpty() ? user.sessionCode()
                                                           : user.KullaniciKodu;
    // The lock state, number and reason are taken from the current row when the window is created;
    // the main window is its parent.
    TfrmSiparisKilit dialog(dm->dbSirket(), kullanici, aktifDeger("kilitli"),
                            aktifDeger("siparis_no").toInt(),
                            aktifDeger("KILIT_ACIKLAMA").toString(), &m_window);
    dialog.exec();
    // Whatever happened, the list shows the orders as they are stored now.
    Ac();
}

void TSiparisOnaySayfasi::HataGoster()
{
    TDataListeModul *dm = m_window.dataModule();
    const int row = aktifSatir();
    if (!dm || !m_window.session().SessionOpen || row < 0)
        return;
    // Reloads only when HataGoster reports true.
    if (TfrmHataAciklama::HataGoster(m_grid->gridModel()->resultSet(), row, dm->dbSirket(),
                                     &m_window))
        Ac();
}
