#pragma once

#include <QString>
#include <QStringList>

namespace server::demo {

// What a start of the program found and did about Ayarlar.ini.
struct FirstStart
{
    enum class Outcome {
        Configured,     // Ayarlar.ini is there: nothing to do
        DemoWritten,    // none was there: the demo databases and Ayarlar.ini were written
        DatabasesFound, // none was there, but database files are: nothing was changed
        Failed          // the demo could not be written (error says why)
    };
    Outcome outcome = Outcome::Configured;
    QStringList databases; // DatabasesFound: the files found
    QString error;         // Failed: the reason
};

// The folder a first start writes its demo databases into: "veri" in the program folder.
QString firstStartDataFolder(const QString &programDir);

// A start without Ayarlar.ini in the program folder. Database files in the program folder or in
// its data folder mean an installation that lost its settings: nothing is changed and they are
// named. Otherwise the demo databases go into the data folder and Ayarlar.ini points at them.
// No database file is ever deleted here.
FirstStart prepareFirstStart(const QString &programDir, int products = 5000);

// What the program tells the user when it found databases without Ayarlar.ini.
QString databasesWithoutSettingsMessage(const QStringList &files);

} // namespace server::demo
