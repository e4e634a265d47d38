#pragma once

#include <QSqlDatabase>
#include <QWidget>

class QAbstractItemView;
class QPushButton;
class QSqlTableModel;

// The record-editing base window: a maximised window with the content panel `pnlBase` and, on
// the left, the "İşlemler" column with "Kayıt Ekle", "Kayıt Sil", "Kaydet" and "Vazgeç".
// Derived windows give `qryKayit` its table (setTable, setFilter, setSort), put their grid into
// pnlBase with setGrid() and open the records with openKayit(). Edits are kept until "Kaydet";
// the window frees itself when closed, and Enter moves the focus to the next control.
class TBaseForm : public QWidget
{
    Q_OBJECT

public:
    // The state of the records, as the buttons see it.
    enum class DataState { Inactive, Browse, Edit, Insert };
    Q_ENUM(DataState)

    explicit TBaseForm(const QSqlDatabase &database, QWidget *parent = nullptr);

    QSqlTableModel *qryKayit() const { return m_qryKayit; }
    QWidget *pnlBase() const { return m_pnlBase; }

    // Shows the grid in pnlBase on qryKayit and follows its current row.
    void setGrid(QAbstractItemView *grid);

    // Reads the records; false (with a message) when the table cannot be read.
    bool openKayit();
    void closeKayit();
    bool isOpen() const { return m_open; }

    DataState state() const;
    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);

public slots:
    void kayitEkle();
    void kayitSil();
    void kaydet();
    void vazgec();

signals:
    void stateChanged(TBaseForm::DataState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *addButton(const QString &objectName, const QString &text);
    bool isEditing() const;
    void updateButtons();
    void reportError();

    QSqlTableModel *m_qryKayit = nullptr;
    QWidget *m_pnlBase = nullptr;
    QAbstractItemView *m_grid = nullptr;
    QPushButton *m_btnKayitEkle = nullptr;
    QPushButton *m_btnKayitSil = nullptr;
    QPushButton *m_btnKaydet = nullptr;
    QPushButton *m_btnVazgec = nullptr;
    bool m_open = false;
    bool m_inserting = false;
    int m_currentRow = -1;
    DataState m_lastState = DataState::Inactive;
};
