/*
 * Wires the order tracking pages into the main window. sayfa builds each page once, the first time
 * its tab is looked up, and the show hooks and the approval timer load them. The product list's
 * menu gets two balance entries that open modal dialogs on the company database for the current
 * product.
 */
#include "siparistakipbagla.h"

#include "musterisiparis.h"
#include "musterisipariscari.h"
#include "siparisdetayac.h"
#include "siparislistesi.h"
#include "siparisonay.h"
#include "siparisoturum.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "core/uistore.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/popupmessage.h"

#include <QAction>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <functional>

namespace {

template<typename Page>
Page &sayfa(TfrmListeMain &window, const QString &tabName, std::function<Page *()> make)
{
    // Returns the Page already in the tab when there is one, so make runs only on the first lookup
    // and every later caller gets the same page.
    QWidget *tab = window.page(tabName);
    if (auto *existing = tab->findChild<Page *>())
        return *existing;
    Page *page = make();
    TfrmListeMain::setPageContent(tab, page);
    window.gorunurlukUygula(page);
    return *page;
}

// The current product of the product list; empty when the list has no rows or no current row.
QString aktifStokKodu(TfrmListeMain &window)
{
    TAramaSayfasi &arama = aramaSayfasi(window);
    const int row = arama.grid()->currentIndex().row();
    // rowCount is checked as well as the row, so an empty list gives an empty code, which both
    // callers treat as nothing to open.
    if (arama.model()->rowCount() == 0 || row < 0)
        return QString();
    return arama.model()->value(row, QStringLiteral("stok_kodu")).toString();
}

void stokBazindaBakiyeler(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    const QString stokKodu = aktifStokKodu(window);
    // Returns without a message when there is no data module, no open session or no current
    // product.
    if (!dm || !window.session().SessionOpen || stokKodu.isEmpty())
        return;
    TfrmMusteriSiparis dialog(stokKodu, &window);
    dialog.Ac(dm->dbSirket());
    dialog.exec();
}

void cariBazindaBakiyeler(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    // A current product is required here too, though the dialog is given the user's account code
    // rather than the product.
    if (!dm || !window.session().SessionOpen || aktifStokKodu(window).isEmpty())
        return;
    TfrmMusteriSiparisCari dialog(window.session().ProgramUser->CariKodu, &window);
    dialog.Ac(dm->dbSirket());
    dialog.exec();
}

void bakiyeMenuleri(TfrmListeMain &window)
{
    QMenu *menu = aramaSayfasi(window).grid()->contextMenu();
    const struct
    {
        const char *name;
        const char *text;
        void (*open)(TfrmListeMain &);
    } items[] = {
        {"mmSiparisBakiye", "Stok Bazında Sipariş Bakiyelerini Göster", stokBazindaBakiyeler},
        {"mmSiparisBakiyeCari", "Cari Bazında Sipariş Bakiyelerini Göster",
         cariBazindaBakiyeler},
    };
    for (const auto &item : items) {
        QAction *action = menu->addAction(QString::fromUtf8(item.text));
        action->setObjectName(QLatin1String(item.name));
        action->setVisible(false); // the role set-up shows them
        // The function pointer is copied out because items lives on this function's stack and is
        // gone by the time the action fires.
        const auto open = item.open;
        // The window is the connection's context, so the connection ends when the window is
        // destroyed.
        QObject::connect(action, &QAction::triggered, &window, [&window, open] { open(window); });
    }
    window.gorunurlukUygula(menu);
}

} // namespace

namespace {

TSiparisListesi &siparisListesi(TfrmListeMain &window, const QString &tab, const QString &durum)
{
    // tab and durum are captured by reference; this holds because sayfa calls make before
    // returning, while those arguments still exist.
    return sayfa<TSiparisListesi>(window, tab, [&window, &tab, &durum] {
        auto *page = new TSiparisListesi(window, durum);
        sayfaGorununce(window, tab, page, [page] { page->Ac(); });
        return page;
    });
}

} // namespace

// The pending list passes "H" and the approved list passes "E" as the state TSiparisListesi is
// built with.
TSiparisListesi &bekleyenSiparisler(TfrmListeMain &window)
{
    return siparisListesi(window, QStringLiteral("tab_bekleyensiparistakibi"),
                          QStringLiteral("H"));
}

TSiparisListesi &onaylanmisSiparisler(TfrmListeMain &window)
{
    return siparisListesi(window, QStringLiteral("tab_onaylanmissiparistakibi"),
                          QStringLiteral("E"));
}

TSiparisOnaySayfasi &siparisOnaySayfasi(TfrmListeMain &window)
{
    return sayfa<TSiparisOnaySayfasi>(window, QStringLiteral("tabSiparisOnay"), [&window] {
        auto *page = new TSiparisOnaySayfasi(window);
        // The callbacks are set before the page is returned, so the first refresh can already play
        // the sound and raise the alert.
        page->detayAc = [&window](int siparisNo) { SiparisDetayAc(window, siparisNo); };
        page->sesCal = [&window] { BildirimSesiCal(window); };
        page->popupMessage = PopupMessage;
        // The check boxes were not there when the window restored the user's preferences.
        if (TUiStore *store = window.uiStore())
            store->restore(page);
        sayfaGorununce(window, QStringLiteral("tabSiparisOnay"), page, [page] { page->Ac(); });
        return page;
    });
}

void SiparisTakipBagla(TfrmListeMain &window)
{
    // The pages are built when first shown or looked up; the approval list's check runs every
    // minute whether or not it was shown.
    sayfaIlkGorunuste(window, QStringLiteral("tab_bekleyensiparistakibi"),
                      [&window] { bekleyenSiparisler(window).Ac(); });
    sayfaIlkGorunuste(window, QStringLiteral("tab_onaylanmissiparistakibi"),
                      [&window] { onaylanmisSiparisler(window).Ac(); });
    sayfaIlkGorunuste(window, QStringLiteral("tabSiparisOnay"),
                      [&window] { siparisOnaySayfasi(window).Ac(); });
    // When the window has no timer of that name, nothing is connected. Otherwise a tick that comes
    // before the tab is first shown builds the page itself through siparisOnaySayfasi.
    if (QTimer *timer = window.timer(QStringLiteral("tmrSiparisOnay")))
        QObject::connect(timer, &QTimer::timeout, &window,
                         [&window] { siparisOnaySayfasi(window).tmrSiparisOnayTimer(); });

    bakiyeMenuleri(window);
}
