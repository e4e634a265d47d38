/*
 * The error window: read-only fields and a memo, which the caller fills through the f-members
 * before showing, and four buttons. FormShow copies those members into the widgets at each show.
 * The report is then built from the widgets' text and either mailed in iso-8859-9 or saved in
 * windows-1254 through the save dialog function. A successful mail or save ends the window with
 * Accepted; Devam and Çıkış end it with Rejected, and Çıkış then calls the program-close function.
 */
#include "hata.h"

#include "errorlog.h"

#include "core/common/globalnew.h"
#include "platform/mail/mailsender.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QColor greyFace(212, 208, 200);
} // namespace

TfrmHata::TfrmHata(QWidget *owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_saveDialog(&TfrmHata::saveDlg)
{
    setObjectName(QStringLiteral("frmHata"));
    setWindowTitle(QStringLiteral("Hata"));
    setModal(true);
    QPalette face = palette();
    face.setColor(QPalette::Window, greyFace);
    setPalette(face);
    setAutoFillBackground(true);

    auto *form = new QFormLayout;
    m_edtZAMAN = addField(form, QStringLiteral("ZAMAN"), QStringLiteral("Oluşum Zamanı"));
    m_edtBASLIK = addField(form, QStringLiteral("BASLIK"), QStringLiteral("Başlık"));
    m_edtSINIF = addField(form, QStringLiteral("SINIF"), QStringLiteral("Sınıf Adı"));
    m_edtGONDEREN = addField(form, QStringLiteral("GONDEREN"), QStringLiteral("Hatayı Gönderen"));
    m_edtVersiyon = addField(form, QStringLiteral("Versiyon"), QStringLiteral("Program Versiyonu"));
    m_memHATA = new QPlainTextEdit(this);
    m_memHATA->setObjectName(QStringLiteral("memHATA"));
    m_memHATA->setReadOnly(true);
    m_memHATA->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *label = new QLabel(QStringLiteral("Hata açıklaması"), this);
    label->setObjectName(QStringLiteral("lblHATA"));
    label->setBuddy(m_memHATA);
    form->addRow(label, m_memHATA);

    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    connect(addButton(QStringLiteral("btnHataGonder"), QStringLiteral("Hata Gönder")),
            &QPushButton::clicked, this, &TfrmHata::btnHataGonderClick);
    connect(addButton(QStringLiteral("btnKaydet"), QStringLiteral("Kaydet")), &QPushButton::clicked,
            this, &TfrmHata::btnKaydetClick);
    connect(addButton(QStringLiteral("btnDevam"), QStringLiteral("Devam")), &QPushButton::clicked,
            this, &TfrmHata::btnDevamClick);
    connect(addButton(QStringLiteral("btnCikis"), QStringLiteral("Çıkış")), &QPushButton::clicked,
            this, &TfrmHata::btnCikisClick);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(m_buttons);
    resize(520, 380);
}

QLineEdit *TfrmHata::addField(QFormLayout *form, const QString &name, const QString &label)
{
    auto *edit = new QLineEdit(this);
    // A field "ZAMAN" gets the edit edtZAMAN and the label lblZAMAN.
    edit->setObjectName(QStringLiteral("edt") + name);
    edit->setReadOnly(true);
    auto *caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("lbl") + name);
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

QPushButton *TfrmHata::addButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(name);
    // Enter must not mail or end anything by accident.
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
    return button;
}

QString TfrmHata::hataMetni(const QString &message)
{
    // The message follows a fixed two-line heading.
    return QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n") + message;
}

void TfrmHata::showEvent(QShowEvent *event)
{
    // The fields are filled before the base showEvent, and the window is centred after it, once
    // its size is known.
    FormShow();
    QDialog::showEvent(event);
    centreOnDesktop(this);
}

void TfrmHata::FormShow()
{
    // The time shown is when the window appears, and the report takes this text.
    m_edtZAMAN->setText(ErrorLog::timeText(QDateTime::currentDateTime()));
    m_edtBASLIK->setText(fCaption);
    m_edtSINIF->setText(fClassName);
    m_edtGONDEREN->setText(fSenderClassName);
    m_edtVersiyon->setText(fVersion);
    m_memHATA->setPlainText(fHata);
}

QStringList TfrmHata::raporSatirlari(const QString &charset) const
{
    ErrorReportValues values;
    values.source = m_source;
    values.version = m_edtVersiyon->text();
    values.time = m_edtZAMAN->text();
    values.caption = m_edtBASLIK->text();
    values.className = m_edtSINIF->text();
    values.sender = m_edtGONDEREN->text();
    values.text = m_memHATA->toPlainText();
    return errorReportLines(values, charset);
}

void TfrmHata::btnHataGonderClick()
{
    // The charset named here goes into the mail's HTML; saving names windows-1254 instead.
    const QStringList lines = raporSatirlari(QStringLiteral("iso-8859-9"));
    TMailSend mail(m_mail.host, m_source.company + QStringLiteral(" - Orvendo"),
                   KodCoz(m_mail.FEmailPass), m_mail.mailbox);
    mail.setPort(m_mail.port);
    mail.setSecurity(m_mail.tlsRequired ? TMailSend::Security::StartTls
                                        : TMailSend::Security::TlsIfOffered);
    // Wait cursor during the send, restored before any message is shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool sent = mail.SendMesaj(m_mail.supportAddress, QStringLiteral("Hata Kaydı"), lines);
    QApplication::restoreOverrideCursor();
    // On failure the window stays open, so the user can try again, save or go on; the mail error
    // goes only to the warning output.
    if (!sent) {
        qWarning("error report not sent: %s", qPrintable(mail.lastError()));
        ShowUyari(QStringLiteral("Hata gönderilemedi"), 1);
        return;
    }
    ShowUyari(QStringLiteral("Hata başarıyla gönderildi"), 0);
    done(QDialog::Accepted);
}

void TfrmHata::btnKaydetClick()
{
    const QStringList lines = raporSatirlari(QStringLiteral("windows-1254"));
    const QString fileName = m_saveDialog ? m_saveDialog(this) : QString();
    // An empty name (no dialog function, or the dialog cancelled) leaves the window open.
    if (fileName.isEmpty())
        return;
    QString error;
    if (!saveErrorReport(fileName, lines, &error)) {
        ShowUyari(QStringLiteral("Dosya kaydedilemedi: %1\n%2")
                      .arg(QDir::toNativeSeparators(fileName), error),
                  1);
        return;
    }
    done(QDialog::Accepted);
}

void TfrmHata::btnDevamClick()
{
    done(QDialog::Rejected);
}

void TfrmHata::btnCikisClick()
{
    // The window is ended before the program-close function runs.
    done(QDialog::Rejected);
    if (m_programiKapat)
        m_programiKapat();
}

QString TfrmHata::saveDlg(QWidget *parent)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("SaveDlg"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.html (*.html)"));
    dialog.setDefaultSuffix(QStringLiteral("html"));
    dialog.selectFile(QStringLiteral("Hata"));
    // Cancel, or no selected file, gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}
