// A second yardstick: about what the program's first window shows, and nothing behind it — a
// tool bar of captioned picture buttons and small picture buttons, a tab control over a form of
// labels, editable combo boxes, an edit, buttons and check boxes, a legend, an empty table of
// 57 columns and a status bar — linked with the Qt modules and libraries the program loads at
// start. It reports its first show the way the program does. The gap between it and the empty
// window is the price of the window's content and libraries, which the program cannot avoid.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {

class Window : public QMainWindow
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QMainWindow::showEvent(event);
        QTimer::singleShot(0, this, [] {
            std::printf("orvendo: shown\n");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
};

QIcon picture(const char *name)
{
    return QIcon(QStringLiteral(":/floor/%1.svg").arg(QLatin1String(name)));
}

QWidget *toolBar()
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    const char *pages[][2] = {{"Arama", "arama"}, {"Sepet", "sepet"},     {"Sipariş", "siparis"},
                              {"Stok", "stok"},   {"Finans", "finans"},   {"Kataloglar", "katalog"},
                              {"İstek Öneri", "istek"}};
    for (const auto &page : pages) {
        auto *button = new QToolButton;
        button->setText(QString::fromUtf8(page[0]));
        button->setIcon(picture(page[1]));
        button->setIconSize(QSize(32, 32));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    for (const char *name : {"saat", "sepet", "stok", "finans", "katalog", "istek"}) {
        auto *button = new QToolButton;
        button->setIcon(picture(name));
        button->setIconSize(QSize(24, 24));
        layout->addWidget(button);
    }
    return bar;
}

QWidget *searchPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *form = new QGridLayout;
    layout->addLayout(form);
    form->addWidget(new QLabel(QStringLiteral("Hızlı Arama")), 0, 0);
    form->addWidget(new QLineEdit, 0, 1, 1, 3);
    form->addWidget(new QPushButton(QStringLiteral("Bul")), 0, 4);
    form->addWidget(new QPushButton(QStringLiteral("Temizle")), 0, 5);
    const char *criteria[] = {"Tedarikçi", "Araç Marka", "Araç Model", "Stok Durumu", "Ana Grup",
                              "Alt Grup"};
    int index = 0;
    for (const char *caption : criteria) {
        const int row = 1 + index / 3;
        const int column = (index % 3) * 2;
        form->addWidget(new QLabel(QString::fromUtf8(caption)), row, column);
        auto *combo = new QComboBox;
        combo->setEditable(true);
        form->addWidget(combo, row, column + 1);
        ++index;
    }
    form->addWidget(new QCheckBox(QStringLiteral("Kampanyalı Ürünler")), 3, 0, 1, 2);
    form->addWidget(new QCheckBox(QStringLiteral("Yeni Ürünler")), 3, 2, 1, 2);
    auto *legend = new QHBoxLayout;
    layout->addLayout(legend);
    for (const char *text : {"Tamamlayıcısı var", "Tedarik Sürecinde", "Kritik Miktar", "Stok Yok",
                             "Stok Var", "Sipariş İle", "Muadili var", "Kampanyalı ürünler",
                             "Arayınız.."}) {
        auto *mark = new QLabel;
        mark->setPixmap(picture("stok").pixmap(16, 16));
        legend->addWidget(mark);
        legend->addWidget(new QLabel(QString::fromUtf8(text)));
    }
    legend->addStretch(1);
    layout->addWidget(new QTableWidget(0, 57), 1);
    return page;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(toolBar());
    auto *tabs = new QTabWidget;
    tabs->addTab(searchPage(), QStringLiteral("Stok Listesi"));
    tabs->addTab(new QWidget, QStringLiteral("OEM Numaraları"));
    layout->addWidget(tabs, 1);
    window.setCentralWidget(central);
    for (const char *text : {"Cari Kodu :", "Müşteri Ünvanı :", "Terminal No:", "K1 :", "Tel:"})
        window.statusBar()->addWidget(new QLabel(QString::fromUtf8(text)));
    window.showMaximized();
    return app.exec();
}
