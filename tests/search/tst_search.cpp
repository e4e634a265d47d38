// The search page: the criteria and their parameters, the rule of at least one criterion, the
// messages, the history, "Temizle", the search log, and real searches through the page on a
// small demo database.

#include "app/sessionwiring.h"
#include "catalogue/aramakriterleri.h"
#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "core/common/globalnew.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

// Checks the product-search module in two layers: first the pure helpers that turn search criteria
// into procedure parameters, decide whether any criterion is set, build log and not-found texts
// and cycle the history, each checked row by row from data tables. Then the search page itself is
// driven on a demo database, clicking and typing as a user would, and the outcome is checked
// through the grid model, the recorded messages and the TB_ARAMA log table. One demo session lives
// for the whole run. Before each test, init logs in as the dealer, loads the pick lists, empties
// the log and installs a quiet presenter, and cleanup closes the window again. The metatype
// declaration lets AramaKriterleri values travel through QTest data columns.
Q_DECLARE_METATYPE(AramaKriterleri)

namespace {

// Caution text expected, character for character, when a search is started with no criterion set.
const QString kriterYok = QStringLiteral("En az bir kriter seçmelisiniz...");
// Message expected when a dealer without the search right starts a search.
const QString yetkiYok = QStringLiteral("Arama yapma yetkiniz bulunmamaktadır");
// Account the session logs in with; it is also expected back in the CARIKOD parameter and the
// KULLID log column.
const QString dealerCode = QStringLiteral("120.34.001");

// Returns the value of the first parameter with that name by a linear scan, so a repeated name
// would show only its first value.
QVariant paramValue(const db::Params &params, const QString &name)
{
    for (const db::Param &p : params) {
        if (p.name == name)
            return p.value;
    }
    // An absent name yields this marker string, so the failure output shows it as a distinct value
    // rather than an invalid QVariant.
    return QVariant(QStringLiteral("<missing>"));
}

// Shorthand for a pick-list choice; the arguments are index, code and display text, in the
// struct's field order.
KodSecimi kod(int index, const QString &code, const QString &text)
{
    return KodSecimi{index, code, text};
}

} // namespace

// Data-driven tests come first, then the page tests; all page access goes through helpers that
// look widgets up by object name.
class tst_Search : public QObject
{
    Q_OBJECT

private slots:
    // initTestCase and cleanupTestCase run once around the whole class, while init and cleanup run
    // around every test function and every data row.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Without pixels.
    void parameters_data();
    void parameters();
    void parameterOrder();
    void atLeastOneCriterion_data();
    void atLeastOneCriterion();
    void logText_data();
    void logText();
    void notFoundMessage_data();
    void notFoundMessage();
    void historyCycle();

    // The page on the demo database.
    void pickLists();
    void noCriterionShowsCautionAndRunsNothing();
    void searchRight_data();
    void searchRight();
    void searchByCodeFindsTheProduct();
    void longPasteIsCut();
    void searchBySupplierListsOnlyItsProducts();
    void blankStockStatusIsACriterion();
    void notFoundShowsTheMessage();
    void searchLogRow();
    void resultLimit_data();
    void resultLimit();
    void historyBackOnThePage();
    void f3Clears();
    void equivalentsSearchKeepsNoHistory();
    void viewToggleWithoutCriteria();
    void viewToggleSwitchesProcedure();
    void enterOnGridAsksForTheBasket();
    void accountChangeRerunsOrClears();
    void headerHints_data();
    void headerHints();

private:
    // Resolved from the session window on every call, so a page rebuilt by a later init is always
    // the one reached.
    TAramaSayfasi &page() { return aramaSayfasi(m_oturum->window()); }
    // findChild returns nullptr when no child has that name and callers use the result directly,
    // so these names must match the page's object names exactly.
    QLineEdit *edit(const QString &name) { return page().findChild<QLineEdit *>(name); }
    QComboBox *combo(const QString &name) { return page().findChild<QComboBox *>(name); }
    QCheckBox *check(const QString &name) { return page().findChild<QCheckBox *>(name); }
    QPushButton *button(const QString &name) { return page().findChild<QPushButton *>(name); }
    // Clicks the real button, so the page runs the same path a user's click would.
    void clickBul() { QTest::mouseClick(button(QStringLiteral("btnArama")), Qt::LeftButton); }
    // Collects one field for every model row, as strings in row order, so whole result lists can
    // be compared or searched.
    QStringList gridColumn(const QString &field)
    {
        QStringList values;
        GridModel *model = page().model();
        for (int r = 0; r < model->rowCount(); ++r)
            values << model->value(r, field).toString();
        return values;
    }
    // Each search that actually runs adds one TB_ARAMA row; init empties the table, so the count
    // equals the number of searches run in the current test.
    int logRows()
    {
        return m_oturum->db()
            .query(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA"))
            .value(0, 0)
            .toInt();
    }

    // Created once in initTestCase and shared by every test; per-test state is rebuilt by init.
    std::unique_ptr<DemoOturumu> m_oturum;
    // No modal message window may block a test; tests that read messages install their own.
    std::unique_ptr<RecordingPresenter> m_quiet;
};

// Builds the demo session and its database once for all tests.
void tst_Search::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(60);
}

// Destroys the session before the test application shuts down.
void tst_Search::cleanupTestCase()
{
    m_oturum.reset();
}

void tst_Search::init()
{
    // The main window with only the search page's steps; the dealer is "logged in" by hand.
    SessionFeatures features;
    // Only the search page's steps are wired; every other feature is left at its default.
    features.AramaGecmisiSifirla = AramaGecmisiSifirla;
    features.AramaListeleri = AramaListeleriniYukle;
    features.AramaTemizle = AramaTemizle;
    features.AramaKriteriVar = AramaKriteriVar;
    features.AramaTekrarla = AramaTekrarla;
    QString error;
    // Stops the test with the login error text if the dealer session cannot be opened.
    QVERIFY2(m_oturum->bayiOlarakAc(dealerCode, 1, &error, features), qPrintable(error));
    // Fills the pick lists explicitly; pickLists and the combo-driven tests rely on these entries
    // being present.
    AramaListeleriniYukle(m_oturum->window());
    // Empties the search log so logRows starts at zero in every test.
    m_oturum->db().execute(QStringLiteral("DELETE FROM TB_ARAMA"));
    m_quiet = std::make_unique<RecordingPresenter>();
}

// Drops the quiet presenter and closes the window, so the next init starts from a fresh login.
void tst_Search::cleanup()
{
    m_quiet.reset();
    m_oturum->kapat();
}

// --- Criteria to parameters ------------------------------------------------------------------

void tst_Search::parameters_data()
{
    // Each row holds one criteria set, the representative flag, one parameter name and its
    // expected value, so a failing row names exactly one parameter.
    QTest::addColumn<AramaKriterleri>("kriterler");
    QTest::addColumn<bool>("representative");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QVariant>("expected");

    // Only the quick text is set, so the rows built from it also check the defaults: CARIKOD comes
    // from the user, ISPLASIYER from the flag, and an unset category or stock status becomes an
    // empty string.
    AramaKriterleri text;
    text.hizliArama = QStringLiteral("FİLTRE");
    QTest::newRow("text") << text << false << "METIN" << QVariant(QStringLiteral("FİLTRE"));
    QTest::newRow("account") << text << false << "CARIKOD" << QVariant(dealerCode);
    QTest::newRow("dealer") << text << false << "ISPLASIYER" << QVariant(false);
    QTest::newRow("representative") << text << true << "ISPLASIYER" << QVariant(true);
    QTest::newRow("no category") << text << false << "ANAGRUP" << QVariant(QString());
    QTest::newRow("no stock status") << text << false << "STOKDURUM" << QVariant(QString());

    AramaKriterleri ana;
    ana.ana = kod(2, QStringLiteral("03"), QStringLiteral("Fren"));
    // A main category code matches as a prefix: "03" becomes "03%".
    QTest::newRow("main category by prefix")
        << ana << false << "ANAGRUP" << QVariant(QStringLiteral("03%"));
    AramaKriterleri isaretli;
    isaretli.ana = kod(2, QStringLiteral("0_3%["), QStringLiteral("Fren"));
    // Worked example: in "0_3%[" each of the signs _, % and [ is wrapped in brackets, giving
    // "0[_]3[%][[]", and the prefix % is then appended.
    QTest::newRow("signs in the main category match themselves")
        << isaretli << false << "ANAGRUP" << QVariant(QStringLiteral("0[_]3[%][[]%"));
    AramaKriterleri blankAna;
    blankAna.ana = kod(0, QString(), QString());
    // The blank item, index 0 with an empty code, gives an empty string rather than a lone "%".
    QTest::newRow("main blank item") << blankAna << false << "ANAGRUP" << QVariant(QString());

    AramaKriterleri alt;
    alt.alt1 = kod(0, QStringLiteral("0301"), QStringLiteral("Balata"));
    alt.alt2 = kod(1, QStringLiteral("X2"), QStringLiteral("İkinci"));
    QTest::newRow("sub-category 1")
        << alt << false << "ALTGRUP1" << QVariant(QStringLiteral("0301"));
    QTest::newRow("sub-category 2") << alt << false << "ALTGRUP2" << QVariant(QStringLiteral("X2"));

    // The blank stock status carries a single space as its code, and that space is passed through
    // unchanged, unlike the blank main item.
    AramaKriterleri blankDurum;
    blankDurum.durum = kod(0, QStringLiteral(" "), QString());
    QTest::newRow("blank stock status")
        << blankDurum << false << "STOKDURUM" << QVariant(QStringLiteral(" "));
    AramaKriterleri durum;
    durum.durum = kod(3, QStringLiteral("S3"), QStringLiteral("Tedarik Sürecinde"));
    QTest::newRow("stock status") << durum << false << "STOKDURUM"
                                  << QVariant(QStringLiteral("S3"));

    // Text criteria are passed verbatim, the complementary list included; kampanya maps to
    // KMP=true, while yeni keeps its default and gives YENI=false.
    AramaKriterleri rest;
    rest.marka = QStringLiteral("BOSCH");
    rest.aracMarka = QStringLiteral("FIAT");
    rest.aracModel = QStringLiteral("DOBLO");
    rest.muadil = QStringLiteral("17");
    rest.tamamlayici = QStringLiteral(" ('A-1','B-2')");
    rest.kampanya = true;
    QTest::newRow("supplier") << rest << false << "MARKA" << QVariant(QStringLiteral("BOSCH"));
    QTest::newRow("make") << rest << false << "ARACMARKA" << QVariant(QStringLiteral("FIAT"));
    QTest::newRow("model") << rest << false << "ARACMODEL" << QVariant(QStringLiteral("DOBLO"));
    QTest::newRow("equivalents") << rest << false << "MUADIL" << QVariant(QStringLiteral("17"));
    QTest::newRow("complementary")
        << rest << false << "TAMAMLAYICI" << QVariant(QStringLiteral(" ('A-1','B-2')"));
    QTest::newRow("campaign") << rest << false << "KMP" << QVariant(true);
    QTest::newRow("not new") << rest << false << "YENI" << QVariant(false);
}

// The user carries only the account and the representative mark, "E" for a representative and "H"
// for a dealer.
void tst_Search::parameters()
{
    QFETCH(AramaKriterleri, kriterler);
    QFETCH(bool, representative);
    QFETCH(QString, param);
    QFETCH(QVariant, expected);
    TProgramUser user;
    user.CariKodu = dealerCode;
    user.Plasiyermi = representative ? QStringLiteral("E") : QStringLiteral("H");
    QCOMPARE(paramValue(aramaParametreleri(kriterler, user), param), expected);
}

// With default criteria and user, the fourteen parameters must come out in this fixed order, and
// the EXEC command must name the same placeholders in the same order after the procedure.
void tst_Search::parameterOrder()
{
    QStringList names;
    for (const db::Param &p : aramaParametreleri(AramaKriterleri(), TProgramUser()))
        names << p.name;
    QCOMPARE(names.join(QLatin1Char(',')),
             QStringLiteral("METIN,MARKA,CARIKOD,ANAGRUP,ALTGRUP1,ALTGRUP2,ARACMARKA,ARACMODEL,"
                            "MUADIL,TAMAMLAYICI,STOKDURUM,KMP,YENI,ISPLASIYER"));
    QCOMPARE(aramaKomutu(QStringLiteral("ap_ListeNew")),
             QStringLiteral("EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD,:ANAGRUP,:ALTGRUP1,"
                            ":ALTGRUP2,:ARACMARKA,:ARACMODEL,:MUADIL,:TAMAMLAYICI,:STOKDURUM,"
                            ":KMP,:YENI,:ISPLASIYER"));
}

// One row with nothing set expects false; each helper row sets exactly one field and expects true.
void tst_Search::atLeastOneCriterion_data()
{
    QTest::addColumn<AramaKriterleri>("kriterler");
    QTest::addColumn<bool>("expected");
    QTest::newRow("nothing") << AramaKriterleri() << false;
    AramaKriterleri k;
    // Starts from default criteria, applies a single setter and records the row as true.
    auto row = [](const char *name, auto set) {
        AramaKriterleri one;
        set(one);
        QTest::newRow(name) << one << true;
    };
    row("text", [](AramaKriterleri &x) { x.hizliArama = QStringLiteral("A"); });
    row("supplier", [](AramaKriterleri &x) { x.marka = QStringLiteral("A"); });
    row("main", [](AramaKriterleri &x) { x.ana = kod(1, QStringLiteral("01"), "Motor"); });
    row("sub 1", [](AramaKriterleri &x) { x.alt1 = kod(0, QStringLiteral("1"), "Alt"); });
    row("sub 2", [](AramaKriterleri &x) { x.alt2 = kod(0, QStringLiteral("1"), "Alt"); });
    row("make", [](AramaKriterleri &x) { x.aracMarka = QStringLiteral("FIAT"); });
    row("model", [](AramaKriterleri &x) { x.aracModel = QStringLiteral("DOBLO"); });
    row("equivalents", [](AramaKriterleri &x) { x.muadil = QStringLiteral("3"); });
    row("complementary", [](AramaKriterleri &x) { x.tamamlayici = QStringLiteral(" ('A')"); });
    // The blank stock item, code " ", counts as a criterion on its own.
    row("blank stock item", [](AramaKriterleri &x) { x.durum = kod(0, " ", QString()); });
    row("campaign", [](AramaKriterleri &x) { x.kampanya = true; });
    row("new", [](AramaKriterleri &x) { x.yeni = true; });
    row("spare", [](AramaKriterleri &x) { x.ldYedek = true; });
    row("part number", [](AramaKriterleri &x) { x.orjinalKodu = QStringLiteral("X"); });
    row("group code", [](AramaKriterleri &x) { x.grupKodu = QStringLiteral("E"); });
    // A blank main item alone does not count, unlike the blank stock item.
    AramaKriterleri blankMain;
    blankMain.ana = kod(0, QString(), QString());
    QTest::newRow("main blank item only") << blankMain << false;
}

void tst_Search::atLeastOneCriterion()
{
    QFETCH(AramaKriterleri, kriterler);
    QFETCH(bool, expected);
    QCOMPARE(kriterVar(kriterler), expected);
}

// Log entries read "[label]->{value} " with a trailing space; true flags are written as x, and
// pick-list values use their display text, not their code.
void tst_Search::logText_data()
{
    QTest::addColumn<AramaKriterleri>("kriterler");
    QTest::addColumn<QString>("expected");
    AramaKriterleri example;
    example.hizliArama = QStringLiteral("FILTRE");
    example.kampanya = true;
    QTest::newRow("text and campaign")
        << example << QStringLiteral("[Hızlı Arama]->{FILTRE} [Kampanya]->{x} ");
    AramaKriterleri all;
    all.hizliArama = QStringLiteral("T");
    all.aracMarka = QStringLiteral("FIAT");
    all.aracModel = QStringLiteral("DOBLO");
    all.durum = kod(1, QStringLiteral("S1"), QStringLiteral("Var"));
    all.marka = QStringLiteral("BOSCH");
    all.ana = kod(1, QStringLiteral("01"), QStringLiteral("Motor"));
    all.alt1 = kod(0, QStringLiteral("0101"), QStringLiteral("Piston"));
    all.alt2 = kod(0, QStringLiteral("Z"), QStringLiteral("Zet"));
    all.yeni = true;
    all.muadil = QStringLiteral("12");
    all.orjinalKodu = QStringLiteral("OK1");
    all.grupKodu = QStringLiteral("G1");
    // Labels appear in this fixed order regardless of the order the fields were set.
    QTest::newRow("every criterion in order")
        << all
        << QStringLiteral("[Hızlı Arama]->{T} [Araç Marka]->{FIAT} [Araç Model]->{DOBLO} "
                          "[Stok Durumu]->{Var} [Tedarikçi]->{BOSCH} [Ana Ürün Grubu]->{Motor} "
                          "[Alt Ürün Grubu 1]->{Piston} [Alt Ürün Grubu 2]->{Zet} [Yeni]->{x} "
                          "[Muadil]->{12} [Orjinal Kodu]->{OK1} [Grup Kodu]->{G1} ");
    // The blank stock item counts as a criterion but adds nothing to the log text.
    AramaKriterleri blank;
    blank.durum = kod(0, QStringLiteral(" "), QString());
    QTest::newRow("blank stock item is not logged") << blank << QString();
}

void tst_Search::logText()
{
    QFETCH(AramaKriterleri, kriterler);
    QFETCH(QString, expected);
    QCOMPARE(kriterMetni(kriterler), expected);
}

// Only supplier, campaign, text and new add to the not-found message; the double spaces and the
// trailing ".. " belong to the expected text.
void tst_Search::notFoundMessage_data()
{
    QTest::addColumn<AramaKriterleri>("kriterler");
    QTest::addColumn<QString>("expected");
    AramaKriterleri full;
    full.marka = QStringLiteral("X");
    full.kampanya = true;
    full.hizliArama = QStringLiteral("Y");
    QTest::newRow("supplier, campaign, text")
        << full << QStringLiteral("X Markalı  Kampanyalı  Y aramalı  ürün bulunamadı.. ");
    AramaKriterleri yeni;
    yeni.yeni = true;
    QTest::newRow("new") << yeni << QStringLiteral(" Yeni  ürün bulunamadı.. ");
    AramaKriterleri category;
    category.ana = kod(1, QStringLiteral("01"), QStringLiteral("Motor"));
    category.aracMarka = QStringLiteral("FIAT");
    // Category and make alone produce an empty message.
    QTest::newRow("category and make say nothing") << category << QString();
}

void tst_Search::notFoundMessage()
{
    QFETCH(AramaKriterleri, kriterler);
    QFETCH(QString, expected);
    QCOMPARE(bulunamadiMesaji(kriterler), expected);
}

// Five entries go in and sifirla is then called; repeated geri calls walk cursors 3, 2, 1, 0 and
// wrap back to 3, so four slots exist, the newest at index 3, and the oldest entry "A" is dropped.
void tst_Search::historyCycle()
{
    AramaGecmisi gecmis;
    for (const char *text : {"A", "B", "C", "D", "E"}) {
        AramaGecmisKaydi kayit;
        kayit.hizliArama = QString::fromLatin1(text);
        gecmis.ekle(kayit);
    }
    gecmis.sifirla();
    QStringList seen;
    QList<int> cursors;
    for (int i = 0; i < 5; ++i) {
        seen << gecmis.geri().hizliArama;
        cursors << gecmis.cursor();
    }
    QCOMPARE(cursors, QList<int>({3, 2, 1, 0, 3}));
    QCOMPARE(seen, QStringList({"E", "D", "C", "B", "E"})); // "A" fell out
}

// --- The page -------------------------------------------------------------------------------

void tst_Search::pickLists()
{
    const int brands =
        m_oturum->db().query(QStringLiteral("SELECT COUNT(*) FROM tb_marka")).value(0, 0).toInt();
    QVERIFY(brands > 0);
    QCOMPARE(combo(QStringLiteral("cmbMarka"))->count(), brands + 1);
    QCOMPARE(combo(QStringLiteral("cmbMarka"))->itemText(0), QString());
    QCOMPARE(combo(QStringLiteral("cmbMarka"))->currentText(), QString());

    // The main category starts with no selection; choosing item 1 fills cmbAlt1 from
    // ap_AltKategori with that item's code plus "%".
    QComboBox *ana = combo(QStringLiteral("cmbAna"));
    QVERIFY(ana->count() > 1);
    QCOMPARE(ana->currentIndex(), -1);
    ana->setCurrentIndex(1);
    const QString code = ana->itemData(1).toString();
    QComboBox *alt1 = combo(QStringLiteral("cmbAlt1"));
    const db::ResultSet expected = m_oturum->db().query(QStringLiteral("EXEC ap_AltKategori :KOD"),
                                                        {{QStringLiteral("KOD"), code + "%"}});
    QCOMPARE(alt1->count(), expected.rowCount());
    QCOMPARE(alt1->currentIndex(), -1);

    // Choosing a make fills cmbModel from ap_AracModel, in the procedure's row order.
    QComboBox *make = combo(QStringLiteral("cmbAracMarka"));
    QVERIFY(make->count() > 1);
    make->setCurrentIndex(1);
    QComboBox *model = combo(QStringLiteral("cmbModel"));
    const db::ResultSet models = m_oturum->db().query(
        QStringLiteral("EXEC ap_AracModel :MARKA"), {{QStringLiteral("MARKA"), make->itemText(1)}});
    QVERIFY(models.rowCount() > 0);
    QCOMPARE(model->count(), models.rowCount());
    QCOMPARE(model->itemText(0), models.value(0, 0).toString());

    // After "Temizle" both dependent lists stay empty until their parents are chosen again.
    page().Temizle();
    QCOMPARE(alt1->count(), 0);
    QCOMPARE(model->count(), 0);
    QCOMPARE(make->currentIndex(), -1);
}

// With nothing set, the click shows the caution once, writes no log row and leaves the button
// enabled.
void tst_Search::noCriterionShowsCautionAndRunsNothing()
{
    RecordingPresenter presenter;
    clickBul();
    QCOMPARE(presenter.messages(), QList<RecordingPresenter::Message>({{kriterYok, 1}}));
    QCOMPARE(logRows(), 0);
    QVERIFY(button(QStringLiteral("btnArama"))->isEnabled());
}

// A dealer needs the search right; a representative's search runs even when that flag is false.
void tst_Search::searchRight_data()
{
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<bool>("right");
    QTest::addColumn<bool>("runs");
    QTest::newRow("dealer without the right") << "H" << false << false;
    QTest::newRow("dealer with the right") << "H" << true << true;
    QTest::newRow("representative without the dealer right") << "E" << false << true;
}

void tst_Search::searchRight()
{
    QFETCH(QString, plasiyermi);
    QFETCH(bool, right);
    QFETCH(bool, runs);
    // Changes the live session's user object directly, before the click reads it.
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = plasiyermi;
    user.PlasiyerKodu = QStringLiteral("P01");
    user.Aramayapsin = right;
    RecordingPresenter presenter;
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    clickBul();
    if (runs) {
        QVERIFY(!presenter.texts().contains(yetkiYok));
        QCOMPARE(logRows(), 1);
    } else {
        QCOMPARE(presenter.messages(), QList<RecordingPresenter::Message>({{yetkiYok, 1}}));
        QCOMPARE(logRows(), 0);
    }
}

// OFFSET 7 skips the first seven codes, so the eighth product in code order is used.
void tst_Search::searchByCodeFindsTheProduct()
{
    const db::ResultSet product = m_oturum->db().query(
        QStringLiteral("SELECT STOK_KODU, STOK_ADI FROM tb_stoksabit ORDER BY STOK_KODU LIMIT 1 "
                       "OFFSET 7"));
    const QString code = product.value(0, 0).toString();
    RecordingPresenter presenter;
    // Typed lowercase text is shown upper-cased by Turkish rules, so for example "i" becomes "İ".
    QTest::keyClicks(edit(QStringLiteral("edtHizliArama")), code.toLower());
    QCOMPARE(edit(QStringLiteral("edtHizliArama"))->text(),
             QLocale(QLocale::Turkish).toUpper(code.toLower()));
    // The exact code is then set directly, because Turkish upper-casing can change letters and the
    // product might no longer match.
    edit(QStringLiteral("edtHizliArama"))->setText(code);
    clickBul();
    // On failure, any shown messages are printed joined by '|'.
    QVERIFY2(presenter.messages().isEmpty(), qPrintable(presenter.texts().join('|')));
    QVERIFY(gridColumn(QStringLiteral("stok_kodu")).contains(code));
    const int row = int(gridColumn(QStringLiteral("stok_kodu")).indexOf(code));
    QCOMPARE(page().model()->value(row, QStringLiteral("stok_adi")).toString(),
             product.value(0, 1).toString());
    // The result stays on the search tab.
    QCOMPARE(m_oturum->window().currentPageName(), QStringLiteral("tabArama"));
}

void tst_Search::longPasteIsCut()
{
    // 30,000 pasted characters: the box keeps the first 100, upper case as typed text.
    QLineEdit *box = edit(QStringLiteral("edtHizliArama"));
    box->clear();
    // Pasting 30000 characters checks that the box both truncates and upper-cases pasted text.
    QApplication::clipboard()->setText(QString(30000, u'a'));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), QString(100, u'A'));
    box->clear();
}

void tst_Search::searchBySupplierListsOnlyItsProducts()
{
    // The supplier with the most products is chosen, so the result grid is not empty.
    const QString brand =
        m_oturum->db()
            .query(QStringLiteral(
                "SELECT MARKA FROM tb_stoksabit GROUP BY MARKA ORDER BY COUNT(*) DESC LIMIT 1"))
            .value(0, 0)
            .toString();
    QComboBox *marka = combo(QStringLiteral("cmbMarka"));
    // MatchFixedString matches case-insensitively; the next check rules out both -1 (not found)
    // and 0 (the blank item).
    marka->setCurrentIndex(marka->findText(brand, Qt::MatchFixedString));
    QVERIFY(marka->currentIndex() > 0);
    clickBul();
    const QStringList brands = gridColumn(QStringLiteral("Marka"));
    QVERIFY(!brands.isEmpty());
    // Compared upper-cased, since the grid and the query may spell the supplier in different case.
    for (const QString &b : brands)
        QCOMPARE(b.toUpper(), brand.toUpper());
}

void tst_Search::blankStockStatusIsACriterion()
{
    RecordingPresenter presenter;
    // Item 0 of cmbDurum is the blank stock item, which alone is enough to run a search.
    combo(QStringLiteral("cmbDurum"))->setCurrentIndex(0);
    clickBul();
    QVERIFY(!presenter.texts().contains(kriterYok));
    QCOMPARE(logRows(), 1);
    QVERIFY(page().model()->rowCount() > 0);
}

void tst_Search::notFoundShowsTheMessage()
{
    RecordingPresenter presenter;
    // Item 1 is the first real supplier after the blank item; its text is needed to build the
    // expected message.
    const QString brand = combo(QStringLiteral("cmbMarka"))->itemText(1);
    combo(QStringLiteral("cmbMarka"))->setCurrentIndex(1);
    check(QStringLiteral("chkKmp"))->setChecked(true);
    // A nonsense text makes sure nothing is found.
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("QXQXQX"));
    clickBul();
    QCOMPARE(page().model()->rowCount(), 0);
    QCOMPARE(presenter.messages(),
             QList<RecordingPresenter::Message>(
                 {{brand + " Markalı  Kampanyalı  QXQXQX aramalı  ürün bulunamadı.. ", 1}}));
    // A search that finds nothing is still logged.
    QCOMPARE(logRows(), 1);
}

void tst_Search::searchLogRow()
{
    // Two minutes and five seconds of activity: the seconds are dropped.
    QTimer *activity = m_oturum->window().timer(QStringLiteral("tmrAktif"));
    // 125 direct timeouts stand for two minutes and five seconds of activity; the whole minutes
    // give 2.
    for (int i = 0; i < 125; ++i)
        QVERIFY(QMetaObject::invokeMethod(activity, "timeout", Qt::DirectConnection));
    QCOMPARE(m_oturum->window().aktifSureDakika(), 2);
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    check(QStringLiteral("chkKmp"))->setChecked(true);
    clickBul();
    const db::ResultSet log = m_oturum->db().query(
        QStringLiteral("SELECT KULLID, TERMINALNO, KISIT1, SONUC, AKTIFSURE FROM TB_ARAMA"));
    // The log row holds the account, the terminal number, the criteria text, the number of rows
    // shown and the active minutes.
    QCOMPARE(log.rowCount(), 1);
    QCOMPARE(log.value(0, 0).toString(), dealerCode);
    QCOMPARE(log.value(0, 1).toInt(), 1);
    QCOMPARE(log.value(0, 2).toString(), QStringLiteral("[Hızlı Arama]->{A} [Kampanya]->{x} "));
    QCOMPARE(log.value(0, 3).toInt(), page().model()->rowCount());
    QCOMPARE(log.value(0, 4).toDouble(), 2.0);
}

void tst_Search::resultLimit_data()
{
    // Worked example with 50 rows: 1 sets the limit to 49, so 49 rows and the notice are shown; -1
    // sets it to 51 and 0 sets it to 50, and both show all 50 with no notice.
    QTest::addColumn<int>("under"); // how far under the whole list the limit is set
    QTest::newRow("over the limit") << 1;
    QTest::newRow("just under the limit") << -1;
    QTest::newRow("at the limit") << 0;
}

// The local setting limits the rows read; the grid's footer and the log tell what was shown.
void tst_Search::resultLimit()
{
    QFETCH(int, under);
    combo(QStringLiteral("cmbDurum"))->setCurrentIndex(0); // every product
    clickBul();
    // The first, unlimited search measures the whole list and its codes; no limit notice may be
    // visible yet.
    const int whole = page().model()->rowCount();
    const QStringList codes = gridColumn(QStringLiteral("stok_kodu"));
    QVERIFY(whole > 2);
    QVERIFY(page().grid()->footer() == nullptr || page().grid()->footer()->isHidden());

    const int limit = whole - under;
    // Writes the row limit into Ayarlar.ini under [Arama] SatirSiniri.
    QVERIFY(IniYaz(m_oturum->klasor() + QStringLiteral("/Ayarlar.ini"), QStringLiteral("Arama"),
                   QStringLiteral("SatirSiniri"), QString::number(limit)));
    // init runs again so the page is opened afresh after the setting is written; it also empties
    // the log.
    init();
    combo(QStringLiteral("cmbDurum"))->setCurrentIndex(0);
    clickBul();
    const int shown = qMin(limit, whole);
    QCOMPARE(page().model()->rowCount(), shown);
    // The limited rows must be the first rows of the unlimited list, in the same order.
    QCOMPARE(gridColumn(QStringLiteral("stok_kodu")), codes.mid(0, shown));
    GridFooter *footer = page().grid()->footer();
    const QString notice = QStringLiteral("İlk %1 satır listelendi, aramanızı daraltınız.")
                               .arg(limit);
    QCOMPARE(footer && !footer->isHidden() ? footer->notice() : QString(),
             shown < whole ? notice : QString());
    const db::ResultSet log =
        m_oturum->db().query(QStringLiteral("SELECT SONUC FROM TB_ARAMA ORDER BY rowid"));
    // The last log row records the rows shown, not the whole count.
    QCOMPARE(log.value(log.rowCount() - 1, 0).toInt(), shown);
    // Clears the setting so later tests in the shared session run without a limit.
    QVERIFY(IniYaz(m_oturum->klasor() + QStringLiteral("/Ayarlar.ini"), QStringLiteral("Arama"),
                   QStringLiteral("SatirSiniri"), QString()));
}

void tst_Search::historyBackOnThePage()
{
    QLineEdit *text = edit(QStringLiteral("edtHizliArama"));
    QComboBox *durum = combo(QStringLiteral("cmbDurum"));
    text->setText(QStringLiteral("FIRST"));
    durum->setCurrentIndex(2);
    // The first search sets FIRST with stock item 2; Temizle then empties the panel before the
    // second search.
    clickBul();
    page().Temizle();
    text->setText(QStringLiteral("SECOND"));
    check(QStringLiteral("chkYeni"))->setChecked(true);
    {
        // Collects any message the second search raises, and the messages are dropped when the
        // block ends.
        RecordingPresenter quiet;
        clickBul();
    }
    QPushButton *back = button(QStringLiteral("btnOncekiArama"));
    QCOMPARE(back->toolTip(), QStringLiteral("Önceki Aramalar"));
    QTest::mouseClick(back, Qt::LeftButton);
    // The first step back shows the newest search; its stock status is -1 because Temizle cleared
    // it before that search.
    QCOMPARE(text->text(), QStringLiteral("SECOND"));
    QVERIFY(check(QStringLiteral("chkYeni"))->isChecked());
    QCOMPARE(durum->currentIndex(), -1);
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(text->text(), QStringLiteral("FIRST"));
    QVERIFY(!check(QStringLiteral("chkYeni"))->isChecked());
    QCOMPARE(durum->currentIndex(), 2);
    // The two older slots are empty: they blank the panel.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(text->text(), QString());
    QTest::mouseClick(back, Qt::LeftButton);
    // Two more steps wrap past the empty slots to the newest entry, in line with the four slots
    // seen in historyCycle.
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(text->text(), QStringLiteral("SECOND"));
    QCOMPARE(logRows(), 2); // recall does not search
}

void tst_Search::f3Clears()
{
    // The window must be shown and active for the F3 key to reach it.
    m_oturum->window().show();
    QVERIFY(QTest::qWaitForWindowActive(&m_oturum->window()));
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    check(QStringLiteral("chkKmp"))->setChecked(true);
    combo(QStringLiteral("cmbDurum"))->setCurrentIndex(1);
    combo(QStringLiteral("cmbAna"))->setCurrentIndex(1);
    combo(QStringLiteral("cmbAracMarka"))->setCurrentIndex(1);
    clickBul();
    QVERIFY(page().model()->rowCount() >= 0);
    // F3 is pressed from the basket tab; it clears every criterion, both dependent lists and the
    // grid, and brings back the search tab.
    m_oturum->window().showPage(QStringLiteral("tabSepet"));
    QTest::keyClick(&m_oturum->window(), Qt::Key_F3);
    QCOMPARE(edit(QStringLiteral("edtHizliArama"))->text(), QString());
    QVERIFY(!check(QStringLiteral("chkKmp"))->isChecked());
    QCOMPARE(combo(QStringLiteral("cmbDurum"))->currentIndex(), -1);
    QCOMPARE(combo(QStringLiteral("cmbAna"))->currentIndex(), -1);
    QCOMPARE(combo(QStringLiteral("cmbAlt1"))->count(), 0);
    QCOMPARE(combo(QStringLiteral("cmbModel"))->count(), 0);
    QCOMPARE(page().model()->rowCount(), 0);
    QCOMPARE(m_oturum->window().currentPageName(), QStringLiteral("tabArama"));
    QVERIFY(!page().kriterVar());
}

void tst_Search::equivalentsSearchKeepsNoHistory()
{
    // Any product with a positive MUADILID supplies an equivalents group.
    const QString group =
        m_oturum->db()
            .query(QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE MUADILID > 0 LIMIT 1"))
            .value(0, 0)
            .toString();
    QVERIFY(!group.isEmpty());
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    clickBul();
    // Slot 3 holds the newest history entry, here the "A" search.
    const AramaGecmisKaydi newest = page().gecmis().slot(3);
    // An equivalents search leaves edtMuadil and the history unchanged, but it still runs and is
    // logged with only the group.
    page().MuadilAra(group);
    QCOMPARE(edit(QStringLiteral("edtMuadil"))->text(), QString());
    QCOMPARE(page().gecmis().slot(3), newest);
    QVERIFY(page().model()->rowCount() >= 2);
    const db::ResultSet log =
        m_oturum->db().query(QStringLiteral("SELECT KISIT1 FROM TB_ARAMA ORDER BY INCKEYNO"));
    QCOMPARE(log.rowCount(), 2);
    QCOMPARE(log.value(1, 0).toString(), "[Muadil]->{" + group + "} ");
}

void tst_Search::viewToggleWithoutCriteria()
{
    // Toggling the view with no criteria shows the caution and leaves both the procedure and the
    // button text unchanged.
    RecordingPresenter presenter;
    page().GorunumDegistir();
    QCOMPARE(presenter.messages(), QList<RecordingPresenter::Message>({{kriterYok, 1}}));
    QCOMPARE(page().procedure(), QStringLiteral("ap_Liste"));
    QCOMPARE(button(QStringLiteral("btnGorunum"))->text(), QStringLiteral("Katalog Görünüm"));
}

void tst_Search::viewToggleSwitchesProcedure()
{
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    // With a criterion set, every toggle switches the procedure, the button text and the image
    // column's field, and runs a search at once.
    page().GorunumDegistir();
    QCOMPARE(page().procedure(), QStringLiteral("ap_ListeNew"));
    QCOMPARE(button(QStringLiteral("btnGorunum"))->text(), QStringLiteral("Liste Görünüm"));
    GridModel *model = page().model();
    const int column = model->columnIndex(QStringLiteral("grdAramaViewResim"));
    QCOMPARE(model->column(column).field, QStringLiteral("STOK_IMG"));
    QCOMPARE(logRows(), 1); // the search ran at once
    page().GorunumDegistir();
    QCOMPARE(page().procedure(), QStringLiteral("ap_Liste"));
    QCOMPARE(model->column(column).field, QStringLiteral("IMG"));
    QCOMPARE(logRows(), 2);
}

void tst_Search::enterOnGridAsksForTheBasket()
{
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    clickBul();
    QVERIFY(page().model()->rowCount() > 1);
    // Spies on the page's sepeteEkle signal to see what Return on the grid sends.
    QSignalSpy basket(&page(), &TAramaSayfasi::sepeteEkle);
    QTableView *grid = page().grid();
    grid->setCurrentIndex(page().model()->index(1, 1));
    // Return on row 1 emits sepeteEkle once, with 1 as its first argument, the row made current,
    // and starts no new search.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(basket.count(), 1);
    QCOMPARE(basket.at(0).at(0).toInt(), 1);
    QCOMPARE(logRows(), 1); // no second search
    // Enter in the quick-text box searches.
    QTest::keyClick(edit(QStringLiteral("edtHizliArama")), Qt::Key_Return);
    QCOMPARE(logRows(), 2);
}

void tst_Search::accountChangeRerunsOrClears()
{
    edit(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("A"));
    // Loading an account while a criterion is set runs the search again.
    m_oturum->window().MusteriYukle(dealerCode, 1);
    QCOMPARE(logRows(), 1);
    QVERIFY(page().model()->rowCount() > 0);
    // After Temizle there is no criterion, so the reload clears the grid and writes no log row.
    page().Temizle();
    m_oturum->window().MusteriYukle(dealerCode, 1);
    QCOMPARE(logRows(), 1);
    QCOMPARE(page().model()->rowCount(), 0);
}

void tst_Search::headerHints_data()
{
    // Columns are named by object name and resolved through columnIndex; hints are read as
    // ToolTipRole header data through the grid's own model.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("hint");
    QTest::newRow("equivalents") << "grdAramaViewmuadil"
                                 << "Muadillerin gelmesi için çif tıklayınız..";
    QTest::newRow("complementary") << "grdAramaViewtamamlayici"
                                   << "Tamamlayıcı Ürün";
    // A column without its own hint shows its caption as the tooltip.
    QTest::newRow("a plain caption") << "grdAramaViewStokAdi"
                                     << "ÜRÜN ADI";
}

void tst_Search::headerHints()
{
    QFETCH(QString, column);
    QFETCH(QString, hint);
    const int index = page().model()->columnIndex(column);
    QVERIFY(index >= 0);
    QCOMPARE(page().grid()->model()->headerData(index, Qt::Horizontal, Qt::ToolTipRole).toString(),
             hint);
}

// QTEST_MAIN builds main, which creates the application and runs every private slot; the moc
// include is needed because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(tst_Search)
#include "tst_search.moc"
