// The basket's place in the main window: its page, the add from the product grid, the reload
// when the page shows or the account changes, and the open-basket lookups.

#include "sepetsayfasi.h"
#include "siparisekle.h"

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/muadilsiparis.h"
#include "catalogue/rehber/rehber.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/sayfagorunumu.h"
#include "finance/finansoturum.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>

namespace {

// The row comes from the search grid's signal and is checked against that model's row count before
// any value is read from it.
void urunuEkle(TfrmListeMain &window, int row)
{
    TDataListeModul *dm = window.dataModule();
    const GridModel &model = *aramaSayfasi(window).model();
    if (!dm || !window.session().SessionOpen || row < 0 || row >= model.rowCount())
        return;
    SiparisEklePuan puan;
    puan.puan = model.value(row, QStringLiteral("STOKPUAN")).toDouble();
    puan.puanDeger = model.value(row, QStringLiteral("STOKPUANDEGER")).toDouble();
    SiparisEkle(dm->dbSirket(), window.session(),
                model.value(row, QStringLiteral("stok_kodu")).toString(), gonderimListe,
                SiparisEkleGorunum::urunGridinden(model), puan, &window);
}

// One of the open-basket lookups; the chosen account becomes the working account.
void acikSepetSec(TfrmListeMain &window, TRehberListType tur)
{
    TDataListeModul *dm = window.dataModule();
    const TProgramUser &user = *window.session().ProgramUser;
    if (!dm || !window.session().SessionOpen)
        return;
    RehberKisit kisit;
    // Pls-open-basket is limited to the representative's own code through a bound parameter.
    // Customer-open-basket reuses the representative's account restriction lines. Every other
    // type, such as all open baskets, needs an office user. A role that does not match returns
    // silently.
    switch (tur) {
    case rbPlsAcikSepet:
        if (!user.isRepresentative())
            return;
        kisit.satirlar << QStringLiteral("and plasiyer_kodu=:PLSKODU");
        kisit.parametreler << db::Param{QStringLiteral("PLSKODU"), user.PlasiyerKodu};
        break;
    case rbMusteriAcikSepet:
        if (!user.isRepresentative())
            return;
        kisit.satirlar = user.PlasiyerCariKisit;
        break;
    default:
        if (!user.isOfficeUser())
            return;
        break;
    }
    // The connection is checked only after the role checks pass and before the lookup window
    // opens.
    if (!dm->BaglantiKontrol())
        return;
    const QString kod = RehberAc(tur, kisit, dm->dbSirket(), &window);
    // An empty code means the lookup closed without a choice, so the working account stays as it
    // was.
    if (kod.isEmpty())
        return;
    window.MusteriYukle(kod, user.TerninalNo);
    VadeKontrol(window);
}

// What other features do to the basket page once it is built.
class SepetKurulumu : public QObject
{
public:
    explicit SepetKurulumu(TfrmListeMain &window)
        : QObject(&window)
    {
        setObjectName(QStringLiteral("sepetKurulumu"));
    }

    static SepetKurulumu &of(TfrmListeMain &window)
    {
        // Only direct children are searched, and the first call creates the holder, so callbacks
        // queued before the basket page exists are kept on the window.
        auto *found = window.findChild<SepetKurulumu *>(QStringLiteral("sepetKurulumu"),
                                                        Qt::FindDirectChildrenOnly);
        return found ? *found : *new SepetKurulumu(window);
    }

    // Callbacks waiting for the basket page. sepetSayfasi runs them in registration order when it
    // builds the page.
    QList<std::function<void(TSepetSayfasi &)>> kurulumlar;
};

} // namespace

// If the page already exists the callback runs at once; otherwise it waits in the queue until
// sepetSayfasi builds the page.
void sepetKurulunca(TfrmListeMain &window, std::function<void(TSepetSayfasi &)> kur)
{
    if (auto *existing = window.findChild<TSepetSayfasi *>()) {
        kur(*existing);
        return;
    }
    SepetKurulumu::of(window).kurulumlar.append(std::move(kur));
}

TSepetSayfasi &sepetSayfasi(TfrmListeMain &window)
{
    // There is one basket page per window, and later calls return it without rebuilding.
    if (auto *existing = window.findChild<TSepetSayfasi *>())
        return *existing;
    auto *page = new TSepetSayfasi(window);
    // The equivalents of a basket line show the basket's own status and balance columns.
    // "Koli Adet" follows the search grid's carton column.
    page->muadilPenceresi = [&window, page](const QString &muadilKod) {
        MuadilGorunum gorunum = muadilGorunumu(*page->model());
        gorunum.koliAdet = muadilGorunumu(*aramaSayfasi(window).model()).koliAdet;
        return MuadilSiparisAc(window, muadilKod, gorunum);
    };
    QWidget *tab = window.page(QStringLiteral("tabSepet"));
    TfrmListeMain::setPageContent(tab, page);
    window.gorunurlukUygula(page);
    // The page is the connection's context, so the reload-on-show connection ends with the page.
    // Every later showing of "tabSepet" reloads the basket.
    QObject::connect(&window, &TfrmListeMain::pageShown, page, [page, tab](QWidget *shown) {
        if (shown == tab)
            page->Ac();
    });
    // Queued callbacks run only after the page is placed and its visibility applied, so they see a
    // complete page.
    for (const auto &kur : std::as_const(SepetKurulumu::of(window).kurulumlar))
        kur(*page);
    return *page;
}

void SepetBagla(TfrmListeMain &window)
{
    // The page is built when first shown or looked up.
    sayfaIlkGorunuste(window, QStringLiteral("tabSepet"), [&window] { sepetSayfasi(window).Ac(); });
    TAramaSayfasi &arama = aramaSayfasi(window);
    QObject::connect(&arama, &TAramaSayfasi::sepeteEkle, &window,
                     [&window](int row) { urunuEkle(window, row); });
    // Action names mapped to lookup types. Actions the window does not have are skipped.
    const struct
    {
        const char *action;
        TRehberListType tur;
    } lookups[] = {{"ackSepetSecim", rbPlsAcikSepet},
                   {"ackMusteriSepetSecim", rbMusteriAcikSepet},
                   {"ackTumSepetSecim", rbTumAcikSepet}};
    for (const auto &l : lookups) {
        if (QAction *action = window.action(QString::fromLatin1(l.action))) {
            // The type is copied out because l refers to the loop's array element.
            const TRehberListType tur = l.tur;
            QObject::connect(action, &QAction::triggered, &window,
                             [&window, tur] { acikSepetSec(window, tur); });
        }
    }
}

void SepetYenile(TfrmListeMain &window)
{
    // Building the page first, if needed, means a refresh can be asked for before the basket tab
    // was ever shown.
    sepetSayfasi(window).Ac();
}
