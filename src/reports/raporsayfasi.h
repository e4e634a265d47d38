#pragma once

#include "platform/db/procparam.h"
#include "platform/ui/grid/gridcolumn.h"
#include "platform/ui/grid/gridsummary.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DataGrid;
class QComboBox;
class QDateEdit;
class QModelIndex;
class QPushButton;
class QSpinBox;
struct Session;

namespace db {
class Connection;
class ResultSet;
}

// One report page described as data: where it lives, what the user enters, the statement it
// runs with the source of each parameter, the grid that shows the result (with an optional
// detail level), what a double click does and how the page exports. ReportPage builds and runs
// any of them.

// The inputs of the top panel, left to right.
enum class RaporGirdisi {
    Tarihler, // start and end date boxes
    Aylar,    // start and end month pickers ("Ocak" .. "Aralık"; 1 and 12)
    GunSayisi,
    Plasiyer, // representative picker, filled at start-up
};

// Where a parameter's value comes from.
enum class ParametreKaynagi {
    CariKodu,          // the working account
    PlasiyerKapsami,   // the account's representative code, null when empty
    PlasiyerDegersiz,  // the same, but without a value when empty (sent as null)
    BaslangicTarihi,
    BitisTarihi,
    BaslangicAyi,
    BitisAyi,
    GunSayisi,
    SecilenPlasiyer,   // the picker's value
    Firma,             // the build's identifier
};

struct RaporParametresi
{
    QString ad; // without the colon
    ParametreKaynagi kaynak;
};

// The default of a page's date boxes.
enum class VarsayilanTarih { Bugun, BuYil };

// What a double click (and Enter, where it applies) on a row does.
enum class RaporEylemi {
    Yok,
    Urun,            // picture on "Resim" when IMG is "1", otherwise add to the basket
    PrimFaturasi,    // "Satis Prim" rows: the invoice detail
    IrsaliyeFaturasi, // any row: the invoice detail of the waybill
    SevkeHazir,      // the order merge and waybill window for the row's account, then reload
};

enum class RaporAktarimi {
    Yok,
    Grid,    // SaveToExcel of the grid the menu was opened on
    Gorunum, // ExportViewToExcel of the grid (master or detail) the menu was opened on
};

enum class RaporAlani { Stok, Plasiyer, SatisDestek };

struct ReportDetailSpec
{
    QString statement;
    QString grid; // objectName of the detail grid
    QList<GridColumn> columns;
    QString masterField;
    QString detailField;
    QString caption; // the detail level's caption (the grid keeps it for the export)
};

struct ReportPageSpec
{
    RaporAlani alan = RaporAlani::Plasiyer;
    QString tab;     // the sub-page it fills ("tabBugunGiren")
    QString caption; // the sub-page's caption
    QString ad;      // stem of the input names: edt<ad>Baslangic, cmb<ad>BasAy, edt<ad>Gun

    QList<RaporGirdisi> girdiler;
    QString tarihBasliklari[2] = {QStringLiteral("Başlangıç"), QStringLiteral("Bitiş")};
    VarsayilanTarih varsayilanTarih = VarsayilanTarih::Bugun;
    QString gunBasligi;
    int varsayilanGun = 0;
    QString plasiyerSecici; // objectName of the representative picker

    QString buton;        // btnGetir
    QString butonBasligi; // "Getir" or "Yenile"

    QString statement;
    QList<RaporParametresi> parametreler;
    int enFazlaGun = -1;       // the date range may span at most this many days (-1: any)
    bool plasiyerGerekir = false; // nothing when the picker has no choice
    bool bekleme = false;         // the wait window while it runs
    int timeout = 0;              // seconds; 0: the connection's default

    QString grid;
    QList<GridColumn> columns;
    QList<FooterItem> footers;
    std::optional<ReportDetailSpec> detail;

    RaporEylemi eylem = RaporEylemi::Yok;
    RaporAktarimi aktarim = RaporAktarimi::Yok;
    QString aktarimAdi;      // objectName of the "Excel'e Aktar" entry
    QString menu;            // objectName of the context menu (shared menus share it)
    bool aktarimGizli = false; // hidden until the role set-up shows it
};

// What the page's actions open; the main window's wiring fills them.
struct RaporAcicilari
{
    std::function<void(const QString &stokKodu, const QString &stokAdi)> resim;
    std::function<void(const QString &stokKodu)> sepeteEkle;
    // FaturaNo, CariKodu, fTarih, the customer's name.
    std::function<void(const QString &faturaNo, const QString &cariKodu, const QDate &tarih,
                       const QString &cariIsim)>
        faturaDetay;
    std::function<void(const QString &cariKodu)> siparisBirlestirme;
};

// Sees every statement a page sends, before it runs (tests, the benchmark).
using RaporIzleyici = std::function<void(const QString &sql, const db::Params &params)>;

// The order analysis's "Excel'e Aktar": after the save dialog, every field of the grid the menu
// was opened on (master or detail). Other grids that share its menu take it as their exporter.
void RaporGorunumAktar(DataGrid *grid);

// The month picker's items, "Ocak" .. "Aralık".
QStringList ayAdlari();

// One report page built from its description.
class ReportPage : public QWidget
{
    Q_OBJECT

public:
    ReportPage(const ReportPageSpec &spec, Session &session, QWidget *parent = nullptr);

    const ReportPageSpec &spec() const { return m_spec; }
    DataGrid *grid() const { return m_grid; }
    DataGrid *detayGrid() const { return m_detay; }
    QPushButton *buton() const { return m_buton; }
    QDateEdit *baslangic() const { return m_baslangic; }
    QDateEdit *bitis() const { return m_bitis; }
    QComboBox *basAy() const { return m_basAy; }
    QComboBox *bitAy() const { return m_bitAy; }
    QSpinBox *gun() const { return m_gun; }
    QComboBox *plasiyer() const { return m_plasiyer; }

    void setAcicilar(const RaporAcicilari &acicilar) { m_acicilar = acicilar; }
    static void setIzleyici(RaporIzleyici izleyici);

    // The dates of the session's defaults (set after login).
    void varsayilanTarihleriUygula();
    // The button: checks, binds and runs the statement (and the detail when the master has
    // rows). Database errors are thrown.
    void Getir();
    // The parameters the button would send now.
    db::Params parametreler() const;

    // The row actions (double click, Enter).
    void satirAcildi(const QModelIndex &index, bool enter);

private:
    void setupUi();
    QWidget *girdiPaneli();
    void kur(DataGrid *grid, const QString &name, const QList<GridColumn> &columns);
    void aktarimKur(DataGrid *grid);
    db::ResultSet calistir(db::Connection &db, const QString &sql, const db::Params &params);
    bool kontrolEt() const;
    QVariant deger(const RaporParametresi &p) const;

    ReportPageSpec m_spec;
    Session &m_session;
    RaporAcicilari m_acicilar;
    DataGrid *m_grid = nullptr;
    DataGrid *m_detay = nullptr;
    QPushButton *m_buton = nullptr;
    QDateEdit *m_baslangic = nullptr;
    QDateEdit *m_bitis = nullptr;
    QComboBox *m_basAy = nullptr;
    QComboBox *m_bitAy = nullptr;
    QSpinBox *m_gun = nullptr;
    QComboBox *m_plasiyer = nullptr;
};
