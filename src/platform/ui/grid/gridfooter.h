#pragma once

#include "gridsummary.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class DataGrid;
class QLabel;

// The footer row under a grid's rows: each summary under its column, following the column's
// width and the horizontal scroll; items under no column at the right end. Values are worked
// out again after the rows change, when the footer is next painted.
class GridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit GridFooter(DataGrid *grid);

    void setItems(const QList<FooterItem> &items);
    const QList<FooterItem> &items() const { return m_items; }
    // The text of each item as shown (values worked out now if they are out of date).
    QStringList texts() const;
    void invalidate();
    // A notice at the left end (lblSatirSiniri), e.g. that the list was cut; empty: none.
    void setNotice(const QString &text);
    QString notice() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

    void paintEvent(QPaintEvent *event) override;

private:
    DataGrid *m_grid;
    QList<FooterItem> m_items;
    QLabel *m_notice = nullptr;
    mutable QStringList m_texts;
    mutable bool m_valid = false;
};
