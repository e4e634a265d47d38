#pragma once

#include "platform/ui/grid/gridcolumn.h"

#include <QWidget>

#include <functional>

class DataGrid;
class GridModel;
class QHBoxLayout;
class TfrmListeMain;

// A list page of the balance operations: "Yenile" over a grid with "Excel'e Aktar".
class TBakiyeListeSayfasi : public QWidget
{
    Q_OBJECT

public:
    // The number of rows; 0 with nobody logged in.
    virtual int Yenile() = 0;
    bool listeAcik() const { return m_listeAcik; }
    DataGrid *grid() const { return m_grid; }
    GridModel &model() const;

protected:
    TBakiyeListeSayfasi(TfrmListeMain &window, const QString &name, const QString &gridName,
                        const QList<GridColumn> &columns);
    bool oturumAcik() const;

    TfrmListeMain &m_window;
    DataGrid *m_grid = nullptr;
    QHBoxLayout *m_ust = nullptr;
    bool m_listeAcik = false;
};

// The decisions tab (tabSiparisBakiyeIslem): every open balance decision; a double click carries
// one out in the waybill window ("SEVK") or the closing window ("IPTAL"); "İşlemleri Kapat"
// dismisses the listed ones.
class TSiparisBakiyeIslemSayfasi : public TBakiyeListeSayfasi
{
    Q_OBJECT

public:
    explicit TSiparisBakiyeIslemSayfasi(TfrmListeMain &window);

    int Yenile() override;
    // "İşlemleri Kapat": the question, every listed decision closed in one transaction.
    void IslemleriKapat();
    // The double click on a row.
    void IslemiYap(int row);

    // The windows that carry a decision out (the customer's code given); replaceable in tests.
    std::function<void(const QString &cariKod)> sevkEt;
    std::function<void(const QString &cariKod)> iptalEt;
};

// The representative's tab (tabMusteriSiparisBakiye): open balances of his accounts.
class TMusteriSiparisBakiyeSayfasi : public TBakiyeListeSayfasi
{
    Q_OBJECT

public:
    explicit TMusteriSiparisBakiyeSayfasi(TfrmListeMain &window);
    int Yenile() override;
};
