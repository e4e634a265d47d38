#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace db {
class Connection;
}

// "OEM Numaraları": the focused product's code and name above its OEM numbers, as a list and as
// text to copy from.
class TOemSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TOemSayfasi(QWidget *parent = nullptr);

    // Reads the product's numbers; an empty code (no result) empties the page.
    void goster(db::Connection &db, const QString &stokKodu, const QString &stokAdi);
    void temizle();

    QListWidget *liste() const { return m_liste; }
    QPlainTextEdit *memo() const { return m_memo; }
    QLabel *lblKod() const { return m_lblKod; }
    QLabel *lblAd() const { return m_lblAd; }

private:
    QLabel *m_lblKod = nullptr;
    QLabel *m_lblAd = nullptr;
    QListWidget *m_liste = nullptr;
    QPlainTextEdit *m_memo = nullptr;
};
