#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}

// One product the picture window can show.
struct ResimUrun
{
    QString stokKodu;
    QString stokAdi;
};

// "Stok Resim": one page per stored picture of a product. "Geri" and "İleri" move through the
// list the window was opened from; with a single product they are disabled.
class TfrmResim : public QDialog
{
    Q_OBJECT

public:
    TfrmResim(db::Connection &db, const QList<ResimUrun> &liste, int index,
              QWidget *parent = nullptr);

    int index() const { return m_index; }
    QTabWidget *sayfalar() const { return m_sayfalar; }
    QPushButton *btnGeri() const { return m_btnGeri; }
    QPushButton *btnIleri() const { return m_btnIleri; }

    void Geri();
    void Ileri();

    // The image of a stored picture by its upper-case extension; null for other kinds.
    static QImage resimOku(const QString &uzanti, const QByteArray &bilgi);

private:
    void yukle();

    db::Connection &m_db;
    QList<ResimUrun> m_liste;
    int m_index = 0;
    QLabel *m_lblKod = nullptr;
    QLabel *m_lblAd = nullptr;
    QTabWidget *m_sayfalar = nullptr;
    QPushButton *m_btnGeri = nullptr;
    QPushButton *m_btnIleri = nullptr;
};
