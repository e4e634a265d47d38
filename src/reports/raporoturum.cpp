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

#include "core/shellwidgets.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>

#include <optional>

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

// What the report pages of a window are built from, kept under the window: the catalogue
// (made when a page is first needed) and what the session start-up gave the pages built by then,
// for those built later.
class RaporKurulumu : public QObject
{
public:
    explicit RaporKurulumu(TfrmListeMain &window)
        : QObject(&window)
        , m_window(window)
    {
        setObjectName(QStringLiteral("raporKurulumu"));
    }

    static RaporKurulumu *of(TfrmListeMain &window)
    {
        return window.findChild<RaporKurulumu *>(QStringLiteral("raporKurulumu"),
                                                 Qt::FindDirectChildrenOnly);
    }

    const QList<ReportPageSpec> &katalog()
    {
        if (!m_katalog)
            m_katalog = raporKatalogu(m_window.properties());
        return *m_katalog;
    }

    ReportPage *kur(const ReportPageSpec &spec, QWidget *tab)
    {
        auto *page = new ReportPage(spec, m_window.session());
        page->setAcicilar(acicilar(m_window));
        TfrmListeMain::setPageContent(tab, page);
        m_window.gorunurlukUygula(page);
        if (m_yuklendi)
            yukle(page);
        return page;
    }

    // The start-up's part for one page: default dates, the columns the role set-up decided,
    // the representative picker filled.
    void yukle(ReportPage *page)
    {
        page->varsayilanTarihleriUygula();
        if (page->spec().tab == QLatin1String("tabBugunGiren")) {
            const bool bakiye = m_window.session().Gorunum.gorunur(
                QStringLiteral("grdBugunViewBugunMiktar"), false);
            page->grid()->setColumnVisible(QStringLiteral("grdBugunViewBugunMiktar"), bakiye);
        }
        plasiyerleriDoldur(page);
    }

    // The start-up has run: the pages built so far take their part now, the others when built.
    void yuklendi()
    {
        m_yuklendi = true;
        for (ReportPage *page : kurulanlar())
            yukle(page);
    }

    void plasiyerlerGeldi(const db::ResultSet &rows)
    {
        m_plasiyerler = rows;
        for (ReportPage *page : kurulanlar())
            plasiyerleriDoldur(page);
    }

    QList<ReportPage *> kurulanlar() const
    {
        return m_window.workArea()->findChildren<ReportPage *>();
    }

private:
    void plasiyerleriDoldur(ReportPage *page)
    {
        if (QComboBox *picker = page->plasiyer(); picker && !m_plasiyerler.isEmpty())
            FillImageCombo(picker, m_plasiyerler);
    }

    TfrmListeMain &m_window;
    std::optional<QList<ReportPageSpec>> m_katalog;
    bool m_yuklendi = false;
    db::ResultSet m_plasiyerler;
};

} // namespace

ReportPage *raporSayfasi(TfrmListeMain &window, const QString &tab)
{
    QWidget *page = window.page(tab);
    if (!page)
        return nullptr;
    if (auto *existing = page->findChild<ReportPage *>())
        return existing;
    RaporKurulumu *kurulum = RaporKurulumu::of(window);
    if (!kurulum)
        return nullptr;
    for (const ReportPageSpec &spec : kurulum->katalog()) {
        if (spec.tab == tab)
            return kurulum->kur(spec, page);
    }
    return nullptr;
}

QList<ReportPage *> raporSayfalari(TfrmListeMain &window)
{
    if (RaporKurulumu *kurulum = RaporKurulumu::of(window)) {
        for (const ReportPageSpec &spec : kurulum->katalog())
            raporSayfasi(window, spec.tab);
    }
    return window.workArea()->findChildren<ReportPage *>();
}

void RaporKolonlariHazirla(TfrmListeMain &window)
{
    if (RaporKurulumu::of(window))
        return;
    new RaporKurulumu(window);
    // A page is built when its sub-page first comes into view: its page is switched to while
    // it is the current tab, or its tab is chosen (most sessions open few of them).
    auto gorundu = [&window](QWidget *sub) {
        if (sub && qobject_cast<ShellPage *>(sub) && static_cast<ShellPage *>(sub)->isEmpty())
            raporSayfasi(window, sub->objectName());
    };
    QObject::connect(&window, &TfrmListeMain::pageShown, &window, [gorundu](QWidget *shown) {
        if (auto *tabs = shown->findChild<QTabWidget *>(QString(), Qt::FindDirectChildrenOnly))
            gorundu(tabs->currentWidget());
    });
    for (QTabWidget *tabs : window.workArea()->findChildren<QTabWidget *>()) {
        QObject::connect(tabs, &QTabWidget::currentChanged, &window, [&window, tabs, gorundu] {
            if (window.workArea()->currentWidget()->isAncestorOf(tabs))
                gorundu(tabs->currentWidget());
        });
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
    RaporKurulumu *kurulum = RaporKurulumu::of(window);
    if (kurulum)
        kurulum->yuklendi();
    TDataListeModul *dm = window.dataModule();
    if (!dm)
        return;
    const db::ResultSet rows = dm->dbSirket().query(QStringLiteral(
        "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE "
        "ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"));
    if (!rows.isEmpty() && kurulum)
        kurulum->plasiyerlerGeldi(rows);
}
