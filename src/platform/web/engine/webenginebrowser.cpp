#include "webenginebrowser.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineView>

WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : WebBrowser(parent)
{
    setObjectName(QStringLiteral("WebEngineBrowser"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QWebEngineView *WebEngineBrowser::ensureView()
{
    if (!m_view) {
        // A clean cache asked for by the session: cleared before the view's first page.
        if (takeWebCacheClearRequest()) {
            QWebEngineProfile::defaultProfile()->clearHttpCache();
            // The engine clears on its own time, and a page that loads while it does can stall:
            // the first page waits a moment.
            m_cacheSettles.start();
        }
        m_view = new QWebEngineView(this);
        m_view->setObjectName(QStringLiteral("wevSayfa"));
        m_layout->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadFinished, this, &WebBrowser::loadFinished);
    }
    return m_view;
}

void WebEngineBrowser::navigate(const QUrl &address)
{
    m_address = address;
    QWebEngineView *view = ensureView();
    const qint64 wait = m_cacheSettles.isValid() ? cacheSettleMs - m_cacheSettles.elapsed() : 0;
    if (wait > 0) {
        QTimer::singleShot(wait, view, [view, address] { view->load(address); });
    } else {
        view->load(address);
    }
    emit navigated(m_address);
}

void WebEngineBrowser::reload()
{
    if (m_view && !m_address.isEmpty())
        m_view->reload();
}

QString WebEngineBrowser::title() const
{
    return m_view ? m_view->title() : QString();
}
