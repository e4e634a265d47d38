#pragma once

#include <QString>

class QLockFile;

// A lock on a file that the operating system releases when the process ends, crash included:
// nothing is left behind that a later start would have to judge as stale.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &path);
    ~InstanceLock();
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    enum class Result { Locked, HeldElsewhere, Failed };
    Result tryLock();
    void unlock();

private:
    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
#else
    QLockFile *m_file = nullptr;
#endif
};
