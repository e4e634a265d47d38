// The equivalents maintenance window and the "İşlemler" page's buttons on a demo database;
// main() also runs the complementary groups and word corrections tests.

#include "anaverifixture.h"

#include "core/listemain.h"
#include "masterdata/anaveriislemleri.h"
#include "masterdata/muadilgrup.h"
#include "masterdata/stokmuadil.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <memory>

namespace {

// Set by main before any test class runs and cleared after all of them; anaVeriOturumu
// dereferences it, so it must not be called outside that span.
DemoOturumu *g_oturum = nullptr;

// Hidden actions are left out, so the comparison sees only the entries the context menu shows.
QStringList visibleEntries(QMenu *menu)
{
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            entries << action->text();
    }
    return entries;
}

} // namespace

DemoOturumu &anaVeriOturumu()
{
    return *g_oturum;
}

class TestStokMuadil : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void layoutAndOpening();
    void searchByGroupAlone();
    void groupSelected_data();
    void groupSelected();
    void firstGroupNumberIsOne();
    void nothingSelectedOrNoDrawsNothing();
    void ungroupSelected();
    void rowsAreTakenByTheirCode();
    void islemlerPageButtons();

private:
    int muadilId(const QString &code);
    int maxGroup();

    std::unique_ptr<TfrmStokMuadil> m_window;
    std::unique_ptr<RecordingPresenter> m_messages;
};

// Each test function gets its own recording presenter and a freshly opened window, so recorded
// messages and grid contents do not carry over between tests.
void TestStokMuadil::init()
{
    m_messages = std::make_unique<RecordingPresenter>();
    m_window = std::make_unique<TfrmStokMuadil>(anaVeriOturumu().db());
    m_window->Ac();
}

void TestStokMuadil::cleanup()
{
    // Torn down in the reverse order of init: the window first, then the presenter.
    m_window.reset();
    m_messages.reset();
}

int TestStokMuadil::muadilId(const QString &code)
{
    return anaVeriOturumu()
        .db()
        .query(u("SELECT MUADILID FROM tb_stoksabit WHERE STOK_KODU = :K"), {{u("K"), code}})
        .value(0, 0)
        .toInt();
}

// The highest group number over all products; the tests compare it before and after to see whether
// a new group was drawn.
int TestStokMuadil::maxGroup()
{
    return anaVeriOturumu()
        .db()
        .query(u("SELECT MAX(MUADILID) FROM tb_stoksabit"))
        .value(0, 0)
        .toInt();
}

void TestStokMuadil::layoutAndOpening()
{
    QCOMPARE(m_window->windowTitle(), u("Muadil Stok Tanımlama"));
    auto *marka = m_window->findChild<QComboBox *>(u("cmbMarka"));
    QVERIFY(marka->count() > 1);
    QCOMPARE(marka->itemText(0), QString());
    // Item 0 is the empty choice, and item 1 must equal the first row that ap_Marka returns.
    QCOMPARE(marka->itemText(1),
             anaVeriOturumu().db().query(u("EXEC ap_Marka")).value(0, 0).toString());
    // Opening searched with empty criteria: nothing to list.
    QCOMPARE(m_window->model()->rowCount(), 0);
    // The tester keeps checking the model's consistency for the rest of the test, including the
    // search that follows.
    QAbstractItemModelTester tester(m_window->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);

    QStringList captions;
    QList<int> widths;
    for (const GridColumn &column : m_window->model()->columns()) {
        captions << column.caption;
        widths << column.width;
    }
    QCOMPARE(captions,
             (QStringList{u("Resim"),       u("Stok Kodu"),    u("Stok Adı"),  u("Üretici Kodu"),
                          u("Stok Bakiye"), u("Satış Fiyat1"), u("Muadil ID"), u("Marka"),
                          u("Grup Kodu"),   u("Kod 1"),        u("Kod 2"),     u("Kod 3"),
                          u("Kod 4"),       u("Kod 5"),        u("Kull1s"),    u("Kull2s"),
                          u("Kull3s"),      u("Kull4s"),       u("Kull5s"),    u("Kull6s"),
                          u("Kull7s"),      u("Kull8s")}));
    // One width per caption above, in the same order: 22 columns.
    QCOMPARE(widths, (QList<int>{40, 120, 400, 80, 80, 100, 80, 80, 60, 60, 60,
                                 60, 60,  60,  60, 60, 60,  60, 60, 60, 60, 60}));
    QCOMPARE(m_window->grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(visibleEntries(m_window->grid()->contextMenu()),
             (QStringList{u("Seçilenleri Muadil yap"), u("Seçilenleri Muadilden Çıkar"),
                          u("Excel'e Aktar")}));

    // A text search, with the list price in its format.
    m_window->findChild<QLineEdit *>(u("edtHizliArama"))->setText(u("KST_1001"));
    QTest::mouseClick(m_window->findChild<QPushButton *>(u("btnBul")), Qt::LeftButton);
    QCOMPARE(m_window->model()->rowCount(), 1);
    const int price = m_window->model()->columnIndex(u("grdStokMuadilSatis1"));
    // The price is shown with a comma decimal separator and two decimals.
    QCOMPARE(m_window->model()->displayText(0, price), u("420,00"));
}

void TestStokMuadil::searchByGroupAlone()
{
    // Picks any group with more than one member. Searching by its number alone must list exactly
    // COUNT(*) rows, each with that group in MUADIL_KOD.
    const db::ResultSet group = anaVeriOturumu().db().query(
        u("SELECT MUADILID, COUNT(*) FROM tb_stoksabit WHERE MUADILID <> 0 GROUP BY MUADILID "
          "HAVING COUNT(*) > 1 LIMIT 1"));
    m_window->findChild<QLineEdit *>(u("edtMuadilId"))->setText(group.value(0, 0).toString());
    m_window->Bul();
    QCOMPARE(m_window->model()->rowCount(), group.value(0, 1).toInt());
    for (int row = 0; row < m_window->model()->rowCount(); ++row) {
        QCOMPARE(m_window->model()->value(row, u("MUADIL_KOD")).toInt(), group.value(0, 0).toInt());
    }
}

void TestStokMuadil::groupSelected_data()
{
    QTest::addColumn<QStringList>("codes");
    // One row groups a single product; the other adds a second product, and the test expects both
    // to end up in the new group.
    QTest::newRow("a group of one") << QStringList{u("KST_1001")};
    QTest::newRow("two products, one from another group")
        << QStringList{u("KST_1001"), u("KSTX1001")};
}

void TestStokMuadil::groupSelected()
{
    QFETCH(QStringList, codes);
    m_window->findChild<QLineEdit *>(u("edtHizliArama"))->setText(u("KST"));
    m_window->Bul();
    GridModel &model = *m_window->model();
    // Taken before the action, since the new group is expected to be numbered before + 1.
    const int before = maxGroup();
    for (int row = 0; row < model.rowCount(); ++row) {
        // Rows are selected by their STOK_KODU, so the order of the search result does not matter.
        if (codes.contains(model.value(row, u("STOK_KODU")).toString()))
            m_window->grid()->selectionModel()->select(
                model.index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QCOMPARE(m_window->secilenKodlar(), codes);
    // One yes answer for the confirmation; two messages are then expected, the question and an
    // information message of kind 0.
    m_messages->answer({true});
    m_window->findChild<QAction *>(u("mmMuadilYap"))->trigger();

    QCOMPARE(m_messages->messages().size(), 2);
    QCOMPARE(m_messages->messages().at(0),
             (RecordingPresenter::Message{u("Seçili stoklar muadil yapılacak eminmisiniz"),
                                          RecordingPresenter::question}));
    QCOMPARE(m_messages->messages().at(1),
             (RecordingPresenter::Message{u("Seçilen stoklar muadil yapıldı.."), 0}));
    for (const QString &code : codes)
        QCOMPARE(muadilId(code), before + 1);
    // Searched again: the grid shows the new group.
    for (int row = 0; row < model.rowCount(); ++row) {
        if (codes.contains(model.value(row, u("STOK_KODU")).toString()))
            QCOMPARE(model.value(row, u("MUADIL_KOD")).toInt(), before + 1);
    }
}

void TestStokMuadil::firstGroupNumberIsOne()
{
    db::Connection &db = anaVeriOturumu().db();
    // Inside a transaction every group is cleared, so numbering restarts from MAX = 0: the first
    // group is 1 and the next is 2, even though KST_1001 is already in group 1.
    db.beginTransaction();
    db.execute(u("UPDATE tb_stoksabit SET MUADILID = 0"));
    QCOMPARE(muadilGrubuOlustur(db, {u("KST_1001")}), 1);
    QCOMPARE(muadilId(u("KST_1001")), 1);
    QCOMPARE(muadilGrubuOlustur(db, {u("KSTX1001"), u("KST_1001")}), 2);
    db.rollback(); // the demo's groups stay for the other tests
    // After rollback the demo's groups are back, which MAX > 2 confirms; an empty list then
    // returns 0.
    QVERIFY(maxGroup() > 2);
    QCOMPARE(muadilGrubuOlustur(db, {}), 0);
}

void TestStokMuadil::nothingSelectedOrNoDrawsNothing()
{
    m_window->findChild<QLineEdit *>(u("edtHizliArama"))->setText(u("KST"));
    m_window->Bul();
    const int before = maxGroup();
    const int kst = muadilId(u("KST_1001"));
    const int kstx = muadilId(u("KSTX1001"));
    // Nothing selected: not even the question.
    m_window->SecilenleriMuadilYap();
    m_window->SecilenleriMuadildenCikar();
    QVERIFY(m_messages->messages().isEmpty());
    // Answered no.
    m_window->grid()->selectAll();
    m_messages->answer({false, false});
    m_window->SecilenleriMuadilYap();
    m_window->SecilenleriMuadildenCikar();
    QCOMPARE(m_messages->messages().size(), 2);
    QCOMPARE(maxGroup(), before);
    QCOMPARE(muadilId(u("KST_1001")), kst);
    QCOMPARE(muadilId(u("KSTX1001")), kstx);
}

void TestStokMuadil::ungroupSelected()
{
    db::Connection &db = anaVeriOturumu().db();
    // The group is made directly in the database; the test expects the search to list both
    // products with KSTX1001 in row 1, and only that product leaves the group.
    const int group = muadilGrubuOlustur(db, {u("KST_1001"), u("KSTX1001")});
    m_window->findChild<QLineEdit *>(u("edtMuadilId"))->setText(QString::number(group));
    m_window->Bul();
    QCOMPARE(m_window->model()->rowCount(), 2);
    m_window->grid()->selectRow(1);
    m_messages->answer({true});
    m_window->SecilenleriMuadildenCikar();
    QCOMPARE(m_messages->messages().at(0),
             (RecordingPresenter::Message{u("Seçili stoklar muadillikten çıkarılacak eminmisiniz"),
                                          RecordingPresenter::question}));
    QCOMPARE(m_messages->last(),
             (RecordingPresenter::Message{u("Seçilen stoklar muadillikten çıkarıldı.."), 0}));
    QCOMPARE(muadilId(u("KSTX1001")), 0);
    QCOMPARE(muadilId(u("KST_1001")), group);   // the rest of the group stays
    QCOMPARE(m_window->model()->rowCount(), 1); // searched again
}

void TestStokMuadil::rowsAreTakenByTheirCode()
{
    m_window->findChild<QLineEdit *>(u("edtHizliArama"))->setText(u("KST"));
    m_window->Bul();
    GridModel &model = *m_window->model();
    QCOMPARE(model.rowCount(), 2);
    // Columns moved and the rows sorted the other way: the code is still the row's own.
    m_window->grid()->horizontalHeader()->moveSection(1, 5);
    model.sort(model.columnIndex(u("grdStokMuadilStokKodu")), Qt::DescendingOrder);
    m_window->grid()->selectRow(0);
    QCOMPARE(m_window->secilenKodlar(), QStringList{u("KSTX1001")});
}

void TestStokMuadil::islemlerPageButtons()
{
    DemoOturumu &oturum = anaVeriOturumu();
    QString error;
    // On failure, error holds the reason, and QVERIFY2 reports it.
    QVERIFY2(oturum.bayiOlarakAc(u("120.34.001"), 1, &error), qPrintable(error));
    AnaVeriIslemleriniEkle(oturum.window());
    QWidget *page = oturum.window().page(u("tabIslemler"));
    const QList<std::pair<const char *, QString>> expected{
        {"btnMuadilUrunTanimlama", u("Muadil Ürün Tanımlama")},
        {"btnTamamlayiciUrunTanimlama", u("Tamamlayıcı Ürün Tanımlama")},
        {"btnRobotKelimeKayitlari", u("Robot Kelime Kayıtları")}};
    for (const auto &[name, caption] : expected) {
        // Each object name must match exactly one tool button on the page, with the expected
        // caption.
        const auto buttons = page->findChildren<QToolButton *>(QLatin1String(name));
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), caption);
    }
    oturum.kapat();
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A fixed 96 DPI keeps the layout independent of the screen's scaling.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    auto oturum = std::make_unique<DemoOturumu>(60);
    g_oturum = oturum.get();
    int status = 0;
    {
        // Scoped so the test object is destroyed before the other test classes run on the same
        // session.
        TestStokMuadil muadil;
        // Results are OR-ed together, so any class with a failure makes the exit status non-zero.
        status |= QTest::qExec(&muadil, argc, argv);
    }
    status |= tamamlayiciTestleri(argc, argv);
    status |= robotTestleri(argc, argv);
    // The global is cleared before the session is destroyed, so nothing can reach a deleted
    // session through it.
    g_oturum = nullptr;
    oturum.reset();
    return status;
}

#include "tst_anaveri.moc"
