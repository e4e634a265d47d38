#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class GridModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct Session;

namespace db {
class Connection;
}

// What the product grid shows and the add-to-basket dialog mirrors: the three prices, the
// second and third warehouse statuses, the supplier-stock column and their captions.
struct SiparisEkleGorunum
{
    bool listeFiyat = true;
    bool netFiyat = true;
    bool kdvliNetFiyat = true;
    bool durum2 = false;
    bool durum3 = false;
    QString durumBasliklari[3] = {QStringLiteral("Stok Durumu"), QStringLiteral("Durum 1"),
                                  QStringLiteral("Durum 2")};
    bool fabrikaStok = false;
    QString fabrikaStokBasligi = QStringLiteral("Fabrika Stok");

    // From the search grid's columns (visibility and captions).
    static SiparisEkleGorunum urunGridinden(const GridModel &model);
};

// Points of the product as the opener's row has them; shown by the points settings.
struct SiparisEklePuan
{
    double puan = 0;
    double puanDeger = 0;
};

// "Sipariş Ekle": quantity, extra discount, price, note and special price of one product for
// the working account. Set up from the session's current product record (TStokBilgi), which
// siparisEkleHazirla() fills; "Sepete Ekle" checks the quantity rules and writes the line.
// Frameless; dragged by any free spot of the window.
class TfrmSiparisEkle : public QDialog
{
    Q_OBJECT

public:
    TfrmSiparisEkle(db::Connection &db, Session &session, const SiparisEkleGorunum &gorunum,
                    const SiparisEklePuan &puan = {}, QWidget *parent = nullptr);

    // The confirmation ("Sepete Ekle", Enter): true when the line was written and the dialog
    // accepted.
    bool Onayla();

    QLineEdit *edtMiktar() const { return m_edtMiktar; }
    QLineEdit *edtCepIsk() const { return m_edtCepIsk; }
    QLineEdit *edtFiyat() const { return m_edtFiyat; }
    QLineEdit *edtNot() const { return m_edtNot; }
    QLineEdit *edtOzelFiyat() const { return m_edtOzelFiyat; }
    QPushButton *btnEkle() const { return m_btnEkle; }
    // The line's key after a write.
    int kayitNumarasi() const { return m_kayitNumarasi; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi(const SiparisEkleGorunum &gorunum, const SiparisEklePuan &puan);
    void doldur();
    void fiyatHesapla();
    void iskontoHesapla();
    void resimYukle(QLabel *label);
    bool onaylaIcinden();

    db::Connection &m_db;
    Session &m_session;
    int m_kayitNumarasi = 0;
    QLabel *m_lblBaslik = nullptr;
    QLabel *m_lblStokKodu = nullptr;
    QLineEdit *m_edtMiktar = nullptr;
    QLineEdit *m_edtCepIsk = nullptr;
    QLineEdit *m_edtFiyat = nullptr;
    QLineEdit *m_edtNot = nullptr;
    QLineEdit *m_edtOzelFiyat = nullptr;
    QPushButton *m_btnEkle = nullptr;
    QPushButton *m_btnIptal = nullptr;
};

// Where an add starts: a product list or the basket.
inline const QString gonderimListe = QStringLiteral("liste");
inline const QString gonderimSepet = QStringLiteral("sepet");

// The start of an add: the product row of VW_SATIS for the working account into the session's
// current product record, the open-order question (setting SiparisUyarisi) and the zero-price
// refusal. False when the dialog is not to open. A product without a row for the account is
// refused like a zero price.
bool siparisEkleHazirla(db::Connection &db, Session &session, const QString &stokKodu,
                        const QString &gonderimYeri);

// The whole add: the start, then the dialog, modally. True when a line was written.
bool SiparisEkle(db::Connection &db, Session &session, const QString &stokKodu,
                 const QString &gonderimYeri, const SiparisEkleGorunum &gorunum,
                 const SiparisEklePuan &puan = {}, QWidget *parent = nullptr);
