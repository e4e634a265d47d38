#include "notificationsound.h"

#include "platform/modules/programmodule.h"

static void initSoundResources()
{
    Q_INIT_RESOURCE(sound);
}

namespace {

using EffectFactory = QObject *(*)(QObject *parent, const QUrl *source);

// Qt Multimedia lives in the module orvendo-sound, opened with the first sound.
EffectFactory effectFactory()
{
    static const auto factory = reinterpret_cast<EffectFactory>(
        programModuleFunction(QStringLiteral("orvendo-sound"), "orvendoSoundEffect"));
    return factory;
}

} // namespace

NotificationSound::NotificationSound(QObject *parent, const QUrl &source)
    : QObject(parent)
{
    initSoundResources();
    const EffectFactory make = effectFactory();
    if (!make)
        return; // silent: no audio module
    const QUrl wave = source.isEmpty() ? defaultSource() : source;
    m_effect = make(this, &wave); // nullptr: nothing to play on
}

void NotificationSound::play()
{
    if (!m_effect)
        return;
    QMetaObject::invokeMethod(m_effect, "stop");
    QMetaObject::invokeMethod(m_effect, "play");
}

QUrl NotificationSound::defaultSource()
{
    return QUrl(QStringLiteral("qrc:/wave/ses_wav"));
}
