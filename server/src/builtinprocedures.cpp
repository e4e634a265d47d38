#include "builtinprocedures.h"

#include "orderprocedures.h"
#include "procedureregistry.h"
#include "productlist.h"

static void initProcedureResources()
{
    Q_INIT_RESOURCE(server_sql);
}

namespace server {

void registerBuiltinProcedures(ProcedureRegistry &registry)
{
    initProcedureResources();
    registry.addSqlFolder(QStringLiteral(":/server/procedures"));
    // Procedures that SQL cannot express: their SQL depends on which values are set.
    registry.addCpp(
        QStringLiteral("ap_Liste"), productListParameters(),
        [](ProcedureCall &call) { return runProductList(call, ProductListOptions()); }, false);
    registry.addCpp(
        QStringLiteral("ap_ListeNew"), productListParameters(),
        [](ProcedureCall &call) {
            ProductListOptions options;
            options.pictures = true;
            return runProductList(call, options);
        },
        false);
    registerOrderProcedures(registry);
}

} // namespace server
