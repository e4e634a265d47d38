#pragma once

#include "rehbertanim.h"

#include "platform/db/resultset.h"

#include <QAbstractTableModel>

// The rows of a lookup under the captions of its definition; read-only.
class RehberModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    RehberModel(const RehberTanim &tanim, QObject *parent = nullptr);

    void setRows(db::ResultSet rows);
    const db::ResultSet &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    const RehberTanim &m_tanim;
    db::ResultSet m_rows;
    QList<int> m_kolonlar; // result column of each field, -1 when the result has none
};
