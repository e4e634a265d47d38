#pragma once

#include "platform/db/resultset.h"

#include <QDialog>

#include <array>

class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}

// "Stok Güncelleme" (TfrmStokGuncelleme): quantity and the six discounts of one order line.
// The product's data are shown read-only; "Güncelle" writes the line in a transaction on
// dbSirket while the order is neither transferred nor deleted; "İptal" closes without change.
class TfrmStokGuncelleme : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmStokGuncelleme(db::Connection &dbSirket, QWidget *parent = nullptr);

    // The line `row` of the order detail's line query; discounts locked when iskontoKilitli.
    void doldur(const db::ResultSet &kalemler, int row, bool iskontoKilitli);
    // True when "Güncelle" wrote the line.
    bool Guncelle();

private:
    db::Connection &m_dbSirket;
    QVariant m_inckeyno;
    QLineEdit *m_edtStokKodu = nullptr;
    QLineEdit *m_edtStokAdi = nullptr;
    QLineEdit *m_edtBrutFiyat = nullptr;
    QLineEdit *m_edtStokBakiye = nullptr;
    QLineEdit *m_edtKoliAdet = nullptr;
    QDoubleSpinBox *m_spnMiktar = nullptr;
    std::array<QDoubleSpinBox *, 6> m_spnIsk{};
    QPushButton *m_btnGuncelle = nullptr;
    QPushButton *m_btnIptal = nullptr;
};
