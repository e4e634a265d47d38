#pragma once

#include "gridcolumn.h"
#include "gridstyle.h"
#include "gridsummary.h"

#include <QPointer>
#include <QTableView>

#include <functional>

class ColumnWidthStore;
class GridFooter;
class GridModel;
class GridNewRecordRow;
class QMenu;

namespace db {
class ResultSet;
}

// The program's data grid: a read-only table of a result set described by column specs, with
// the program's row colours, hints computed when the mouse rests on a cell, an optional footer
// of summaries, column widths kept per user, sorting by a header click (numbers as numbers),
// and a context menu with "Excel'e Aktar" and "Kopyala" to which windows add their own entries.
// Enter on a row sends enterPressed; a double click sends QAbstractItemView::doubleClicked.
//
// A grid owns a GridModel; two grids may show one model (setGridModel). A detail grid shows the
// detail rows of the current master row (setDetailGrid).
//
// Editing: editable columns open a text editor (a drop-down list for columns with choices, a
// "..." button for ellipsis columns). When the model has a record writer, leaving the row of the
// record being edited writes it (a refused record keeps the focus in its row), Esc gives it
// up, Insert adds a record, Ctrl+Delete deletes one; a new-record row and a GridNavigator
// offer the same with the mouse. A read-only column can search incrementally: typing finds the
// first row whose text begins with what was typed.
class DataGrid : public QTableView
{
    Q_OBJECT

public:
    using Exporter = std::function<void(DataGrid *grid)>;

    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    GridModel *gridModel() const { return m_model; }
    void setGridModel(GridModel *model);

    // Shortcuts to the model, with the view following.
    void setColumns(const QList<GridColumn> &columns);
    void setResultSet(const db::ResultSet &result);
    void setColors(const GridColors &colors);
    void setColumnVisible(const QString &name, bool visible);
    // Columns in the order shown, visible ones only or all.
    QList<int> columnsInViewOrder(bool visibleOnly) const;
    // The data row of the current row, -1 when there is none.
    int currentDataRow() const;

    void setHeaderHeight(int height);
    // Rows are this high at least (taller when a picture column needs it).
    void setMinimumRowHeight(int height);

    // --- Footer ------------------------------------------------------------------------
    // None: no footer, unless the rows are the first ones of a longer list: the footer then
    // says so ("İlk 20.000 satır listelendi, aramanızı daraltınız.").
    void setFooterItems(const QList<FooterItem> &items);
    GridFooter *footer() const { return m_footer; }

    // --- Column widths -----------------------------------------------------------------
    // Restores the stored widths now and after every change of columns, and stores a width
    // whenever the user changes it. The grid's objectName names it in the store.
    void setColumnWidthStore(ColumnWidthStore *store); // not owned
    void restoreColumnWidths();
    void saveColumnWidths() const;

    // --- Context menu ------------------------------------------------------------------
    QMenu *contextMenu() const { return m_menu; }
    QAction *exportAction() const { return m_exportAction; } // "Excel'e Aktar"
    QAction *copyAction() const { return m_copyAction; }     // "Kopyala", Ctrl+C
    // What "Excel'e Aktar" does on this grid; without one, the program-wide default.
    void setExporter(Exporter exporter);
    static void setDefaultExporter(Exporter exporter);
    void exportToExcel();
    // The focused cell's text (else its value) to the clipboard.
    void copyCurrentCell();

    // --- Editing -----------------------------------------------------------------------
    // The new-record row under the rows with its text; an empty text removes it.
    void setNewRecordRow(const QString &text);
    GridNewRecordRow *newRecordRow() const { return m_newRecordRow; }
    // Adds a record (the one being edited is written first) and opens the editor of its first
    // editable column; false when no record was added.
    bool insertRecord();
    // Deletes the current row's record through the model's writer.
    bool deleteRecord();
    // Closes an open editor without keeping what it holds and gives up the record's edits.
    void cancelEdit();
    // Puts a value into a cell as if the user had typed it (the record goes into editing); an
    // editor open on the cell is closed first. False when the model refused it.
    bool setCellValue(const QModelIndex &index, const QVariant &value);

    // --- Incremental search -------------------------------------------------------------
    void setIncrementalSearch(bool on);
    // What has been typed so far; empty when no search is under way.
    QString incrementalSearchText() const { return m_searchText; }

    // --- Master and detail -------------------------------------------------------------
    // `detail` shows the rows of its model whose detailField equals masterField of this grid's
    // current row; exports of this grid write each row's detail rows below it.
    void setDetailGrid(DataGrid *detail, const QString &masterField, const QString &detailField,
                       const QString &caption = QString());
    DataGrid *detailGrid() const { return m_detailGrid; }

signals:
    void enterPressed(const QModelIndex &index);
    // The "..." button of an ellipsis column's editor was pressed (or Ctrl+Enter in it).
    void ellipsisClicked(const QModelIndex &index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void connectModel();
    void applyColumns();
    void applyRowHeight();
    void applyColumnVisibility(int column, bool visible);
    void storeUserWidth(int column, int width);
    void placeOverlays();
    void showFooter(); // when it has items or a notice
    void updateTruncationNotice();
    int footerHeight() const;
    int bottomReserve() const; // the footer and the new-record row over the rows' bottom
    bool searchIncrementally(const QString &typed);
    // Closes the cell editor open at index, keeping what it holds or not.
    void closeEditorOf(const QModelIndex &index, bool keep);
    void showDetailOfCurrentRow();
    bool isFocusable(int column) const;

    GridModel *m_ownModel = nullptr;
    GridModel *m_model = nullptr;
    GridFooter *m_footer = nullptr;
    GridNewRecordRow *m_newRecordRow = nullptr;
    bool m_incrementalSearch = false;
    QString m_searchText;
    bool m_searching = false;
    QMenu *m_menu = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_copyAction = nullptr;
    Exporter m_exporter;
    ColumnWidthStore *m_widthStore = nullptr;
    QPointer<DataGrid> m_detailGrid;
    int m_minimumRowHeight = 0;
    bool m_userResizing = false;
    bool m_placingOverlays = false;
    QList<QMetaObject::Connection> m_modelConnections;
};
