#pragma once

#include <QStringList>
#include <QWidget>

class DataGrid;
class GridNavigator;
class TfrmListeMain;

// The regional aging list tabBolgeYaslandirma: every account of the representative with its
// balance and six buckets of open items ("EXEC ap_BolgeYaslandirmaListesi :PLASIYERKODU"),
// reloaded by "Yenile"; its menu ppExcelPivot3 prints the focused account's statement or aging
// or saves the list.
class TBolgeYaslandirmaSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TBolgeYaslandirmaSayfasi(TfrmListeMain &window);

    DataGrid *grid() const { return m_grid; }
    GridNavigator *navigator() const { return m_navigator; }

    void btnYaslandirmaYenileClick();
    // The focused row's account, empty when none.
    QString seciliCari() const;

private:
    TfrmListeMain &m_window;
    DataGrid *m_grid = nullptr;
    GridNavigator *m_navigator = nullptr;
};

// The captions of the buckets S1 to S6 in a build (FCompanyBr).
QStringList yaslandirmaKovaBasliklari(const QString &firma);

TBolgeYaslandirmaSayfasi &bolgeYaslandirmaSayfasi(TfrmListeMain &window);
