/*
 * Factory helpers for procedure parameters. in() takes its type from the value, and out() starts
 * from a null value of the wanted type with the given size. unsetParam() carries only the name and
 * the unset flag.
 */
#include "procparam.h"

namespace db {

ProcParam ProcParam::in(const QString &name, const QVariant &value)
{
    ProcParam param;
    param.name = name;
    param.value = value;
    param.type = value.metaType();
    return param;
}

ProcParam ProcParam::out(const QString &name, QMetaType type, int size)
{
    ProcParam param;
    param.name = name;
    param.value = QVariant(type);
    param.direction = Direction::Out;
    param.type = type;
    param.size = size;
    return param;
}

ProcParam ProcParam::unsetParam(const QString &name)
{
    ProcParam param;
    param.name = name;
    param.unset = true;
    return param;
}

} // namespace db
