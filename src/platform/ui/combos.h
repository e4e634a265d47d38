#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

class QComboBox;

namespace db {
class ResultSet;
}

// Replaces the combo's items with a copy of the list.
void FillCombo(QComboBox *combo, const QStringList &items);

// One item a row, from the first row on: the text shown is the second column, the value
// (Qt::UserRole) the first, both as text. The combo is refilled in one go and sends no change
// signals while it is.
void FillImageCombo(QComboBox *combo, const db::ResultSet &rows);
void FillImageCombo(QComboBox *combo, const QList<QVariantList> &rows);
