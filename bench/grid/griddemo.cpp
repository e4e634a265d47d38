// The product grid with a few realistic rows: shown in a window, and saved as a picture when a
// file name is given. Under Xvfb: xvfb-run -a build/release/bin/grid-demo grid.png

#include "productdemo.h"

#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Stok Listesi"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(6, 6, 6, 6);
    auto *grid = new DataGrid(&window);
    styleDemoProductGrid(*grid);
    grid->setResultSet(demoProductRows(22));
    layout->addWidget(grid);
    window.resize(1470, 560);
    window.show();
    grid->setFocus();
    grid->setCurrentIndex(grid->gridModel()->index(4, 2));

    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        QTimer::singleShot(300, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
