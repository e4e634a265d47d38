/*
 * Provides the black, partly transparent window that covers a screen behind modal windows, and the
 * check whether the desktop can draw it translucent. saydamCizilebilir asks a test hook first and
 * treats every platform other than X11 as able. On X11 it asks whether a compositing manager owns
 * screen 0's selection, and builds without XCB answer false there.
 */
#include "formarkaplan.h"

#include <QGuiApplication>
#include <QScreen>

#if QT_CONFIG(xcb) && defined(ORVENDO_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace {

std::function<bool()> &saydamlikDenetimi()
{
    // A function-local static, so the hook exists before its first use and is shared by every
    // call.
    static std::function<bool()> denetim;
    return denetim;
}

#if QT_CONFIG(xcb) && defined(ORVENDO_HAVE_XCB)
// A compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH).
bool x11Birlestirici()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    // Only the selection of screen 0 is asked.
    const QByteArray name = "_NET_WM_CM_S0";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(name.size()), name.constData()),
        nullptr);
    if (!atom)
        return false;
    xcb_get_selection_owner_reply_t *owner = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    const bool found = owner && owner->owner != XCB_NONE;
    // XCB allocates the replies for the caller, so both are freed here; owner may be null, which
    // free accepts.
    free(owner);
    free(atom);
    return found;
}
#endif

} // namespace

bool TFormArkaplan::saydamCizilebilir()
{
    if (saydamlikDenetimi())
        return saydamlikDenetimi()();
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
#if QT_CONFIG(xcb) && defined(ORVENDO_HAVE_XCB)
    return x11Birlestirici();
#else
    return false;
#endif
}

void TFormArkaplan::setSaydamlikDenetimi(std::function<bool()> denetim)
{
    saydamlikDenetimi() = std::move(denetim);
}

TFormArkaplan::TFormArkaplan(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // An opacity of 100/255, about 0.39.
    setWindowOpacity(alphaBlendValue / 255.0);
}

void TFormArkaplan::showOver(QWidget *owner)
{
    // Without an owner the window uses its own screen; without any screen the geometry stays as it
    // was.
    QScreen *screen = owner ? owner->screen() : this->screen();
    if (screen)
        setGeometry(screen->geometry());
    show();
}
