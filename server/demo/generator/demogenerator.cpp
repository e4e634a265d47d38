/*
 * Builds a demo installation: generateDemo checks the options and folders, refuses or removes
 * existing database files, then writeDatabases creates both SQLite files and loads them with
 * journaling off and indexes and triggers dropped, restoring those afterwards and switching to
 * WAL. The data writers run in a fixed order on one DemoContext inside one transaction per
 * database, and writeWaitingOrders runs only once both handles are closed. Ayarlar.ini is then
 * changed by updateIni, which reads it under its lock file, applies each SectionUpdate through
 * setSection and replaces the file in one step. An exception during either stage removes the
 * folder's database files.
 */
#include "demogenerator.h"

#include "bulkinsert.h"
#include "democontext.h"
#include "demopictures.h"

#include "server/src/functions.h"
#include "server/src/schema.h"
#include "server/src/sqlitehandle.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <sqlite3.h>

#include <memory>

namespace server::demo {

namespace {

struct HandleCloser
{
    // sqlite3_close_v2 accepts a null handle, so an empty HandlePtr is destroyed without harm.
    void operator()(sqlite3 *handle) const { sqlite3_close_v2(handle); }
};
using HandlePtr = std::unique_ptr<sqlite3, HandleCloser>;

HandlePtr openForLoad(const QString &path)
{
    sqlite3 *raw = nullptr;
    // Without SQLITE_OPEN_CREATE the file must already exist; createDatabases makes both before
    // they are opened here.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    // Wrapped before rc is checked, because SQLite can return a handle from a failed open and that
    // handle still has to be closed.
    HandlePtr handle(raw);
    if (rc != SQLITE_OK) {
        throw db::DbError(QStringLiteral("Veritabanı dosyası açılamadı: %1 (%2)")
                              .arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    }
    registerServerFunctions(raw);
    // One writer, no journal while loading; the file goes back to WAL at the end.
    exec(raw, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
              "PRAGMA locking_mode = EXCLUSIVE; PRAGMA temp_store = MEMORY; "
              "PRAGMA cache_size = -1000000;");
    return handle;
}

// Indexes and triggers are dropped for the load and made again afterwards: building an index
// once over sorted data is much faster than keeping it up to date row by row.
std::vector<std::string> dropIndexesAndTriggers(sqlite3 *handle)
{
    std::vector<std::string> recreate;
    std::vector<std::string> drops;
    {
        // sql IS NOT NULL leaves out the indexes SQLite makes itself for UNIQUE and PRIMARY KEY
        // constraints, which cannot be dropped; sorting by type puts indexes before triggers, the
        // order they are made again in.
        Statement statement(
            handle,
            QStringLiteral(
                "SELECT type, name, sql FROM sqlite_schema WHERE type IN ('index', 'trigger') "
                "AND sql IS NOT NULL ORDER BY type"));
        while (statement.step()) {
            const QString type = columnValue(statement.get(), 0).toString();
            const QString name = columnValue(statement.get(), 1).toString();
            recreate.push_back(columnValue(statement.get(), 2).toString().toStdString());
            drops.push_back(QStringLiteral("DROP %1 %2;").arg(type.toUpper(), name).toStdString());
        }
    }
    // The drops run after the reading statement is gone, so the schema is not changed while it is
    // still being read.
    for (const std::string &drop : drops)
        exec(handle, drop);
    return recreate;
}

const QStringList &databaseSuffixes()
{
    // The empty suffix stands for the database file itself.
    static const QStringList suffixes = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"),
                                         QStringLiteral("-journal")};
    return suffixes;
}

// The two databases, made and loaded; Ayarlar.ini is the caller's.
DemoSummary writeDatabases(const DemoOptions &options)
{
    const db::ConnectionSettings settings = createDatabases(options.folder);

    DemoSummary summary;
    summary.orderDatabaseFile = settings.orderDatabaseFile;
    summary.erpDatabaseFile = settings.erpDatabaseFile;
    std::vector<DemoAccount> accounts;
    {
        // Both handles live only in this block; leaving it, also by an exception, closes them and
        // drops any uncommitted transaction.
        HandlePtr order = openForLoad(settings.orderDatabaseFile);
        HandlePtr erp = openForLoad(settings.erpDatabaseFile);
        const std::vector<std::string> orderSchema = dropIndexesAndTriggers(order.get());
        const std::vector<std::string> erpSchema = dropIndexesAndTriggers(erp.get());

        // The writers share this context and its seeded random stream, so the order below fixes
        // the data; later ones can read what earlier ones wrote, as writePoints reads TBLCAHAR.
        DemoContext context(order.get(), erp.get(), options.seed);
        exec(order.get(), "BEGIN");
        exec(erp.get(), "BEGIN");
        writeSettings(context);
        writeUsers(context);
        writeCatalogue(context, options.products);
        writeOrdersAndMovements(context);
        writeSearchExtras(context);
        writePreviousOrders(context);
        writeFinanceAndWatchLists(context);
        writeErpDocuments(context);
        const int extraProducts = writeStockMovements(context);
        writeWordCorrections(context);
        writePayments(context);
        writeReportData(context);
        writeStatementDocuments(context);
        writeMessages(context);
        exec(order.get(), "COMMIT");
        exec(erp.get(), "COMMIT");

        // Indexes and triggers are made again after COMMIT, once over the finished data.
        for (const std::string &sql : orderSchema)
            exec(order.get(), sql);
        for (const std::string &sql : erpSchema)
            exec(erp.get(), sql);
        // This special insert asks the full-text table tb_stokarama to rebuild its index from its
        // content.
        exec(order.get(), "INSERT INTO tb_stokarama (tb_stokarama) VALUES ('rebuild');");
        // The statistics are sampled with analysis_limit; NORMAL locking and WAL let other
        // connections use the files once these handles close.
        for (sqlite3 *handle : {order.get(), erp.get()})
            exec(handle, "PRAGMA analysis_limit = 1000; ANALYZE; PRAGMA locking_mode = NORMAL; "
                         "PRAGMA journal_mode = WAL;");

        summary.accounts = int(context.accounts.size());
        summary.representatives = int(context.representatives.size()) + 2;
        summary.products = options.products + extraProducts;
        summary.pictures = context.pictures;
        // The accounts are copied because context ends with this block, before writeWaitingOrders
        // uses them.
        accounts = context.accounts;
    }
    writeWaitingOrders(settings, accounts);
    return summary;
}

// What an ini file already holds and setSection keeps: nothing, the whole section, its keys.
enum class Keep { Nothing, Section, Keys };

// Sets keys of one section in the lines of an ini file, keeping every other line as it is.
void setSection(QList<QByteArray> &lines, const QByteArray &section,
                QList<QPair<QByteArray, QByteArray>> values, Keep keep)
{
    // Find the section, drop the keys we write, and put them right after the section header.
    int header = -1;
    // end stays at the file's end when the section found is the last one.
    int end = int(lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray trimmed = lines.at(i).trimmed();
        if (trimmed.startsWith('[')) {
            if (header >= 0) {
                end = i;
                break;
            }
            // Names compare case-insensitively, and only a line that is exactly the bracketed name
            // after trimming counts.
            if (trimmed.toLower() == '[' + section.toLower() + ']')
                header = i;
        }
    }
    // Keep::Section leaves an existing section exactly as it is.
    if (header >= 0 && keep == Keep::Section)
        return;
    if (header < 0) {
        // A missing section goes at the end, after a blank line unless the file is empty.
        if (!lines.isEmpty())
            lines << QByteArray();
        lines << '[' + section + ']';
        header = int(lines.size()) - 1;
        end = int(lines.size());
    }
    // Backward, so removing line i does not shift lines still to be checked; under Keep::Keys the
    // file's value wins and the key leaves this local copy of values, otherwise the old line goes:
    // [Build] holding FirmaLogo=x keeps x and gets the other three keys.
    for (int i = end - 1; i > header; --i) {
        // The key is the text before the first '=', trimmed and lowercased; a line without '=' is
        // compared whole.
        const QByteArray key = lines.at(i).split('=').first().trimmed().toLower();
        for (int v = 0; v < values.size(); ++v) {
            if (key != values.at(v).first.toLower())
                continue;
            if (keep == Keep::Keys)
                values.removeAt(v);
            else
                lines.removeAt(i);
            break;
        }
    }
    // What remains goes right after the header in the given order, so a rewritten key moves to the
    // top of its section.
    int at = header + 1;
    for (const auto &[name, value] : values)
        lines.insert(at++, name + '=' + value);
}

using SectionValues = QList<QPair<QByteArray, QByteArray>>;

struct SectionUpdate
{
    QByteArray section;
    SectionValues values;
    Keep keep = Keep::Nothing;
};

// Sets keys of sections of an ini file, keeping every other line as it is: read, changed and
// put in place in one atomic step, under the ini's lock file.
void updateIni(const QString &iniFile, const QList<SectionUpdate> &updates)
{
    QLockFile lock(iniFile + QStringLiteral(".lock"));
    // Waits at most 10 seconds; the lock is released when lock goes out of scope, after the write.
    if (!lock.tryLock(10000))
        throw db::DbError(QStringLiteral("Ayar dosyası kilitlenemedi: %1").arg(iniFile));
    QList<QByteArray> lines;
    QFile file(iniFile);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            throw db::DbError(QStringLiteral("Ayar dosyası okunamadı: %1").arg(iniFile));
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            throw db::DbError(QStringLiteral("Ayar dosyası okunamadı: %1").arg(iniFile));
        file.close();
        // A final newline leaves an empty last element, dropped below; each line loses a trailing
        // '\r', and the file is always written back with CRLF endings.
        lines = bytes.split('\n');
        if (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        for (QByteArray &line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
        }
    }
    // Updates apply in turn to the same lines, so each sees what the earlier ones wrote.
    for (const SectionUpdate &update : updates)
        setSection(lines, update.section, update.values, update.keep);
    QByteArray bytes;
    for (const QByteArray &line : std::as_const(lines))
        bytes += line + "\r\n";
    QSaveFile out(iniFile);
    // QSaveFile replaces iniFile only on commit, so a failed write leaves the old file whole.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw db::DbError(QStringLiteral("Ayar dosyası yazılamadı: %1").arg(iniFile));
}

SectionUpdate connectUpdate(const QString &orderFile, const QString &erpFile)
{
    // Keep::Nothing: the three keys are rewritten every time, replacing earlier values.
    return {"Connect",
            {{"Engine", "Embedded"},
             {"OrderDatabase", orderFile.toUtf8()},
             {"ErpDatabase", erpFile.toUtf8()}},
            Keep::Nothing};
}

SectionUpdate terminalUpdate()
{
    // Keep::Section: written only into a file with no [Terminal] section.
    return {"Terminal", {{"GirisSekli", "1"}, {"TerminalNo", "1"}}, Keep::Section};
}

// The demo distributor as printed on the credit-card receipt, with its logo beside the file
// (written here when missing). What an installation set is kept.
SectionUpdate buildUpdate(const QString &iniFile)
{
    // The logo is written before updateIni takes the lock, and an existing one is never replaced.
    const QString logo = QFileInfo(iniFile).dir().filePath(QStringLiteral("firma-logo.svg"));
    if (!QFileInfo::exists(logo)) {
        QSaveFile file(logo);
        const QByteArray svg = demoLogoSvg();
        if (!file.open(QIODevice::WriteOnly) || file.write(svg) != svg.size() || !file.commit())
            throw db::DbError(QStringLiteral("Logo dosyası yazılamadı: %1").arg(logo));
    }
    // Keep::Keys: each key is added only where the section lacks it.
    return {"Build",
            {{"FirmaUnvan", QStringLiteral("KESTRAVA OTOMOTİV").toUtf8()},
             {"FirmaAdres", QStringLiteral("Atatürk Sanayi Sitesi 4. Cadde No: 12, "
                                           "34490 Başakşehir / İSTANBUL")
                                .toUtf8()},
             {"FirmaTelefon", "0212 555 01 23"},
             {"FirmaLogo", "firma-logo.svg"}},
            Keep::Keys};
}

} // namespace

// Absolute paths of the files that exist, each database file before its -wal, -shm and -journal
// files.
QStringList databaseFilesIn(const QString &folder)
{
    const QDir dir(folder);
    QStringList files;
    for (const QString &name : {orderDatabaseFileName(), erpDatabaseFileName()}) {
        for (const QString &suffix : databaseSuffixes()) {
            const QString file = dir.absoluteFilePath(name + suffix);
            if (QFileInfo::exists(file))
                files << file;
        }
    }
    return files;
}

DemoSummary generateDemo(const DemoOptions &options)
{
    // Checked before any folder or file is touched.
    if (options.products < 1)
        throw db::DbError(QStringLiteral("Ürün sayısı en az 1 olmalıdır."));
    const QString iniFolder = options.iniFolder.isEmpty() ? options.folder : options.iniFolder;
    for (const QString &folder : {options.folder, iniFolder}) {
        if (!QDir().mkpath(folder))
            throw db::DbError(QStringLiteral("Klasör oluşturulamadı: %1").arg(folder));
    }
    const QStringList existing = databaseFilesIn(options.folder);
    // The refusal comes before anything is removed and names every file found.
    if (!existing.isEmpty() && !options.replaceDatabases) {
        throw db::DbError(
            QStringLiteral("Klasörde veritabanı dosyaları var; hiçbiri değiştirilmedi:\n%1")
                .arg(existing.join(QLatin1Char('\n'))));
    }
    // A removal that fails stops the run, with the files removed before it already gone.
    for (const QString &file : existing) {
        if (!QFile::remove(file))
            throw db::DbError(QStringLiteral("Eski veritabanı dosyası silinemedi: %1").arg(file));
    }

    // Any exception from here on removes the folder's database files, even when only the ini write
    // failed; the ini and the logo stay.
    try {
        DemoSummary summary = writeDatabases(options);
        const QDir ini(iniFolder);
        summary.iniFile = ini.absoluteFilePath(QStringLiteral("Ayarlar.ini"));
        // The ini stores the database paths relative to its own folder.
        writeDemoIni(summary.iniFile, ini.relativeFilePath(summary.orderDatabaseFile),
                     ini.relativeFilePath(summary.erpDatabaseFile));
        return summary;
    } catch (...) {
        // What this run made goes again: a half-made demo must not pass for a database.
        for (const QString &file : databaseFilesIn(options.folder))
            QFile::remove(file);
        throw;
    }
}

void writeConnectSection(const QString &iniFile, const QString &orderFile, const QString &erpFile)
{
    // Each of these three takes the lock and writes the file on its own.
    updateIni(iniFile, {connectUpdate(orderFile, erpFile)});
}

void writeTerminalSection(const QString &iniFile)
{
    updateIni(iniFile, {terminalUpdate()});
}

void writeBuildSection(const QString &iniFile)
{
    updateIni(iniFile, {buildUpdate(iniFile)});
}

void writeDemoIni(const QString &iniFile, const QString &orderFile, const QString &erpFile)
{
    // One lock, one read and one replacement for all three sections, applied as Connect, Terminal,
    // Build.
    updateIni(iniFile,
              {connectUpdate(orderFile, erpFile), terminalUpdate(), buildUpdate(iniFile)});
}

} // namespace server::demo
