#pragma once

#include <QGroupBox>

class QLabel;
class TProperties;

namespace db {
class Connection;
}

// The rate panel of the search page ("Döviz Kurları"): the euro and dollar rates of TB_DOVIZ
// for the ids of the settings EuroID and DolarID, shown when DovizVisible is on.
class TDovizPaneli : public QGroupBox
{
    Q_OBJECT

public:
    explicit TDovizPaneli(QWidget *parent = nullptr);

    // Reads both rates and shows or hides the panel by the settings.
    void guncelle(db::Connection &connection, const TProperties &properties);

    QString euro() const;
    QString dolar() const;

    // The rate of one currency id; 0 when it has no row.
    static double kur(db::Connection &connection, int dovizId);
    // A rate as the panel shows it ("##.0000").
    static QString kurMetni(double value);

private:
    QLabel *m_euro = nullptr;
    QLabel *m_dolar = nullptr;
};
