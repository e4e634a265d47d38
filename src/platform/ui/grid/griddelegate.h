#pragma once

#include <QStyledItemDelegate>

class GridModel;

// Paints the cells of a DataGrid from the model's cell style in one pass (background, text,
// marker icon, tick or thumbnail), shows the hint computed for the cell when the mouse rests on
// it (else the whole text of a cut-off cell), and ticks editable check boxes on a click or the
// space bar. Editable cells get a text editor (edtGridEditor: the column's length limit and
// upper case, with a "..." button actElips for ellipsis columns) or, for columns with choices,
// a drop-down list (cmbGridEditor).
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    static constexpr int textMargin = 4;
    static constexpr int iconSize = 16;

signals:
    void ellipsisClicked(const QModelIndex &index);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    static QRect checkRect(const QStyleOptionViewItem &option);
};
