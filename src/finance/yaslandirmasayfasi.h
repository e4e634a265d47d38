#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

class DataGrid;
class QLineEdit;
class TfrmListeMain;

// The aging page tabYaslandirma ("Yaşlandırma Hesaplama"): the notice, the account's header
// (edtYCariKod … edtYKull8N) and its open items in grdYaslandirmaHesapView, the due ones in
// red (StyleVade), refreshed whenever the page is shown.
class TYaslandirmaSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TYaslandirmaSayfasi(TfrmListeMain &window);

    DataGrid *grid() const { return m_grid; }
    QLineEdit *kutu(const QString &name) const { return m_kutular.value(name); }

    // Fills the page for one account ("ap_GetYaslandirmaRNK"); the first row's Kirmizimi, false
    // without rows (the header then keeps what it showed).
    bool YaslandirmaRaporu2(const QString &ACariKodu);

private:
    TfrmListeMain &m_window;
    DataGrid *m_grid = nullptr;
    QHash<QString, QLineEdit *> m_kutular;
};

// The overdue rows' colour.
QColor styleVade();

TYaslandirmaSayfasi &yaslandirmaSayfasi(TfrmListeMain &window);
