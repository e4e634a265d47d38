/*
 * Provides the login picture: the built-in SVG from the Qt resources, or a picture downloaded with
 * libcurl into Media/Giris.jpg. dosyaIndir writes through a QSaveFile, so the target file changes
 * only on commit, and appendBody counts the body against indirmeSiniri. girisResmi chooses between
 * the two from the build switch and whether the address answers.
 */
#include "girisresmi.h"

#include "core/common/globalnew.h"
#include "core/properties.h"

#include <QDir>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <curl/curl.h>

namespace {

// Seconds: the first bounds the connection, the second the whole transfer.
constexpr long connectTimeoutSeconds = 5;
constexpr long downloadTimeoutSeconds = 20;

struct Download
{
    // The state handed to appendBody through CURLOPT_WRITEDATA.
    QSaveFile *file = nullptr;
    qint64 received = 0;
};

// Writes what arrives; a body past the limit (or a failed write) ends the transfer.
size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    auto *download = static_cast<Download *>(target);
    const qint64 bytes = qint64(size * count);
    download->received += bytes;
    // Returning anything but size*count makes curl abort the transfer with a write error. With the
    // 1048576-byte limit and 16384-byte chunks, the 64th chunk reaches exactly the limit and is
    // kept; the 65th goes past it and stops the download.
    if (download->received > indirmeSiniri || download->file->write(data, bytes) != bytes)
        return 0;
    return size * count;
}

} // namespace

static void initLoginResources()
{
    // The picture lives in this static library: register it before the first use.
    static const bool done = [] {
        Q_INIT_RESOURCE(login);
        return true;
    }();
    Q_UNUSED(done);
}

QPixmap yerlesikGirisResmi(const QSize &size)
{
    initLoginResources();
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/login/giris.svg"));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Rendered without a target rectangle, the SVG fills the whole pixmap at the requested size.
    renderer.render(&painter);
    return picture;
}

QIcon girisSimgesi(const QString &name)
{
    initLoginResources();
    QSvgRenderer renderer(QStringLiteral(":/login/%1.svg").arg(name));
    QIcon icon;
    // Both sizes go into the icon so it can pick the one closer to the size it is drawn at.
    for (const int side : {16, 32}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        // The painter is ended before the pixmap is added, while it no longer paints on it.
        painter.end();
        icon.addPixmap(picture);
    }
    return icon;
}

QString yonlendirmeProtokolleri(const QString &address)
{
    // A picture asked for over https never comes over plain http.
    return address.trimmed().startsWith(QLatin1String("https:"), Qt::CaseInsensitive)
               ? QStringLiteral("https")
               : QStringLiteral("http,https");
}

bool dosyaIndir(const QString &address, const QString &file)
{
    // QSaveFile writes to a temporary file; the existing file stays untouched until commit.
    QSaveFile output(file);
    if (!output.open(QIODevice::WriteOnly))
        return false;
    CURL *curl = curl_easy_init();
    // On this early return the save file is never committed, so it is discarded with the
    // QSaveFile.
    if (!curl)
        return false;
    Download download;
    download.file = &output;
    const QByteArray url = address.toUtf8();
    const QByteArray redirects = yonlendirmeProtokolleri(address).toLatin1();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // No signals for timeouts, which libcurl needs when the program has threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An HTTP error status fails the transfer, so an error page is never saved as the picture.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, downloadTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &download);
    // A declared size past the limit is refused before anything arrives; appendBody stops the
    // rest.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(indirmeSiniri));
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, redirects.constData());
#else
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS, long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS,
                     redirects == "https" ? long(CURLPROTO_HTTPS)
                                          : long(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    const CURLcode result = curl_easy_perform(curl);
    // The handle is freed before the result is examined, on every outcome.
    curl_easy_cleanup(curl);
    if (result != CURLE_OK) {
        output.cancelWriting();
        return false;
    }
    return output.commit();
}

QPixmap girisResmi(const TProperties &properties, const QSize &size)
{
    if (!properties.FGirisResmi)
        return yerlesikGirisResmi(size);
    QString address = properties.FCompanyWeb.trimmed();
    if (!address.contains(QLatin1String("://")))
        address.prepend(QLatin1String("http://"));
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    address += QStringLiteral("/zelkor/giris.jpg");
    if (!UrlVarMi(address))
        return yerlesikGirisResmi(size);
    const QDir programDir(properties.programDir());
    const QString file = programDir.filePath(QStringLiteral("Media/Giris.jpg"));
    // From here on a failure gives an empty pixmap, not the built-in picture; a file that does not
    // load as a picture gives an empty one too.
    if (!programDir.mkpath(QStringLiteral("Media")) || !dosyaIndir(address, file))
        return QPixmap();
    QPixmap picture;
    picture.load(file);
    return picture;
}
