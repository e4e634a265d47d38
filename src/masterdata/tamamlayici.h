#pragma once

#include "catalogue/rehber/rehbertanim.h"

#include <QDialog>
#include <QHash>

#include <functional>

class DataGrid;
class EditableQuery;
class GridNavigator;

namespace db {
class Connection;
}

// "Tamamlayıcı Grup Stok Tanımlama": complementary groups (tb_tamamlayici_urun) and their
// member products (tb_tamamlayici_urundetay), both edited in place. The group grid has a
// new-record row, a navigator and a "..." button that finds a group with the lookup; the
// member grid follows the selected group: "Stok Kodu" (its "..." writes the code chosen in the
// product lookup) and the product's name, a new-record row and a navigator with delete.
// A group without a name and a member whose code names no product are not written (without a
// message); deleting asks first; a member needs a group.
class TfrmTamamlayici : public QDialog
{
    Q_OBJECT

public:
    // The lookup window of a kind; the chosen key, empty when cancelled.
    using Rehber = std::function<QString(TRehberListType tur)>;

    explicit TfrmTamamlayici(db::Connection &db, QWidget *parent = nullptr);

    // Opens the groups, then the members and names of the first one. Throws db::DbError.
    void Ac();

    DataGrid *grupGrid() const { return m_grdGrup; }
    DataGrid *uyeGrid() const { return m_grdUye; }
    EditableQuery *gruplar() const { return m_gruplar; }
    EditableQuery *uyeler() const { return m_uyeler; }
    GridNavigator *grupNavigator() const { return m_navGrup; }
    GridNavigator *uyeNavigator() const { return m_navUye; }
    // The key of the selected group; null when none is selected or it is not written yet.
    QVariant seciliGrup() const;
    // Replaces the lookup windows (tests answer them).
    void setRehber(Rehber rehber) { m_rehber = std::move(rehber); }

    // The members and their names of the selected group, read again.
    void UyeleriYukle();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void kurallariKur();
    void grupBul();
    void stokSec(const QModelIndex &index);
    QString stokAdi(const QString &stokKodu) const;

    db::Connection &m_db;
    Rehber m_rehber;
    EditableQuery *m_gruplar = nullptr;
    EditableQuery *m_uyeler = nullptr;
    DataGrid *m_grdGrup = nullptr;
    DataGrid *m_grdUye = nullptr;
    GridNavigator *m_navGrup = nullptr;
    GridNavigator *m_navUye = nullptr;
    QHash<QString, QString> m_adlar; // upper-case stock code -> name
    QVariant m_yukluGrup;            // the group whose members are shown
};
