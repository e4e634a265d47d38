// orvendo-config: writes the connection settings of an installation into Ayarlar.ini.

#include "connectwriter.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvendo-config"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Ayarlar.ini dosyasının Connect bölümünü yazar; değerler programın çözdüğü biçimde "
        "şifrelenir."));
    parser.addHelpOption();
    const QCommandLineOption dir(QStringLiteral("dir"),
                                 QStringLiteral("Programın klasörü (varsayılan: bu aracın klasörü)."),
                                 QStringLiteral("klasör"));
    const QCommandLineOption engine(QStringLiteral("engine"),
                                    QStringLiteral("Bağlantı türü: SqlServer ya da Embedded."),
                                    QStringLiteral("tür"));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("SQL Server adresi (sunucu ya da sunucu\\örnek)."),
                                  QStringLiteral("adres"));
    const QCommandLineOption localHost(QStringLiteral("local-host"),
                                       QStringLiteral("\"Local\" işaretliyken kullanılan adres."),
                                       QStringLiteral("adres"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("SQL Server portu."),
                                  QStringLiteral("port"));
    const QCommandLineOption defaultPort(QStringLiteral("default-port"),
                                         QStringLiteral("Port yazılmadığında kullanılan port."),
                                         QStringLiteral("port"));
    const QCommandLineOption orderDb(QStringLiteral("order-database"),
                                     QStringLiteral("Gömülü sipariş veritabanı dosyası."),
                                     QStringLiteral("dosya"));
    const QCommandLineOption erpDb(QStringLiteral("erp-database"),
                                   QStringLiteral("Gömülü ERP veritabanı dosyası."),
                                   QStringLiteral("dosya"));
    const QCommandLineOption driver(QStringLiteral("odbc-driver"),
                                    QStringLiteral("ODBC sürücüsünün adı."), QStringLiteral("ad"));
    const QCommandLineOption user(QStringLiteral("user"),
                                  QStringLiteral("Veritabanı kullanıcı adı."), QStringLiteral("ad"));
    const QCommandLineOption passwordStdin(
        QStringLiteral("password-stdin"),
        QStringLiteral("Veritabanı şifresini standart girdiden (ilk satır) okur."));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Sipariş veritabanının adı."),
                                      QStringLiteral("ad"));
    const QCommandLineOption programKey(QStringLiteral("program-key"),
                                        QStringLiteral("Program anahtarı (20 karakter)."),
                                        QStringLiteral("anahtar"));
    const QCommandLineOption show(QStringLiteral("show"),
                                  QStringLiteral("Yazılı değerleri (şifre gizli) gösterir."));
    parser.addOptions({dir, engine, host, localHost, port, defaultPort, orderDb, erpDb, driver,
                       user, passwordStdin, database, programKey, show});
    parser.process(app);

    const QString programDir = parser.isSet(dir) ? QDir(parser.value(dir)).absolutePath()
                                                 : QCoreApplication::applicationDirPath();
    ConnectValues values;
    auto take = [&parser](const QCommandLineOption &option, std::optional<QString> &target) {
        if (parser.isSet(option))
            target = parser.value(option);
    };
    take(engine, values.engine);
    take(host, values.host);
    take(localHost, values.localHost);
    take(port, values.port);
    take(defaultPort, values.defaultPort);
    take(orderDb, values.orderDatabase);
    take(erpDb, values.erpDatabase);
    take(driver, values.odbcDriver);
    take(user, values.user);
    take(database, values.database);
    take(programKey, values.programKey);
    if (parser.isSet(passwordStdin)) {
        std::string line;
        std::getline(std::cin, line);
        values.password = QString::fromStdString(line);
    }

    ConnectWriter writer(programDir);
    QString error;
    if (!writer.write(values, &error)) {
        std::fprintf(stderr, "orvendo-config: %s\n", error.toUtf8().constData());
        return 2;
    }
    if (parser.isSet(show))
        std::printf("%s\n", writer.describe().toUtf8().constData());
    return 0;
}
