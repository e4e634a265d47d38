#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QLocalServer;
class InstanceLock;

// One running instance per executable path. An instance holds a lock of its own (the lock is
// released when the process ends, also when it crashes) and listens for later starts, which
// ask it to come to the front. A copy of the program in another folder has another key and
// runs beside it.
class CheckPrevious : public QObject
{
    Q_OBJECT

public:
    // executablePath: the program file the key is made of; empty means this process's file.
    explicit CheckPrevious(const QString &executablePath = QString(), QObject *parent = nullptr);
    ~CheckPrevious() override;

    // True when maxInstances instances already run from the same path; the first of them is
    // then asked to come to the front. Throws std::runtime_error when the instance record
    // cannot be created (for example an unwritable temporary folder).
    bool anotherInstanceRuns(int maxInstances = 1);

    // The key of a path: backslashes removed, per user.
    static QString keyFor(const QString &executablePath);
    QString key() const { return m_key; }

signals:
    // A later start from the same path asked this instance to come to the front.
    void activationRequested();

private:
    QString lockPath(int slot) const;
    void listen();

    QString m_key;
    std::vector<std::unique_ptr<InstanceLock>> m_locks;
    QLocalServer *m_server = nullptr;
};
