#include "raporoturum.h"

#include "raporacicilari.h"
#include "raporkatalogu.h"
#include "raporsayfasi.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisbirlestirmeac.h"
#include "platform/db/connection.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>

namespace {

RaporAcicilari acicilar(TfrmListeMain &window)
{
    RaporAcicilari a;
    a.resim = [&window](const QString &kod, const QString &ad) { UrunResmiAc(window, kod, ad); };
    a.sepeteEkle = [&window](const QString &kod) { RaporSepeteEkle(window, kod); };
    a.faturaDetay = [&window](const QString &no, const QString &cari, const QDate &tarih,
                              const QString &isim) {
        FaturaDetayAc(window, no, cari, tarih, isim);
    };
    // The account entered and checked, the balance box cleared, the stock fetched; the modal
    // hooks are off while it is open.
    a.siparisBirlestirme = [&window](const QString &cari) {
        SiparisBirlestirmeAc(window, IrsaliyeAcilisi{cari, false});
    };
    return a;
}

QList<ReportPage *> sayfalar(TfrmListeMain &window)
{
    return window.workArea()->findChildren<ReportPage *>();
}

} // namespace

ReportPage *raporSayfasi(TfrmListeMain &window, const QString &tab)
{
    QWidget *page = window.page(tab);
    return page ? page->findChild<ReportPage *>() : nullptr;
}

void RaporKolonlariHazirla(TfrmListeMain &window)
{
    const RaporAcicilari a = acicilar(window);
    for (const ReportPageSpec &spec : raporKatalogu(window.properties())) {
        QWidget *tab = window.page(spec.tab);
        if (!tab)
            continue;
        auto *page = new ReportPage(spec, window.session());
        page->setAcicilar(a);
        TfrmListeMain::setPageContent(tab, page);
        window.gorunurlukUygula(page);
    }
    // Showing the stock area runs "Bugün Giren Ürünler" at once (tabStokShow).
    QObject::connect(&window, &TfrmListeMain::pageShown, &window, [&window](QWidget *shown) {
        if (shown->objectName() != QLatin1String("tabStok"))
            return;
        if (ReportPage *bugun = raporSayfasi(window, QStringLiteral("tabBugunGiren")))
            bugun->buton()->click();
    });
}

void PlasiyerListeleriniYukle(TfrmListeMain &window)
{
    Session &session = window.session();
    const QList<ReportPage *> pages = sayfalar(window);
    const bool bakiye = session.Gorunum.gorunur(QStringLiteral("grdBugunViewBugunMiktar"), false);
    for (ReportPage *page : pages) {
        page->varsayilanTarihleriUygula();
        if (page->spec().tab == QLatin1String("tabBugunGiren"))
            page->grid()->setColumnVisible(QStringLiteral("grdBugunViewBugunMiktar"), bakiye);
    }
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return;
    const db::ResultSet rows = dm->dbSirket().query(QStringLiteral(
        "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE "
        "ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    if (rows.isEmpty())
        return;
    for (ReportPage *page : pages) {
        if (QComboBox *picker = page->plasiyer())
            FillImageCombo(picker, rows);
    }
}
