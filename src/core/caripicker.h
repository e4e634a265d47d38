#pragma once

#include "platform/db/procparam.h"

#include <QDialog>
#include <QStringList>

#include <optional>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace db {
class Connection;
}

// Which accounts the customer lookup may offer: restriction lines appended after the filter
// (each begins with "and") and the values of the parameters they name. The representative's
// restriction line (PLSKISIT) comes from the login procedure as SQL and stays SQL; anything
// taken from an account or typed by the user is a bound parameter.
struct CariSecimKisiti
{
    QStringList satirlar;
    db::Params parametreler;
};

// Picks the account to work for. The program's generic lookup window can take this place.
class CustomerPicker
{
public:
    virtual ~CustomerPicker() = default;
    // The chosen account code, or nothing when the user cancels.
    virtual std::optional<QString> pick(QWidget *parent, db::Connection &connection,
                                        const CariSecimKisiti &kisit) = 0;
};

// The account lookup window "Cari Rehber": a filter over code and title, the list of VW_CARI
// within the restriction, "Tamam" and "İptal". The list is filled when the window is made (a
// database error then reaches the caller) and on "Bul" (Enter in the filter); "Tamam", Enter or
// a double click on a row chooses it.
class TfrmCariSecim : public QDialog
{
    Q_OBJECT

public:
    TfrmCariSecim(db::Connection &connection, CariSecimKisiti kisit, QWidget *parent = nullptr);

    // The statement for a filter text (matched inside code or title, Turkish letters folded)
    // and its parameters.
    static QString sorgu(const QString &filtre, const CariSecimKisiti &kisit,
                         db::Params *parametreler);

    void Bul();
    // The code of the current row; nothing when the list is empty.
    std::optional<QString> secilen() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sec();

    db::Connection &m_connection;
    CariSecimKisiti m_kisit;
    QLineEdit *m_edtFiltre = nullptr;
    QTableWidget *m_grdCari = nullptr;
    QPushButton *m_btnBul = nullptr;
    QPushButton *m_btnTamam = nullptr;
};

// The picker over TfrmCariSecim.
class CariSecimPicker : public CustomerPicker
{
public:
    std::optional<QString> pick(QWidget *parent, db::Connection &connection,
                                const CariSecimKisiti &kisit) override;
};
