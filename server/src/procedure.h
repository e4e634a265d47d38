#pragma once

#include "platform/db/resultset.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace server {

class ProcedureCall;

enum class ParamType { Text, Integer, Real, Bit, DateTime, Blob };

// One declared parameter of a procedure.
struct ParamDecl
{
    QString name; // without '@'
    ParamType type = ParamType::Text;
    bool output = false;
    bool hasDefault = false;
    QVariant defaultValue; // a null QVariant is NULL
};

using CppProcedure = std::function<db::ResultSet(ProcedureCall &call)>;

// A procedure of the stand-in: its parameters in order and either an SQL body or a C++ function.
struct Procedure
{
    QString name;
    QList<ParamDecl> params;
    QString sqlBody;       // SQL procedures
    CppProcedure function; // C++ procedures
    bool writes = true;    // whether the body changes data (decides how a transaction begins)

    int indexOf(const QString &paramName) const; // case-insensitive, with or without '@'
};

// Parses a parameter list: "@CARIKOD text, @TERMINALNO integer = 1, @TBORC real out".
// Types: text, integer, real, bit, datetime, blob (and their T-SQL names); a default is NULL,
// a number or a quoted text. Throws db::DbError naming the procedure on a malformed list.
QList<ParamDecl> parseParamList(const QString &procedureName, const QString &list);

// Parses a procedure file: leading comment lines, those beginning "-- params:" declare the
// parameters (continued over several such lines), then the SQL body.
Procedure parseSqlProcedure(const QString &name, const QString &fileText);

QString paramTypeName(ParamType type); // in the user's words, for messages

// The argument converted to the declared type, or a DbError that names the procedure, the
// parameter and the value.
QVariant coerceArgument(const QString &procedureName, const ParamDecl &param,
                        const QVariant &value);
// A variable's value converted to the declared type of an output parameter.
QVariant outputValue(const ParamDecl &param, const QVariant &value);

} // namespace server
