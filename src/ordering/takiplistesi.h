#pragma once

#include "platform/db/resultset.h"

#include <QDialog>
#include <QSet>

class DataGrid;
class QPushButton;
class TfrmListeMain;
struct Session;

namespace db {
class Connection;
}

// The watched products of the account that have come into stock (first warehouse in stock or
// critical), with their tick `onay`.
db::ResultSet takipListesiGelenler(db::Connection &db, const QString &cariKodu);

// "Takip Listesi Gelenler": the arrivals with a tick each. A tick is written to its watch-list
// row when the user moves on to another cell. "Sepete Ekle" puts the ticked products into the
// basket with the watched quantity (no multiple, carton or existing-line rule) and takes them
// off the watch list, each product in one transaction; "Vazgeç" closes without changes.
class TfrmTakipListesi : public QDialog
{
    Q_OBJECT

public:
    TfrmTakipListesi(db::Connection &db, Session &session, const db::ResultSet &gelenler,
                     QWidget *parent = nullptr);

    // "Sepete Ekle"; true when the ticked products went into the basket and the window closed.
    bool btnSepeteEkleClick();

    DataGrid *grid() const { return m_grid; }

private:
    void onaylariYaz();

    db::Connection &m_db;
    Session &m_session;
    DataGrid *m_grid = nullptr;
    QPushButton *m_btnSepeteEkle = nullptr;
    QPushButton *m_btnVazgec = nullptr;
    QSet<int> m_yazilacak; // data rows whose tick changed and is not written yet
};

// The arrivals check of the timer tmrTakipListesi and of "Takip Listesi Denetle": the timer
// stops, the arrivals of the working account are read and, when there are any, shown in the
// window; then the timer runs again, also after a failed read (whose error is not shown).
void TakipListesiDenetle(TfrmListeMain &window);
