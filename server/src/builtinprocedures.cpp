/*
 * Fills a procedure registry with the built-in procedures. First come the SQL files compiled into
 * the server_sql resource, then the product-list, stock-movement and quick-stock procedures
 * written in C++, and last the order procedures.
 */
#include "builtinprocedures.h"

#include "orderprocedures.h"
#include "procedureregistry.h"
#include "productlist.h"
#include "quickstock.h"
#include "stockmovements.h"

static void initProcedureResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, hence this file-level helper. It must run
    // before the resource folder is read.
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
    // The same product list as ap_Liste with pictures turned on; both take the same parameters.
    registry.addCpp(
        QStringLiteral("ap_ListeNew"), productListParameters(),
        [](ProcedureCall &call) {
            ProductListOptions options;
            options.pictures = true;
            return runProductList(call, options);
        },
        false);
    registry.addCpp(QStringLiteral("ap_GetStokHareket"), stockMovementParameters(),
                    runStockMovements, false);
    registry.addCpp(QStringLiteral("ap_HizliStok"), quickStockParameters(), runQuickStock, false);
    registerOrderProcedures(registry);
}

} // namespace server
