#pragma once

#include "platform/db/resultset.h"

#include <QDialog>

class DataGrid;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
struct Session;

namespace db {
class Connection;
}

// The order detail window "Sipariş Detay" (TFrmSiparisDetay): one order of the approval list
// with its header, lines, totals, the customer's balance and margin grade; line edit and
// deletion, accounting approval, deletion of the order and its transfer into the ERP as a
// customer order. It closes itself after approval, deletion and transfer.
class TFrmSiparisDetay : public QDialog
{
    Q_OBJECT

public:
    // The distributor whose window hides "Siparişi Sil", and the one whose ERP orders carry
    // the firm flag "E" (compared with FCompanyBr, without regard to case).
    static const QString silmeGizliDagitici;
    static const QString firmaIsaretliDagitici;

    TFrmSiparisDetay(Session &session, int siparisNo, QWidget *parent = nullptr);
    ~TFrmSiparisDetay() override;

    // Opening steps 2 to 4: false when the order has no lines or could not be read (the
    // latter after the caution "Sipariş Açılamadı : ").
    bool yukle();
    bool yuklendi() const { return m_yuklendi; }

    // The actions, as their buttons and menu run them.
    void MuhasebeOnay();
    void SiparisiSil();
    void SatirSil();
    void SatirDuzenle(int row);
    void NetsiseAktar();
    void YaslandirmaGoster();

    // Recomputes the order's totals from its lines and posts them (after every line change).
    void toplamlariHesapla();
    // "PUAN": the margin grade of the order's lines; empty when the net total is 0.
    void puanHesapla();
    void bakiyeDoldur();

    DataGrid *grid() const { return m_grid; }
    const db::ResultSet &siparis() const { return m_siparis; }
    const db::ResultSet &kalemler() const { return m_kalemler; }

    // The margin grade of a margin in percent ("A" above 30 … "H" at 0 or below).
    static QString puan(double marj);
    // The stock code as the ERP knows it: cut before its first "_K".
    static QString erpStokKodu(const QString &stokKodu);

private:
    void setupUi();
    void siparisiAc();
    void satirlariAc();
    void siparisiGoster();
    QVariant alan(const char *field) const;
    void satirDegisti();
    bool degistirilebilir(int degisen);
    void aktarimiTamamla(const QString &belgeNo);
    bool muhasebeKaydi(const QString &belgeNo);
    QString erpSiparisi() const;
    void kapat();
    QString kullanici() const;

    Session &m_session;
    db::Connection &m_dbSirket;
    const int m_siparisNo;
    int m_subeKodu = 0;
    bool m_yuklendi = false;
    db::ResultSet m_siparis;
    db::ResultSet m_kalemler;

    QLineEdit *m_edtSiparisNo = nullptr;
    QLineEdit *m_edtCariKodu = nullptr;
    QLineEdit *m_edtCariIsim = nullptr;
    QLineEdit *m_edtTarih = nullptr;
    QLineEdit *m_edtPlasiyer = nullptr;
    QLineEdit *m_edtPlasiyerKodu = nullptr;
    QLineEdit *m_edtNot = nullptr;
    QLineEdit *m_edtSevkiyatTipi = nullptr;
    QLineEdit *m_edtSevk = nullptr;
    QLineEdit *m_edtSubeDepo = nullptr;
    QLineEdit *m_edtBorc = nullptr;
    QLineEdit *m_edtAlacak = nullptr;
    QLineEdit *m_edtBakiye = nullptr;
    QLineEdit *m_edtPuan = nullptr;
    QPushButton *m_btnYaslandirma = nullptr;
    DataGrid *m_grid = nullptr;
    QAction *m_satirSil = nullptr;
    QLineEdit *m_edtBrutTutar = nullptr;
    QLineEdit *m_edtIskonto = nullptr;
    QLineEdit *m_edtAraToplam = nullptr;
    QLineEdit *m_edtKdv = nullptr;
    QLineEdit *m_edtGenelToplam = nullptr;
    QPushButton *m_btnMuhasebeOnay = nullptr;
    QPushButton *m_btnSiparisSil = nullptr;
    QLineEdit *m_edtNetsisNo = nullptr;
    QDateEdit *m_dtTarih = nullptr;
    QCheckBox *m_chkBasim = nullptr;
    QLabel *m_lblPlasiyer = nullptr;
    QComboBox *m_cmbPlasiyer = nullptr;
    QLineEdit *m_edtSeri = nullptr;
    QPlainTextEdit *m_memCevap = nullptr;
    QPushButton *m_btnNetsiseAktar = nullptr;
};
