// The finance lists beside the statement on a demo database: pending cheques and notes with
// their endorsement columns by role, the shared BA/BS result, the bank accounts reloaded by
// "İşlemler", the points, the pages hidden by permission and setting, and the grids' menus.

#include "finance/digerfinans.h"
#include "finance/finansbagla.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Checks the finance pages of the listing window against a demo database, logged in as the dealer
// account `cari`. The session object lives for the whole run, while init logs in again before each
// test and cleanup closes it, so every test gets a freshly opened window. Grids are reached by
// page name through finansGridi, and their rows are read through GridModel. Each expected figure
// is queried straight from the same database with SQL, so the tests follow the demo data rather
// than fixed numbers. hiddenPages changes settings and permission rows, and init puts both back
// before the next test.
const QString cari = QStringLiteral("120.34.001");

} // namespace

class tst_DigerFinans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pendingDocumentsAndEndorsementColumns_data();
    void pendingDocumentsAndEndorsementColumns();
    void financeBabsReplacesAllAccountsList();
    void islemlerReloadsBankAccounts();
    void pointsWithTotal();
    void hiddenPages();
    void menus();

private:
    // Looks the page up in the named tab control and returns whether its tab is visible, as an int
    // that the callers pass to QVERIFY.
    int sekmeGorunur(const char *control, const char *page);

    // Created once in initTestCase, logged in by init and closed by cleanup for each test.
    std::unique_ptr<DemoOturumu> m_oturum;
};

void tst_DigerFinans::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(20);
}

void tst_DigerFinans::init()
{
    // Points are switched back on before each test because hiddenPages turns them off in the
    // shared database.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_ayarlar SET PUAN_AKTIF = 1"));
    // Deleting the account's permission rows undoes the row hiddenPages inserts, so the
    // pending-document page is visible again.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_cariyetki WHERE CARI_KOD = :C"),
                           {{QStringLiteral("C"), cari}});
    QString error;
    // A failed login stops the test and prints the error text the fixture filled in.
    QVERIFY2(m_oturum->bayiOlarakAc(cari, 1, &error), qPrintable(error));
    // Called after the login so the finance pages are bound to the window that was just opened.
    FinansSayfalariniBagla(m_oturum->window());
}

void tst_DigerFinans::cleanup()
{
    m_oturum->kapat();
}

int tst_DigerFinans::sekmeGorunur(const char *control, const char *page)
{
    TfrmListeMain &window = m_oturum->window();
    QTabWidget *tabs = window.pageControl(QLatin1String(control));
    return tabs->isTabVisible(tabs->indexOf(window.page(QLatin1String(page))));
}

void tst_DigerFinans::pendingDocumentsAndEndorsementColumns_data()
{
    // Each row sets the user's Plasiyermi flag and KullaniciTipi and says which endorsement
    // columns must be visible: neither for 'H', only the date for 'E' with type 0, both for 'E'
    // with type 2.
    QTest::addColumn<QString>("plasiyermi");
    QTest::addColumn<int>("tip");
    QTest::addColumn<bool>("ciroTarih");
    QTest::addColumn<bool>("ciroAdi");
    QTest::newRow("dealer") << "H" << 0 << false << false;
    QTest::newRow("representative") << "E" << 0 << true << false;
    QTest::newRow("office user") << "E" << 2 << true << true;
}

void tst_DigerFinans::pendingDocumentsAndEndorsementColumns()
{
    QFETCH(QString, plasiyermi);
    QFETCH(int, tip);
    QFETCH(bool, ciroTarih);
    QFETCH(bool, ciroAdi);
    TfrmListeMain &window = m_oturum->window();
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = plasiyermi;
    user.KullaniciTipi = tip;
    // Settings are reloaded after the user is changed, so column visibility is worked out again
    // for the new role.
    window.AyarlariYukle();
    window.showPage(QStringLiteral("tabEvrakListesi"));
    // Pressing the fetch button is what fills the grid. Showing the page is not relied on to do
    // it.
    window.page(QStringLiteral("tabEvrakListesi"))
        ->findChild<QPushButton *>(QStringLiteral("btnEvrakGetir"))
        ->click();
    DataGrid *grid = finansGridi(window, "tabEvrakListesi");
    const GridModel &model = *grid->gridModel();
    // The demo account has five documents, one of them collected.
    QCOMPARE(model.rowCount(), 4);
    // At least one row must carry an endorser name in CIRO_ISIM, whatever the role does to the
    // columns.
    bool endorsed = false;
    for (int row = 0; row < model.rowCount(); ++row)
        endorsed = endorsed || !model.value(row, QStringLiteral("CIRO_ISIM")).toString().isEmpty();
    QVERIFY(endorsed);
    // The expected footer total is the sum of the account's cheques and notes in state 'B'.
    const double toplam =
        m_oturum->db()
            .query(QStringLiteral("SELECT SUM(TUTAR) FROM TB_CEKSENET WHERE CARI_KOD = :C "
                                  "AND DURUM = 'B'"),
                   {{QStringLiteral("C"), cari}})
            .value(0, 0)
            .toDouble();
    QCOMPARE(footerValue(model, grid->footer()->items().first()).toDouble(), toplam);
    // Visibility is read from the model's column entry found by name, not from the view.
    const auto shown = [&model](const char *name) {
        return model.column(model.columnIndex(QLatin1String(name))).visible;
    };
    QCOMPARE(shown("grdEvrakViewCiroTarih"), ciroTarih);
    QCOMPARE(shown("grdEvrakViewCiroAdi"), ciroAdi);
}

void tst_DigerFinans::financeBabsReplacesAllAccountsList()
{
    TfrmListeMain &window = m_oturum->window();
    m_oturum->session().ProgramUser->KullaniciTipi = 2;
    // The pages are built when shown or looked up.
    DataGrid *tum = finansGridi(window, "tabBABSFull");
    DataGrid *finans = finansGridi(window, "tabBABS");
    window.page(QStringLiteral("tabBABSFull"))
        ->findChild<QPushButton *>(QStringLiteral("btnBABS"))
        ->click();
    QSet<QString> hesaplar;
    for (int row = 0; row < tum->gridModel()->rowCount(); ++row)
        hesaplar << tum->gridModel()->value(row, QStringLiteral("CARI_KODU")).toString();
    QVERIFY(hesaplar.size() > 10);
    // Both pages share one model object, so loading either page replaces the rows the other page
    // shows.
    QCOMPARE(finans->gridModel(), tum->gridModel());

    // Showing the finance page loads the working account's list, on both pages.
    window.showPage(QStringLiteral("tabBABS"));
    const GridModel &model = *qryBABS(window);
    QVERIFY(model.rowCount() > 0);
    QStringList tipler;
    for (int row = 0; row < model.rowCount(); ++row) {
        QCOMPARE(model.value(row, QStringLiteral("CARI_KODU")).toString(), cari);
        tipler << model.value(row, QStringLiteral("TIP")).toString();
    }
    QVERIFY(tipler.contains(QStringLiteral("BS")));
    QVERIFY(tipler.contains(QStringLiteral("BA"))); // the demo's return invoice
    QCOMPARE(tum->gridModel()->rowCount(), model.rowCount());

    // A month's figures are those of the ERP invoices.
    const QString ay = model.value(0, QStringLiteral("AY")).toString();
    const QString tip = model.value(0, QStringLiteral("TIP")).toString();
    const db::ResultSet erp = m_oturum->db().query(
        QStringLiteral("SELECT COUNT(*), SUM(BORC + ALACAK) FROM TBLCAHAR WHERE CARI_KOD = :C "
                       "AND HAREKET_TURU = 'B' AND strftime('%Y/%m', TARIH) = :A "
                       "AND (CASE WHEN BORC > 0 THEN 'BS' ELSE 'BA' END) = :T"),
        {{QStringLiteral("C"), cari}, {QStringLiteral("A"), ay}, {QStringLiteral("T"), tip}});
    QCOMPARE(model.value(0, QStringLiteral("BELGE_ADEDI")).toInt(), erp.value(0, 0).toInt());
    // The ERP sum is rounded to cents before the comparison. For example, 1234.5678 × 100 rounds
    // to 123457, which gives 1234.57.
    QCOMPARE(model.value(0, QStringLiteral("NETTOPLAM")).toDouble(),
             qRound64(erp.value(0, 1).toDouble() * 100) / 100.0);
    QVERIFY(!model.value(0, QStringLiteral("vergi_no")).toString().isEmpty());
}

void tst_DigerFinans::islemlerReloadsBankAccounts()
{
    TfrmListeMain &window = m_oturum->window();
    DataGrid *grid = finansGridi(window, "tabBankaHesaplari");
    // The bank grid stays empty until the operations page is shown.
    QCOMPARE(grid->gridModel()->rowCount(), 0);
    window.showPage(QStringLiteral("tabIslemler"));
    QCOMPARE(grid->gridModel()->rowCount(), 4); // the closed account is left out
    QVERIFY(grid->gridModel()->value(0, QStringLiteral("iban_no")).toString().startsWith(
        QStringLiteral("TR")));
    // An extra row with SIRA 9 is added. The page is then left and shown again, so the reload
    // happens on every showing and not only the first.
    m_oturum->db().execute(QStringLiteral("INSERT INTO TB_BANKAHESAPLARI (banka_adi, iban_no, "
                                          "SIRA) VALUES ('Yeni Banka', 'TR00', 9)"));
    window.showPage(QStringLiteral("tabArama"));
    window.showPage(QStringLiteral("tabIslemler"));
    QCOMPARE(grid->gridModel()->rowCount(), 5);
    // Showing the bank page itself also reloads it, which drops the deleted row.
    m_oturum->db().execute(QStringLiteral("DELETE FROM TB_BANKAHESAPLARI WHERE SIRA = 9"));
    window.showPage(QStringLiteral("tabBankaHesaplari"));
    QCOMPARE(grid->gridModel()->rowCount(), 4);
}

void tst_DigerFinans::pointsWithTotal()
{
    TfrmListeMain &window = m_oturum->window();
    DataGrid *grid = finansGridi(window, "tabPuan");
    window.page(QStringLiteral("tabPuan"))
        ->findChild<QPushButton *>(QStringLiteral("BtnPuan"))
        ->click();
    const db::ResultSet beklenen = m_oturum->db().query(
        QStringLiteral("SELECT COUNT(*), SUM(PUAN) FROM TB_PUAN WHERE CARI_KOD = :C"),
        {{QStringLiteral("C"), cari}});
    QVERIFY(beklenen.value(0, 0).toInt() > 0);
    QCOMPARE(grid->gridModel()->rowCount(), beklenen.value(0, 0).toInt());
    // The footer text is 'Toplam: ' followed by the sum formatted with the grid's ###,##0.00
    // pattern, so the test builds the same string rather than parsing it.
    QCOMPARE(grid->footer()->texts().first(),
             QStringLiteral("Toplam: ")
                 + DisplayFormat(QStringLiteral("###,##0.00"))
                       .format(beklenen.value(0, 1).toDouble()));
}

void tst_DigerFinans::hiddenPages()
{
    TfrmListeMain &window = m_oturum->window();
    // Both tabs start visible because init switched points on and cleared the permission rows.
    QVERIFY(sekmeGorunur("pgcFinans", "tabPuan"));
    QVERIFY(sekmeGorunur("pgcFinans", "tabEvrakListesi"));
    // Turning points off hides the points page. A permission row with BEKLEMEVRAK_GORME set to 0
    // hides the pending documents.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_ayarlar SET PUAN_AKTIF = 0"));
    m_oturum->db().execute(QStringLiteral("INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO, "
                                          "BEKLEMEVRAK_GORME) VALUES (:C, 1, 0)"),
                           {{QStringLiteral("C"), cari}});
    // Both reloads are needed: the settings reload hides the points page, and the permission
    // reload hides the document page.
    window.AyarlariYukle();
    window.YetkiYukle();
    QVERIFY(!sekmeGorunur("pgcFinans", "tabPuan"));
    QVERIFY(!sekmeGorunur("pgcFinans", "tabEvrakListesi"));
    QVERIFY(sekmeGorunur("pgcFinans", "tabBABS"));
    QVERIFY(sekmeGorunur("pgcFinans", "tabBankaHesaplari"));
}

void tst_DigerFinans::menus()
{
    TfrmListeMain &window = m_oturum->window();
    // Returns the texts of the visible actions in a grid's context menu, or an empty list when the
    // grid allows no context menu at all.
    const auto entries = [&window](const char *page) {
        QStringList shown;
        DataGrid *grid = finansGridi(window, page);
        if (grid->contextMenuPolicy() == Qt::NoContextMenu)
            return shown;
        for (const QAction *action : grid->contextMenu()->actions()) {
            if (action->isVisible())
                shown << action->text();
        }
        return shown;
    };
    const QStringList excel{QStringLiteral("Excel'e Aktar")};
    QCOMPARE(entries("tabEvrakListesi"), excel);
    QCOMPARE(entries("tabPuan"), excel);
    QCOMPARE(entries("tabBABSFull"), excel);
    // The finance BA/BS page offers no entry even though it shares its model with the full list,
    // which exports to Excel.
    QCOMPARE(entries("tabBABS"), QStringList());
    QCOMPARE(entries("tabBankaHesaplari"), QStringList());
}

QTEST_MAIN(tst_DigerFinans)
#include "tst_digerfinans.moc"
