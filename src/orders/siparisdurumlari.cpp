/*
 * Supplies the icon maps for the order lists' processing-state and lock columns, and the lock
 * rules that depend on one lock-state value. Both maps load their SVG icons from the siparistakip
 * Qt resource. kaynaklar registers that resource once before either map is built. Each map is
 * created on first use and then shared as the same immutable instance. The lock rules compare the
 * value's text through esit.
 */
#include "siparisdurumlari.h"

#include <QIcon>

// Outside any namespace, as Qt asks of resource initialisation.
static void initSiparisTakipResources()
{
    Q_INIT_RESOURCE(siparistakip);
}

namespace {

QIcon simge(const char *name)
{
    // For example, "kilit" becomes ":/siparistakip/icons/kilit.svg".
    return QIcon(QStringLiteral(":/siparistakip/icons/%1.svg").arg(QLatin1String(name)));
}

void kaynaklar()
{
    // The static local's initialiser runs once, even under concurrent first calls, so the resource
    // is registered a single time.
    static const bool yuklendi = [] {
        initSiparisTakipResources();
        return true;
    }();
    Q_UNUSED(yuklendi);
}

bool esit(const QVariant &value, const char *text)
{
    // A null value never matches, even when the compared text is empty.
    return !value.isNull() && value.toString() == QLatin1String(text);
}

} // namespace

std::shared_ptr<const IconMarkerMap> islemDurumuSimgeleri()
{
    kaynaklar();
    // Built on the first call after the resources are registered. Later calls return the same
    // shared pointer.
    static const auto map = std::make_shared<const IconMarkerMap>(IconMarkerMap{
        {QStringLiteral("H"),
         {simge("beklemede"), QStringLiteral("Beklemede"), QStringLiteral("Beklemede")}},
        {QStringLiteral("E"),
         {simge("aktarildi"), QStringLiteral("Aktarildi"), QStringLiteral("Aktarildi")}},
        {QStringLiteral("X"),
         {simge("hata"), QStringLiteral("Hata Aktarılamadı"),
          QStringLiteral("Hata Aktarılamadı")}},
    });
    return map;
}

std::shared_ptr<const IconMarkerMap> kilitSimgeleri()
{
    kaynaklar();
    // Only "E" has an entry, with empty texts. Other values find no entry.
    static const auto map = std::make_shared<const IconMarkerMap>(
        IconMarkerMap{{QStringLiteral("E"), {simge("kilit"), QString(), QString()}}});
    return map;
}

bool siparisAcilabilir(const QVariant &kilitli)
{
    return esit(kilitli, "H");
}

bool kilitlemeMi(const QVariant &kilitli)
{
    return !esit(kilitli, "E");
}

QString kilitPencereBasligi(const QVariant &kilitli)
{
    return esit(kilitli, "H") ? QStringLiteral("Sipariş Kilitle")
                              : QStringLiteral("Sipariş Kilit Aç");
}
