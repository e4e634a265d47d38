#include "builtinprocedures.h"

#include "procedureregistry.h"

static void initProcedureResources()
{
    Q_INIT_RESOURCE(server_sql);
}

namespace server {

void registerBuiltinProcedures(ProcedureRegistry &registry)
{
    initProcedureResources();
    registry.addSqlFolder(QStringLiteral(":/server/procedures"));
    // Procedures that SQL cannot express are registered here with registry.addCpp().
}

} // namespace server
