#include "webbrowser.h"

#include "externalbrowser.h"

#include <QDesktopServices>

namespace {
UrlOpener *&installedOpener()
{
    static UrlOpener *opener = nullptr;
    return opener;
}
} // namespace

WebBrowser *createWebBrowser(QWidget *parent)
{
    return new ExternalBrowser(parent);
}

void setUrlOpener(UrlOpener *opener)
{
    installedOpener() = opener;
}

bool openUrlExternally(const QUrl &address)
{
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
