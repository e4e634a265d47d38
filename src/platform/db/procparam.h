#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace db {

// One parameter of a procedure called as a procedure object ("@NAME" parameters).
struct ProcParam
{
    enum class Direction { In, Out, InOut };

    QString name;   // with or without the leading '@'
    QVariant value; // a null QVariant of the right type passes SQL NULL
    Direction direction = Direction::In;
    QMetaType type;     // wanted for outputs; taken from value when invalid
    int size = 0;       // text size of string outputs, 0 when not given
    bool unset = false; // "without a value": the procedure's own default applies

    static ProcParam in(const QString &name, const QVariant &value);
    static ProcParam out(const QString &name, QMetaType type, int size = 0);
    static ProcParam unsetParam(const QString &name);
};

using ProcParams = QList<ProcParam>;

// Named parameters of a statement (":NAME" in the text). Names are matched case-insensitively;
// a null QVariant binds SQL NULL.
struct Param
{
    QString name; // without the colon
    QVariant value;
};
using Params = QList<Param>;

} // namespace db
