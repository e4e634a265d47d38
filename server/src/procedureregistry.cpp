/*
 * Keeps the procedures under their upper-case names behind a mutex. addSql, addCpp and
 * addSqlFolder parse their input into a const Procedure and hand it to add. find and names take
 * the same lock to read.
 */
#include "procedureregistry.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace server {

void ProcedureRegistry::addSql(const QString &name, const QString &fileText)
{
    // A parse error is thrown before add is reached, so a malformed file registers nothing.
    add(std::make_shared<const Procedure>(parseSqlProcedure(name, fileText)));
}

void ProcedureRegistry::addCpp(const QString &name, const QString &params, CppProcedure function,
                               bool writes)
{
    Procedure procedure;
    procedure.name = name;
    procedure.params = parseParamList(name, params);
    procedure.function = std::move(function);
    procedure.writes = writes;
    add(std::make_shared<const Procedure>(std::move(procedure)));
}

int ProcedureRegistry::addSqlFolder(const QString &folder)
{
    const QDir dir(folder);
    int added = 0;
    // Only "*.sql" files are read, in name order. The procedure name is the file name without its
    // last suffix, so "a.b.sql" gives "a.b".
    for (const QFileInfo &file :
         dir.entryInfoList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile source(file.filePath());
        // A file that cannot be opened throws, but procedures from files read earlier stay
        // registered.
        if (!source.open(QIODevice::ReadOnly)) {
            throw db::DbError(QStringLiteral("Yordam dosyası okunamadı: %1 (%2)")
                                  .arg(file.filePath(), source.errorString()));
        }
        addSql(file.completeBaseName(), QString::fromUtf8(source.readAll()));
        ++added;
    }
    return added;
}

std::shared_ptr<const Procedure> ProcedureRegistry::find(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    // The lookup trims and upper-cases the name. An unknown name gives a null pointer.
    return m_procedures.value(name.trimmed().toUpper());
}

QStringList ProcedureRegistry::names() const
{
    QMutexLocker lock(&m_mutex);
    QStringList names;
    for (const auto &procedure : m_procedures)
        names << procedure->name;
    names.sort(Qt::CaseInsensitive);
    return names;
}

void ProcedureRegistry::add(std::shared_ptr<const Procedure> procedure)
{
    QMutexLocker lock(&m_mutex);
    // A procedure with the same name replaces the earlier one. A caller still holding the old
    // pointer keeps that procedure alive.
    m_procedures.insert(procedure->name.toUpper(), std::move(procedure));
}

} // namespace server
