#pragma once

#include "bannerlistesi.h"

#include <QObject>
#include <QPointer>
#include <QThread>

class QTimer;
class QWidget;
class TBannerResmi;
class TBannerThread;
class TfrmListeMain;

// The banner strip of the search page (pnlBanner: imgLeftBanner and imgRightBanner, 345 x 152,
// a third disabled picture, "Geri"/"İleri") and the footer strip (pnlFooter: imgFooter with its
// arrows), their lists, rotation timers (tmrBanner, tmrFooter) and loaders.
//
// A load runs on a thread of its own with a connection of its own; the pictures are decoded
// there and the lists are replaced on the window thread when it ends (ThreadTerminated,
// FooterThreadTerminated). Until then the strip keeps showing what it had; at most one load
// per strip runs, and nothing of the strip starts a second one.
class TBannerYonetimi : public QObject
{
    Q_OBJECT

public:
    explicit TBannerYonetimi(TfrmListeMain &window);
    ~TBannerYonetimi() override;
    // The window's strips (nullptr before they are built).
    static TBannerYonetimi *bul(TfrmListeMain &window);

    TBannerListesi memBannerLeft;  // "L", ascending INCKEYNO
    TBannerListesi memBannerRight; // "R", ascending INCKEYNO
    TBannerListesi memFooterData;  // descending INCKEYNO
    int fBannerLeftCount = 0;
    int fBannerRightCount = 0;
    int fFooterCount = 0;

    void StartBannerLoad(QThread::Priority priority = QThread::NormalPriority);
    void StartFooterLoad(QThread::Priority priority = QThread::NormalPriority);
    void ThreadTerminated();
    void FooterThreadTerminated();
    void tmrBannerTimer();
    void tmrFooterTimer();
    void imgLeftBannerDblClick();
    void imgRightBannerDblClick();
    void imgFooterDblClick();
    void btnNextClick();
    void btnPriorClick();
    void btnFooterNextClick();
    void btnFooterPriorClick();

    bool bannerYukleniyor() const { return !m_bannerThread.isNull(); }
    bool footerYukleniyor() const { return !m_footerThread.isNull(); }
    int bannerYuklemeSayisi() const { return m_bannerYuklemeleri; }
    int footerYuklemeSayisi() const { return m_footerYuklemeleri; }
    // What the last finished load of each strip read (the pages asked for, an error).
    const TBannerYuku &sonBannerYuku() const { return m_sonBanner; }
    const TBannerYuku &sonFooterYuku() const { return m_sonFooter; }

signals:
    void bannerYuklendi();
    void footerYuklendi();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void seritleriKur();
    void goster();
    QTimer *bannerTimer() const;
    QTimer *footerTimer() const;
    void adim(TBannerListesi &list, int &count, QTimer *timer, bool loads,
              void (TBannerYonetimi::*load)(QThread::Priority));
    void tikla(const TBannerListesi &list, QTimer *timer, bool banner, bool loading);
    void aramaKutulariniTemizle();
    TBannerThread *yukleyici(TBannerThread *thread, void (TBannerYonetimi::*done)());

    TfrmListeMain &m_window;
    QPointer<TBannerThread> m_bannerThread;
    QPointer<TBannerThread> m_footerThread;
    TBannerYuku m_sonBanner;
    TBannerYuku m_sonFooter;
    int m_bannerYuklemeleri = 0;
    int m_footerYuklemeleri = 0;
    TBannerResmi *m_imgLeftBanner = nullptr;
    TBannerResmi *m_imgRightBanner = nullptr;
    TBannerResmi *m_imgFooter = nullptr;
    QWidget *m_pnlBanner = nullptr;
};
