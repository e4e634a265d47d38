#pragma once

#include "updatecontrol.h"
#include "updatelog.h"
#include "updatetransfer.h"

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <thread>

class QTemporaryDir;

namespace update {

// How the update object is configured (creation of the main window).
struct WebUpdateConfig
{
    QString address;        // https://host[/folder]; empty: no update is ever offered
    QString user;           // account of the update server, sent only over TLS
    QString password;
    QString caFile;         // CA certificates of a private server
    QString build;          // the distributor's build: the folder under the address
    QString programDir;     // the installation the updater rewrites
    QString programFile;    // the executable started again after the update
    QString currentVersion; // the running program's version
    QString logFile;        // UPDATE.LOG
};

struct CheckResult
{
    enum Status { NoConnection, NothingOnServer, NoNewVersion, NoFiles, NewVersion };
    Status status = NoConnection;
    UpdateControl control;
};

// How the updater is started: the program hands over and ends.
struct UpdaterLaunch
{
    QString updater;
    QStringList arguments;
    QString workingDir;
};

// The update object: reads the control file from the update server, downloads the package
// beside it into a private folder, verifies it (size, SHA-256, Ed25519 signature with the
// trusted key, a manifest naming the offered version, newer than the running one, for this
// build), unpacks it there and hands it to "orvendo-updater", which swaps the files once the
// program has ended. Transfers run on a worker thread; the object lives on the window thread.
class WebUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *controlFileName = "MOupdate.inf";
    static constexpr const char *updaterName = "orvendo-updater";
    // A file of this name in the program folder marks an installation that the system's
    // package manager looks after (the .deb ships it); programs under /usr count as such too.
    static constexpr const char *packageMarker = ".package-managed";

    explicit WebUpdate(QObject *parent = nullptr);
    ~WebUpdate() override;

    // Throws std::invalid_argument with the reason, in the program's words, when the address
    // is not an https address. A user part inside the address is taken out of it.
    void configure(const WebUpdateConfig &config);
    const WebUpdateConfig &config() const { return m_config; }
    bool configured() const { return !m_config.address.isEmpty(); }

    // The Ed25519 public key (PEM) packages must be signed with; the one compiled in unless
    // replaced (tests and tools). Without a key every package is refused.
    static QByteArray compiledKey();
    void setTrustedKey(const QByteArray &publicKeyPem) { m_trustedKey = publicKeyPem; }

    QUrl controlUrl() const;
    QUrl fileUrl(const QString &name) const;
    bool packageManaged() const { return packageManaged(m_config.programDir); }
    static bool packageManaged(const QString &programDir);
    const UpdateLog &log() const { return m_log; }

    // The new-version check: true only when the control file offers a version newer than the
    // running one; any failure answers false. Waits in a local event loop (painting goes on).
    bool NewVersionCheck();
    CheckResult check();

    // The wizard's steps, asynchronous. checked() answers startCheck(); downloadFinished()
    // answers startDownload() once the package is downloaded, verified and unpacked (ok), or
    // not (cancelled tells a stop by cancel()).
    void startCheck();
    void startDownload(const UpdateControl &control);
    void cancel();
    bool busy() const;

    // After a successful download: puts the package's updater in place, starts it and leaves
    // the rest to it. False (nothing changed in the program folder but the updater) when the
    // updater cannot be started.
    bool launchUpdater();
    void setLauncher(std::function<bool(const UpdaterLaunch &)> launcher);
    // Where the verified package was unpacked; empty when there is none.
    QString stagedFiles() const;

signals:
    void checked(const update::CheckResult &result);
    void downloadProgress(qint64 received, qint64 total);
    void downloadFinished(bool ok, bool cancelled);

private:
    TransferRequest request(const QUrl &url) const;
    CheckResult checkResult(const TransferResult &transfer);
    void signatureArrived(const TransferResult &transfer);
    void packageArrived(const TransferResult &transfer);
    bool verifyAndUnpack(QString *reason);
    void finishDownload(bool ok, bool cancelled, const QString &reason = QString());

    enum class Step { Idle, Checking, Signature, Package, Verifying };

    WebUpdateConfig m_config;
    QByteArray m_trustedKey;
    UpdateLog m_log;
    UpdateTransfer *m_transfer;
    Step m_step = Step::Idle;
    UpdateControl m_offer;
    QByteArray m_signature;
    std::unique_ptr<QTemporaryDir> m_staging;
    bool m_staged = false;
    std::function<bool(const UpdaterLaunch &)> m_launcher;
    std::thread m_verifier; // hashing, checking and unpacking, away from the window thread
};

} // namespace update

Q_DECLARE_METATYPE(update::CheckResult)
