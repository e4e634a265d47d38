/*
 * Wires the product information actions of the search page to the main window.
 * urunBilgileriniBagla connects window actions, the grid's double click and context menu, the
 * page's supplier list signal and the search tabs' change to the helpers here. Each helper checks
 * the current or clicked row of the page's model and a marker field of that row, then opens a
 * dialog non-modally that deletes itself on close. Results come back through the dialog's accepted
 * or finished signal, which runs the page's searches. A helper returns false when it opens
 * nothing, and the double click then falls back to the basket.
 */
#include "urunbilgi.h"

#include "aramasayfasi.h"
#include "muadilsiparis.h"
#include "musteribilgi.h"
#include "oemsayfasi.h"
#include "resim.h"
#include "tamamlayiciurun.h"
#include "tedarikci.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QTabWidget>

namespace {

const QString stokKoduAlani = QStringLiteral("stok_kodu");
const QString stokAdiAlani = QStringLiteral("stok_adi");

// Gives -1 when the grid has no current cell; every helper treats a negative row as nothing to
// open.
int aktifSatir(TAramaSayfasi &page)
{
    const QModelIndex current = page.grid()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

ResimUrun urun(const GridModel &model, int row)
{
    return {model.value(row, stokKoduAlani).toString(), model.value(row, stokAdiAlani).toString()};
}

// The picture window for a row with a picture; with the list, "Geri"/"İleri" walk the result.
bool resimAc(TfrmListeMain &window, TAramaSayfasi &page, int row, bool listeyle)
{
    // The IMG value must be the text "1" exactly. With listeyle every row of the result is passed
    // and the window starts at the clicked one, so Geri and İleri walk the whole result; otherwise
    // the window holds only this row.
    TDataListeModul *dm = window.dataModule();
    const GridModel &model = *page.model();
    if (!dm || row < 0 || row >= model.rowCount() ||
        model.value(row, QStringLiteral("IMG")).toString() != QLatin1String("1"))
        return false;
    QList<ResimUrun> liste;
    int index = 0;
    if (listeyle) {
        for (int i = 0; i < model.rowCount(); ++i)
            liste << urun(model, i);
        index = row;
    } else {
        liste << urun(model, row);
    }
    auto *dialog = new TfrmResim(dm->dbSirket(), liste, index, &window);
    // The dialog is parented to the window and deletes itself when closed; open() returns at once,
    // so this function never waits for it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return true;
}

// The complementary groups of a row marked complementary; a chosen group with products
// replaces the search result with those products.
bool tamamlayiciAc(TfrmListeMain &window, TAramaSayfasi &page, int row)
{
    TDataListeModul *dm = window.dataModule();
    const GridModel &model = *page.model();
    if (!dm || row < 0 || row >= model.rowCount() ||
        model.value(row, QStringLiteral("tamamlayici")).toInt() != 1)
        return false;
    auto *dialog = new TfrmTamamlayiciUrun(dm->dbSirket(),
                                           model.value(row, stokKoduAlani).toString(), &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // accepted is only emitted after grupSec has found products, so TamamlayiciAra always gets a
    // non-empty key. The connection's context is the page, so it ends with the page.
    QObject::connect(dialog, &QDialog::accepted, &page,
                     [dialog, &page] { page.TamamlayiciAra(dialog->anahtar()); });
    dialog->open();
    return true;
}

// The equivalents of a row marked with some: in the grid itself, or in the equivalents window
// when the setting asks for a separate window.
bool muadilAc(TfrmListeMain &window, TAramaSayfasi &page, int row)
{
    const GridModel &model = *page.model();
    // A positive muadil count marks the row. MuadilUygulama chooses between the equivalents window
    // and a search in the grid itself; neither needs the data module.
    if (row < 0 || row >= model.rowCount() ||
        model.value(row, QStringLiteral("muadil")).toInt() <= 0)
        return false;
    const QString muadilKod = model.value(row, QStringLiteral("muadil_kod")).toString();
    if (window.properties().MuadilUygulama)
        MuadilSiparisAc(window, muadilKod, muadilGorunumu(model));
    else
        page.MuadilAra(muadilKod);
    return true;
}

void oemGoster(TfrmListeMain &window, TAramaSayfasi &page, TOemSayfasi &oem)
{
    TDataListeModul *dm = window.dataModule();
    const int row = aktifSatir(page);
    // With no current row, an empty result or no data module, the OEM page is cleared instead of
    // left showing an earlier product.
    if (!dm || row < 0 || page.model()->rowCount() == 0) {
        oem.temizle();
        return;
    }
    const ResimUrun u = urun(*page.model(), row);
    oem.goster(dm->dbSirket(), u.stokKodu, u.stokAdi);
}

// The supplier cards; a chosen supplier goes into the panel's supplier box, and the search
// runs when the box holds text after the window closes.
void tedarikciListesiAc(TfrmListeMain &window, TAramaSayfasi &page)
{
    TDataListeModul *dm = window.dataModule();
    // The supplier box is found by its object name; without it, or without a data module, nothing
    // opens.
    auto *box = page.findChild<QComboBox *>(QStringLiteral("cmbMarka"));
    if (!dm || !box)
        return;
    auto *dialog = new TfrmTedarikci(dm->dbSirket(), &window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // finished fires on both outcomes: after İptal the box keeps its earlier text, and when that
    // text is not empty the search still runs.
    QObject::connect(dialog, &QDialog::finished, &page, [dialog, box, &page](int result) {
        if (result == QDialog::Accepted)
            box->setEditText(dialog->secilen());
        if (!box->currentText().isEmpty())
            page.Ara();
    });
    dialog->open();
}

} // namespace

void urunBilgileriniBagla(TfrmListeMain &window, TAramaSayfasi &page)
{
    // Actions are looked up by name, and one the window lacks is simply not connected.
    if (QAction *resim = window.action(QStringLiteral("ackResim")))
        QObject::connect(resim, &QAction::triggered, &page,
                         [&window, &page] { resimAc(window, page, aktifSatir(page), false); });
    QObject::connect(page.grid(), &QAbstractItemView::doubleClicked, &page,
                     [&window, &page](const QModelIndex &index) {
                         if (!index.isValid())
                             return;
                         // The field name is compared case-insensitively. Because || stops at the
                         // first true operand, only the helper of the clicked column runs: a
                         // double click on the IMG cell of a row whose IMG is not "1" goes to the
                         // basket.
                         const QString field = page.model()->column(index.column()).field;
                         const auto is = [&field](const char *name) {
                             return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
                         };
                         const int row = index.row();
                         // A marker opens its own window; any other cell (or a marker the row
                         // does not carry) puts the product into the basket.
                         const bool opened =
                             (is("IMG") && resimAc(window, page, row, true)) ||
                             (is("tamamlayici") && tamamlayiciAc(window, page, row)) ||
                             (is("muadil") && muadilAc(window, page, row));
                         if (!opened)
                             emit page.sepeteEkle(row);
                     });
    if (QAction *muadil = window.action(QStringLiteral("mmMuadilleriniGoster"))) {
        // Adding the window's action to the grid's menu makes the menu entry and the action's own
        // trigger share one handler.
        page.grid()->contextMenu()->addAction(muadil);
        QObject::connect(muadil, &QAction::triggered, &page,
                         [&window, &page] { muadilAc(window, page, aktifSatir(page)); });
    }
    // Shown only by the builds that offer it; the same as a double click on the marker.
    QAction *tamamlayici =
        page.grid()->contextMenu()->addAction(QString::fromUtf8("Tamamlayıcı Ürünleri Göster"));
    tamamlayici->setObjectName(QStringLiteral("mmTamamlayiciUrunleriGoster"));
    tamamlayici->setVisible(false);
    // Works on the current row with the same checks as a double click on the marker.
    QObject::connect(tamamlayici, &QAction::triggered, &page,
                     [&window, &page] { tamamlayiciAc(window, page, aktifSatir(page)); });

    if (QAction *musteri = window.action(QStringLiteral("actMusteriBilgileri")))
        QObject::connect(musteri, &QAction::triggered, &page, [&window] {
            auto *dialog = new TfrmMusteriBilgi(*window.session().ProgramUser, &window);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->open();
        });

    QObject::connect(&page, &TAramaSayfasi::tedarikciListesi, &page,
                     [&window, &page] { tedarikciListesiAc(window, page); });

    // The OEM numbers' page is built the first time its tab is chosen.
    QWidget *oemPage = window.page(QStringLiteral("tabOemNumaralari"));
    QTabWidget *tabs = window.pageControl(QStringLiteral("pgcArama"));
    if (oemPage && tabs) {
        // Runs on every tab change and returns unless the OEM tab is now current. The first visit
        // creates the page and later visits find it again, and each visit shows the current row;
        // moving to another row while on the tab does not refresh it.
        QObject::connect(tabs, &QTabWidget::currentChanged, &page,
                         [&window, &page, oemPage, tabs] {
                             if (tabs->currentWidget() != oemPage)
                                 return;
                             auto *oem = oemPage->findChild<TOemSayfasi *>();
                             if (!oem) {
                                 oem = new TOemSayfasi;
                                 TfrmListeMain::setPageContent(oemPage, oem);
                             }
                             oemGoster(window, page, *oem);
                         });
    }

    QAction *kopyala = page.grid()->contextMenu()->addAction(QStringLiteral("Stok Kodu Kopyala"));
    kopyala->setObjectName(QStringLiteral("actStokKoduKopyala"));
    // With WidgetWithChildrenShortcut, Ctrl+C acts only while the grid or one of its children has
    // focus; adding the action to the grid itself is what makes the shortcut live outside the
    // menu.
    kopyala->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    kopyala->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    page.grid()->addAction(kopyala);
    // Copies the display text of the current cell, whichever column it is in.
    QObject::connect(kopyala, &QAction::triggered, &page, [&page] {
        const QModelIndex current = page.grid()->currentIndex();
        if (current.isValid())
            QApplication::clipboard()->setText(
                page.model()->displayText(current.row(), current.column()));
    });
}
