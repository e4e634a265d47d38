#pragma once

#include <QFrame>
#include <QStringList>

#include <functional>

class GridModel;
class QLabel;
class QPlainTextEdit;
struct KolonDuzeni;

// The product side panel "Ürün Bilgileri (F12)" beside the search grid: the current row's list
// price, the seven discount rates under the captions IskKolon1 .. IskKolon7, the net cost with
// and without VAT, the user's price and the product's long note. The note cannot be copied out
// of its memo.
class TIskontoPaneli : public QFrame
{
    Q_OBJECT

public:
    // Reads a product's long note by its stock code.
    using NotOkuyucu = std::function<QString(const QString &stokKodu)>;

    explicit TIskontoPaneli(QWidget *parent = nullptr);

    void setIskontoBasliklari(const QStringList &captions);
    void setNotOkuyucu(NotOkuyucu reader) { m_notOkuyucu = std::move(reader); }
    // The discount fields the user's layout shows; a row of three hidden fields hides its labels.
    void duzenUygula(const KolonDuzeni &duzen);

    // The values of a shown row of the model; row -1 empties the panel.
    void satirGoster(const GridModel &model, int row);
    void temizle();

    QString deger(const QString &name) const;
    QString baslik(int iskonto) const;
    QString notMetni() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *valueLabel(const QString &name);

    QList<QLabel *> m_iskBasliklari;
    QList<QLabel *> m_iskDegerleri;
    QList<QLabel *> m_degerler;
    QPlainTextEdit *m_not = nullptr;
    NotOkuyucu m_notOkuyucu;
};
