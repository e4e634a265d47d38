// The module that holds Qt WebEngine (orvendo-webengine): the program opens it when the first
// page is shown in place, so that the engine's libraries are not loaded with the program.

#include <QWebEngineProfile>
#include <QWebEngineView>

// clearCache: the session asked for a clean page cache; it is cleared before the view is made.
extern "C" Q_DECL_EXPORT QWidget *orvendoWebEngineView(QWidget *parent, bool clearCache)
{
    if (clearCache)
        QWebEngineProfile::defaultProfile()->clearHttpCache();
    return new QWebEngineView(parent);
}
