/*
 * Builds the finance list pages (pending cheques and notes, BA/BS, bank accounts, points) all at
 * once, the first time any of them shows or one of their grids is looked up. Each builder gives
 * its page's grid its columns, footer and menu limits, and binds its loader to a button or to the
 * page's show. digerFinansSayfalari is the guard: a DataGrid on tabBABS means every builder has
 * already run. Each loader runs one stored procedure on the company connection, and only while
 * oturumAcik holds. All but the full BA/BS list pass the program user's account code.
 */
#include "digerfinans.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/listesayfasi.h"
#include "core/sayfagorunumu.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/preloader.h"

#include <QHeaderView>
#include <QPushButton>

namespace {

// Captions hold Turkish letters, so they are decoded as UTF-8; QLatin1String is used only for
// ASCII object and field names.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// tutarBicimi formats the amount columns; toplamBicimi formats footer sums and the points column.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");
const QString toplamBicimi = QStringLiteral("###,##0.00");

// A page of one grid, with a button above it when the page is loaded by one.
DataGrid *listeSayfasi(TfrmListeMain &window, const char *pageName, const char *gridName,
                       const char *buttonName = nullptr, const char *buttonCaption = nullptr)
{
    // When no button is given, the button name and caption both reach gridSayfasi as null strings.
    return gridSayfasi(window, QLatin1String(pageName), QLatin1String(gridName),
                       QLatin1String(buttonName), s(buttonCaption));
}

QPushButton *dugme(TfrmListeMain &window, const char *pageName, const char *name)
{
    // Finds the button by object name among the page's descendants, so it works only after
    // listeSayfasi has created that page's button.
    return window.page(QLatin1String(pageName))->findChild<QPushButton *>(QLatin1String(name));
}

// The endorsement columns as decided at login: the date for representatives, the party for
// office users.
void ciroKolonlari(TfrmListeMain &window)
{
    // Visibility is read again from the session's view rules on every call. So the hidden state
    // set in evrakSayfasi lasts only until the first show or the first "Getir".
    DataGrid *grid = finansGridi(window, "tabEvrakListesi");
    const TGorunum &gorunum = window.session().Gorunum;
    for (const char *name : {"grdEvrakViewCiroTarih", "grdEvrakViewCiroAdi"})
        grid->setColumnVisible(QLatin1String(name), gorunum.gorunur(QLatin1String(name), false));
}

void evrakSayfasi(TfrmListeMain &window)
{
    DataGrid *grid = listeSayfasi(window, "tabEvrakListesi", "grdEvrakView", "btnEvrakGetir",
                                  "Getir");
    auto text = [](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(QLatin1String(name), QLatin1String(field), s(caption), width);
    };
    GridColumn ciroTarih = GridColumn::date(QStringLiteral("grdEvrakViewCiroTarih"),
                                            QStringLiteral("CIRO_TARIH"), s("Ciro Tarihi"), 90);
    GridColumn ciroAdi = text("grdEvrakViewCiroAdi", "CIRO_ISIM", "Ciro Edilen", 160);
    // Both endorsement columns start hidden; ciroKolonlari decides their visibility later from the
    // login.
    ciroTarih.visible = false;
    ciroAdi.visible = false;
    grid->setColumns({
        text("grdEvrakViewEvrakTipi", "EVRAK_TIPI", "Evrak Tipi", 70),
        text("grdEvrakViewEvrakNo", "EVRAKNO", "Evrak No", 90),
        GridColumn::date(QStringLiteral("grdEvrakViewVadeTarih"), QStringLiteral("VADETARIH"),
                         s("Vade Tarihi"), 90),
        text("grdEvrakViewAsilBorclu", "ASIL_BORCLU", "Asıl Borçlu", 180),
        GridColumn::money(QStringLiteral("grdEvrakViewTutar"), QStringLiteral("TUTAR"),
                          s("Tutar"), tutarBicimi, 110),
        text("grdEvrakViewEvrakBilgi", "EVRAK_BILGI", "Bankası / Düzenlendiği Yer", 200),
        ciroTarih,
        ciroAdi,
        text("grdEvrakViewSeriNo", "SERINO", "Seri No", 70),
    });
    // The footer shows the sum of the Tutar column, formatted like the other totals.
    grid->setFooterItems({FooterItem::sum(QStringLiteral("grdEvrakViewTutar"), toplamBicimi)});
    // The columns share the grid's width.
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    gridMenusunuSinirla(grid, true);
    // The grid is the connection's context, so the slot goes away with the grid. The lambda holds
    // the window by reference, so the window must outlive the grid.
    QObject::connect(dugme(window, "tabEvrakListesi", "btnEvrakGetir"), &QPushButton::clicked,
                     grid, [&window] { btnEvrakGetirClick(window); });
    // Runs on every show of the page, so the endorsement columns follow the current session's view
    // rules.
    sayfaGorununce(window, QStringLiteral("tabEvrakListesi"), grid,
                   [&window] { ciroKolonlari(window); });
}

QList<GridColumn> babsKolonlari(const QString &view)
{
    // Every column name is prefixed with `view`, giving the grdBABSView... names the finance page
    // uses.
    auto text = [&view](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(view + QLatin1String(name), QLatin1String(field), s(caption),
                                width);
    };
    return {
        text("CariKodu", "CARI_KODU", "Cari Kodu", 100),
        text("CariIsim", "CARI_ISIM", "Cari İsim", 260),
        text("VergiDairesi", "vergi_dairesi", "Veri Dairesi", 140),
        text("VergiNo", "vergi_no", "Vergi No", 100),
        text("Ay", "AY", "Ay", 70),
        GridColumn::number(view + QStringLiteral("BelgeAdedi"), QStringLiteral("BELGE_ADEDI"),
                           s("Belge Adedi"), QStringLiteral(",0;-,0"), 80),
        text("Tip", "TIP", "Tip", 50),
        GridColumn::money(view + QStringLiteral("NetToplam"), QStringLiteral("NETTOPLAM"),
                          s("Toplam"), tutarBicimi, 120),
    };
}

void babsSayfalari(TfrmListeMain &window)
{
    DataGrid *finans = listeSayfasi(window, "tabBABS", "grdBABSView");
    DataGrid *tum = listeSayfasi(window, "tabBABSFull", "grdBABSFullView", "btnBABS", "Yenile");
    // One result for both pages: whichever loaded last shows on both.
    auto *model = new GridModel(finans);
    model->setObjectName(QStringLiteral("qryBABS"));
    model->setColumns(babsKolonlari(QStringLiteral("grdBABSView")));
    finans->setGridModel(model);
    tum->setGridModel(model);
    gridMenusunuSinirla(finans, false);
    gridMenusunuSinirla(tum, true);
    // The every-account list loads only on "Yenile"; passing true binds a null CARIKOD.
    QObject::connect(dugme(window, "tabBABSFull", "btnBABS"), &QPushButton::clicked, tum,
                     [&window] { BABSYukle(window, true); });
    // The working account's BA/BS figures reload on every show of tabBABS and replace whatever the
    // full list last loaded.
    sayfaGorununce(window, QStringLiteral("tabBABS"), finans,
                   [&window] { BABSYukle(window, false); });
}

void bankaSayfasi(TfrmListeMain &window)
{
    DataGrid *grid = listeSayfasi(window, "tabBankaHesaplari", "grdBankaView");
    auto text = [](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(QLatin1String(name), QLatin1String(field), s(caption), width);
    };
    grid->setColumns({
        text("grdBankaViewBankaAdi", "banka_adi", "Banka Adı", 200),
        text("grdBankaViewSubesi", "subesi", "Şubesi", 120),
        text("grdBankaViewHesapNo", "hesap_no", "Hesap No", 120),
        text("grdBankaViewIbanNo", "iban_no", "IBAN No", 260),
        text("grdBankaViewAciklama", "aciklama", "Açıklama", 220),
    });
    gridMenusunuSinirla(grid, false);
    // One grid, two pages: showing either tabBankaHesaplari or tabIslemler reloads the bank
    // accounts.
    for (const QString &page : {QStringLiteral("tabBankaHesaplari"), QStringLiteral("tabIslemler")})
        sayfaGorununce(window, page, grid, [&window] { tabBankaHesaplariShow(window); });
}

void puanSayfasi(TfrmListeMain &window)
{
    DataGrid *grid = listeSayfasi(window, "tabPuan", "grdPuanView", "BtnPuan", "Getir");
    grid->setColumns({
        GridColumn::date(QStringLiteral("grdPuanViewTarih"), QStringLiteral("TARIH"),
                         s("Tarih"), 90),
        GridColumn::text(QStringLiteral("grdPuanViewBelgeNo"), QStringLiteral("BELGE_NO"),
                         s("Belge No"), 130),
        GridColumn::text(QStringLiteral("grdPuanViewAciklama"), QStringLiteral("ACIKLAMA"),
                         s("Açıklama"), 260),
        GridColumn::number(QStringLiteral("grdPuanViewPuan"), QStringLiteral("PUAN"), s("Puan"),
                           toplamBicimi, 100),
    });
    grid->setFooterItems(
        {FooterItem::sum(QStringLiteral("grdPuanViewPuan"), toplamBicimi, s("Toplam"))});
    gridMenusunuSinirla(grid, true);
    QObject::connect(dugme(window, "tabPuan", "BtnPuan"), &QPushButton::clicked, grid,
                     [&window] { BtnPuanClick(window); });
}

QVariant cariKodu(TfrmListeMain &window)
{
    // Dereferences ProgramUser, so a user must be logged in; the loaders call this only after
    // oturumAcik passes.
    return window.session().ProgramUser->CariKodu;
}

} // namespace

DataGrid *finansGridi(TfrmListeMain &window, const char *pageName)
{
    // Building first means a caller never sees a page without its grid. The first DataGrid found
    // is taken, and each page holds exactly one.
    digerFinansSayfalari(window);
    return window.page(QLatin1String(pageName))->findChild<DataGrid *>();
}

GridModel *qryBABS(TfrmListeMain &window)
{
    // The tabBABS grid's model is the one both BA/BS grids share.
    return finansGridi(window, "tabBABS")->gridModel();
}

bool digerFinansSayfalari(TfrmListeMain &window)
{
    // All four builders run together, so a grid on tabBABS shows that every page is already built.
    // The false result lets callers tell a fresh build from a repeat call.
    if (window.page(QStringLiteral("tabBABS"))->findChild<DataGrid *>())
        return false;
    evrakSayfasi(window);
    babsSayfalari(window);
    bankaSayfasi(window);
    puanSayfasi(window);
    return true;
}

void DigerFinansSayfalariniBagla(TfrmListeMain &window)
{
    // The pages are built together when one of them first shows (or a grid is looked up); that
    // first show does what the built page's own show will do from then on.
    const struct
    {
        const char *page;
        // The action the first show must still do itself. nullptr for tabBABSFull and tabPuan,
        // whose lists load only from their buttons.
        void (*shown)(TfrmListeMain &);
    } pages[] = {
        {"tabEvrakListesi", ciroKolonlari},
        {"tabBABS", [](TfrmListeMain &w) { BABSYukle(w, false); }},
        {"tabBABSFull", nullptr},
        {"tabBankaHesaplari", tabBankaHesaplariShow},
        {"tabPuan", nullptr},
    };
    for (const auto &entry : pages) {
        const auto shown = entry.shown;
        // `shown` is captured by value because `pages` is local and ends when this function
        // returns.
        sayfaIlkGorunuste(window, QLatin1String(entry.page), [&window, shown] {
            digerFinansSayfalari(window);
            if (shown)
                shown(window);
        });
    }
    // The bank accounts also load when "İşlemler" shows, a page of its own content.
    sayfaGorununce(window, QStringLiteral("tabIslemler"), &window, [&window] {
        // True only on the very first build. After that, bankaSayfasi's own tabIslemler handler
        // does the load, so this prevents loading twice.
        if (digerFinansSayfalari(window))
            tabBankaHesaplariShow(window);
    });
}

void btnEvrakGetirClick(TfrmListeMain &window)
{
    if (oturumAcik(window)) {
        DataGrid *grid = finansGridi(window, "tabEvrakListesi");
        // The endorsement columns are re-applied before every load, in case the page was never
        // shown before.
        ciroKolonlari(window);
        grid->setResultSet(window.dataModule()->dbSirket().query(
            QStringLiteral("EXEC ap_CekSenet :CARIKOD"),
            {{QStringLiteral("CARIKOD"), cariKodu(window)}}));
    }
    // The preloader is hidden whether or not the session is open; it may not exist at all.
    if (TfrmPreloader *bekle = TfrmPreloader::instance())
        bekle->hide();
}

void BABSYukle(TfrmListeMain &window, bool tumu)
{
    if (!oturumAcik(window))
        return;
    qryBABS(window)->setResultSet(window.dataModule()->dbSirket().query(
        QStringLiteral("EXEC ap_BABS :CARIKOD"),
        {{QStringLiteral("CARIKOD"), tumu ? QVariant() : cariKodu(window)}}));
}

void tabBankaHesaplariShow(TfrmListeMain &window)
{
    if (!oturumAcik(window))
        return;
    // The procedure takes no account code; the same list loads for every account.
    finansGridi(window, "tabBankaHesaplari")
        ->setResultSet(window.dataModule()->dbSirket().query(
            QStringLiteral("EXEC ap_BankaBilgileri")));
}

void BtnPuanClick(TfrmListeMain &window)
{
    if (!oturumAcik(window))
        return;
    finansGridi(window, "tabPuan")
        ->setResultSet(window.dataModule()->dbSirket().query(
            QStringLiteral("EXEC ap_Puan :CARIKOD"),
            {{QStringLiteral("CARIKOD"), cariKodu(window)}}));
}
