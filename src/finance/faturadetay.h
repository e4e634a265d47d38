#pragma once

#include "platform/db/resultset.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>

class DataGrid;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TfrmListeMain;
struct Session;

namespace db {
class Connection;
}

// "Fatura Detay": one ERP invoice of the account (qryFatura), its lines (qryFaturaSatir) and
// its extra explanations (qryFaturaEk) on two pages, with "Basım Yap", "E-Belge Getir" (when
// the invoice has an e-document), "Kargom Nerede" (one firm's builds) and "Tamam". The opener
// sets FaturaNo, CariKodu, fTarih and the customer name before showing it.
class TFrmFaturaDetay : public QDialog
{
    Q_OBJECT

public:
    TFrmFaturaDetay(Session &session, QWidget *parent = nullptr);

    QString FaturaNo;
    QString CariKodu;
    QDateTime fTarih;
    void setCariIsim(const QString &isim);

    const db::ResultSet &qryFatura() const { return m_fatura; }
    const db::ResultSet &qryFaturaSatir() const { return m_satirlar; }
    const db::ResultSet &qryFaturaEk() const { return m_ek; }
    DataGrid *satirGridi() const { return m_grid; }
    // The line filter derived from the header's document kind.
    QString gcKod() const { return m_gcKod; }
    QString bgTip() const { return m_bgTip; }

    void FormShow();
    void btnBasimClick();
    void btnEBelgeClick();
    void btnKargoNeredeClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    QLineEdit *alan(const QString &field, const char *objectName = nullptr);
    void alanlariDoldur();

    Session &m_session;
    db::ResultSet m_fatura;
    db::ResultSet m_satirlar;
    db::ResultSet m_ek;
    QString m_gcKod;
    QString m_bgTip;
    bool m_yuklendi = false;

    QHash<QString, QLineEdit *> m_alanlar; // field -> box
    QLineEdit *m_cariIsim = nullptr;
    QComboBox *m_tipi = nullptr;
    QCheckBox *m_kdvDahil = nullptr;
    QLineEdit *m_topMik = nullptr;
    QLineEdit *m_toplamTutar = nullptr;
    QLineEdit *m_genelToplam = nullptr;
    QLineEdit *m_araToplam = nullptr;
    DataGrid *m_grid = nullptr;
    QPushButton *m_ebelge = nullptr;
    QPushButton *m_kargo = nullptr;
};

// The firm whose builds show "Kargom Nerede" on the invoice.
QString kargoNeredeFirmasi();

// Opens the invoice detail modally for an invoice of the account (the statement's double click
// and the report lists).
void FaturaDetayGoster(TfrmListeMain &window, const QString &faturaNo, const QString &cariKodu,
                       const QDateTime &tarih, const QString &cariIsim);
