// The Debian package made from this build: what it holds, what it depends on, lintian's verdict,
// and the installed program started by an unprivileged user, who finds the settings and the demo
// database in the user's data folder while the program folder stays as installed.

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobodyUid = 65534;
constexpr gid_t nogroupGid = 65534;

// Reads the build folder, which holds CPackConfig.cmake. If the variable is unset this is an empty
// string, the config path becomes a bare file name, and initTestCase fails on the existence check
// with that path in its message.
QString binaryDir()
{
    return qEnvironmentVariable("ORVENDO_BINARY_DIR");
}

// Outcome of one external command; output holds stdout and stderr merged in the order they were
// written.
struct Run
{
    // Stays -1 when the command timed out or ended abnormally, so any check for 0 fails in those
    // cases.
    int exitCode = -1;
    QByteArray output;
};

// Runs a program to its end, up to timeoutMs: five minutes by default, which covers a full cpack
// or lintian run.
Run run(const QString &program, const QStringList &arguments, int timeoutMs = 300000)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    Run result;
    // On timeout the child is killed and then waited for, so it does not outlive the test.
    // Whatever it printed is kept behind the "timed out: " prefix for the failure message.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        result.output = "timed out: " + process.readAll();
        return result;
    }
    result.output = process.readAll();
    // After a crash exitCode() has no meaning, so only a normal exit replaces the -1.
    if (process.exitStatus() == QProcess::NormalExit)
        result.exitCode = process.exitCode();
    return result;
}

// Every file and folder below dir with its size and modification time, to see any change.
QStringList snapshot(const QString &dir)
{
    QStringList entries;
    // Hidden and System are included so dot-files and special files written by the program also
    // show up, and NoDotAndDotDot keeps the entries for the folder itself and its parent out.
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Each entry is "relative-path size mtime-in-ms", so a file rewritten with the same size
        // still differs by its time, and a new or removed file adds or drops a line.
        entries << QStringLiteral("%1 %2 %3")
                       .arg(QDir(dir).relativeFilePath(info.filePath()))
                       .arg(info.size())
                       .arg(info.lastModified().toMSecsSinceEpoch());
    }
    // Sorted because the iterator's order is not fixed, so two snapshots compare equal exactly
    // when their entries match.
    entries.sort();
    return entries;
}

// Lets an unprivileged user reach the path (QTemporaryDir makes its folders private).
bool openToAll(const QString &path)
{
    // 0755: the owner keeps full rights, everyone else may read and enter. A failed chmod returns
    // false, and the callers' QVERIFY stops the test.
    return ::chmod(QFile::encodeName(path).constData(), 0755) == 0;
}

} // namespace

// initTestCase builds and unpacks the package once. The other slots all read m_deb and m_root from
// it, and QtTest skips them when initTestCase fails.
class tst_Package : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void contents();
    void dependencies();
    void lintianFindsNoError();
    void installedProgramWritesOnlyTheUsersFolder();

private:
    QTemporaryDir m_scratch;
    QString m_deb;
    QString m_root;
};

void tst_Package::initTestCase()
{
    QVERIFY(m_scratch.isValid());
    // The scratch folder must be reachable because the unprivileged run later starts the launcher
    // from inside it.
    QVERIFY(openToAll(m_scratch.path()));
    const QString config = QDir(binaryDir()).filePath(QStringLiteral("CPackConfig.cmake"));
    QVERIFY2(QFile::exists(config), qPrintable(config));
    const QString out = m_scratch.filePath(QStringLiteral("out"));
    // cpack builds only the DEB generator from the existing build's config, writing into the
    // scratch folder rather than the build tree.
    const Run cpack =
        run(QStringLiteral("cpack"), {QStringLiteral("--config"), config, QStringLiteral("-G"),
                                      QStringLiteral("DEB"), QStringLiteral("-B"), out});
    QVERIFY2(cpack.exitCode == 0, cpack.output.constData());
    const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
    // Exactly one .deb is expected; with none or several, the test cannot know which file to
    // inspect.
    QCOMPARE(debs.size(), 1);
    m_deb = QDir(out).filePath(debs.first());
    QVERIFY2(m_deb.endsWith(QLatin1String("_amd64.deb")) || m_deb.endsWith(QLatin1String(".deb")),
             qPrintable(m_deb));

    m_root = m_scratch.filePath(QStringLiteral("root"));
    // dpkg-deb -x only unpacks the files, without running package scripts or needing root, so
    // m_root holds the tree as it would lie under the file-system root.
    const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_root});
    QVERIFY2(unpack.exitCode == 0, unpack.output.constData());
    // Opened like the scratch folder so the unprivileged user can walk down to usr/bin and
    // usr/lib.
    QVERIFY(openToAll(m_root));
}

void tst_Package::contents()
{
    const QDir root(m_root);
    // The three programs must be regular executable files, and nm must report no symbols for each
    // of them.
    for (const char *file : {"usr/lib/orvendo/orvendo", "usr/lib/orvendo/orvendo-config",
                             "usr/lib/orvendo/orvendo-demo"}) {
        const QFileInfo info(root.filePath(QLatin1String(file)));
        QVERIFY2(info.isFile() && info.isExecutable(), file);
        // Stripped: no symbol table left.
        const Run nm = run(QStringLiteral("nm"), {info.filePath()});
        QVERIFY2(nm.output.contains("no symbols"), file);
    }
    for (const char *file : {"usr/lib/orvendo/modules/orvendo-sound.so",
                             "usr/lib/orvendo/modules/orvendo-keychain.so"}) {
        QVERIFY2(QFileInfo(root.filePath(QLatin1String(file))).isFile(), file);
    }
    const QFileInfo launcher(root.filePath(QStringLiteral("usr/bin/orvendo")));
    QVERIFY(launcher.isSymLink());
    // symLinkTarget gives an absolute path, resolving a relative link against the link's own
    // folder. The comparison with a path under m_root therefore passes only for a relative link.
    QCOMPARE(launcher.symLinkTarget(), root.filePath(QStringLiteral("usr/lib/orvendo/orvendo")));
    // No file of the package may sit under /opt.
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("opt"))));

    QFile desktop(root.filePath(QStringLiteral("usr/share/applications/orvendo.desktop")));
    QVERIFY(desktop.open(QIODevice::ReadOnly));
    const QByteArray entry = desktop.readAll();
    // The trailing newlines make each key a whole line, so a longer value such as "Name=Orvendo
    // Pro" would not match. The Comment line is matched only by its start.
    for (const char *line : {"Name=Orvendo\n", "Exec=orvendo\n", "Icon=orvendo\n",
                             "Categories=Office;\n", "Comment=Yedek parça"}) {
        QVERIFY2(entry.contains(line), line);
    }
    for (const char *file :
         {"usr/share/icons/hicolor/scalable/apps/orvendo.svg", "usr/share/doc/orvendo/copyright",
          "usr/share/doc/orvendo/changelog.gz", "usr/share/man/man1/orvendo.1.gz"}) {
        // size() is 0 both for a missing and for an empty file, so one check catches both.
        QVERIFY2(QFileInfo(root.filePath(QLatin1String(file))).size() > 0, file);
    }
    // Nothing the program writes comes with the package.
    QVERIFY(!QFileInfo::exists(root.filePath(QStringLiteral("usr/lib/orvendo/Ayarlar.ini"))));
}

void tst_Package::dependencies()
{
    // -f with a field name prints only the Depends field of the control data.
    const Run depends =
        run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, QStringLiteral("Depends")});
    QCOMPARE(depends.exitCode, 0);
    // From dpkg-shlibdeps (for the modules too), and by hand what Qt loads at run time and the
    // libraries the program opens when it first uses them.
    for (const char *package :
         {"libqt6widgets6", "libqt6sql6 ", "libsqlite3-0", "libqt6keychain1", "libqt6sql6-sqlite",
          "libqt6sql6-odbc", "tdsodbc", "qt6-translations-l10n", "libcurl4", "libodbc2",
          "libarchive13", "libxlsxwriter4"}) {
        // A substring match, so version constraints written after a package name do not affect the
        // check.
        QVERIFY2(depends.output.contains(package), depends.output.constData());
    }
}

void tst_Package::lintianFindsNoError()
{
    // QFAIL rather than a skip: a machine without lintian fails this test.
    if (QStandardPaths::findExecutable(QStringLiteral("lintian")).isEmpty())
        QFAIL("lintian is not installed (scripts/deps installs it)");
    // With --fail-on error, lintian exits non-zero only for error tags; warnings are printed by
    // the qInfo below but allowed.
    const Run lintian = run(QStringLiteral("lintian"),
                            {QStringLiteral("--fail-on"), QStringLiteral("error"), m_deb});
    qInfo("lintian:\n%s", lintian.output.constData());
    QVERIFY2(lintian.exitCode == 0, lintian.output.constData());
    // Error tags are printed as lines starting with "E: ", so the output is scanned both at its
    // start and after every newline.
    QVERIFY(!lintian.output.contains("\nE: ") && !lintian.output.startsWith("E: "));
}

void tst_Package::installedProgramWritesOnlyTheUsersFolder()
{
    const QString programDir = QDir(m_root).filePath(QStringLiteral("usr/lib/orvendo"));
    const QString home = m_scratch.filePath(QStringLiteral("home"));
    // A private runtime folder owned by the running user, as on a logged-in session.
    const QString runtime = m_scratch.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(home) && QDir().mkpath(runtime));

    const bool root = ::geteuid() == 0;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // With both XDG variables removed, data falls back to $HOME/.local/share, the folder checked
    // below.
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ORVENDO_MESSAGES_TO_STDERR"), QStringLiteral("1"));
    program.setProcessEnvironment(env);
    // Any file the program writes relative to its working folder lands in home, not in the program
    // folder.
    program.setWorkingDirectory(home);
    const QString launcher = QDir(m_root).filePath(QStringLiteral("usr/bin/orvendo"));
    if (root) {
        // As root every folder is writable: the program runs as nobody, as a user would.
        for (const QString &dir : {home, runtime}) {
            // Both folders are handed to nobody and made private to it, as a user's own home would
            // be.
            QVERIFY(::chown(QFile::encodeName(dir).constData(), nobodyUid, nogroupGid) == 0);
            QVERIFY(::chmod(QFile::encodeName(dir).constData(), 0700) == 0);
        }
        // setpriv changes the real and effective user and group ids and drops root's supplementary
        // groups, so the program keeps no root rights.
        program.start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=%1").arg(nobodyUid),
                       QStringLiteral("--regid=%1").arg(nogroupGid),
                       QStringLiteral("--clear-groups"), QStringLiteral("--"), launcher});
    } else {
        // Without root, write permission is removed from the whole program folder, so a write
        // attempt there fails instead of changing the tree. The snapshot comparison still applies.
        const Run readOnly =
            run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("a-w"), programDir});
        QCOMPARE(readOnly.exitCode, 0);
        program.start(launcher, {});
    }
    const QStringList before = snapshot(programDir);
    QVERIFY(program.waitForStarted());
    // Collects stdout across the retries of the wait below. The wait ends on the marker or on an
    // early exit, and up to three minutes are allowed for the first start.
    QByteArray output;
    // "shown": the first window (the login) is on the screen, the first start done.
    QTRY_VERIFY_WITH_TIMEOUT(
        (output += program.readAllStandardOutput()).contains("orvendo: shown") ||
            program.state() == QProcess::NotRunning,
        180000);
    const QByteArray errors = program.readAllStandardError();
    // Only the first start matters, so the program is killed, then reaped before the folders are
    // inspected.
    program.kill();
    program.waitForFinished();
    // If the program exited without the marker, its stdout and stderr together form the failure
    // message.
    QVERIFY2(output.contains("orvendo: shown"), (output + errors).constData());

    // The user's data folder under home must now hold the settings file and both databases.
    const QDir data(QDir(home).filePath(QStringLiteral(".local/share/Orvendo")));
    QVERIFY2(data.exists(QStringLiteral("Ayarlar.ini")), qPrintable(snapshot(home).join('\n')));
    QVERIFY2(data.exists(QStringLiteral("veri/siparis.db")),
             qPrintable(snapshot(home).join('\n')));
    QVERIFY(data.exists(QStringLiteral("veri/erp.db")));
    // The program folder must match the snapshot taken before the run: no file added, removed,
    // resized or touched.
    QCOMPARE(snapshot(programDir), before);
    // Write permission is given back so QTemporaryDir can delete the tree when the test object is
    // destroyed.
    if (!root)
        run(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), programDir});
}

QTEST_GUILESS_MAIN(tst_Package)
#include "tst_package.moc"
