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

    // --- Master and detail -------------------------------------------------------------
    // `detail` shows the rows of its model whose detailField equals masterField of this grid's
    // current row; exports of this grid write each row's detail rows below it.
    void setDetailGrid(DataGrid *detail, const QString &masterField, const QString &detailField,
                       const QString &caption = QString());
    DataGrid *detailGrid() const { return m_detailGrid; }

signals:
    void enterPressed(const QModelIndex &index);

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
    void placeFooter();
    void showFooter(); // when it has items or a notice
    void updateTruncationNotice();
    int footerHeight() const;
    void showDetailOfCurrentRow();
    bool isFocusable(int column) const;

    GridModel *m_ownModel = nullptr;
    GridModel *m_model = nullptr;
    GridFooter *m_footer = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_exportAction = nullptr;
    QAction *m_copyAction = nullptr;
    Exporter m_exporter;
    ColumnWidthStore *m_widthStore = nullptr;
    QPointer<DataGrid> m_detailGrid;
    int m_minimumRowHeight = 0;
    bool m_userResizing = false;
    bool m_placingFooter = false;
    QList<QMetaObject::Connection> m_modelConnections;
};
