/*
 * Chooses between the embedded and the external browser, opens addresses outside the program and
 * turns typed text into addresses. Two function-local statics hold the shared state: the installed
 * opener and a one-shot cache-clear flag. Both start out null or false before any call, so no
 * setup order is needed.
 */
#include "webbrowser.h"

#include "externalbrowser.h"
#include "webenginebrowser.h"

#include <QCoreApplication>
#include <QDesktopServices>

#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
// Returns the stored pointer by reference so that setUrlOpener can assign it and openUrlExternally
// can read it.
UrlOpener *&installedOpener()
{
    static UrlOpener *opener = nullptr;
    return opener;
}
} // namespace

namespace {
bool &webCacheClearRequested()
{
    static bool requested = false;
    return requested;
}
} // namespace

void clearWebCacheBeforeFirstPage()
{
    webCacheClearRequested() = true;
}

bool takeWebCacheClearRequest()
{
    // std::exchange returns the old value and resets the flag. One request followed by two calls
    // gives true, then false.
    return std::exchange(webCacheClearRequested(), false);
}

bool embeddedWebAvailable()
{
#ifdef ORVENDO_HAVE_WEBENGINE
    // The variable is trimmed and lowercased before the comparison, so " External " also selects
    // the external browser. An unset variable or any other value keeps the embedded one if its
    // module is found.
    return qgetenv("ORVENDO_WEB").trimmed().toLower() != "external"
           && WebEngineBrowser::moduleFound();
#else
    return false;
#endif
}

WebBrowser *createWebBrowser(QWidget *parent)
{
#ifdef ORVENDO_HAVE_WEBENGINE
    if (embeddedWebAvailable())
        return new WebEngineBrowser(parent);
#endif
    return new ExternalBrowser(parent);
}

void prepareWebEngine()
{
#ifdef ORVENDO_HAVE_WEBENGINE
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#ifdef Q_OS_UNIX
    // Runs only for effective user id 0, and a value the user already set is left as it is.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
#endif
}

void setUrlOpener(UrlOpener *opener)
{
    installedOpener() = opener;
}

bool openUrlExternally(const QUrl &address)
{
    // Invalid or empty addresses return false without reaching the installed opener or the
    // desktop.
    if (!address.isValid() || address.isEmpty())
        return false;
    if (UrlOpener *opener = installedOpener())
        return opener->open(address);
    return QDesktopServices::openUrl(address);
}

QUrl webAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QUrl();
    const QString lower = trimmed.toLower();
    if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
        return QUrl(trimmed);
    return QUrl(QStringLiteral("http://") + trimmed);
}
