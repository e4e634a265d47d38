#include "sayfagorunumu.h"

#include "listemain.h"
#include "shellwidgets.h"

#include <QStackedWidget>
#include <QTabWidget>

void sayfaGorununce(TfrmListeMain &window, const QString &pageName, QObject *context,
                    std::function<void()> shown)
{
    QWidget *page = window.page(pageName);
    if (!page)
        return;
    // The page of pgcWorkArea that holds it, and the page control that shows it as a tab.
    QWidget *top = page;
    QTabWidget *tabs = nullptr;
    while (top->parentWidget() && top->parentWidget() != window.workArea()) {
        QWidget *holder = top->parentWidget();
        if (!tabs && holder->parentWidget())
            tabs = qobject_cast<QTabWidget *>(holder->parentWidget());
        top = holder;
    }
    QObject::connect(&window, &TfrmListeMain::pageShown, context,
                     [page, top, tabs, shown](QWidget *switched) {
                         if (switched == top && (!tabs || tabs->currentWidget() == page))
                             shown();
                     });
    if (!tabs)
        return;
    QObject::connect(tabs, &QTabWidget::currentChanged, context,
                     [&window, page, top, tabs, shown](int index) {
                         if (tabs->widget(index) == page
                             && window.workArea()->currentWidget() == top)
                             shown();
                     });
}

void sayfaIlkGorunuste(TfrmListeMain &window, const QString &pageName, std::function<void()> kur)
{
    auto *page = qobject_cast<ShellPage *>(window.page(pageName));
    if (!page)
        return;
    // A page built during this show wires its own show handler too late for this show.
    sayfaGorununce(window, pageName, page, [page, kur] {
        if (page->isEmpty())
            kur();
    });
}
