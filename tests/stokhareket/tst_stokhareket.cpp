// The stock-movement windows on a demo database: the account window and its detail, the
// all-movements window, the year list, the previous-code switch, the checked year table, and
// the entries of the product grid's and the equivalents window's menus.

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/muadilsiparis.h"
#include "core/listemain.h"
#include "orders/stokhareket.h"
#include "orders/stokhareketbagla.h"
#include "orders/stokhareketsorgu.h"
#include "orders/tumstokhareket.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The account that init logs in as. other is a second account whose lines must not appear in the
// dealer's account window.
const QString dealer = QStringLiteral("120.34.001");
const QString other = QStringLiteral("120.06.001");

// Collects one field of every model row as text, in the model's row order.
QStringList values(const GridModel &model, const QString &field)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.value(row, field).toString();
    return list;
}

// Runs the work on the next modal window that opens, then closes it.
void onModal(QObject *context, std::function<void(QDialog *)> work)
{
    // The zero timer fires once events are processed again, which happens inside the modal
    // dialog's own loop. If no modal dialog is active at that moment, the work is skipped and the
    // timer is used up, so a test can detect a window that never opened.
    QTimer::singleShot(0, context, [work] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            work(dialog);
            // Rejecting ends the dialog's loop, so the call that opened it returns to the test.
            dialog->reject();
        }
    });
}

} // namespace

class TestStokHareket : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tableNames_data();
    void tableNames();
    void accountWindowHeaderAndYears();
    void accountWindowListsOnlyTheAccountsLines_data();
    void accountWindowListsOnlyTheAccountsLines();
    void yearChoiceReloads();
    void previousCodeSwitch();
    void hostileTableNameRunsNoSql_data();
    void hostileTableNameRunsNoSql();
    void detailWindow();
    void priceColumnsPerBuild();
    void allMovementsColoursAndFooter();
    void allMovementsOfARepresentative();
    void menuEntries();
    void entriesOfTheEquivalentsWindow();

private:
    void movement(const QString &table, const QString &code, const QString &account,
                  const QString &day, char direction, double quantity,
                  const QString &type = QStringLiteral("H"));
    std::unique_ptr<TfrmStokHareket>
    accountWindow(const QString &code, const QString &firma = QStringLiteral("Kestrava"));

    // Kept for the whole run; init logs in as the dealer before each test function and cleanup
    // closes the session after it.
    std::unique_ptr<DemoOturumu> m_oturum;
    QString m_renamed;  // a product with a previous code
    QString m_previous; // its previous code
};

void TestStokHareket::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(60);
    db::Connection &db = m_oturum->db();
    // Picks any product that carries a previous code, for previousCodeSwitch.
    const db::ResultSet renamed = db.query(QStringLiteral(
        "SELECT STOK_KODU, ONCEKI_KOD FROM tb_stoksabit WHERE ONCEKI_KOD <> '' LIMIT 1"));
    QCOMPARE(renamed.rowCount(), 1);
    m_renamed = renamed.value(0, 0).toString();
    m_previous = renamed.value(0, 1).toString();

    // Lines of the test's own in place of the demo's.
    db::Connection &erp = m_oturum->erp();
    // Both ERP movement tables are emptied, so counts, sums and balances depend only on the lines
    // inserted below.
    erp.execute(QStringLiteral("DELETE FROM TBLSTHAR_AKTIF"));
    erp.execute(QStringLiteral("DELETE FROM TBLSTHAR_ARSIV"));
    // The active table gets the later year, so the year list offers 2026 first and 2025 second.
    db.execute(
        QStringLiteral("UPDATE TB_STOKTABLO SET YIL = 2026 WHERE SIRKET = 'TBLSTHAR_AKTIF'"));
    db.execute(
        QStringLiteral("UPDATE TB_STOKTABLO SET YIL = 2025 WHERE SIRKET = 'TBLSTHAR_ARSIV'"));
    const QString aktif = QStringLiteral("TBLSTHAR_AKTIF");
    // The lines include another account's incoming 40, the dealer's outgoing 4 and incoming 1, and
    // a type N line that no window may list. Codes and accounts containing _, % and [ sit beside
    // look-alikes, which check that these characters are matched literally.
    movement(aktif, "KST_1001", "320.01.001", "2026-01-05 10:00:00", 'G', 40);
    movement(aktif, "KST_1001", dealer, "2026-03-01 09:00:00", 'C', 4);
    movement(aktif, "KST_1001", dealer, "2026-02-01 09:00:00", 'G', 1);
    movement(aktif, "KST_1001", dealer, "2026-02-15 09:00:00", 'C', 2, "N");
    movement(aktif, "KST_1001", other, "2026-02-03 09:00:00", 'C', 6);
    movement(aktif, "KSTX1001", dealer, "2026-02-10 09:00:00", 'C', 3);
    movement(aktif, "KSTX1001", "120X34X001", "2026-02-11 09:00:00", 'C', 8);
    movement(aktif, "KST_1001", "120_34_001", "2026-02-12 09:00:00", 'C', 5);
    movement(aktif, "KST%1001", "120[34]001", "2026-02-13 09:00:00", 'C', 9);
    // The renamed product has a 2026 line under its current code, and its previous code has a 2025
    // line in the archive.
    movement(aktif, m_renamed, dealer, "2026-04-01 09:00:00", 'C', 2);
    movement(QStringLiteral("TBLSTHAR_ARSIV"), "KST_1001", dealer, "2025-06-01 09:00:00", 'C', 7);
    movement(QStringLiteral("TBLSTHAR_ARSIV"), m_previous, dealer, "2025-05-01 09:00:00", 'C', 11);
    // The discount of the first line as the ERP keeps it: 25 % is 0.00025.
    erp.execute(
        QStringLiteral("UPDATE TBLSTHAR_AKTIF SET STHAR_SATISK = 0.00025, STHAR_NF = 80, "
                       "STHAR_BF = 100, IRSALIYE_NO = 'IRS-1', "
                       "IRSALIYE_TARIH = '2026-03-02 00:00:00', STHAR_ODEGUN = 60 "
                       "WHERE STOK_KODU = 'KST_1001' AND STHAR_TARIH = '2026-03-01 09:00:00'"));
}

// Inserts one line into the named table. The table name is formatted into the statement and every
// value is bound. Price 50, VAT 20 and representative 01 are fixed, and the receipt number is F-
// followed by the date part of day.
void TestStokHareket::movement(const QString &table, const QString &code, const QString &account,
                               const QString &day, char direction, double quantity,
                               const QString &type)
{
    m_oturum->erp().execute(
        QStringLiteral("INSERT INTO %1 (STOK_KODU, FISNO, STHAR_GCMIK, STHAR_GCKOD, STHAR_TARIH, "
                       "STHAR_NF, STHAR_KDV, STHAR_HTUR, STHAR_CARIKOD, PLASIYER_KODU) VALUES "
                       "(:KOD, :FIS, :MIKTAR, :GC, :TARIH, 50, 20, :TIP, :CARI, '01')")
            .arg(table),
        {{QStringLiteral("KOD"), code},
         {QStringLiteral("FIS"), QStringLiteral("F-%1").arg(day.left(10))},
         {QStringLiteral("MIKTAR"), quantity},
         {QStringLiteral("GC"), QString(QChar::fromLatin1(direction))},
         {QStringLiteral("TARIH"), day},
         {QStringLiteral("TIP"), type},
         {QStringLiteral("CARI"), account}});
}

void TestStokHareket::init()
{
    QString error;
    QVERIFY2(m_oturum->bayiOlarakAc(dealer, 1, &error), qPrintable(error));
    // Sets the account name that the window header is expected to show.
    m_oturum->session().ProgramUser->Cariisim = QStringLiteral("ŞAHİN OTO YEDEK PARÇA");
    StokHareketBagla(m_oturum->window());
}

void TestStokHareket::cleanup()
{
    m_oturum->kapat();
}

// Builds the account window for a product with the session's user and runs Ac, which loads the
// lines of the first year in the list. The caller owns the window.
std::unique_ptr<TfrmStokHareket> TestStokHareket::accountWindow(const QString &code,
                                                                const QString &firma)
{
    auto window = std::make_unique<TfrmStokHareket>(
        m_oturum->db(), *m_oturum->session().ProgramUser, firma, code, QStringLiteral("AD"));
    window->Ac();
    return window;
}

void TestStokHareket::tableNames_data()
{
    // An empty sql means hareketTablosu must throw DbError. An accepted name is bracketed part by
    // part, and a database prefix is accepted only on SQL Server as database..table or
    // database.schema.table.
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("sqlServer");
    QTest::addColumn<QString>("sql"); // empty: refused
    QTest::newRow("plain") << "TBLSTHAR" << false << "[TBLSTHAR]";
    QTest::newRow("plain on SQL Server") << "TBLSTHAR" << true << "[TBLSTHAR]";
    QTest::newRow("other database") << "KST2024..TBLSTHAR" << true << "[KST2024]..[TBLSTHAR]";
    QTest::newRow("other database and schema")
        << "KST2024.dbo.TBLSTHAR" << true << "[KST2024].[dbo].[TBLSTHAR]";
    QTest::newRow("other database, embedded") << "KST2024..TBLSTHAR" << false << "";
    QTest::newRow("two parts") << "dbo.TBLSTHAR" << true << "";
    QTest::newRow("not in the list") << "TBLCAHAR" << false << "";
    QTest::newRow("a statement") << "TBLSTHAR --" << true << "";
    QTest::newRow("brackets") << "[TBLSTHAR]" << true << "";
    QTest::newRow("starts with a digit") << "2024" << false << "";
}

void TestStokHareket::tableNames()
{
    QFETCH(QString, value);
    QFETCH(bool, sqlServer);
    QFETCH(QString, sql);
    // The allowed list always holds TBLSTHAR, and it holds the value itself in every row but "not
    // in the list". The other refusals therefore come from the form of the name, not from the
    // list.
    QStringList list{QStringLiteral("TBLSTHAR")};
    if (value != QLatin1String("TBLCAHAR"))
        list << value;
    const db::Engine engine = sqlServer ? db::Engine::SqlServer : db::Engine::Embedded;
    if (sql.isEmpty())
        QVERIFY_THROWS_EXCEPTION(db::DbError, hareketTablosu(value, list, engine));
    else
        QCOMPARE(hareketTablosu(value, list, engine), sql);
}

void TestStokHareket::accountWindowHeaderAndYears()
{
    auto window = accountWindow(QStringLiteral("KST_1001"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Cari Bazda Stok Hareket"));
    auto *cari = window->findChild<QComboBox *>(QStringLiteral("cmbCariKodu"));
    // The account combo holds only the logged-in dealer.
    QCOMPARE(cari->count(), 1);
    QCOMPARE(cari->currentText(), dealer);
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("edtCariAdi"))->text(),
             QStringLiteral("ŞAHİN OTO YEDEK PARÇA"));
    auto *yil = window->findChild<QComboBox *>(QStringLiteral("cmbYil"));
    // Both years come from TB_STOKTABLO, latest first, and each item carries its table name as
    // data.
    QCOMPARE(yil->count(), 2);
    QCOMPARE(yil->currentIndex(), 0);
    QCOMPARE(yil->itemText(0), QStringLiteral("2026"));
    QCOMPARE(yil->itemData(0).toString(), QStringLiteral("TBLSTHAR_AKTIF"));
    QCOMPARE(yil->itemData(1).toString(), QStringLiteral("TBLSTHAR_ARSIV"));
    QStringList captions;
    for (const GridColumn &column : window->model()->columns())
        captions << column.caption;
    QCOMPARE(captions,
             (QStringList{"Tarih", "Belge No", "Tip", "Fiyat", "Kdv'li Fiyat", "Döviz Tipi",
                          "Döviz Fiyat", "Şube Kodu", "Giriş Miktarı", "Çıkış Miktarı"}));
}

void TestStokHareket::accountWindowListsOnlyTheAccountsLines_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QStringList>("quantities"); // in date order
    // Type 'N' never; the codes' '_', '%' and '[' match only themselves.
    QTest::newRow("own lines in date order") << "KST_1001" << dealer << QStringList{"1", "4"};
    QTest::newRow("a code with _") << "KSTX1001" << dealer << QStringList{"3"};
    QTest::newRow("an account with _") << "KST_1001"
                                       << "120_34_001" << QStringList{"5"};
    QTest::newRow("an account with _ finds no look-alike") << "KSTX1001"
                                                           << "120_34_001" << QStringList();
    QTest::newRow("% and [ taken as they are") << "KST%1001"
                                               << "120[34]001" << QStringList{"9"};
    QTest::newRow("% finds nothing else") << "KST%" << dealer << QStringList();
}

void TestStokHareket::accountWindowListsOnlyTheAccountsLines()
{
    QFETCH(QString, code);
    QFETCH(QString, account);
    QFETCH(QStringList, quantities);
    // Sets the user's account before the window is built, so the window lists this account's
    // lines.
    m_oturum->session().ProgramUser->CariKodu = account;
    auto window = accountWindow(code);
    // The tester checks the model's consistency while it is read.
    QAbstractItemModelTester tester(window->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QStringList shown;
    for (int row = 0; row < window->model()->rowCount(); ++row) {
        const GridRow r = window->model()->row(row);
        // Adding the incoming and outgoing columns gives the line's quantity, whichever of the two
        // holds it.
        shown << QString::number(r.value(QStringLiteral("CLC_GIRIS_MIK")).toDouble() +
                                 r.value(QStringLiteral("CLC_CIKIS_MIK")).toDouble());
        QVERIFY(r.value(QStringLiteral("STHAR_HTUR")).toString() != QLatin1String("N"));
    }
    QCOMPARE(shown, quantities);
    for (const QString &shownAccount : values(*window->model(), QStringLiteral("STHAR_CARIKOD")))
        QCOMPARE(shownAccount, account);
}

void TestStokHareket::yearChoiceReloads()
{
    auto window = accountWindow(QStringLiteral("KST_1001"));
    // The dealer's 2026 lines of KST_1001 are the incoming 1 of 1 February and the outgoing 4 of 1
    // March; the type N line of 15 February is left out.
    QCOMPARE(window->model()->rowCount(), 2);
    // The first line: discount, VAT-inclusive price and the in/out split.
    const GridModel &model = *window->model();
    // Row 1 is the 1 March line updated in initTestCase: 0.00025 is shown as 25, and 80 with 20 %
    // VAT gives 96.
    QCOMPARE(model.value(1, QStringLiteral("STHAR_SATISK1")).toDouble(), 25.0);
    QCOMPARE(model.value(1, QStringLiteral("KDVLI")).toDouble(), 96.0);
    // The price column shows the net price with two decimals and a decimal comma.
    QCOMPARE(model.displayText(1, model.columnIndex(QStringLiteral("grdStokHareketFiyat"))),
             QStringLiteral("80,00"));
    QCOMPARE(model.displayText(0, model.columnIndex(QStringLiteral("grdStokHareketGiris"))),
             QStringLiteral("1"));
    QCOMPARE(model.displayText(0, model.columnIndex(QStringLiteral("grdStokHareketTarih"))),
             QStringLiteral("01.02.2026"));

    // Choosing 2025 reloads from the archive table, leaving the single outgoing 7.
    window->findChild<QComboBox *>(QStringLiteral("cmbYil"))->setCurrentIndex(1);
    QCOMPARE(values(*window->model(), QStringLiteral("CLC_CIKIS_MIK")), QStringList{"7"});
}

void TestStokHareket::previousCodeSwitch()
{
    // Without a previous code the button changes nothing.
    auto window = accountWindow(QStringLiteral("KST_1001"));
    auto *kod = window->findChild<QLineEdit *>(QStringLiteral("edtStokKodu"));
    auto *onceki = window->findChild<QLineEdit *>(QStringLiteral("edtOncekiKodu"));
    auto *button = window->findChild<QPushButton *>(QStringLiteral("btnOncekiKod"));
    QVERIFY(onceki->text().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    // With no previous code, three clicks leave the real code in use and the shadow on the code
    // field.
    QVERIFY(window->gercekKodMu());
    QCOMPARE(window->kod(), QStringLiteral("KST_1001"));
    QVERIFY(kod->graphicsEffect() && !onceki->graphicsEffect());
    QCOMPARE(window->model()->rowCount(), 2);

    // With one, the lines of the other code, the shadow on the field in use.
    auto renamed = accountWindow(m_renamed);
    kod = renamed->findChild<QLineEdit *>(QStringLiteral("edtStokKodu"));
    onceki = renamed->findChild<QLineEdit *>(QStringLiteral("edtOncekiKodu"));
    QCOMPARE(onceki->text(), m_previous);
    QCOMPARE(values(*renamed->model(), QStringLiteral("CLC_CIKIS_MIK")), QStringList{"2"});
    // The 2025 archive holds only the previous code's line, so that year is empty until the
    // switch.
    renamed->findChild<QComboBox *>(QStringLiteral("cmbYil"))->setCurrentIndex(1);
    QCOMPARE(renamed->model()->rowCount(), 0);
    // The switch reloads the chosen year for the previous code, giving the outgoing 11.
    QTest::mouseClick(renamed->findChild<QPushButton *>(QStringLiteral("btnOncekiKod")),
                      Qt::LeftButton);
    QCOMPARE(renamed->kod(), m_previous);
    QVERIFY(onceki->graphicsEffect() && !kod->graphicsEffect());
    QCOMPARE(values(*renamed->model(), QStringLiteral("CLC_CIKIS_MIK")), QStringList{"11"});
    // Calling OncekiKodlaSorgula again switches back to the current code and moves the shadow
    // back.
    renamed->OncekiKodlaSorgula();
    QCOMPARE(renamed->kod(), m_renamed);
    QVERIFY(kod->graphicsEffect() && !onceki->graphicsEffect());
}

void TestStokHareket::hostileTableNameRunsNoSql_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("error");
    // Each would list every line of the table if it reached the statement.
    QTest::newRow("comment") << "TBLSTHAR_AKTIF --"
                             << "kullanılamaz";
    QTest::newRow("subquery") << "(SELECT * FROM TBLSTHAR_AKTIF)"
                              << "kullanılamaz";
    QTest::newRow("two statements") << "TBLSTHAR_AKTIF; DELETE FROM tb_robot"
                                    << "kullanılamaz";
    // A name of the accepted form gets past the check, and the statement then fails in the
    // database because the table does not exist.
    QTest::newRow("a listed table that is not there") << "TBLSTHAR_2019"
                                                      << "no such table";
}

void TestStokHareket::hostileTableNameRunsNoSql()
{
    QFETCH(QString, table);
    QFETCH(QString, error);
    db::Connection &db = m_oturum->db();
    // Year 2099 makes this row the latest in TB_STOKTABLO.
    db.execute(QStringLiteral("INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2099, :T)"),
               {{QStringLiteral("T"), table}});
    // Comparing tb_robot's count before and after shows that the DELETE in the two-statements row
    // never ran.
    const int robots =
        db.query(QStringLiteral("SELECT COUNT(*) FROM tb_robot")).value(0, 0).toInt();
    TfrmStokHareket window(db, *m_oturum->session().ProgramUser, QStringLiteral("Kestrava"),
                           QStringLiteral("KST_1001"), QString());
    try {
        window.Ac(); // the hostile year is the latest, chosen first
        QFAIL("the year's table was used");
    } catch (const db::DbError &e) {
        QVERIFY2(e.text().contains(error), qPrintable(e.text()));
    }
    // The row is removed before the checks, because a failing QCOMPARE returns at once and would
    // leave the row for later tests.
    db.execute(QStringLiteral("DELETE FROM TB_STOKTABLO WHERE YIL = 2099"));
    // A refused year leaves the model empty.
    QCOMPARE(window.model()->rowCount(), 0);
    QCOMPARE(db.query(QStringLiteral("SELECT COUNT(*) FROM tb_robot")).value(0, 0).toInt(), robots);
    // The all-movements window's procedure refuses it as well.
    db.execute(QStringLiteral("INSERT INTO TB_STOKTABLO (YIL, SIRKET) VALUES (2099, :T)"),
               {{QStringLiteral("T"), table}});
    TfrmTumStokHareket all(db, *m_oturum->session().ProgramUser, QStringLiteral("KST_1001"),
                           QString());
    QVERIFY_THROWS_EXCEPTION(db::DbError, all.Ac());
    QCOMPARE(all.model()->rowCount(), 0);
    db.execute(QStringLiteral("DELETE FROM TB_STOKTABLO WHERE YIL = 2099"));
}

void TestStokHareket::detailWindow()
{
    auto window = accountWindow(QStringLiteral("KST_1001"));
    QMap<QString, QString> shown;
    // Collects each line edit's text by object name, and joins all label texts under the one key
    // "label".
    onModal(this, [&shown](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Stok Hareket Detay"));
        for (auto *edit : dialog->findChildren<QLineEdit *>())
            shown.insert(edit->objectName(), edit->text());
        for (auto *label : dialog->findChildren<QLabel *>())
            shown.insert(QStringLiteral("label"),
                         shown.value(QStringLiteral("label")) + u'|' + label->text());
    });
    // Double-clicking row 1, the 1 March line, opens the modal detail window; onModal reads and
    // closes it before emit returns.
    emit window->grid()->doubleClicked(window->model()->index(1, 2));
    // Prices show two decimals, the stored 0.00025 discount shows as 25, and dates show as
    // day.month.year.
    QCOMPARE(shown.value(QStringLiteral("edtNetFiyat")), QStringLiteral("80,00"));
    QCOMPARE(shown.value(QStringLiteral("edtBrutFiyat")), QStringLiteral("100,00"));
    QCOMPARE(shown.value(QStringLiteral("edtKdvOrani")), QStringLiteral("20"));
    QCOMPARE(shown.value(QStringLiteral("edtSatIsk1")), QStringLiteral("25"));
    QCOMPARE(shown.value(QStringLiteral("edtIrsaliyeNo")), QStringLiteral("IRS-1"));
    QCOMPARE(shown.value(QStringLiteral("edtIrsaliyeTarihi")), QStringLiteral("02.03.2026"));
    QCOMPARE(shown.value(QStringLiteral("edtOdemeGunu")), QStringLiteral("60"));
    QVERIFY(shown.value(QStringLiteral("label")).contains(QStringLiteral("|Sat. İsk.1 |")));

    // No rows, no window.
    auto empty = accountWindow(QStringLiteral("YOK-0000"));
    bool opened = false;
    onModal(this, [&opened](QDialog *) { opened = true; });
    empty->DetayGoster(0);
    QApplication::processEvents();
    QVERIFY(!opened);
}

void TestStokHareket::priceColumnsPerBuild()
{
    // The VAT-inclusive price and both currency columns are visible only for the first of the two
    // firma values.
    const QStringList prices{"grdStokHareketKdvliFiyat", "grdStokHareketDovizTipi",
                             "grdStokHareketDovizFiyat"};
    for (const QString &firma : {QStringLiteral("Kestrava"), QStringLiteral("dernova")}) {
        auto window = accountWindow(QStringLiteral("KST_1001"), firma);
        for (const QString &name : prices) {
            const GridModel &model = *window->model();
            QCOMPARE(model.column(model.columnIndex(name)).visible,
                     firma == QLatin1String("Kestrava"));
        }
    }
}

void TestStokHareket::allMovementsColoursAndFooter()
{
    // The representative code MERKEZ is expected to leave every account's lines in the list.
    m_oturum->session().ProgramUser->Plasiyermi = QStringLiteral("E");
    m_oturum->session().ProgramUser->PlasiyerKodu = QStringLiteral("MERKEZ");
    TfrmTumStokHareket window(m_oturum->db(), *m_oturum->session().ProgramUser,
                              QStringLiteral("KST_1001"), QStringLiteral("MOTOR YAĞI"));
    window.Ac();
    window.resize(1100, 400);
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Stok Hareket"));
    const GridModel &model = *window.model();
    // Every account's lines but type 'N'.
    QCOMPARE(values(model, QStringLiteral("STHAR_CARIKOD")),
             (QStringList{"320.01.001", dealer, other, "120_34_001", dealer}));
    QVERIFY(!model.column(model.columnIndex(QStringLiteral("grdTumStokHareketGCKod"))).visible);
    const int fiyat = model.columnIndex(QStringLiteral("grdTumStokHareketFiyat"));
    // Prices in this window show four decimals.
    QCOMPARE(model.displayText(0, fiyat), QStringLiteral("50,0000"));
    for (int row = 0; row < model.rowCount(); ++row) {
        // Incoming G lines get a red background and outgoing lines a green one.
        const bool incoming = model.value(row, QStringLiteral("STHAR_GCKOD")).toString() == u"G";
        QCOMPARE(model.cellStyle(row, fiyat).background,
                 incoming ? QColor(255, 191, 191) : QColor(193, 255, 193));
    }
    // Out 4 + 6 + 5, in 40 + 1, balance 26.
    QCOMPARE(window.grid()->footer()->texts(), (QStringList{"15", "41", "Bakiye: 26"}));

    // The 2025 archive has only the outgoing 7 of KST_1001, so the incoming total is 0 and the
    // balance -7.
    window.findChild<QComboBox *>(QStringLiteral("cmbYil"))->setCurrentIndex(1);
    QCOMPARE(window.grid()->footer()->texts(), (QStringList{"7", "0", "Bakiye: -7"}));
}

void TestStokHareket::allMovementsOfARepresentative()
{
    db::Connection &db = m_oturum->db();
    // Puts the dealer under representative 01 and the other account under 02.
    m_oturum->erp().execute(
        QStringLiteral("UPDATE TBLCASABIT SET PLASIYER_KODU = CASE CARI_KOD WHEN :D "
                       "THEN '01' ELSE '02' END WHERE CARI_KOD IN (:D, :O)"),
        {{QStringLiteral("D"), dealer}, {QStringLiteral("O"), other}});
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("PLS02"); // serves the accounts of representative 02
    TfrmTumStokHareket window(db, user, QStringLiteral("KST_1001"), QString());
    window.Ac();
    // Only the other account's line remains.
    QCOMPARE(values(*window.model(), QStringLiteral("STHAR_CARIKOD")), QStringList{other});
}

void TestStokHareket::menuEntries()
{
    TfrmListeMain &main = m_oturum->window();
    TAramaSayfasi &page = aramaSayfasi(main);
    auto *cari = main.findChild<QAction *>(QStringLiteral("mmStokHareket"));
    auto *tum = main.findChild<QAction *>(QStringLiteral("mmTumStokHareket"));
    QVERIFY(cari && tum);
    QCOMPARE(cari->text(), QStringLiteral("Cari Bazda Stok Hareket"));
    QCOMPARE(cari->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    QCOMPARE(tum->text(), QStringLiteral("Stok Hareket"));
    QCOMPARE(tum->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Both actions are also on the search page grid's context menu.
    QVERIFY(page.grid()->contextMenu()->actions().contains(cari));
    QVERIFY(page.grid()->contextMenu()->actions().contains(tum));

    // The build shows "Stok Hareket" to office users only; other builds keep it hidden.
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // With the user type as logged in, only the account entry is shown.
    FirmaGridAyarlari(main);
    QVERIFY(cari->isVisible());
    QVERIFY(!tum->isVisible());
    // For user type 2, the all-movements entry is shown for the first two firma values and stays
    // hidden for the third.
    user.KullaniciTipi = 2;
    for (const char *firma : {"Kestrava", "Dernova", "Baskasi"}) {
        // Hidden before each call, so the visibility checked comes from FirmaGridAyarlari alone.
        tum->setVisible(false);
        main.properties().FCompanyBr = QLatin1String(firma);
        FirmaGridAyarlari(main);
        QCOMPARE(tum->isVisible(), qstrcmp(firma, "Baskasi") != 0);
    }

    // Nothing opens while the list is empty.
    bool opened = false;
    onModal(this, [&opened](QDialog *) { opened = true; });
    // No search has run, so the list has no rows and the action must open nothing.
    cari->trigger();
    QApplication::processEvents();
    QVERIFY(!opened);

    // For the product of the current row.
    page.findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->setText(QStringLiteral("KST"));
    QVERIFY(page.Ara());
    const int row = page.model()->rowCount() - 1;
    QVERIFY(row >= 0);
    page.grid()->setCurrentIndex(page.model()->index(row, 1));
    const QString code = page.model()->value(row, QStringLiteral("stok_kodu")).toString();
    for (QAction *entry : {cari, tum}) {
        QString shownCode;
        int rows = -1;
        // The cast ignores any other modal dialog, which leaves rows at -1 so the check below
        // fails.
        onModal(this, [&shownCode, &rows](QDialog *dialog) {
            auto *window = qobject_cast<TStokHareketPenceresi *>(dialog);
            if (!window)
                return;
            shownCode = window->findChild<QLineEdit *>(QStringLiteral("edtStokKodu"))->text();
            rows = window->model()->rowCount();
        });
        entry->trigger();
        QCOMPARE(shownCode, code);
        QVERIFY(rows >= 0);
    }
}

void TestStokHareket::entriesOfTheEquivalentsWindow()
{
    TfrmListeMain &main = m_oturum->window();
    auto *cari = main.findChild<QAction *>(QStringLiteral("mmStokHareket"));
    // The view receives the main window's account action. The equivalents grid must offer an
    // action with the same object name and text.
    MuadilGorunum gorunum;
    gorunum.stokHareketleri << cari;
    // The first product that belongs to an equivalents group supplies the group id to open.
    const QString group =
        m_oturum->db()
            .query(QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE MUADILID <> 0 LIMIT 1"))
            .value(0, 0)
            .toString();
    TfrmMuadilSiparis muadil(m_oturum->db(), *m_oturum->session().ProgramUser, group, gorunum);
    QAction *entry = nullptr;
    for (QAction *a : muadil.grid()->contextMenu()->actions()) {
        if (a->objectName() == QLatin1String("mmStokHareket"))
            entry = a;
    }
    QVERIFY(entry);
    QCOMPARE(entry->text(), cari->text());
    // Row 0 is made current, so its product is the one the opened window must show.
    muadil.grid()->setCurrentIndex(muadil.model()->index(0, 1));
    const QString code = muadil.model()->value(0, QStringLiteral("STOK_KODU")).toString();
    QString shownCode;
    onModal(this, [&shownCode](QDialog *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("edtStokKodu")))
            shownCode = edit->text();
    });
    entry->trigger();
    QCOMPARE(shownCode, code);
    QVERIFY(cari->data().isNull()); // the product is given for that one call only
}

QTEST_MAIN(TestStokHareket)

#include "tst_stokhareket.moc"
