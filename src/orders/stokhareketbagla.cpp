/*
 * Adds the two stock-movement entries to a list window and wires each one to a modal window. urunu
 * picks the product, either from the entry's data or from the grid's current row. giris builds the
 * action and places it both on the window and in the grid's context menu, and ustPencere picks the
 * parent. Each trigger needs the window's data module and a product; it then constructs the
 * dialog, calls Ac to fill the year list and rows, and runs the dialog modally.
 */
#include "stokhareketbagla.h"

#include "stokhareket.h"
#include "tumstokhareket.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

struct Urun
{
    QString kod;
    QString ad;
};

// The product the entry is for: the one in its data, else the product grid's current row.
std::optional<Urun> urunu(TfrmListeMain &window, const QAction *entry)
{
    // An entry given a {code, name} list uses that list as it stands; value() yields an empty
    // string for a missing item, so a one-item list still opens with an empty name.
    const QStringList verilen = entry->data().toStringList();
    if (!verilen.isEmpty())
        return Urun{verilen.value(0), verilen.value(1)};
    TAramaSayfasi &page = aramaSayfasi(window);
    const GridModel &model = *page.model();
    const QModelIndex current = page.grid()->currentIndex();
    // An empty list or a grid with no current cell gives no product, and the trigger then does
    // nothing.
    if (model.rowCount() == 0 || !current.isValid())
        return std::nullopt;
    return Urun{model.value(current.row(), QStringLiteral("stok_kodu")).toString(),
                model.value(current.row(), QStringLiteral("stok_adi")).toString()};
}

QAction *giris(TfrmListeMain &window, const char *name, const QString &text, Qt::Key key)
{
    auto *action = new QAction(text, &window);
    action->setObjectName(QLatin1String(name));
    // Ctrl plus the given key; WindowShortcut lets the shortcut fire anywhere in the list window,
    // not only while the grid has focus.
    action->setShortcut(QKeySequence(Qt::CTRL | key));
    action->setShortcutContext(Qt::WindowShortcut);
    static_cast<QWidget &>(window).addAction(action);
    // Putting the same action in the grid's context menu means the menu item and the shortcut
    // share one triggered handler.
    aramaSayfasi(window).grid()->contextMenu()->addAction(action);
    return action;
}

// The window opens over the window the user works in (the equivalents window, say).
QWidget *ustPencere(TfrmListeMain &window)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal : &window;
}

} // namespace

void StokHareketBagla(TfrmListeMain &window)
{
    QAction *cari =
        giris(window, "mmStokHareket", QStringLiteral("Cari Bazda Stok Hareket"), Qt::Key_W);
    QAction *tum = giris(window, "mmTumStokHareket", QStringLiteral("Stok Hareket"), Qt::Key_Q);
    tum->setVisible(false); // shown by the build for the users it names

    // The window is captured by reference; the window is also the connection's context object, so
    // the handler goes away together with it.
    QObject::connect(cari, &QAction::triggered, &window, [&window, cari] {
        TDataListeModul *dm = window.dataModule();
        const std::optional<Urun> urun = urunu(window, cari);
        if (!dm || !urun)
            return;
        // Ac must run before exec, because it fills the year list whose chosen value names the
        // table that the movements are read from.
        TfrmStokHareket dialog(dm->dbSirket(), *window.session().ProgramUser,
                               window.properties().FCompanyBr, urun->kod, urun->ad,
                               ustPencere(window));
        dialog.Ac();
        dialog.exec();
    });
    QObject::connect(tum, &QAction::triggered, &window, [&window, tum] {
        TDataListeModul *dm = window.dataModule();
        const std::optional<Urun> urun = urunu(window, tum);
        if (!dm || !urun)
            return;
        TfrmTumStokHareket dialog(dm->dbSirket(), *window.session().ProgramUser, urun->kod,
                                  urun->ad, ustPencere(window));
        dialog.Ac();
        dialog.exec();
    });
}
