#include "webenginebrowser.h"

#include "platform/modules/programmodule.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

using ViewFactory = QWidget *(*)(QWidget *parent, bool clearCache);

const QString moduleName = QStringLiteral("orvendo-webengine");

// The module's view factory, the module opened on the first call; nullptr when it cannot be.
ViewFactory viewFactory()
{
    static const auto factory = reinterpret_cast<ViewFactory>(
        programModuleFunction(moduleName, "orvendoWebEngineView"));
    return factory;
}

} // namespace

bool WebEngineBrowser::moduleFound()
{
    return programModuleFound(moduleName);
}

WebEngineBrowser::WebEngineBrowser(QWidget *parent)
    : WebBrowser(parent)
{
    setObjectName(QStringLiteral("WebEngineBrowser"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

QWidget *WebEngineBrowser::ensureView()
{
    if (!m_view) {
        const ViewFactory make = viewFactory();
        if (!make)
            return nullptr;
        // A clean cache asked for by the session is cleared before the first view's first page.
        const bool clearCache = takeWebCacheClearRequest();
        m_view = make(this, clearCache);
        // The engine clears on its own time, and a page that loads while it does can stall:
        // the first page waits a moment.
        if (clearCache)
            m_cacheSettles.start();
        m_view->setObjectName(QStringLiteral("wevSayfa"));
        m_layout->addWidget(m_view);
        connect(m_view, SIGNAL(loadFinished(bool)), this, SIGNAL(loadFinished(bool)));
    }
    return m_view;
}

void WebEngineBrowser::navigate(const QUrl &address)
{
    m_address = address;
    if (QWidget *view = ensureView()) {
        // QWebEngineView::setUrl() loads the page
        const qint64 wait =
            m_cacheSettles.isValid() ? cacheSettleMs - m_cacheSettles.elapsed() : 0;
        if (wait > 0)
            QTimer::singleShot(wait, view, [view, address] { view->setProperty("url", address); });
        else
            view->setProperty("url", address);
    } else
        openUrlExternally(address);
    emit navigated(m_address);
}

void WebEngineBrowser::reload()
{
    if (m_view && !m_address.isEmpty())
        QMetaObject::invokeMethod(m_view, "reload");
}

QString WebEngineBrowser::title() const
{
    return m_view ? m_view->property("title").toString() : QString();
}
