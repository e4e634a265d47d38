/*
 * Keeps a GridModel loaded from a select statement and writes the grid's edits of it back to one
 * table by its key field. The query makes itself the model's record writer, so the model calls
 * initRecord, postRecord and deleteRecord; these build INSERT, UPDATE and DELETE statements with
 * numbered parameters over the fields writtenFields returns, and optional checks may refuse a
 * record. setSql and setTable come before open, which runs the select with its parameters and
 * fills the model.
 */
#include "editablequery.h"

#include "gridmodel.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace {

// A table or field name as it may stand in the statements: a plain name, quoted.
QString name(const QString &identifier)
{
    // Only plain names pass, so the bracket quoting needs no escaping; anything else throws
    // DbError before a statement is built.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(identifier).hasMatch())
        throw db::DbError(QStringLiteral("Geçersiz tablo ya da alan adı: %1").arg(identifier));
    return u'[' + identifier + u']';
}

QString parameter(int i)
{
    // Parameters are numbered from 1 and named in the statements as :P1, :P2 and so on.
    return QStringLiteral("P%1").arg(i);
}

} // namespace

EditableQuery::EditableQuery(db::Connection &connection, QObject *parent)
    : QObject(parent)
    , m_connection(connection)
    , m_model(new GridModel(this))
{
    m_model->setRecordWriter(this);
}

void EditableQuery::setSql(const QString &select)
{
    m_sql = select;
}

void EditableQuery::setTable(const QString &table, const QString &keyField)
{
    m_table = table;
    m_key = keyField;
}

void EditableQuery::setReadOnlyFields(const QStringList &fields)
{
    m_readOnly = fields;
}

void EditableQuery::open(const db::Params &params)
{
    m_params = params;
    const db::ResultSet rows = m_connection.query(m_sql, params);
    m_model->setResultSet(rows);
    m_open = true;
}

void EditableQuery::close()
{
    m_model->clear();
    m_open = false;
}

QStringList EditableQuery::writtenFields() const
{
    QStringList fields;
    for (const QString &field : m_model->fields()) {
        // The key and the read-only fields, compared without regard to case, are never written.
        if (field.compare(m_key, Qt::CaseInsensitive) == 0)
            continue;
        bool readOnly = false;
        for (const QString &other : m_readOnly)
            readOnly = readOnly || field.compare(other, Qt::CaseInsensitive) == 0;
        if (!readOnly)
            fields << field;
    }
    return fields;
}

QString EditableQuery::insertStatement(const QStringList &fields) const
{
    QStringList names;
    QStringList values;
    for (int i = 0; i < fields.size(); ++i) {
        names << name(fields.at(i));
        values << u':' + parameter(i + 1);
    }
    // The OUTPUT clause returns the key the table gave the new row, which postRecord writes back
    // into the model.
    return QStringLiteral("INSERT INTO %1 (%2) OUTPUT INSERTED.%3 VALUES (%4)")
        .arg(name(m_table), names.join(QLatin1String(", ")), name(m_key),
             values.join(QLatin1String(", ")));
}

QString EditableQuery::updateStatement(const QStringList &fields) const
{
    QStringList sets;
    for (int i = 0; i < fields.size(); ++i)
        sets << QStringLiteral("%1 = :%2").arg(name(fields.at(i)), parameter(i + 1));
    // The key's parameter follows the set fields: with two fields the statement uses :P1 and :P2
    // for them and :P3 for the key.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :%4")
        .arg(name(m_table), sets.join(QLatin1String(", ")), name(m_key),
             parameter(int(fields.size()) + 1));
}

QString EditableQuery::deleteStatement() const
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = :P1").arg(name(m_table), name(m_key));
}

bool EditableQuery::canInsert()
{
    // Inserting needs an open query and, when an insert check is set, its approval.
    return m_open && (!m_insertCheck || m_insertCheck());
}

void EditableQuery::initRecord(GridModel &model, int dataRow)
{
    if (m_newRecord)
        m_newRecord(model.rowOf(dataRow));
}

bool EditableQuery::postRecord(GridModel &model, int dataRow, bool isNew)
{
    const int row = model.rowOf(dataRow);
    if (m_postCheck && !m_postCheck(row, isNew))
        return false;
    QStringList fields = writtenFields();
    if (isNew) {
        // Values left empty take the column's default.
        QStringList given;
        for (const QString &field : fields) {
            if (!model.value(row, field).isNull())
                given << field;
        }
        fields = given;
    }
    db::Params params;
    for (int i = 0; i < fields.size(); ++i)
        params.append({parameter(i + 1), model.value(row, fields.at(i))});
    if (isNew) {
        // A new record with no value given inserts nothing and counts as refused, while an update
        // with nothing to write counts as done without running a statement.
        if (fields.isEmpty())
            return false;
        const db::ResultSet key = m_connection.query(insertStatement(fields), params);
        if (key.rowCount() > 0)
            model.setValue(row, m_key, key.value(0, 0));
    } else {
        if (fields.isEmpty())
            return true;
        params.append({parameter(int(fields.size()) + 1), model.value(row, m_key)});
        m_connection.execute(updateStatement(fields), params);
    }
    emit posted(row, isNew);
    return true;
}

bool EditableQuery::deleteRecord(GridModel &model, int dataRow)
{
    const int row = model.rowOf(dataRow);
    if (m_deleteCheck && !m_deleteCheck(row))
        return false;
    // The row is found in the table by its key value alone.
    m_connection.execute(deleteStatement(), {{parameter(1), model.value(row, m_key)}});
    emit deleted();
    return true;
}
