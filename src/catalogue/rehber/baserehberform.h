#pragma once

#include "rehbertanim.h"

#include <QDialog>
#include <QList>

class DataGrid;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

// The generic lookup window: one filter edit per field of the kind's definition, "Bul" lists
// the matching rows, "Tamam", Enter in the list or a double click returns the focused row's
// key; "İptal", Escape and the close box return nothing. "Excel'e Aktar" of the list is the
// shared grid export (DataGrid's default exporter).
class TBaseRehberForm : public QDialog
{
    Q_OBJECT

public:
    TBaseRehberForm(TRehberListType tur, db::Connection &connection, RehberKisit kisit = {},
                    QWidget *parent = nullptr);
    ~TBaseRehberForm() override;

    TRehberListType tur() const { return m_tur; }
    const RehberTanim &tanim() const { return m_tanim; }

    // Lists the rows that match the filter edits within the restriction and moves the focus to
    // the list. A database error is thrown to the caller (the application's error handling);
    // the window stays open with the rows it had.
    void Bul();
    // The key chosen with "Tamam", Enter or a double click; empty until then.
    QString secilenKod() const { return m_secilen; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void sec();
    void odakDegisti(QWidget *yeni);

    TRehberListType m_tur;
    const RehberTanim &m_tanim;
    db::Connection &m_connection;
    RehberKisit m_kisit;
    QString m_secilen;
    bool m_sorgulandi = false;
    QList<QLineEdit *> m_filtreler;
    QPushButton *m_btnBul = nullptr;
    QPushButton *m_btnTamam = nullptr;
    QPushButton *m_btnIptal = nullptr;
    DataGrid *m_grdRehber = nullptr;
};
