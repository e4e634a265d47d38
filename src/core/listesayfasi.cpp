/*
 * Builds grid pages for the main window's page loaders and tells them whether a session is open.
 * gridSayfasi puts a margin-free column into the named page, with an optional button row over a
 * DataGrid that takes all spare height, and returns the grid.
 */
#include "listesayfasi.h"

#include "datalistemodul.h"
#include "listemain.h"

#include "platform/ui/grid/datagrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

DataGrid *gridSayfasi(TfrmListeMain &window, const QString &pageName, const QString &gridName,
                      const QString &buttonName, const QString &buttonCaption)
{
    auto *content = new QWidget;
    content->setObjectName(pageName + QStringLiteral("Icerik"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    // An empty buttonName means no button row, and the short overload always passes an empty one.
    if (!buttonName.isEmpty()) {
        auto *ust = new QHBoxLayout;
        auto *button = new QPushButton(buttonCaption, content);
        button->setObjectName(buttonName);
        ust->addWidget(button);
        ust->addStretch(1);
        layout->addLayout(ust);
    }
    auto *grid = new DataGrid(content);
    grid->setObjectName(gridName);
    layout->addWidget(grid, 1);
    TfrmListeMain::setPageContent(window.page(pageName), content);
    return grid;
}

DataGrid *gridSayfasi(TfrmListeMain &window, const QString &pageName, const QString &gridName)
{
    return gridSayfasi(window, pageName, gridName, QString(), QString());
}

bool oturumAcik(TfrmListeMain &window)
{
    // A data module is needed as well as an open session.
    return window.dataModule() && window.session().SessionOpen;
}
