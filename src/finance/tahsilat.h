#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>

class DataGrid;
class QAction;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TarihKutusu;
class TutarKutusu;
struct Session;

namespace db {
class Connection;
}

// The payment types of a collection line, in this order; index 0 is the default. Only "Çek"
// and "Senet" have a due date of their own.
const QStringList &tahsilatSekilleri();
bool kendiVadesiVar(const QString &tahsilatSekli);

// "Ziyaret / Tahsilat Formu": one account's visit of one day (TB_ZIYARET) with the payments
// collected (TB_TAHSILATLISTESI): the visit's departure and notes, lines added and deleted at
// once, their count, total and average due date. A day without a visit starts a new one (dated
// today), saved when the form closes: at once when it has lines, otherwise after a question.
// An existing visit that was edited is saved when the form closes.
class TfrmTahsilat : public QDialog
{
    Q_OBJECT

public:
    TfrmTahsilat(db::Connection &db, Session &session, const QString &fCariKod,
                 const QString &fCariIsim, const QDate &fdate, QWidget *parent = nullptr);

    // Saves the entry line (btnKaydetClick): an amount of exactly 0 sends the focus back to
    // the amount and saves nothing.
    void btnKaydetClick();
    // "Kayıt Sil": the focused line, after the question.
    void mmKayitSilClick();
    void btnYaslandirmaClick();
    // The visit saved as the closing rules say; false when it was not to be saved.
    bool ziyaretiKaydet();

    bool yeniZiyaret() const { return m_yeni; }
    DataGrid *grdTahsilat() const { return m_grid; }

    // The form closes (Tamam, Escape, the close box): the visit is saved first. A database
    // error keeps the form open.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void FormShow();
    void ziyaretiAc();
    void satirlariYukle();
    void girisiSifirla();
    void cmbYapilanTahsilatSekliPropertiesChange();
    bool ziyaretDegisti() const;

    db::Connection &m_db;
    Session &m_session;
    const QString m_cariKod;
    const QString m_cariIsim;
    const QDate m_tarih;
    bool m_gosterildi = false;
    bool m_kapaniyor = false;

    // The visit as loaded or as started.
    bool m_yeni = false;
    QDate m_ziyaretTarihi;
    QDateTime m_girisTarih;
    QDateTime m_cikisTarih;
    QString m_notlar;
    bool m_satirlarYuklu = false;

    QLineEdit *m_edtCariKod = nullptr;
    QLineEdit *m_edtCariIsim = nullptr;
    QPushButton *m_btnYaslandirma = nullptr;
    QDateTimeEdit *m_dtGiris = nullptr;
    QDateTimeEdit *m_dtCikis = nullptr;
    QPushButton *m_btnCikisBugun = nullptr;
    QPlainTextEdit *m_memNotlar = nullptr;
    QComboBox *m_cmbTahsilatSekli = nullptr;
    TarihKutusu *m_dtVade = nullptr;
    TutarKutusu *m_numMiktar = nullptr;
    QLineEdit *m_edtNot = nullptr;
    QPushButton *m_btnKaydet = nullptr;
    DataGrid *m_grid = nullptr;
    QAction *m_kayitSil = nullptr;
    QLabel *m_lblOrtalamaVade = nullptr;
    QLabel *m_lblToplam = nullptr;
    QLabel *m_lblBelgeAdedi = nullptr;
    QPushButton *m_btnTamam = nullptr;
};
