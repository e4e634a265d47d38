// The module that holds Qt WebEngine (orvendo-webengine): the program opens it when the first
// page is shown in place, so that the engine's libraries are not loaded with the program.

#include <QWebEngineView>

extern "C" Q_DECL_EXPORT QWidget *orvendoWebEngineView(QWidget *parent)
{
    return new QWebEngineView(parent);
}
