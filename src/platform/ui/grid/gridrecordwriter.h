#pragma once

class GridModel;

// Where the edits of a grid go: a window that edits a table in place gives its grid model a
// writer (GridModel::setRecordWriter). The model then keeps one record at a time in editing:
// a user's change starts it, leaving the row writes it (postRecord), Esc gives it up. Without a
// writer the edits simply stay in the model.
class GridRecordWriter
{
public:
    virtual ~GridRecordWriter() = default;

    // Before a new record is added; false refuses it (the writer tells the user why, if at all).
    virtual bool canInsert() { return true; }
    // A new, empty record was added as dataRow: fill in its starting values.
    virtual void initRecord(GridModel &model, int dataRow)
    {
        (void)model;
        (void)dataRow;
    }
    // Writes the record being edited (isNew: an added one). The writer may store values the
    // store gave it (a new key) with GridModel::setValue. False keeps the record in editing,
    // unsaved.
    virtual bool postRecord(GridModel &model, int dataRow, bool isNew) = 0;
    // Deletes a stored record (asking first, if it asks); false keeps it.
    virtual bool deleteRecord(GridModel &model, int dataRow) = 0;
};
