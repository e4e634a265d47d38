/*
 * Converts result-set values for the grids: to the text shown without a format, to a date and
 * time, and a test for values stored as numbers.
 */
#include "gridvalues.h"

#include "displayformat.h"

#include "platform/db/sqlitevalues.h"

QString gridPlainText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return DisplayFormat::general(value.toDouble());
    case QMetaType::QDateTime: {
        const QDateTime dateTime = value.toDateTime();
        // A midnight time is dropped, so a date-only value reads as dd.MM.yyyy.
        return dateTime.time() == QTime(0, 0)
                   ? dateTime.toString(QStringLiteral("dd.MM.yyyy"))
                   : dateTime.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // Byte arrays show as no text.
    case QMetaType::QByteArray:
        return QString();
    default:
        return value.toString();
    }
}

QDateTime gridDateTime(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString:
        // Strings are parsed as the embedded database's date text; anything else, numbers
        // included, gives an invalid QDateTime.
        return db::fromEmbeddedDateText(value.toString());
    default:
        return QDateTime();
    }
}

bool isGridNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    // Bool counts as a number, so a flag column sorts numerically in rebuildOrder.
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
