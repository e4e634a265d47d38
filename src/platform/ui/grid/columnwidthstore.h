#pragma once

#include <QString>

class QSettings;

// Where a grid keeps the widths its user gave its columns, per grid (the view's objectName)
// and column (the component name). The program's preference store implements it; the grid
// knows nothing of where the values live.
class ColumnWidthStore
{
public:
    virtual ~ColumnWidthStore() = default;

    // The stored width, or 0 when none is stored.
    virtual int columnWidth(const QString &grid, const QString &column) const = 0;
    virtual void setColumnWidth(const QString &grid, const QString &column, int width) = 0;
};

// Widths in a QSettings under "<grid>/<column>/Width", the keys the user-preference store uses
// for the product grid, so both read the same values.
class SettingsColumnWidthStore : public ColumnWidthStore
{
public:
    explicit SettingsColumnWidthStore(QSettings *settings); // not owned

    int columnWidth(const QString &grid, const QString &column) const override;
    void setColumnWidth(const QString &grid, const QString &column, int width) override;

    static QString key(const QString &grid, const QString &column);

private:
    QSettings *m_settings;
};
