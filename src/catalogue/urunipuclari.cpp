/*
 * Installs tooltips that read the database on up to three product-grid columns. urunIpuclariniKur
 * makes one UrunIpuclari and shares it among the column hooks and the model's reset handler. Each
 * hook first checks a flag in the row, then hands onbellekli a type letter and a reader.
 * onbellekli keeps the resulting text per row and stock code until the model resets. A failed read
 * becomes an empty hint, and only the first failure is logged.
 */
#include "urunipuclari.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "support/errorlog.h"
#include "platform/ui/grid/gridmodel.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <functional>
#include <memory>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The filter shared by both open-order reads: open lines of the main branch, not cancelled.
const char *const acikSiparisKosulu =
    " FROM TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = 0)\n"
    "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD=:GCKOD) AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR "
    "(STHAR_MALFISK <> FIRMA_DOVMAL))\n"
    "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
    "(KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))\n"
    "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU\n"
    "GROUP BY STOK_KODU";

QString miktarMetni(const QVariant &value)
{
    QLocale locale(QLocale::Turkish, QLocale::Turkey);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value.toDouble(), 'g', 15);
}

// Takes the value as a date-time first, then parses its text as ISO, and returns the raw text when
// neither works. A time of exactly 00:00:00 prints the date alone.
QString tarihMetni(const QVariant &value)
{
    QDateTime dt = value.toDateTime();
    if (!dt.isValid())
        dt = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (!dt.isValid())
        return value.toString();
    if (dt.time() == QTime(0, 0))
        return dt.toString(QStringLiteral("dd.MM.yyyy"));
    return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

class UrunIpuclari
{
public:
    UrunIpuclari(db::Connection &connection, bool plasiyer)
        : m_db(connection)
        , m_plasiyer(plasiyer)
    {
    }

    void temizle() { m_onbellek.clear(); }

    // The hint of a row, read once. The read runs on the grid's tooltip path, where an error
    // would pop a window for every row hovered: a failed read shows no hint (also when the row
    // is hovered again), and only the first failure goes to the log.
    QString onbellekli(char tur, const GridRow &row, const std::function<QString()> &oku)
    {
        // The key is the type letter, the data row number, a tab and the stock code; for example
        // 'T', row 12 and code ABC give "T12\tABC". The letter keeps the three hints of one row
        // apart.
        const QString key = QString(QChar::fromLatin1(tur)) + QString::number(row.dataRow())
                            + QChar(u'\t') + row.value(QStringLiteral("stok_kodu")).toString();
        auto it = m_onbellek.constFind(key);
        if (it != m_onbellek.constEnd())
            return *it;
        QString hint;
        // Only std::exception is caught; anything else thrown by the reader leaves this method.
        try {
            hint = oku();
        } catch (const std::exception &error) {
            hataYaz(error);
        }
        // An empty text is stored as well, so a row whose read failed is not read again until the
        // next reset.
        m_onbellek.insert(key, hint);
        return hint;
    }

    // Open supplier orders, and for a representative the open customer orders too.
    QString acikSiparisler(const QString &stokKodu)
    {
        // The supplier read binds GCKOD "G"; the customer read below binds "C" into the same
        // shared filter.
        const db::Params params = {{QStringLiteral("GCKOD"), QStringLiteral("G")},
                                   {QStringLiteral("STOKKODU"), stokKodu}};
        // The filter ends in GROUP BY STOK_KODU, so a code with no matching lines returns no row,
        // and satir1 stays empty.
        const db::ResultSet tedarikci = m_db.query(
            s("SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT)") + s(acikSiparisKosulu),
            params);
        QString satir1;
        if (!tedarikci.isEmpty()) {
            satir1 = s("Siparis Tarihi:") + tarihMetni(tedarikci.value(0, 0)) + QChar(u' ')
                     + miktarMetni(tedarikci.value(0, 1)) + s(" Adet");
        }
        QString satir2;
        if (m_plasiyer) {
            const db::ResultSet musteri = m_db.query(
                s("SELECT SUM(STHAR_GCMIK-FIRMA_DOVTUT)") + s(acikSiparisKosulu),
                {{QStringLiteral("GCKOD"), QStringLiteral("C")},
                 {QStringLiteral("STOKKODU"), stokKodu}});
            if (!musteri.isEmpty())
                satir2 = s("Müşteri Siparişi :") + miktarMetni(musteri.value(0, 0)) + s(" Adet");
        }
        // The two lines are always joined by a newline, so for a dealer the text ends in "\n".
        return satir1 + QChar(u'\n') + satir2;
    }

    QString tedarikciStok(const QString &stokKodu)
    {
        // Passes the representative flag to the procedure and returns the first cell of the first
        // row, or an empty text when there is no row.
        const db::ResultSet result = m_db.query(
            QStringLiteral("EXEC ap_TedarikciStokAciklama :STOKKODU,:PLASIYERMI"),
            {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("PLASIYERMI"), m_plasiyer}});
        return result.isEmpty() ? QString() : result.value(0, 0).toString();
    }

    QString stokNotu(const QString &stokKodu)
    {
        const db::ResultSet result = m_db.query(QStringLiteral("EXEC ap_GetStokBilgi :STOKKODU"),
                                                {{QStringLiteral("STOKKODU"), stokKodu}});
        return result.isEmpty() ? QString() : result.value(0, 0).toString();
    }

private:
    // Writes at most once per UrunIpuclari. A db::DbError contributes its text(); any other
    // exception contributes what().
    void hataYaz(const std::exception &error)
    {
        if (m_hataYazildi)
            return;
        m_hataYazildi = true;
        const QString text = dynamic_cast<const db::DbError *>(&error)
                                 ? static_cast<const db::DbError &>(error).text()
                                 : QString::fromUtf8(error.what());
        ErrorLog().append(ErrorLog::line(QDateTime::currentDateTime(), QString(),
                                         QStringLiteral("DbError"),
                                         QStringLiteral("Ürün ipucu okunamadı: ") + text));
    }

    db::Connection &m_db;
    bool m_plasiyer;
    bool m_hataYazildi = false;
    QHash<QString, QString> m_onbellek;
};

QString stokKodu(const GridRow &row)
{
    return row.value(QStringLiteral("stok_kodu")).toString();
}

// A column name the model lacks is skipped without notice. Otherwise the column spec is copied,
// only its hint is replaced, and the spec is written back.
void ipucuKur(GridModel &model, const QString &name, GridColumn::HintHook hook)
{
    const int column = model.columnIndex(name);
    if (column < 0)
        return;
    GridColumn spec = model.column(column);
    spec.hint = std::move(hook);
    model.updateColumn(column, spec);
}

} // namespace

void urunIpuclariniKur(GridModel &model, db::Connection &connection, const TProgramUser &user,
                       const UrunIpucuKolonlari &kolonlar)
{
    // Every hook lambda and the reset handler hold a copy of this pointer, so the cache lives as
    // long as any of them does.
    auto ipuclari = std::make_shared<UrunIpuclari>(connection, user.isRepresentative());
    // One cache per installation: the previous one stops listening.
    const QString baglamAdi = QStringLiteral("urunIpuclariOnbellegi");
    // Looks only among the model's direct children, and deleting a null pointer does nothing on
    // the first install. Destroying the old context object disconnects its modelReset lambda and
    // releases that lambda's copy of the old cache.
    delete model.findChild<QObject *>(baglamAdi, Qt::FindDirectChildrenOnly);
    auto *baglam = new QObject(&model);
    baglam->setObjectName(baglamAdi);
    QObject::connect(&model, &QAbstractItemModel::modelReset, baglam,
                     [ipuclari] { ipuclari->temizle(); });

    // A dealer sees the status text; a representative the open orders behind it.
    if (user.isRepresentative()) {
        // This hook is installed only for a representative; for a dealer, the stock-status
        // column's hint is left as it was.
        ipucuKur(model, kolonlar.stokDurum,
                 [ipuclari](const GridRow &row) {
                     // The reader captures row by reference; onbellekli calls it before returning.
                     return ipuclari->onbellekli('S', row, [&] {
                         return ipuclari->acikSiparisler(stokKodu(row));
                     });
                 });
    }
    ipucuKur(model, kolonlar.fabrikaStok, [ipuclari](const GridRow &row) {
        // The hint appears only when TSTOKDURUM's text is exactly "1". Otherwise the hook returns
        // an empty text without touching the cache.
        if (row.value(QStringLiteral("TSTOKDURUM")).toString() != QLatin1String("1"))
            return QString();
        return ipuclari->onbellekli('T', row,
                                    [&] { return ipuclari->tedarikciStok(stokKodu(row)); });
    });
    ipucuKur(model, kolonlar.stokNot, [ipuclari](const GridRow &row) {
        // The note is read only when STOKNOT converts to the integer 1.
        if (row.value(QStringLiteral("STOKNOT")).toInt() != 1)
            return QString();
        return ipuclari->onbellekli('N', row, [&] { return ipuclari->stokNotu(stokKodu(row)); });
    });
}
