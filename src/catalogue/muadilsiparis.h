#pragma once

#include "platform/ui/grid/gridstyle.h"
#include "platform/ui/grid/iconmarkers.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class DataGrid;
class GridModel;
class QAction;
class QPushButton;
class TfrmListeMain;
struct TProgramUser;

namespace db {
class Connection;
}

// What the equivalents window takes over from the grid it is opened from: which of the three
// warehouse status and balance columns show, the balance captions, the carton column, the
// colours and the status icons.
struct MuadilGorunum
{
    std::array<bool, 3> durum = {true, false, false};
    std::array<bool, 3> bakiye = {true, false, false};
    QStringList bakiyeBasliklari = {QStringLiteral("Bakiye"), QStringLiteral("Bakiye 1"),
                                    QStringLiteral("Bakiye 2")};
    bool koliAdet = false;
    // The opener's stock-movement entries that it shows ("Cari Bazda Stok Hareket", "Stok
    // Hareket"): the window offers each for its current row, triggering the entry with the
    // product ({code, name}) in its data.
    QList<QAction *> stokHareketleri;
    GridColors renkler;
    std::shared_ptr<const IconMarkerMap> durumIsaretleri; // none: the product grid's own
};

// The view of a product grid (the search grid or the basket): its status and balance columns
// by their result fields (stok_durum .. stok_durum2, stok_bakiye .. stok_bakiye2), the balance
// captions, the carton column (br2_payda), its colours and status icons. A caption left empty
// in the grid keeps the window's own.
MuadilGorunum muadilGorunumu(const GridModel &model);

// "Muadil": the products of one equivalence group for the working account, from which one can
// be put into the basket with the quantity typed in its row.
class TfrmMuadilSiparis : public QDialog
{
    Q_OBJECT

public:
    TfrmMuadilSiparis(db::Connection &db, const TProgramUser &user, const QString &muadilKod,
                      const MuadilGorunum &gorunum, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    GridModel *model() const { return m_model; }
    int miktarKolonu() const;
    // The "Ekle" button of a shown row.
    QPushButton *ekleButonu(int row) const;

    // The row's add button: a quantity below 1 only puts the focus on its quantity cell; one
    // that is not a multiple of the minimum is refused with a caution; otherwise one basket
    // line is inserted and the window closes. True when the line was written.
    bool Ekle(int row);

    // A typed quantity: digits with a decimal comma or point; empty is 0. Nothing for any
    // other text.
    static std::optional<double> miktarOku(const QString &text);

private:
    void setupUi(const MuadilGorunum &gorunum);
    void yukle(const QString &muadilKod);
    void butonlariKur();
    void boyutlandir();
    void miktaraGit(int row);
    void resimAc(int row);
    void stokHareketGirisiEkle(QAction *acici);

    db::Connection &m_db;
    const TProgramUser &m_user;
    DataGrid *m_grid = nullptr;
    GridModel *m_model = nullptr;
};

// Opens the equivalents window modally over the main window for the working account; true when
// a line was put into the basket.
bool MuadilSiparisAc(TfrmListeMain &window, const QString &muadilKod,
                     const MuadilGorunum &gorunum);
