/*
 * Builds and checks the SQL of the stock-movement windows. hareketTablosu lets a year's table
 * value into a FROM clause only when it is one of the year list's values and splits into plain
 * identifiers, each bracketed. cariStokHareketSorgusu splices that checked name into the account
 * query. satisIskontosuEkle appends the scaled first discount column to a result, and
 * stokHareketFiyatlariGizli is a case-insensitive name test.
 */
#include "stokhareketsorgu.h"

#include "platform/db/dberror.h"

#include <QRegularExpression>

namespace {

bool duzAd(const QString &ad)
{
    // An ASCII letter or underscore followed by letters, digits or underscores; spaces, brackets,
    // dots and quotes never match.
    static const QRegularExpression duz(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return duz.match(ad).hasMatch();
}

QString adOlarak(const QString &ad)
{
    // Bracket quoting; duzAd admits no ']', so nothing inside needs escaping.
    return u'[' + ad + u']';
}

[[noreturn]] void kullanilamaz(const QString &deger)
{
    throw db::DbError(
        QStringLiteral("Hareket tablosu '%1' kullanılamaz: yıl listesinde kayıtlı, geçerli bir "
                       "tablo adı değil.")
            .arg(deger));
}

} // namespace

QString hareketTablosu(const QString &deger, const QStringList &yilListesi, db::Engine engine)
{
    // Membership in the year list is checked first, so a value that is not in the list never
    // reaches the name checks.
    if (!yilListesi.contains(deger))
        kullanilamaz(deger);
    const QStringList parcalar = deger.split(u'.');
    if (parcalar.size() == 1 && duzAd(parcalar.at(0)))
        return adOlarak(parcalar.at(0));
    // For example "X..Y" splits into ["X", "", "Y"] and becomes [X]..[Y], and "A.dbo.B" becomes
    // [A].[dbo].[B]; on the embedded engine both fall through to the throw.
    if (engine == db::Engine::SqlServer && parcalar.size() == 3 && duzAd(parcalar.at(0)) &&
        duzAd(parcalar.at(2))) {
        // DB..TABLE or DB.schema.TABLE
        if (parcalar.at(1).isEmpty())
            return adOlarak(parcalar.at(0)) + QStringLiteral("..") + adOlarak(parcalar.at(2));
        if (duzAd(parcalar.at(1))) {
            return adOlarak(parcalar.at(0)) + u'.' + adOlarak(parcalar.at(1)) + u'.' +
                   adOlarak(parcalar.at(2));
        }
    }
    // Two-part names such as "dbo.T", names with non-plain parts, and any other shape end here.
    kullanilamaz(deger);
}

QString cariStokHareketSorgusu(const QString &tablo)
{
    // KDVLI is the net price with its VAT percentage added; CLC_GIRIS_MIK and CLC_CIKIS_MIK split
    // the quantity by the G/C code, with zero for the other direction. Only the table name is
    // spliced; the codes stay bound parameters.
    return QStringLiteral(
               "SELECT INCKEYNO,STOK_KODU,FISNO ,STHAR_GCMIK ,STHAR_GCKOD ,STHAR_TARIH,IRSALIYE_NO,"
               "IRSALIYE_TARIH,SUBE_KODU,STHAR_NF ,STHAR_BF ,STHAR_ACIKLAMA ,STHAR_SATISK ,"
               "STHAR_MALFISK,STHAR_KDV,STRA_SATISK5,STHAR_FTIRSIP,STHAR_DOVFIAT,STHAR_DOVTIP,"
               "STHAR_SATISK2,LISTE_FIAT ,STHAR_HTUR ,STHAR_ODEGUN,STRA_SATISK3,STRA_SATISK4,"
               "STHAR_BGTIP,STHAR_SIPNUM,STHAR_CARIKOD ,STHAR_SIP_TURU,STRA_SATISK6,PLASIYER_KODU,"
               "(STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI,CASE WHEN STHAR_GCKOD = 'G' THEN "
               "STHAR_GCMIK ELSE 0 END CLC_GIRIS_MIK,CASE WHEN STHAR_GCKOD = 'C' THEN STHAR_GCMIK "
               "ELSE 0 END CLC_CIKIS_MIK FROM %1"
               " WHERE (((STOK_KODU = :STOKKOD) AND (STHAR_HTUR <> 'N')))"
               " AND STHAR_CARIKOD = :CARIKOD ORDER BY  STOK_KODU ASC , STHAR_TARIH ASC , "
               "INCKEYNO ASC")
        .arg(tablo);
}

db::ResultSet satisIskontosuEkle(const db::ResultSet &rows)
{
    QStringList columns = rows.columns();
    columns << QStringLiteral("STHAR_SATISK1");
    db::ResultSet result(columns);
    result.reserve(rows.rowCount());
    // When the result has no STHAR_SATISK column the index is negative, and every new cell is
    // null.
    const int satisk = rows.columnIndex(QStringLiteral("STHAR_SATISK"));
    for (int row = 0; row < rows.rowCount(); ++row) {
        QVariantList values = rows.row(row);
        const QVariant oran = satisk >= 0 ? rows.value(row, satisk) : QVariant();
        // A null rate stays null rather than 0; a rate of 0.0001 becomes 10.
        values << (oran.isNull() ? QVariant() : QVariant(oran.toDouble() * 100000));
        result.appendRow(values);
    }
    return result;
}

bool stokHareketFiyatlariGizli(const QString &firma)
{
    return firma.compare(QLatin1String("Dernova"), Qt::CaseInsensitive) == 0;
}
