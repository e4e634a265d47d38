// The session on the main window: the account shown, the permissions and the settings applied,
// and the change of the working account.

#include "listemain.h"

#include "datalistemodul.h"
#include "shellwidgets.h"

#include "core/common/globalnew.h"
#include "platform/db/connection.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

namespace {

// A sub-page of a page control: the tab is hidden, not the page.
QTabWidget *tabControlOf(QWidget *page)
{
    // A QTabWidget keeps its pages in an inner stack, so a tab page's grandparent is the tab
    // widget; indexOf confirms the widget is one of its tabs, and any other widget gives null.
    QWidget *stack = page->parentWidget();
    auto *control = qobject_cast<QTabWidget *>(stack ? stack->parentWidget() : nullptr);
    return control && control->indexOf(page) >= 0 ? control : nullptr;
}

// Looks the name up among all descendants of root, an action before a widget; an unknown name
// changes nothing, a tab page has its tab shown or hidden, and any other widget is shown or hidden
// itself.
void applyVisible(QObject *root, const QString &name, bool visible)
{
    if (auto *action = root->findChild<QAction *>(name)) {
        action->setVisible(visible);
        return;
    }
    auto *widget = root->findChild<QWidget *>(name);
    if (!widget)
        return;
    if (QTabWidget *control = tabControlOf(widget))
        control->setTabVisible(control->indexOf(widget), visible);
    else
        widget->setVisible(visible);
}
} // namespace

// --- Visibility kept by name ---------------------------------------------------------------

void TfrmListeMain::setGorunur(const QString &name, bool visible)
{
    // Recorded before it is applied, so the decision stays even when no object carries the name
    // yet, and gorunurlukUygula can apply it to widgets built later.
    m_session.Gorunum.set(name, visible);
    applyVisible(this, name, visible);
}

// Replays every recorded decision on the objects under root; a null root does nothing.
void TfrmListeMain::gorunurlukUygula(QObject *root)
{
    if (!root)
        return;
    const QHash<QString, bool> &kararlar = m_session.Gorunum.kararlar();
    for (auto it = kararlar.cbegin(); it != kararlar.cend(); ++it)
        applyVisible(root, it.key(), it.value());
}

// --- The working account -------------------------------------------------------------------

void TfrmListeMain::MusteriYukle(const QString &cariKodu, int terminalNo)
{
    ::MusteriYukle(m_session, cariKodu, terminalNo);
    // The global MusteriYukle works on m_session; MusteriGoster reads the account back from
    // m_session.ProgramUser.
    MusteriGoster();
}

// Shows the account in the name panel and status panels 0 to 4, then refreshes the work page: the
// basket on tabSepet, else the last search when AramaKriteriVar reports one, else a cleared
// search.
void TfrmListeMain::MusteriGoster()
{
    const TProgramUser &user = *m_session.ProgramUser;
    setMusteriAdi(user.Cariisim + m_session.Properties->EkBilgi);
    setStatusPanel(0, QStringLiteral("Cari Kodu : ") + user.CariKodu);
    setStatusPanel(1, QStringLiteral("Müşteri Ünvanı : ") + user.Cariisim);
    setStatusPanel(2, QStringLiteral("Terminal No: ") + QString::number(user.TerninalNo));
    setStatusPanel(3, QStringLiteral("K1 : ") + user.KosulKodu);
    setStatusPanel(4, QStringLiteral("Tel: ") + user.CariTel);

    // The work page follows the account.
    if (currentPageName() == QLatin1String("tabSepet"))
        runFeature(m_features.SepetYenile);
    else if (m_features.AramaKriteriVar && m_features.AramaKriteriVar(*this))
        runFeature(m_features.AramaTekrarla);
    else
        runFeature(m_features.AramaTemizle);
}

// Representatives get the restriction lines of their login unchanged; other users get one SQL
// line, bound to their AyniCari, that limits the picker to their own group. An empty AyniCari
// matches no account, since the AYNICARI <> '' term excludes exactly the rows equal to it.
CariSecimKisiti TfrmListeMain::cariKisiti() const
{
    const TProgramUser &user = *m_session.ProgramUser;
    CariSecimKisiti kisit;
    if (user.isRepresentative()) {
        // The login procedure's restriction lines.
        kisit.satirlar = user.PlasiyerCariKisit;
    } else {
        // Accounts of the same group only.
        kisit.satirlar << QStringLiteral("AND AYNICARI <> '' AND AYNICARI = :AYNICARI");
        kisit.parametreler << db::Param{QStringLiteral("AYNICARI"), user.AyniCari};
    }
    return kisit;
}

// Needs an open session and a data module; after clearing the search it stops on a failed
// connection check, or for non-representatives without CokluCari. A cancelled pick keeps the
// current account, and representatives get the movement, lock, due-date and ageing steps either
// way.
void TfrmListeMain::CariSecim()
{
    TDataListeModul *dm = dataModule();
    if (!m_session.SessionOpen || !dm)
        return;
    const TProgramUser &user = *m_session.ProgramUser;
    // Cleared before the connection check, so even a failed check leaves the search empty.
    runFeature(m_features.AramaTemizle);
    if (!dm->BaglantiKontrol())
        return;
    if (!user.isRepresentative() && !m_session.Properties->CokluCari)
        return;
    const std::optional<QString> kod = m_customerPicker->pick(this, dm->dbSirket(), cariKisiti());
    if (kod)
        MusteriYukle(*kod, user.TerninalNo);
    if (!user.isRepresentative())
        return;
    // Whether or not another account was chosen.
    runFeature(m_features.CariHareketTemizle);
    kilitMesajlari();
    runFeature(m_features.VadeKontrol);
    ozelYaslandirmaKontrol();
}

// Each permission goes through setGorunur and is recorded; the closing replay then applies all
// recorded choices, earlier ones included, to the whole window.
void TfrmListeMain::YetkiYukle()
{
    const TProgramUser &user = *m_session.ProgramUser;
    const std::optional<TCariYetki> yetki =
        dataModule()->YetkiYukle(user.CariKodu, user.TerninalNo);
    if (!yetki)
        return; // the pages stay as designed
    setGorunur(QStringLiteral("tabCariHareket"), yetki->HAREKET_GORME);
    setGorunur(QStringLiteral("btnYaslandirma"), yetki->YASLANDIRMA_GORME);
    setGorunur(QStringLiteral("tabSanalPosIslem"), yetki->POS_KULLANIM);
    // SanalPos true with POS_KULLANIM false hides the button.
    setGorunur(QStringLiteral("btnSanalPos"),
               m_session.Properties->SanalPos && yetki->POS_KULLANIM);
    setGorunur(QStringLiteral("tabEvrakListesi"), yetki->BEKLEMEVRAK_GORME);
    setGorunur(QStringLiteral("tabEnCokSatan"), yetki->ENCOKSATAN_GORME);
    setGorunur(QStringLiteral("tabMarkaSatis"), yetki->REPXPERT_GORME);
    // Enabled rather than hidden, and not recorded for the replay; a missing action is skipped.
    if (QAction *muadil = action(QStringLiteral("mmMuadilleriniGoster")))
        muadil->setEnabled(yetki->MUADIL_GOSTER);
    // The columns decided by the data module.
    gorunurlukUygula(this);
}

// --- Settings ------------------------------------------------------------------------------

void TfrmListeMain::AyarlariYukle()
{
    TDataListeModul *dm = dataModule();
    TProperties &p = *m_session.Properties;
    TAyar &ayar = *m_session.Ayar;
    // With no rows every settings step is skipped, but rolAyarlari and TemsilciKarti still run;
    // AyarlariOku fills p and ayar and returns the screen settings kept in m_ayarEkran.
    const db::ResultSet rows = dm->dbSirket().query(QStringLiteral("select * from tb_ayarlar"));
    if (!rows.isEmpty()) {
        m_ayarEkran = AyarlariOku(rows, p, ayar);
        const TAyarEkran &e = m_ayarEkran;
        GradientToolButton *teccat = toolButton(QStringLiteral("btnTaccat"));
        teccat->setText(e.KatalogName);
        setGorunur(teccat->objectName(), e.IsKatalog);
        setStatusPanel(5, e.PrgBilgi);
        setGorunur(QStringLiteral("btnIade"), p.IadeAktif);
        setGorunur(QStringLiteral("pnlMusteriAdi"), e.MusteriIsim);
        setGorunur(QStringLiteral("pnlYuruyenYazi"), e.YuruyenYazi);
        if (e.YuruyenYazi)
            timer(QStringLiteral("tmrYuruyenYazi"))->start();
        posDuyuruResmi(e.PosImage);
        setGorunur(QStringLiteral("pnlFooter"), ayar.FooterIsActive);
        if (ayar.FooterIsActive)
            bannerBaslat(QStringLiteral("tmrFooter"));
        setGorunur(QStringLiteral("pnlIskonto"), e.FiyatSekmesi);
        setGorunur(QStringLiteral("tabPuan"), p.PuanUygulamasi);
        // The top banner starts its timer without a visibility decision of its own.
        if (e.UstBanner)
            bannerBaslat(QStringLiteral("tmrBanner"));

        // The payment pages in the user's browser: no embedded ones.
        for (const char *name : {"WebBrowserPos", "btnSanalPosYenile", "WebBrowserPos2",
                                 "btnSanalPos2Yenile"})
            setGorunur(QLatin1String(name), !p.PosExternal);

        // Read again on each settings load; the radio group is shown only with IsCokluSube.
        m_session.SevkiyatYerleri = SevkiyatYerleriOku(dm->dbSirket(), p.IsCokluSube);
        setGorunur(QStringLiteral("rdoSevkiyatYeri"), p.IsCokluSube);
    }
    rolAyarlari();
    runFeature(m_features.TemsilciKarti);
}

// BannerSure is in seconds: 5 gives 5000 ms, while 0 or less keeps the timer's current interval.
void TfrmListeMain::bannerBaslat(const QString &timerName)
{
    QTimer *rotation = timer(timerName);
    const int seconds = m_session.Ayar->BannerSure;
    if (seconds > 0)
        rotation->setInterval(seconds * 1000);
    rotation->start();
    // The first picture at once, not after the first interval.
    QMetaObject::invokeMethod(rotation, "timeout", Qt::DirectConnection);
}

// Empty bytes, or an image that does not load, leave the announcement page unchanged.
void TfrmListeMain::posDuyuruResmi(const QByteArray &png)
{
    if (png.isEmpty())
        return;
    QBuffer stream;
    stream.setData(png);
    stream.open(QIODevice::ReadOnly);
    const QImage picture = PNGLoadImage(&stream);
    if (picture.isNull())
        return;
    QWidget *duyuru = page(QStringLiteral("tabSanalPosDuyuru"));
    auto *image = duyuru->findChild<QLabel *>(QStringLiteral("imgSanalPosDuyuru"));
    // Created with the first picture; later calls find it by object name and only replace the
    // pixmap.
    if (!image) {
        image = new QLabel;
        image->setObjectName(QStringLiteral("imgSanalPosDuyuru"));
        image->setAlignment(Qt::AlignCenter);
        setPageContent(duyuru, image);
    }
    image->setPixmap(QPixmap::fromImage(picture));
}

// Office items follow isOfficeUser and representative items follow isRepresentative, each recorded
// through setGorunur; the two message timers start only for office users with the matching flag.
void TfrmListeMain::rolAyarlari()
{
    const TProgramUser &user = *m_session.ProgramUser;
    const bool ofis = user.isOfficeUser();
    setGorunur(QStringLiteral("mmAramaExcelAktar"), ofis);
    setGorunur(QStringLiteral("mmSepetExcelAktar"), ofis);
    setGorunur(QStringLiteral("grdEvrakViewCiroAdi"), ofis);
    setGorunur(QStringLiteral("btnSatisDestek"), ofis);
    if (ofis && user.SiparisMessage)
        timer(QStringLiteral("tmrSiparisOnay"))->start();
    if (ofis && user.PosMessage)
        timer(QStringLiteral("TimerPos"))->start();

    const bool plasiyer = user.isRepresentative();
    const char *const plasiyerOgeleri[] = {
        "btnPlasiyer",         "btnSiparisIslem",       "mmSiparisBakiye",
        "mmSiparisBakiyeCari", "mmBugungiren",          "mmEnCokSatan",
        "mmMarkaSatis",        "grdEvrakViewCiroTarih", "grdBugunViewBugunMiktar",
        "btnMusteriBilgi",
    };
    for (const char *name : plasiyerOgeleri)
        setGorunur(QLatin1String(name), plasiyer);
    // Enabled rather than hidden, and not recorded for the replay.
    action(QStringLiteral("actMusteriBilgileri"))->setEnabled(plasiyer);
    setGorunur(QStringLiteral("grdv_spt_OzelFiyat"), plasiyer && user.IsOzelFiyat);
}

// The POS button follows SanalPos alone here; the later YetkiYukle that start-up runs for
// non-representatives narrows it to SanalPos together with POS_KULLANIM.
void TfrmListeMain::AyarlariEkranaUygula()
{
    // The stock-status, discount and vehicle-brand columns and the campaign legend take their
    // captions and colours from TProperties when their grids are built.
    setGorunur(QStringLiteral("btnSanalPos"), m_session.Properties->SanalPos);
    m_session.VarsayilanTarihler = TVarsayilanTarihler::hesapla(QDate::currentDate());

    const struct
    {
        const char *control;
        const char *page;
    } varsayilanSayfalar[] = {
        {"pgcFinans", "tabCariHareket"},      {"pgcPlasiyer", "tabPlsSiparisAnaliz"},
        {"pgcSatisDestek", "tabSiparisOnay"}, {"pgcSiparis", "tab_bekleyensiparistakibi"},
        {"pgcStok", "tabBugunGiren"},
    };
    for (const auto &item : varsayilanSayfalar) {
        // A page control that pageControl does not find is skipped.
        if (QTabWidget *control = pageControl(QLatin1String(item.control)))
            control->setCurrentWidget(page(QLatin1String(item.page)));
    }
    setGorunur(QStringLiteral("grdv_spt_CepIsk"), m_session.ProgramUser->isRepresentative());
    runFeature(m_features.DovizPaneli);
}
