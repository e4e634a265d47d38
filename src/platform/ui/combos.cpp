/*
 * Refills combo boxes, either with plain strings or, from query rows, with a shown text and a
 * stored value per item, keeping signals off while the items change.
 */
#include "combos.h"

#include "platform/db/resultset.h"

#include <QComboBox>
#include <QSignalBlocker>

void FillCombo(QComboBox *combo, const QStringList &items)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(items);
}

void FillImageCombo(QComboBox *combo, const db::ResultSet &rows)
{
    FillImageCombo(combo, rows.rows());
}

void FillImageCombo(QComboBox *combo, const QList<QVariantList> &rows)
{
    if (!combo)
        return;
    const QSignalBlocker blocker(combo);
    // Painting is held off during the refill and turned back on at the end.
    combo->setUpdatesEnabled(false);
    combo->clear();
    for (const QVariantList &row : rows)
        combo->addItem(row.value(1).toString(), row.value(0).toString());
    combo->setUpdatesEnabled(true);
}
