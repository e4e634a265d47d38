// The report pages of the stock, representative and sales-support areas on the real main window
// and a demo database: who sees each page, the statement and values its button sends, the grid's
// columns, the date limit, the row actions, the master and detail, and the exports.

#include "core/listemain.h"
#include "core/shellwidgets.h"
#include "ordering/siparisekle.h"
#include "orders/siparisbirlestirme.h"
#include "platform/db/connection.h"
#include "platform/spreadsheet/excelexport.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/preloader.h"
#include "platform/ui/recordingpresenter.h"
#include "reports/raporacicilari.h"
#include "reports/raporoturum.h"
#include "reports/raporsayfasi.h"
#include "tests/errorcapture/whenmodalopens.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Runs the real main window's report pages against a demo database: each test opens a session as
// an account, a representative or an office user, then checks which pages show, what each page's
// button sends, the grid captions, the default inputs, the row actions, master and detail loading,
// and the Excel exports. A static watcher set on ReportPage in init appends every statement and
// its parameters to m_gonderilen, which the tests clear and read. oturumAc must come first in each
// test, because it sets the user's codes and then replays the start-up steps that decide and fill
// the pages. katalog holds the values a page should send once girdileriDoldur has filled its
// inputs, and cleanup closes the session after each test.
const QString bayi = QStringLiteral("120.34.001");
// mart1 to mart5 is four days apart, which stays inside the ten-day limit that tenDayLimit checks.
const QDate mart1(2026, 3, 1);
const QDate mart5(2026, 3, 5);

// Bayi keeps the account's own permissions through YetkiYukle; Plasiyer and Ofis are marked as
// representatives with codes PLS01 or MERKEZ and user type 1 or 2.
enum class Rol { Bayi, Plasiyer, Ofis };

// One statement caught by the watcher, kept in the order the pages sent it.
struct Gonderim
{
    QString sql;
    db::Params params;
};

// Expected values: the account, its representative "01", 1–5 March, February to May, the
// default day counts, the build, the picked representative "01".
struct Sayfa
{
    // Object name of the sub-page; also the key for raporSayfasi, alanButonu and hazir.
    const char *tab;
    const char *statement;
    // Compared by position, so the order must match the placeholders in statement.
    QList<QPair<QString, QVariant>> params;
    QStringList captions;
    // Left empty for pages whose detail grid is not compared.
    QStringList detailCaptions = {};
};

// Turns a braced list of name and value pairs into the QList that Sayfa::params holds, keeping
// their order.
QList<QPair<QString, QVariant>> p(std::initializer_list<QPair<QString, QVariant>> list)
{
    return list;
}

// Shared product captions; katalog derives the other product pages' captions from copies of this
// list. The trailing space in the last caption is part of the exact comparison.
const QStringList urunBasliklari = {"Resim",       "Stok Kodu", "Ürün Adı", "Üretici Kodu",
                                    "Stok Durum", "Marka",     "Araç",     "Liste Fiyatı "};
const QStringList primBasliklari = {"Tipi",      "Belge No", "Tarih", "Cari Kod",
                                    "Cari İsim", "Açıklama", "Tutar", "Prim"};
// Fourteen leading captions shared by the two shipping pages; each page appends its own tail in
// katalog.
const QStringList sevkBasliklari = {"Bölge",     "Plasiyer Kodu", "Cari Kod",     "Cari İsim",
                                    "Siparis No", "Tarih",        "Stok Kodu",    "Stok Adı",
                                    "Üretici Kodu", "Marka",      "Grup Kodu",    "Kod 1",
                                    "Kod 2",     "Kod 3"};

// One entry per report page, in the order the catalogue test walks them; the count must equal
// raporSayfalari. Month values 2 and 5 follow from girdileriDoldur picking month indexes 1 and 4,
// and day counts 30 and 10 are the defaults checked in defaultsAfterLogin. Pages listed with {}
// must send no parameters.
QList<Sayfa> katalog()
{
    const QString cari = bayi;
    const QVariant pls = QStringLiteral("01");
    QStringList bugun = urunBasliklari;
    // Today's receipts: the eight product captions plus "Bakiye" as the ninth.
    bugun << "Bakiye";
    QStringList hareketsiz = urunBasliklari;
    // Index 4 is "Stok Durum", so the idle-stock page shows "Stok Bakiye" in its place.
    hareketsiz[4] = "Stok Bakiye";
    QStringList degisen = urunBasliklari;
    // Inserting at 7 puts "Önceki Fiyat" just before "Liste Fiyatı ", giving nine captions with
    // the list price last.
    degisen.insert(7, "Önceki Fiyat");
    return {
        {"tabBugunGiren", "EXEC ap_BUGUNGIREN :CARIKOD,:ILK,:SON",
         p({{"CARIKOD", cari}, {"ILK", mart1}, {"SON", mart5}}), bugun},
        {"tabEnCokSatan", "EXEC ap_CokSatan :CARIKOD", p({{"CARIKOD", cari}}), urunBasliklari},
        {"tabMarkaSatis", "EXEC ap_CariMarkaAnaliz :CARIKOD,:STARTMONTH,:ENDMONTH",
         p({{"CARIKOD", cari}, {"STARTMONTH", 2}, {"ENDMONTH", 5}}),
         {"MARKA", "SATIŞ TUTARI"},
         {"Stok Kodu", "Stok Adı", "Toplam Miktar"}},
        {"tabPlsSiparisAnaliz", "EXEC ap_SiparisAnaliz :PLASIYERKODU,:BASLANGIC,:BITIS",
         p({{"PLASIYERKODU", pls}, {"BASLANGIC", mart1}, {"BITIS", mart5}}),
         {"Bölge", "Siparis No", "Cari Plasiyer Kodu", "Cari Kod", "Cari İsim", "Tarih",
          "Sevk Tipi", "Sevk Firma", "Entegre No", "Onaylanmışmı?", "Plasiyermi?",
          "Plasiyer Kodu", "Genel Toplam", "Mesaj", "Yanıt"},
         {"Stok Kodu", "Stok Adı", "Cari Kodu", "Miktar", "Stok Durumu", "İsk 1", "İsk 2",
          "İsk 3", "İsk 4", "İsk 5", "İsk 6", "Kaydeden", "Gönderen", "Net Fiyat", "Net Tutar",
          "Kdv Dahil Net Tutar "}},
        {"tabHareketsizStok", "EXEC ap_HareketsizStok :CARIKOD,:DAY",
         p({{"CARIKOD", cari}, {"DAY", 30}}), hareketsiz},
        {"tabFiyatDegisen", "EXEC ap_FiyatiDegisen :CARIKOD,:DAY",
         p({{"CARIKOD", cari}, {"DAY", 10}}), degisen},
        {"tabPlsSanalPos", "EXEC ap_SanalPOSOdeme :PLASIYERKODU,:BASLAMA,:BITIS",
         p({{"PLASIYERKODU", pls}, {"BASLAMA", mart1}, {"BITIS", mart5}}),
         {"Cari Kod", "Cari İsim", "Plasiyer", "Tarih", "Banka", "Taksit", "Kart Sahibi", "3D",
          "Tutar"}},
        {"tabPlasiyerPrim", "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS",
         p({{"PLASIYERKODU", pls}, {"BASLAMA", mart1}, {"BITIS", mart5}}), primBasliklari},
        {"tabPlsMarkaAnaliz", "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH",
         p({{"PLASIYERKODU", pls}, {"STARTMONTH", 2}, {"ENDMONTH", 5}}),
         {"MARKA", "SATIŞ TUTARI"}},
        {"tabTahsilatAnalizi", "EXEC ap_PlsOdemeAnalizi :PLASIYERKODU,:BAS,:BIT",
         p({{"PLASIYERKODU", pls}, {"BAS", 2}, {"BIT", 5}}),
         {"Tahsilat ve İadenin Toplam satışa Oranı", "Yüzde"}},
        {"tabAramaSorgulama", "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH",
         p({{"PLAKODU", pls}, {"BASTARIH", mart1}, {"BITTARIH", mart5}}),
         {"Cari Kodu", "Cari İsim", "Arama Zamanı", "Arama Kısıtı", "Sonuç"}},
        {"tabOnlineMusteri", "EXEC ap_OnlineMusteri :PLASIYERKODU,:COMPANY",
         p({{"PLASIYERKODU", pls}, {"COMPANY", QStringLiteral("Kestrava")}}),
         {"Cari Kodu", "Cari Adı", "İp Adresi", "Terminal", "Versiyon", "Sorgu Adedi",
          "Aktif Sure (dk)", "Bağlantı Başlangıcı", "Süre"}},
        {"tabPlasiyerIrsaliye", "EXEC ap_PlsIrsaliye :PLASIYERKODU", p({{"PLASIYERKODU", pls}}),
         {"Tarih", "Belge No", "Sevk Tipi", "Cari Kod", "Cari İsim", "Sevk No", "Kalem Adedi",
          "Genel toplam"}},
        {"tabSevkeHazir", "EXEC ap_SevkeHazirStok", {},
         sevkBasliklari + QStringList{"Durumu", "Bakiye", "Sipariş Miktarı", "Sevk Edilen",
                                      "Kalan Miktar", "Kalan Tutar"}},
        {"tabSevkEdilemeyen", "EXEC ap_SevkEdilemeyenStok", {},
         sevkBasliklari + QStringList{"Sipariş Miktarı", "Sevk Edilen", "Kalan Miktar",
                                      "Satıcı Siparişi", "Kalan Sip. Tutarı"}},
        {"tabTumPlsPrim", "EXEC ap_PlasiyerPrim :PLASIYERKODU,:BASLAMA,:BITIS",
         p({{"PLASIYERKODU", pls}, {"BASLAMA", mart1}, {"BITIS", mart5}}), primBasliklari},
        {"tabKritikStok", "EXEC ap_KritikStok", {},
         {"Stok Kodu", "Stok Adı", "Üretici Kodu", "Marka", "Kod 2", "Kod 3", "Giriş Mik.",
          "Çıkış Mik.", "Stok Bakiye", "Asgari Miktar", "Azami Miktar", "Müşteri Sipariş",
          "Satıcı Sipariş", "Liste Fiyatı", "Kampanya Fiyat", "Alış Fiyatı 1",
          "Alış Fiyatı 2"}},
        {"tabMarkaAnaliz", "EXEC ap_PlsMarkaAnaliz :PLASIYERKODU,:STARTMONTH,:ENDMONTH",
         p({{"PLASIYERKODU", pls}, {"STARTMONTH", 2}, {"ENDMONTH", 5}}),
         {"MARKA", "SATIŞ TUTARI"}},
    };
}

// Collects the caption of each column the model's columns() returns, in that order, for an exact
// list comparison.
QStringList basliklar(const GridModel &model)
{
    QStringList captions;
    for (const GridColumn &c : model.columns())
        captions << c.caption;
    return captions;
}

// The area of a sub-page: its page of pgcWorkArea and the tool-bar button that shows it.
QString alanButonu(const QString &tab)
{
    // Membership decides the area: a tab in neither list falls to btnPlasiyer, so a new stock or
    // support page must be added here too.
    static const QStringList stok = {"tabBugunGiren", "tabEnCokSatan", "tabMarkaSatis"};
    static const QStringList destek = {"tabSevkeHazir", "tabSevkEdilemeyen", "tabTumPlsPrim",
                                       "tabKritikStok", "tabMarkaAnaliz"};
    if (stok.contains(tab))
        return QStringLiteral("btnStok");
    return destek.contains(tab) ? QStringLiteral("btnSatisDestek")
                                : QStringLiteral("btnPlasiyer");
}

// Assumes the page sits in a QTabWidget's internal stacked widget, so its grandparent is the tab
// control; returns false when it is not a QTabWidget. The page must exist, since its parent is
// used without a check.
bool sekmeGorunur(TfrmListeMain &window, const QString &tab)
{
    QWidget *page = window.page(tab);
    auto *control = qobject_cast<QTabWidget *>(page->parentWidget()->parentWidget());
    return control && control->isTabVisible(control->indexOf(page));
}

// Every text stored in an XLSX file.
QString xlsxMetni(const QString &path)
{
    // An XLSX file is a zip of XML parts, so the script joins every .xml member's text and the
    // cell strings appear in the output. Waits at most 60 seconds; if python3 cannot run, the
    // result is empty, so contains checks fail and not-contains checks pass.
    QProcess reader;
    reader.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\n"
                                 "print(''.join(z.read(n).decode() for n in z.namelist() "
                                 "if n.endswith('.xml')))"),
                  path});
    reader.waitForFinished(60000);
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Registers itself as the save dialog while it lives and answers every file request with answer,
// so exports run without user input; the destructor removes the registration.
class AnsweringDialog : public ExcelSaveDialog
{
public:
    AnsweringDialog() { setExcelSaveDialog(this); }
    ~AnsweringDialog() override { setExcelSaveDialog(nullptr); }
    QString fileName(QWidget *, const QString &) override { return answer; }
    QString answer;
};

} // namespace

// Tests share one demo session and one list of sent statements; each test opens its own login and
// the session is closed after it.
class tst_Raporlar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pagesBuiltWhenFirstShown();
    void catalogueOnTheMainWindow_data();
    void catalogueOnTheMainWindow();
    void noButtonWithoutSession();
    void tenDayLimit();
    void withoutRepresentativeCodeEveryScopedPageRuns();
    void pickerPagesNeedAPick();
    void productActions();
    void premiumRowsOpenTheInvoice();
    void readyToShipOpensTheWaybillWindowAndReloads();
    void masterAndDetail();
    void exports();
    void defaultsAfterLogin();
    void waitWindowOnTheBrandPages();

private:
    void oturumAc(Rol rol);
    ReportPage &sayfa(const QString &tab);
    // False for a page whose tables are not in the stand-in yet.
    bool hazir(const QString &tab);
    void girdileriDoldur(ReportPage &page);

    // Created once in initTestCase, so every test uses the same demo database.
    std::unique_ptr<DemoOturumu> m_oturum;
    // Filled by the watcher in send order; tests clear it right before the clicks they check.
    QList<Gonderim> m_gonderilen;
};

void tst_Raporlar::initTestCase()
{
    // Built once for the whole run instead of in init, so the database is not set up again per
    // test.
    m_oturum = std::make_unique<DemoOturumu>(200);
}

void tst_Raporlar::init()
{
    // The watcher is static; setting it again here also undoes the one waitWindowOnTheBrandPages
    // installs.
    m_gonderilen.clear();
    ReportPage::setIzleyici([this](const QString &sql, const db::Params &params) {
        m_gonderilen.append({sql, params});
    });
}

void tst_Raporlar::cleanup()
{
    // Closing after each test lets the next oturumAc start from a new login.
    m_oturum->kapat();
}

void tst_Raporlar::oturumAc(Rol rol)
{
    // Hands the session the RaporKolonlariHazirla function so report columns can be prepared for
    // the opened window.
    SessionFeatures features;
    features.RaporKolonlariHazirla = RaporKolonlariHazirla;
    QString error;
    // Opens as the account with the error text shown if the login fails.
    QVERIFY2(m_oturum->bayiOlarakAc(bayi, 1, &error, features), qPrintable(error));
    TfrmListeMain &window = m_oturum->window();
    TProgramUser &user = *window.session().ProgramUser;
    // Every role gets "01" as the account's representative, which is the PLASIYERKODU value
    // katalog expects.
    user.CariPlasiyerKodu = QStringLiteral("01");
    if (rol != Rol::Bayi) {
        user.Plasiyermi = QStringLiteral("E");
        // Office users get code MERKEZ and type 2; representatives get PLS01 and type 1.
        user.PlasiyerKodu = rol == Rol::Ofis ? QStringLiteral("MERKEZ") : QStringLiteral("PLS01");
        user.KullaniciTipi = rol == Rol::Ofis ? 2 : 1;
    }
    // The start-up's steps that decide and fill the report pages.
    window.AyarlariYukle();
    window.AyarlariEkranaUygula();
    PlasiyerListeleriniYukle(window);
    // Only the account role loads permissions, which is what keeps the representative and support
    // areas hidden for it.
    if (rol == Rol::Bayi)
        window.YetkiYukle();
}

ReportPage &tst_Raporlar::sayfa(const QString &tab)
{
    // Looks the page up by its tab name; every caller passes a tab that has a report page.
    ReportPage *page = raporSayfasi(m_oturum->window(), tab);
    Q_ASSERT(page);
    return *page;
}

bool tst_Raporlar::hazir(const QString &tab)
{
    // Only these two pages depend on tables checked here; every other tab counts as ready.
    const QString table = tab == QLatin1String("tabPlsSanalPos")        ? QStringLiteral("tb_sanalposodeme")
                          : tab == QLatin1String("tabPlasiyerIrsaliye") ? QStringLiteral("TBLFATUIRS")
                                                                        : QString();
    if (table.isEmpty())
        return true;
    // Counts the name in both the main schema and the attached erp schema, so a table in either
    // makes the page ready.
    return m_oturum->db()
               .query(QStringLiteral("SELECT COUNT(*) FROM (SELECT name FROM sqlite_master "
                                     "UNION ALL SELECT name FROM erp.sqlite_master) "
                                     "WHERE name = :N"),
                      {{QStringLiteral("N"), table}})
               .value(0, 0)
               .toInt()
           > 0;
}

// Fills only the inputs the page has, so one helper serves every page in katalog.
void tst_Raporlar::girdileriDoldur(ReportPage &page)
{
    if (page.baslangic()) {
        page.baslangic()->setDate(mart1);
        page.bitis()->setDate(mart5);
    }
    if (page.basAy()) {
        // Month index 1 and index 4 send STARTMONTH 2 and ENDMONTH 5, as katalog expects.
        page.basAy()->setCurrentIndex(1);
        page.bitAy()->setCurrentIndex(4);
    }
    if (page.plasiyer())
        page.plasiyer()->setCurrentIndex(page.plasiyer()->findData(QStringLiteral("01")));
}

// Pages are built lazily: only the sub-page brought into view gets its ReportPage.
void tst_Raporlar::pagesBuiltWhenFirstShown()
{
    oturumAc(Rol::Ofis);
    TfrmListeMain &window = m_oturum->window();
    auto kuruldu = [&window](const char *tab) {
        return window.page(QLatin1String(tab))->findChild<ReportPage *>() != nullptr;
    };
    // Nothing is built with the window: a page when its sub-page first comes into view.
    QVERIFY(window.workArea()->findChildren<ReportPage *>().isEmpty());
    // Showing the stock area brings its first sub-page into view, which builds today's receipts
    // and runs it at once.
    window.showPage(QStringLiteral("tabStok"));
    QVERIFY(kuruldu("tabBugunGiren"));
    QCOMPARE(m_gonderilen.size(), 1); // and today's receipts ran at once
    QVERIFY(!kuruldu("tabEnCokSatan"));
    // Switching the stock tab control builds only the newly current page; the third stays unbuilt.
    window.pageControl(QStringLiteral("pgcStok"))
        ->setCurrentWidget(window.page(QStringLiteral("tabEnCokSatan")));
    QVERIFY(kuruldu("tabEnCokSatan"));
    QVERIFY(!kuruldu("tabMarkaSatis"));

    // A page built after the start-up gets what the start-up gave the others.
    window.showPage(QStringLiteral("tabTumPlsPrim"));
    QVERIFY(kuruldu("tabTumPlsPrim"));
    QVERIFY(!kuruldu("tabMarkaAnaliz"));
    ReportPage &prim = sayfa(QStringLiteral("tabTumPlsPrim"));
    // The late-built page still gets the picker list and the Jan 1 start date the start-up gave
    // the others.
    QVERIFY(prim.plasiyer()->count() >= 5);
    QCOMPARE(prim.plasiyer()->itemText(0), QStringLiteral("01"));
    QCOMPARE(prim.baslangic()->date(), QDate(QDate::currentDate().year(), 1, 1));
}

void tst_Raporlar::catalogueOnTheMainWindow_data()
{
    // The role is stored as an int and cast back to Rol in the test.
    QTest::addColumn<int>("rol");
    QTest::newRow("bayi") << int(Rol::Bayi);
    QTest::newRow("plasiyer") << int(Rol::Plasiyer);
    QTest::newRow("ofis") << int(Rol::Ofis);
}

void tst_Raporlar::catalogueOnTheMainWindow()
{
    QFETCH(int, rol);
    oturumAc(Rol(rol));
    TfrmListeMain &window = m_oturum->window();
    const QList<Sayfa> pages = katalog();
    // Every page in katalog must be on the window and no other.
    QCOMPARE(raporSayfalari(window).size(), pages.size());

    // The demo terminal may see both stock lists that its permissions govern.
    const QHash<QString, bool> alanlar = {
        {QStringLiteral("btnStok"), true},
        {QStringLiteral("btnPlasiyer"), Rol(rol) != Rol::Bayi},
        {QStringLiteral("btnSatisDestek"), Rol(rol) == Rol::Ofis},
    };
    for (const Sayfa &expected : pages) {
        const QString tab = QLatin1String(expected.tab);
        // Pages whose tables are not in the demo database are skipped.
        if (!hazir(tab))
            continue;
        const QString area = alanButonu(tab);
        // isVisibleTo checks against the window, so the result holds even though the window itself
        // is never shown.
        QCOMPARE(window.toolButton(area)->isVisibleTo(&window), alanlar.value(area));
        QVERIFY2(sekmeGorunur(window, tab), expected.tab);

        ReportPage &page = sayfa(tab);
        girdileriDoldur(page);
        // Cleared after the inputs are set so only what the click sends is compared.
        m_gonderilen.clear();
        page.buton()->click();
        QVERIFY2(!m_gonderilen.isEmpty(), expected.tab);
        // Only the first statement is compared; master and detail pages may send a second.
        QCOMPARE(m_gonderilen.first().sql, QString::fromUtf8(expected.statement));
        const db::Params &sent = m_gonderilen.first().params;
        QCOMPARE(sent.size(), expected.params.size());
        for (int i = 0; i < sent.size(); ++i) {
            QCOMPARE(sent[i].name, expected.params[i].first);
            QCOMPARE(sent[i].value, expected.params[i].second);
        }
        QCOMPARE(basliklar(*page.grid()->gridModel()), expected.captions);
        if (!expected.detailCaptions.isEmpty())
            QCOMPARE(basliklar(*page.detayGrid()->gridModel()), expected.detailCaptions);
    }

    // The stock area's exports and the received quantity are the representatives'.
    const bool plasiyer = Rol(rol) != Rol::Bayi;
    // The three stock exports are menu actions visible only to representatives.
    for (const char *entry : {"mmBugungiren", "mmEnCokSatan", "mmMarkaSatis"})
        QCOMPARE(window.findChild<QAction *>(QLatin1String(entry))->isVisible(), plasiyer);
    const GridModel &bugun = *sayfa(QStringLiteral("tabBugunGiren")).grid()->gridModel();
    // The received quantity column stays in the caption list but is visible only for
    // representatives.
    const int bakiye = bugun.columnIndex(QStringLiteral("grdBugunViewBugunMiktar"));
    QCOMPARE(bugun.column(bakiye).visible, plasiyer);
}

void tst_Raporlar::noButtonWithoutSession()
{
    oturumAc(Rol::Ofis);
    // With the session marked closed no button may send anything, on any page.
    m_oturum->session().SessionOpen = false;
    for (ReportPage *page : raporSayfalari(m_oturum->window()))
        page->buton()->click();
    QVERIFY(m_gonderilen.isEmpty());
}

void tst_Raporlar::tenDayLimit()
{
    // Records the messages shown instead of displaying them.
    RecordingPresenter presenter;
    oturumAc(Rol::Plasiyer);
    ReportPage &page = sayfa(QStringLiteral("tabBugunGiren"));
    page.baslangic()->setDate(QDate(2026, 3, 1));
    // 1 to 12 March is eleven days apart, over the limit: nothing is sent and one message with
    // code 1 is shown.
    page.bitis()->setDate(QDate(2026, 3, 12));
    page.buton()->click();
    QVERIFY(m_gonderilen.isEmpty());
    QCOMPARE(presenter.messages(),
             (QList<RecordingPresenter::Message>{
                 {QStringLiteral("En Fazla 10 Gün aralık sorgulayabilirsiniz..."), 1}}));
    // 1 to 11 March is exactly ten days apart, which is allowed, and no new message appears.
    page.bitis()->setDate(QDate(2026, 3, 11));
    page.buton()->click();
    QCOMPARE(m_gonderilen.size(), 1);
    QCOMPARE(presenter.messages().size(), 1);

    // Today's receipts show at once when the stock area is shown.
    page.baslangic()->setDate(QDate::currentDate());
    page.bitis()->setDate(QDate::currentDate());
    // Showing another area first makes the stock area come into view again, which reruns today's
    // receipts.
    m_oturum->window().showPage(QStringLiteral("tabArama"));
    m_oturum->window().showPage(QStringLiteral("tabStok"));
    QCOMPARE(m_gonderilen.size(), 2);
    // The demo data has receipts for today, so the rerun fills the grid.
    QVERIFY(page.grid()->gridModel()->rowCount() > 0);
}

void tst_Raporlar::withoutRepresentativeCodeEveryScopedPageRuns()
{
    oturumAc(Rol::Plasiyer);
    // With no representative code the scoped pages must still run, sending a null text.
    m_oturum->session().ProgramUser->CariPlasiyerKodu.clear();
    int scoped = 0;
    for (ReportPage *page : raporSayfalari(m_oturum->window())) {
        const db::Params params = page->parametreler();
        // A page is scoped when one of its parameters carries the representative code under either
        // name.
        const auto scope = std::find_if(params.cbegin(), params.cend(), [](const db::Param &p) {
            return p.name == QLatin1String("PLASIYERKODU") || p.name == QLatin1String("PLAKODU");
        });
        // Pages with a picker take the code from the picker, so they are not part of this check.
        if (scope == params.cend() || page->plasiyer())
            continue;
        if (!hazir(page->spec().tab))
            continue;
        ++scoped;
        girdileriDoldur(*page);
        // The whole year so far, so that pages with data return rows.
        if (page->baslangic()) {
            page->baslangic()->setDate(QDate(QDate::currentDate().year(), 1, 1));
            page->bitis()->setDate(QDate::currentDate());
        }
        m_gonderilen.clear();
        page->buton()->click();
        // A master page sends its detail statement only when the master returned rows; otherwise
        // one statement is sent.
        QCOMPARE(m_gonderilen.size(), page->detayGrid() && page->grid()->gridModel()->rowCount()
                                          ? 2
                                          : 1);
        // The scope parameter is first on every scoped page in katalog, so the first value is the
        // one checked.
        const QVariant sent = m_gonderilen.first().params.first().value;
        QVERIFY2(sent.isNull() && sent.typeId() == QMetaType::QString,
                 qPrintable(page->spec().tab));
    }
    // Eight scoped pages lack a picker; two of them count only when their tables are in the demo
    // database.
    QCOMPARE(scoped, 6 + int(hazir(QStringLiteral("tabPlsSanalPos")))
                         + int(hazir(QStringLiteral("tabPlasiyerIrsaliye"))));
    // Every account's orders this year.
    QVERIFY(sayfa(QStringLiteral("tabPlsSiparisAnaliz")).grid()->gridModel()->rowCount() > 0);
}

void tst_Raporlar::pickerPagesNeedAPick()
{
    oturumAc(Rol::Ofis);
    for (const char *tab : {"tabTumPlsPrim", "tabMarkaAnaliz"}) {
        ReportPage &page = sayfa(QLatin1String(tab));
        // Filled at start-up from the accounts' representatives, code as text and value.
        QComboBox *picker = page.plasiyer();
        // The picker shows each representative code as its text and as its data.
        QVERIFY(picker->count() >= 5);
        QCOMPARE(picker->itemText(0), QStringLiteral("01"));
        QCOMPARE(picker->itemData(0).toString(), QStringLiteral("01"));
        // With no choice the button sends nothing.
        picker->setCurrentIndex(-1);
        page.buton()->click();
        QVERIFY(m_gonderilen.isEmpty());
        picker->setCurrentIndex(1);
        page.buton()->click();
        QCOMPARE(m_gonderilen.size(), 1);
        // takeFirst also empties the list for the next page.
        QCOMPARE(m_gonderilen.takeFirst().params.first().value, QVariant(QStringLiteral("02")));
    }
}

void tst_Raporlar::productActions()
{
    RecordingPresenter presenter;
    // Every confirmation asked during the test is answered yes.
    presenter.setDefaultAnswer(true);
    oturumAc(Rol::Plasiyer);
    TfrmListeMain &window = m_oturum->window();
    ReportPage &page = sayfa(QStringLiteral("tabFiyatDegisen"));
    QStringList resimler;
    RaporAcicilari acicilar;
    // The picture opener records the product code instead of showing pictures.
    acicilar.resim = [&resimler](const QString &kod, const QString &) { resimler << kod; };
    acicilar.sepeteEkle = [&window](const QString &kod) { RaporSepeteEkle(window, kod); };
    page.setAcicilar(acicilar);
    // Thirty days instead of the default ten, so the results hold products both with and without
    // pictures.
    page.gun()->setValue(30);
    page.buton()->click();
    DataGrid *grid = page.grid();
    const GridModel &model = *grid->gridModel();
    int without = -1;
    int with = -1;
    for (int r = 0; r < model.rowCount(); ++r)
        (model.value(r, QStringLiteral("IMG")) == QLatin1String("1") ? with : without) = r;
    QVERIFY(without >= 0 && with >= 0);
    const int resim = model.columnIndex(QStringLiteral("grdFiyatDegisenViewResim"));

    // "Resim" of a product without pictures does nothing; with pictures it opens them.
    emit grid->doubleClicked(model.index(without, resim));
    QVERIFY(resimler.isEmpty());
    emit grid->doubleClicked(model.index(with, resim));
    QCOMPARE(resimler, QStringList{model.value(with, QStringLiteral("stok_kodu")).toString()});

    // Enter on the same row opens the add-to-basket dialog for it; the key goes no further.
    grid->setCurrentIndex(model.index(without, resim));
    QString opened;
    // The dialog is closed as soon as it opens, after its class name is noted.
    whenModalOpens([&opened](QWidget *modal) {
        opened = QLatin1String(modal->metaObject()->className());
        modal->close();
    });
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(opened, QStringLiteral("TfrmSiparisEkle"));
    // The basket dialog is fed through the session's stock info: the row's code and the list as
    // the source.
    QCOMPARE(window.session().StokBilgi->StokKodu,
             model.value(without, QStringLiteral("stok_kodu")).toString());
    QCOMPARE(window.session().StokBilgi->GonderimYeri, gonderimListe);
}

void tst_Raporlar::premiumRowsOpenTheInvoice()
{
    oturumAc(Rol::Plasiyer);
    ReportPage &page = sayfa(QStringLiteral("tabPlasiyerPrim"));
    QStringList invoices;
    RaporAcicilari acicilar;
    acicilar.faturaDetay = [&invoices](const QString &no, const QString &cari, const QDate &tarih,
                                       const QString &isim) {
        // Each invoice request must carry a valid date and a non-empty name.
        QVERIFY(tarih.isValid() && !isim.isEmpty());
        invoices << no + QLatin1Char('/') + cari;
    };
    page.setAcicilar(acicilar);
    page.buton()->click(); // this year: both kinds of rows
    const GridModel &model = *page.grid()->gridModel();
    QStringList expected;
    int others = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        // Only "Satis Prim" rows open an invoice; every other row is double-clicked too but must
        // open nothing.
        const bool sale = model.value(r, QStringLiteral("TIPI")) == QLatin1String("Satis Prim");
        if (sale)
            expected << model.value(r, QStringLiteral("BELGE_NO")).toString() + QLatin1Char('/')
                            + model.value(r, QStringLiteral("CARI_KOD")).toString();
        else
            ++others;
        emit page.grid()->doubleClicked(model.index(r, 2));
    }
    QVERIFY(!expected.isEmpty() && others > 0);
    // Invoices open in row order, as number and account joined by a slash.
    QCOMPARE(invoices, expected);
    // The footer sums the amounts and premiums.
    QCOMPARE(page.grid()->footer() != nullptr, true);
}

void tst_Raporlar::readyToShipOpensTheWaybillWindowAndReloads()
{
    RecordingPresenter presenter;
    oturumAc(Rol::Ofis);
    TfrmListeMain &window = m_oturum->window();
    // Hooks are on before the row is opened, so the test can see them turned off while the waybill
    // window is up and on again after.
    window.setModalHooks(true);
    ReportPage &page = sayfa(QStringLiteral("tabSevkeHazir"));
    page.buton()->click();
    const GridModel &model = *page.grid()->gridModel();
    QVERIFY(model.rowCount() > 0);
    // The account of the first row should appear in the waybill window.
    const QString cari = model.value(0, QStringLiteral("cari_kod")).toString();
    m_gonderilen.clear();

    // The waybill window, modal, with the row's account checked and its stock fetched, the
    // balance box cleared, the main window's modal hooks off meanwhile.
    bool seen = false;
    whenModalOpens([&](QWidget *modal) {
        auto *form = qobject_cast<TfrmSiparisBirlestirme *>(modal);
        if (form) {
            seen = true;
            QCOMPARE(form->windowTitle(), QStringLiteral("Sipariş Birleştirme"));
            QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("edtCariKodu"))->text(), cari);
            QVERIFY(!form->findChild<QCheckBox *>(QStringLiteral("chkBakiyeIslem"))->isChecked());
            QVERIFY(form->listeAcik());
            QVERIFY(form->grid()->gridModel()->rowCount() > 0);
            QVERIFY(!window.modalHooks());
        }
        // Every modal is closed, whatever its class, so the test never blocks.
        modal->close();
    });
    emit page.grid()->doubleClicked(model.index(0, 0));
    QVERIFY(seen);
    QVERIFY(window.modalHooks());
    // Then the list is reloaded.
    QCOMPARE(m_gonderilen.size(), 1);
    QCOMPARE(m_gonderilen.first().sql, QStringLiteral("EXEC ap_SevkeHazirStok"));

    // The other list: the lines that cannot ship have less stock than they need.
    ReportPage &cannot = sayfa(QStringLiteral("tabSevkEdilemeyen"));
    cannot.buton()->click();
    const GridModel &lines = *cannot.grid()->gridModel();
    QVERIFY(lines.rowCount() > 0);
    for (int r = 0; r < lines.rowCount(); ++r)
        QVERIFY(lines.value(r, QStringLiteral("KALANMIK")).toDouble() > 0);
}

void tst_Raporlar::masterAndDetail()
{
    oturumAc(Rol::Plasiyer);
    // No representative code, so orders of every account count.
    m_oturum->session().ProgramUser->CariPlasiyerKodu.clear();
    ReportPage &page = sayfa(QStringLiteral("tabPlsSiparisAnaliz"));
    // No order in that range: the detail is not asked for.
    page.baslangic()->setDate(QDate(2001, 1, 1));
    page.bitis()->setDate(QDate(2001, 12, 31));
    page.buton()->click();
    QCOMPARE(m_gonderilen.size(), 1);
    QCOMPARE(page.grid()->gridModel()->rowCount(), 0);
    QCOMPARE(page.detayGrid()->gridModel()->rowCount(), 0);

    page.baslangic()->setDate(QDate::currentDate().addYears(-1));
    page.bitis()->setDate(QDate::currentDate());
    m_gonderilen.clear();
    page.buton()->click();
    // With orders found, the detail statement follows with the same three parameters.
    QCOMPARE(m_gonderilen.size(), 2);
    QCOMPARE(m_gonderilen.last().sql,
             QStringLiteral("EXEC ap_SiparisAnalizDetay :PLASIYERKODU,:BASLANGIC,:BITIS"));
    QCOMPARE(m_gonderilen.last().params.size(), 3);
    // The detail follows the current order.
    const GridModel &orders = *page.grid()->gridModel();
    const GridModel &lines = *page.detayGrid()->gridModel();
    QVERIFY(orders.rowCount() > 1);
    for (int r = 0; r < orders.rowCount(); ++r) {
        // Changing the current order filters the detail grid to that order's lines, counted here
        // straight from tb_siparisdetay.
        page.grid()->setCurrentIndex(orders.index(r, 0));
        const QString order = orders.value(r, QStringLiteral("siparis_no")).toString();
        const int count = m_oturum->db()
                              .query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay "
                                                    "WHERE siparis_no = :N"),
                                     {{QStringLiteral("N"), order}})
                              .value(0, 0)
                              .toInt();
        QCOMPARE(lines.rowCount(), count);
        for (int l = 0; l < lines.rowCount(); ++l)
            QCOMPARE(lines.value(l, QStringLiteral("siparis_no")).toString(), order);
    }

    // The stock area's brand analysis: brands of the account with their products under them.
    ReportPage &marka = sayfa(QStringLiteral("tabMarkaSatis"));
    m_gonderilen.clear();
    marka.buton()->click();
    // The brand page sends the brand list and then the products under the brands.
    QCOMPARE(m_gonderilen.size(), 2);
    QVERIFY(marka.grid()->gridModel()->rowCount() > 0);
    QVERIFY(marka.detayGrid()->gridModel()->rowCount() > 0);
}

void tst_Raporlar::exports()
{
    // Skipped when the waybill tables are not in the demo database.
    if (!hazir(QStringLiteral("tabPlasiyerIrsaliye")))
        QSKIP("The waybill tables are not in the stand-in yet.");
    oturumAc(Rol::Plasiyer);
    QTemporaryDir dir;
    // Lives to the end of the test, so every export in it gets its file name from answer.
    AnsweringDialog dialog;

    // The premium menu over "Bekleyen İrsaliyeler" saves the waybill grid.
    ReportPage &prim = sayfa(QStringLiteral("tabPlasiyerPrim"));
    ReportPage &irsaliye = sayfa(QStringLiteral("tabPlasiyerIrsaliye"));
    // Both grids share the premium menu, yet each export must save only the grid the menu was used
    // on.
    QCOMPARE(irsaliye.grid()->contextMenu()->objectName(), QStringLiteral("pmPlsPrim"));
    QCOMPARE(prim.grid()->contextMenu()->objectName(), QStringLiteral("pmPlsPrim"));
    prim.buton()->click();
    irsaliye.buton()->click();
    QVERIFY(irsaliye.grid()->gridModel()->rowCount() > 0);
    // Given "irsaliye.xls", the export saves "irsaliye.xlsx".
    dialog.answer = dir.filePath(QStringLiteral("irsaliye.xls"));
    irsaliye.grid()->exportAction()->trigger();
    const QString saved = dir.filePath(QStringLiteral("irsaliye.xlsx"));
    QVERIFY(QFile::exists(saved));
    const QString text = xlsxMetni(saved);
    QVERIFY(text.contains(
        irsaliye.grid()->gridModel()->value(0, QStringLiteral("FATIRS_NO")).toString()));
    // The first premium row's document number must not be in the waybill file.
    QVERIFY(!text.contains(prim.grid()->gridModel()->value(0, QStringLiteral("BELGE_NO")).toString()));

    // The order analysis writes every field of the view the menu was opened on.
    ReportPage &analiz = sayfa(QStringLiteral("tabPlsSiparisAnaliz"));
    // Only the start moves back a year; the end stays at its default of today.
    analiz.baslangic()->setDate(QDate::currentDate().addYears(-1));
    analiz.buton()->click();
    dialog.answer = dir.filePath(QStringLiteral("detay.xls"));
    analiz.detayGrid()->exportAction()->trigger();
    const QString detail = xlsxMetni(dir.filePath(QStringLiteral("detay.xlsx")));
    QVERIFY(detail.contains(QStringLiteral("Gönderen")));
    // The detail file holds detail captions and none of the master's.
    QVERIFY(!detail.contains(QStringLiteral("Sevk Firma")));
    // Every line of the result, not only the current order's.
    const GridModel &lines = *analiz.detayGrid()->gridModel();
    // The detail grid shows only the current order's lines, fewer than its data rows, yet the file
    // holds every data row's first field.
    QVERIFY(lines.rowCount() < lines.dataRowCount());
    for (int row = 0; row < lines.dataRowCount(); ++row)
        QVERIFY(detail.contains(lines.dataValue(row, 0).toString()));

    // Pages without an export have no menu.
    for (const char *tab : {"tabFiyatDegisen", "tabPlsSanalPos", "tabTahsilatAnalizi",
                            "tabOnlineMusteri"}) {
        DataGrid *grid = sayfa(QLatin1String(tab)).grid();
        // Pages without an export have no context menu and a hidden export action.
        QCOMPARE(grid->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(!grid->exportAction()->isVisible());
    }
}

void tst_Raporlar::defaultsAfterLogin()
{
    oturumAc(Rol::Ofis);
    const QDate today = QDate::currentDate();
    const QDate janFirst(today.year(), 1, 1);
    const QDate decLast(today.year(), 12, 31);
    // These pages default to the whole current year.
    for (const char *tab : {"tabPlasiyerPrim", "tabTumPlsPrim", "tabAramaSorgulama"}) {
        QCOMPARE(sayfa(QLatin1String(tab)).baslangic()->date(), janFirst);
        QCOMPARE(sayfa(QLatin1String(tab)).bitis()->date(), decLast);
    }
    // These pages default to today alone.
    for (const char *tab : {"tabBugunGiren", "tabPlsSiparisAnaliz", "tabPlsSanalPos"}) {
        QCOMPARE(sayfa(QLatin1String(tab)).baslangic()->date(), today);
        QCOMPARE(sayfa(QLatin1String(tab)).bitis()->date(), today);
    }
    ReportPage &marka = sayfa(QStringLiteral("tabPlsMarkaAnaliz"));
    // The month pickers hold twelve months, from the first to the last.
    QCOMPARE(marka.basAy()->currentText(), QStringLiteral("Ocak"));
    QCOMPARE(marka.bitAy()->currentText(), QStringLiteral("Aralık"));
    QCOMPARE(marka.basAy()->count(), 12);
    QCOMPARE(sayfa(QStringLiteral("tabHareketsizStok")).gun()->value(), 30);
    QCOMPARE(sayfa(QStringLiteral("tabFiyatDegisen")).gun()->value(), 10);
}

void tst_Raporlar::waitWindowOnTheBrandPages()
{
    oturumAc(Rol::Plasiyer);
    QHash<QString, bool> shown;
    bool fail = false;
    // Replaces the watcher: for "EXEC ap_X :A" the second word "ap_X" is recorded with whether the
    // wait window was visible at send time.
    ReportPage::setIzleyici([&shown, &fail](const QString &sql, const db::Params &) {
        TfrmPreloader *wait = TfrmPreloader::instance();
        shown[sql.section(QLatin1Char(' '), 1, 1)] = wait && wait->isVisible();
        if (fail)
            throw std::runtime_error("bağlantı koptu");
    });
    // Getir is called directly, without the buttons.
    for (const char *tab : {"tabMarkaSatis", "tabPlsMarkaAnaliz", "tabPlsSiparisAnaliz"})
        sayfa(QLatin1String(tab)).Getir();
    QCOMPARE(shown.value(QStringLiteral("ap_CariMarkaAnaliz")), true);
    QCOMPARE(shown.value(QStringLiteral("ap_PlsMarkaAnaliz")), true);
    // The brand pages show the wait window while sending; the order analysis does not.
    QCOMPARE(shown.value(QStringLiteral("ap_SiparisAnaliz")), false);
    QVERIFY(!TfrmPreloader::instance()->isVisible());

    // An error reaches the caller and the wait window is gone.
    fail = true;
    // The thrown error passes out of Getir to the caller, and the wait window is hidden even so.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             sayfa(QStringLiteral("tabPlsMarkaAnaliz")).Getir());
    QVERIFY(!TfrmPreloader::instance()->isVisible());
}

QTEST_MAIN(tst_Raporlar)
#include "tst_raporlar.moc"
