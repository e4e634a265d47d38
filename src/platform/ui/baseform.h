#pragma once

#include <QWidget>

class DataGrid;
class EditableQuery;
class QPushButton;

namespace db {
class Connection;
}

// The record-editing base window: a maximised window with the content panel `pnlBase` and, on
// the left, the "İşlemler" column with "Kayıt Ekle", "Kayıt Sil", "Kaydet" and "Vazgeç".
// Derived windows give `qryKayit` its statement and table (EditableQuery: every change a bound
// INSERT, UPDATE or DELETE by key), put their fields or a grid into pnlBase and open the
// records with openKayit(). Edits are kept until "Kaydet"; the window frees itself when
// closed, and Enter moves the focus to the next control.
class TBaseForm : public QWidget
{
    Q_OBJECT

public:
    // The state of the edited record, as the buttons see it.
    enum class DataState { Inactive, Browse, Edit, Insert };
    Q_ENUM(DataState)

    explicit TBaseForm(db::Connection &connection, QWidget *parent = nullptr);

    db::Connection &connection() const { return m_connection; }
    EditableQuery *qryKayit() const { return m_qryKayit; }
    QWidget *pnlBase() const { return m_pnlBase; }

    // Shows qryKayit's records in a grid in pnlBase; the grid's current row is the record's.
    void setGrid(DataGrid *grid);

    // Reads the records (throws db::DbError; the window then stays closed).
    void openKayit();
    void closeKayit();
    bool isOpen() const;

    DataState state() const;
    // The record the buttons work on; -1 when there is none.
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);
    // A field of the current record; null when there is none.
    QVariant fieldValue(const QString &field) const;
    // Changes a field of the current record (an empty record set starts a new record, as
    // typing into a bound field does).
    bool setFieldValue(const QString &field, const QVariant &value);

public slots:
    void kayitEkle();
    void kayitSil();
    void kaydet();
    void vazgec();

signals:
    void stateChanged(TBaseForm::DataState state);
    // Another record (or none: -1) is the current one.
    void currentRowChanged(int row);
    // The buttons' work done: a record written, deleted, its edits given up.
    void kaydedildi();
    void silindi();
    void vazgecildi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(const QString &objectName, const QString &text);
    void updateButtons();

    db::Connection &m_connection;
    EditableQuery *m_qryKayit = nullptr;
    QWidget *m_pnlBase = nullptr;
    DataGrid *m_grid = nullptr;
    QPushButton *m_btnKayitEkle = nullptr;
    QPushButton *m_btnKayitSil = nullptr;
    QPushButton *m_btnKaydet = nullptr;
    QPushButton *m_btnVazgec = nullptr;
    int m_currentRow = -1;
    DataState m_lastState = DataState::Inactive;
};
