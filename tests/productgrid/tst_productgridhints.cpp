// The product grid's database hints (open ERP orders on the stock status, supplier stock, the
// note) on a real order and ERP database, and the per-build grid variants.

#include "catalogue/aramakolonlari.h"
#include "catalogue/firmaayarlari.h"
#include "catalogue/urunipuclari.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/src/schema.h"
#include "server/src/standin.h"
#include "support/errorlog.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Builds a QString from a UTF-8 literal so Turkish hint texts compare exactly.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Plasiyermi is "E" for a representative and "H" otherwise, and bYedek is passed through.
TProgramUser kullanici(bool plasiyer, bool yedek = false)
{
    TProgramUser user;
    user.Plasiyermi = plasiyer ? s("E") : s("H");
    user.bYedek = yedek;
    return user;
}

// Each code gets one row with status "1VAR", TSTOKDURUM "1", STOKNOT 1 and a balance of 5. The
// supplier stock and note markers are therefore on for every row, and their hints are read from
// the database by stok_kodu.
db::ResultSet urunler(const QStringList &kodlar)
{
    db::ResultSet result(
        {s("stok_kodu"), s("stok_durum"), s("TSTOKDURUM"), s("STOKNOT"), s("stok_bakiye")});
    for (const QString &kod : kodlar)
        result.appendRow({kod, s("1VAR"), s("1"), 1, 5});
    return result;
}

} // namespace

// Uses two databases: m_db holds the order database with the stock master, and m_erp holds the ERP
// order lines that the stock status hint sums.
class tst_ProductGridHints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void stockStatusHint_data();
    void stockStatusHint();
    void hintKeptUntilNewResult();
    void supplierStockAndNoteHints_data();
    void supplierStockAndNoteHints();
    void failingReadShowsNoHintAndLogsOnce();

    void buildVariant_data();
    void buildVariant();
    void defaultBuildKeepsGrid_data();
    void defaultBuildKeepsGrid();

private:
    // A search grid with every column shown, its database hints installed for the user.
    std::unique_ptr<GridModel> model(const TProgramUser &user, const QStringList &kodlar);
    // Returns "<no column>" when the grid lacks the column, so the comparison fails visibly
    // instead of asking for a hint at index -1.
    QString hint(GridModel &model, int row, const char *column) const;
    // Inserts one ERP order line with the given stock code, direction code, ordered and delivered
    // amounts, date, branch and C_YEDEK6 value.
    void siparis(const QString &kod, const QString &gckod, double miktar, double teslim,
                 const QString &tarih, int sube = 0, const QString &cyedek6 = QString());

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    std::unique_ptr<db::Connection> m_erp;
};

void tst_ProductGridHints::initTestCase()
{
    QVERIFY(m_dir.isValid());
    server::install();
    m_db = std::make_unique<db::Connection>(server::createDatabases(m_dir.path()));
    m_db->open();
    // The ERP connection is built from the order database's settings.
    m_erp = erpBaglantisi(m_db->settings());

    // P1: two open supplier lines, one open customer line, one fully delivered and one of
    // another branch and one cancelled ('P') that do not count.
    siparis(s("P1"), s("G"), 10, 4, s("2026-03-01"));
    siparis(s("P1"), s("G"), 5, 0, s("2026-04-15"));
    siparis(s("P1"), s("C"), 3, 1, s("2026-04-20"));
    siparis(s("P1"), s("C"), 7, 7, s("2026-04-21"));
    siparis(s("P1"), s("G"), 9, 0, s("2026-05-01"), 1);
    siparis(s("P1"), s("G"), 9, 0, s("2026-05-02"), 0, s("P"));
    // P2: only a customer order; P3: nothing open.
    siparis(s("P2"), s("C"), 4, 0, s("2026-02-02"));
    siparis(s("P3"), s("G"), 2, 2, s("2026-02-02"));

    // Stock master rows: P1 has the supplier stock flag on, with its text and a note. P2 has the
    // flag off and both texts empty.
    m_db->execute(s("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, TEDARIKCI_STOK, "
                    "TEDARIKCI_ACIKLAMA, STOK_NOTU) VALUES "
                    "('P1', 'Fren balatası', 1, 'Tedarikçide 40 adet', 'Ön aks'), "
                    "('P2', 'Filtre', 0, '', '')"));
}

void tst_ProductGridHints::siparis(const QString &kod, const QString &gckod, double miktar,
                                   double teslim, const QString &tarih, int sube,
                                   const QString &cyedek6)
{
    // Every line shares document F1 and STHAR_HTUR 'H'. The ordered amount goes into STHAR_GCMIK
    // and the delivered amount into FIRMA_DOVTUT, and the open amount the hints show is their
    // difference.
    m_erp->execute(s("INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, SUBE_KODU, STHAR_TARIH, "
                     "STHAR_GCMIK, FIRMA_DOVTUT, STHAR_HTUR, STHAR_GCKOD, C_YEDEK6) "
                     "VALUES ('F1', :K, :S, :T, :M, :D, 'H', :G, :C)"),
                   {{s("K"), kod},
                    {s("S"), sube},
                    {s("T"), tarih},
                    {s("M"), miktar},
                    {s("D"), teslim},
                    {s("G"), gckod},
                    {s("C"), cyedek6.isNull() ? QVariant() : QVariant(cyedek6)}});
}

std::unique_ptr<GridModel> tst_ProductGridHints::model(const TProgramUser &user,
                                                       const QStringList &kodlar)
{
    auto grid = std::make_unique<GridModel>();
    // Columns are built without settings, with the database hints installed before the first
    // result is set.
    grid->setColumns(aramaKolonlari());
    urunIpuclariniKur(*grid, *m_db, user);
    // The hints are read for each result set, which hintKeptUntilNewResult relies on.
    grid->setResultSet(urunler(kodlar));
    return grid;
}

QString tst_ProductGridHints::hint(GridModel &grid, int row, const char *column) const
{
    // Column names are plain ASCII, so Latin-1 conversion is enough here.
    const int index = grid.columnIndex(QString::fromLatin1(column));
    return index < 0 ? s("<no column>") : grid.hint(row, index);
}

void tst_ProductGridHints::stockStatusHint_data()
{
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("expected");

    // P1 supplier lines are 10-4=6 and 5-0=5, which gives 11 Adet dated by the later line, 15.04.
    // The customer lines are 3-1=2 and a fully delivered 7-7 that drops out. The branch 1 line and
    // the 'P' line are not counted.
    QTest::newRow("representative, both kinds open")
        << true << s("P1") << s("Siparis Tarihi:15.04.2026 11 Adet\nMüşteri Siparişi :2 Adet");
    // With no open supplier line, the supplier part is empty and only the newline before the
    // customer part remains.
    QTest::newRow("representative, customer orders only")
        << true << s("P2") << s("\nMüşteri Siparişi :4 Adet");
    // P3's only line is fully delivered, so both parts are empty and just the separator is left.
    QTest::newRow("representative, nothing open") << true << s("P3") << s("\n");
    // A non-representative gets the status text of "1VAR" instead of the ERP order summary.
    QTest::newRow("dealer sees the status text") << false << s("P1") << s("Stok Var");
}

void tst_ProductGridHints::stockStatusHint()
{
    QFETCH(bool, plasiyer);
    QFETCH(QString, kod);
    QFETCH(QString, expected);

    auto grid = model(kullanici(plasiyer), {kod});
    QCOMPARE(hint(*grid, 0, "grdAramaViewStokDurumu"), expected);
}

void tst_ProductGridHints::hintKeptUntilNewResult()
{
    // P2 starts with its single open customer line of 4.
    auto grid = model(kullanici(true), {s("P2")});
    const QString first = hint(*grid, 0, "grdAramaViewStokDurumu");
    QCOMPARE(first, s("\nMüşteri Siparişi :4 Adet"));

    // A new order line does not change the hint of the result already shown...
    siparis(s("P2"), s("C"), 6, 0, s("2026-02-03"));
    QCOMPARE(hint(*grid, 0, "grdAramaViewStokDurumu"), first);
    // ...the next result reads it again.
    grid->setResultSet(urunler({s("P2")}));
    // After a new result the sum is read again: 4+6 gives 10.
    QCOMPARE(hint(*grid, 0, "grdAramaViewStokDurumu"), s("\nMüşteri Siparişi :10 Adet"));
    // Removes the added line so P2 is back to its single customer line of 4.
    m_erp->execute(s("DELETE FROM TBLSIPATRA WHERE STOK_KODU = 'P2' AND STHAR_GCMIK = 6"));
}

void tst_ProductGridHints::supplierStockAndNoteHints_data()
{
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("tedarikci");
    QTest::addColumn<QString>("notMetni");

    // A representative sees the supplier's own text. A dealer sees a fixed sentence instead. The
    // note is the same for both.
    QTest::newRow("representative")
        << true << s("P1") << s("Tedarikçide 40 adet") << s("Ön aks");
    QTest::newRow("dealer") << false << s("P1")
                            << s("Ürün tedarikçi deposunda mevcuttur; siparişiniz tedarikçiden "
                                 "getirtilir.")
                            << s("Ön aks");
    // P2 has the supplier flag off and an empty note, so both hints are empty even though the
    // row's markers are on.
    QTest::newRow("no supplier stock, no note") << true << s("P2") << QString() << QString();
}

void tst_ProductGridHints::supplierStockAndNoteHints()
{
    QFETCH(bool, plasiyer);
    QFETCH(QString, kod);
    QFETCH(QString, tedarikci);
    QFETCH(QString, notMetni);

    auto grid = model(kullanici(plasiyer), {kod});
    QCOMPARE(hint(*grid, 0, "grdAramaViewFabrikaStok"), tedarikci);
    QCOMPARE(hint(*grid, 0, "grdAramaViewStokNot"), notMetni);

    // Markers that are off read nothing.
    grid->setValue(0, s("TSTOKDURUM"), s("0"));
    grid->setValue(0, s("STOKNOT"), 0);
    QCOMPARE(hint(*grid, 0, "grdAramaViewFabrikaStok"), QString());
    QCOMPARE(hint(*grid, 0, "grdAramaViewStokNot"), QString());
}

void tst_ProductGridHints::failingReadShowsNoHintAndLogsOnce()
{
    // Every read fails (the connection is gone): no hint, no exception through the grid's
    // tooltip path, and one line in the program's log however many cells are hovered.
    QFile log(ErrorLog::defaultFile());
    // The log size is recorded first so only lines added by this test are counted.
    const qint64 before = log.exists() ? log.size() : 0;
    // A connection on the same databases that is never opened, so every read fails.
    db::Connection gone(server::createDatabases(m_dir.path()));
    auto grid = std::make_unique<GridModel>();
    grid->setColumns(aramaKolonlari());
    urunIpuclariniKur(*grid, gone, kullanici(true));
    grid->setResultSet(urunler({s("P1"), s("P2"), s("P3")}));
    // Two passes over three rows and three columns make 18 failing reads, yet exactly one log line
    // is expected.
    for (int pass = 0; pass < 2; ++pass) {
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(hint(*grid, row, "grdAramaViewStokDurumu"), QString());
            QCOMPARE(hint(*grid, row, "grdAramaViewFabrikaStok"), QString());
            QCOMPARE(hint(*grid, row, "grdAramaViewStokNot"), QString());
        }
    }
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.seek(before);
    const QByteArray added = log.readAll();
    QCOMPARE(added.count("ipucu okunamad"), 1);
    // The logged line names the DbError.
    QVERIFY(added.contains("DbError"));
}

void tst_ProductGridHints::buildVariant_data()
{
    // Each row gives the build name, the user kind, bYedek, the balance column's visibility before
    // the variant is applied, and the expected visibility of Bakiye1 and Bakiye2.
    QTest::addColumn<QString>("firma");
    QTest::addColumn<bool>("plasiyer");
    QTest::addColumn<bool>("yedek");
    QTest::addColumn<bool>("bakiyeGorunur");
    QTest::addColumn<bool>("ekBakiyeler");

    // The lower-case "dernova" row shows the build name matches regardless of case. In these rows
    // the extra balances show only where the user is a representative or has bYedek, and the main
    // balance column is visible.
    QTest::newRow("dealer") << s("Dernova") << false << false << true << false;
    QTest::newRow("dealer with extra columns") << s("dernova") << false << true << true << true;
    QTest::newRow("representative") << s("Dernova") << true << false << true << true;
    QTest::newRow("balance withheld") << s("Dernova") << true << true << false << false;
}

void tst_ProductGridHints::buildVariant()
{
    QFETCH(QString, firma);
    QFETCH(bool, plasiyer);
    QFETCH(bool, yedek);
    QFETCH(bool, bakiyeGorunur);
    QFETCH(bool, ekBakiyeler);

    GridModel grid;
    grid.setColumns(aramaKolonlari());
    // The main balance column's visibility is set before the variant runs, because the variant's
    // choice for the extra balances depends on it.
    grid.setColumnVisible(grid.columnIndex(s("grdAramaViewBakiye")), bakiyeGorunur);
    // True means a variant for this build was applied to the grid.
    QVERIFY(firmaGridAyariUygula(grid, firma, kullanici(plasiyer, yedek)));

    const auto column = [&grid](const char *name) {
        return grid.column(grid.columnIndex(QString::fromLatin1(name)));
    };
    // Every Dernova row sets the OEM NO caption and shows the description column, whatever the
    // user.
    QCOMPARE(column("grdAramaViewUreticiKodu").caption, s("OEM NO"));
    QVERIFY(column("grdAramaViewAciklama").visible);
    QCOMPARE(column("grdAramaViewBakiye1").visible, ekBakiyeler);
    QCOMPARE(column("grdAramaViewBakiye2").visible, ekBakiyeler);
}

void tst_ProductGridHints::defaultBuildKeepsGrid_data()
{
    QTest::addColumn<QString>("firma");
    // Kestrava has a variant entry but applying it changes nothing and returns false. The unknown
    // build has no entry at all.
    QTest::newRow("distributor's build") << s("Kestrava");
    QTest::newRow("unknown build") << s("Baskasi");
}

void tst_ProductGridHints::defaultBuildKeepsGrid()
{
    QFETCH(QString, firma);

    GridModel grid;
    grid.setColumns(aramaKolonlari());
    // A copy of the columns taken before applying, compared afterwards caption, visibility and
    // field one by one.
    const QList<GridColumn> before = grid.columns();
    QVERIFY(!firmaGridAyariUygula(grid, firma, kullanici(true, true)));
    QCOMPARE(grid.columns().size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        QCOMPARE(grid.column(i).caption, before.at(i).caption);
        QCOMPARE(grid.column(i).visible, before.at(i).visible);
        QCOMPARE(grid.column(i).field, before.at(i).field);
    }
    // Only Kestrava has an entry from firmaGridAyari.
    QCOMPARE(firmaGridAyari(firma) != nullptr, firma == s("Kestrava"));
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class lives in this
// .cpp file.
QTEST_MAIN(tst_ProductGridHints)
#include "tst_productgridhints.moc"
