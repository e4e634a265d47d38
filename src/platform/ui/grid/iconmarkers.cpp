/*
 * Maps normalised codes to markers: stored codes and looked-up values are both reduced to trimmed
 * text, with codeOf turning numbers into a form that does not depend on their type.
 */
#include "iconmarkers.h"

#include <cmath>

IconMarkerMap::IconMarkerMap(std::initializer_list<Entry> entries)
{
    for (const Entry &entry : entries)
        insert(entry.code, entry.marker);
}

void IconMarkerMap::insert(const QString &code, const Marker &marker)
{
    // Codes are trimmed on insert to match codeOf's trimmed lookups.
    m_markers.insert(code.trimmed(), marker);
}

const IconMarkerMap::Marker *IconMarkerMap::find(const QVariant &value) const
{
    if (value.isNull() || m_markers.isEmpty())
        return nullptr;
    const auto it = m_markers.constFind(codeOf(value));
    // Points into the hash and stays valid while the map is not changed.
    return it == m_markers.constEnd() ? nullptr : &it.value();
}

QString IconMarkerMap::codeOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = value.toDouble();
        // Whole doubles under 1e15 print as integers (1.0 gives "1", like int 1); others use 15
        // significant digits (2.5 gives "2.5"). Bools give "1" or "0".
        if (number == std::floor(number) && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString().trimmed();
}
