/*
 * Checks the grid-to-XLSX export by running SaveToExcel, ExportViewToExcel and ExcelFileName on a
 * DataGrid filled from a fixed ResultSet. Each written file is read back through a python3 child
 * process using openpyxl, and its cell types, values, number formats and row outline levels are
 * compared. init gives each test function a fresh temporary folder and grid, so folder listings
 * see only what that function wrote. AnsweringDialog registers itself as the save dialog while it
 * lives and returns a preset name. RecordingPresenter collects the messages the export shows and
 * supplies queued answers to its questions. initTestCase stops the run at once when python3 cannot
 * import openpyxl.
 */
#include "platform/db/resultset.h"
#include "platform/spreadsheet/excelexport.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads the first sheet of an XLSX file with a real spreadsheet reader (openpyxl, Debian's
// python3-openpyxl): per cell its type ("s" text, "n" number, "d" date, "b" true/false), value
// and number format, and per row its outline level.
const char *readerScript = R"(
import datetime, json, sys
import openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = []
for row in sheet.iter_rows():
    cells = []
    for cell in row:
        value = cell.value
        if isinstance(value, (datetime.datetime, datetime.date)):
            value = value.isoformat()
        cells.append({"t": cell.data_type, "v": value, "f": cell.number_format})
    rows.append(cells)
levels = [sheet.row_dimensions[r].outline_level for r in range(1, sheet.max_row + 1)]
print(json.dumps({"rows": rows, "levels": levels}))
)";

// Holds the reader's JSON. rows has one array per sheet row of cell objects with keys t, v and f,
// and levels has one outline level per row. The accessors index from 0, so row 0 is the caption
// row. A position out of range gives an empty object or an undefined value rather than throwing.
struct Sheet
{
    QJsonArray rows;
    QJsonArray levels;

    QJsonObject cell(int row, int column) const
    {
        return rows.at(row).toArray().at(column).toObject();
    }
    QString type(int row, int column) const { return cell(row, column).value(u"t").toString(); }
    QJsonValue value(int row, int column) const { return cell(row, column).value(u"v"); }
    QString format(int row, int column) const { return cell(row, column).value(u"f").toString(); }
    // Turns one row into strings for comparing whole rows. Numbers go through QString::number, so
    // 100.0 becomes "100" and 1.0 becomes "1". Null values become empty strings, which is how the
    // blank first cell of a detail row compares equal to QString().
    QStringList texts(int row) const
    {
        QStringList result;
        for (const QJsonValue &cell : rows.at(row).toArray()) {
            const QJsonValue value = cell.toObject().value(u"v");
            result << (value.isDouble() ? QString::number(value.toDouble()) : value.toString());
        }
        return result;
    }
    // Index 0 is sheet row 1, because the script lists levels from row 1 to max_row.
    int level(int row) const { return levels.at(row).toInt(); }
};

// Prefers /usr/bin/python3 and only then searches PATH. If neither is found the program name is
// empty, the process cannot start, and the caller sees a failure.
QString python()
{
    if (QFileInfo::exists(u"/usr/bin/python3"_qs))
        return u"/usr/bin/python3"_qs;
    return QStandardPaths::findExecutable(u"python3"_qs);
}

Sheet readSheet(const QString &path)
{
    QProcess reader;
    // The script is passed with -c, so the file path arrives in it as sys.argv[1].
    reader.start(python(), {u"-c"_qs, QString::fromUtf8(readerScript), path});
    // A timeout or a non-zero exit, such as an openpyxl error on a broken file, logs stderr and
    // returns an empty Sheet, so the caller's size checks fail.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        qWarning("%s", reader.readAllStandardError().constData());
        return {};
    }
    // Output that is not a JSON object gives an empty object, and so empty rows and levels.
    const QJsonObject sheet = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    return {sheet.value(u"rows").toArray(), sheet.value(u"levels").toArray()};
}

// Takes the place of the export's file dialog while it exists: the constructor registers it with
// setExcelSaveDialog and the destructor clears the registration. A test must therefore keep one
// alive across its SaveToExcel calls.
class AnsweringDialog : public ExcelSaveDialog
{
public:
    AnsweringDialog() { setExcelSaveDialog(this); }
    ~AnsweringDialog() override { setExcelSaveDialog(nullptr); }

    // Counts each call and keeps the filter it was shown. The default empty answer is what the
    // export treats as a cancelled dialog, as cancelWritesNothing relies on.
    QString fileName(QWidget *, const QString &filter) override
    {
        ++asked;
        shownFilter = filter;
        return answer;
    }

    QString answer;
    QString shownFilter;
    int asked = 0;
};

// Maps two status codes to markers whose cells are expected to read Var and Yok. The third row has
// no status code at all.
std::shared_ptr<IconMarkerMap> statusMarkers()
{
    auto markers = std::make_shared<IconMarkerMap>();
    markers->insert(u"1VAR"_qs, {QIcon(), u"Stok Var"_qs, u"Var"_qs});
    markers->insert(u"5YOK"_qs, {QIcon(), u"Stok Yok"_qs, u"Yok"_qs});
    return markers;
}

// Three rows that cover every conversion: codes with leading zeros, a negative quantity and
// amount, a date with a time of day, the E and H tick values, and marker codes. The third row
// holds nulls, which check empty cells and where a null amount falls in a descending sort. GIZLI's
// grid column is hidden, and EKSTRA has no grid column at all.
db::ResultSet lines()
{
    db::ResultSet rows({u"STOK_KODU"_qs, u"STOK_ADI"_qs, u"MIKTAR"_qs, u"TUTAR"_qs, u"TARIH"_qs,
                        u"GIZLI"_qs, u"ONAY"_qs, u"STOK_DURUM"_qs, u"KAMPANYA"_qs, u"EKSTRA"_qs});
    rows.appendRow({u"00123"_qs, u"Fren balatası"_qs, 5.0, 1234.5,
                    QDateTime(QDate(2024, 3, 1), QTime(0, 0)), u"g1"_qs, u"E"_qs, u"1VAR"_qs, 2,
                    u"x1"_qs});
    rows.appendRow({u"0042"_qs, u"Çamurluk"_qs, -2.0, -10.25,
                    QDateTime(QDate(2023, 12, 24), QTime(14, 30)), u"g2"_qs, u"H"_qs, u"5YOK"_qs, 0,
                    u"x2"_qs});
    rows.appendRow({u"777"_qs, QVariant(), 0.0, QVariant(), QVariant(), u"g3"_qs, u"H"_qs,
                    QVariant(), QVariant(), u"x3"_qs});
    return rows;
}

// Every result field but EKSTRA gets a column, and GIZLI's is hidden, so SaveToExcel should write
// eight columns while ExportViewToExcel writes all ten fields. The formats use the grid's
// notation, which the export translates; for example ",0.;-,0." is expected back as
// "#,##0;-#,##0".
QList<GridColumn> lineColumns()
{
    GridColumn hidden = GridColumn::text(u"grdGizli"_qs, u"GIZLI"_qs, u"Gizli"_qs);
    hidden.visible = false;
    return {
        GridColumn::text(u"grdStokKodu"_qs, u"STOK_KODU"_qs, u"Stok Kodu"_qs),
        GridColumn::text(u"grdStokAdi"_qs, u"STOK_ADI"_qs, u"Stok Adı"_qs, 200),
        GridColumn::number(u"grdMiktar"_qs, u"MIKTAR"_qs, u"Miktar"_qs, u",0.;-,0."_qs),
        GridColumn::money(u"grdTutar"_qs, u"TUTAR"_qs, u"Tutar"_qs, u",0.00 TL;-,0.00 TL"_qs),
        GridColumn::date(u"grdTarih"_qs, u"TARIH"_qs, u"Tarih"_qs),
        hidden,
        GridColumn::checkBox(u"grdOnay"_qs, u"ONAY"_qs, u"Onay"_qs, u"E"_qs, u"H"_qs),
        GridColumn::marker(u"grdDurum"_qs, u"STOK_DURUM"_qs, u"Stok Durumu"_qs, statusMarkers()),
        GridColumn::marker(u"grdKampanya"_qs, u"KAMPANYA"_qs, u"KMP"_qs,
                           std::make_shared<IconMarkerMap>())};
}

} // namespace

class TestSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void saveToExcelWritesTypedCells();
    void exportViewWritesEveryField();
    void cancelWritesNothing();
    void detailRowsExpanded();
    void failureIsShownAndLosesNothing();
    void existingFileReplacedOnlyWhenConfirmed_data();
    void existingFileReplacedOnlyWhenConfirmed();
    void longTextIsCutWithNotice();
    void fileNames_data();
    void fileNames();
    void gridMenuUsesSaveToExcel();

private:
    // init recreates both before every test function, so each starts with an empty folder and an
    // unsorted grid in which only GIZLI's column is hidden.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<DataGrid> m_grid;

    QString path(const QString &name) const { return m_folder->filePath(name); }
};

// Fails the run up front when the reader cannot be imported, instead of every test failing on an
// empty Sheet.
void TestSpreadsheet::initTestCase()
{
    QProcess check;
    check.start(python(), {u"-c"_qs, u"import openpyxl"_qs});
    QVERIFY2(check.waitForFinished(60000) && check.exitCode() == 0,
             "The spreadsheet reader is missing: run scripts/deps (python3-openpyxl).");
}

void TestSpreadsheet::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    m_grid = std::make_unique<DataGrid>();
    m_grid->setColumns(lineColumns());
    m_grid->setResultSet(lines());
}

void TestSpreadsheet::saveToExcelWritesTypedCells()
{
    AnsweringDialog dialog;
    RecordingPresenter presenter;
    // A .xls answer checks that the name is changed to .xlsx and that nothing is written under the
    // typed name.
    dialog.answer = path(u"rapor.xls"_qs);
    // Sorting by amount in descending order gives 1234.5, then -10.25, then the null amount.
    m_grid->sortByColumn(m_grid->gridModel()->columnIndex(u"grdTutar"_qs), Qt::DescendingOrder);

    QVERIFY(SaveToExcel(m_grid.get()));
    QCOMPARE(dialog.asked, 1);
    QCOMPARE(dialog.shownFilter, u"Excel (*.xlsx)"_qs);
    QVERIFY(!QFileInfo::exists(path(u"rapor.xls"_qs)));
    QVERIFY(presenter.messages().isEmpty());
    // Listing hidden files as well catches any temporary or lock file left beside the result.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({u"rapor.xlsx"_qs}));

    const Sheet sheet = readSheet(path(u"rapor.xlsx"_qs));
    // One caption row plus the three data rows.
    QCOMPARE(sheet.rows.size(), 4);
    // Captions of the visible columns only.
    QCOMPARE(sheet.texts(0),
             QStringList({u"Stok Kodu"_qs, u"Stok Adı"_qs, u"Miktar"_qs, u"Tutar"_qs, u"Tarih"_qs,
                          u"Onay"_qs, u"Stok Durumu"_qs, u"KMP"_qs}));
    // Rows in the order shown: amounts descending, the empty amount last.
    QCOMPARE(sheet.value(1, 0).toString(), u"00123"_qs);
    QCOMPARE(sheet.value(2, 0).toString(), u"0042"_qs);
    QCOMPARE(sheet.value(3, 0).toString(), u"777"_qs);

    // Codes stay text with their zeros, even when they look like numbers.
    QCOMPARE(sheet.type(1, 0), u"s"_qs);
    QCOMPARE(sheet.type(3, 0), u"s"_qs);
    QCOMPARE(sheet.value(3, 0).toString(), u"777"_qs);
    // Quantities and amounts are numbers with the grid's format.
    QCOMPARE(sheet.type(1, 2), u"n"_qs);
    QCOMPARE(sheet.value(1, 2).toDouble(), 5.0);
    QCOMPARE(sheet.format(1, 2), u"#,##0;-#,##0"_qs);
    QCOMPARE(sheet.type(2, 3), u"n"_qs);
    QCOMPARE(sheet.value(2, 3).toDouble(), -10.25);
    // Literal text in a format is quoted, so the grid's TL suffix comes back as \"TL\".
    QCOMPARE(sheet.format(2, 3), u"#,##0.00 \"TL\";-#,##0.00 \"TL\""_qs);
    // A zero quantity is written as the number 0, while the null amount stays an empty cell.
    QCOMPARE(sheet.value(3, 2).toDouble(), 0.0);
    QVERIFY(sheet.value(3, 3).isNull());
    // Dates are dates; ticks true or false; markers their text, or their code.
    QCOMPARE(sheet.type(2, 4), u"d"_qs);
    // The reader returns dates through isoformat, so the value keeps the time of day while the
    // format shows only the day.
    QCOMPARE(sheet.value(2, 4).toString(), u"2023-12-24T14:30:00"_qs);
    QCOMPARE(sheet.format(2, 4), u"dd.mm.yyyy"_qs);
    // Column 5 is Onay because the hidden GIZLI column takes no place; E becomes true and H false.
    QCOMPARE(sheet.type(1, 5), u"b"_qs);
    QCOMPARE(sheet.value(1, 5).toBool(), true);
    QCOMPARE(sheet.value(2, 5).toBool(), false);
    QCOMPARE(sheet.value(1, 6).toString(), u"Var"_qs);
    QCOMPARE(sheet.value(2, 6).toString(), u"Yok"_qs);
    // KAMPANYA's marker map is empty, so its value 2 is written as it is and stays a number.
    QCOMPARE(sheet.type(1, 7), u"n"_qs);
    QCOMPARE(sheet.value(1, 7).toDouble(), 2.0);

    // A column hidden later is left out too.
    m_grid->setColumnVisible(u"grdStokAdi"_qs, false);
    // An answer with no extension gets .xlsx appended.
    dialog.answer = path(u"ikinci"_qs);
    QVERIFY(SaveToExcel(m_grid.get()));
    QVERIFY(!readSheet(path(u"ikinci.xlsx"_qs)).texts(0).contains(u"Stok Adı"_qs));
}

// No dialog is involved because the path is passed directly. The grid's sort and its column
// visibility do not narrow this export.
void TestSpreadsheet::exportViewWritesEveryField()
{
    m_grid->sortByColumn(m_grid->gridModel()->columnIndex(u"grdTutar"_qs), Qt::DescendingOrder);
    m_grid->setColumnVisible(u"grdTarih"_qs, false);
    QVERIFY(ExportViewToExcel(m_grid.get(), path(u"analiz.xls"_qs)));
    QVERIFY(!QFileInfo::exists(path(u"analiz.xls"_qs)));

    const Sheet sheet = readSheet(path(u"analiz.xlsx"_qs));
    // Every field of the result in its order: captions where a column shows it, else its name.
    QCOMPARE(sheet.texts(0),
             QStringList({u"Stok Kodu"_qs, u"Stok Adı"_qs, u"Miktar"_qs, u"Tutar"_qs, u"Tarih"_qs,
                          u"Gizli"_qs, u"Onay"_qs, u"Stok Durumu"_qs, u"KMP"_qs, u"EKSTRA"_qs}));
    // Every row in the result's own order.
    QCOMPARE(sheet.rows.size(), 4);
    QCOMPARE(sheet.value(1, 0).toString(), u"00123"_qs);
    QCOMPARE(sheet.value(2, 0).toString(), u"0042"_qs);
    // Column 5 is the hidden GIZLI field and column 9 is EKSTRA, which has no grid column.
    QCOMPARE(sheet.value(2, 5).toString(), u"g2"_qs);
    QCOMPARE(sheet.value(3, 9).toString(), u"x3"_qs);
    QCOMPARE(sheet.type(1, 3), u"n"_qs);
    // The hidden Tarih column still yields a date cell.
    QCOMPARE(sheet.type(1, 4), u"d"_qs);
}

void TestSpreadsheet::cancelWritesNothing()
{
    // With no answer set, SaveToExcel returns false, writes no entry at all in the folder and
    // shows no message.
    AnsweringDialog dialog; // answers nothing: cancelled
    RecordingPresenter presenter;
    QVERIFY(!SaveToExcel(m_grid.get()));
    QCOMPARE(dialog.asked, 1);
    QVERIFY(QDir(m_folder->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QVERIFY(presenter.messages().isEmpty());
}

// Each master row is followed by the detail grid's caption row and then its matching items,
// matched on siparis_no. Expected layout: header, order 7, captions, 0707, order 8, captions,
// 0808, 0809, order 9, which is nine rows.
void TestSpreadsheet::detailRowsExpanded()
{
    DataGrid master;
    DataGrid detail;
    db::ResultSet orders({u"siparis_no"_qs, u"genel_toplam"_qs});
    orders.appendRow({7, 100.0});
    orders.appendRow({8, 250.0});
    orders.appendRow({9, 10.0});
    db::ResultSet items({u"siparis_no"_qs, u"stok_kodu"_qs, u"miktar"_qs});
    items.appendRow({8, u"0808"_qs, 2.0});
    items.appendRow({7, u"0707"_qs, 1.0});
    items.appendRow({8, u"0809"_qs, 4.0});
    master.setColumns({GridColumn::text(u"grdNo"_qs, u"siparis_no"_qs, u"Siparis No"_qs),
                       GridColumn::money(u"grdToplam"_qs, u"genel_toplam"_qs, u"Genel Toplam"_qs,
                                         u",0.00;-,0.00"_qs)});
    detail.setColumns({GridColumn::text(u"grdStokKodu"_qs, u"stok_kodu"_qs, u"Stok Kodu"_qs),
                       GridColumn::number(u"grdMiktar"_qs, u"miktar"_qs, u"Miktar"_qs, {})});
    master.setResultSet(orders);
    detail.setResultSet(items);
    master.setDetailGrid(&detail, u"siparis_no"_qs, u"siparis_no"_qs, u"Stok Bilgileri"_qs);
    // Because only order 7's lines are on view in the detail grid, the lines of order 8 in the
    // sheet show that the export looks up each order's items itself.
    master.setCurrentIndex(master.gridModel()->index(0, 0)); // the detail grid shows one order

    AnsweringDialog dialog;
    dialog.answer = path(u"siparisler.xls"_qs);
    QVERIFY(SaveToExcel(&master));
    const Sheet sheet = readSheet(path(u"siparisler.xlsx"_qs));
    QCOMPARE(sheet.rows.size(), 9);
    // mid limits the comparison to the master's two cells.
    QCOMPARE(sheet.texts(1).mid(0, 2), QStringList({u"7"_qs, u"100"_qs}));
    // Detail cells start one column to the right, leaving column 0 empty.
    QCOMPARE(sheet.texts(2), QStringList({QString(), u"Stok Kodu"_qs, u"Miktar"_qs}));
    QCOMPARE(sheet.texts(3), QStringList({QString(), u"0707"_qs, u"1"_qs}));
    QCOMPARE(sheet.texts(4).mid(0, 2), QStringList({u"8"_qs, u"250"_qs}));
    // Order 8's lines keep the detail result's order, 0808 before 0809.
    QCOMPARE(sheet.texts(6), QStringList({QString(), u"0808"_qs, u"2"_qs}));
    QCOMPARE(sheet.texts(7).mid(0, 3), QStringList({QString(), u"0809"_qs, u"4"_qs}));
    QCOMPARE(sheet.type(6, 1), u"s"_qs);
    QCOMPARE(sheet.type(6, 2), u"n"_qs);
    // Order 9 has no lines: no detail captions follow it.
    QCOMPARE(sheet.texts(8).mid(0, 2), QStringList({u"9"_qs, u"10"_qs}));
    // Detail rows form an outline level under their order.
    QCOMPARE(sheet.level(1), 0);
    QCOMPARE(sheet.level(2), 1);
    QCOMPARE(sheet.level(3), 1);
    QCOMPARE(sheet.level(4), 0);
    QCOMPARE(sheet.level(7), 1);
    QCOMPARE(sheet.level(8), 0);
}

void TestSpreadsheet::failureIsShownAndLosesNothing()
{
    AnsweringDialog dialog;
    RecordingPresenter presenter;
    // The folder yok/klasor does not exist, so writing fails. Exactly one message of kind 2 is
    // expected, naming the file with its corrected extension.
    dialog.answer = path(u"yok/klasor/rapor.xls"_qs);
    QVERIFY(!SaveToExcel(m_grid.get()));
    QCOMPARE(presenter.messages().size(), 1);
    QCOMPARE(presenter.last().kind, 2);
    QVERIFY(presenter.last().text.startsWith(u"Excel dosyası kaydedilemedi:\n"_qs));
    QVERIFY(presenter.last().text.contains(u"rapor.xlsx"_qs));

    // A name that cannot be replaced (a folder of that name) keeps what is there.
    presenter.clear();
    // A directory named dolu.xlsx makes replacing fail. Afterwards it must still be a directory,
    // and no other entry may be left in the folder.
    QVERIFY(QDir(m_folder->path()).mkdir(u"dolu.xlsx"_qs));
    QVERIFY(!ExportViewToExcel(m_grid.get(), path(u"dolu.xls"_qs)));
    QCOMPARE(presenter.last().kind, 2);
    QVERIFY(QFileInfo(path(u"dolu.xlsx"_qs)).isDir());
    QCOMPARE(
        QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({u"dolu.xlsx"_qs}));
}

void TestSpreadsheet::existingFileReplacedOnlyWhenConfirmed_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("replace");
    // Each of the three spellings runs once declining and once accepting the question about
    // replacing the file.
    for (const QString &chosen : {u"rapor"_qs, u"rapor.xls"_qs, u"rapor.xlsx"_qs}) {
        QTest::addRow("%s, no", qPrintable(chosen)) << chosen << false;
        QTest::addRow("%s, yes", qPrintable(chosen)) << chosen << true;
    }
}

void TestSpreadsheet::existingFileReplacedOnlyWhenConfirmed()
{
    QFETCH(QString, chosen);
    QFETCH(bool, replace);
    // Puts a four-byte file that is not XLSX at the target, so keeping and replacing can be told
    // apart.
    QFile old(path(u"rapor.xlsx"_qs));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("eski");
    old.close();
    AnsweringDialog dialog;
    dialog.answer = path(chosen);
    RecordingPresenter presenter;
    // Queues the answer to the one question the save asks.
    presenter.answer({replace});

    // Whatever the name typed, the question names the file that would be written.
    QCOMPARE(SaveToExcel(m_grid.get()), replace);
    QCOMPARE(presenter.messages(),
             QList<RecordingPresenter::Message>(
                 {{QDir::toNativeSeparators(path(u"rapor.xlsx"_qs)) +
                       u" zaten var.\nDeğiştirmek istiyor musunuz?"_qs,
                   RecordingPresenter::question}}));
    if (replace) {
        QCOMPARE(readSheet(path(u"rapor.xlsx"_qs)).texts(0).first(), u"Stok Kodu"_qs);
    } else {
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("eski"));
    }
    // In both cases only rapor.xlsx remains: declining writes no side file and accepting leaves no
    // temporary copy.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({u"rapor.xlsx"_qs}));
}

// One row's name is 40000 copies of a non-ASCII letter, which is over the 32767-character cell
// limit. The export keeps the first 32767 characters and reports the number of shortened cells in
// one kind 1 message.
void TestSpreadsheet::longTextIsCutWithNotice()
{
    db::ResultSet rows = lines();
    // Same columns but only the first row, so exactly one cell is too long.
    db::ResultSet longer(rows.columns());
    QVariantList first = rows.row(0);
    first[1] = QString(40000, u'ş');
    longer.appendRow(first);
    m_grid->setResultSet(longer);
    RecordingPresenter presenter;
    QVERIFY(ExportViewToExcel(m_grid.get(), path(u"uzun"_qs)));
    QCOMPARE(presenter.messages().size(), 1);
    QCOMPARE(presenter.last().kind, 1);
    QCOMPARE(presenter.last().text,
             u"1 hücrenin metni Excel'in 32.767 karakterlik sınırına göre kısaltıldı."_qs);
    const Sheet sheet = readSheet(path(u"uzun.xlsx"_qs));
    QCOMPARE(sheet.value(1, 1).toString(), QString(32767, u'ş'));
}

// In every case here the written name ends in .xlsx: a .xls or other extension is replaced, a
// missing one is added, and dots earlier in the name or in a folder are kept.
void TestSpreadsheet::fileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("xls") << u"/tmp/rapor.xls"_qs << u"/tmp/rapor.xlsx"_qs;
    QTest::newRow("xlsx") << u"/tmp/rapor.xlsx"_qs << u"/tmp/rapor.xlsx"_qs;
    QTest::newRow("none") << u"/tmp/rapor"_qs << u"/tmp/rapor.xlsx"_qs;
    QTest::newRow("other") << u"/tmp/rapor.csv"_qs << u"/tmp/rapor.xlsx"_qs;
    QTest::newRow("dots in name") << u"/tmp/mart.2024.xls"_qs << u"/tmp/mart.2024.xlsx"_qs;
    QTest::newRow("dots in folder") << u"/tmp/a.b/rapor"_qs << u"/tmp/a.b/rapor.xlsx"_qs;
    QTest::newRow("name only") << u"rapor.xls"_qs << u"rapor.xlsx"_qs;
}

void TestSpreadsheet::fileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QCOMPARE(ExcelFileName(chosen), written);
}

void TestSpreadsheet::gridMenuUsesSaveToExcel()
{
    // installGridExport routes the grid's export action through SaveToExcel, as shown by the
    // dialog being asked once and four rows being written.
    installGridExport();
    AnsweringDialog dialog;
    dialog.answer = path(u"menu.xls"_qs);
    m_grid->exportAction()->trigger();
    QCOMPARE(dialog.asked, 1);
    QCOMPARE(readSheet(path(u"menu.xlsx"_qs)).rows.size(), 4);
    // Clears the default exporter so later tests do not inherit it.
    DataGrid::setDefaultExporter({});
}

QTEST_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
