/*
 * Tests the product grid from three sides: number and date formatting, the GridModel behind the
 * grid, and the DataGrid widget that shows it. Most tests build a Fixture, which gives a shown
 * DataGrid with eight product columns over four product rows. The tests then drive the grid
 * through sorting, filtering, style hooks, footers, width storage, ticks, menus, keys and mouse,
 * and master/detail links. Expected values are checked through the model's display text and roles,
 * the footer's texts, the result set, signal spies and pixels grabbed from the viewport.
 */
#include "platform/db/resultset.h"
#include "platform/ui/grid/columnwidthstore.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fixed background colours that the style hooks give to positive and non-positive balances; the
// selection test checks by pixel that the positive one is still painted.
const QColor balanceGreen(121, 255, 121);
const QColor balanceRed(255, 91, 91);

// Builds a 16×16 icon filled with one solid colour, so each marker has an icon that is not null.
QIcon colourIcon(const QColor &colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Markers keyed by the raw stock status text; products() uses only these two codes, and its last
// row has no status, so that cell has no marker.
std::shared_ptr<IconMarkerMap> stockMarkers()
{
    auto markers = std::make_shared<IconMarkerMap>();
    markers->insert(u"1VAR"_qs, {colourIcon(Qt::green), u"Stok Var"_qs, u"Var"_qs});
    markers->insert(u"5YOK"_qs, {colourIcon(Qt::red), u"Stok Yok"_qs, u"Yok"_qs});
    return markers;
}

// Campaign markers keyed by text, although products() stores the campaign kind as an integer;
// displayByKind relies on that integer still finding its marker.
std::shared_ptr<IconMarkerMap> campaignMarkers()
{
    auto markers = std::make_shared<IconMarkerMap>();
    markers->insert(u"1"_qs, {colourIcon(Qt::blue), u"Net Fiyat Kampanyası"_qs, {}});
    markers->insert(u"2"_qs, {colourIcon(Qt::magenta), u"Yüzde Kampanyası"_qs, {}});
    return markers;
}

// A few products as the search returns them.
db::ResultSet products()
{
    // The column names mix upper and lower case on purpose: productColumns() names some fields in
    // a different case, and those fields must still be found.
    db::ResultSet rows({u"STOK_KODU"_qs, u"STOK_ADI"_qs, u"LISTE_FIAT"_qs, u"stok_bakiye"_qs,
                        u"stok_durum"_qs, u"KAMPANYA"_qs, u"KAYIT_TARIHI"_qs, u"onay"_qs});
    // The rows cover a leading-zero code, a zero and a negative balance, campaign kinds 0, 1 and
    // 2, and both tick values.
    rows.appendRow({u"00123"_qs, u"Fren balatası"_qs, 1250.5, 12.0, u"1VAR"_qs, 0,
                    QDateTime(QDate(2024, 3, 1), QTime(0, 0)), u"H"_qs});
    rows.appendRow({u"A-77"_qs, u"Çamurluk"_qs, 25.0, 0.0, u"5YOK"_qs, 2,
                    QDateTime(QDate(2023, 12, 24), QTime(0, 0)), u"E"_qs});
    rows.appendRow({u"B-10"_qs, u"Debriyaj seti"_qs, 300.0, -3.0, u"1VAR"_qs, 1,
                    QDateTime(QDate(2024, 1, 15), QTime(0, 0)), u"H"_qs});
    // The last row leaves price, status and date null, so formatting, sorting, markers and footer
    // sums each meet an empty value.
    rows.appendRow(
        {u"C-5"_qs, u"Cam sileceği"_qs, QVariant(), 4.0, QVariant(), 0, QVariant(), u"H"_qs});
    return rows;
}

// One column of each kind: text, money, number, marker, date and check box. The code column's
// field is written in lower case while the result set's column is in upper case.
QList<GridColumn> productColumns()
{
    GridColumn code = GridColumn::text(u"grdTestStokKodu"_qs, u"stok_kodu"_qs, u"STOK KODU"_qs);
    GridColumn name = GridColumn::text(u"grdTestStokAdi"_qs, u"STOK_ADI"_qs, u"ÜRÜN ADI"_qs, 160);
    GridColumn price = GridColumn::money(u"grdTestListeFiyati"_qs, u"LISTE_FIAT"_qs,
                                         u"LİSTE FİYATI"_qs, u",0.00 TL;-,0.00 TL"_qs);
    // The price column has its own background and bold weight. stylesFromHooks expects this colour
    // on normal rows and the campaign colour on top of it on campaign rows.
    price.background = QColor(0xCD, 0xCD, 0xCD);
    price.bold = true;
    GridColumn balance =
        GridColumn::number(u"grdTestBakiye"_qs, u"stok_bakiye"_qs, u"Bakiye"_qs, u",0.;-,0."_qs);
    GridColumn status = GridColumn::marker(u"grdTestStokDurumu"_qs, u"stok_durum"_qs,
                                           u"Stok Durumu"_qs, stockMarkers());
    GridColumn campaign =
        GridColumn::marker(u"grdTestKampanya"_qs, u"KAMPANYA"_qs, u"KMP"_qs, campaignMarkers());
    GridColumn date = GridColumn::date(u"grdTestTarih"_qs, u"KAYIT_TARIHI"_qs, u"Tarih"_qs);
    GridColumn tick =
        GridColumn::checkBox(u"grdTestOnay"_qs, u"onay"_qs, u"Onay"_qs, u"E"_qs, u"H"_qs);
    // Only this tick column is editable, so it is the one column the model makes user-checkable.
    tick.editable = true;
    return {code, name, price, balance, status, campaign, date, tick};
}

// Collects the display text of one column, row by row, in the model's current (sorted and
// filtered) row order.
QStringList columnTexts(const GridModel &model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.displayText(row, column);
    return texts;
}

// Reads a point right of the cell centre by a quarter of its width, where the short texts of these
// rows do not reach. For a cell at x 0..99 the point is x = 49 + 24 = 73, at the centre's height.
QColor pixelAt(const QImage &image, const QRect &cell)
{
    return image.pixelColor(cell.center() + QPoint(cell.width() / 4, 0));
}

// Encodes a solid-colour image as PNG bytes, so a result set can hold a picture the way a database
// blob would.
QByteArray pngBytes(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A grid with the product columns and rows, shown on the offscreen screen.
struct Fixture
{
    DataGrid grid;

    // Sets the object name before the columns. That name is the first part of the key under which
    // the width store keeps column widths, as widthsRoundTrip shows with "grdTest/<column>/Width".
    Fixture()
    {
        grid.setObjectName(u"grdTest"_qs);
        grid.setColumns(productColumns());
        grid.setResultSet(products());
        grid.resize(900, 300);
        grid.show();
    }
    GridModel &model() { return *grid.gridModel(); }
    // Looks a column up by its component name, not by its field, so the tests do not depend on the
    // column order.
    int column(const QString &name) { return model().columnIndex(name); }
};

} // namespace

// Each private slot is one Qt Test case. A slot with a _data partner runs once for each row that
// the partner adds.
class TestGrid : public QObject
{
    Q_OBJECT

private slots:
    void formats_data();
    void formats();
    void spreadsheetFormats_data();
    void spreadsheetFormats();

    void modelPassesTester();
    void displayByKind();
    void sortsByRawValue_data();
    void sortsByRawValue();
    void sortKeepsCurrentRowAndFollowsNewResult();
    void hints();
    void stylesFromHooks();
    void selectedRowPaintsActiveColourButKeepsBalanceColour();
    void footerSums();
    void footerLeavesLastRowReachable();
    void cutResultIsNoticedInTheFooter();
    void widthsRoundTrip();
    void checkBoxWritesThrough();
    void contextMenuActions();
    void enterAndDoubleClick();
    void unfocusableColumnIsSteppedOver();
    void masterDetail();
    void pictures();
    void visibilityFollowsModel();
};

// Rows of format, value and expected text. The expected texts use '.' to group thousands and ','
// for decimals, and a leading ',' in a format asks for grouping.
void TestGrid::formats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    // A two-section format: positive and zero use the part before ';', negatives use the part
    // after it.
    const QString money = u",0.00 TL;-,0.00 TL"_qs;
    QTest::newRow("money") << money << 1234.5 << u"1.234,50 TL"_qs;
    QTest::newRow("money negative") << money << -1234.5 << u"-1.234,50 TL"_qs;
    QTest::newRow("money zero") << money << 0.0 << u"0,00 TL"_qs;
    QTest::newRow("money millions") << money << 1234567.891 << u"1.234.567,89 TL"_qs;
    // These rows expect rounding half up on the decimal value as it is written. In binary, 1.005
    // and 2.675 lie just below the half, yet they are expected to become 1,01 and 2,68.
    QTest::newRow("money half cent up") << money << 0.005 << u"0,01 TL"_qs;
    QTest::newRow("money 1.005") << money << 1.005 << u"1,01 TL"_qs;
    QTest::newRow("money 2.675") << money << 2.675 << u"2,68 TL"_qs;
    // -0.004 rounds to zero before a section is chosen, so it shows as 0,00 TL with no minus sign.
    QTest::newRow("money tiny negative is zero") << money << -0.004 << u"0,00 TL"_qs;
    QTest::newRow("euro") << u",0.00 €;-,0.00 €"_qs << -3.0 << u"-3,00 €"_qs;

    const QString price = u",0.00;-,0.00"_qs;
    // Rounding carries through every digit and adds a group: 999.995 becomes 1.000,00.
    QTest::newRow("price carry") << price << 999.995 << u"1.000,00"_qs;
    QTest::newRow("price negative") << price << -0.5 << u"-0,50"_qs;
    QTest::newRow("price whole") << price << 100.0 << u"100,00"_qs;

    const QString quantity = u",0.;-,0."_qs;
    QTest::newRow("quantity") << quantity << 1234.0 << u"1.234"_qs;
    QTest::newRow("quantity half up") << quantity << 2.5 << u"3"_qs;
    // A negative half is expected to round away from zero, like the positive 2.5 → 3 above.
    QTest::newRow("quantity half down negative") << quantity << -2.5 << u"-3"_qs;
    QTest::newRow("quantity below half") << quantity << 0.4 << u"0"_qs;
    QTest::newRow("quantity negative below half") << quantity << -0.4 << u"0"_qs;
    QTest::newRow("quantity million") << quantity << 1000000.0 << u"1.000.000"_qs;
    // 1e15 has sixteen digits, so it checks that grouping still works when the value is far beyond
    // the 32-bit range.
    QTest::newRow("quantity 1e15") << quantity << 1e15 << u"1.000.000.000.000.000"_qs;

    QTest::newRow("sum zero") << u"###,##0.00"_qs << 0.0 << u"0,00"_qs;
    QTest::newRow("sum") << u"###,##0.00"_qs << 1234.5 << u"1.234,50"_qs;
    QTest::newRow("sum negative") << u"###,##0.00"_qs << -1234.5 << u"-1.234,50"_qs;
    QTest::newRow("count") << u"#,##0."_qs << 12345.6 << u"12.346"_qs;
    QTest::newRow("count zero") << u"#,##0."_qs << 0.0 << u"0"_qs;
    QTest::newRow("optional decimals") << u"#,###.##"_qs << 1234.5 << u"1.234,5"_qs;
    // With only '#' digits, zero is expected to give an empty text. footerSums depends on this
    // when the loose sum of an empty result shows nothing.
    QTest::newRow("optional zero") << u"#,###.##"_qs << 0.0 << QString();
    // No digit is forced before the decimal point, so 0.25 is expected as ",25".
    QTest::newRow("optional fraction") << u"#,###.##"_qs << 0.25 << u",25"_qs;
    QTest::newRow("rate") << u"##.0000"_qs << 34.56789 << u"34,5679"_qs;
    QTest::newRow("three decimals") << u",0.000;-,0.000"_qs << 1.2345 << u"1,235"_qs;
    QTest::newRow("integer") << u"0"_qs << 12.5 << u"13"_qs;
    // Three sections: positive; negative; zero. The zero section is literal text, and the negative
    // section puts the number in brackets with no minus sign.
    QTest::newRow("zero section") << u"0.00;(0.00);Yok"_qs << 0.0 << u"Yok"_qs;
    QTest::newRow("negative section") << u"0.00;(0.00);Yok"_qs << -2.0 << u"(2,00)"_qs;
    QTest::newRow("quoted text") << u"\"Toplam \"#,##0.00"_qs << 5.0 << u"Toplam 5,00"_qs;
    QTest::newRow("general") << QString() << 1234.5 << u"1234,5"_qs;
    // With no format the value shows in general form, without grouping. 0.1 + 0.2 is not exactly
    // 0.3 as a double, yet it is expected as "0,3".
    QTest::newRow("general tenth") << QString() << 0.1 + 0.2 << u"0,3"_qs;
}

void TestGrid::formats()
{
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(DisplayFormat(format).format(value), text);
}

// Pairs each grid format with the spreadsheet number format that export would use for it.
void TestGrid::spreadsheetFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("spreadsheet");
    // Literal text goes in quotes, and a leading ',' becomes the grouped pattern "#,##0".
    QTest::newRow("money") << u",0.00 TL;-,0.00 TL"_qs << u"#,##0.00 \"TL\";-#,##0.00 \"TL\""_qs;
    QTest::newRow("price") << u",0.00;-,0.00"_qs << u"#,##0.00;-#,##0.00"_qs;
    QTest::newRow("quantity") << u",0.;-,0."_qs << u"#,##0;-#,##0"_qs;
    // A trailing '.' with no decimals is dropped, and extra leading '#' before the group collapse
    // to a single "#,##0".
    QTest::newRow("sum") << u"###,##0.00"_qs << u"#,##0.00"_qs;
    QTest::newRow("count") << u"#,##0."_qs << u"#,##0"_qs;
    QTest::newRow("optional") << u"#,###.##"_qs << u"#,###.##"_qs;
    QTest::newRow("integer") << u"0"_qs << u"0"_qs;
    // An empty negative section is filled from the positive one with a minus sign, and the zero
    // text is quoted.
    QTest::newRow("zero only") << u"0.00;;Yok"_qs << u"0.00;-0.00;\"Yok\""_qs;
    QTest::newRow("general") << QString() << QString();
}

void TestGrid::spreadsheetFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, spreadsheet);
    QCOMPARE(DisplayFormat(format).spreadsheetFormat(), spreadsheet);
}

// Runs the model through sorts, a filter, a value change, an empty result and fewer columns while
// the Qt model tester checks every signal and index it emits.
void TestGrid::modelPassesTester()
{
    GridModel model;
    // The tester has to be attached before any change, so that it sees each change's signals from
    // the start.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setColumns(productColumns());
    model.setResultSet(products());
    model.sort(2, Qt::DescendingOrder);
    model.sort(1, Qt::AscendingOrder);
    // Only rows with campaign kind 0 pass: 00123 and C-5, which gives the two rows checked below.
    model.setRowFilter([](const GridRow &row) { return row.value(u"KAMPANYA"_qs).toInt() == 0; });
    QCOMPARE(model.rowCount(), 2);
    model.setValue(0, u"onay"_qs, u"E"_qs);
    model.setRowFilter({});
    // An empty result with the same columns is expected to leave no rows and break nothing.
    model.setResultSet(db::ResultSet(products().columns()));
    QCOMPARE(model.rowCount(), 0);
    model.setResultSet(products());
    model.setColumns(productColumns().mid(0, 3));
    QCOMPARE(model.columnCount(), 3);
}

// Checks the text, icon, tick, alignment and flags that each column kind gives, read straight from
// the fixture's model.
void TestGrid::displayByKind()
{
    Fixture f;
    GridModel &model = f.model();
    // The field "stok_kodu" finds the result column "STOK_KODU", so the field lookup ignores case.
    // The leading zeros of "00123" stay because it is a text column.
    QCOMPARE(columnTexts(model, f.column(u"grdTestStokKodu"_qs)),
             QStringList({u"00123"_qs, u"A-77"_qs, u"B-10"_qs, u"C-5"_qs}));
    QCOMPARE(columnTexts(model, f.column(u"grdTestListeFiyati"_qs)),
             QStringList({u"1.250,50 TL"_qs, u"25,00 TL"_qs, u"300,00 TL"_qs, QString()}));
    // The number format has no decimals, so 12.0 shows as "12". The null price and date of the
    // last row show as empty texts.
    QCOMPARE(columnTexts(model, f.column(u"grdTestBakiye"_qs)),
             QStringList({u"12"_qs, u"0"_qs, u"-3"_qs, u"4"_qs}));
    QCOMPARE(columnTexts(model, f.column(u"grdTestTarih"_qs)),
             QStringList({u"01.03.2024"_qs, u"24.12.2023"_qs, u"15.01.2024"_qs, QString()}));
    // Markers and ticks show no text, only their icon or tick.
    const int status = f.column(u"grdTestStokDurumu"_qs);
    QCOMPARE(model.displayText(0, status), QString());
    QVERIFY(!model.index(0, status).data(Qt::DecorationRole).value<QIcon>().isNull());
    QVERIFY(model.index(3, status).data(Qt::DecorationRole).isNull());
    const int tick = f.column(u"grdTestOnay"_qs);
    QCOMPARE(model.index(1, tick).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(model.index(0, tick).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // A campaign kind held as an integer finds the marker stored under "2".
    const int campaign = f.column(u"grdTestKampanya"_qs);
    QVERIFY(!model.index(1, campaign).data(Qt::DecorationRole).isNull());

    // Money right, text left, markers centred; read-only except the editable tick.
    QCOMPARE(Qt::Alignment(model.index(0, 2).data(Qt::TextAlignmentRole).toInt()),
             Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(Qt::Alignment(model.index(0, 0).data(Qt::TextAlignmentRole).toInt()),
             Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(Qt::Alignment(model.index(0, status).data(Qt::TextAlignmentRole).toInt()),
             Qt::Alignment(Qt::AlignCenter));
    for (int column = 0; column < model.columnCount(); ++column) {
        QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
        QCOMPARE(bool(model.flags(model.index(0, column)) & Qt::ItemIsUserCheckable),
                 column == tick);
    }
    // setData with EditRole is refused on a column that is not editable, and the shown value stays
    // as it was.
    QVERIFY(!model.setData(model.index(0, 0), u"X"_qs, Qt::EditRole));
    QCOMPARE(model.displayText(0, 0), u"00123"_qs);

    // A text in a number column is shown as it is, not lost.
    QVERIFY(model.setValue(0, u"LISTE_FIAT"_qs, u"sorunuz"_qs));
    QCOMPARE(model.displayText(0, 2), u"sorunuz"_qs);
}

void TestGrid::sortsByRawValue_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("codes");
    // The null price sorts before every number in ascending order; after it the order is 25, 300,
    // 1250.5.
    QTest::newRow("money ascending, empty first")
        << u"grdTestListeFiyati"_qs << int(Qt::AscendingOrder)
        << QStringList({u"C-5"_qs, u"A-77"_qs, u"B-10"_qs, u"00123"_qs});
    QTest::newRow("money descending")
        << u"grdTestListeFiyati"_qs << int(Qt::DescendingOrder)
        << QStringList({u"00123"_qs, u"B-10"_qs, u"A-77"_qs, u"C-5"_qs});
    // The balances sort as numbers, -3, 0, 4, 12, not as their texts.
    QTest::newRow("balance with negatives")
        << u"grdTestBakiye"_qs << int(Qt::AscendingOrder)
        << QStringList({u"B-10"_qs, u"A-77"_qs, u"C-5"_qs, u"00123"_qs});
    QTest::newRow("dates in time order")
        << u"grdTestTarih"_qs << int(Qt::AscendingOrder)
        << QStringList({u"C-5"_qs, u"A-77"_qs, u"B-10"_qs, u"00123"_qs});
    // In Turkish order C comes before Ç, so "Cam sileceği" comes before "Çamurluk", then D, then
    // F.
    QTest::newRow("names in Turkish order")
        << u"grdTestStokAdi"_qs << int(Qt::AscendingOrder)
        << QStringList({u"C-5"_qs, u"A-77"_qs, u"B-10"_qs, u"00123"_qs});
    // Campaign kinds 2, 1, 0, 0. The two rows with kind 0 keep their first order (00123 before
    // C-5), so the sort is expected to be stable.
    QTest::newRow("campaign codes as numbers")
        << u"grdTestKampanya"_qs << int(Qt::DescendingOrder)
        << QStringList({u"A-77"_qs, u"B-10"_qs, u"00123"_qs, u"C-5"_qs});
}

void TestGrid::sortsByRawValue()
{
    QFETCH(QString, column);
    QFETCH(int, order);
    QFETCH(QStringList, codes);
    Fixture f;
    // Sorts through the view, not the model, so the header's sort indicator and the view's current
    // index take part as well.
    f.grid.sortByColumn(f.column(column), Qt::SortOrder(order));
    QCOMPARE(columnTexts(f.model(), 0), codes);
    // The raw role gives numbers where the text is formatted.
    if (column == u"grdTestListeFiyati"_qs) {
        // The row of B-10 in the sorted order, in the price column. Its raw value must still be
        // the double 300, not the text "300,00 TL".
        const QModelIndex first = f.model().index(codes.indexOf(u"B-10"_qs), f.column(column));
        QCOMPARE(first.data(GridModel::RawValueRole).typeId(), int(QMetaType::Double));
        QCOMPARE(first.data(GridModel::RawValueRole).toDouble(), 300.0);
    }
}

// Checks that a sort keeps the current row on the same record, and that a new result is shown in
// the order already chosen.
void TestGrid::sortKeepsCurrentRowAndFollowsNewResult()
{
    Fixture f;
    f.grid.setCurrentIndex(f.model().index(2, 1)); // B-10
    // Sorted by price descending, the rows become 00123, B-10, A-77, C-5, so B-10 moves from view
    // row 2 to view row 1.
    f.grid.sortByColumn(f.column(u"grdTestListeFiyati"_qs), Qt::DescendingOrder);
    QCOMPARE(f.model().displayText(f.grid.currentIndex().row(), 0), u"B-10"_qs);
    // currentDataRow gives the row in the result set, not in the view, so it stays 2 after the
    // sort.
    QCOMPARE(f.grid.currentDataRow(), 2);

    // A new result keeps the sort order.
    db::ResultSet next = products();
    // D-1 has the highest price, 5000, so it must come first once the kept descending price sort
    // is applied to the new result.
    next.appendRow({u"D-1"_qs, u"Far"_qs, 5000.0, 1.0, u"1VAR"_qs, 0, QVariant(), u"H"_qs});
    f.grid.setResultSet(next);
    QCOMPARE(f.model().displayText(0, 0), u"D-1"_qs);
}

// Tooltips come from the marker hints, from an optional hint hook, and from the header.
void TestGrid::hints()
{
    Fixture f;
    GridModel &model = f.model();
    const int status = f.column(u"grdTestStokDurumu"_qs);
    // A marker cell's tooltip is the hint of the marker that matches the raw value. A null status
    // and a plain text column give no tooltip.
    QCOMPARE(model.index(0, status).data(Qt::ToolTipRole).toString(), u"Stok Var"_qs);
    QCOMPARE(model.index(1, status).data(Qt::ToolTipRole).toString(), u"Stok Yok"_qs);
    QVERIFY(model.index(3, status).data(Qt::ToolTipRole).isNull());
    QVERIFY(model.index(0, 0).data(Qt::ToolTipRole).isNull());

    // A hint hook is asked each time the hint is shown, with the row's values.
    int asked = 0;
    GridColumn price = model.column(2);
    price.hint = [&asked](const GridRow &row) {
        ++asked;
        return u"İskonto : %"_qs + row.value(u"stok_kodu"_qs).toString();
    };
    price.headerHint = u"Liste fiyatı, KDV hariç"_qs;
    model.updateColumn(2, price);
    // A descending sort on the code text puts "00123" last, because '0' sorts before the letters.
    f.grid.sortByColumn(0, Qt::DescendingOrder); // C-5, B-10, A-77, 00123
    QCOMPARE(model.index(1, 2).data(Qt::ToolTipRole).toString(), u"İskonto : %B-10"_qs);
    QCOMPARE(model.index(1, 2).data(Qt::ToolTipRole).toString(), u"İskonto : %B-10"_qs);
    // Two tooltip reads call the hook twice, so the hint is not cached. It is built from the row
    // in view order, which is B-10 at view row 1.
    QCOMPARE(asked, 2);

    // Header hints: the longer caption, else the caption; the component name for stores.
    QCOMPARE(model.headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
             u"Liste fiyatı, KDV hariç"_qs);
    QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), u"STOK KODU"_qs);
    QCOMPARE(model.headerData(0, Qt::Horizontal, GridModel::ColumnNameRole).toString(),
             u"grdTestStokKodu"_qs);
}

// The row hook runs before the cell hook, and both can change the style that the column and the
// alternating row colours give.
void TestGrid::stylesFromHooks()
{
    Fixture f;
    GridModel &model = f.model();
    GridColors colors;
    colors.firstRow = QColor(250, 250, 250);
    colors.nextRow = QColor(230, 230, 230);
    colors.campaign = QColor(198, 255, 198);
    f.grid.setColors(colors);
    // The row hook reaches the grid's colours through the row's model, so it uses the colours set
    // just above.
    model.setRowStyle([](const GridRow &row, CellStyle &style) {
        if (row.value(u"KAMPANYA"_qs).toInt() > 0)
            style.background = row.model().colors().campaign;
    });
    model.setCellStyle([](const GridRow &row, const GridColumn &column, CellStyle &style) {
        // The field is compared without case: the column's field is "stok_bakiye" while the hook
        // asks for "STOK_BAKIYE".
        if (column.field.compare(u"STOK_BAKIYE"_qs, Qt::CaseInsensitive) != 0)
            return;
        const QVariant value = row.value(column.field);
        if (value.isNull())
            return;
        const bool above = value.toDouble() > 0;
        style.background = above ? balanceGreen : balanceRed;
        style.foreground = above ? Qt::black : Qt::white;
        style.keepOnSelection = true;
    });

    // Alternating rows, the cost column's own colour and weight.
    QCOMPARE(model.cellStyle(0, 0).background, colors.firstRow);
    QCOMPARE(model.cellStyle(3, 0).background, colors.nextRow);
    // Row 0 has campaign kind 0, so the price column's own grey is used. The loop below shows that
    // on campaign rows the row hook's colour wins over it.
    QCOMPARE(model.cellStyle(0, 2).background, QColor(0xCD, 0xCD, 0xCD));
    QVERIFY(model.cellStyle(0, 2).bold);
    QVERIFY(model.index(0, 2).data(Qt::FontRole).value<QFont>().bold());
    // Campaign rows (KAMPANYA 2 and 1) in the campaign colour, every cell.
    for (int column : {0, 1, 2, 4}) {
        // Rows 1 and 2 have campaign kinds 2 and 1. Row 0 got firstRow and row 3 got nextRow
        // above, so the alternating colours follow the row's parity.
        QCOMPARE(model.cellStyle(1, column).background, colors.campaign);
        QCOMPARE(model.cellStyle(2, column).background, colors.campaign);
    }
    // Balances: above 0 green, 0 and below red with white text.
    const int balance = f.column(u"grdTestBakiye"_qs);
    // Balances 12, 0 and -3: only the value above zero is green. Zero and negative values are red
    // with white text.
    QCOMPARE(model.cellStyle(0, balance).background, balanceGreen);
    QCOMPARE(model.cellStyle(1, balance).background, balanceRed);
    QCOMPARE(model.cellStyle(1, balance).foreground, QColor(Qt::white));
    QCOMPARE(model.cellStyle(2, balance).background, balanceRed);
    QCOMPARE(model.index(0, balance).data(Qt::BackgroundRole).value<QColor>(), balanceGreen);
}

// Grabs the painted viewport and checks pixels. A selected row takes the active colour, except
// cells whose style asks to keep their colour.
void TestGrid::selectedRowPaintsActiveColourButKeepsBalanceColour()
{
    Fixture f;
    f.model().setCellStyle([](const GridRow &row, const GridColumn &column, CellStyle &style) {
        if (column.name == u"grdTestBakiye"_qs) {
            style.background = row.value(column.field).toDouble() > 0 ? balanceGreen : balanceRed;
            style.keepOnSelection = true;
        }
    });
    // The window must be exposed before grabbing; otherwise the grab would not show the painted
    // cells.
    f.grid.selectRow(0);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    const QImage image = f.grid.viewport()->grab().toImage();
    const QModelIndex code = f.model().index(0, 0);
    const QModelIndex balance = f.model().index(0, f.column(u"grdTestBakiye"_qs));
    const QModelIndex unselected = f.model().index(1, 0);
    // Row 0's code cell shows the active row colour. Its balance of 12 keeps green because
    // keepOnSelection is set.
    QCOMPARE(pixelAt(image, f.grid.visualRect(code)), GridColors().activeRow);
    QCOMPARE(pixelAt(image, f.grid.visualRect(balance)), balanceGreen);
    // Row 1 is not selected and is an odd row, so it shows nextRow; no row hook is set in this
    // test.
    QCOMPARE(pixelAt(image, f.grid.visualRect(unselected)), GridColors().nextRow);
}

// The footer exists only once items are set, and it follows value changes, filters and new
// results.
void TestGrid::footerSums()
{
    Fixture f;
    QVERIFY(!f.grid.footer());
    // An item with no component name, bound by field instead. Its format shows no trailing zeros,
    // so 1575.5 becomes "1.575,5".
    FooterItem loose = FooterItem::sum(QString(), u"#,###.##"_qs, u"T.Toplam"_qs);
    loose.field = u"LISTE_FIAT"_qs;
    FooterItem largest;
    largest.field = u"stok_bakiye"_qs;
    largest.kind = FooterItem::Max;
    largest.text = u"Gün"_qs;
    // The sum of 1250.5 + 25 + 300 = 1575.5; the null price of C-5 adds nothing. The count counts
    // all four rows. The largest balance of 12, 0, -3 and 4 is 12.
    f.grid.setFooterItems({FooterItem::sum(u"grdTestListeFiyati"_qs, u"###,##0.00"_qs),
                           FooterItem::count(u"grdTestStokKodu"_qs, u"Adet"_qs), loose, largest});
    QVERIFY(f.grid.footer()->isVisible());
    QCOMPARE(f.grid.footer()->texts(),
             QStringList({u"1.575,50"_qs, u"Adet: 4"_qs, u"T.Toplam: 1.575,5"_qs, u"Gün: 12"_qs}));

    // The footer follows the rows: a changed value, a filter, a new result.
    f.model().setValue(1, u"LISTE_FIAT"_qs, 125.0);
    // Row 1's price goes from 25 to 125, so the sum becomes 1250.5 + 125 + 300 = 1675.5.
    QCOMPARE(f.grid.footer()->texts().at(0), u"1.675,50"_qs);
    f.model().setRowFilter([](const GridRow &row) { return row.value(u"KAMPANYA"_qs) == 0; });
    // Only campaign kind 0 is left (00123 and the null price of C-5), which gives a sum of 1250.50
    // over 2 rows.
    QCOMPARE(f.grid.footer()->texts().mid(0, 2), QStringList({u"1.250,50"_qs, u"Adet: 2"_qs}));
    f.grid.setResultSet(db::ResultSet(products().columns()));
    // With no rows the sum is zero: the grouped format shows 0,00, while the '#'-only format shows
    // nothing. The largest of no values is also empty.
    QCOMPARE(f.grid.footer()->texts(),
             QStringList({u"0,00"_qs, u"Adet: 0"_qs, u"T.Toplam: "_qs, u"Gün: "_qs}));
    f.grid.setFooterItems({});
    QVERIFY(f.grid.footer()->isHidden());
}

// The footer lies over the bottom of the viewport. The test checks that scrolling still brings the
// last row fully above it.
void TestGrid::footerLeavesLastRowReachable()
{
    Fixture f;
    db::ResultSet many(products().columns());
    for (int i = 0; i < 200; ++i)
        many.appendRow(
            {QString::number(i), u"Parça"_qs, double(i), 1.0, u"1VAR"_qs, 0, QVariant(), u"H"_qs});
    f.grid.setResultSet(many);
    f.grid.setFooterItems({FooterItem::count(u"grdTestStokKodu"_qs)});
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // The footer's top edge inside the viewport, in viewport coordinates. Below it checks that the
    // footer sits right on the viewport's bottom edge.
    const int footerTop = f.grid.viewport()->height() - f.grid.footer()->height();
    QCOMPARE(f.grid.footer()->geometry().top(), f.grid.viewport()->geometry().top() + footerTop);

    // Moving down to the last row with the keyboard keeps it above the footer.
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.model().index(0, 0));
    // Ctrl+End moves the current index to the last of the 200 rows and scrolls to it.
    QTest::keyClick(&f.grid, Qt::Key_End, Qt::ControlModifier);
    const QModelIndex last = f.grid.currentIndex();
    QCOMPARE(last.row(), 199);
    QVERIFY(f.grid.visualRect(last).bottom() < footerTop);
    QCOMPARE(f.grid.verticalScrollBar()->value(), f.grid.verticalScrollBar()->maximum());
}

// A result that was cut short shows a notice in the footer, even when the grid has no footer
// items.
void TestGrid::cutResultIsNoticedInTheFooter()
{
    Fixture f;
    db::ResultSet first(products().columns());
    for (int i = 0; i < 1500; ++i)
        first.appendRow(
            {QString::number(i), u"Parça"_qs, double(i), 1.0, u"1VAR"_qs, 0, QVariant(), u"H"_qs});
    // Marks the result as cut at its 1500 rows; the rows themselves are the same as in a whole
    // result.
    first.setTruncated(true);
    f.grid.setResultSet(first);
    QVERIFY(f.grid.footer());
    QVERIFY(!f.grid.footer()->isHidden());
    auto *notice = f.grid.footer()->findChild<QLabel *>(u"lblSatirSiniri"_qs);
    QVERIFY(notice && !notice->isHidden());
    // The notice text gives the row count with a thousands separator, 1.500.
    QCOMPARE(notice->text(), u"İlk 1.500 satır listelendi, aramanızı daraltınız."_qs);
    QVERIFY(f.model().resultTruncated());
    QVERIFY(f.model().resultSet().truncated());

    // A whole result: no notice, and without items no footer.
    f.grid.setResultSet(products());
    QVERIFY(f.grid.footer()->isHidden());
    QVERIFY(f.grid.footer()->notice().isEmpty());

    // With summaries the footer stays; the notice comes and goes beside them.
    f.grid.setFooterItems({FooterItem::count(u"grdTestStokKodu"_qs)});
    f.grid.setResultSet(first);
    QCOMPARE(f.grid.footer()->notice(), notice->text());
    // A count item with no caption and no format shows a plain "1500", ungrouped, like the general
    // format.
    QCOMPARE(f.grid.footer()->texts(), QStringList{u"1500"_qs});
    f.grid.setResultSet(products());
    QVERIFY(!f.grid.footer()->isHidden());
    QVERIFY(f.grid.footer()->notice().isEmpty());
}

// Column widths are kept per grid and column name in an INI file. Only widths the user sets, or
// widths saved on request, are written.
void TestGrid::widthsRoundTrip()
{
    QTemporaryDir folder;
    // A temporary folder keeps the settings file away from real user settings. The file is removed
    // when the folder goes out of scope.
    QSettings settings(folder.filePath(u"tercih.ini"_qs), QSettings::IniFormat);
    SettingsColumnWidthStore store(&settings);
    {
        Fixture f;
        f.grid.setColumnWidthStore(&store);
        // 160 is the width given in the column spec, because the store has nothing yet.
        QCOMPARE(f.grid.columnWidth(1), 160);
        // A width set by the program is not the user's choice and is not stored.
        f.grid.setColumnWidth(0, 55);
        QCOMPARE(store.columnWidth(u"grdTest"_qs, u"grdTestStokKodu"_qs), 0);
        // The user drags a column border.
        QHeaderView *header = f.grid.horizontalHeader();
        // The press and release around resizeSection make the resize look like a user drag; only
        // then is the width stored, unlike the setColumnWidth just above.
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        header->resizeSection(1, 210);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(store.columnWidth(u"grdTest"_qs, u"grdTestStokAdi"_qs), 210);
        f.grid.setColumnWidth(2, 133);
        f.grid.saveColumnWidths();
    }
    // The width is stored under the key grid name / column name / Width.
    QCOMPARE(settings.value(u"grdTest/grdTestStokAdi/Width"_qs).toInt(), 210);

    Fixture again;
    again.grid.setColumnWidthStore(&store);
    // A new grid with the same object name finds both stored widths, the dragged 210 and the saved
    // 133.
    QCOMPARE(again.grid.columnWidth(1), 210);
    QCOMPARE(again.grid.columnWidth(2), 133);
    // New columns (a layout reload) get the stored widths again.
    again.grid.setColumns(productColumns());
    QCOMPARE(again.grid.columnWidth(1), 210);
}

// Ticking a cell writes the checked or unchecked value into the row and the result set and emits
// checkToggled. This only works while the column is editable.
void TestGrid::checkBoxWritesThrough()
{
    Fixture f;
    QSignalSpy toggled(&f.model(), &GridModel::checkToggled);
    const int tick = f.column(u"grdTestOnay"_qs);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    const QRect cell = f.grid.visualRect(f.model().index(0, tick));
    // One click on the tick cell toggles it from "H" to the checked value "E".
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(0).value<QModelIndex>(), f.model().index(0, tick));
    QCOMPARE(toggled.at(0).at(1).toString(), u"E"_qs);
    QCOMPARE(f.model().value(0, u"onay"_qs).toString(), u"E"_qs);
    // The result set is read with the field in upper case, so the value written through is stored
    // in the shared result column.
    QCOMPARE(f.model().resultSet().value(0, u"ONAY"_qs).toString(), u"E"_qs);

    // The space bar clears it again.
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.model().index(0, tick));
    QTest::keyClick(&f.grid, Qt::Key_Space);
    QCOMPARE(toggled.size(), 2);
    QCOMPARE(f.model().value(0, u"onay"_qs).toString(), u"H"_qs);

    // A tick column that does not say so cannot be ticked.
    GridColumn spec = f.model().column(tick);
    spec.editable = false;
    f.model().updateColumn(tick, spec);
    // The same cell is clicked again, but no signal is emitted and the value stays "H".
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(toggled.size(), 2);
    QCOMPARE(f.model().value(0, u"onay"_qs).toString(), u"H"_qs);
}

// The context menu has export and copy, in that order, and copy uses the platform's copy shortcut.
void TestGrid::contextMenuActions()
{
    Fixture f;
    QStringList texts;
    for (QAction *action : f.grid.contextMenu()->actions())
        texts << action->text();
    QCOMPARE(texts, QStringList({u"Excel'e Aktar"_qs, u"Kopyala"_qs}));
    QCOMPARE(f.grid.copyAction()->shortcut(), QKeySequence(QKeySequence::Copy));

    // Copy: the focused cell's text as shown.
    f.grid.setCurrentIndex(f.model().index(0, 2));
    f.grid.copyAction()->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"1.250,50 TL"_qs);
    f.grid.setCurrentIndex(f.model().index(1, f.column(u"grdTestStokDurumu"_qs)));
    f.grid.copyAction()->trigger();
    // A marker cell shows no text, so copy puts its raw value "5YOK" on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"5YOK"_qs);

    // Export: the grid's own exporter, else the program's default, with the grid.
    QList<DataGrid *> exported;
    // The default exporter is static and shared by every grid. It is cleared at the end so it does
    // not reach later tests.
    DataGrid::setDefaultExporter([&exported](DataGrid *grid) { exported << grid; });
    f.grid.exportAction()->trigger();
    QCOMPARE(exported, QList<DataGrid *>({&f.grid}));
    int own = 0;
    f.grid.setExporter([&own](DataGrid *) { ++own; });
    f.grid.exportAction()->trigger();
    QCOMPARE(own, 1);
    QCOMPARE(exported.size(), 1);
    // Clears the static default so later grids fall back to having no exporter.
    DataGrid::setDefaultExporter({});
}

// Return emits enterPressed with the current index. A double click emits only the view's
// doubleClicked signal, not enterPressed.
void TestGrid::enterAndDoubleClick()
{
    Fixture f;
    QSignalSpy entered(&f.grid, &DataGrid::enterPressed);
    QSignalSpy doubleClicked(&f.grid, &QAbstractItemView::doubleClicked);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.model().index(2, 1));
    QTest::keyClick(&f.grid, Qt::Key_Return);
    QCOMPARE(entered.size(), 1);
    QCOMPARE(entered.at(0).at(0).value<QModelIndex>().row(), 2);

    const QRect cell = f.grid.visualRect(f.model().index(1, 0));
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, cell.center());
    // A single click first and then the double click, as a real double click would arrive.
    // enterPressed stays at one emission.
    QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(doubleClicked.size(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).value<QModelIndex>(), f.model().index(1, 0));
    QCOMPARE(entered.size(), 1);
}

// A column with focusable false cannot get the current index, whether the user moves with the keys
// or clicks.
void TestGrid::unfocusableColumnIsSteppedOver()
{
    Fixture f;
    GridColumn name = f.model().column(1);
    name.focusable = false;
    f.model().updateColumn(1, name);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.model().index(0, 0));
    // Right from column 0 skips the name column and lands on column 2; Left from there goes back
    // to column 0.
    QTest::keyClick(&f.grid, Qt::Key_Right);
    QCOMPARE(f.grid.currentIndex().column(), 2);
    QTest::keyClick(&f.grid, Qt::Key_Left);
    QCOMPARE(f.grid.currentIndex().column(), 0);
    // A click on it leaves the focus in a neighbour, the row still selected.
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {},
                      f.grid.visualRect(f.model().index(2, 1)).center());
    QCOMPARE(f.grid.currentIndex().row(), 2);
    QVERIFY(f.grid.currentIndex().column() != 1);
    QVERIFY(f.grid.selectionModel()->isRowSelected(2, {}));
}

// A detail grid shows only the lines whose link field matches the master's current row, in the
// detail's own sort order.
void TestGrid::masterDetail()
{
    DataGrid master;
    DataGrid detail;
    db::ResultSet orders({u"siparis_no"_qs, u"genel_toplam"_qs});
    orders.appendRow({7, 100.0});
    orders.appendRow({8, 250.0});
    orders.appendRow({9, 10.0});
    db::ResultSet lines({u"SIPARIS_NO"_qs, u"stok_adi"_qs, u"miktar"_qs});
    lines.appendRow({8, u"Zincir"_qs, 2.0});
    lines.appendRow({7, u"Balata"_qs, 1.0});
    lines.appendRow({8, u"Amortisör"_qs, 4.0});
    master.setColumns({GridColumn::number(u"grdNo"_qs, u"siparis_no"_qs, u"Siparis No"_qs, {}),
                       GridColumn::money(u"grdToplam"_qs, u"genel_toplam"_qs, u"Genel Toplam"_qs,
                                         u",0.00;-,0.00"_qs)});
    detail.setColumns({GridColumn::text(u"grdStokAdi"_qs, u"stok_adi"_qs, u"Stok Adı"_qs),
                       GridColumn::number(u"grdMiktar"_qs, u"miktar"_qs, u"Miktar"_qs, {})});
    master.setResultSet(orders);
    detail.setResultSet(lines);
    detail.sortByColumn(0, Qt::AscendingOrder);
    // The link fields are named in lower case, while the detail's result column is "SIPARIS_NO",
    // so matching ignores case.
    master.setDetailGrid(&detail, u"siparis_no"_qs, u"siparis_no"_qs, u"Stok Bilgileri"_qs);

    QCOMPARE(master.gridModel()->detailModel(), detail.gridModel());
    QCOMPARE(master.gridModel()->detailCaption(), u"Stok Bilgileri"_qs);
    // Until the master has a current row, the detail shows no lines.
    QCOMPARE(detail.gridModel()->rowCount(), 0); // no current row yet
    master.setCurrentIndex(master.gridModel()->index(1, 0));
    // Order 8 has the lines Zincir and Amortisör. The detail's ascending name sort shows Amortisör
    // first.
    QCOMPARE(columnTexts(*detail.gridModel(), 0), QStringList({u"Amortisör"_qs, u"Zincir"_qs}));
    master.setCurrentIndex(master.gridModel()->index(0, 0));
    QCOMPARE(columnTexts(*detail.gridModel(), 0), QStringList({u"Balata"_qs}));
    master.setCurrentIndex(master.gridModel()->index(2, 0));
    QCOMPARE(detail.gridModel()->rowCount(), 0);
    // The rows of every master row, in the detail's order, whatever the detail shows now.
    QCOMPARE(master.gridModel()->detailRows(1), QList<int>({2, 0}));
    QCOMPARE(master.gridModel()->detailRows(0), QList<int>({1}));
}

// A picture column decodes image bytes into thumbnails of a set size, and rows grow to fit them.
void TestGrid::pictures()
{
    DataGrid grid;
    db::ResultSet rows({u"STOK_KODU"_qs, u"STOK_IMG"_qs});
    rows.appendRow({u"P-1"_qs, pngBytes(QSize(400, 200), Qt::darkCyan)});
    rows.appendRow({u"P-2"_qs, QByteArray("bozuk resim")});
    rows.appendRow({u"P-3"_qs, QVariant()});
    grid.setColumns(
        {GridColumn::text(u"grdKod"_qs, u"STOK_KODU"_qs, u"Kod"_qs),
         GridColumn::picture(u"grdResim"_qs, u"STOK_IMG"_qs, u"Resim"_qs, QSize(200, 100))});
    grid.setResultSet(rows);
    const QPixmap thumbnail =
        grid.gridModel()->index(0, 1).data(Qt::DecorationRole).value<QPixmap>();
    // The 400×200 image is scaled to the 200×100 size, which has the same 2:1 shape, so no bars
    // are added.
    QCOMPARE(thumbnail.size(), QSize(200, 100));
    QCOMPARE(thumbnail.toImage().pixelColor(50, 50), QColor(Qt::darkCyan));
    // Bytes that are not an image, and a null value, both give no decoration instead of an empty
    // pixmap.
    QVERIFY(grid.gridModel()->index(1, 1).data(Qt::DecorationRole).isNull());
    QVERIFY(grid.gridModel()->index(2, 1).data(Qt::DecorationRole).isNull());
    // Rows are as high as the thumbnails.
    QVERIFY(grid.rowHeight(0) >= 100);
    grid.setColumnVisible(u"grdResim"_qs, false);
    // With the picture column hidden the row height no longer includes the 100-pixel thumbnail.
    QVERIFY(grid.rowHeight(0) < 100);
}

// Hiding a column through the grid also updates the column spec in the model, and the hidden state
// lasts across new results.
void TestGrid::visibilityFollowsModel()
{
    Fixture f;
    const int balance = f.column(u"grdTestBakiye"_qs);
    // The column is named in lower case here and still found, so the lookup by name ignores case.
    f.grid.setColumnVisible(u"grdtestbakiye"_qs, false);
    QVERIFY(f.grid.isColumnHidden(balance));
    QVERIFY(!f.model().column(balance).visible);
    QVERIFY(!f.grid.columnsInViewOrder(true).contains(balance));
    QVERIFY(f.grid.columnsInViewOrder(false).contains(balance));
    f.grid.setColumnVisible(u"grdTestBakiye"_qs, true);
    QVERIFY(!f.grid.isColumnHidden(balance));
    // After being hidden and shown again, the column comes back with a width of 80, not 0.
    QCOMPARE(f.grid.columnWidth(balance), 80);
    // A new result keeps the layout.
    f.grid.setColumnVisible(u"grdTestBakiye"_qs, false);
    f.grid.setResultSet(products());
    QVERIFY(f.grid.isColumnHidden(balance));
}

// Creates a QApplication and runs every slot of TestGrid. The widget tests need a GUI application
// for painting, focus and the clipboard.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
