#pragma once

#include "gridrecordwriter.h"

#include "platform/db/procparam.h"

#include <QObject>
#include <QStringList>

#include <functional>

class GridModel;

namespace db {
class Connection;
}

// A query whose rows are edited in place and written back to one table by its key: every
// change is one parameterised INSERT, UPDATE or DELETE. The rows live in a GridModel that grids
// show (the model's record writer is this query), so a grid, a navigator or a form's buttons
// edit them alike. The key is given by the database (an identity); an INSERT takes it back
// with OUTPUT INSERTED. Database errors are thrown (db::DbError) to the caller's error handling;
// the record stays in editing.
//
// The window's rules come in as hooks: a refused new record, starting values, a record that
// may not be written (refused silently, it stays in editing), a question before deleting.
class EditableQuery : public QObject, public GridRecordWriter
{
    Q_OBJECT

public:
    using InsertCheck = std::function<bool()>;
    using RecordHook = std::function<void(int row)>;
    using PostCheck = std::function<bool(int row, bool isNew)>;
    using DeleteCheck = std::function<bool(int row)>;

    explicit EditableQuery(db::Connection &connection, QObject *parent = nullptr);

    // The SELECT (T-SQL with :NAME parameters) and the table written with its key field. The
    // table, the key and the written fields must be plain names.
    void setSql(const QString &select);
    const QString &sql() const { return m_sql; }
    void setTable(const QString &table, const QString &keyField);
    // Fields of the result that are not the table's (a joined name): never written.
    void setReadOnlyFields(const QStringList &fields);

    GridModel *model() const { return m_model; }
    // Runs the SELECT with the parameters into the model; throws db::DbError.
    void open(const db::Params &params = {});
    // Empties the model (its fields stay) and closes the query.
    void close();
    bool isOpen() const { return m_open; }
    const db::Params &params() const { return m_params; }

    void setInsertCheck(InsertCheck check) { m_insertCheck = std::move(check); }
    void setNewRecordHook(RecordHook hook) { m_newRecord = std::move(hook); }
    void setPostCheck(PostCheck check) { m_postCheck = std::move(check); }
    void setDeleteCheck(DeleteCheck check) { m_deleteCheck = std::move(check); }

    // The statements an edit runs (without executing them): for tests and the curious.
    QString insertStatement(const QStringList &fields) const;
    QString updateStatement(const QStringList &fields) const;
    QString deleteStatement() const;

    // GridRecordWriter
    bool canInsert() override;
    void initRecord(GridModel &model, int dataRow) override;
    bool postRecord(GridModel &model, int dataRow, bool isNew) override;
    bool deleteRecord(GridModel &model, int dataRow) override;

signals:
    // A record was written (isNew: inserted, its key now in the row) or deleted. Sent while the
    // model is still finishing the edit: a window that reads the rows again on them connects
    // with Qt::QueuedConnection.
    void posted(int row, bool isNew);
    void deleted();

private:
    QStringList writtenFields() const;

    db::Connection &m_connection;
    GridModel *m_model;
    QString m_sql;
    QString m_table;
    QString m_key;
    QStringList m_readOnly;
    db::Params m_params;
    bool m_open = false;
    InsertCheck m_insertCheck;
    RecordHook m_newRecord;
    PostCheck m_postCheck;
    DeleteCheck m_deleteCheck;
};
