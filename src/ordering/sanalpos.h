#pragma once

#include "odemeistegi.h"

#include <QObject>

class QLabel;
class QWidget;
class TfrmListeMain;
class WebBrowser;

// The virtual-POS pages of the main window (tabSanalPOS): "Sanal Pos İşlem" with the payment
// page in WebBrowserPos, "Sanal Pos 2" with the second payment system's page in WebBrowserPos2,
// and their "Sayfayı Yenile" buttons. With the setting PosExternal the payment pages open in the
// user's browser instead and the two views stay hidden. The views are made on first use.
//
// Showing "Sanal Pos İşlem", or "Sayfayı Yenile" there or on "Sanal Pos 2", starts a direct
// payment (a request without an order; the amount is entered on the payment page), unless the
// order submission marked the page because it is about to open the page of an order to be paid
// first: the mark is then cleared instead.
class TSanalPos : public QObject
{
    Q_OBJECT

public:
    explicit TSanalPos(TfrmListeMain &window);

    // Payment before the order: the page shown (marked), the request recorded, and, when the
    // server gave a number, "Ödeme için Sanal pos'a yönlendiriliyorsunuz." and the page.
    void OdemeyeYonlendir(const OdemeIstegi &istek);
    // The direct payment of the page's showing and of "Sayfayı Yenile".
    void DirekOdeme();
    // The payment page of a request: in WebBrowserPos, or the user's browser (PosExternal).
    void OdemeSayfasiAc(int odemeNo);
    // The second payment page for the working account, when the system has one (errors are
    // ignored).
    void IkinciOdemeSayfasiYukle();

    bool isaretli() const { return m_isaret; }
    // The views, made on first use.
    WebBrowser *WebBrowserPos();
    WebBrowser *WebBrowserPos2();

signals:
    // A sub-page of the virtual-POS tab came on the screen (the receipts load on it).
    void altSayfaGosterildi(QWidget *page);

private:
    void sayfalariKur();
    void sayfaGosterildi(QWidget *page);
    void Yenile();
    WebBrowser *browser(const QString &pageName, const QString &name);
    void sayfaAc(WebBrowser *browser, const QUrl &address);

    TfrmListeMain &m_window;
    bool m_isaret = false;
    QLabel *m_bilgi = nullptr;
};

// The virtual-POS pages of the window, built on first use.
TSanalPos &sanalPos(TfrmListeMain &window);
// The virtual-POS pages, the receipts, the return page and the payment alert in the window.
void SanalPosBagla(TfrmListeMain &window);
