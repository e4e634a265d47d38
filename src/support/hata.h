#pragma once

#include "errormailsettings.h"
#include "errorreport.h"

#include <QDialog>

#include <functional>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The error window "Hata": when and where the error happened, its class and text, and the
// buttons "Hata Gönder" (mail the report), "Kaydet" (save it as HTML), "Devam" and "Çıkış".
// One window per captured error, shown modally and freed.
class TfrmHata : public QDialog
{
    Q_OBJECT

public:
    // Asks for the file the report is saved to; empty when cancelled.
    using SaveDialog = std::function<QString(QWidget *parent)>;

    explicit TfrmHata(QWidget *owner = nullptr);

    // The values the window shows, set before it is shown.
    QString fSenderClassName;
    QString fClassName;
    QString fCaption;
    QString fVersion;
    QString fHata;

    // "DİKKAT! Hata Algılandı!", "Tespit Edilen hata türü : " and the message, one a line.
    static QString hataMetni(const QString &message);

    void setReportSource(const ErrorReportSource &source) { m_source = source; }
    void setMailSettings(const ErrorMailSettings &settings) { m_mail = settings; }
    void setSaveDialog(SaveDialog dialog) { m_saveDialog = std::move(dialog); }
    // "Çıkış": ends the session and closes the main window without the exit question.
    void setProgramiKapat(std::function<void()> programiKapat)
    {
        m_programiKapat = std::move(programiKapat);
    }

    // The report from what the window shows.
    QStringList raporSatirlari(const QString &charset) const;

    void btnHataGonderClick();
    void btnKaydetClick();
    void btnDevamClick();
    void btnCikisClick();

    // The save dialog of the program: file name "Hata", extension "html", asks before
    // overwriting.
    static QString saveDlg(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *addField(QFormLayout *form, const QString &name, const QString &label);
    QPushButton *addButton(const QString &name, const QString &text);
    void FormShow();

    QLineEdit *m_edtZAMAN = nullptr;
    QLineEdit *m_edtBASLIK = nullptr;
    QLineEdit *m_edtSINIF = nullptr;
    QLineEdit *m_edtGONDEREN = nullptr;
    QLineEdit *m_edtVersiyon = nullptr;
    QPlainTextEdit *m_memHATA = nullptr;
    QHBoxLayout *m_buttons = nullptr;

    ErrorReportSource m_source;
    ErrorMailSettings m_mail;
    SaveDialog m_saveDialog;
    std::function<void()> m_programiKapat;
};
