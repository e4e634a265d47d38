#pragma once

#include <QWidget>

#include <functional>

class DataGrid;
class QAction;
class QCheckBox;
class QPushButton;
class TfrmListeMain;

// The office's approval list "Sipariş Onay" (tabSiparisOnay): the orders waiting for approval
// or whose transfer failed (ap_BekleyenSiparis), with "Sipariş Aç", "Yenile", "Kilitle / Aç",
// the check boxes "Ses", "Mesaj" and "Kilitliler Gelmesin", the count and sum in the footer and
// "Hata  Göster" for a failed transfer. Refreshed each minute by tmrSiparisOnay: when orders are
// waiting and the user is not looking at this list, a sound and a desktop alert call attention.
class TSiparisOnaySayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TSiparisOnaySayfasi(TfrmListeMain &window, QWidget *parent = nullptr);

    // How the list calls attention and where an order opens. The program fills them (the
    // notification sound, the desktop alert, the order detail window); tests put their own.
    std::function<void()> sesCal;
    std::function<void(const QString &mesaj, const QString &sayi)> popupMessage;
    std::function<void(int siparisNo)> detayAc;

    // Closes and reopens the list ("Kilitliler Gelmesin" checked: locked orders left out).
    // Nothing while no session is open; database errors are thrown.
    void Ac();
    // The whole refresh: the list reopened, then, unless the program is the active application
    // with this list in view, the last row made current, the sound ("Ses") and the alert
    // ("Mesaj") when orders are waiting. Errors are thrown.
    void Yenile();
    // The timer's tick: the refresh with every error swallowed (the next tick tries again).
    void tmrSiparisOnayTimer();
    // "Sipariş Aç" and a double click: the current order into the detail window, unless it is
    // locked; the list is refreshed after.
    void SiparisAc();
    // "Kilitle / Aç": the lock window for the current order; the list is reopened after.
    void KilitleAc();
    // "Hata  Göster": the transfer error of the current order when its transfer failed.
    void HataGoster();

    // True when the program is the active application and this list is the page in view.
    bool gorunuyor() const;

    DataGrid *grid() const { return m_grid; }
    QCheckBox *chkSes() const { return m_chkSes; }
    QCheckBox *chkMesaj() const { return m_chkMesaj; }
    QCheckBox *chkKilit() const { return m_chkKilit; }
    QAction *hataGosterAction() const { return m_hataGoster; }

private:
    void setupUi();
    // The current row's data row; -1 when the list has no current row.
    int aktifSatir() const;
    // A field of the current row; null when there is no current row.
    QVariant aktifDeger(const char *field) const;
    void siparisNoyaDon(int siparisNo);

    TfrmListeMain &m_window;
    DataGrid *m_grid = nullptr;
    QPushButton *m_btnSiparisAc = nullptr;
    QPushButton *m_btnYenile = nullptr;
    QPushButton *m_btnKilit = nullptr;
    QCheckBox *m_chkSes = nullptr;
    QCheckBox *m_chkMesaj = nullptr;
    QCheckBox *m_chkKilit = nullptr;
    QAction *m_hataGoster = nullptr;
};
