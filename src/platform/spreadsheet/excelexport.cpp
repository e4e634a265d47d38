/*
 * Turns a grid into an XLSX file when the user asks for one. AskExcelFileName gets a name from the
 * installed dialog or the default one, forces the ".xlsx" extension and asks before an existing
 * file is replaced. writeAndReport then writes the sheet under a wait cursor and shows a failure
 * or a notice as a warning. SaveToExcel writes the shown grid with its details, while
 * ExportViewToExcel writes every field without asking for a name. The dialog pointer lives in one
 * function-local static that setExcelSaveDialog replaces.
 */
#include "excelexport.h"

#include "gridsheet.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// The files written are XLSX; the dialog offers what will be written.
const QString saveFilter = QStringLiteral("Excel (*.xlsx)");

class FileDialog : public ExcelSaveDialog
{
public:
    // Overwrite is not confirmed here because ExcelFileName may still change the extension;
    // AskExcelFileName asks against the final name instead.
    QString fileName(QWidget *parent, const QString &filter) override
    {
        // The name is confirmed below, once it is the name that will be written.
        return QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
};

// Returns a reference to the single static pointer so setExcelSaveDialog can assign it; while it
// is nullptr, AskExcelFileName uses its own FileDialog.
ExcelSaveDialog *&installedDialog()
{
    static ExcelSaveDialog *dialog = nullptr;
    return dialog;
}

// Shows the wait cursor for its lifetime.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

bool writeAndReport(const DataGrid &grid, const QString &fileName, const SheetContent &content)
{
    QString error;
    QString notice;
    bool written = false;
    {
        // The inner scope restores the normal cursor before any warning is shown.
        WaitCursor wait;
        written = writeGridSheet(grid, fileName, content, &error, &notice);
    }
    if (!written) {
        ShowUyari(QStringLiteral("Excel dosyası kaydedilemedi:\n%1\n\n%2")
                      .arg(QDir::toNativeSeparators(fileName), error),
                  2);
        return false;
    }
    if (!notice.isEmpty())
        ShowUyari(notice, 1);
    return true;
}

} // namespace

QString AskExcelFileName(QWidget *parent)
{
    static FileDialog fileDialog;
    ExcelSaveDialog *dialog = installedDialog() ? installedDialog() : &fileDialog;
    const QString chosen = dialog->fileName(parent, saveFilter);
    if (chosen.isEmpty())
        return QString();
    const QString name = ExcelFileName(chosen);
    if (QFileInfo::exists(name) &&
        !ShowSorgu(QStringLiteral("%1 zaten var.\nDeğiştirmek istiyor musunuz?")
                       .arg(QDir::toNativeSeparators(name))))
        return QString();
    return name;
}

QString ExcelFileName(const QString &chosen)
{
    const QFileInfo info(chosen);
    // Examples: "rapor.xls" and "rapor" both give "rapor.xlsx", and "a.b.csv" gives "a.b.xlsx",
    // since completeBaseName drops only the last suffix.
    const QString stem = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString folder = info.path();
    const QString name = stem + QStringLiteral(".xlsx");
    // A bare name with no separator is returned without a folder, so it does not turn into
    // "./rapor.xlsx".
    return chosen.contains(u'/') || chosen.contains(u'\\') ? folder + u'/' + name : name;
}

bool SaveToExcel(DataGrid *grdMain)
{
    if (!grdMain)
        return false;
    const QString name = AskExcelFileName(grdMain->window());
    if (name.isEmpty())
        return false;
    return writeAndReport(*grdMain, name, SheetContent());
}

bool ExportViewToExcel(DataGrid *AView, const QString &AFileName)
{
    if (!AView || AFileName.isEmpty())
        return false;
    SheetContent content;
    // allFields alone already drops details inside writeGridSheet; details is cleared as well to
    // make the intent explicit.
    content.allFields = true;
    content.details = false;
    return writeAndReport(*AView, ExcelFileName(AFileName), content);
}

void setExcelSaveDialog(ExcelSaveDialog *dialog)
{
    installedDialog() = dialog;
}

void installGridExport()
{
    DataGrid::setDefaultExporter([](DataGrid *grid) { SaveToExcel(grid); });
}
