/*
 * Gives a stock status code in two ways: as an SQL CASE built over aliases the caller names, and
 * as a lookup from the search panel's filter items to the same codes.
 */
#include "stockstatus.h"

#include <QHash>

namespace server {

namespace {

const QHash<QString, QString> &filterItems()
{
    // The item numbers do not follow the code digits: S6 and S7 give "3ARA" and "3MAL".
    static const QHash<QString, QString> items = {
        {QStringLiteral("S1"), QStringLiteral("1VAR")},
        {QStringLiteral("S2"), QStringLiteral("2KRT")},
        {QStringLiteral("S3"), QStringLiteral("3YOL")},
        {QStringLiteral("S4"), QStringLiteral("4SU")},
        {QStringLiteral("S5"), QStringLiteral("5YOK")},
        {QStringLiteral("S6"), QStringLiteral("3ARA")},
        {QStringLiteral("S7"), QStringLiteral("3MAL")},
    };
    return items;
}

} // namespace

QString stockStatusExpression(const QString &stock, const QString &product)
{
    // The first matching branch wins; BAKIYE 5 with KRITIK 5 is not above it, so the result is
    // "2KRT". With no stock row every stock comparison is NULL, leaving the TEDARIK_TIPI tests or
    // "5YOK".
    return QStringLiteral("(CASE WHEN %1.BAKIYE > %1.KRITIK THEN '1VAR' "
                          "WHEN %1.BAKIYE > 0 THEN '2KRT' "
                          "WHEN %1.MALKABUL > 0 THEN '3MAL' "
                          "WHEN %1.YOLDAKI > 0 THEN '3YOL' "
                          "WHEN %2.TEDARIK_TIPI = 'A' THEN '3ARA' "
                          "WHEN %2.TEDARIK_TIPI = 'S' THEN '4SU' "
                          "ELSE '5YOK' END)")
        .arg(stock, product);
}

QString stockStatusOfFilterItem(const QString &item)
{
    // " s3 " becomes "S3" and gives "3YOL"; an unknown key yields an empty QString.
    return filterItems().value(item.trimmed().toUpper());
}

bool isStockStatusFilterItem(const QString &item)
{
    return filterItems().contains(item.trimmed().toUpper());
}

} // namespace server
