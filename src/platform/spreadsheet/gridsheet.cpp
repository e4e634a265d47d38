/*
 * Lays a DataGrid out on one worksheet of an XlsxBook: a frozen caption row, then one sheet row
 * per grid row. In master-detail grids, each row's detail rows follow it one column in, at outline
 * level 1, under their own caption row. A SheetColumn list decides what each sheet column reads:
 * either a grid column, written by its kind with a number format taken from the column, or a bare
 * result field, written by the value's type. writeGridSheet counts sheet rows against
 * XlsxBook::maxRows before any file is opened. It then builds the columns, checks their count,
 * writes in increasing row order and closes the book, reporting any texts that were cut.
 */
#include "gridsheet.h"

#include "xlsxbook.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/grid/gridvalues.h"

#include <QLocale>

namespace {

// Number formats for bare date values: dateOnly when the time is exactly 00:00:00, dateAndTime
// otherwise.
const QString dateOnly = QStringLiteral("dd.mm.yyyy");
const QString dateAndTime = QStringLiteral("dd.mm.yyyy hh:mm:ss");

// One column of the sheet: a grid column, or a bare field of the result.
struct SheetColumn
{
    const GridColumn *spec = nullptr;
    int column = -1; // model column when spec is set
    int field = -1;  // field index otherwise
    QString caption;
    // Width in pixels; the 80 only stays for bare fields, since grid columns take their shown or
    // declared width.
    int width = 80;
    lxw_format *format = nullptr;
};

SheetColumn gridColumn(const GridModel &model, int column, int width, XlsxBook &book)
{
    SheetColumn result;
    result.spec = &model.column(column);
    result.column = column;
    result.caption = result.spec->caption;
    // A width of 0 or less, as fieldColumns and detailColumns pass, falls back to the column's
    // declared width.
    result.width = width > 0 ? width : result.spec->width;
    // Only numeric and date columns get a format; all others keep nullptr, the book's default cell
    // format.
    if (result.spec->isNumeric())
        result.format = book.numberFormat(model.displayFormat(column).spreadsheetFormat());
    else if (result.spec->isDate())
        result.format = book.numberFormat(spreadsheetDateFormat(result.spec->dateFormat()));
    return result;
}

QList<SheetColumn> shownColumns(const DataGrid &grid, XlsxBook &book)
{
    QList<SheetColumn> columns;
    // Only visible columns are taken, in the order shown, with their current widths.
    for (int column : grid.columnsInViewOrder(true))
        columns.append(gridColumn(*grid.gridModel(), column, grid.columnWidth(column), book));
    return columns;
}

// Every field of the result; a field shown by a column takes that column's caption and type.
QList<SheetColumn> fieldColumns(const GridModel &model, XlsxBook &book)
{
    QList<SheetColumn> columns;
    const QStringList &fields = model.fields();
    for (int field = 0; field < fields.size(); ++field) {
        int bound = -1;
        // The first column whose field matches, ignoring case, wins; the loop stops as soon as
        // bound is set.
        for (int column = 0; column < model.columnCount() && bound < 0; ++column) {
            if (model.column(column).field.compare(fields.at(field), Qt::CaseInsensitive) == 0)
                bound = column;
        }
        if (bound >= 0) {
            columns.append(gridColumn(model, bound, 0, book));
            continue;
        }
        SheetColumn bare;
        bare.field = field;
        bare.caption = fields.at(field);
        columns.append(bare);
    }
    return columns;
}

QList<SheetColumn> detailColumns(const DataGrid &grid, XlsxBook &book)
{
    // A detail grid that exists gives its shown columns; otherwise the detail model's visible
    // columns are used in model order.
    if (const DataGrid *detailGrid = grid.detailGrid())
        return shownColumns(*detailGrid, book);
    QList<SheetColumn> columns;
    const GridModel &detail = *grid.gridModel()->detailModel();
    for (int column = 0; column < detail.columnCount(); ++column) {
        if (detail.column(column).visible)
            columns.append(gridColumn(detail, column, 0, book));
    }
    return columns;
}

// A value written as what it is: numbers as numbers, dates as dates, text as text.
void writeBare(XlsxBook &book, int row, int column, const QVariant &value)
{
    // Bool is tested first, so a flag is always written as a boolean and never reaches the number
    // test.
    if (value.typeId() == QMetaType::Bool) {
        book.writeBoolean(row, column, value.toBool());
    } else if (isGridNumber(value)) {
        book.writeNumber(row, column, value.toDouble());
    } else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
        const QDateTime dateTime = gridDateTime(value);
        // An invalid date leaves the cell empty; byte arrays are skipped too, and anything else is
        // written as its string.
        if (dateTime.isValid()) {
            book.writeDateTime(
                row, column, dateTime,
                book.numberFormat(dateTime.time() == QTime(0, 0) ? dateOnly : dateAndTime));
        }
    } else if (value.typeId() != QMetaType::QByteArray) {
        book.writeText(row, column, value.toString());
    }
}

void writeCell(XlsxBook &book, int row, int column, const GridModel &model, int dataRow,
               const SheetColumn &sheetColumn)
{
    // Bare fields read the raw data value by field index and leave the cell empty when it is null.
    if (!sheetColumn.spec) {
        const QVariant value = model.dataValue(dataRow, sheetColumn.field);
        if (!value.isNull())
            writeBare(book, row, column, value);
        return;
    }
    const GridColumn &spec = *sheetColumn.spec;
    const QVariant value = model.dataCellValue(dataRow, sheetColumn.column);
    if (value.isNull())
        return;
    switch (spec.kind) {
    case ColumnKind::Text:
        // Text columns write the grid's display text, so codes such as "00123" stay text with
        // their zeros.
        book.writeText(row, column, model.dataCellText(dataRow, sheetColumn.column));
        return;
    case ColumnKind::Number:
    case ColumnKind::Money: {
        // A blank string leaves the cell empty; any other value that does not parse as a number is
        // kept as text rather than dropped.
        if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
            return;
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (ok)
            book.writeNumber(row, column, number, sheetColumn.format);
        else
            book.writeText(row, column, value.toString());
        return;
    }
    case ColumnKind::Date:
    case ColumnKind::DateTime: {
        const QDateTime dateTime = gridDateTime(value);
        if (dateTime.isValid())
            book.writeDateTime(row, column, dateTime, sheetColumn.format);
        else
            book.writeText(row, column, value.toString());
        return;
    }
    case ColumnKind::IconMarker: {
        // A marker with text writes that text; an unknown value, or a marker without text, writes
        // the raw value by its type.
        const IconMarkerMap::Marker *marker = spec.markers ? spec.markers->find(value) : nullptr;
        if (marker && !marker->text.isEmpty())
            book.writeText(row, column, marker->text);
        else
            writeBare(book, row, column, value);
        return;
    }
    case ColumnKind::CheckBox:
        book.writeBoolean(row, column, spec.isChecked(value));
        return;
    // Pictures leave the cell empty.
    case ColumnKind::Picture:
        return;
    }
}

// firstColumn is 0 for master rows and 1 for detail rows, which shifts the whole row one column to
// the right.
void writeRow(XlsxBook &book, int row, int firstColumn, const GridModel &model, int dataRow,
              const QList<SheetColumn> &columns)
{
    for (int i = 0; i < columns.size(); ++i)
        writeCell(book, row, firstColumn + i, model, dataRow, columns.at(i));
}

void writeCaptions(XlsxBook &book, int row, int firstColumn, const QList<SheetColumn> &columns,
                   lxw_format *format)
{
    for (int i = 0; i < columns.size(); ++i)
        book.writeText(row, firstColumn + i, columns.at(i).caption, format);
}

// Counts shown to the user use Turkish digit grouping, matching the Turkish messages.
QString rowsText(qint64 count)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(count);
}

} // namespace

// Walks the Qt format once. Quoted text becomes a double-quoted literal, M and H become m and h,
// AP or ap becomes AM/PM, z and t are dropped, and every other character is copied. Example:
// "dd.MM.yyyy 'saat' HH:mm" gives dd.mm.yyyy "saat" hh:mm.
QString spreadsheetDateFormat(const QString &format)
{
    QString out;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const int end = int(format.indexOf(u'\'', i + 1));
            // An unclosed quote runs to the end of the format; i jumps to the closing quote and
            // the loop's ++i steps past it.
            const int stop = end < 0 ? int(format.size()) : end;
            out += u'"' + format.mid(i + 1, stop - i - 1) + u'"';
            i = stop;
        } else if (c == u'M') {
            out += u'm';
        } else if (c == u'H') {
            out += u'h';
        } else if ((c == u'A' || c == u'a') && i + 1 < format.size() &&
                   (format.at(i + 1) == u'P' || format.at(i + 1) == u'p')) {
            out += QStringLiteral("AM/PM");
            ++i;
        } else if (c == u'z' || c == u't') {
            continue;
        } else {
            out += c;
        }
    }
    return out;
}

bool writeGridSheet(const DataGrid &grid, const QString &fileName, const SheetContent &content,
                    QString *error, QString *notice)
{
    const GridModel &model = *grid.gridModel();
    // A flat allFields export never has detail rows, even when details is set.
    const GridModel *detail = content.details && !content.allFields ? model.detailModel() : nullptr;
    // The grid's rows as shown, or for every field every row of the result in its own order.
    const int rows = content.allFields ? model.dataRowCount() : model.rowCount();

    // The sheet's size first: nothing is written when it cannot hold the grid.
    qint64 sheetRows = 1 + rows;
    // Each row with details adds its detail rows plus one caption row. Example: 3 rows, one of
    // them with 2 details, give 1 + 3 + 3 = 7 sheet rows.
    if (detail) {
        for (int row = 0; row < rows; ++row) {
            const qint64 details = model.detailRows(row).size();
            sheetRows += details > 0 ? details + 1 : 0;
        }
    }
    // This check runs before XlsxBook is constructed, so no part file is created for a grid that
    // is too tall.
    if (sheetRows > XlsxBook::maxRows) {
        *error = QStringLiteral("Tablonun %1 satırı Excel'in %2 satırlık sınırını aşıyor; dosya "
                                "oluşturulmadı.")
                     .arg(rowsText(sheetRows), rowsText(XlsxBook::maxRows));
        return false;
    }

    XlsxBook book(fileName);
    const QList<SheetColumn> columns =
        content.allFields ? fieldColumns(model, book) : shownColumns(grid, book);
    const QList<SheetColumn> details = detail ? detailColumns(grid, book) : QList<SheetColumn>();
    // Detail columns start one column in, hence the + 1.
    if (qMax(columns.size(), details.size() + 1) > XlsxBook::maxColumns) {
        *error = QStringLiteral("Tablonun sütunları Excel'in %1 sütunluk sınırını aşıyor; "
                                "dosya oluşturulmadı.")
                     .arg(rowsText(XlsxBook::maxColumns));
        return false;
    }

    for (int i = 0; i < columns.size(); ++i)
        book.setColumnWidth(i, columns.at(i).width);
    // Keeps the caption row visible while scrolling.
    book.freezeFirstRow();
    writeCaptions(book, 0, 0, columns, book.headerFormat());

    int sheetRow = 1;
    for (int row = 0; row < rows; ++row) {
        // The model maps shown rows to their data rows; allFields takes the result's rows in their
        // own order.
        const int dataRow = content.allFields ? row : model.dataRow(row);
        writeRow(book, sheetRow++, 0, model, dataRow, columns);
        if (!detail)
            continue;
        // detailRows takes the shown row index, the same index used when counting sheet rows
        // above.
        const QList<int> detailRows = model.detailRows(row);
        if (detailRows.isEmpty())
            continue;
        // The detail level, expanded: its captions, then its rows, one column in.
        book.setRowLevel(sheetRow, 1);
        // The outline level and the captions go in strict row order, as the book's constant-memory
        // mode needs.
        writeCaptions(book, sheetRow++, 1, details, book.detailHeaderFormat());
        for (int detailRow : detailRows) {
            book.setRowLevel(sheetRow, 1);
            writeRow(book, sheetRow++, 1, *detail, detailRow, details);
        }
    }

    // Cut texts are counted while writing; the notice is set only after close succeeds, so a
    // failed export never carries it.
    const int cut = book.cutTexts();
    if (!book.close(error))
        return false;
    if (notice && cut > 0) {
        *notice = QStringLiteral("%1 hücrenin metni Excel'in %2 karakterlik sınırına göre "
                                 "kısaltıldı.")
                      .arg(cut)
                      .arg(rowsText(XlsxBook::maxTextLength));
    }
    return true;
}
