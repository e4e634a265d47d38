#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

class QLabel;
class QStandardItemModel;
class QTableView;
class WebBrowser;

namespace db {
class Connection;
}

// The catalogue page: the list of the distributor's catalogues (ap_KatalogListesi) beside a
// web view; a double click on a catalogue opens its address in the view.
class TKatalogSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TKatalogSayfasi(QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    QStandardItemModel *model() const { return m_model; }
    WebBrowser *browser() const { return m_browser; }

    // Refills the list. A lost connection is rethrown for the reconnect test; any other
    // failure (for example a database without the procedure) leaves the list empty with a
    // note, and answers false.
    bool load(db::Connection &connection);
    void clear();
    // Opens the catalogue of a row in the page's web view.
    void openRow(int row);

    // How addresses reach the view (the main window masks floating-point traps around it).
    using Navigator = std::function<void(WebBrowser *, const QUrl &)>;
    void setNavigator(Navigator navigator) { m_navigate = std::move(navigator); }

private:
    void showNote(const QString &text);

    QTableView *m_grid = nullptr;
    QStandardItemModel *m_model = nullptr;
    QLabel *m_note = nullptr;
    WebBrowser *m_browser = nullptr;
    Navigator m_navigate;
};

// The catalogue-site page: a web view on the parts-catalogue site of the settings, loaded on
// its first show, with "Sayfayı Yenile".
class TTeccatSayfasi : public QWidget
{
    Q_OBJECT

public:
    explicit TTeccatSayfasi(QWidget *parent = nullptr);

    WebBrowser *browser() const { return m_browser; }
    void setAddress(const QString &address) { m_address = address; }
    QString address() const { return m_address; }

    // First show (tag 0): navigate and mark the view; later shows keep the page.
    void pageShown();
    void reload();

    void setNavigator(TKatalogSayfasi::Navigator navigator) { m_navigate = std::move(navigator); }

private:
    QString m_address;
    WebBrowser *m_browser = nullptr;
    TKatalogSayfasi::Navigator m_navigate;
};
