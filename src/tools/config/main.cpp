// orvendo-config: writes the connection settings and the terminal identity of an installation
// into Ayarlar.ini.

#include "connectwriter.h"

#include "core/login/terminalkimlik.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
// The options that set one value each.
struct ValueOption
{
    const char *name;
    const char *description;
    const char *valueName;
    // A pointer to a member of ConnectValues, so one loop can both register the option and copy
    // its value into the matching field; an option not given leaves its field empty, and the
    // writer then keeps the value already in the file.
    std::optional<QString> ConnectValues::*value;
};

// The two passwords are not in this table: they can only come from standard input, through
// --password-stdin and --update-password-stdin, never as a command-line value.
const ValueOption valueOptions[] = {
    {"engine", "Bağlantı türü: SqlServer ya da Embedded.", "tür", &ConnectValues::engine},
    {"host", "SQL Server adresi (sunucu ya da sunucu\\örnek).", "adres", &ConnectValues::host},
    {"local-host", "\"Local\" işaretliyken kullanılan adres.", "adres", &ConnectValues::localHost},
    {"port", "SQL Server portu.", "port", &ConnectValues::port},
    {"default-port", "Port yazılmadığında kullanılan port.", "port", &ConnectValues::defaultPort},
    {"order-database", "Gömülü sipariş veritabanı dosyası.", "dosya",
     &ConnectValues::orderDatabase},
    {"erp-database", "Gömülü ERP veritabanı dosyası.", "dosya", &ConnectValues::erpDatabase},
    {"odbc-driver", "ODBC sürücüsünün adı.", "ad", &ConnectValues::odbcDriver},
    {"encryption", "SQL Server bağlantısının şifrelenmesi: off, request ya da require.", "düzey",
     &ConnectValues::encryption},
    {"ca-file", "Sunucu sertifikasını imzalayan CA sertifikası (PEM); verilirse sertifika "
                "denetlenir.",
     "dosya", &ConnectValues::caFile},
    {"user", "Veritabanı kullanıcı adı.", "ad", &ConnectValues::user},
    {"database", "Sipariş veritabanının adı.", "ad", &ConnectValues::database},
    {"program-key", "Program anahtarı (20 karakter).", "anahtar", &ConnectValues::programKey},
    {"update-address", "Güncelleme sunucusunun https adresi.", "adres",
     &ConnectValues::updateAddress},
    {"update-user", "Güncelleme sunucusunun kullanıcı adı.", "ad", &ConnectValues::updateUser},
    {"update-ca-file", "Özel sunucunun CA sertifikaları (PEM).", "dosya",
     &ConnectValues::updateCaFile},
};
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvendo-config"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Ayarlar.ini dosyasının Connect bölümünü yazar; değerler programın çözdüğü biçimde "
        "şifrelenir."));
    parser.addHelpOption();
    const QCommandLineOption dir(
        QStringLiteral("dir"), QStringLiteral("Programın klasörü (varsayılan: bu aracın klasörü)."),
        QStringLiteral("klasör"));
    const QCommandLineOption passwordStdin(
        QStringLiteral("password-stdin"),
        QStringLiteral("Veritabanı şifresini standart girdiden (ilk satır) okur."));
    const QCommandLineOption show(QStringLiteral("show"),
                                  QStringLiteral("Yazılı değerleri (şifre gizli) gösterir."));
    const QCommandLineOption loginMode(
        QStringLiteral("login-mode"),
        QStringLiteral("Giriş şekli: 0 ya da plasiyer, 1 ya da musteri ([Terminal] GirisSekli)."),
        QStringLiteral("şekil"));
    const QCommandLineOption terminal(
        QStringLiteral("terminal"),
        QStringLiteral("Müşteri terminalinin numarası, 1-12 ([Terminal] TerminalNo)."),
        QStringLiteral("no"));
    const QCommandLineOption updatePasswordStdin(
        QStringLiteral("update-password-stdin"),
        QStringLiteral("Güncelleme şifresini standart girdiden okur (--password-stdin de "
                       "verildiyse ikinci satır)."));
    // The options built without a value name (password-stdin, update-password-stdin, show) are
    // plain flags; the others take one value each.
    parser.addOptions({dir, passwordStdin, updatePasswordStdin, show, loginMode, terminal});
    for (const ValueOption &option : valueOptions) {
        parser.addOption(QCommandLineOption(QLatin1String(option.name),
                                            QString::fromUtf8(option.description),
                                            QString::fromUtf8(option.valueName)));
    }
    // process() handles --help and rejects unknown options or missing values before anything below
    // runs.
    parser.process(app);

    // A relative --dir is made absolute against the current working folder; without --dir the
    // folder of this executable is used.
    const QString programDir = parser.isSet(dir) ? QDir(parser.value(dir)).absolutePath()
                                                 : QCoreApplication::applicationDirPath();
    ConnectValues values;
    for (const ValueOption &option : valueOptions) {
        if (parser.isSet(QLatin1String(option.name)))
            values.*option.value = parser.value(QLatin1String(option.name));
    }
    // The database password is read before the update password, so when both flags are given the
    // first input line is the database password and the second the update password. At end of
    // input the line stays empty, and the field is then set to an empty string rather than left
    // unset.
    if (parser.isSet(passwordStdin)) {
        std::string line;
        std::getline(std::cin, line);
        values.password = QString::fromStdString(line);
    }
    if (parser.isSet(updatePasswordStdin)) {
        std::string line;
        std::getline(std::cin, line);
        values.updatePassword = QString::fromStdString(line);
    }

    // The terminal identity is checked before anything is written.
    const QString iniFile = QDir(programDir).filePath(QStringLiteral("Ayarlar.ini"));
    const bool terminalGiven = parser.isSet(loginMode) || parser.isSet(terminal);
    // The identity starts from what the file holds now, and ayristir works on that copy; for
    // whichever of --login-mode and --terminal was not given, an empty string is passed.
    TerminalKimlik kimlik = TerminalKimlik::oku(iniFile);
    QString error;
    // A parse error or a failed validity check exits with 2 before ConnectWriter is made, so a bad
    // identity leaves Ayarlar.ini untouched.
    if (terminalGiven &&
        (!TerminalKimlik::ayristir(parser.isSet(loginMode) ? parser.value(loginMode) : QString(),
                                   parser.isSet(terminal) ? parser.value(terminal) : QString(),
                                   &kimlik, &error) ||
         !kimlik.gecerli(&error))) {
        std::fprintf(stderr, "orvendo-config: %s\n", error.toUtf8().constData());
        return 2;
    }

    // Everything given goes into the file in one atomic write.
    QList<IniDegeri> terminalValues;
    // Both Terminal keys are written, as numbers, only when at least one of the two options was
    // given; they go in the same write as the connection values.
    if (terminalGiven) {
        terminalValues = {
            {QStringLiteral("Terminal"), QStringLiteral("GirisSekli"),
             QString::number(kimlik.GirisSekli)},
            {QStringLiteral("Terminal"), QStringLiteral("TerminalNo"),
             QString::number(kimlik.TerminalNo)}};
    }
    ConnectWriter writer(programDir);
    // Exit code 2 covers both bad input and a file that could not be written; error holds the
    // message either way.
    if (!writer.write(values, &error, terminalValues)) {
        std::fprintf(stderr, "orvendo-config: %s\n", error.toUtf8().constData());
        return 2;
    }
    // --show prints only after a successful write and reads the identity back from the file, so
    // the output shows what was actually stored.
    if (parser.isSet(show)) {
        const TerminalKimlik written = TerminalKimlik::oku(iniFile);
        std::printf("%s\n[Terminal] GirisSekli=%d\n[Terminal] TerminalNo=%d\n",
                    writer.describe().toUtf8().constData(), written.GirisSekli, written.TerminalNo);
    }
    return 0;
}
