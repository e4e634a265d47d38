#include "productlist.h"

#include "codelist.h"
#include "procedurecall.h"
#include "productsearch.h"
#include "searchcorrection.h"
#include "stockstatus.h"

#include "platform/db/dberror.h"
#include "platform/db/likepattern.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <numeric>
#include <vector>

namespace server {

namespace {

// The text of a parameter, NULL read as empty.
QString textValue(const ProcedureCall &call, const QString &name)
{
    const QVariant value = call.value(name);
    return value.isNull() ? QString() : value.toString();
}

bool bitValue(const ProcedureCall &call, const QString &name)
{
    return call.value(name).toLongLong() != 0;
}

db::DbError badValue(const ProcedureCall &call, const QString &parameter, const QString &value,
                     const QString &expected)
{
    return db::DbError(QStringLiteral("%1: @%2 için '%3' kullanılamaz; %4")
                           .arg(call.procedure().name, parameter, value, expected));
}

// The WHERE conditions of the criteria that are set; binds the values they need.
class Conditions
{
public:
    Conditions(ProcedureCall &call, const ProductListOptions &options)
        : m_call(call)
        , m_options(options)
    {
    }

    QStringList build()
    {
        addText();
        addSupplier();
        addCategories();
        addVehicle();
        addEquivalents();
        addComplementary();
        addStockStatus();
        addFlags();
        if (!m_criterion)
            m_where << QStringLiteral("0"); // no criterion, no list
        m_where << QStringLiteral("(s.AKTIF = 1 OR @ISPLASIYER = 1)");
        return m_where;
    }

    // True when a criterion set narrows the list through an index (the text's trigrams, the
    // supplier, the vehicle, the equivalence group, the complementary codes): its candidates
    // are few enough to be selected and sorted. The others (short words, categories, stock
    // status, flags) are checked product by product whatever the plan.
    bool selective() const { return m_selective; }

private:
    // A text criterion: trimmed; empty ones are not set.
    QString trimmedText(const QString &name)
    {
        const QString value = textValue(m_call, name).trimmed();
        m_call.setValue(name, value);
        return value;
    }

    void add(const QString &condition, bool indexed = false)
    {
        m_where << condition;
        m_criterion = true;
        m_selective = m_selective || indexed;
    }

    void addText()
    {
        // Misspelt words are searched as their correct words (tb_robot).
        const QString text =
            correctedSearchText(m_call, textValue(m_call, QStringLiteral("METIN")));
        const QStringList words = searchWords(text);
        if (words.isEmpty())
            return; // blanks or separators only: nothing to look for
        m_call.setValue(QStringLiteral("METIN"), text);
        if (m_options.textMatch == TextMatch::Index) {
            add(productSearchCondition(text, QStringLiteral("s"), QStringLiteral("@METIN")),
                !ftsMatchExpression(text).isEmpty());
            return;
        }
        // Words are folded letters and digits only, so they need no LIKE escapes.
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString name = QStringLiteral("KELIME%1").arg(i + 1);
            m_call.setValue(name, QLatin1Char('%') + words.at(i) + QLatin1Char('%'));
            add(QStringLiteral("s.ARAMA_METNI LIKE @%1").arg(name));
        }
    }

    void addSupplier()
    {
        // The supplier as typed, or any brand that reads the same with Turkish letters folded.
        if (!trimmedText(QStringLiteral("MARKA")).isEmpty()) {
            add(QStringLiteral("s.MARKA IN (SELECT MARKA FROM tb_marka "
                               "WHERE af_EngChange(MARKA) = af_EngChange(@MARKA) "
                               "UNION ALL SELECT @MARKA)"),
                true);
        }
    }

    void addCategories()
    {
        // The main category comes as a T-SQL pattern ("03%", signs in brackets).
        const QString anaGrup = trimmedText(QStringLiteral("ANAGRUP"));
        if (!anaGrup.isEmpty()) {
            m_call.setValue(QStringLiteral("ANAGRUP"), db::tsqlLikeToSqlite(anaGrup));
            add(QStringLiteral("s.GRUP_KODU LIKE @ANAGRUP ESCAPE '\\'"));
        }
        if (!trimmedText(QStringLiteral("ALTGRUP1")).isEmpty())
            add(QStringLiteral("s.KOD_1 = @ALTGRUP1"));
        if (!trimmedText(QStringLiteral("ALTGRUP2")).isEmpty())
            add(QStringLiteral("s.KOD_2 = @ALTGRUP2"));
    }

    void addVehicle()
    {
        QStringList fits;
        if (!trimmedText(QStringLiteral("ARACMARKA")).isEmpty())
            fits << QStringLiteral("a.ARAC_MARKA = @ARACMARKA");
        if (!trimmedText(QStringLiteral("ARACMODEL")).isEmpty())
            fits << QStringLiteral("a.ARAC_MODEL = @ARACMODEL");
        if (!fits.isEmpty()) {
            add(QStringLiteral("s.STOK_KODU IN (SELECT a.STOK_KODU FROM tb_stokarac a WHERE %1)")
                    .arg(fits.join(QLatin1String(" AND "))),
                true);
        }
    }

    void addEquivalents()
    {
        const QString key = trimmedText(QStringLiteral("MUADIL"));
        if (key.isEmpty())
            return;
        bool ok = false;
        const qlonglong group = key.toLongLong(&ok);
        if (!ok) {
            throw badValue(m_call, QStringLiteral("MUADIL"), key,
                           QStringLiteral("bir muadil grup numarası (muadil_kod) bekleniyor."));
        }
        m_call.setValue(QStringLiteral("MUADILNO"), group);
        add(QStringLiteral("s.MUADILID = @MUADILNO AND s.MUADILID <> 0"), true);
    }

    void addComplementary()
    {
        const QString key = textValue(m_call, QStringLiteral("TAMAMLAYICI"));
        if (key.trimmed().isEmpty())
            return;
        const std::optional<QStringList> codes = parseQuotedCodeList(key);
        if (!codes) {
            throw badValue(m_call, QStringLiteral("TAMAMLAYICI"), key,
                           QStringLiteral("tırnak içinde, virgülle ayrılmış stok kodlarından "
                                          "oluşan bir liste bekleniyor: ('KOD1','KOD2')."));
        }
        QStringList lookups;
        for (const QString &code : *codes) {
            lookups << code;
            const QString turkish = turkishFromLatin1LookAlikes(code);
            if (turkish != code)
                lookups << turkish;
        }
        m_call.setValue(
            QStringLiteral("TAMAMLAYICILISTE"),
            QString::fromUtf8(
                QJsonDocument(QJsonArray::fromStringList(lookups)).toJson(QJsonDocument::Compact)));
        add(QStringLiteral("s.STOK_KODU IN (SELECT value FROM json_each(@TAMAMLAYICILISTE))"),
            true);
    }

    void addStockStatus()
    {
        // The blank item (a single space) is a criterion that keeps every status.
        const QString item = textValue(m_call, QStringLiteral("STOKDURUM"));
        if (item.isEmpty())
            return;
        m_criterion = true;
        if (item.trimmed().isEmpty())
            return;
        if (!isStockStatusFilterItem(item)) {
            throw badValue(m_call, QStringLiteral("STOKDURUM"), item,
                           QStringLiteral("S1 ile S7 arasında bir stok durumu ya da boşluk "
                                          "bekleniyor."));
        }
        m_call.setValue(QStringLiteral("DURUMKODU"), stockStatusOfFilterItem(item));
        add(stockStatusExpression(QStringLiteral("d1"), QStringLiteral("s")) +
            QStringLiteral(" = @DURUMKODU"));
    }

    void addFlags()
    {
        if (bitValue(m_call, QStringLiteral("KMP")))
            add(QStringLiteral("m.STOK_KODU IS NOT NULL"));
        if (bitValue(m_call, QStringLiteral("YENI")))
            add(QStringLiteral("s.YENI = 1"));
    }

    ProcedureCall &m_call;
    const ProductListOptions &m_options;
    QStringList m_where;
    bool m_criterion = false;
    bool m_selective = false;
};

// Purchase and basket marker: '1' bought this year, '2' bought last year, '3' in the basket now.
// Bought means a customer order line of the account in the ERP; both years are read in one
// pass over the product's lines (no line: two NULL maxima, so '').
QString purchaseMarker()
{
    return QStringLiteral(
        "((SELECT CASE WHEN MAX(p.STHAR_TARIH >= @BUYIL) = 1 THEN '1' ELSE '' END || "
        "CASE WHEN MAX(p.STHAR_TARIH >= @GECENYIL AND p.STHAR_TARIH < @BUYIL) = 1 "
        "THEN '2' ELSE '' END FROM TBLSIPATRA p WHERE p.STOK_KODU = s.STOK_KODU "
        "AND p.STHAR_GCKOD = 'C' AND p.STHAR_CARIKOD = @CARIKOD) || "
        "CASE WHEN EXISTS (SELECT 1 FROM tb_sepet b WHERE b.cari_kodu = @CARIKOD "
        "AND b.stok_kodu = s.STOK_KODU) THEN '3' ELSE '' END)");
}

// Equivalents marker: '1' another product of the group has stock, '2' the group has other
// products but none in stock, '0' no equivalents. Products withdrawn from sale count for
// representatives only, as in the list itself. ("e.MUADILID <> 0" lets the partial index of
// the groups serve the lookup.)
QString equivalentsMarker()
{
    const QString other =
        QStringLiteral("FROM tb_stoksabit e %1 WHERE e.MUADILID = s.MUADILID AND e.MUADILID <> 0 "
                       "AND e.STOK_KODU <> s.STOK_KODU "
                       "AND (e.AKTIF = 1 OR @ISPLASIYER = 1)%2");
    return QStringLiteral("(CASE WHEN s.MUADILID = 0 THEN '0' "
                          "WHEN EXISTS (SELECT 1 %1) THEN '1' "
                          "WHEN EXISTS (SELECT 1 %2) THEN '2' ELSE '0' END)")
        .arg(other.arg(QStringLiteral("JOIN tb_stokdepo ed ON ed.STOK_KODU = e.STOK_KODU"),
                       QStringLiteral(" AND ed.BAKIYE > 0")),
             other.arg(QString(), QString()));
}

// Open ERP order quantity of the product: 'G' supplier orders (incoming), 'C' customer orders.
QString openOrderQuantity(char direction)
{
    return QStringLiteral("COALESCE((SELECT SUM(o.STHAR_GCMIK - o.FIRMA_DOVTUT) FROM TBLSIPATRA o "
                          "WHERE o.STOK_KODU = s.STOK_KODU AND o.STHAR_GCKOD = '%1' "
                          "AND o.STHAR_HTUR = 'H' AND o.STHAR_GCMIK > o.FIRMA_DOVTUT), 0)")
        .arg(QLatin1Char(direction));
}

// The product's stock in the warehouse of column `column` (1-3), as d<n>; the warehouse's code
// is @DEPO<n> (see warehouseCodes()).
QString warehouseJoin(int column)
{
    return QStringLiteral("LEFT JOIN tb_stokdepo d%1 ON d%1.STOK_KODU = s.STOK_KODU "
                          "AND d%1.DEPO_KODU = @DEPO%1")
        .arg(column);
}

// Sets @DEPO1..@DEPO3 to the codes of the warehouses of the three stock columns (NULL where no
// warehouse has the column): looked up once rather than for every product.
void warehouseCodes(ProcedureCall &call)
{
    QStringList codes;
    for (int column = 1; column <= 3; ++column) {
        call.setValue(QStringLiteral("DEPO%1").arg(column), QVariant());
        codes << QStringLiteral("(SELECT DEPO_KODU FROM tb_depo WHERE SIRA = %1) AS \"@DEPO%1\"")
                     .arg(column);
    }
    call.run(QStringLiteral("SELECT %1").arg(codes.join(QLatin1String(", "))));
}

const char campaignJoin[] = "LEFT JOIN tb_kampanya m ON m.STOK_KODU = s.STOK_KODU "
                            "AND m.BASLANGIC <= @SIMDI AND m.BITIS >= @SIMDI";

// The codes of the first @SATIRSINIRI products of the list in code order (the criteria use
// s, d1 and m only). Unselective criteria walk the code index and stop there; selective ones
// select their candidates and sort them ("+" keeps the planner off the index).
QString firstCodes(const QStringList &where, bool selective)
{
    return QStringLiteral("SELECT s.STOK_KODU FROM tb_stoksabit s %1 %2 WHERE %3 "
                          "ORDER BY %4s.STOK_KODU LIMIT @SATIRSINIRI")
        .arg(warehouseJoin(1), QLatin1String(campaignJoin), where.join(QLatin1String(" AND ")),
             selective ? QStringLiteral("+") : QString());
}

// One row per product of `products` (alias s) with the rates of the account; the outer query
// compounds them.
QString innerSelect(const ProductListOptions &options, const QString &products,
                    const QStringList &where)
{
    const QString picture = options.pictures
                                ? QStringLiteral("(SELECT e.BILGI FROM TBLEVRAK e WHERE e.KOD = "
                                                 "s.STOK_KODU ORDER BY e.INCKEYNO LIMIT 1)")
                                : QStringLiteral("NULL");
    QStringList warehouses;
    QStringList statuses;
    for (int i = 1; i <= 3; ++i) {
        warehouses << warehouseJoin(i);
        statuses << stockStatusExpression(QStringLiteral("d%1").arg(i), QStringLiteral("s"));
    }
    return QStringLiteral(
               "SELECT CAST(s.IMG AS TEXT) AS IMG, %1 AS STOK_IMG, s.STOK_KODU AS stok_kodu, "
               "s.STOK_ADI AS stok_adi, "
               "CASE WHEN COALESCE(s.STOK_NOTU, '') <> '' THEN 1 ELSE 0 END AS STOKNOT, "
               "s.URETICI_KODU AS uretici_kodu, s.MARKA AS Marka, s.ACIKLAMA, s.ACIKLAMA1, "
               "s.ACIKLAMA2, %2 AS STOKICON, s.ARAC_MARKA AS arac_marka, %3 AS muadil, "
               "CASE WHEN s.MUADILID <> 0 THEN CAST(s.MUADILID AS TEXT) ELSE '' END AS muadil_kod, "
               "CASE WHEN EXISTS (SELECT 1 FROM tb_tamamlayici_urundetay t "
               "JOIN tb_tamamlayici_urundetay u ON u.tamamlayici_id = t.tamamlayici_id "
               "AND u.stok_kodu <> t.stok_kodu WHERE t.stok_kodu = s.STOK_KODU) "
               "THEN 1 ELSE 0 END AS tamamlayici, "
               "CASE WHEN COALESCE(m.ACIKLAMA, '') <> '' THEN 1 ELSE 0 END AS KMP_ACIKLAMA, "
               "s.OLCU_BR1 AS olcu_br1, "
               "CASE WHEN s.BR1_PAYDA >= 1 THEN s.BR1_PAYDA ELSE 1 END AS br1_payda, "
               "CASE WHEN s.BR2_PAYDA >= 1 THEN s.BR2_PAYDA ELSE 1 END AS br2_payda, "
               "%4 AS stok_durum, %5 AS stok_durum1, %6 AS stok_durum2, "
               "CAST(s.TEDARIKCI_STOK AS TEXT) AS TSTOKDURUM, %7 AS GIRISMIK, %8 AS CIKISMIK, "
               "COALESCE(d1.BAKIYE, 0) AS stok_bakiye, COALESCE(d2.BAKIYE, 0) AS stok_bakiye1, "
               "COALESCE(d3.BAKIYE, 0) AS stok_bakiye2, "
               "COALESCE((SELECT SUM(t.BAKIYE) FROM tb_stokdepo t "
               "WHERE t.STOK_KODU = s.STOK_KODU), 0) AS stok_bakiye3, "
               "COALESCE(m.KAMPANYA, 0) AS KAMPANYA, s.DOV_FIAT, "
               "COALESCE(dv.DOVIZ_ADI, '') AS DOVIZ_ACIKLAMA, s.LISTE_FIAT, s.STOKPUAN, "
               "COALESCE(c.CARI_ISK1, 0) AS oran1, COALESCE(c.CARI_ISK2, 0) AS oran2, "
               "COALESCE(c.CARI_ISK3, 0) AS oran3, COALESCE(k.ISK4, k0.ISK4, 0) AS oran4, "
               "COALESCE(k.ISK5, k0.ISK5, 0) AS ORAN5, COALESCE(m.ISK6, 0) AS ORAN6, "
               "COALESCE(c.CARI_ISK7, 0) AS ORAN7, s.KDV_ORANI, "
               "COALESCE(NULLIF(c.kl_carpan, 0), 1) AS CARPAN, s.RAF_KODU AS raf_kodu, "
               "s.ORJINAL_KOD, s.KULL1S, "
               "CASE WHEN m.KAMPANYA = 1 THEN m.KMP_FIAT ELSE 0 END AS KAMPANYA_FIAT, "
               "COALESCE(m.ACIKLAMA, '') AS KAMPANYA_ACIKLAMA "
               "FROM %12 "
               "LEFT JOIN tb_carisabit c ON c.CARI_KOD = @CARIKOD "
               "LEFT JOIN tb_kosuliskonto k ON k.KOSUL_KODU = c.KOSUL_KODU AND k.MARKA = s.MARKA "
               "LEFT JOIN tb_kosuliskonto k0 ON k0.KOSUL_KODU = c.KOSUL_KODU AND k0.MARKA = '' "
               "%9 %10 "
               "LEFT JOIN TB_DOVIZ dv ON dv.DOVIZ_ID = s.DOVIZ_TIPI "
               "WHERE %11")
        .arg(picture, purchaseMarker(), equivalentsMarker(), statuses.at(0), statuses.at(1),
             statuses.at(2), openOrderQuantity('G'), openOrderQuantity('C'),
             QLatin1String(campaignJoin), warehouses.join(QLatin1Char(' ')),
             where.join(QLatin1String(" AND ")), products);
}

// SQLite's NOCASE order of the codes: the UTF-8 bytes with ASCII letters folded, then length.
bool codeBefore(const QByteArray &left, const QByteArray &right)
{
    const auto folded = [](char c) {
        const auto byte = uchar(c);
        return byte >= 'A' && byte <= 'Z' ? uchar(byte + ('a' - 'A')) : byte;
    };
    const qsizetype common = std::min(left.size(), right.size());
    for (qsizetype i = 0; i < common; ++i) {
        const uchar a = folded(left.at(i));
        const uchar b = folded(right.at(i));
        if (a != b)
            return a < b;
    }
    return left.size() < right.size();
}

} // namespace

db::ResultSet firstInCodeOrder(db::ResultSet rows, int limit)
{
    const int column = rows.columnIndex(QStringLiteral("stok_kodu"));
    std::vector<QByteArray> codes;
    codes.reserve(size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row)
        codes.push_back(rows.value(row, column).toString().toUtf8());
    const bool truncated = rows.truncated();
    db::ResultSet first = std::move(rows);
    if (!std::is_sorted(codes.begin(), codes.end(), codeBefore)) {
        std::vector<int> order(codes.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return codeBefore(codes[size_t(a)], codes[size_t(b)]);
        });
        db::ResultSet sorted(first.columns());
        sorted.reserve(first.rowCount());
        for (const int row : order)
            sorted.appendRow(first.row(row));
        first = std::move(sorted);
    }
    first.setTruncated(truncated);
    if (limit > 0 && first.rowCount() > limit) {
        first.keepFirstRows(limit);
        first.setTruncated(true);
    }
    return first;
}

QString productListParameters()
{
    return QStringLiteral("@METIN text, @MARKA text, @CARIKOD text, @ANAGRUP text, "
                          "@ALTGRUP1 text, @ALTGRUP2 text, @ARACMARKA text, @ARACMODEL text, "
                          "@MUADIL text, @TAMAMLAYICI text, @STOKDURUM text, @KMP bit, "
                          "@YENI bit, @ISPLASIYER bit");
}

db::ResultSet runProductList(ProcedureCall &call, const ProductListOptions &options)
{
    Conditions conditions(call, options);
    QStringList where = conditions.build();
    // A limited list: the codes of its first rows are found first (cheap, without the columns)
    // and only their rows are built, by code: the criteria are not checked a second time. One
    // row more than the limit tells that there were more.
    const int limit = call.rowLimit();
    QString products = QStringLiteral("tb_stoksabit s");
    if (limit > 0) {
        call.setValue(QStringLiteral("SATIRSINIRI"), limit + 1);
        products = QStringLiteral("(%1) q CROSS JOIN tb_stoksabit s ON s.STOK_KODU = q.STOK_KODU")
                       .arg(firstCodes(where, conditions.selective()));
        where = {QStringLiteral("1")};
    }

    const QDateTime now = QDateTime::currentDateTime();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    const QDate thisYear(now.date().year(), 1, 1);
    call.setValue(QStringLiteral("SIMDI"), now.toString(format));
    call.setValue(QStringLiteral("BUYIL"), thisYear.startOfDay().toString(format));
    call.setValue(QStringLiteral("GECENYIL"), thisYear.addYears(-1).startOfDay().toString(format));
    call.setValue(QStringLiteral("CARIKOD"), textValue(call, QStringLiteral("CARIKOD")).trimmed());
    call.setValue(QStringLiteral("ISPLASIYER"), bitValue(call, QStringLiteral("ISPLASIYER")));
    warehouseCodes(call);

    // The seven rates compound: each applies to what the ones before it left.
    QStringList factors;
    for (const char *rate : {"oran1", "oran2", "oran3", "oran4", "ORAN5", "ORAN6", "ORAN7"})
        factors << QStringLiteral("(1 - r.%1 / 100.0)").arg(QLatin1String(rate));
    const QString net =
        QStringLiteral("(r.LISTE_FIAT * %1)").arg(factors.join(QLatin1String(" * ")));
    const QString withVat = QStringLiteral("(%1 * (1 + r.KDV_ORANI / 100.0))").arg(net);

    // Sorted after the selection: "+" keeps the planner from walking the code index to save
    // the sort, which costs a table lookup per product when the criteria cannot use an index.
    // A limited list's rows are built walking its sorted codes (CROSS JOIN keeps them the outer
    // loop), so they come in code order without a sort of the built rows, which would cost a
    // tenth of the list; firstInCodeOrder() makes sure of it before the list is cut.
    const QString sql =
        QStringLiteral(
            "SELECT r.IMG, r.STOK_IMG, r.stok_kodu, r.stok_adi, r.STOKNOT, r.uretici_kodu, "
            "r.Marka, r.ACIKLAMA, r.ACIKLAMA1, r.ACIKLAMA2, r.STOKICON, r.arac_marka, r.muadil, "
            "r.muadil_kod, r.tamamlayici, r.KMP_ACIKLAMA, r.olcu_br1, r.br1_payda, r.br2_payda, "
            "r.stok_durum, r.stok_durum1, r.stok_durum2, r.TSTOKDURUM, r.GIRISMIK, r.CIKISMIK, "
            "r.stok_bakiye, r.stok_bakiye1, r.stok_bakiye2, r.stok_bakiye3, r.KAMPANYA, "
            "r.DOV_FIAT, r.DOVIZ_ACIKLAMA, r.LISTE_FIAT, r.STOKPUAN, "
            "ROUND(%1 * r.STOKPUAN / 100.0, 2) AS STOKPUANDEGER, "
            "r.oran1, r.oran2, r.oran3, r.oran4, r.ORAN5, r.ORAN6, r.ORAN7, "
            "%1 AS netmaliyet, %2 AS KDVNETMALIYET, %2 * r.CARPAN AS sizin_fiat, r.raf_kodu, "
            "r.ORJINAL_KOD, r.KULL1S, r.LISTE_FIAT * (1 + r.KDV_ORANI / 100.0) AS LISTE_FIATKDV, "
            "r.KDV_ORANI, r.KAMPANYA_FIAT, r.KAMPANYA_ACIKLAMA "
            "FROM (%3) r %4")
            .arg(net, withVat, innerSelect(options, products, where),
                 limit > 0 ? QString() : QStringLiteral("ORDER BY +r.stok_kodu"));
    if (limit <= 0)
        return call.run(sql);
    call.setRowLimit(0); // at most limit + 1 codes: cut after the order is checked
    db::ResultSet rows = call.run(sql);
    call.setRowLimit(limit);
    return firstInCodeOrder(std::move(rows), limit);
}

} // namespace server
