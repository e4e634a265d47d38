#pragma once

#include <QString>
#include <QStringList>

namespace update {

// The updater's two steps, run after the program has handed over.

// Waits until the process has ended (a zombie counts as ended), at most timeoutMs. True when
// it ended within the time.
bool waitForProcessEnd(qint64 pid, int timeoutMs);

// Moves every file under source to the same relative path under target. A file that is
// replaced is first moved to a backup folder inside target; when any step fails, every step
// done is undone in reverse order (new files removed, replaced ones put back, folders that were
// created removed), so target is as it was. The backup folder is removed on success.
// replaced receives the relative paths that were swapped in.
bool swapFiles(const QString &source, const QString &target, QStringList *replaced,
               QString *error);

} // namespace update
