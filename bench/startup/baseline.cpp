// The yardstick: a Qt program that shows one empty window and reports it the way the real
// program does (after the first show, from the event loop), then ends.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

class Window : public QWidget
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        QTimer::singleShot(0, this, [] {
            std::printf("orvendo: shown\n");
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Window window;
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
