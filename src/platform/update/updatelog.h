#pragma once

#include <QString>
#include <QStringList>

namespace update {

// "UPDATE.LOG": one line per step of a check or an update, "yyyy-MM-dd hh:mm:ss  text",
// UTF-8. The secrets given are cut out of every line before it is written, so neither the
// account's password nor an address with a user part can reach the file.
class UpdateLog
{
public:
    static constexpr const char *fileName = "UPDATE.LOG";

    UpdateLog() = default;
    UpdateLog(const QString &file, const QStringList &secrets);

    // Beside the program when that folder is writable, otherwise in the user's data folder.
    static QString defaultFile(const QString &programDir);

    QString file() const { return m_file; }
    void write(const QString &text) const;

private:
    QString m_file;
    QStringList m_secrets;
};

} // namespace update
