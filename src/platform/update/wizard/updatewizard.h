#pragma once

#include "platform/update/webupdate.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

// The update wizard "Program Güncelleme": checks the server at once, shows the running and the
// offered version with "Neler Yeni", the files to load, the download with its two progress
// bars, and hands over to the updater with "Yeniden Başlat". "Vazgeç" stops a running transfer
// and closes. Accepted exactly when the updater was started (the program must end now).
class TfrmUpdateWizard : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmUpdateWizard(update::WebUpdate &kit, QWidget *parent = nullptr);

    void reject() override;

private:
    void setupUi();
    void showButtons(std::initializer_list<QPushButton *> visible);
    void Baslat();
    void Denetlendi(const update::CheckResult &result);
    void Sonraki();
    void GuncellemeleriAl();
    void Ilerleme(qint64 received, qint64 total);
    void Indirildi(bool ok, bool cancelled);
    void YenidenBaslat();
    void Basarisiz();

    update::WebUpdate &m_kit;
    update::UpdateControl m_offer;
    bool m_closeWhenStopped = false;

    QStackedWidget *m_pages = nullptr;
    QLabel *m_lblDurum = nullptr;
    QLabel *m_lblBaslik = nullptr;
    QLabel *m_lblGecerliSurum = nullptr;
    QLabel *m_lblYeniSurum = nullptr;
    QLabel *m_lblSurumDurumu = nullptr;
    QLabel *m_lblPaketYonetimi = nullptr;
    QPlainTextEdit *m_memNelerYeni = nullptr;
    QListWidget *m_lstBilesenler = nullptr;
    QListWidget *m_lstDosyalar = nullptr;
    QLabel *m_lblIndirilen = nullptr;
    QProgressBar *m_pbDosya = nullptr;
    QProgressBar *m_pbToplam = nullptr;
    QLabel *m_lblSonuc = nullptr;
    QLabel *m_lblYenidenBaslat = nullptr;
    QPushButton *m_btnBaslat = nullptr;
    QPushButton *m_btnSonraki = nullptr;
    QPushButton *m_btnGuncellemeleriAl = nullptr;
    QPushButton *m_btnYenidenBaslat = nullptr;
    QPushButton *m_btnVazgec = nullptr;
    QPushButton *m_btnCikis = nullptr;
};

// Shows the wizard modally. True when the updater was started and the program must end at once.
bool runUpdateWizard(update::WebUpdate &kit, QWidget *parent);

// The text shown instead of the download when the system's package manager looks after the
// installation.
QString paketYonetimiMetni();
