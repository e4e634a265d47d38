#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
struct TProgramUser;

namespace db {
class Connection;
}

// The column settings window ("Ayarlar"): the user's own layout record, one tick per
// switchable item and the caption and multiplier of the your-price column. Items the
// distributor has withdrawn (value 2) are not offered and keep their value. "Kaydet" writes the
// record back to tb_carisabit (dealer) or tb_plasiyer (representative).
class TfrmKolonAyar : public QDialog
{
    Q_OBJECT

public:
    TfrmKolonAyar(db::Connection &connection, const TProgramUser &user,
                  const QStringList &iskontoBasliklari, QWidget *parent = nullptr);

    // The window's rows: layout flag and caption, in the window's order.
    struct Satir
    {
        QString bayrak;
        QString baslik;
    };
    static QList<Satir> satirlar(const QStringList &iskontoBasliklari);

    QCheckBox *kutu(const QString &bayrak) const;
    QLineEdit *baslikKutusu() const { return m_baslik; }
    QDoubleSpinBox *carpanKutusu() const { return m_carpan; }

    // Writes the record; false (with the message shown) when it could not be written.
    bool Kaydet();

signals:
    // The record was written: the layout is to be read again.
    void kaydedildi();

private:
    void yukle();
    QString tablo() const;
    QString anahtar() const;

    db::Connection &m_db;
    QString m_kod;
    bool m_plasiyer = false;
    QList<Satir> m_satirlar;
    QList<QCheckBox *> m_kutular;
    QLineEdit *m_baslik = nullptr;
    QDoubleSpinBox *m_carpan = nullptr;
};
