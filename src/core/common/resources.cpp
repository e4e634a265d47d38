/*
 * Loads pictures and raw bytes from the program's compiled-in Qt resources. resourcePath builds
 * the path, GetResourceAsPointer reads the whole resource and throws when nothing was read, and
 * PNGLoadImage decodes a PNG from an open stream.
 */
#include "globalnew.h"

#include <QFile>
#include <QIODevice>
#include <QImage>

#include <stdexcept>

QImage PNGLoadImage(QIODevice *stream)
{
    QImage image;
    if (!stream || !stream->isOpen())
        return image;
    // A seekable stream is rewound first, so a stream that was already read still decodes from its
    // start.
    if (!stream->isSequential())
        stream->seek(0);
    image.load(stream, "PNG"); // a stream that is no PNG leaves the picture empty
    return image;
}

QString resourcePath(const QString &name, const QString &type)
{
    // Both parts are lower-cased, e.g. name "Logo" and type "PNG" give ":/png/logo".
    return QStringLiteral(":/%1/%2").arg(type.toLower(), name.toLower());
}

QByteArray GetResourceAsPointer(const QString &name, const QString &type)
{
    QFile resource(resourcePath(name, type));
    QByteArray bytes;
    if (resource.open(QIODevice::ReadOnly))
        bytes = resource.readAll();
    // An empty resource throws the same way as one that could not be opened.
    if (bytes.isEmpty()) {
        throw std::runtime_error(
            QStringLiteral("Belirtilen kaynak bulunamadı: %1 (%2)").arg(name, type).toStdString());
    }
    return bytes;
}
