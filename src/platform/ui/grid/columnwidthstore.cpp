/*
 * Stores column widths in QSettings, one key per grid and column.
 */
#include "columnwidthstore.h"

#include <QSettings>

SettingsColumnWidthStore::SettingsColumnWidthStore(QSettings *settings)
    : m_settings(settings)
{
}

QString SettingsColumnWidthStore::key(const QString &grid, const QString &column)
{
    // A slash in the column name would add a key level, so it becomes an underscore: grid "g",
    // column "a/b" gives "g/a_b/Width".
    QString name = column;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return grid + QLatin1Char('/') + name + QStringLiteral("/Width");
}

int SettingsColumnWidthStore::columnWidth(const QString &grid, const QString &column) const
{
    // A missing key reads as 0, and a negative stored value also gives 0.
    return qMax(0, m_settings->value(key(grid, column), 0).toInt());
}

void SettingsColumnWidthStore::setColumnWidth(const QString &grid, const QString &column, int width)
{
    m_settings->setValue(key(grid, column), width);
}
