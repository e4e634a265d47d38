// One client of the equivalence-group concurrency test: waits for the start signal, then puts
// its products into a new group TIMES times, printing each group number it got.
//
//   muadil_writer ORDERDB ERPDB GOFILE TIMES CODE...

#include "masterdata/muadilgrup.h"
#include "platform/db/connection.h"
#include "server/src/standin.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 6) {
        std::fprintf(stderr, "usage: muadil_writer ORDERDB ERPDB GOFILE TIMES CODE...\n");
        return 2;
    }
    server::install();
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    settings.orderDatabaseFile = args.at(1);
    settings.erpDatabaseFile = args.at(2);
    db::Connection db(settings);
    db.open();
    for (int i = 0; i < 500 && !QFile::exists(args.at(3)); ++i)
        QThread::msleep(10);
    const int times = args.at(4).toInt();
    const QStringList codes = args.mid(5);
    for (int i = 0; i < times; ++i)
        std::printf("%d\n", muadilGrubuOlustur(db, codes));
    return 0;
}
