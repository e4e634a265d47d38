#pragma once

#include "procedure.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

namespace server {

// The procedures of the stand-in by name (case-insensitive). Safe to read from several threads;
// adding while other threads call procedures is not supported.
class ProcedureRegistry
{
public:
    // SQL procedures from a file's text (header with "-- params:" lines, then the body).
    void addSql(const QString &name, const QString &fileText);
    // C++ procedures with the same parameter list syntax as the SQL header.
    void addCpp(const QString &name, const QString &params, CppProcedure function,
                bool writes = true);
    // Every "<name>.sql" under a folder (resources or files); returns how many were added.
    int addSqlFolder(const QString &folder);

    std::shared_ptr<const Procedure> find(const QString &name) const; // null when unknown
    QStringList names() const;

private:
    void add(std::shared_ptr<const Procedure> procedure);

    mutable QMutex m_mutex;
    QHash<QString, std::shared_ptr<const Procedure>> m_procedures; // upper-case names
};

} // namespace server
