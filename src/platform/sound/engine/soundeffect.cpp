// The module that holds Qt Multimedia (orvendo-sound): the program opens it when the first
// notification sound is loaded, so that the audio libraries are not loaded with the program.

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

// A sound effect of `source` on the default output, owned by parent; nullptr when the machine
// has no audio output. The caller plays it through its slots play() and stop().
extern "C" Q_DECL_EXPORT QObject *orvendoSoundEffect(QObject *parent, const QUrl *source)
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return nullptr;
    auto *effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), parent);
    effect->setSource(*source);
    return effect;
}
