#pragma once

#include "platform/web/webbrowser.h"

#include <QElapsedTimer>

class QVBoxLayout;

// The page drawn in place by Qt WebEngine. The engine is heavy to start: its module
// (modules/orvendo-webengine, beside the program) is opened and the view made when the first
// page is opened, so the program starts without it and windows holding a browser cost nothing
// until they show a page. A module that cannot be opened sends the page to the user's browser.
class WebEngineBrowser : public WebBrowser
{
    Q_OBJECT

public:
    explicit WebEngineBrowser(QWidget *parent = nullptr);

    void navigate(const QUrl &address) override;
    void reload() override;
    QUrl address() const override { return m_address; }
    bool rendersInPlace() const override { return true; }
    QString title() const override;

    // The view (a QWebEngineView), once a page was opened (nullptr before).
    QWidget *view() const { return m_view; }

    // True when the engine's module is there to be opened.
    static bool moduleFound();

private:
    QWidget *ensureView();

    QVBoxLayout *m_layout = nullptr;
    QWidget *m_view = nullptr;
    QUrl m_address;
    // Since the page cache was cleared for this view's first page (invalid: it was not).
    QElapsedTimer m_cacheSettles;
    static constexpr int cacheSettleMs = 300;
};
