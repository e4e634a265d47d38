#pragma once

#include <QString>
#include <QWidget>

class GradientToolButton;
class QGridLayout;
class TfrmListeMain;

// The sales-support sub-page "İşlemler" (tabIslemler): large buttons, in titled groups, that
// open the order-management and master-data windows. Features add their buttons when the main
// window is created:
//
//     QToolButton *button = islemlerSayfasi(window).butonEkle(
//         TIslemlerSayfasi::siparisGrubu(), QStringLiteral("btnSiparisIrsaliye"),
//         QStringLiteral("Sipariş İrsaliyeleştirme"), QStringLiteral("siparis"));
//     QObject::connect(button, &QToolButton::clicked, &window, [&window] { ... });
class TIslemlerSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TIslemlerSayfasi(QWidget *parent = nullptr);

    static QString siparisGrubu() { return QStringLiteral("Sipariş İşlemleri"); }
    static QString tanimGrubu() { return QStringLiteral("Tanımlar"); }

    // A button in the group (made on first use; groups in the order they are first named),
    // its icon one of the shell's (":/shell/icons/<icon>.svg"), coloured like the tool bar.
    GradientToolButton *butonEkle(const QString &grup, const QString &objectName,
                                  const QString &caption, const QString &icon = QString());

private:
    QGridLayout *grupDuzeni(const QString &grup);

    QWidget *m_gruplar = nullptr;
};

// The page's content, built into tabIslemler on first use.
TIslemlerSayfasi &islemlerSayfasi(TfrmListeMain &window);
