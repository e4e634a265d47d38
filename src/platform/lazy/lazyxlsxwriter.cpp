// libxlsxwriter (with libminizip), for the Excel export: needed when the first file is written.
// Without it no workbook can be made: workbook_new_opt() returns null, which the export reports
// as a file that could not be created.

#include "lazylibrary.h"

#include <xlsxwriter.h>

namespace {

// A function-local static: libxlsxwriter.so.4 is opened on the first call of any forwarder below
// and kept for the process.
const LazyLibrary &xlsxwriter()
{
    static const LazyLibrary library("xlsxwriter", 4);
    return library;
}

// Unreachable without a workbook, which cannot be made without the library.
constexpr lxw_error missing = LXW_ERROR_CREATING_XLSX_FILE;

} // namespace

// Functions that make a workbook, sheet or format return nullptr without the library. Those
// returning lxw_error return `missing`, which is nonzero, so callers testing against LXW_NO_ERROR
// see a failure.
#define FORWARD(failure, name, ...) LAZY_FORWARD(xlsxwriter(), failure, name, __VA_ARGS__)
// For format and sheet calls that return nothing. Without the library they do nothing, which
// leaves the export to fail at workbook_new_opt.
#define FORWARD_VOID(name, ...) LAZY_FORWARD_VOID(xlsxwriter(), name, __VA_ARGS__)

// The workbook.
lxw_workbook *workbook_new_opt(const char *fileName, lxw_workbook_options *options)
    FORWARD(nullptr, workbook_new_opt, fileName, options)
lxw_worksheet *workbook_add_worksheet(lxw_workbook *book, const char *name)
    FORWARD(nullptr, workbook_add_worksheet, book, name)
lxw_format *workbook_add_format(lxw_workbook *book) FORWARD(nullptr, workbook_add_format, book)
lxw_error workbook_close(lxw_workbook *book) FORWARD(missing, workbook_close, book)

// Cell formats.
void format_set_num_format(lxw_format *format, const char *numberFormat)
    FORWARD_VOID(format_set_num_format, format, numberFormat)
void format_set_bold(lxw_format *format) FORWARD_VOID(format_set_bold, format)
void format_set_bg_color(lxw_format *format, lxw_color_t color)
    FORWARD_VOID(format_set_bg_color, format, color)
void format_set_bottom(lxw_format *format, uint8_t style)
    FORWARD_VOID(format_set_bottom, format, style)
void format_set_align(lxw_format *format, uint8_t alignment)
    FORWARD_VOID(format_set_align, format, alignment)

// The sheet.
lxw_error worksheet_set_column_pixels(lxw_worksheet *sheet, lxw_col_t first, lxw_col_t last,
                                      uint32_t pixels, lxw_format *format)
    FORWARD(missing, worksheet_set_column_pixels, sheet, first, last, pixels, format)
lxw_error worksheet_set_row_opt(lxw_worksheet *sheet, lxw_row_t row, double height,
                                lxw_format *format, lxw_row_col_options *options)
    FORWARD(missing, worksheet_set_row_opt, sheet, row, height, format, options)
void worksheet_freeze_panes(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column)
    FORWARD_VOID(worksheet_freeze_panes, sheet, row, column)

// Cells.
lxw_error worksheet_write_string(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column,
                                 const char *text, lxw_format *format)
    FORWARD(missing, worksheet_write_string, sheet, row, column, text, format)
lxw_error worksheet_write_number(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column,
                                 double number, lxw_format *format)
    FORWARD(missing, worksheet_write_number, sheet, row, column, number, format)
lxw_error worksheet_write_datetime(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column,
                                   lxw_datetime *value, lxw_format *format)
    FORWARD(missing, worksheet_write_datetime, sheet, row, column, value, format)
lxw_error worksheet_write_boolean(lxw_worksheet *sheet, lxw_row_t row, lxw_col_t column,
                                  int value, lxw_format *format)
    FORWARD(missing, worksheet_write_boolean, sheet, row, column, value, format)
