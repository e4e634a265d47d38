#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QVariant>

#include <initializer_list>

// A code-to-icon table of a marker column: the cell shows the icon of its code, its hint is the
// code's hint. Codes are compared as trimmed text, so 1, 1.0 and "1" find the same entry.
// One table is usually shared by several grids (the product grid, the basket, the balances).
class IconMarkerMap
{
public:
    struct Marker
    {
        QIcon icon;
        QString hint;
        QString text; // shown beside the icon where the column asks for it, and exported
    };

    struct Entry
    {
        QString code;
        Marker marker;
    };

    IconMarkerMap() = default;
    IconMarkerMap(std::initializer_list<Entry> entries);

    void insert(const QString &code, const Marker &marker);
    // Nullptr when the code has no entry (the cell stays empty).
    const Marker *find(const QVariant &value) const;
    bool isEmpty() const { return m_markers.isEmpty(); }

    // The text form under which a value is looked up.
    static QString codeOf(const QVariant &value);

private:
    QHash<QString, Marker> m_markers;
};
