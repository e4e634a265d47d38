#include "instancelock.h"

#ifdef Q_OS_UNIX
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#else
#include <QLockFile>
#endif

InstanceLock::InstanceLock(const QString &path)
    : m_path(path)
{
}

InstanceLock::~InstanceLock()
{
    unlock();
#ifndef Q_OS_UNIX
    delete m_file;
#endif
}

#ifdef Q_OS_UNIX

InstanceLock::Result InstanceLock::tryLock()
{
    if (m_fd >= 0)
        return Result::Locked;
    const QByteArray path = QFile::encodeName(m_path);
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::HeldElsewhere : Result::Failed;
    }
    m_fd = fd;
    return Result::Locked;
}

void InstanceLock::unlock()
{
    if (m_fd < 0)
        return;
    // The file stays: removing it could let a start that opened it just before lock a file
    // that no longer has a name, beside a third start that made a new one.
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}

#else

InstanceLock::Result InstanceLock::tryLock()
{
    if (!m_file) {
        m_file = new QLockFile(m_path);
        // A lock is stale only when its process is gone, never because of its age.
        m_file->setStaleLockTime(0);
    }
    if (m_file->isLocked() || m_file->tryLock(0))
        return Result::Locked;
    return m_file->error() == QLockFile::LockFailedError ? Result::HeldElsewhere
                                                         : Result::Failed;
}

void InstanceLock::unlock()
{
    if (m_file)
        m_file->unlock();
}

#endif
