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
    if (arama.model()->rowCount() == 0 || row < 0)
        return QString();
    return arama.model()->value(row, QStringLiteral("stok_kodu")).toString();
}

void stokBazindaBakiyeler(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
    const QString stokKodu = aktifStokKodu(window);
    if (!dm || !window.session().SessionOpen || stokKodu.isEmpty())
        return;
    TfrmMusteriSiparis dialog(stokKodu, &window);
    dialog.Ac(dm->dbSirket());
    dialog.exec();
}

void cariBazindaBakiyeler(TfrmListeMain &window)
{
    TDataListeModul *dm = window.dataModule();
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
        const auto open = item.open;
        QObject::connect(action, &QAction::triggered, &window, [&window, open] { open(window); });
    }
    window.gorunurlukUygula(menu);
}

} // namespace

TSiparisListesi &bekleyenSiparisler(TfrmListeMain &window)
{
    return sayfa<TSiparisListesi>(window, QStringLiteral("tab_bekleyensiparistakibi"), [&window] {
        return new TSiparisListesi(window, QStringLiteral("H"));
    });
}

TSiparisListesi &onaylanmisSiparisler(TfrmListeMain &window)
{
    return sayfa<TSiparisListesi>(window, QStringLiteral("tab_onaylanmissiparistakibi"),
                                  [&window] {
                                      return new TSiparisListesi(window, QStringLiteral("E"));
                                  });
}

TSiparisOnaySayfasi &siparisOnaySayfasi(TfrmListeMain &window)
{
    return sayfa<TSiparisOnaySayfasi>(window, QStringLiteral("tabSiparisOnay"), [&window] {
        auto *page = new TSiparisOnaySayfasi(window);
        page->detayAc = [&window](int siparisNo) { SiparisDetayAc(window, siparisNo); };
        page->sesCal = [&window] { BildirimSesiCal(window); };
        page->popupMessage = PopupMessage;
        return page;
    });
}

void SiparisTakipBagla(TfrmListeMain &window)
{
    TSiparisListesi &bekleyen = bekleyenSiparisler(window);
    TSiparisListesi &onaylanmis = onaylanmisSiparisler(window);
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    // The check boxes were not there when the window restored the user's preferences.
    if (TUiStore *store = window.uiStore())
        store->restore(&onay);

    sayfaGorununce(window, QStringLiteral("tab_bekleyensiparistakibi"), &bekleyen,
                   [&bekleyen] { bekleyen.Ac(); });
    sayfaGorununce(window, QStringLiteral("tab_onaylanmissiparistakibi"), &onaylanmis,
                   [&onaylanmis] { onaylanmis.Ac(); });
    sayfaGorununce(window, QStringLiteral("tabSiparisOnay"), &onay, [&onay] { onay.Ac(); });
    if (QTimer *timer = window.timer(QStringLiteral("tmrSiparisOnay")))
        QObject::connect(timer, &QTimer::timeout, &onay, &TSiparisOnaySayfasi::tmrSiparisOnayTimer);

    bakiyeMenuleri(window);
}
