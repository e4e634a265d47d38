/*
 * Builds the question window on MessageWindow: the question picture, shown at once, and the "Evet"
 * and "Hayır" buttons centred in the strip, where "Evet" accepts the dialog and "Hayır" rejects
 * it.
 */
#include "sorgu.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfrmSorgu::TfrmSorgu(QWidget *parent)
    : MessageWindow(parent)
{
    setObjectName(QStringLiteral("frmSorgu"));
    setWindowTitle(QStringLiteral("Onay"));

    // The only picture of this window, so it is made visible right away.
    addPicture(QStringLiteral("imgSorgu"), QStringLiteral("sorgu"))->setVisible(true);

    auto *btnEvet = new QPushButton(QStringLiteral("Evet"), this);
    btnEvet->setObjectName(QStringLiteral("btnEvet"));
    // Being the default button, "Evet" also answers Enter.
    btnEvet->setDefault(true);
    btnEvet->setMinimumWidth(90);
    connect(btnEvet, &QPushButton::clicked, this, &QDialog::accept);

    auto *btnHayir = new QPushButton(QStringLiteral("Hayır"), this);
    btnHayir->setObjectName(QStringLiteral("btnHayir"));
    btnHayir->setMinimumWidth(90);
    connect(btnHayir, &QPushButton::clicked, this, &QDialog::reject);

    // Stretches on both sides keep the two buttons centred.
    buttonStrip()->addStretch(1);
    buttonStrip()->addWidget(btnEvet);
    buttonStrip()->addWidget(btnHayir);
    buttonStrip()->addStretch(1);
    btnEvet->setFocus();
}
