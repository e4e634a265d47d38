/*
 * Renders an SVG of the program's resources into a transparent square pixmap, sized for the screen
 * density of the running application.
 */
#include "pictures.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

static void initUiResources()
{
    // The pictures live in this static library: register them before the first use.
    static const bool done = [] {
        Q_INIT_RESOURCE(orvendo_ui);
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap uiPicture(const QString &name, int size)
{
    initUiResources();
    QSvgRenderer renderer(QStringLiteral(":/ui/%1.svg").arg(name));
    // An unknown name, an unreadable SVG or a size of 0 or less gives a null pixmap.
    if (!renderer.isValid() || size <= 0)
        return QPixmap();
    const auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    // Without a GUI application the ratio falls back to 1.
    const qreal ratio = gui ? gui->devicePixelRatio() : 1.0;
    // The buffer is scaled by the ratio and drawn in logical units: a size of 56 at ratio 2 gives
    // a 112 by 112 pixmap whose picture fills the logical 56 by 56 square.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}
