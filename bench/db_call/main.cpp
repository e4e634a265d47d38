// Prints the median time of one call through the data layer and through a bare QSqlQuery on
// the same embedded database, and their ratio:
//   db_call: "EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO" through db::Connection (adapter,
//            stand-in procedure runner) against the procedure's SELECT through QSqlQuery;
//   db_query: one SELECT through db::Connection against the same SELECT through QSqlQuery.
// Both sides prepare, bind, execute and read every row on each call.

#include "server/src/schema.h"
#include "server/src/standin.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const char procedureBody[] =
    "SELECT SIPARIS_GECME, ARAMA_YAPSIN, HAREKET_GORME, YASLANDIRMA_GORME, POS_KULLANIM, "
    "BEKLEMEVRAK_GORME, ENCOKSATAN_GORME, REPXPERT_GORME, RESIM_GOSTER, MUADIL_GOSTER, "
    "MIKTAR_GOSTERME FROM tb_cariyetki WHERE CARI_KOD = ? AND TERMINAL_NO = ?";

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Runs the paths in turn, round after round (so that a busy machine slows all of them alike),
// and returns for each the median over rounds of the time of one call, in microseconds.
QList<double> measure(int rounds, int calls, const QList<std::function<int()>> &paths)
{
    QList<QList<double>> perCall(paths.size());
    for (int round = 0; round < rounds; ++round) {
        for (int p = 0; p < paths.size(); ++p) {
            int rows = 0;
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < calls; ++i)
                rows += paths.at(p)();
            perCall[p].append(double(timer.nsecsElapsed()) / 1000.0 / calls);
            if (rows != calls)
                qFatal("every call must return one row, got %d of %d", rows, calls);
        }
    }
    QList<double> medians;
    for (const QList<double> &times : perCall)
        medians.append(median(times));
    return medians;
}

int bareCall(QSqlDatabase &database, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        qFatal("%s", qPrintable(query.lastError().text()));
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? QByteArray(argv[1]).toInt() : 2000;
    const int rounds = 15;

    QTemporaryDir dir;
    server::StandIn &standIn = server::install();
    Q_UNUSED(standIn)
    try {
        const db::ConnectionSettings settings = server::createDatabases(dir.path());
        db::Connection connection(settings, QStringLiteral("dbSirket"));
        connection.open();
        connection.execute(QStringLiteral("INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO) "
                                          "VALUES ('C1', 2)"));

        QSqlDatabase bare =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        bare.setDatabaseName(settings.orderDatabaseFile);
        if (!bare.open())
            qFatal("%s", qPrintable(bare.lastError().text()));

        const db::Params params{{"CARIKOD", "C1"}, {"TERMINALNO", 2}};
        const QVariantList values{QStringLiteral("C1"), 2};
        const QString call = QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO");
        const QString select =
            QString::fromLatin1(procedureBody)
                .replace(QLatin1String("= ? AND"), QLatin1String("= :CARIKOD AND"))
                .replace(QLatin1String("= ?"), QLatin1String("= :TERMINALNO"));

        const QList<std::function<int()>> paths = {
            [&] { return connection.query(call, params).rowCount(); },
            [&] { return bareCall(bare, QString::fromLatin1(procedureBody), values); },
            [&] {
                return connection.query(select, params).rowCount();
            }};
        measure(1, calls, paths); // warm up: caches, pages
        const QList<double> medians = measure(rounds, calls, paths);
        const double layerCall = medians.at(0);
        const double bareSelect = medians.at(1);
        const double layerSelect = medians.at(2);

        std::printf("db_call_layer_median_us: %.2f\n", layerCall);
        std::printf("db_call_bare_median_us: %.2f\n", bareSelect);
        std::printf("db_call_ratio: %.3f\n", layerCall / bareSelect);
        std::printf("db_query_layer_median_us: %.2f\n", layerSelect);
        std::printf("db_query_ratio: %.3f\n", layerSelect / bareSelect);
        bare.close();
    } catch (const db::DbError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return 0;
}
