/*
 * The password change dialog: Tamam first runs SifreAlanlariKontrol on the three fields, then
 * SifreDegistir against the session's company database and ProgramUser, and only a successful
 * change accepts the dialog. The m_zorunlu flag, set by the caller through setZorunlu, makes done
 * refuse every way of closing, Esc and the close button included, until btnTamamClick clears it
 * after a change. yeniSifre gives the typed new password only once the dialog has been accepted.
 */
#include "frmuserpasswordchange.h"

#include "girisaraclari.h"
#include "sifredegistir.h"

#include "core/datalistemodul.h"
#include "core/session.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// A tool window whose title bar has only the close button, with no minimize or maximize.
TfrmUserPasswordChange::TfrmUserPasswordChange(Session &session, QWidget *parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_session(session)
{
    setObjectName(QStringLiteral("frmUserPasswordChange"));
    setWindowTitle(QStringLiteral("Şifre Değiştirme"));
    setModal(true);
    setupUi();
}

QLineEdit *TfrmUserPasswordChange::edit(const QString &name)
{
    // Parented to the dialog, so the dialog deletes the field with itself.
    auto *field = new QLineEdit(this);
    field->setObjectName(name);
    field->setMinimumSize(180, 26);
    return field;
}

void TfrmUserPasswordChange::setupUi()
{
    // The old password field is left unmasked; only the new password and its repetition go through
    // yildizliSifre.
    m_edtOldPassword = edit(QStringLiteral("edtOldPassword"));
    m_edtNewPassword = edit(QStringLiteral("edtNewPassword"));
    yildizliSifre(m_edtNewPassword);
    m_edtConfirmPassword = edit(QStringLiteral("edtConfirmPassword"));
    yildizliSifre(m_edtConfirmPassword);

    auto *form = new QFormLayout;
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(8);
    form->addRow(QStringLiteral("Eski Şifre"), m_edtOldPassword);
    form->addRow(QStringLiteral("Yeni Şifre"), m_edtNewPassword);
    form->addRow(QStringLiteral("Şifre Tekrarı"), m_edtConfirmPassword);

    auto *btnTamam = new QPushButton(QStringLiteral("Tamam"), this);
    btnTamam->setObjectName(QStringLiteral("btnTamam"));
    auto *btnIptal = new QPushButton(QStringLiteral("İptal"), this);
    btnIptal->setObjectName(QStringLiteral("btnIptal"));
    for (QPushButton *button : {btnTamam, btnIptal})
        button->setMinimumSize(84, 28);
    connect(btnTamam, &QPushButton::clicked, this, &TfrmUserPasswordChange::btnTamamClick);
    connect(btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnTamam);
    buttons->addWidget(btnIptal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 18, 18, 14);
    layout->setSpacing(14);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The size is fixed to the layout's size hint, widened to at least 330 pixels; the height is
    // the hint's.
    setFixedSize(sizeHint().expandedTo(QSize(330, 0)));

    // Tab order is old, new, repetition, Tamam, İptal; Enter in a field moves on, and on a button
    // it reaches the button.
    EnterIleIlerle::kur(
        this, {m_edtOldPassword, m_edtNewPassword, m_edtConfirmPassword, btnTamam, btnIptal});
}

void TfrmUserPasswordChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events, such as a restore by the window system, are skipped so colour,
    // centring and focus are set only when the program shows the dialog.
    if (event->spontaneous())
        return;
    // Without autoFillBackground the palette's Window colour would not be painted behind the
    // controls.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, m_session.Properties->FP_FormColor);
    setPalette(colours);
    centreOnDesktop(this);
    m_edtOldPassword->setFocus();
}

void TfrmUserPasswordChange::btnTamamClick()
{
    const QString eski = m_edtOldPassword->text();
    const QString yeni = m_edtNewPassword->text();
    // The error's alan indexes the fields below: 0 old, 1 new, 2 repetition; a mismatched
    // repetition with alan 2 puts the focus on the repetition field.
    if (const auto hata = SifreAlanlariKontrol(eski, yeni, m_edtConfirmPassword->text())) {
        ShowUyari(hata->mesaj, 1);
        QLineEdit *const fields[] = {m_edtOldPassword, m_edtNewPassword, m_edtConfirmPassword};
        fields[hata->alan]->setFocus();
        return;
    }
    switch (
        SifreDegistir(m_session.DataListeModul->dbSirket(), *m_session.ProgramUser, eski, yeni)) {
    case SifreDegisimSonucu::EskiSifreYanlis:
        ShowUyari(QStringLiteral("Eski şifreniz doğru değil. Tekrar deneyiniz..."), 1);
        m_edtOldPassword->setFocus();
        return;
    // The dialog stays open and the focus stays where it was.
    case SifreDegisimSonucu::TerminalGecersiz:
        ShowUyari(QStringLiteral("Terminal Ayarları bulunamadı..."), 1);
        return;
    case SifreDegisimSonucu::Degisti:
        break;
    }
    ShowUyari(QStringLiteral("Şifreniz başarıyla değiştirildi...."), 0);
    // Cleared before accept, since accept goes through done, which would otherwise refuse to
    // close.
    m_zorunlu = false;
    accept();
}

QString TfrmUserPasswordChange::yeniSifre() const
{
    // Empty while the dialog has not been accepted, after a cancel included.
    return result() == QDialog::Accepted ? m_edtNewPassword->text() : QString();
}

void TfrmUserPasswordChange::done(int result)
{
    // Blocks every close while the change is mandatory, the close button and Esc included.
    if (m_zorunlu) {
        ShowUyari(QStringLiteral("İlk şifreyi kesinlikle değiştirmeniz gerekiyor..."), 1);
        return;
    }
    QDialog::done(result);
}
