#pragma once

#include <QObject>
#include <QUrl>

// The notification sound of the office user's alerts (new orders, new payments): a short wave
// sound loaded into memory once and played asynchronously, never the system's default sound.
// Where the machine has no audio output, or the audio module (orvendo-sound) is missing, it
// stays silent; nothing is reported.
//
//   auto *sound = new NotificationSound(window);   // loads the program's "ses_wav"
//   sound->play();                                  // returns at once
//
// Tests put a subclass of their own under the window to hear what was played.
class NotificationSound : public QObject
{
    Q_OBJECT

public:
    // Loads the sound (the program's own "ses_wav" when source is empty).
    explicit NotificationSound(QObject *parent = nullptr, const QUrl &source = QUrl());

    // Starts the sound and returns; a sound still playing starts again.
    virtual void play();

    // The resource of the program's sound (type "wave", name "ses_wav").
    static QUrl defaultSource();
    // True when there is an audio output to play on.
    bool audible() const { return m_effect != nullptr; }

private:
    QObject *m_effect = nullptr; // the module's QSoundEffect
};
