#pragma once

#include <QUrl>
#include <QWidget>

// A web page shown inside a window. Built with Qt WebEngine the page renders in place (the
// engine starts with the first page, not with the window); without it, or with the environment
// variable ORVENDO_WEB=external, the page opens in the user's browser and the window shows a
// panel with the address and a button that opens it again.
class WebBrowser : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    virtual void navigate(const QUrl &address) = 0;
    virtual void reload() = 0;
    virtual QUrl address() const = 0;
    // True when the page is drawn inside the window.
    virtual bool rendersInPlace() const = 0;
    // The loaded page's title; empty before a page is loaded and for the user's browser.
    virtual QString title() const { return QString(); }

    // A free number for the window's own use (0 = nothing shown yet).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void navigated(const QUrl &address);
    // A page shown in place finished loading (false: it could not be loaded).
    void loadFinished(bool ok);

private:
    int m_tag = 0;
};

// The browser of this build: the embedded one where it can be used, else the user's browser.
WebBrowser *createWebBrowser(QWidget *parent = nullptr);
// True when createWebBrowser() makes browsers that draw pages in place.
bool embeddedWebAvailable();
// The session asks for a clean page cache: the HTTP cache of the embedded engine is cleared when
// the next embedded browser shows its first page, before that page loads (the engine is not
// started for it). Does nothing in builds without the embedded engine.
void clearWebCacheBeforeFirstPage();
// True once after a request (the embedded browser takes it when it starts the engine).
bool takeWebCacheClearRequest();
// To be called before the application object is created: what the embedded engine needs then
// (shared OpenGL contexts; run as root, its sandbox cannot start and is switched off).
void prepareWebEngine();

// Opens an address outside the program (the user's browser). Tests install one that records.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl &address) = 0;
};

// Installs an opener (not owned); nullptr restores the desktop's.
void setUrlOpener(UrlOpener *opener);
bool openUrlExternally(const QUrl &address);

// A text the user typed or the database holds, as an address: "www.x.com" gets "http://".
QUrl webAddress(const QString &text);
