#pragma once

#include "procedureregistry.h"

#include "platform/db/embeddedhost.h"

#include <mutex>

struct sqlite3;

namespace server {

// The embedded stand-in of the distributor's order and ERP databases, as the data layer sees
// it: prepares every embedded connection and runs the procedures.
class StandIn : public db::EmbeddedHost
{
public:
    StandIn(); // with the procedures compiled into the program

    // WAL, a busy timeout when none is set, the server functions, the ERP file attached
    // read-only as schema "erp" (its tables visible under their own names), pending schema
    // scripts applied. Refuses a missing, read-only, foreign or damaged file with a clear
    // DbError. The ERP company's own connection (settings.erpCompany) has the ERP file as its
    // main database, read-write, and nothing attached.
    void prepareConnection(QSqlDatabase &database, const db::ConnectionSettings &settings) override;

    bool hasProcedure(const QString &name) const override;
    db::ResultSet callProcedure(QSqlDatabase &database, const QString &name,
                                db::ProcParams &args) override;

    // The same on a bare handle (tools, the demo generator, tests without the data layer).
    // The handle must have been opened with SQLITE_OPEN_URI when an ERP file is attached.
    void prepareHandle(sqlite3 *handle, const QString &erpDatabaseFile);
    void prepareErpCompanyHandle(sqlite3 *handle);
    db::ResultSet callProcedure(sqlite3 *handle, const QString &name, db::ProcParams &args);

    // Tests and later parts add their procedures here.
    ProcedureRegistry &procedures() { return registry(); }
    const ProcedureRegistry &procedures() const { return registry(); }

private:
    // The compiled-in procedures are read with the first call, not at start-up.
    ProcedureRegistry &registry() const;

    mutable std::once_flag m_registered;
    mutable ProcedureRegistry m_procedures;
};

// The program's stand-in, installed as the data layer's embedded host.
StandIn &install();

} // namespace server
