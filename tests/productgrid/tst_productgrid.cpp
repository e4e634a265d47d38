// The product grid: stock-status markers and their hints, the column layout flags on a real
// order database, the permission that hides the balance, row and balance colours, plain hints.

#include "catalogue/aramakolonlari.h"
#include "catalogue/urungrid.h"
#include "core/properties.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/gridmodel.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString dealer = QStringLiteral("120.01.001");
const QString rep = QStringLiteral("PLS01");

// Builds a QString from a UTF-8 literal so that hint texts with non-ASCII letters such as "Ş" or
// "ü" compare exactly against what the grid returns.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// One product row with the given fields set, the rest empty.
db::ResultSet productRows(const QList<QVariantMap> &rows)
{
    // The field list is the union of every row's keys in first-seen order, so rows may set
    // different fields.
    QStringList fields;
    for (const QVariantMap &row : rows) {
        for (const QString &key : row.keys()) {
            if (!fields.contains(key))
                fields << key;
        }
    }
    db::ResultSet result(fields);
    for (const QVariantMap &row : rows) {
        QVariantList values;
        // Values follow the shared field order, not each map's own order. A field that a row does
        // not set gets an invalid QVariant from value(), which is the row's empty value.
        for (const QString &field : fields)
            values << row.value(field);
        result.appendRow(values);
    }
    return result;
}

// QIcon has no equality, so icons are compared by the raw pixels of a 16x16 rendering. Two icons
// are equal here when they draw identical pixels at that size.
QByteArray imageBytes(const QIcon &icon)
{
    const QImage image = icon.pixmap(16, 16).toImage();
    return QByteArray(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
}

} // namespace

// One temporary database set is created in initTestCase and shared by every test. Tests that
// change a layout flag on the dealer row set it back to 1 at their end.
class tst_ProductGrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void stockStatus_data();
    void stockStatus();
    void markerIconsDistinct();
    void markerHints_data();
    void markerHints();

    void layoutFlag_data();
    void layoutFlag();
    void statusColumnCount_data();
    void statusColumnCount();
    void representativeLayout();
    void noLayoutRow();
    void permissionHidesBalance_data();
    void permissionHidesBalance();

    void rowColours_data();
    void rowColours();
    void balanceColours_data();
    void balanceColours();

    void listPriceHint_data();
    void listPriceHint();
    void yourPriceAndThirdStatusHints();

private:
    // Writes one integer layout flag on the row of the given table whose key column equals the
    // code.
    void setFlag(const QString &table, const QString &key, const QString &code,
                 const QString &flag, int value);
    // The returned raw pointer stays valid because the shared_ptr is kept in m_models for the life
    // of the test object.
    GridModel *newModel(const TProperties &properties = TProperties());

    // Holds the databases and the properties files for the whole run.
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
    // Default properties rooted at the temporary directory, used by tests that need no particular
    // setting.
    std::unique_ptr<TProperties> m_properties;
    // Keeps every model made by newModel alive so the raw pointers handed out never dangle.
    QList<std::shared_ptr<GridModel>> m_models;
};

void tst_ProductGrid::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The server install step runs before the databases are created in the temporary directory.
    server::install();
    m_db = std::make_unique<db::Connection>(server::createDatabases(m_dir.path()));
    m_db->open();
    // One dealer account row. Its layout flag columns are left to the schema and set by each
    // layout test through setFlag.
    m_db->execute(s("INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM) VALUES (:K, 'Deneme')"),
                  {{s("K"), dealer}});
    // One representative row keyed by its login code. Only representativeLayout sets flags on it.
    m_db->execute(s("INSERT INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU) "
                    "VALUES (:K, '01')"),
                  {{s("K"), rep}});
    m_properties = std::make_unique<TProperties>(m_dir.path());
}

GridModel *tst_ProductGrid::newModel(const TProperties &properties)
{
    auto model = std::make_shared<GridModel>();
    // Columns come from settings derived from the given properties. A test that needs StokDurum or
    // MuadilVarYok set must pass its own properties here rather than change m_properties.
    model->setColumns(aramaKolonlari(UrunGridAyarlari::from(properties)));
    model->setColors(urunGridRenkleri(properties));
    urunGridStilleriniKur(*model);
    m_models << model;
    return model.get();
}

void tst_ProductGrid::setFlag(const QString &table, const QString &key, const QString &code,
                              const QString &flag, int value)
{
    // Table, flag and key names are formatted into the statement text with arg, and only the value
    // and the code are bound. Callers therefore pass only fixed column names from this file.
    m_db->execute(s("UPDATE %1 SET %2 = :V WHERE %3 = :K").arg(table, flag, key),
                  {{s("V"), value}, {s("K"), code}});
}

// --- Markers ---------------------------------------------------------------------------------

void tst_ProductGrid::stockStatus_data()
{
    // Each row holds a stock status code, the name of the icon expected from urunGridIkonu and the
    // expected hint. An empty icon name means no decoration at all.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("hint");
    QTest::newRow("var") << "1VAR" << "durum_var" << s("Stok Var");
    QTest::newRow("kritik") << "2KRT" << "durum_kritik" << s("Stok Kritik Miktarda");
    QTest::newRow("yol") << "3YOL" << "durum_yol" << s("Stok Tedarik Sürecinde");
    QTest::newRow("siparis") << "4SU" << "durum_siparis" << s("Sipariş Üzerine Getirtilir.");
    QTest::newRow("yok") << "5YOK" << "durum_yok" << s("Stok Yok");
    QTest::newRow("ara") << "3ARA" << "durum_ara" << s("Arayınız..");
    QTest::newRow("malkabul") << "3MAL" << "durum_malkabul" << s("Mal Kabul Aşamasında.");
    // A code that no marker knows must give a null icon and an empty hint.
    QTest::newRow("unknown") << "9XYZ" << "" << "";
}

void tst_ProductGrid::stockStatus()
{
    QFETCH(QString, code);
    QFETCH(QString, icon);
    QFETCH(QString, hint);
    GridModel *model = newModel();
    // The same code goes into both status fields, so one row checks both status columns.
    model->setResultSet(productRows({{{s("stok_durum"), code}, {s("stok_durum1"), code}}}));
    for (const char *name : {"grdAramaViewStokDurumu", "grdAramaViewStokDurumu1"}) {
        const int column = model->columnIndex(s(name));
        QVERIFY(column >= 0);
        QCOMPARE(model->hint(0, column), hint);
        const QVariant decoration = model->data(model->index(0, column), Qt::DecorationRole);
        // With no icon expected, the decoration must hold a null QIcon rather than some fallback
        // image.
        if (icon.isEmpty()) {
            QVERIFY(decoration.value<QIcon>().isNull());
        } else {
            QCOMPARE(imageBytes(decoration.value<QIcon>()), imageBytes(urunGridIkonu(icon)));
        }
    }
}

void tst_ProductGrid::markerIconsDistinct()
{
    QSet<QByteArray> seen;
    // Four marker maps are probed, with the equivalent-part map in its true variant.
    for (const auto &map : {stokDurumIsaretleri(), alimIsaretleri(), kampanyaIsaretleri(),
                            muadilIsaretleri(true)}) {
        // The probe codes are the seven stock status codes and the seven digit combinations. A
        // code a map does not know makes find return null and is skipped.
        for (const char *code : {"1VAR", "2KRT", "3YOL", "4SU", "5YOK", "3ARA", "3MAL", "1",
                                 "2", "3", "12", "13", "23", "123"}) {
            if (const IconMarkerMap::Marker *marker = map->find(s(code))) {
                const QByteArray bytes = imageBytes(marker->icon);
                QVERIFY2(!marker->icon.isNull(), code);
                // No image may repeat, either inside a map or across maps.
                QVERIFY2(!seen.contains(bytes), code);
                seen.insert(bytes);
            }
        }
    }
    // Each marker found adds exactly one new image, so the four maps together must yield 18
    // markers from these codes.
    QCOMPARE(seen.size(), 7 + 7 + 2 + 2);
}

void tst_ProductGrid::markerHints_data()
{
    // Each row gives the grid column, the result field it reads, the field's value, whether
    // MuadilVarYok is on, and the expected hint.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("muadilVarYok");
    QTest::addColumn<QString>("hint");
    const QString icon = s("grdAramaViewStokIcon");
    // STOKICON holds digit strings, and each combination of 1, 2 and 3 has its own hint.
    QTest::newRow("alim 1") << icon << "STOKICON" << QVariant("1") << false << s("Bu sene almış");
    QTest::newRow("alim 23") << icon << "STOKICON" << QVariant("23") << false
                             << s("Geçen Sene almış ve sepette var");
    QTest::newRow("alim 123") << icon << "STOKICON" << QVariant("123") << false
                              << s("Bu Sene, geçen sene almış ve sepette var");
    const QString kmp = s("grdAramaViewKampanya");
    // KAMPANYA is an integer. In these rows 1 and 2 have hints and 0 has none.
    QTest::newRow("kmp 1") << kmp << "KAMPANYA" << QVariant(1) << false
                           << s("Net Fiyat Kampanyası");
    QTest::newRow("kmp 2") << kmp << "KAMPANYA" << QVariant(2) << false << s("Yüzde Kampanyası");
    QTest::newRow("kmp 0") << kmp << "KAMPANYA" << QVariant(0) << false << QString();
    const QString muadil = s("grdAramaViewmuadil");
    // With MuadilVarYok on, values 1 and 2 tell whether the equivalent is in stock. With it off, 2
    // gives only the plain hint.
    QTest::newRow("muadil 1 var-yok") << muadil << "muadil" << QVariant("1") << true
                                      << s("Muadili var, stokta mevcut");
    QTest::newRow("muadil 2 var-yok") << muadil << "muadil" << QVariant("2") << true
                                      << s("Muadili var, stokta mevcut değil");
    QTest::newRow("muadil 2 plain") << muadil << "muadil" << QVariant("2") << false
                                    << s("Muadili var");
    QTest::newRow("muadil 0") << muadil << "muadil" << QVariant("0") << true << QString();
    const QString t = s("grdAramaViewtamamlayici");
    QTest::newRow("tamamlayici") << t << "tamamlayici" << QVariant(1) << false
                                 << s("Tamamlayıcısı var");
    QTest::newRow("tamamlayici 0") << t << "tamamlayici" << QVariant(0) << false << QString();
}

void tst_ProductGrid::markerHints()
{
    QFETCH(QString, column);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, muadilVarYok);
    QFETCH(QString, hint);
    // A fresh properties object, so that changing MuadilVarYok leaves the shared m_properties
    // untouched.
    TProperties properties(m_dir.path());
    properties.MuadilVarYok = muadilVarYok;
    GridModel *model = newModel(properties);
    // A single row with only the tested field set.
    model->setResultSet(productRows({{{field, value}}}));
    QCOMPARE(model->hint(0, model->columnIndex(column)), hint);
}

// --- Layout ----------------------------------------------------------------------------------

void tst_ProductGrid::layoutFlag_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("visible");
    // Each pair maps a flag column of tb_carisabit to the grid column it controls.
    const QList<QPair<const char *, const char *>> items = {
        {"kl_stok_kodu", "grdAramaViewstokkodu"},
        {"kl_bakiye", "grdAramaViewBakiye"},
        {"kl_isk5", "grdAramaViewIsk5"},
        {"KL_KOLIADEDI", "grdAramaViewKoliAdet"},
        {"kl_TedarikciDurum", "grdAramaViewFabrikaStok"},
        {"kl_sizin_fiyatiniz", "grdAramaViewSizinFiat"},
    };
    for (const auto &[flag, column] : items) {
        // Each flag is tried with 0, 1 and 2. Only 1 shows the column, and 2 both hides it and
        // marks the flag locked.
        for (const auto &[value, visible] : {QPair<int, bool>{0, false}, {1, true}, {2, false}}) {
            // Row names read like "kl_bakiye=2".
            QTest::addRow("%s=%d", flag, value) << s(flag) << s(column) << value << visible;
        }
    }
}

void tst_ProductGrid::layoutFlag()
{
    QFETCH(QString, flag);
    QFETCH(QString, column);
    QFETCH(int, value);
    QFETCH(bool, visible);
    // The flag is written on the dealer row before the layout is read, so the read sees this row's
    // value.
    setFlag(s("tb_carisabit"), s("cari_kod"), dealer, flag, value);
    TProgramUser user;
    user.CariKodu = dealer;
    // With only CariKodu set, the layout is read from the account row.
    const KolonDuzeni duzen = kolonDuzeniOku(*m_db, user);
    QCOMPARE(duzen.bayrak(flag), value);
    // A flag is locked exactly when its value is 2, and the raw value is kept as read.
    QCOMPARE(duzen.kilitli(flag), value == 2);

    GridModel *model = newModel();
    // An empty TGorunum and the default properties leave the flag as the only deciding input.
    kolonDuzeniUygula(*model, duzen, *m_properties, TGorunum());
    QCOMPARE(model->column(model->columnIndex(column)).visible, visible);
    // The purchase marker is shown whatever the layout.
    QVERIFY(model->column(model->columnIndex(s("grdAramaViewStokIcon"))).visible);
    // The header is checked for every flag value, so none of these flags may change the price
    // column's header text.
    QCOMPARE(model->headerData(model->columnIndex(s("grdAramaViewSizinFiat")), Qt::Horizontal)
                 .toString(),
             s("SATIŞ FİYATINIZ"));
    // Restores 1 so the next data row and later tests start from a shown column.
    setFlag(s("tb_carisabit"), s("cari_kod"), dealer, flag, 1);
}

void tst_ProductGrid::statusColumnCount_data()
{
    // The flag is kl_stok_durumu on the account row. stokDurum goes into properties.StokDurum. The
    // list gives the expected visibility of the three status columns in order.
    QTest::addColumn<int>("flag");
    QTest::addColumn<int>("stokDurum");
    QTest::addColumn<QList<bool>>("visible");
    // With the flag at 1, StokDurum tells how many of the three columns show, from the first. A
    // flag of 0 or 2 hides all three whatever StokDurum says.
    QTest::newRow("one") << 1 << 1 << QList<bool>{true, false, false};
    QTest::newRow("two") << 1 << 2 << QList<bool>{true, true, false};
    QTest::newRow("three") << 1 << 3 << QList<bool>{true, true, true};
    QTest::newRow("hidden") << 0 << 3 << QList<bool>{false, false, false};
    QTest::newRow("locked") << 2 << 2 << QList<bool>{false, false, false};
}

void tst_ProductGrid::statusColumnCount()
{
    QFETCH(int, flag);
    QFETCH(int, stokDurum);
    QFETCH(QList<bool>, visible);
    setFlag(s("tb_carisabit"), s("cari_kod"), dealer, s("kl_stok_durumu"), flag);
    TProgramUser user;
    user.CariKodu = dealer;
    // Own properties, because StokDurum also shapes the columns built in newModel.
    TProperties properties(m_dir.path());
    properties.StokDurum = stokDurum;
    GridModel *model = newModel(properties);
    kolonDuzeniUygula(*model, kolonDuzeniOku(*m_db, user), properties, TGorunum());
    const QStringList names = {s("grdAramaViewStokDurumu"), s("grdAramaViewStokDurumu1"),
                               s("grdAramaViewStokDurumu2")};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(model->column(model->columnIndex(names[i])).visible, visible[i]);
    // Restores the shown state for later tests.
    setFlag(s("tb_carisabit"), s("cari_kod"), dealer, s("kl_stok_durumu"), 1);
}

void tst_ProductGrid::representativeLayout()
{
    // The rack code flag and the title are set on the representative's row only. The dealer row
    // has no rack code flag set.
    setFlag(s("tb_plasiyer"), s("plasiyer_giris_kodu"), rep, s("kl_rafkodu"), 1);
    m_db->execute(s("UPDATE tb_plasiyer SET kl_baslik = 'BAYİ FİYATI' "
                    "WHERE plasiyer_giris_kodu = :K"),
                  {{s("K"), rep}});
    TProgramUser user;
    // With Plasiyermi "E", the layout is read from the tb_plasiyer row found by PlasiyerKodu.
    user.Plasiyermi = s("E");
    user.PlasiyerKodu = rep;
    user.CariKodu = dealer; // the account worked on must not decide the layout
    GridModel *model = newModel();
    kolonDuzeniUygula(*model, kolonDuzeniOku(*m_db, user), *m_properties, TGorunum());
    // The rack column shows and the price column's caption takes kl_baslik, both from the
    // representative's row.
    QVERIFY(model->column(model->columnIndex(s("grdAramaViewRafKodu"))).visible);
    QCOMPARE(model->column(model->columnIndex(s("grdAramaViewSizinFiat"))).caption,
             s("BAYİ FİYATI"));
}

void tst_ProductGrid::noLayoutRow()
{
    TProgramUser user;
    // A code that matches no account, built from quote and SQL comment characters, must be taken
    // as a plain value and read no row.
    user.CariKodu = s("' OR 1=1 --");
    const KolonDuzeni duzen = kolonDuzeniOku(*m_db, user);
    // No row gives no flags at all.
    QVERIFY(duzen.bayraklar.isEmpty());
    GridModel *model = newModel();
    kolonDuzeniUygula(*model, duzen, *m_properties, TGorunum());
    QStringList shown;
    // With no flags every column is hidden except the purchase marker. The price column's caption
    // stays empty.
    for (const GridColumn &column : model->columns()) {
        if (column.visible)
            shown << column.name;
    }
    QCOMPARE(shown, QStringList{s("grdAramaViewStokIcon")});
    QCOMPARE(model->column(model->columnIndex(s("grdAramaViewSizinFiat"))).caption, QString());
}

void tst_ProductGrid::permissionHidesBalance_data()
{
    // The flag is kl_bakiye. The permission is the TGorunum entry for the balance column.
    QTest::addColumn<int>("flag");
    QTest::addColumn<QVariant>("permission"); // null: nothing decided
    QTest::addColumn<bool>("visible");
    // The column shows only when the flag is 1 and the permission is not false. A permission of
    // true cannot show a column whose flag is 0.
    QTest::newRow("shown, no decision") << 1 << QVariant() << true;
    QTest::newRow("shown, allowed") << 1 << QVariant(true) << true;
    QTest::newRow("shown, withheld") << 1 << QVariant(false) << false;
    QTest::newRow("hidden, allowed") << 0 << QVariant(true) << false;
}

void tst_ProductGrid::permissionHidesBalance()
{
    QFETCH(int, flag);
    QFETCH(QVariant, permission);
    QFETCH(bool, visible);
    setFlag(s("tb_carisabit"), s("cari_kod"), dealer, s("kl_bakiye"), flag);
    TProgramUser user;
    user.CariKodu = dealer;
    TGorunum gorunum;
    // The entry is set only when a decision exists, so the first row tests TGorunum with nothing
    // set for this column.
    if (!permission.isNull())
        gorunum.set(s("grdAramaViewBakiye"), permission.toBool());
    GridModel *model = newModel();
    kolonDuzeniUygula(*model, kolonDuzeniOku(*m_db, user), *m_properties, gorunum);
    QCOMPARE(model->column(model->columnIndex(s("grdAramaViewBakiye"))).visible, visible);
    setFlag(s("tb_carisabit"), s("cari_kod"), dealer, s("kl_bakiye"), 1);
}

// --- Colours ---------------------------------------------------------------------------------

void tst_ProductGrid::rowColours_data()
{
    // Each row gives the row index to test, the KAMPANYA value placed on that row, and the label
    // of the expected colour.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("kampanya");
    QTest::addColumn<QString>("expected"); // "first", "next" or "campaign"
    // Even rows take the first colour and odd rows the next colour. Any nonzero KAMPANYA takes the
    // campaign colour on either row.
    QTest::newRow("even") << 0 << 0 << "first";
    QTest::newRow("odd") << 1 << 0 << "next";
    QTest::newRow("net campaign, even") << 0 << 1 << "campaign";
    QTest::newRow("percentage campaign, odd") << 1 << 2 << "campaign";
}

void tst_ProductGrid::rowColours()
{
    QFETCH(int, row);
    QFETCH(int, kampanya);
    QFETCH(QString, expected);
    TProperties properties(m_dir.path());
    // Three distinct colours, so each comparison tells which one was applied.
    properties.FP_GridFirstColor = QColor(1, 2, 3);
    properties.FP_GridNextColor = QColor(4, 5, 6);
    properties.FP_GridKmpColor = QColor(7, 8, 9);
    GridModel *model = newModel(properties);
    // Two non-campaign rows with a product code. Only the tested row then gets the campaign value.
    QList<QVariantMap> rows(2, QVariantMap{{s("KAMPANYA"), 0}, {s("stok_kodu"), s("A")}});
    rows[row][s("KAMPANYA")] = kampanya;
    model->setResultSet(productRows(rows));
    // Turns the expected label into the colour set in the properties above.
    const QColor colour = expected == u"first"  ? properties.FP_GridFirstColor
                          : expected == u"next" ? properties.FP_GridNextColor
                                                : properties.FP_GridKmpColor;
    // Three columns of the tested row are checked. The other row is not.
    for (const char *name : {"grdAramaViewstokkodu", "grdAramaViewKDVDahilMaliyet",
                             "grdAramaViewKampanya"}) {
        const int column = model->columnIndex(s(name));
        // The VAT-inclusive cost column keeps its own FP_GridCostCoulmn background on non-campaign
        // rows but takes the campaign colour on campaign rows.
        if (expected != u"campaign" && QByteArray(name) == "grdAramaViewKDVDahilMaliyet")
            QCOMPARE(model->cellStyle(row, column).background, properties.FP_GridCostCoulmn);
        else
            QCOMPARE(model->cellStyle(row, column).background, colour);
    }
}

void tst_ProductGrid::balanceColours_data()
{
    // Each row gives the balance value and the expected background and text colours.
    QTest::addColumn<QVariant>("balance");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("foreground");
    // Above zero gives green with black text. Zero and below give red with white text. A value
    // that is not a number gives white with black text.
    QTest::newRow("positive") << QVariant(12.0) << QColor(121, 255, 121) << QColor(Qt::black);
    QTest::newRow("zero is red") << QVariant(0) << QColor(255, 91, 91) << QColor(Qt::white);
    QTest::newRow("negative") << QVariant(-3) << QColor(255, 91, 91) << QColor(Qt::white);
    QTest::newRow("not a number") << QVariant(s("x")) << QColor(Qt::white) << QColor(Qt::black);
}

void tst_ProductGrid::balanceColours()
{
    QFETCH(QVariant, balance);
    QFETCH(QColor, background);
    QFETCH(QColor, foreground);
    GridModel *model = newModel();
    // Both balance fields get the same value, so both balance columns are held to the same colour
    // rules.
    model->setResultSet(productRows({{{s("stok_bakiye"), balance}, {s("stok_bakiye2"), balance}}}));
    for (const char *name : {"grdAramaViewBakiye", "grdAramaViewBakiye2"}) {
        const CellStyle style = model->cellStyle(0, model->columnIndex(s(name)));
        QCOMPARE(style.background, background);
        QCOMPARE(style.foreground, foreground);
    }
}

// --- Hints -----------------------------------------------------------------------------------

void tst_ProductGrid::listPriceHint_data()
{
    // Seven discount rates for oran1 to ORAN7, and the first hint line they should produce.
    QTest::addColumn<QVariantList>("rates");
    QTest::addColumn<QString>("firstLine");
    // Zero rates are skipped and the rest are joined with "+" after "%". For example, 40, 10 and 5
    // give "%40+10+5", all zeros leave "%" alone, and 12.5 is written "12,5" with a decimal comma.
    QTest::newRow("places 1, 2, 5") << QVariantList{40, 10, 0, 0, 5, 0, 0}
                                    << s("İskonto : %40+10+5");
    QTest::newRow("no discount") << QVariantList{0, 0, 0, 0, 0, 0, 0} << s("İskonto : %");
    QTest::newRow("fraction") << QVariantList{12.5, 0, 0, 0, 0, 0, 3} << s("İskonto : %12,5+3");
}

void tst_ProductGrid::listPriceHint()
{
    QFETCH(QVariantList, rates);
    QFETCH(QString, firstLine);
    // Field names keep the mixed case of the result set: the first four are lower case, the last
    // three upper case.
    const QStringList fields = {s("oran1"), s("oran2"), s("oran3"), s("oran4"),
                                s("ORAN5"), s("ORAN6"), s("ORAN7")};
    // Fixed net prices, so the rest of the hint is constant. For example, 1234.5 becomes "1.234,50
    // TL", with a dot for thousands, a comma for decimals and two places.
    QVariantMap row{{s("netmaliyet"), 1234.5}, {s("KDVNETMALIYET"), 1481.4}};
    for (int i = 0; i < fields.size(); ++i)
        row.insert(fields[i], rates[i]);
    GridModel *model = newModel();
    model->setResultSet(productRows({row}));
    // A blank line separates the discount line from the two price lines.
    QCOMPARE(model->hint(0, model->columnIndex(s("grdAramaViewListeFiyati"))),
             firstLine + s("\n\nNet Fiyat : 1.234,50 TL\nKDV'li Net Fiyat : 1.481,40 TL"));
}

void tst_ProductGrid::yourPriceAndThirdStatusHints()
{
    GridModel *model = newModel();
    // The price column's hint shows KDVNETMALIYET 2500.0 as "2.500,00", not the row's own
    // sizin_fiat of 3000.
    model->setResultSet(productRows({{{s("KDVNETMALIYET"), 2500.0}, {s("sizin_fiat"), 3000}}}));
    QCOMPARE(model->hint(0, model->columnIndex(s("grdAramaViewSizinFiat"))), s("2.500,00"));
    // The third status column gives this fixed hint even though the row sets no status field.
    QCOMPARE(model->hint(0, model->columnIndex(s("grdAramaViewStokDurumu3"))),
             s("Temin süresi minumum 15 gündür"));
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(tst_ProductGrid)
#include "tst_productgrid.moc"
