/*
 * Drives an in-place program update. It checks the server's control file, downloads a signature
 * and then a package into a temporary folder inside the installation, verifies and unpacks the
 * package on a helper thread, and launches the separate updater. One UpdateTransfer serves every
 * download, and m_step records which request is in flight, so its single finished handler routes
 * the result to checked, signatureArrived or packageArrived. The calls must come in order:
 * configure, then a check, then startDownload with the control it returned, and launchUpdater only
 * after downloadFinished reports success.
 */
#include "webupdate.h"

#include "updatepackage.h"
#include "updatesignature.h"
#include "updateversion.h"

#include "orvendo_update_key.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <stdexcept>

namespace update {

namespace {

constexpr qint64 maxControlSize = 64 * 1024;
constexpr qint64 maxSignatureSize = 1024;

QString addressForLog(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

QString updaterFileName()
{
#ifdef Q_OS_WIN
    return QLatin1String(WebUpdate::updaterName) + QStringLiteral(".exe");
#else
    return QLatin1String(WebUpdate::updaterName);
#endif
}

// Copies a file next to the destination and renames it over it, so the destination is either
// the old or the new file.
bool replaceFile(const QString &source, const QString &destination)
{
    // QFile::copy will not overwrite, so a temporary left by an earlier attempt is removed first.
    // Owner read, write and execute are added so the copy can run as a program. If the rename
    // fails, the temporary is deleted and the destination is left untouched.
    const QString temporary = destination + QStringLiteral(".yeni");
    QFile::remove(temporary);
    if (!QFile::copy(source, temporary))
        return false;
    QFile::setPermissions(temporary, QFile::permissions(source) | QFile::ReadOwner
                                         | QFile::WriteOwner | QFile::ExeOwner);
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(),
                            QFile::encodeName(destination).toStdString(), error);
    if (error) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

bool startDetached(const UpdaterLaunch &launch)
{
    return QProcess::startDetached(launch.updater, launch.arguments, launch.workingDir);
}

} // namespace

WebUpdate::WebUpdate(QObject *parent)
    : QObject(parent)
    , m_trustedKey(compiledKey())
    , m_transfer(new UpdateTransfer(this))
    , m_launcher(startDetached)
{
    setObjectName(QStringLiteral("WebUpdate"));
    qRegisterMetaType<update::CheckResult>();
    // When the server sends no length, package progress uses the offered size as its total.
    // Progress from the check and signature requests is not shown.
    connect(m_transfer, &UpdateTransfer::progress, this, [this](qint64 received, qint64 total) {
        if (m_step == Step::Package)
            emit downloadProgress(received, total > 0 ? total : m_offer.size);
    });
    connect(m_transfer, &UpdateTransfer::finished, this, [this](const TransferResult &result) {
        // The step is reset to Idle before dispatching, so busy() is false inside the handlers.
        // signatureArrived can then start the package request, and listeners of checked or
        // downloadFinished can start new work.
        const Step step = m_step;
        m_step = Step::Idle;
        if (step == Step::Checking)
            emit checked(checkResult(result));
        else if (step == Step::Signature)
            signatureArrived(result);
        else if (step == Step::Package)
            packageArrived(result);
    });
}

WebUpdate::~WebUpdate()
{
    if (m_verifier.joinable())
        m_verifier.join();
}

QByteArray WebUpdate::compiledKey()
{
    return QByteArray(ORVENDO_UPDATE_PUBLIC_KEY_PEM);
}

// Credentials written into the address move into user and password unless those are already set.
// The address is then kept without them and without trailing slashes, and the log is built with
// those user-info texts and the password. An address that is not a valid https URL with a host is
// cleared before std::invalid_argument is thrown.
void WebUpdate::configure(const WebUpdateConfig &config)
{
    m_config = config;
    m_config.address = config.address.trimmed();
    if (!m_config.address.isEmpty()) {
        QUrl url(m_config.address, QUrl::StrictMode);
        if (!url.userName().isEmpty() && m_config.user.isEmpty()) {
            m_config.user = url.userName();
            m_config.password = url.password();
        }
        const QStringList secrets{url.password(), url.userInfo()};
        url.setUserInfo(QString());
        m_config.address = url.toString();
        while (m_config.address.endsWith(QLatin1Char('/')))
            m_config.address.chop(1);
        m_log = UpdateLog(config.logFile, secrets + QStringList{m_config.password});
        if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty()) {
            const QString shown = url.isValid() ? m_config.address : QStringLiteral("?");
            m_config.address.clear();
            throw std::invalid_argument(
                QStringLiteral("Güncelleme adresi https:// ile başlamalı: %1")
                    .arg(shown)
                    .toStdString());
        }
    } else {
        m_log = UpdateLog(config.logFile, {m_config.password});
    }
}

QUrl WebUpdate::fileUrl(const QString &name) const
{
    return QUrl(m_config.address + QLatin1Char('/') + m_config.build + QLatin1Char('/') + name);
}

QUrl WebUpdate::controlUrl() const
{
    return fileUrl(QLatin1String(controlFileName));
}

// A program folder that resolves under /usr/ or holds the marker file counts as package-managed,
// and startDownload then refuses to download.
bool WebUpdate::packageManaged(const QString &programDir)
{
    const QString folder = QFileInfo(programDir).canonicalFilePath();
    return folder.startsWith(QStringLiteral("/usr/"))
           || QFileInfo::exists(QDir(programDir).filePath(QLatin1String(packageMarker)));
}

TransferRequest WebUpdate::request(const QUrl &url) const
{
    TransferRequest r;
    r.url = url;
    r.user = m_config.user;
    r.password = m_config.password;
    r.caFile = m_config.caFile;
    return r;
}

// Every failed transfer other than NotFound, Cancelled included, is reported as NoConnection. A
// control file that offers an equal or older version is NoNewVersion even if it lists a package.
CheckResult WebUpdate::checkResult(const TransferResult &transfer)
{
    CheckResult result;
    if (!transfer.ok()) {
        result.status = transfer.outcome == TransferResult::NotFound ? CheckResult::NothingOnServer
                                                                    : CheckResult::NoConnection;
        m_log.write(QStringLiteral("Denetim: %1: %2")
                        .arg(addressForLog(controlUrl()), transfer.error));
        return result;
    }
    QString error;
    const std::optional<UpdateControl> control = UpdateControl::parse(transfer.data, &error);
    if (!control) {
        result.status = CheckResult::NothingOnServer;
        m_log.write(QStringLiteral("Denetim dosyası okunamadı: %1").arg(error));
        return result;
    }
    result.control = *control;
    if (!isNewer(control->version, m_config.currentVersion))
        result.status = CheckResult::NoNewVersion;
    else if (!control->hasPackage())
        result.status = CheckResult::NoFiles;
    else
        result.status = CheckResult::NewVersion;
    m_log.write(QStringLiteral("Denetim: sunucuda %1, çalışan %2")
                    .arg(control->version, m_config.currentVersion));
    return result;
}

// Blocks in run's local event loop until the answer arrives. When not configured or busy, it
// returns a default CheckResult without contacting the server.
CheckResult WebUpdate::check()
{
    if (!configured() || busy())
        return {};
    TransferRequest r = request(controlUrl());
    r.maxBytes = maxControlSize;
    return checkResult(m_transfer->run(r));
}

bool WebUpdate::NewVersionCheck()
{
    // A new version that has no files to install is nothing to offer either.
    return configured() && check().status == CheckResult::NewVersion;
}

bool WebUpdate::busy() const
{
    return m_step != Step::Idle || m_transfer->running();
}

void WebUpdate::startCheck()
{
    if (busy())
        return;
    // The empty result is queued rather than emitted at once, so checked always reaches the caller
    // after startCheck has returned.
    if (!configured()) {
        QMetaObject::invokeMethod(
            this, [this] { emit checked(CheckResult{}); }, Qt::QueuedConnection);
        return;
    }
    TransferRequest r = request(controlUrl());
    r.maxBytes = maxControlSize;
    m_step = Step::Checking;
    m_transfer->start(r);
}

void WebUpdate::startDownload(const UpdateControl &control)
{
    if (busy())
        return;
    // The earlier staging folder is deleted before anything else, so a refused or failed start
    // never leaves an old package marked as staged.
    m_offer = control;
    m_staged = false;
    m_staging.reset();
    if (!control.hasPackage() || packageManaged()) {
        finishDownload(false, false, QStringLiteral("indirilecek paket yok"));
        return;
    }
    // A private folder inside the installation, so that the updater only renames.
    m_staging = std::make_unique<QTemporaryDir>(
        QDir(m_config.programDir).filePath(QStringLiteral(".guncelleme-XXXXXX")));
    if (!m_staging->isValid()) {
        finishDownload(false, false,
                       QStringLiteral("geçici klasör açılamadı: %1").arg(m_config.programDir));
        return;
    }
    m_log.write(QStringLiteral("İndirme: %1").arg(addressForLog(fileUrl(control.package))));
    // The signature is fetched first under a 1024-byte cap; the package request follows only once
    // it has arrived.
    TransferRequest r = request(fileUrl(control.signature));
    r.maxBytes = maxSignatureSize;
    m_step = Step::Signature;
    m_transfer->start(r);
}

void WebUpdate::signatureArrived(const TransferResult &transfer)
{
    if (!transfer.ok()) {
        finishDownload(false, transfer.outcome == TransferResult::Cancelled,
                       QStringLiteral("imza indirilemedi: %1").arg(transfer.error));
        return;
    }
    m_signature = transfer.data;
    TransferRequest r = request(fileUrl(m_offer.package));
    // The body streams straight into the staging folder, capped at the offered size. It has no
    // total time limit because a large package may take long, so only a stall ends it.
    r.destinationFile = m_staging->filePath(m_offer.package);
    r.maxBytes = m_offer.size;
    r.totalTimeout = 0;
    m_step = Step::Package;
    emit downloadProgress(0, m_offer.size);
    m_transfer->start(r);
}

void WebUpdate::packageArrived(const TransferResult &transfer)
{
    if (!transfer.ok()) {
        finishDownload(false, transfer.outcome == TransferResult::Cancelled,
                       QStringLiteral("paket indirilemedi: %1").arg(transfer.error));
        return;
    }
    emit downloadProgress(m_offer.size, m_offer.size);
    // The offer, the folder and the key stay as they are while this step is busy.
    m_step = Step::Verifying;
    // Hashing and unpacking run off the window thread. The queued call joins the thread, which has
    // nothing left to do, and finishDownload then runs on this object's thread.
    m_verifier = std::thread([this] {
        QString reason;
        const bool ok = verifyAndUnpack(&reason);
        QMetaObject::invokeMethod(
            this,
            [this, ok, reason] {
                m_verifier.join();
                m_step = Step::Idle;
                finishDownload(ok, false, reason);
            },
            Qt::QueuedConnection);
    });
}

bool WebUpdate::verifyAndUnpack(QString *reason)
{
    const QString packageFile = m_staging->filePath(m_offer.package);
    // The checks go cheapest first: size, then the SHA-256 from the control file, then the Ed25519
    // signature over the whole file under the key built into the program. verifyEd25519 fills
    // reason when it fails.
    if (QFileInfo(packageFile).size() != m_offer.size) {
        *reason = QStringLiteral("boyut tutmuyor");
        return false;
    }
    if (sha256OfFile(packageFile) != m_offer.sha256) {
        *reason = QStringLiteral("SHA-256 tutmuyor");
        return false;
    }
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly)
        || !verifyEd25519(file.readAll(), m_signature, m_trustedKey, reason))
        return false;
    file.close();

    // Only a signed package is opened; its manifest decides what it really is.
    const auto accept = [this](const PackageManifest &manifest, QString *why) {
        if (manifest.version != m_offer.version) {
            *why = QStringLiteral("paketin sürümü %1, denetim dosyasındaki %2")
                       .arg(manifest.version, m_offer.version);
            return false;
        }
        if (!isNewer(manifest.version, m_config.currentVersion)) {
            *why = QStringLiteral("paketin sürümü %1 çalışan %2 sürümünden yeni değil")
                       .arg(manifest.version, m_config.currentVersion);
            return false;
        }
        if (manifest.build != m_config.build) {
            *why = QStringLiteral("paket %1 yapısı için").arg(manifest.build);
            return false;
        }
        return true;
    };
    QStringList files;
    return unpackPackage(packageFile, m_staging->filePath(QStringLiteral("files")), accept,
                         &files, reason);
}

// On failure the staging folder is deleted along with m_staging, so stagedFiles becomes empty. On
// success m_staged makes the files visible to launchUpdater.
void WebUpdate::finishDownload(bool ok, bool cancelled, const QString &reason)
{
    if (ok) {
        m_staged = true;
        m_log.write(QStringLiteral("Paket doğrulandı ve açıldı: %1 (%2)")
                        .arg(m_offer.package, m_offer.version));
    } else {
        m_log.write(cancelled ? QStringLiteral("İndirme durduruldu")
                              : QStringLiteral("Paket reddedildi: %1").arg(reason));
        m_staging.reset();
    }
    emit downloadFinished(ok, cancelled);
}

void WebUpdate::cancel()
{
    m_transfer->cancel();
}

QString WebUpdate::stagedFiles() const
{
    return m_staged && m_staging ? m_staging->filePath(QStringLiteral("files")) : QString();
}

void WebUpdate::setLauncher(std::function<bool(const UpdaterLaunch &)> launcher)
{
    // An empty function restores the default detached start, so m_launcher is never empty when
    // launchUpdater calls it.
    m_launcher = launcher ? std::move(launcher) : startDetached;
}

bool WebUpdate::launchUpdater()
{
    const QString files = stagedFiles();
    if (files.isEmpty())
        return false;
    // The package's own updater replaces the installed one first, silently.
    const QString installed = QDir(m_config.programDir).filePath(updaterFileName());
    const QString packaged = QDir(files).filePath(updaterFileName());
    if (QFileInfo::exists(packaged)) {
        if (!replaceFile(packaged, installed)) {
            m_log.write(QStringLiteral("Güncelleyici yerine konamadı: %1").arg(installed));
            return false;
        }
        QFile::remove(packaged);
    }
    if (!QFileInfo(installed).isExecutable()) {
        m_log.write(QStringLiteral("Güncelleyici yok: %1").arg(installed));
        return false;
    }
    UpdaterLaunch launch;
    launch.updater = installed;
    launch.workingDir = QDir::currentPath();
    launch.arguments = {QStringLiteral("--pid"),
                        QString::number(QCoreApplication::applicationPid()),
                        QStringLiteral("--source"), files,
                        QStringLiteral("--target"), m_config.programDir,
                        QStringLiteral("--program"), m_config.programFile,
                        QStringLiteral("--workdir"), launch.workingDir,
                        QStringLiteral("--cleanup"), m_staging->path(),
                        QStringLiteral("--log"), m_log.file()};
    if (!m_launcher(launch)) {
        m_log.write(QStringLiteral("Güncelleyici başlatılamadı: %1").arg(installed));
        return false;
    }
    // From here the folder is the updater's.
    m_staging->setAutoRemove(false);
    m_log.write(QStringLiteral("Güncelleyici başlatıldı; program kapanıyor"));
    return true;
}

} // namespace update
