#pragma once

#include "platform/web/webbrowser.h"

#include <QElapsedTimer>

class QVBoxLayout;
class QWebEngineView;

// The page drawn in place by Qt WebEngine. The engine is heavy to start: the view is made when
// the first page is opened, so windows holding a browser cost nothing until they show a page.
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

    // The view, once a page was opened (nullptr before).
    QWebEngineView *view() const { return m_view; }

private:
    QWebEngineView *ensureView();

    QVBoxLayout *m_layout = nullptr;
    QWebEngineView *m_view = nullptr;
    QUrl m_address;
    // Since the page cache was cleared for this view's first page (invalid: it was not).
    QElapsedTimer m_cacheSettles;
    static constexpr int cacheSettleMs = 300;
};
