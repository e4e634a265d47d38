// The generic lookup window on a small embedded database: every kind with its caption, columns,
// layout and order; matching with Turkish letters and literal wildcards; choosing and
// cancelling; restrictions; the default button.

#include "catalogue/rehber/baserehberform.h"
#include "catalogue/rehber/rehber.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/src/productsearch.h"
#include "server/src/schema.h"
#include "server/src/standin.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

Q_DECLARE_METATYPE(TRehberListType)

namespace {

// Finds the named descendant of type T and stops the whole run with qFatal when it is absent, so
// callers can dereference the result without a null check. A wrong object name therefore ends
// every remaining test, not just the current one.
template<typename T> T *child(QWidget *window, const QString &name)
{
    T *widget = window->findChild<T *>(name);
    if (!widget)
        qFatal("no %s", qPrintable(name));
    return widget;
}

// The keys of the listed rows, top to bottom.
QStringList anahtarlar(TBaseRehberForm &form)
{
    // Reads the column named by the kind's donusAlani, row by row in display order. Before any
    // search the model has no rows and the list is empty.
    const GridModel *model = child<DataGrid>(&form, QStringLiteral("grdRehber"))->gridModel();
    QStringList keys;
    for (int r = 0; r < model->rowCount(); ++r)
        keys << model->value(r, form.tanim().donusAlani).toString();
    return keys;
}

} // namespace

// All tests share one embedded database that initTestCase fills once, so each expected key list
// depends on those rows. A test that changes shared state, such as the list limit or the default
// exporter, puts it back itself or in cleanup.
class TestRehber : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensWithDefinition_data();
    void opensWithDefinition();
    void matchesFoldedAndLiteral_data();
    void matchesFoldedAndLiteral();
    void filtersCombine();
    void catalogueFiltersUseTheSearchIndex_data();
    void catalogueFiltersUseTheSearchIndex();
    void listLimit();
    void choosesOrCancels_data();
    void choosesOrCancels();
    void choosingNeedsRows();
    void rehberAcReturnsKey();
    void restrictions_data();
    void restrictions();
    void bulIsDefaultOutsideGrid();
    void databaseErrorKeepsWindow();
    void excelAktarUsesInstalledExport();
    void customerPicker();

private:
    // Writes through the order database connection that the lookup windows read.
    void exec(const QString &sql, const db::Params &params = {}) { m_db->execute(sql, params); }
    // ERP rows go through the ERP's own connection (order connections see them read-only).
    void erpExec(const QString &sql, const db::Params &params = {})
    {
        // A new ERP connection is built from the current settings on every call.
        erpBaglantisi(m_db->settings())->execute(sql, params);
    }
    void account(const QString &code, const QString &name, const QString &il, const QString &pls,
                 const QString &group);
    // Builds the window over the shared connection with an optional restriction, shows it and
    // waits until it is active. Focus checks in the tests depend on that activation, so a window
    // that never activates only logs a warning here and then fails on the later focus comparisons.
    std::unique_ptr<TBaseRehberForm> open(TRehberListType tur, const RehberKisit &kisit = {})
    {
        auto form = std::make_unique<TBaseRehberForm>(tur, *m_db, kisit);
        form->show();
        if (!QTest::qWaitForWindowActive(form.get()))
            qWarning("lookup window not active");
        return form;
    }

    // Declared before m_db, so it is destroyed after the connection and the database files outlive
    // it.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
};

// Writes the same account to the order table and to the ERP table. The order row also gets an ILCE
// of MERKEZ, KOSUL_KODU K1 and the group G (AYNICARI), which the restriction tests filter on.
void TestRehber::account(const QString &code, const QString &name, const QString &il,
                         const QString &pls, const QString &group)
{
    const db::Params params{{QStringLiteral("K"), code},
                            {QStringLiteral("I"), name},
                            {QStringLiteral("IL"), il},
                            {QStringLiteral("P"), pls},
                            {QStringLiteral("G"), group}};
    exec(QStringLiteral("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, IL, ILCE, PLASIYER_KODU,"
                        " AYNICARI, KOSUL_KODU) VALUES (:K, :I, :IL, 'MERKEZ', :P, :G, 'K1')"),
         params);
    erpExec(QStringLiteral("INSERT INTO TBLCASABIT (CARI_KOD, CARI_ISIM, CARI_IL, CARI_ILCE,"
                           " PLASIYER_KODU, KOSULKODU) VALUES (:K, :I, :IL, 'MERKEZ', :P, 'K1')"),
            params);
}

void TestRehber::initTestCase()
{
    QVERIFY(m_dir.isValid());
    server::install();
    // The databases live in the temporary directory and exist only for this run.
    m_db = std::make_unique<db::Connection>(server::createDatabases(m_dir.path()));
    m_db->open();

    // Both stored forms of a Turkish name: real letters and the Latin-1 look-alikes.
    account(QStringLiteral("120.34.001"), QStringLiteral("ŞİŞLİ OTO"), QStringLiteral("İSTANBUL"),
            QStringLiteral("01"), QStringLiteral("G1"));
    // Stored with the look-alike letters; the search tests expect it to match the same typed text
    // as 120.34.001.
    account(QStringLiteral("120.34.002"), QStringLiteral("ÞÝÞLÝ YEDEK PARÇA"),
            QStringLiteral("ÝSTANBUL"), QStringLiteral("02"), QStringLiteral("G1"));
    // Contains the literal text %50, while the next account contains 150. If % were a wildcard,
    // typing %50 would also match 150 DEPO; matchesFoldedAndLiteral expects only this account.
    account(QStringLiteral("120.06.001"), QStringLiteral("ANKARA %50 İNDİRİM"),
            QStringLiteral("ANKARA"), QStringLiteral("01"), QString());
    // An empty group for 120.06.001 and G2 here give the account group restriction exactly two G2
    // rows: this one and 120.35.001.
    account(QStringLiteral("120.06.002"), QStringLiteral("ANKARA 150 DEPO"),
            QStringLiteral("ANKARA"), QStringLiteral("03"), QStringLiteral("G2"));
    // O'NEIL_PARCA and ONEILXPARCA differ only at the underscore. Typing L_P with _ as a
    // one-letter wildcard would match LXP in the next account too, so the pair shows whether _ is
    // taken literally.
    account(QStringLiteral("120.35.001"), QStringLiteral("O'NEIL_PARCA"), QStringLiteral("İZMİR"),
            QStringLiteral("03"), QStringLiteral("G2"));
    account(QStringLiteral("120.35.002"), QStringLiteral("ONEILXPARCA [A] TİC"),
            QStringLiteral("İZMİR"), QStringLiteral("02"), QString());
    // The only ERP movement row, giving 120.34.001 a balance for the Bakiye column of the cari
    // kind.
    erpExec(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) VALUES "
                           "('120.34.001', '2026-01-05 00:00:00', 1500, 250)"));

    // Inserted out of code order (B, A, C), so the stok kind's sorted result A-200, B-100, C-300
    // comes from the query and not from insertion. MUADILID 7, 3 and 0 feed the muadil kind's
    // keys.
    exec(QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, GRUP_KODU, KOD_1, KOD_2,"
                        " MUADILID) VALUES ('B-100', 'FREN BALATASI ÖN', 'FREN', 'A', 'X', 7),"
                        " ('A-200', 'YAĞ FİLTRESİ', 'FILTRE', 'B', 'Y', 3),"
                        " ('C-300', 'ŞANZIMAN YAĞI', 'YAG', 'C', 'Z', 0)"));
    // The folded search text of the products, as the catalogue feed writes it.
    exec(QStringLiteral("UPDATE tb_stoksabit SET ARAMA_METNI = :A WHERE STOK_KODU = 'B-100'"),
         {{QStringLiteral("A"), server::productSearchText("B-100", "FREN BALATASI ÖN", "", "")}});
    exec(QStringLiteral("UPDATE tb_stoksabit SET ARAMA_METNI = :A WHERE STOK_KODU = 'A-200'"),
         {{QStringLiteral("A"), server::productSearchText("A-200", "YAĞ FİLTRESİ", "", "")}});
    exec(QStringLiteral("UPDATE tb_stoksabit SET ARAMA_METNI = :A WHERE STOK_KODU = 'C-300'"),
         {{QStringLiteral("A"), server::productSearchText("C-300", "ŞANZIMAN YAĞI", "", "")}});
    exec(QStringLiteral("INSERT INTO tb_marka (MARKA) VALUES ('BOSCH'), ('IŞIK'), ('MANN')"));
    // Two complementary groups. The tamamlayici kind expects the keys 1 and 2 for them.
    exec(QStringLiteral("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES ('FREN SETİ'),"
                        " ('BAKIM SETİ')"));

    // ERP customer orders: two with open lines, one fully delivered.
    erpExec(QStringLiteral("INSERT INTO TBLSIPAMAS (FATIRS_NO, CARI_KODU, TARIH) VALUES"
                           " ('A00000000000001', '120.34.001', '2026-03-01 00:00:00'),"
                           " ('A00000000000002', '120.06.001', '2026-05-10 00:00:00'),"
                           " ('A00000000000003', '120.34.002', '2026-04-20 00:00:00')"));
    // The third order's line has its second figure equal to its quantity (2 of 2). It is the one
    // the pending-order kind leaves out and the customer-order kind still lists.
    erpExec(QStringLiteral("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_GCMIK, FIRMA_DOVTUT)"
                           " VALUES ('A00000000000001', 'B-100', 5, 0),"
                           " ('A00000000000002', 'A-200', 4, 1),"
                           " ('A00000000000003', 'A-200', 2, 2)"));

    // Open baskets: two representatives' and one dealer's.
    exec(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi,"
                        " plasiyer_kodu) VALUES ('120.34.002', 'B-100', 2, 'E', '02'),"
                        " ('120.34.001', 'A-200', 1, 'E', '01'),"
                        " ('120.35.001', 'A-200', 3, 'H', '')"));
}

void TestRehber::cleanup()
{
    // excelAktarUsesInstalledExport installs a lambda that captures its locals by reference.
    // Clearing the exporter after every test keeps a later export from calling into a finished
    // test's stack.
    DataGrid::setDefaultExporter({});
}

void TestRehber::opensWithDefinition_data()
{
    QTest::addColumn<TRehberListType>("tur");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QStringList>("keys"); // in the kind's order
    QTest::addColumn<bool>("sorted");

    // All six fixture accounts in code order, the order the cari-style kinds list them after a
    // search.
    const QStringList accounts{"120.06.001", "120.06.002", "120.34.001",
                               "120.34.002", "120.35.001", "120.35.002"};
    const QStringList stok{"Stok Kodu", "Stok Adı", "Grup Kodu", "Kod 1", "Kod 2"};
    const QStringList sepet{"Cari Kod", "Cari İsim", "ilçe", "İl", "Pls Kodu", "Adedi", "Tutarı"};
    const QStringList siparis{"Sipariş No", "Cari Kodu", "Cari İsim", "Tarih"};

    // The cari kind focuses the name edit first and lists every account sorted by code.
    QTest::newRow("rbCari") << rbCari << "Cari Rehber"
                            << QStringList{"Cari Kodu", "Cari İsim", "Telefon",  "İl",
                                           "İlçe",      "Bakiye",    "Pls Kodu", "Koşul Kodu"}
                            << QList<int>{80, 200, 80, 80, 80, 100, 40, 80} << 950 << "cari_isim"
                            << accounts << true;
    // An empty focus means no filter edit takes the initial focus.
    QTest::newRow("rbStok") << rbStok << "Stok Rehber" << stok << QList<int>{80, 200, 80, 80, 80}
                            << 800 << QString() << QStringList{"A-200", "B-100", "C-300"} << true;
    QTest::newRow("rbPlsAcikSepet") << rbPlsAcikSepet << "Plasiyer Açık Sepet Rehberi" << sepet
                                    << QList<int>{100, 400, 100, 100, 40, 40, 60} << 1100
                                    << QString() << QStringList{"120.34.001", "120.34.002"} << true;
    QTest::newRow("rbTumAcikSepet") << rbTumAcikSepet << "Tüm Plasiyer Açık Sepet Rehberi" << sepet
                                    << QList<int>{80, 300, 100, 100, 40, 40, 60} << 950 << QString()
                                    << QStringList{"120.34.001", "120.34.002"} << true;
    QTest::newRow("rbMusteriAcikSepet")
        << rbMusteriAcikSepet << "Tüm Açık Sepet Rehberi"
        << QStringList{"Cari Kod", "Cari İsim",  "ilçe",  "İl",
                       "Pls Kodu", "Son Ekleme", "Adedi", "Tutarı"}
        << QList<int>{80, 300, 100, 100, 40, 80, 40, 70} << 1100 << QString()
        << QStringList{"120.34.001", "120.34.002", "120.35.001"} << true;
    // The newest order first; the delivered one is not pending.
    QTest::newRow("rbBekleyenSip")
        << rbBekleyenSip << "Bekleyen Sipariş Rehberi" << siparis << QList<int>{120, 100, 220, 100}
        << 700 << "Tarih" << QStringList{"A00000000000002", "A00000000000001"} << true;
    // The delivered order is listed here too, newest first, so there are three keys against two
    // for the pending-order kind.
    QTest::newRow("rbMusteriSiparis")
        << rbMusteriSiparis << "Müşteri Sipariş Rehberi" << siparis
        << QList<int>{120, 100, 220, 100} << 700 << "TARIH"
        << QStringList{"A00000000000002", "A00000000000003", "A00000000000001"} << true;
    // The key is the equivalence group. The product with group 0 is expected with an empty key,
    // sorted ahead of 3 and 7.
    QTest::newRow("rbMuadil") << rbMuadil << "Muadil Rehberi"
                              << (QStringList(stok) << "Muadil Grup")
                              << QList<int>{80, 200, 80, 80, 80, 80} << 800 << "stok_adi"
                              << QStringList{"", "3", "7"} << true;
    QTest::newRow("rbTamamlayici")
        << rbTamamlayici << "Tamamlayıcı Rehberi"
        << QStringList{"Tamamlayıcı ID", "Tamamlayıcı Grubu"} << QList<int>{100, 300} << 500
        << "ACIKLAMA" << QStringList{"1", "2"} << true;
    QTest::newRow("rbMusteri") << rbMusteri << "Cari Rehber"
                               << QStringList{"Cari Kodu", "Cari İsim", "Koşul Kodu"}
                               << QList<int>{80, 200, 80} << 580 << "cari_isim" << accounts << true;
    // sorted is false because this kind does not fix its row order; the test sorts the listed keys
    // before comparing. BOSCH, IŞIK, MANN is already the order that sort gives.
    QTest::newRow("rbMarka") << rbMarka << "Marka Rehberi" << QStringList{"MARKA"}
                             << QList<int>{300} << 700 << "MARKA"
                             << QStringList{"BOSCH", "IŞIK", "MANN"} << false;
}

// Checks one kind's window against its definition: title, width, columns, the label and edit pair
// of each field, the initial focus, an empty list before the first search, the rows after btnBul,
// and focus moving to the grid.
void TestRehber::opensWithDefinition()
{
    QFETCH(TRehberListType, tur);
    QFETCH(QString, caption);
    QFETCH(QStringList, headers);
    QFETCH(QList<int>, widths);
    QFETCH(int, windowWidth);
    QFETCH(QString, focus);
    QFETCH(QStringList, keys);
    QFETCH(bool, sorted);

    auto form = open(tur);
    QCOMPARE(form->windowTitle(), caption);
    QCOMPARE(form->width(), windowWidth);
    auto *grid = child<QTableView>(form.get(), QStringLiteral("grdRehber"));
    // The tester stays attached while the model refills on btnBul and fails the test on any
    // inconsistent model signal.
    QAbstractItemModelTester tester(grid->model());
    QCOMPARE(grid->model()->columnCount(), headers.size());
    for (int i = 0; i < headers.size(); ++i) {
        QCOMPARE(grid->model()->headerData(i, Qt::Horizontal).toString(), headers.at(i));
        QCOMPARE(grid->columnWidth(i), widths.at(i));
        // Caption label and edit of the field, 44 pixels below the previous pair.
        const QString field = form->tanim().alanlar.at(i).alan;
        auto *edit = child<QLineEdit>(form.get(), field);
        auto *label = child<QLabel>(form.get(), QStringLiteral("lbl") + field);
        QCOMPARE(label->text(), QStringLiteral("  ") + headers.at(i));
        // For i = 2 the label sits at y = 40 + 88 = 128 and the edit at y = 58 + 88 = 146, 18
        // pixels below its label.
        QCOMPARE(label->geometry(), QRect(0, 40 + 44 * i, 175, 22));
        QCOMPARE(edit->geometry(), QRect(0, 58 + 44 * i, 173, 25));
        QVERIFY(edit->text().isEmpty());
    }
    if (focus.isEmpty())
        QVERIFY(!qobject_cast<QLineEdit *>(form->focusWidget()));
    else
        QCOMPARE(form->focusWidget()->objectName(), focus);

    // Nothing is listed until a search is run.
    QVERIFY(grid->model()->rowCount() == 0);
    QTest::mouseClick(child<QPushButton>(form.get(), QStringLiteral("btnBul")), Qt::LeftButton);
    QStringList listed = anahtarlar(*form);
    if (!sorted)
        listed.sort();
    QCOMPARE(listed, keys);
    // A search moves focus into the list so that Enter then chooses a row.
    QCOMPARE(QApplication::focusWidget(), grid);
}

void TestRehber::matchesFoldedAndLiteral_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("keys");

    const QStringList sisli{"120.34.001", "120.34.002"};
    QTest::newRow("Turkish capitals") << "ŞİŞLİ" << sisli;
    QTest::newRow("Turkish small letters") << "şişli" << sisli;
    QTest::newRow("plain Latin") << "sisli" << sisli;
    QTest::newRow("Latin-1 look-alikes") << "ÞÝÞLÝ" << sisli;
    QTest::newRow("inside the value") << "oto" << QStringList{"120.34.001"};
    QTest::newRow("percent is literal") << "%50" << QStringList{"120.06.001"};
    QTest::newRow("underscore is literal") << "L_P" << QStringList{"120.35.001"};
    QTest::newRow("quote is literal") << "O'NEIL" << QStringList{"120.35.001"};
    QTest::newRow("bracket is literal") << "[A]" << QStringList{"120.35.002"};
    // No account name contains a backslash, so a literal reading gives no rows.
    QTest::newRow("backslash is literal") << "\\" << QStringList{};
    QTest::newRow("quote cannot end the text") << "' or 1=1 --" << QStringList{};
}

// Uses rbMusteri because it opens with focus in cari_isim, the field under test.
void TestRehber::matchesFoldedAndLiteral()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, keys);

    auto form = open(rbMusteri);
    auto *edit = child<QLineEdit>(form.get(), QStringLiteral("cari_isim"));
    QCOMPARE(QApplication::focusWidget(), edit);
    edit->setText(typed);
    // Enter in a filter edit searches.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(anahtarlar(*form), keys);
}

// istanbul folds to match both İSTANBUL and ÝSTANBUL (120.34.001 and 120.34.002). PLASIYER_KODU 2
// matches inside 02 only, which leaves 120.34.002; the two filters are combined with AND.
void TestRehber::filtersCombine()
{
    auto form = open(rbCari);
    child<QLineEdit>(form.get(), QStringLiteral("il"))->setText(QStringLiteral("istanbul"));
    child<QLineEdit>(form.get(), QStringLiteral("PLASIYER_KODU"))->setText(QStringLiteral("2"));
    form->Bul();
    QCOMPARE(anahtarlar(*form), QStringList{"120.34.002"});
    // Emptied edits list every row again.
    child<QLineEdit>(form.get(), QStringLiteral("il"))->clear();
    child<QLineEdit>(form.get(), QStringLiteral("PLASIYER_KODU"))->clear();
    form->Bul();
    // Six is every fixture account.
    QCOMPARE(anahtarlar(*form).size(), 6);
}

void TestRehber::catalogueFiltersUseTheSearchIndex_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("throughIndex");
    QTest::addColumn<QStringList>("keys");
    const QString adi = QStringLiteral("stok_adi");
    const QString kodu = QStringLiteral("stok_kodu");
    // throughIndex says whether the indexed statement should use tb_stokarama. Short words such as
    // ön do not use it.
    QTest::newRow("a word of the name") << adi << "balata" << true << QStringList{"B-100"};
    QTest::newRow("Turkish letters") << adi << "yağ" << true << QStringList{"A-200", "C-300"};
    QTest::newRow("look-alike letters") << adi << "ÞANZ" << true << QStringList{"C-300"};
    QTest::newRow("two words") << adi << "fren bal" << true << QStringList{"B-100"};
    // The index only narrows the candidates; the whole typed text must still appear as one piece.
    // a yağ is in no folded name, while an yağ is inside ŞANZIMAN YAĞI.
    QTest::newRow("the LIKE decides across words") << adi << "a yağ" << true << QStringList{};
    QTest::newRow("across words, found") << adi << "an yağ" << true << QStringList{"C-300"};
    QTest::newRow("inside a word") << adi << "ilt" << true << QStringList{"A-200"};
    QTest::newRow("short words only") << adi << "ön" << false << QStringList{"B-100"};
    QTest::newRow("a code with its sign") << kodu << "b-10" << true << QStringList{"B-100"};
    // -200 occurs only in A-200.
    QTest::newRow("digits of a code") << kodu << "-200" << true << QStringList{"A-200"};
    QTest::newRow("nothing") << adi << "qzqz" << true << QStringList{};
}

// On the embedded database the candidates come from the search index; the rows are the rows of
// the plain statement.
void TestRehber::catalogueFiltersUseTheSearchIndex()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, throughIndex);
    QFETCH(QStringList, keys);
    const RehberTanim &tanim = rehberTanim(rbStok);
    // One entry per field of the kind, with only the tested field filled and the others empty.
    QStringList filtreler(tanim.alanlar.size());
    for (int i = 0; i < tanim.alanlar.size(); ++i) {
        if (tanim.alanlar.at(i).alan == field)
            filtreler[i] = typed;
    }
    db::Params plainParams;
    db::Params indexedParams;
    // Each form fills its own parameter set, because the indexed statement may bind different
    // values.
    const QString plain = rehberSorgu(tanim, filtreler, {}, &plainParams, false);
    const QString indexed = rehberSorgu(tanim, filtreler, {}, &indexedParams, true);
    QCOMPARE(indexed.contains(QLatin1String("tb_stokarama")), throughIndex);
    QVERIFY(!plain.contains(QLatin1String("tb_stokarama")));
    const db::ResultSet expected = m_db->query(plain, plainParams);
    const db::ResultSet found = m_db->query(indexed, indexedParams);
    // The index may only change how candidates are found, never which rows come back.
    QCOMPARE(found.rows(), expected.rows());

    auto form = open(rbStok);
    child<QLineEdit>(form.get(), field)->setText(typed);
    form->Bul();
    QCOMPARE(anahtarlar(*form), keys);
}

// The lookup reads at most the set number of rows and says so under the list.
void TestRehber::listLimit()
{
    db::ConnectionSettings settings = m_db->settings();
    const int before = settings.listRowLimit;
    settings.listRowLimit = 2;
    m_db->setSettings(settings);
    auto form = open(rbStok);
    form->Bul();
    // With a limit of 2, the first two products in code order are listed.
    QCOMPARE(anahtarlar(*form), QStringList({"A-200", "B-100"}));
    auto *grid = child<DataGrid>(form.get(), QStringLiteral("grdRehber"));
    QCOMPARE(grid->footer()->notice(),
             QStringLiteral("İlk 2 satır listelendi, aramanızı daraltınız."));
    child<QLineEdit>(form.get(), QStringLiteral("stok_adi"))->setText(QStringLiteral("yağ"));
    form->Bul();
    QCOMPARE(anahtarlar(*form), QStringList({"A-200", "C-300"}));
    // yağ finds exactly two rows, equal to the limit, and the footer is hidden. The notice
    // therefore appears only when more rows exist than the limit, not when the limit is reached.
    QVERIFY(grid->footer()->isHidden());
    settings.listRowLimit = before;
    m_db->setSettings(settings);
}

// The ways a user can close the window: three that choose the current row and three that cancel.
enum class Eylem { Tamam, Enter, DoubleClick, Iptal, Escape, CloseBox };
Q_DECLARE_METATYPE(Eylem)

void TestRehber::choosesOrCancels_data()
{
    QTest::addColumn<Eylem>("eylem");
    QTest::addColumn<QString>("key");
    // Row 1 of the code-ordered accounts is 120.06.002, the row the test makes current before
    // acting.
    QTest::newRow("Tamam") << Eylem::Tamam << "120.06.002";
    QTest::newRow("Enter in the list") << Eylem::Enter << "120.06.002";
    QTest::newRow("double click") << Eylem::DoubleClick << "120.06.002";
    QTest::newRow("İptal") << Eylem::Iptal << QString();
    QTest::newRow("Escape") << Eylem::Escape << QString();
    QTest::newRow("close box") << Eylem::CloseBox << QString();
}

void TestRehber::choosesOrCancels()
{
    QFETCH(Eylem, eylem);
    QFETCH(QString, key);

    auto form = open(rbMusteri);
    QSignalSpy finished(form.get(), &QDialog::finished);
    form->Bul();
    auto *grid = child<QTableView>(form.get(), QStringLiteral("grdRehber"));
    // A search makes the first row current.
    QCOMPARE(grid->currentIndex().row(), 0);
    // Row 1 is made current so that choosing cannot pass by simply returning the first row.
    grid->setCurrentIndex(grid->model()->index(1, 1));
    switch (eylem) {
    case Eylem::Tamam:
        QTest::mouseClick(child<QPushButton>(form.get(), QStringLiteral("btnTamam")),
                          Qt::LeftButton);
        break;
    case Eylem::Enter:
        QTest::keyClick(grid, Qt::Key_Return);
        break;
    case Eylem::DoubleClick: {
        const QPoint at = grid->visualRect(grid->model()->index(1, 1)).center();
        // A click and then the second click of a double click on the same row.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        break;
    }
    case Eylem::Iptal:
        QTest::mouseClick(child<QPushButton>(form.get(), QStringLiteral("btnIptal")),
                          Qt::LeftButton);
        break;
    case Eylem::Escape:
        QTest::keyClick(grid, Qt::Key_Escape);
        break;
    case Eylem::CloseBox:
        // Closing through close() counts as a cancel.
        form->close();
        break;
    }
    // Exactly one finished signal, so no path closes the dialog twice.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(form->result(), key.isEmpty() ? int(QDialog::Rejected) : int(QDialog::Accepted));
    QCOMPARE(form->secilenKod(), key);
}

// Choosing with no rows, either before any search or after an empty one, leaves the window open
// and the key empty.
void TestRehber::choosingNeedsRows()
{
    auto form = open(rbMusteri);
    auto *tamam = child<QPushButton>(form.get(), QStringLiteral("btnTamam"));
    // No search yet.
    QTest::mouseClick(tamam, Qt::LeftButton);
    QVERIFY(form->isVisible());
    // A search without rows.
    child<QLineEdit>(form.get(), QStringLiteral("cari_kod"))->setText(QStringLiteral("999"));
    form->Bul();
    QTest::mouseClick(tamam, Qt::LeftButton);
    // Key_Enter, the keypad key, is tried along with the Tamam click.
    QTest::keyClick(child<QTableView>(form.get(), QStringLiteral("grdRehber")), Qt::Key_Enter);
    QVERIFY(form->isVisible());
    QVERIFY(form->secilenKod().isEmpty());
}

// RehberAc runs its own modal loop, so the zero-delay timer acts only once that loop is running.
// Plain yag matches A-200 and C-300, in code order, and Down moves from row 0 to row 1, giving
// C-300.
void TestRehber::rehberAcReturnsKey()
{
    // The modal window driven from inside its own event loop.
    QTimer::singleShot(0, this, [] {
        auto *form = qobject_cast<TBaseRehberForm *>(QApplication::activeModalWidget());
        QVERIFY(form);
        child<QLineEdit>(form, QStringLiteral("stok_adi"))->setText(QStringLiteral("yag"));
        QTest::keyClick(child<QLineEdit>(form, QStringLiteral("stok_adi")), Qt::Key_Return);
        QTest::keyClick(child<QTableView>(form, QStringLiteral("grdRehber")), Qt::Key_Down);
        QTest::keyClick(child<QTableView>(form, QStringLiteral("grdRehber")), Qt::Key_Return);
    });
    QCOMPARE(RehberAc(rbStok, {}, *m_db, nullptr), QStringLiteral("C-300"));

    // A search followed by a close returns an empty key even though rows were listed.
    QTimer::singleShot(0, this, [] {
        auto *form = QApplication::activeModalWidget();
        QVERIFY(form);
        child<QPushButton>(form, QStringLiteral("btnBul"))->click();
        form->close();
    });
    QCOMPARE(RehberAc(rbStok, {}, *m_db, nullptr), QString());
}

// Each restriction line is appended to the kind's statement, and the params are bound to the
// placeholders those lines name.
void TestRehber::restrictions_data()
{
    QTest::addColumn<TRehberListType>("tur");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<db::Params>("params");
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("own open baskets")
        << rbPlsAcikSepet << QStringList{"and plasiyer_kodu=:PLSKODU"}
        << db::Params{{QStringLiteral("PLSKODU"), QStringLiteral("02")}}
        << QStringList{"120.34.002"};
    // Accounts with code 02 (120.34.002 and 120.35.002) drop out, leaving four.
    QTest::newRow("login restriction")
        << rbCari << QStringList{" and PLASIYER_KODU in ('01','03')"} << db::Params{}
        << QStringList{"120.06.001", "120.06.002", "120.34.001", "120.35.001"};
    QTest::newRow("account group")
        << rbMusteri << QStringList{"AND AYNICARI <> '' AND AYNICARI = :AYNICARI"}
        << db::Params{{QStringLiteral("AYNICARI"), QStringLiteral("G2")}}
        << QStringList{"120.06.002", "120.35.001"};
    // The quote travels as a bound value, so it matches no group rather than widening the
    // condition.
    QTest::newRow("quote in a bound value")
        << rbMusteri << QStringList{"AND AYNICARI <> '' AND AYNICARI = :AYNICARI"}
        << db::Params{{QStringLiteral("AYNICARI"), QStringLiteral("G1' or '1'='1")}}
        << QStringList{};
    // Code 03 alone gives 120.06.002 and 120.35.001; il ANKARA then leaves 120.06.002.
    QTest::newRow("two lines joined")
        << rbMusteri << QStringList{"and PLASIYER_KODU = :P", "and il = :IL"}
        << db::Params{{QStringLiteral("P"), QStringLiteral("03")},
                      {QStringLiteral("IL"), QStringLiteral("ANKARA")}}
        << QStringList{"120.06.002"};
}

void TestRehber::restrictions()
{
    QFETCH(TRehberListType, tur);
    QFETCH(QStringList, lines);
    QFETCH(db::Params, params);
    QFETCH(QStringList, keys);

    auto form = open(tur, RehberKisit{lines, params});
    form->Bul();
    QCOMPARE(anahtarlar(*form), keys);
}

// btnBul is the default button while a filter edit has focus but not while the list has it, so
// Enter in the list chooses and Enter in an edit searches. The spy counts btnBul clicks and must
// stay at one after Enter in the grid.
void TestRehber::bulIsDefaultOutsideGrid()
{
    auto form = open(rbMusteri);
    auto *bul = child<QPushButton>(form.get(), QStringLiteral("btnBul"));
    auto *grid = child<QTableView>(form.get(), QStringLiteral("grdRehber"));
    auto *edit = child<QLineEdit>(form.get(), QStringLiteral("cari_kod"));
    QVERIFY(bul->isDefault());
    form->Bul();
    QCOMPARE(QApplication::focusWidget(), grid);
    QVERIFY(!bul->isDefault());
    // Enter in the list chooses, it does not search again.
    QSignalSpy clicked(bul, &QPushButton::clicked);
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edit);
    QVERIFY(bul->isDefault());
    // 120.34 matches the codes of two accounts.
    edit->setText(QStringLiteral("120.34"));
    QTest::keyClick(edit, Qt::Key_Enter);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(anahtarlar(*form), (QStringList{"120.34.001", "120.34.002"}));
    QVERIFY(!bul->isDefault());
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(clicked.size(), 1);
    // After that search the first row is current, so Enter chooses 120.34.001.
    QCOMPARE(form->secilenKod(), QStringLiteral("120.34.001"));
}

void TestRehber::databaseErrorKeepsWindow()
{
    // The restriction names a column the table lacks, which makes the statement fail.
    auto form = open(rbMusteri, RehberKisit{{QStringLiteral("and no_such_column = 1")}, {}});
    // The error leaves Bul as a db::DbError without closing the window or setting a key.
    QVERIFY_THROWS_EXCEPTION(db::DbError, form->Bul());
    QVERIFY(form->isVisible());
    QVERIFY(form->secilenKod().isEmpty());
}

void TestRehber::excelAktarUsesInstalledExport()
{
    DataGrid *exported = nullptr;
    int rows = -1;
    // Records which grid was exported and how many rows it held at that moment; cleanup clears
    // this lambda again.
    DataGrid::setDefaultExporter([&](DataGrid *grid) {
        exported = grid;
        rows = grid->gridModel()->rowCount();
    });
    auto form = open(rbMarka);
    form->Bul();
    auto *grid = child<DataGrid>(form.get(), QStringLiteral("grdRehber"));
    QCOMPARE(grid->exportAction()->text(), QStringLiteral("Excel'e Aktar"));
    grid->exportAction()->trigger();
    QCOMPARE(exported, grid);
    // The three brands listed by the search.
    QCOMPARE(rows, 3);
}

// RehberCariPicker chooses the kind from the restriction: rbMusteri for the account-group
// restriction and rbCari for the representative's code list. pick returns the key on choosing and
// nullopt on cancel.
void TestRehber::customerPicker()
{
    const CariSecimKisiti dealer{{QStringLiteral("AND AYNICARI <> '' AND AYNICARI = :AYNICARI")},
                                 {{QStringLiteral("AYNICARI"), QStringLiteral("G1")}}};
    const CariSecimKisiti representative{{QStringLiteral(" and PLASIYER_KODU in ('02')")}, {}};
    QCOMPARE(RehberCariPicker::tur(dealer), rbMusteri);
    QCOMPARE(RehberCariPicker::tur(representative), rbCari);

    RehberCariPicker picker;
    QString caption;
    // The lambda captures locals by reference. It runs inside pick's modal loop, before pick
    // returns, while they are still alive.
    QTimer::singleShot(0, this, [&] {
        auto *form = qobject_cast<TBaseRehberForm *>(QApplication::activeModalWidget());
        QVERIFY(form);
        caption = form->windowTitle();
        form->Bul();
        // Representative code 02 keeps 120.34.002 and 120.35.002; Tamam takes the current first
        // row.
        QCOMPARE(anahtarlar(*form), (QStringList{"120.34.002", "120.35.002"}));
        child<QPushButton>(form, QStringLiteral("btnTamam"))->click();
    });
    QCOMPARE(picker.pick(nullptr, *m_db, representative), std::optional<QString>("120.34.002"));
    QCOMPARE(caption, QStringLiteral("Cari Rehber"));

    QTimer::singleShot(0, this, [] {
        auto *form = QApplication::activeModalWidget();
        QVERIFY(form);
        // Escape cancels, so pick returns no value.
        QTest::keyClick(form, Qt::Key_Escape);
    });
    QCOMPARE(picker.pick(nullptr, *m_db, dealer), std::nullopt);
}

QTEST_MAIN(TestRehber)
#include "tst_rehber.moc"
