#include "notificationsound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

static void initSoundResources()
{
    Q_INIT_RESOURCE(sound);
}

NotificationSound::NotificationSound(QObject *parent, const QUrl &source)
    : QObject(parent)
{
    initSoundResources();
    if (QMediaDevices::audioOutputs().isEmpty())
        return; // silent: nothing to play on
    m_effect = new QSoundEffect(QMediaDevices::defaultAudioOutput(), this);
    m_effect->setSource(source.isEmpty() ? defaultSource() : source);
}

void NotificationSound::play()
{
    if (!m_effect)
        return;
    m_effect->stop();
    m_effect->play();
}

QUrl NotificationSound::defaultSource()
{
    return QUrl(QStringLiteral("qrc:/wave/ses_wav"));
}
