#include "tamamsatiri.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// The button is parented to the dialog but the returned layout is not, so the caller must add it
// to one of the dialog's layouts.
QHBoxLayout *tamamSatiri(QDialog *dialog)
{
    auto *ok = new QPushButton(QStringLiteral("Tamam"), dialog);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    return row;
}
