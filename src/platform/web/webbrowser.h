#pragma once

#include <QUrl>
#include <QWidget>

// A web page shown inside a window. Built with Qt WebEngine the page renders in place;
// without it the page opens in the user's browser and the window shows a panel with the
// address and a button that opens it again.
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

    // A free number for the window's own use (0 = nothing shown yet).
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

signals:
    void navigated(const QUrl &address);

private:
    int m_tag = 0;
};

// The browser of this build.
WebBrowser *createWebBrowser(QWidget *parent = nullptr);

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
