#pragma once

#include <QDialog>
#include <QStringList>

class QTableWidget;

namespace db {
class Connection;
}

// The complementary groups of one product ("Tamamlayıcı Ürün"). A double click on a group reads
// its products; when it has any, the window closes accepted and anahtar() holds the search key
// for them. A group without products leaves the window open.
class TfrmTamamlayiciUrun : public QDialog
{
    Q_OBJECT

public:
    TfrmTamamlayiciUrun(db::Connection &db, const QString &stokKodu, QWidget *parent = nullptr);

    QTableWidget *gruplar() const { return m_gruplar; }
    // " ('KOD1','KOD2')" for the chosen group; empty before a choice.
    QString anahtar() const { return m_anahtar; }
    void grupSec(int row);

    // The complementary key for a list of stock codes: each code mapped to Latin-1 look-alikes,
    // quoted with its quotes doubled.
    static QString tamamlayiciAnahtari(const QStringList &stokKodlari);

private:
    db::Connection &m_db;
    QTableWidget *m_gruplar = nullptr;
    QString m_anahtar;
};
