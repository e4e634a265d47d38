/*
 * Builds the information window on MessageWindow: three hidden pictures of which setKind shows at
 * most one, a copy button that puts the message text on the clipboard, and a centred default
 * "Tamam" button that accepts the dialog.
 */
#include "uyari.h"

#include "pictures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TfrmUyari::TfrmUyari(QWidget *parent)
    : MessageWindow(parent)
{
    setObjectName(QStringLiteral("frmUyari"));
    // The window has no title; the picture and text carry the message.
    setWindowTitle(QString());

    m_imgOlumlu = addPicture(QStringLiteral("imgOlumlu"), QStringLiteral("olumlu"));
    m_imgDikkat = addPicture(QStringLiteral("imgDikkat"), QStringLiteral("dikkat"));
    m_imgUyari = addPicture(QStringLiteral("imgUyari"), QStringLiteral("uyari"));

    auto *btnCopy = new QPushButton(this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnCopy->setFixedSize(25, 25);
    btnCopy->setIcon(QIcon(uiPicture(QStringLiteral("kopyala"), 16)));
    // Not being a default or focus button, the copy button leaves Enter to "Tamam".
    btnCopy->setAutoDefault(false);
    btnCopy->setFocusPolicy(Qt::NoFocus);
    connect(btnCopy, &QPushButton::clicked, this, &TfrmUyari::copyMessage);

    auto *btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    btnTamam->setDefault(true);
    btnTamam->setMinimumWidth(90);
    connect(btnTamam, &QPushButton::clicked, this, &QDialog::accept);

    buttonStrip()->addWidget(btnCopy);
    buttonStrip()->addStretch(1);
    buttonStrip()->addWidget(btnTamam);
    buttonStrip()->addStretch(1);
    // This 25-pixel space matches the copy button's width on the left, so "Tamam" stays centred in
    // the strip.
    buttonStrip()->addSpacing(25);
    btnTamam->setFocus();
}

void TfrmUyari::setKind(int kind)
{
    // Any kind outside 0 to 2 leaves all three pictures hidden.
    m_imgOlumlu->setVisible(kind == 0);
    m_imgDikkat->setVisible(kind == 1);
    m_imgUyari->setVisible(kind == 2);
}

void TfrmUyari::copyMessage()
{
    // Copies the label's text as shown, through mesaj().
    QGuiApplication::clipboard()->setText(mesaj());
}
