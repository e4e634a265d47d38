#pragma once

#include <QStyledItemDelegate>

class GridModel;

// Paints the cells of a DataGrid from the model's cell style in one pass (background, text,
// marker icon, tick or thumbnail), shows the hint computed for the cell when the mouse rests on
// it (else the whole text of a cut-off cell), and ticks editable check boxes on a click or the
// space bar.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GridDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    static constexpr int textMargin = 4;
    static constexpr int iconSize = 16;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    static QRect checkRect(const QStyleOptionViewItem &option);
};
