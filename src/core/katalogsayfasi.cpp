/*
 * Builds two web pages. TKatalogSayfasi lists catalogue names from a stored procedure beside a web
 * view in a splitter. Each row's address sits in a hidden second column, and a double click hands
 * that address to the navigator. A grey note over the list's viewport explains an empty or failed
 * load. TTeccatSayfasi puts a reload button in a caption bar above one web view, which opens the
 * configured address on first show. Both pages navigate through a replaceable function that by
 * default calls the view directly.
 */
#include "katalogsayfasi.h"

#include "hatakontrol.h"
#include "shellwidgets.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/web/webbrowser.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Model column indexes: the view hides the address column, but openRow still reads it.
enum Column { ColumnName, ColumnAddress };

QWidget *captionBar(const QString &iconName, const QString &caption, QWidget *parent)
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("captionBar"));
    bar->setStyleSheet(QStringLiteral(
        "#captionBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,"
        " stop:1 #E4E4E4); border-bottom: 1px solid #C8C8C8; }"));
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(8, 4, 8, 4);
    auto *icon = new QLabel(bar);
    icon->setPixmap(shellIcon(iconName).pixmap(20, 20));
    auto *label = new QLabel(caption, bar);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setStyleSheet(QStringLiteral("color: #38301D;"));
    layout->addWidget(icon);
    layout->addWidget(label);
    layout->addStretch();
    return bar;
}

void defaultNavigate(WebBrowser *browser, const QUrl &address)
{
    browser->navigate(address);
}
} // namespace

TKatalogSayfasi::TKatalogSayfasi(QWidget *parent)
    : QWidget(parent)
    , m_navigate(defaultNavigate)
{
    setObjectName(QStringLiteral("KatalogSayfasi"));
    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Katalog Adresleri"),
                                        QStringLiteral("katalogadres")});
    // Each header also carries, under Qt::UserRole, a name of its own that is separate from the
    // visible label.
    m_model->setHeaderData(ColumnName, Qt::Horizontal, QStringLiteral("grdKatalogViewKatalogIsim"),
                           Qt::UserRole);
    m_model->setHeaderData(ColumnAddress, Qt::Horizontal,
                           QStringLiteral("grdKatalogViewKatalogAdres"), Qt::UserRole);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftLayout->addWidget(captionBar(QStringLiteral("katalog"), QStringLiteral("Kataloglar"),
                                     left));
    m_grid = new QTableView(left);
    m_grid->setObjectName(QStringLiteral("grdKatalog"));
    m_grid->setModel(m_model);
    m_grid->setColumnHidden(ColumnAddress, true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_grid->setColumnWidth(ColumnName, 260);
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        openRow(index.row());
    });
    leftLayout->addWidget(m_grid);

    // The note is a child of the grid's viewport, centred by a layout that fills it. Being
    // transparent for mouse events, it lets clicks reach the rows beneath.
    m_note = new QLabel(m_grid->viewport());
    m_note->setAlignment(Qt::AlignCenter);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: #8A959F; background: transparent;"));
    m_note->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *noteLayout = new QVBoxLayout(m_grid->viewport());
    noteLayout->addWidget(m_note);
    m_note->hide();

    m_browser = createWebBrowser(this);
    m_browser->setObjectName(QStringLiteral("wbKatalog"));

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splKatalog"));
    splitter->addWidget(left);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 700});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // Starts with the note empty and hidden. Only load gives it text.
    showNote(QString());
}

void TKatalogSayfasi::clear()
{
    m_model->removeRows(0, m_model->rowCount());
}

bool TKatalogSayfasi::load(db::Connection &connection)
{
    // The old rows go first, so any failure below leaves the list empty.
    clear();
    db::ResultSet result;
    try {
        result = connection.query(QStringLiteral("EXEC ap_KatalogListesi"));
    } catch (const std::exception &e) {
        // Errors that HataKontrol accepts are rethrown with the list cleared and no note. Any
        // other error becomes the note and a false result.
        if (HataKontrol(e))
            throw;
        showNote(QStringLiteral("Katalog listesi alınamadı."));
        return false;
    }
    // Columns are found by name. A missing one is treated like a failed query.
    const int nameColumn = result.columnIndex(QStringLiteral("katalogisim"));
    const int addressColumn = result.columnIndex(QStringLiteral("katalogadres"));
    if (nameColumn < 0 || addressColumn < 0) {
        showNote(QStringLiteral("Katalog listesi alınamadı."));
        return false;
    }
    for (int row = 0; row < result.rowCount(); ++row) {
        auto *name = new QStandardItem(result.value(row, nameColumn).toString());
        name->setIcon(shellIcon(QStringLiteral("katalog")));
        auto *address = new QStandardItem(result.value(row, addressColumn).toString());
        m_model->appendRow({name, address});
    }
    // Zero rows still answers true but shows the empty-list note. Any rows hide the note.
    showNote(m_model->rowCount() == 0 ? QStringLiteral("Tanımlı katalog yok.") : QString());
    return true;
}

void TKatalogSayfasi::openRow(int row)
{
    // Rows out of range, such as -1 from an invalid index, are ignored.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QUrl address = webAddress(m_model->item(row, ColumnAddress)->text());
    // An address that webAddress turns into an empty URL opens nothing.
    if (address.isEmpty())
        return;
    m_navigate(m_browser, address);
}

void TKatalogSayfasi::showNote(const QString &text)
{
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

TTeccatSayfasi::TTeccatSayfasi(QWidget *parent)
    : QWidget(parent)
    , m_navigate(defaultNavigate)
{
    setObjectName(QStringLiteral("TeccatSayfasi"));
    // The button goes into the caption bar's own layout after its stretch, so it sits at the right
    // end.
    auto *bar = captionBar(QStringLiteral("teccat"), QStringLiteral("Parça Kataloğu"), this);
    auto *reloadButton = new QPushButton(shellIcon(QStringLiteral("yenile")),
                                         QStringLiteral("Sayfayı Yenile"), bar);
    reloadButton->setObjectName(QStringLiteral("btnTeccatYenile"));
    reloadButton->setCursor(Qt::PointingHandCursor);
    bar->layout()->addWidget(reloadButton);
    connect(reloadButton, &QPushButton::clicked, this, &TTeccatSayfasi::reload);

    m_browser = createWebBrowser(this);
    m_browser->setObjectName(QStringLiteral("wbTeccat"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser, 1);
}

void TTeccatSayfasi::pageShown()
{
    // The view's tag records the first navigation: tag 0 navigates and sets it to 1, so later
    // shows keep the page the user reached. The address is read at that moment, so setAddress must
    // come first.
    if (m_browser->tag() != 0)
        return;
    m_navigate(m_browser, webAddress(m_address));
    m_browser->setTag(1);
}

void TTeccatSayfasi::reload()
{
    // Before any page has an address there is nothing to reload, so the configured address is
    // opened instead.
    if (m_browser->address().isEmpty())
        m_navigate(m_browser, webAddress(m_address));
    else
        m_browser->reload();
}
