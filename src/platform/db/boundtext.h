#pragma once

#include "procparam.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {

// A statement as the driver takes it: text with placeholders, and for each value to bind the
// name of the ":NAME" parameter it comes from.
struct BoundText
{
    QString text;
    QStringList parameters;
};

// The T-SQL text for SQL Server: every ":NAME" becomes "?" (a name used twice binds twice);
// everything else is left as written.
BoundText positionalText(const QString &tsql);

// The value of a ":NAME" parameter (names match without regard to case, with or without the
// colon). Throws DbError when the caller gave no such parameter.
QVariant parameterValue(const Params &params, const QString &name);

} // namespace db
