/*
 * Limits how many copies of one executable a user can run at once, using lock files in the temp
 * directory, and lets a refused start bring the first copy forward. keyFor derives the key from
 * the user name and the program path. anotherInstanceRuns tries the slots in order and keeps the
 * first one it locks until destruction. The holder of slot 0 listens on a local socket named after
 * the key. When every slot is taken, the new start sends the activation line and reports true.
 */
#include "checkprevious.h"

#include "instancelock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <stdexcept>

namespace {
// The server searches incoming data for this line without its newline.
const QByteArray activateRequest = QByteArrayLiteral("activate\n");

QString userName()
{
    // Falls back from USER to USERNAME. If both are empty, the key depends on the path alone.
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}
} // namespace

CheckPrevious::CheckPrevious(const QString &executablePath, QObject *parent)
    : QObject(parent)
    , m_key(keyFor(executablePath.isEmpty() ? QCoreApplication::applicationFilePath()
                                            : executablePath))
{
}

CheckPrevious::~CheckPrevious()
{
    if (m_server)
        m_server->close();
    for (auto &lock : m_locks)
        lock->unlock();
}

QString CheckPrevious::keyFor(const QString &executablePath)
{
    // The path is made absolute, then canonical when the file exists, and its backslashes are
    // removed. On Windows it is also lowercased, so paths that differ only in case share a key.
    QString path = QFileInfo(executablePath).absoluteFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        path = canonical;
    path.remove(QLatin1Char('\\'));
#ifdef Q_OS_WIN
    path = path.toLower();
#endif
    // SHA-1 of "user|path"; the key is the fixed prefix plus the first 24 hex digits.
    const QByteArray digest = QCryptographicHash::hash((userName() + QLatin1Char('|') + path)
                                                           .toUtf8(),
                                                       QCryptographicHash::Sha1);
    return QStringLiteral("orvendo-") + QString::fromLatin1(digest.toHex().left(24));
}

QString CheckPrevious::lockPath(int slot) const
{
    // Slots 0 and 1 give "<key>.0.lock" and "<key>.1.lock" in the temp directory.
    return QDir(QDir::tempPath()).filePath(QStringLiteral("%1.%2.lock").arg(m_key).arg(slot));
}

bool CheckPrevious::anotherInstanceRuns(int maxInstances)
{
    // qMax makes a maximum of 0 or less still try one slot.
    for (int slot = 0; slot < qMax(1, maxInstances); ++slot) {
        auto lock = std::make_unique<InstanceLock>(lockPath(slot));
        const InstanceLock::Result result = lock->tryLock();
        if (result == InstanceLock::Result::Locked) {
            m_locks.push_back(std::move(lock));
            // Only slot 0 listens, so activation requests reach the first running copy.
            if (slot == 0)
                listen();
            return false;
        }
        // A lock that cannot be created at all throws; a slot that is merely taken moves on to the
        // next.
        if (result == InstanceLock::Result::Failed) {
            throw std::runtime_error(
                QStringLiteral("Program kaydı oluşturulamadı: %1").arg(lockPath(slot))
                    .toStdString());
        }
    }

    // Every place is taken: ask the first instance to come to the front.
    QLocalSocket socket;
    socket.connectToServer(m_key);
    // Waits up to two seconds for each step. If no server answers, the request is dropped and true
    // is still returned.
    if (socket.waitForConnected(2000)) {
        socket.write(activateRequest);
        socket.waitForBytesWritten(2000);
        socket.disconnectFromServer();
    }
    return true;
}

void CheckPrevious::listen()
{
    m_server = new QLocalServer(this);
    // Restricts connections to the same user.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket left behind by a crashed instance is ours to remove.
    QLocalServer::removeServer(m_key);
    if (!m_server->listen(m_key))
        return; // later starts still see the lock; they just cannot bring us forward
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            // The request may arrive with the connection or just before it closes.
            auto check = [this, socket] {
                // Both readyRead and disconnected call check, so this flag makes one connection
                // raise the request at most once.
                if (socket->property("orvendoSeen").toBool())
                    return;
                if (socket->readAll().contains(activateRequest.trimmed())) {
                    socket->setProperty("orvendoSeen", true);
                    emit activationRequested();
                }
            };
            connect(socket, &QLocalSocket::readyRead, this, check);
            connect(socket, &QLocalSocket::disconnected, this, [socket, check] {
                check();
                socket->deleteLater();
            });
            // Data already buffered before the connections were made would raise no new readyRead,
            // so it is checked here.
            if (socket->bytesAvailable() > 0)
                check();
        }
    });
}
