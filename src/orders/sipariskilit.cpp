/*
 * Builds the lock window and carries out its one action. Onayla reads the password and calls
 * SiparisKilitle or SiparisKilidiAc, depending on kilitlemeMi of the state it was given. It then
 * reports the outcome and either closes the window or keeps it open for another try. The reason
 * box limits itself to sebepUzunlugu characters through its own change handler. The password field
 * gets the focus after construction and again each time the window is shown.
 */
#include "sipariskilit.h"

#include "kilitislemi.h"
#include "siparisdurumlari.h"

#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmSiparisKilit::TfrmSiparisKilit(db::Connection &db, const QString &kullanici,
                                   const QVariant &kilitli, int siparisNo,
                                   const QString &kilitAciklama, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_db(db)
    , m_kullanici(kullanici)
    , m_kilitli(kilitli)
    , m_siparisNo(siparisNo)
{
    setObjectName(QStringLiteral("frmSiparisKilit"));
    setWindowTitle(kilitPencereBasligi(kilitli));
    setModal(true);

    m_edtSiparisNo = new QLineEdit(QString::number(siparisNo), this);
    m_edtSiparisNo->setObjectName(QStringLiteral("edtSiparisNo"));
    m_edtSiparisNo->setReadOnly(true);
    m_edtSifre = new QLineEdit(this);
    m_edtSifre->setObjectName(QStringLiteral("edtSifre"));
    m_edtSifre->setEchoMode(QLineEdit::Password);
    m_memKilitSebebi = new QPlainTextEdit(this);
    m_memKilitSebebi->setObjectName(QStringLiteral("memKilitSebebi"));
    m_memKilitSebebi->setTabChangesFocus(true);
    m_memKilitSebebi->setMinimumHeight(90);
    // At most 150 characters: what goes beyond is refused as it is typed or pasted.
    connect(m_memKilitSebebi, &QPlainTextEdit::textChanged, this, [this] {
        QString text = m_memKilitSebebi->toPlainText();
        if (text.size() <= sebepUzunlugu)
            return;
        // Without the blocker, setPlainText would emit textChanged again and re-enter this
        // handler.
        const QSignalBlocker block(m_memKilitSebebi);
        text.truncate(sebepUzunlugu);
        m_memKilitSebebi->setPlainText(text);
        m_memKilitSebebi->moveCursor(QTextCursor::End);
        QApplication::beep();
    });
    // Set after the handler is connected, so a stored reason longer than 150 characters is cut as
    // well.
    m_memKilitSebebi->setPlainText(kilitAciklama);

    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Sipariş No"), m_edtSiparisNo);
    form->addRow(QStringLiteral("Şifre"), m_edtSifre);
    form->addRow(QStringLiteral("Kilit Sebebi"), m_memKilitSebebi);

    m_btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    m_btnTamam->setObjectName(QStringLiteral("btnTamam"));
    m_btnTamam->setDefault(true);
    m_btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->setAutoDefault(false);
    connect(m_btnTamam, &QPushButton::clicked, this, [this] { Onayla(); });
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject); // also Esc
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnTamam);
    buttons->addWidget(m_btnIptal);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(380, 240);
    // The focus is set again in showEvent, after the window has been centred.
    m_edtSifre->setFocus();
}

void TfrmSiparisKilit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnDesktop(this);
    m_edtSifre->setFocus();
}

void TfrmSiparisKilit::sifreyeDon()
{
    m_edtSifre->setFocus();
    m_edtSifre->selectAll();
}

bool TfrmSiparisKilit::Onayla()
{
    const QString sifre = m_edtSifre->text();
    // An empty password neither calls the database nor shows a message; the window simply stays
    // open.
    if (sifre.isEmpty()) {
        sifreyeDon();
        return false;
    }
    const KilitSonucu sonuc =
        kilitlemeMi(m_kilitli)
            ? SiparisKilitle(m_db, m_siparisNo, sifre, m_memKilitSebebi->toPlainText(),
                             m_kullanici)
            : SiparisKilidiAc(m_db, m_siparisNo, sifre);
    // Only SifreHatali keeps the window open. ZatenKilitli and ZatenAcik show a warning and still
    // close, because the stored state no longer allows the action.
    switch (sonuc) {
    case KilitSonucu::Kilitlendi:
        ShowUyari(QStringLiteral("Sipariş İşleme Kilitlenmiştir.."), 0);
        break;
    case KilitSonucu::KilidiAcildi:
        ShowUyari(QStringLiteral("Sipariş Kilidi Açılmıştır.."), 0);
        break;
    case KilitSonucu::SifreHatali:
        // Selects the password before the warning, so the next typing replaces it.
        sifreyeDon();
        ShowUyari(QStringLiteral("Girdiğiniz şifre hatalı"), 1);
        return false;
    case KilitSonucu::ZatenKilitli:
        ShowUyari(QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız..."), 1);
        break;
    case KilitSonucu::ZatenAcik:
        ShowUyari(QStringLiteral("Siparişin kilidi başka bir kullanıcı tarafından açılmış.."), 1);
        break;
    case KilitSonucu::SiparisYok:
        break; // the order left the list meanwhile; the list shows it when reopened
    }
    accept();
    return true;
}
