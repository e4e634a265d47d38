#pragma once

#include <QString>

#include <stdexcept>

namespace db {

// The one exception type of the data layer. what() and text() carry the driver's text.
class DbError : public std::runtime_error
{
public:
    enum class Kind {
        General,        // anything the classification does not single out
        LostConnection, // the server or the database file went away; see isLostConnectionText()
        Timeout,        // the command ran past its timeout
        Unsupported     // the embedded adapter met a construct or procedure it does not know
    };

    explicit DbError(const QString &text, Kind kind = Kind::General);

    QString text() const { return m_text; }
    Kind kind() const { return m_kind; }

private:
    QString m_text;
    Kind m_kind;
};

// True when an error text shows a lost connection: the legacy provider's texts and the texts
// our drivers (QODBC with FreeTDS, QSQLITE) really produce when the server or file goes away.
bool isLostConnectionText(const QString &text);

} // namespace db
