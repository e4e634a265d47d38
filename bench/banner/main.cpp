// A banner load of 40 pictures of about 200 KB each (20 "L", 20 "R"): the loader's work (count,
// pages, decoding, on its own connection) against the window thread's work at completion (the
// lists replaced, the pictures shown and painted once).
//   bench_banner [--runs N]
// Prints the medians in ms and their ratio (window / loader; the aim is under 0.1).

#include "messaging/bannerlistesi.h"
#include "messaging/bannerresmi.h"
#include "platform/db/connection.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include "benchutil.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Noise compresses badly: a JPEG of about 200 KB.
QByteArray picture(int seed)
{
    QImage image(345, 152, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xFF000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    // Padded to 200 KB with a comment-free tail the decoder ignores.
    if (bytes.size() < 200 * 1024)
        bytes.append(QByteArray(200 * 1024 - bytes.size(), '\0'));
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    server::install();
    QTemporaryDir dir;
    const db::ConnectionSettings settings = server::createDatabases(dir.path());
    db::Connection db(settings);
    db.open();
    qint64 bytes = 0;
    for (int i = 0; i < 40; ++i) {
        const QByteArray p = picture(i);
        bytes += p.size();
        db.execute(QStringLiteral("INSERT INTO TB_BANNER (KONUM, BASLAMA_ZAMANI, BITIS_ZAMANI, "
                                  "RESIM, ISLINK) VALUES (:K, datetime('now', 'localtime', "
                                  "'-1 day'), datetime('now', 'localtime', '+1 day'), :R, 'A')"),
                   {{QStringLiteral("K"), i % 2 ? QStringLiteral("R") : QStringLiteral("L")},
                    {QStringLiteral("R"), p}});
    }

    TBannerResmi left;
    TBannerResmi right;
    left.resize(345, 152);
    right.resize(345, 152);
    std::vector<double> loader;
    std::vector<double> window;
    int pictures = 0;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer t;
        t.start();
        db::Connection own(settings, QStringLiteral("bench"));
        own.open();
        TBannerYuku yuk = bannerlariOku(own);
        own.close();
        loader.push_back(t.nsecsElapsed() / 1e6);
        pictures = int(yuk.sol.size() + yuk.sag.size());

        t.restart();
        TBannerListesi memLeft;
        TBannerListesi memRight;
        memLeft.open(std::move(yuk.sol));
        memRight.open(std::move(yuk.sag));
        left.setImage(memLeft.current()->RESIM);
        right.setImage(memRight.current()->RESIM);
        left.grab();
        right.grab();
        window.push_back(t.nsecsElapsed() / 1e6);
    }
    const double l = median(loader);
    const double w = median(window);
    std::printf("pictures: %d\n", pictures);
    std::printf("picture_kb_average: %.0f\n", bytes / 40.0 / 1024.0);
    std::printf("loader_ms: %.2f\n", l);
    std::printf("window_thread_ms: %.2f\n", w);
    std::printf("window_to_loader_ratio: %.4f\n", w / l);
    return 0;
}
