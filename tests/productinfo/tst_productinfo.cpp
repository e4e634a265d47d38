// Product information around the search grid on a real demo database: the picture window
// (pages per picture, list navigation), the OEM numbers page and the stock-code copy.

#include "app/sessionwiring.h"
#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/musteribilgi.h"
#include "catalogue/oemsayfasi.h"
#include "catalogue/resim.h"
#include "catalogue/tamamlayiciurun.h"
#include "catalogue/tedarikci.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/schema.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Dealer account code used to open every test's session in init and passed as CARIKOD to the
// equivalents procedure, so both sides refer to the same customer.
const QString dealerCode = QStringLiteral("120.34.001");

// Draws an 8x6 image filled with one colour and encodes it into bytes in the named format, giving
// the picture blobs stored in TBLEVRAK; what comes back depends on Qt having a writer for that
// format.
QByteArray resimBaytlari(const char *format, QColor color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    // The buffer writes straight into bytes, so once save returns the array holds the whole
    // encoded file.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// Data-driven tests around the search grid that share one demo session; each test fills the grid
// or the database itself and then drives the window through actions, signals or clicks.
class tst_ProductInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void picturePages_data();
    void picturePages();
    void singleProductHasNoNavigation();
    void listNavigation();
    void noPictureMarkerOpensNothing();
    void oemPage_data();
    void oemPage();
    void copyStockCode();
    void supplierCards();
    void supplierTypeToLocate_data();
    void supplierTypeToLocate();
    void supplierChosenRunsSearch();
    void accountData();
    void complementaryKey_data();
    void complementaryKey();
    void complementaryMarker_data();
    void complementaryMarker();
    void complementaryGroupSearch();
    void equivalentsProcedure();

private:
    // Replaces the search grid's rows with the given (code, name, picture marker) rows and makes
    // row 0 current, so actions that work on the current product see the first row.
    void urunler(const QList<QStringList> &rows);
    // Looks up the picture window among the main window's children; a null result means nothing
    // was opened.
    TfrmResim *acikResim() const { return m_oturum->window().findChild<TfrmResim *>(); }

    // Created once in initTestCase and kept across all tests; init opens it as the dealer and
    // cleanup closes it, while the rows seeded in initTestCase and changes made by tests stay in
    // the database.
    std::unique_ptr<DemoOturumu> m_oturum;
};

void tst_ProductInfo::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(10);
    // Removes every stored picture first, so the page counts checked in picturePages come only
    // from the four rows seeded below.
    m_oturum->erp().execute(QStringLiteral("DELETE FROM TBLEVRAK"));
    // PI-2 gets two pictures, PI-B one and PI-G one GIF, while PI-0 gets none; this gives the 2,
    // 1, 1 and 0 pages expected in picturePages_data.
    const struct
    {
        const char *kod;
        const char *dosya;
        const char *format;
    } resimler[] = {{"PI-2", "on.jpg", "JPG"},
                    {"PI-2", "arka.png", "PNG"},
                    {"PI-B", "yan.bmp", "BMP"},
                    {"PI-G", "eski.gif", "GIF"}};
    for (const auto &r : resimler)
        m_oturum->erp().execute(QStringLiteral("INSERT INTO TBLEVRAK (KOD, DOSYAADI, BILGI) "
                                               "VALUES (:K, :D, :B)"),
                                {{QStringLiteral("K"), QString::fromLatin1(r.kod)},
                                 {QStringLiteral("D"), QString::fromLatin1(r.dosya)},
                                 {QStringLiteral("B"), resimBaytlari(r.format, Qt::red)}});
    // OEM numbers are reset and seeded with two for the Turkish-lettered code, one for PI-2 and
    // none for PI-0, matching the rows of oemPage_data.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_stokoem"));
    m_oturum->db().execute(QString::fromUtf8("INSERT INTO tb_stokoem (STOK_KODU, OEM_NO) VALUES "
                                             "('ŞİŞ-1', '0986 AB 1'), ('ŞİŞ-1', '7701 CD 2'), "
                                             "('PI-2', '1K0 615 301')"));
}

void tst_ProductInfo::init()
{
    SessionFeatures features;
    QString error;
    // When opening fails, bayiOlarakAc returns false and fills error; QVERIFY2 prints that text
    // and stops the test before its body runs.
    QVERIFY2(m_oturum->bayiOlarakAc(dealerCode, 1, &error, features), qPrintable(error));
}

void tst_ProductInfo::cleanup()
{
    // Closes the session opened in init, so the next test starts from a session opened again.
    m_oturum->kapat();
}

void tst_ProductInfo::urunler(const QList<QStringList> &rows)
{
    // The third column, IMG, carries the picture marker: "1" lets the picture action open a
    // window, and "0" opens none (see noPictureMarkerOpensNothing).
    db::ResultSet result(
        {QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"), QStringLiteral("IMG")});
    for (const QStringList &row : rows)
        result.appendRow({row.at(0), row.at(1), row.at(2)});
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    page.model()->setResultSet(result);
    page.grid()->setCurrentIndex(page.model()->index(0, 0));
}

void tst_ProductInfo::picturePages_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<int>("pages");
    // images[i] says whether tab i should show a loaded pixmap.
    QTest::addColumn<QList<bool>>("images");

    QTest::newRow("jpg and png") << "PI-2" << 2 << QList<bool>{true, true};
    QTest::newRow("bmp") << "PI-B" << 1 << QList<bool>{true};
    // A GIF picture still gets its own tab, but the label on that tab has no pixmap.
    QTest::newRow("gif gives an empty page") << "PI-G" << 1 << QList<bool>{false};
    // A code with no stored pictures still opens the window, with zero tabs.
    QTest::newRow("none stored") << "PI-0" << 0 << QList<bool>{};
}

void tst_ProductInfo::picturePages()
{
    QFETCH(QString, kod);
    QFETCH(int, pages);
    QFETCH(QList<bool>, images);

    urunler({{kod, QStringLiteral("Ürün"), QStringLiteral("1")}});
    // The action works on the current grid row, which urunler set to the only row.
    m_oturum->window().action(QStringLiteral("ackResim"))->trigger();
    TfrmResim *resim = acikResim();
    QVERIFY(resim);
    QCOMPARE(resim->windowTitle(), QStringLiteral("Stok Resim"));
    QTabWidget *tabs = resim->sayfalar();
    QCOMPARE(tabs->count(), pages);
    for (int i = 0; i < pages; ++i) {
        // Tabs are titled "Resim 1", "Resim 2" and so on; the i + 1 turns the 0-based tab index
        // into that number.
        QCOMPARE(tabs->tabText(i), QStringLiteral("Resim %1").arg(i + 1));
        QLabel *image = tabs->widget(i)->findChild<QLabel *>(QStringLiteral("imgResim"));
        QVERIFY(image);
        QCOMPARE(!image->pixmap().isNull(), images.at(i));
    }
    // When there is at least one page, the first tab is the selected one after opening.
    if (pages > 0)
        QCOMPARE(tabs->currentIndex(), 0);
}

void tst_ProductInfo::singleProductHasNoNavigation()
{
    urunler({{QStringLiteral("PI-2"), QStringLiteral("A"), QStringLiteral("1")},
             {QStringLiteral("PI-B"), QStringLiteral("B"), QStringLiteral("1")}});
    // Opening through the action rather than by double-clicking shows only the current product, so
    // both navigation buttons stay disabled even though the grid has two rows.
    m_oturum->window().action(QStringLiteral("ackResim"))->trigger();
    TfrmResim *resim = acikResim();
    QVERIFY(resim);
    QVERIFY(!resim->btnGeri()->isEnabled());
    QVERIFY(!resim->btnIleri()->isEnabled());
}

void tst_ProductInfo::listNavigation()
{
    urunler({{QStringLiteral("PI-2"), QStringLiteral("İki resim"), QStringLiteral("1")},
             {QStringLiteral("PI-B"), QStringLiteral("Bir resim"), QStringLiteral("1")},
             {QStringLiteral("PI-G"), QStringLiteral("Gif"), QStringLiteral("1")}});
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    // The grid column is found by its view name; -1 means the column is missing, which the next
    // check rejects.
    const int imgColumn = page.model()->columnIndex(QStringLiteral("grdAramaViewResim"));
    QVERIFY(imgColumn >= 0);
    // Double-clicking the picture cell of the middle row opens the window on PI-B with the whole
    // list behind it, so both Back and Next are enabled.
    emit page.grid()->doubleClicked(page.model()->index(1, imgColumn));
    TfrmResim *resim = acikResim();
    QVERIFY(resim);
    QVERIFY(resim->btnGeri()->isEnabled());
    QVERIFY(resim->btnIleri()->isEnabled());
    auto kod = [resim] {
        return resim->findChild<QLabel *>(QStringLiteral("lblStokKodu"))->text();
    };
    QCOMPARE(kod(), QStringLiteral("PI-B"));
    QCOMPARE(resim->sayfalar()->count(), 1);

    // Back moves to PI-2, and the window reloads the pages for that product (two).
    QTest::mouseClick(resim->btnGeri(), Qt::LeftButton);
    QCOMPARE(kod(), QStringLiteral("PI-2"));
    QCOMPARE(resim->sayfalar()->count(), 2);
    resim->Geri(); // already at the first product
    QCOMPARE(kod(), QStringLiteral("PI-2"));

    // Two Next clicks from PI-2 go past PI-B and land on PI-G, the last row.
    QTest::mouseClick(resim->btnIleri(), Qt::LeftButton);
    QTest::mouseClick(resim->btnIleri(), Qt::LeftButton);
    QCOMPARE(kod(), QStringLiteral("PI-G"));
    resim->Ileri(); // already at the last
    QCOMPARE(kod(), QStringLiteral("PI-G"));
    // The page count follows the product shown: PI-G has its single GIF page.
    QCOMPARE(resim->sayfalar()->count(), 1);
}

void tst_ProductInfo::noPictureMarkerOpensNothing()
{
    // Marker "0" in IMG means the picture action creates no window at all.
    urunler({{QStringLiteral("PI-2"), QStringLiteral("A"), QStringLiteral("0")}});
    m_oturum->window().action(QStringLiteral("ackResim"))->trigger();
    QVERIFY(!acikResim());
}

void tst_ProductInfo::oemPage_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QStringList>("numaralar");

    // The Turkish-lettered code checks that the OEM lookup matches the key exactly as it is stored
    // in UTF-8.
    QTest::newRow("turkish code") << QString::fromUtf8("ŞİŞ-1")
                                  << QStringList{"0986 AB 1", "7701 CD 2"};
    QTest::newRow("plain code") << "PI-2" << QStringList{"1K0 615 301"};
    // A product without OEM numbers shows an empty list and an empty memo.
    QTest::newRow("none") << "PI-0" << QStringList{};
}

void tst_ProductInfo::oemPage()
{
    QFETCH(QString, kod);
    QFETCH(QStringList, numaralar);

    urunler({{kod, QStringLiteral("Parça"), QStringLiteral("0")}});
    // Showing the page fills it from the current grid row: its code, its name and its OEM numbers.
    m_oturum->window().showPage(QStringLiteral("tabOemNumaralari"));
    auto *oem = m_oturum->window().findChild<TOemSayfasi *>();
    QVERIFY(oem);
    QCOMPARE(oem->lblKod()->text(), kod);
    QCOMPARE(oem->lblAd()->text(), QStringLiteral("Parça"));
    QStringList shown;
    // The list texts are collected in display order, so the comparison also checks the order of
    // the numbers.
    for (int i = 0; i < oem->liste()->count(); ++i)
        shown << oem->liste()->item(i)->text();
    QCOMPARE(shown, numaralar);
    // The memo holds the same numbers, one per line; with no numbers, join gives an empty string.
    QCOMPARE(oem->memo()->toPlainText(), numaralar.join(QLatin1Char('\n')));
}

void tst_ProductInfo::copyStockCode()
{
    urunler({{QStringLiteral("PI-2"), QStringLiteral("A"), QStringLiteral("0")},
             {QStringLiteral("PI-B"), QStringLiteral("B"), QStringLiteral("0")}});
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    const int kodColumn = page.model()->columnIndex(QStringLiteral("grdAramaViewstokkodu"));
    QVERIFY(kodColumn >= 0);
    // Moves the current cell to row 1 of the stock-code column, so the copy must take the second
    // row's code rather than row 0, which urunler selected.
    page.grid()->setCurrentIndex(page.model()->index(1, kodColumn));
    // Clearing the clipboard first keeps a leftover "PI-B" from letting the test pass by accident.
    QApplication::clipboard()->clear();
    QAction *kopyala =
        page.grid()->contextMenu()->findChild<QAction *>(QStringLiteral("actStokKoduKopyala"));
    QVERIFY(kopyala);
    QCOMPARE(kopyala->text(), QStringLiteral("Stok Kodu Kopyala"));
    kopyala->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("PI-B"));
}

void tst_ProductInfo::supplierCards()
{
    // Blanks the brand of the lowest stock code, so the dialog has to leave out empty brands just
    // as the COALESCE filter does; this change stays in the shared database for later tests.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_stoksabit SET MARKA = '' WHERE STOK_KODU = "
                                          "(SELECT MIN(STOK_KODU) FROM tb_stoksabit)"));
    // DISTINCT with ORDER BY means the dialog must list each non-empty brand once, in sorted
    // order.
    const db::ResultSet expected = m_oturum->db().query(QStringLiteral(
        "SELECT DISTINCT MARKA FROM VW_LISTE WHERE COALESCE(MARKA, '') <> '' ORDER BY MARKA"));
    QVERIFY(expected.rowCount() > 1);
    TfrmTedarikci dialog(m_oturum->db());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tedarikçi Listesi"));
    QCOMPARE(dialog.liste()->count(), expected.rowCount());
    for (int i = 0; i < expected.rowCount(); ++i) {
        // Checks separately that no blank entry made it into the list.
        QVERIFY(!dialog.liste()->item(i)->text().isEmpty());
        QCOMPARE(dialog.liste()->item(i)->text(), expected.value(i, 0).toString());
    }
}

void tst_ProductInfo::supplierTypeToLocate_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // empty: the position stays on "MANN"

    // A lower-case "z" lands on ZETA, so the type-to-locate match ignores case.
    QTest::newRow("letter of a name") << "z"
                                      << "ZETA";
    QTest::newRow("upper case") << "M"
                                << "MAHLE";
    // A lower-case "ş" finds ŞAHİN, so the case folding also works for Turkish letters.
    QTest::newRow("turkish letter") << QString::fromUtf8("ş") << QString::fromUtf8("ŞAHİN");
    // When no name starts with the key, the current row stays where it was.
    QTest::newRow("no name begins with it") << "q" << QString();
}

void tst_ProductInfo::supplierTypeToLocate()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QTemporaryDir dir;
    // A fresh database in a temporary folder makes these six rows the only brands; MAHLE appears
    // twice, which leaves five distinct names.
    db::Connection fresh(server::createDatabases(dir.path()));
    fresh.open();
    fresh.execute(
        QString::fromUtf8("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA) VALUES "
                          "('A1', 'a', 'BOSCH'), ('A2', 'b', 'MAHLE'), ('A3', 'c', 'MANN'), "
                          "('A4', 'd', 'ŞAHİN'), ('A5', 'e', 'ZETA'), ('A6', 'f', 'MAHLE')"));
    TfrmTedarikci dialog(fresh);
    QCOMPARE(dialog.liste()->count(), 5);
    // In the sorted list BOSCH, MAHLE, MANN, … row 2 is MANN, the starting point for every key.
    dialog.liste()->setCurrentRow(2);
    QCOMPARE(dialog.liste()->currentItem()->text(), QStringLiteral("MANN"));
    const QString before = dialog.liste()->currentItem()->text();
    // The event carries only text, with Key_unknown as its key, so the list reacts to the typed
    // character and not to a key code.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(dialog.liste(), &press);
    // For "M", the expected result is MAHLE rather than the current MANN.
    QCOMPARE(dialog.liste()->currentItem()->text(), expected.isEmpty() ? before : expected);
}

void tst_ProductInfo::supplierChosenRunsSearch()
{
    RecordingPresenter quiet;
    // The first non-empty brand in sorted order, which must also be the dialog's first item.
    const QString marka =
        m_oturum->db()
            .query(QStringLiteral(
                "SELECT MARKA FROM VW_LISTE WHERE COALESCE(MARKA, '') <> '' ORDER BY MARKA"))
            .value(0, 0)
            .toString();
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    // The signal opens the supplier dialog as a child of the main window.
    emit page.tedarikciListesi();
    auto *dialog = m_oturum->window().findChild<TfrmTedarikci *>();
    QVERIFY(dialog);
    QListWidget *liste = dialog->liste();
    QCOMPARE(liste->item(0)->text(), marka);
    // Clicking a brand puts it into cmbMarka and runs a search; every result row must then carry
    // that brand.
    emit liste->itemClicked(liste->item(0));
    QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("cmbMarka"))->currentText(), marka);
    // Requiring at least one row keeps the loop below from passing on an empty result.
    QVERIFY(page.model()->rowCount() > 0);
    for (int row = 0; row < page.model()->rowCount(); ++row)
        QCOMPARE(page.model()->value(row, QStringLiteral("MARKA")).toString(), marka);
}

void tst_ProductInfo::accountData()
{
    // The account fields are written straight onto the session's program user before the dialog
    // opens and reads them.
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Cariisim = QString::fromUtf8("Örnek Oto Yedek Parça");
    user.CariAdres = QString::fromUtf8("Sanayi Sitesi 4. Blok No: 12");
    user.CariIl = QString::fromUtf8("İZMİR");
    user.CariIlce = QStringLiteral("BORNOVA");
    user.CariTel = QStringLiteral("0232 555 10 20");
    QAction *action = m_oturum->window().action(QStringLiteral("actMusteriBilgileri"));
    // The action is enabled explicitly, because triggering a disabled QAction does nothing.
    action->setEnabled(true);
    action->trigger();
    auto *dialog = m_oturum->window().findChild<TfrmMusteriBilgi *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString::fromUtf8("Müşteri Bilgileri"));
    auto field = [dialog](const char *name) {
        return dialog->findChild<QLineEdit *>(QLatin1String(name));
    };
    QCOMPARE(field("edtUnvan")->text(), user.Cariisim);
    // Province and district are shown in one field joined by " / ".
    QCOMPARE(field("edtIlIlce")->text(), QString::fromUtf8("İZMİR / BORNOVA"));
    QCOMPARE(field("edtTelefon")->text(), user.CariTel);
    QCOMPARE(dialog->findChild<QPlainTextEdit *>(QStringLiteral("mmAdres"))->toPlainText(),
             user.CariAdres);
    QVERIFY(field("edtUnvan")->isReadOnly());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnTamam")), Qt::LeftButton);
    // OK closes the dialog.
    QVERIFY(!dialog->isVisible());
}

void tst_ProductInfo::complementaryKey_data()
{
    QTest::addColumn<QStringList>("kodlar");
    QTest::addColumn<QString>("anahtar");
    // Expected key format: a leading space, then the codes in single quotes, separated by commas,
    // inside parentheses.
    QTest::newRow("plain") << QStringList{QStringLiteral("A-1"), QStringLiteral("B 2")}
                           << QStringLiteral(" ('A-1','B 2')");
    // A single quote inside a code is doubled, in the manner of an SQL literal.
    QTest::newRow("quote doubled")
        << QStringList{QStringLiteral("O'R-1")} << QStringLiteral(" ('O''R-1')");
    // The expected key holds the Turkish letters only in the converted form written in this row.
    QTest::newRow("turkish letters") << QStringList{QString::fromUtf8("ŞİŞ-1"), QStringLiteral("X")}
                                     << QString::fromUtf8(" ('ÞÝÞ-1','X')");
}

void tst_ProductInfo::complementaryKey()
{
    QFETCH(QStringList, kodlar);
    QFETCH(QString, anahtar);
    QCOMPARE(TfrmTamamlayiciUrun::tamamlayiciAnahtari(kodlar), anahtar);
}

// Three products, one with Turkish letters, in a group of the first demo product; a second
// group keeps the first product with one other.
static QStringList tamamlayiciHazirla(db::Connection &db)
{
    // The first three demo codes in code order; the first two, together with the new ŞİM-1, make
    // up group 901.
    const db::ResultSet demo =
        db.query(QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit ORDER BY STOK_KODU LIMIT 3"));
    const QStringList kodlar{demo.value(0, 0).toString(), demo.value(1, 0).toString(),
                             QString::fromUtf8("ŞİM-1")};
    db.execute(QStringLiteral("DELETE FROM tb_tamamlayici_urun"));
    // INSERT OR IGNORE lets a second test that calls this helper run against the shared database
    // without failing on an existing row.
    db.execute(QString::fromUtf8("INSERT OR IGNORE INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA) "
                                 "VALUES ('ŞİM-1', 'Şim', 'BOSCH')"));
    db.execute(QString::fromUtf8("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) "
                                 "VALUES (901, 'Fren Seti'), (902, 'Yağ Seti')"));
    // Group 901 holds A, B and C, and group 902 holds A and the third demo code; this puts A, the
    // first returned code, in two groups.
    db.execute(QStringLiteral("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                              "VALUES (901, :A), (901, :B), (901, :C), (902, :A), (902, :D)"),
               {{QStringLiteral("A"), kodlar.at(0)},
                {QStringLiteral("B"), kodlar.at(1)},
                {QStringLiteral("C"), kodlar.at(2)},
                {QStringLiteral("D"), demo.value(2, 0).toString()}});
    // Only the members of group 901 are returned, which is the set complementaryGroupSearch
    // expects from its search.
    return kodlar;
}

// Loads a one-row result that carries a complementary marker and returns that row's marker cell;
// the index is invalid if the grid has no such column.
static QModelIndex tamamlayiciHucresi(TAramaSayfasi &page, const QString &kod, int marker)
{
    db::ResultSet result({QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"),
                          QStringLiteral("IMG"), QStringLiteral("tamamlayici")});
    result.appendRow({kod, QStringLiteral("A"), QStringLiteral("0"), marker});
    page.model()->setResultSet(result);
    for (int column = 0; column < page.model()->columnCount(); ++column) {
        // The field name is compared case-insensitively, since the grid column need not keep the
        // result set's spelling.
        if (page.model()->column(column).field.compare(QStringLiteral("tamamlayici"),
                                                       Qt::CaseInsensitive) == 0)
            return page.model()->index(0, column);
    }
    return {};
}

void tst_ProductInfo::complementaryMarker_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<int>("groups");
    // Marker 1 opens a dialog listing both groups of the first code; with marker 0 nothing opens,
    // which groups = -1 stands for.
    QTest::newRow("marked") << 1 << 2;
    QTest::newRow("not marked") << 0 << -1;
}

void tst_ProductInfo::complementaryMarker()
{
    QFETCH(int, marker);
    QFETCH(int, groups);
    const QStringList kodlar = tamamlayiciHazirla(m_oturum->db());
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    const QModelIndex cell = tamamlayiciHucresi(page, kodlar.at(0), marker);
    QVERIFY(cell.isValid());
    emit page.grid()->doubleClicked(cell);
    auto *dialog = m_oturum->window().findChild<TfrmTamamlayiciUrun *>();
    if (groups < 0) {
        QVERIFY(!dialog);
        return;
    }
    QVERIFY(dialog);
    QCOMPARE(dialog->gruplar()->rowCount(), groups);
    QCOMPARE(dialog->gruplar()->horizontalHeaderItem(0)->text(),
             QString::fromUtf8("Tamamlayıcı Ürün"));
    QStringList names;
    for (int row = 0; row < groups; ++row)
        names << dialog->gruplar()->item(row, 0)->text();
    // Sorting first means only the set of group names is checked, not their row order.
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Fren Seti"), QString::fromUtf8("Yağ Seti")}));
}

void tst_ProductInfo::complementaryGroupSearch()
{
    RecordingPresenter quiet;
    const QStringList kodlar = tamamlayiciHazirla(m_oturum->db());
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    // Marker 1 on the first code, which belongs to both groups.
    emit page.grid()->doubleClicked(tamamlayiciHucresi(page, kodlar.at(0), 1));
    auto *dialog = m_oturum->window().findChild<TfrmTamamlayiciUrun *>();
    QVERIFY(dialog);
    int fren = -1;
    for (int row = 0; row < dialog->gruplar()->rowCount(); ++row) {
        if (dialog->gruplar()->item(row, 0)->text() == QLatin1String("Fren Seti"))
            fren = row;
    }
    QVERIFY(fren >= 0);
    // Double-clicking the "Fren Seti" row hides the dialog and runs a search by that group.
    emit dialog->gruplar()->cellDoubleClicked(fren, 0);
    QVERIFY(!dialog->isVisible());

    QStringList bulunan;
    for (int row = 0; row < page.model()->rowCount(); ++row)
        bulunan << page.model()->value(row, QStringLiteral("stok_kodu")).toString();
    bulunan.sort();
    QStringList beklenen = kodlar;
    beklenen.sort();
    // The search must return exactly the three codes of group 901, including the Turkish-lettered
    // one, and not the extra member of 902.
    QCOMPARE(bulunan, beklenen);
    // The key is only for that search.
    QVERIFY(page.kriterler().tamamlayici.isEmpty());
}

void tst_ProductInfo::equivalentsProcedure()
{
    // Picks the first equivalence group other than 0; 0 is checked at the end to return nothing.
    const int grup = m_oturum->db()
                         .query(QStringLiteral("SELECT MUADILID FROM tb_stoksabit "
                                               "WHERE MUADILID <> 0 LIMIT 1"))
                         .value(0, 0)
                         .toInt();
    QVERIFY(grup != 0);
    // The expected rows are ordered by code, because the procedure's rows are compared with them
    // position by position.
    const db::ResultSet beklenen = m_oturum->db().query(
        QStringLiteral("SELECT STOK_KODU, LISTE_FIAT, KDV_ORANI FROM tb_stoksabit "
                       "WHERE MUADILID = :G ORDER BY STOK_KODU"),
        {{QStringLiteral("G"), grup}});
    const db::ResultSet rows =
        m_oturum->db().query(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"),
                             {{QStringLiteral("CARIKOD"), dealerCode},
                              {QStringLiteral("MUADILID"), grup},
                              {QStringLiteral("ISPLASIYER"), false}});
    QCOMPARE(rows.rowCount(), beklenen.rowCount());
    // Each column the result must contain; QVERIFY2 reports the name of the missing one.
    for (const char *column :
         {"IMG", "STOK_ADI", "MARKA", "URETICI_KODU", "br1_payda", "br2_payda", "STOK_DURUM",
          "STOK_DURUM1", "STOK_DURUM2", "STOK_BAKIYE", "STOK_BAKIYE1", "STOK_BAKIYE2"})
        QVERIFY2(rows.columnIndex(QLatin1String(column)) >= 0, column);
    for (int row = 0; row < rows.rowCount(); ++row) {
        QCOMPARE(rows.value(row, QStringLiteral("STOK_KODU")), beklenen.value(row, 0));
        const double net = rows.value(row, QStringLiteral("NETMALIYET")).toDouble();
        QVERIFY(net > 0);
        // The net cost must be positive and no higher than the list price, with 1e-9 allowed for
        // floating-point rounding.
        QVERIFY(net <= beklenen.value(row, 1).toDouble() + 1e-9);
        // The VAT-inclusive cost is net × (1 + rate / 100); for example, net 100 at rate 20 gives
        // 120, which must match within 0.001.
        QVERIFY(qAbs(rows.value(row, QStringLiteral("KDVNETMALIYET")).toDouble() -
                     net * (1 + beklenen.value(row, 2).toDouble() / 100)) < 0.001);
    }
    // Group 0 returns no rows.
    QCOMPARE(m_oturum->db()
                 .query(QStringLiteral("EXEC ap_MuadilStok :CARIKOD,:MUADILID,:ISPLASIYER"),
                        {{QStringLiteral("CARIKOD"), dealerCode},
                         {QStringLiteral("MUADILID"), 0},
                         {QStringLiteral("ISPLASIYER"), false}})
                 .rowCount(),
             0);
}

QTEST_MAIN(tst_ProductInfo)
#include "tst_productinfo.moc"
