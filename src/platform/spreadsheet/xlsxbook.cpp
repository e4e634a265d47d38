/*
 * Wraps libxlsxwriter for a single worksheet, written into a hidden part file next to the target.
 * close renames that file over the target only when every write and the workbook itself succeeded.
 * Each write method does nothing once the book or sheet is missing, and only the first
 * libxlsxwriter error is kept for close to report as Turkish text. Formats are created lazily and
 * cached, so each distinct number format and each header style exists once in the workbook. Rows
 * must be written in increasing order because the workbook is opened in constant-memory mode.
 */
#include "xlsxbook.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include <filesystem>
#include <system_error>

namespace {

// The two file-creation errors get a message about permissions or disk space; any other code is
// shown by its number.
QString failureText(int error)
{
    if (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE)
        return QStringLiteral("Dosya oluşturulamadı. Klasöre yazma izniniz olmayabilir ya da "
                              "diskte yer kalmamış olabilir.");
    return QStringLiteral("Dosya yazılırken hata oluştu (%1).").arg(error);
}

} // namespace

XlsxBook::XlsxBook(const QString &fileName, const QString &sheetName)
    : m_fileName(fileName)
    , m_encoder(QStringEncoder::Utf8)
{
    const QFileInfo target(fileName);
    // For example, "/a/rapor.xlsx" gives "/a/.rapor.xlsx.<8 hex digits>.part": the part file sits
    // in the same folder, so the final rename stays on one file system.
    m_partName = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                 QStringLiteral(".%1.part")
                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    lxw_workbook_options options = {};
    // Constant-memory mode flushes each row once a later one is started, which keeps memory flat
    // for large grids; zip64 lets the package go past the classic ZIP size limits.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    m_book = workbook_new_opt(QFile::encodeName(m_partName).constData(), &options);
    // A failed workbook_new_opt leaves m_book and m_sheet null; every later call then does
    // nothing, and close reports the failure.
    if (m_book)
        m_sheet = workbook_add_worksheet(m_book, sheetName.toUtf8().constData());
}

XlsxBook::~XlsxBook()
{
    // close sets m_book to null, so a closed book is not closed twice; a book still open is closed
    // here and its error dropped.
    if (m_book) {
        QString ignored;
        close(&ignored);
    }
}

lxw_format *XlsxBook::numberFormat(const QString &format)
{
    // An empty format gives nullptr, the default cell format; the cache is keyed by the format
    // text.
    if (!m_book || format.isEmpty())
        return nullptr;
    const auto it = m_formats.constFind(format);
    if (it != m_formats.constEnd())
        return it.value();
    lxw_format *cellFormat = workbook_add_format(m_book);
    format_set_num_format(cellFormat, format.toUtf8().constData());
    m_formats.insert(format, cellFormat);
    return cellFormat;
}

lxw_format *XlsxBook::headerFormat()
{
    if (m_book && !m_header) {
        m_header = workbook_add_format(m_book);
        format_set_bold(m_header);
        format_set_bg_color(m_header, 0xE4E4E4);
        format_set_bottom(m_header, LXW_BORDER_THIN);
        format_set_align(m_header, LXW_ALIGN_CENTER);
        format_set_align(m_header, LXW_ALIGN_VERTICAL_CENTER);
    }
    return m_header;
}

lxw_format *XlsxBook::detailHeaderFormat()
{
    if (m_book && !m_detailHeader) {
        m_detailHeader = workbook_add_format(m_book);
        format_set_bold(m_detailHeader);
        format_set_bg_color(m_detailHeader, 0xF2F2F2);
    }
    return m_detailHeader;
}

void XlsxBook::setColumnWidth(int column, int pixels)
{
    // Widths below 8 pixels are raised to 8.
    if (m_sheet)
        worksheet_set_column_pixels(m_sheet, lxw_col_t(column), lxw_col_t(column),
                                    uint32_t(qMax(8, pixels)), nullptr);
}

void XlsxBook::freezeFirstRow()
{
    if (m_sheet)
        worksheet_freeze_panes(m_sheet, 1, 0);
}

void XlsxBook::setRowLevel(int row, int level)
{
    if (!m_sheet)
        return;
    lxw_row_col_options options = {};
    // Only the outline level is set; LXW_DEF_ROW_HEIGHT and a null format keep the row's default
    // height and style.
    options.level = uint8_t(level);
    worksheet_set_row_opt(m_sheet, lxw_row_t(row), LXW_DEF_ROW_HEIGHT, nullptr, &options);
}

void XlsxBook::writeText(int row, int column, const QString &text, lxw_format *format)
{
    if (!m_sheet)
        return;
    QStringView shown = text;
    // Length is counted in UTF-16 code units; each cut cell adds one to the count returned by
    // cutTexts.
    if (shown.size() > maxTextLength) {
        shown = shown.left(maxTextLength);
        ++m_cutTexts;
    }
    // The buffer is reused between calls and sized for the worst-case UTF-8 length plus the
    // terminating NUL.
    m_buffer.resize(m_encoder.requiredSpace(shown.size()) + 1);
    char *end = m_encoder.appendToBuffer(m_buffer.data(), shown);
    *end = '\0';
    const lxw_error error = worksheet_write_string(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                                   m_buffer.constData(), format);
    // Only the first error is kept; writing goes on, and close reports that error once.
    if (error && !m_firstError)
        m_firstError = error;
}

void XlsxBook::writeNumber(int row, int column, double value, lxw_format *format)
{
    if (!m_sheet)
        return;
    const lxw_error error =
        worksheet_write_number(m_sheet, lxw_row_t(row), lxw_col_t(column), value, format);
    if (error && !m_firstError)
        m_firstError = error;
}

void XlsxBook::writeDateTime(int row, int column, const QDateTime &value, lxw_format *format)
{
    if (!m_sheet)
        return;
    const QDate date = value.date();
    const QTime time = value.time();
    // Milliseconds become a fraction of the second: 12 s and 500 ms give 12.5.
    lxw_datetime cell = {date.year(), date.month(),  date.day(),
                         time.hour(), time.minute(), time.second() + time.msec() / 1000.0};
    const lxw_error error =
        worksheet_write_datetime(m_sheet, lxw_row_t(row), lxw_col_t(column), &cell, format);
    if (error && !m_firstError)
        m_firstError = error;
}

void XlsxBook::writeBoolean(int row, int column, bool value)
{
    if (!m_sheet)
        return;
    const lxw_error error =
        worksheet_write_boolean(m_sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr);
    if (error && !m_firstError)
        m_firstError = error;
}

bool XlsxBook::close(QString *error)
{
    if (!m_book) {
        QFile::remove(m_partName);
        *error = failureText(LXW_ERROR_CREATING_TMPFILE);
        return false;
    }
    // The workbook is always finished first; m_book and m_sheet are then cleared so later writes
    // and the destructor do nothing.
    const lxw_error closed = workbook_close(m_book);
    m_book = nullptr;
    m_sheet = nullptr;
    // A write error takes precedence over the close result, and either one removes the part file.
    const int failure = m_firstError ? m_firstError : closed;
    if (failure) {
        QFile::remove(m_partName);
        *error = failureText(failure);
        return false;
    }
    // One rename puts the new file in place of an older one: when it fails, the older file is
    // still there as it was.
    std::error_code failed;
    // std::filesystem::rename replaces an existing target in one step, whereas QFile::rename
    // refuses a name that already exists.
    std::filesystem::rename(QFile::encodeName(m_partName).toStdString(),
                            QFile::encodeName(m_fileName).toStdString(), failed);
    // If the target still exists after a failed rename, the message says it may be open in another
    // program; otherwise the failure is reported as a creation failure.
    if (failed) {
        QFile::remove(m_partName);
        *error = QFileInfo::exists(m_fileName)
                     ? QStringLiteral("Var olan dosya değiştirilemedi; başka bir programda açık "
                                      "olabilir.")
                     : failureText(LXW_ERROR_CREATING_XLSX_FILE);
        return false;
    }
    return true;
}
