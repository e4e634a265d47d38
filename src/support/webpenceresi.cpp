/*
 * Base dialog with a browser widget filling the window without margins. Subclasses supply the
 * address through adres(), and the page loads each time the program shows the window.
 */
#include "webpenceresi.h"

#include "platform/web/webbrowser.h"

#include <QShowEvent>
#include <QVBoxLayout>

WebPenceresi::WebPenceresi(const QString &name, const QString &caption, const QSize &size,
                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    resize(size);
    // Parented to the window, which owns and frees it.
    m_browser = createWebBrowser(this);
    m_browser->setObjectName(QStringLiteral("WebBrowser1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void WebPenceresi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Navigation errors are the browser's to show.
    if (!event->spontaneous())
        m_browser->navigate(adres());
}
