/*
 * Shows the working account's title, address, province and district, and phone from the user
 * record in a read-only dialog that "Tamam" closes by accepting; each single-line field comes from
 * one small helper.
 */
#include "musteribilgi.h"

#include "core/session.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Makes a read-only single-line field named for lookup by object name.
QLineEdit *alan(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // A line edit built with text puts its cursor at the end; moving it to 0 makes a long title or
    // phone show its beginning.
    edit->setCursorPosition(0);
    return edit;
}

} // namespace

TfrmMusteriBilgi::TfrmMusteriBilgi(const TProgramUser &user, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMusteriBilgi"));
    setWindowTitle(QStringLiteral("Müşteri Bilgileri"));
    resize(460, 240);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Müşteri Ünvanı"),
                 alan(QStringLiteral("edtUnvan"), user.Cariisim, this));
    // The address goes in a multi-line read-only editor capped at 70 pixels, so a long address
    // scrolls instead of growing the form.
    auto *adres = new QPlainTextEdit(user.CariAdres, this);
    adres->setObjectName(QStringLiteral("mmAdres"));
    adres->setReadOnly(true);
    adres->setMaximumHeight(70);
    form->addRow(QStringLiteral("Müşteri Adresi"), adres);
    // Province and district are joined with " / ", so "Ankara" and "Çankaya" show as "Ankara /
    // Çankaya".
    form->addRow(QStringLiteral("İl / İlçe"),
                 alan(QStringLiteral("edtIlIlce"), user.CariIl + QStringLiteral(" / ")
                                                       + user.CariIlce, this));
    form->addRow(QStringLiteral("Telefon"), alan(QStringLiteral("edtTelefon"), user.CariTel, this));
    layout->addLayout(form);
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), this);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    // As the default button it takes Enter, so Enter closes the dialog.
    tamam->setDefault(true);
    auto *butonlar = new QHBoxLayout;
    butonlar->addStretch(1);
    butonlar->addWidget(tamam);
    layout->addLayout(butonlar);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
}
