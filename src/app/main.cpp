#include "application.h"

#include "orvendo_version.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    Application::setApplicationName(QStringLiteral("Orvendo"));
    Application::setApplicationVersion(QStringLiteral(ORVENDO_VERSION_STRING));
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));

    // Qt's own dialogs (file, print, preview) speak Turkish like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    QMainWindow window;
    window.setObjectName(QStringLiteral("frmListeMain"));
    window.setWindowTitle(QStringLiteral("Orvendo %1").arg(QStringLiteral(ORVENDO_VERSION_STRING)));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
