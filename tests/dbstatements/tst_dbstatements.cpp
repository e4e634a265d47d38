// The client's own statement texts, as it sends them, run through the data layer on the
// embedded engine against a few rows; and the T-SQL functions registered on the connection.

#include "fakehost.h"
#include "fixture.sql.h"
#include "testdatabase.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using db::Connection;
using db::DbError;
using db::Params;

// Registers Params with the meta-type system so it can be a QTest data column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(db::Params)

namespace {

// Joins the parts with newlines so a statement split over lines reaches the layer in that form;
// lines({"a", "b"}) gives "a\nb". Each part is read as UTF-8.
QString lines(std::initializer_list<const char *> parts)
{
    QStringList joined;
    for (const char *part : parts)
        joined.append(QString::fromUtf8(part));
    return joined.join(u'\n');
}

// Compares a value read from the database with the expected one: numbers by value, dates and
// bytes by type and value, text as text, null as null.
bool sameValue(const QVariant &actual, const QVariant &expected, QString *why)
{
    *why = QStringLiteral("got %1 (%2), want %3 (%4)")
               .arg(actual.toString(), QString::fromLatin1(actual.typeName()), expected.toString(),
                    QString::fromLatin1(expected.typeName()));
    // why is filled on every call but shown only when the caller fails. A null expectation is
    // checked first and matches only a null of any type.
    if (expected.isNull())
        return actual.isNull();
    if (actual.isNull())
        return false;
    switch (expected.typeId()) {
    // Ints and doubles are both compared as doubles within 1e-9. An expected 8 therefore accepts
    // 8.0, and 32.4 accepts a computed value with rounding noise; text that converts to a number
    // also passes.
    case QMetaType::Int:
    case QMetaType::Double: {
        bool ok = false;
        const double value = actual.toDouble(&ok);
        return ok && qAbs(value - expected.toDouble()) < 1e-9;
    }
    // A date passes only if the layer already returned a QDateTime, so a date left as stored text
    // fails.
    case QMetaType::QDateTime:
        return actual.typeId() == QMetaType::QDateTime &&
               actual.toDateTime() == expected.toDateTime();
    // Bytes are compared by content alone.
    case QMetaType::QByteArray:
        return actual.toByteArray() == expected.toByteArray();
    default:
        // Everything else, text included, needs an actual QString: a number 1 does not match "1".
        return actual.typeId() == QMetaType::QString && actual.toString() == expected.toString();
    }
}

// Checks only row 0 and only the listed columns; other columns are ignored, and an empty map
// checks nothing beyond the row count the caller compared. QVERIFY2 leaves this helper at the
// first mismatch and records the failure for the running test.
void compareRow(const db::ResultSet &result, const QVariantMap &expected)
{
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
        QVERIFY2(result.hasColumn(it.key()), qPrintable(it.key() + QStringLiteral(" missing")));
        QString why;
        QVERIFY2(sameValue(result.value(0, it.key()), it.value(), &why),
                 qPrintable(it.key() + QStringLiteral(": ") + why));
    }
}

} // namespace

// One database file serves every test function: initTestCase builds it from fixtureSql and opens
// one connection for the run. QtTest runs the slots in declaration order, so queries sees the
// fixture rows before writes changes tb_siparis row 1001 and fills the empty tables. Each check
// query in writes counts on exactly one matching row, which holds because each write row runs
// once.
class tst_DbStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void queries_data();
    void queries();
    void writes_data();
    void writes();
    void functions_data();
    void functions();
    void functionErrors_data();
    void functionErrors();

private:
    // Lives as long as the test object, so the database file stays for the whole run.
    QTemporaryDir m_dir;
    // Created after the file and before the connection, and released after the connection in
    // cleanupTestCase.
    std::unique_ptr<FakeHostInstaller> m_host;
    std::unique_ptr<Connection> m_connection;
};

void tst_DbStatements::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString file = m_dir.filePath(QStringLiteral("siparis.db"));
    // createDatabase returns an empty string on success; otherwise its message shows in the failed
    // comparison.
    QCOMPARE(createDatabase(file, QString::fromUtf8(fixtureSql)), QString());
    m_host = std::make_unique<FakeHostInstaller>();
    m_connection = std::make_unique<Connection>(embeddedSettings(file), QStringLiteral("dbSirket"));
    m_connection->open();
}

void tst_DbStatements::cleanupTestCase()
{
    // Reverse order of creation: the connection is closed before m_host goes.
    m_connection.reset();
    m_host.reset();
}

void tst_DbStatements::queries_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QVariantMap>("first"); // columns of the first row

    QTest::newRow("S1.4-1 select *")
        << "select * from tb_carisabit" << Params{} << 4 << QVariantMap{{"cari_isim", "Şişli Oto"}};
    QTest::newRow("S2.2-1") << "SELECT DOVIZ_DEGER FROM TB_DOVIZ WHERE DOVIZ_ID = :DOVIZ_ID"
                            << Params{{"DOVIZ_ID", 2}} << 1 << QVariantMap{{"DOVIZ_DEGER", 35.1}};
    // Of the SUBE_KODU 0, 'H', 'G' rows, row 1 passes (10 > 4) and row 4 passes (L_YEDEK9 -1, 3 <>
    // 1). Row 2 is cut by C_YEDEK6 'P', and row 3 has 8 = 8. MAX gives 2024-03-15 and the sum is
    // (10-4)+(3-1) = 8. Unnamed columns are keyed by their expression text.
    QTest::newRow("S2.2-3 supplier open orders")
        << lines({"SELECT MAX(STHAR_TARIH),SUM(STHAR_GCMIK-FIRMA_DOVTUT) FROM TBLSIPATRA WHERE "
                  "(TBLSIPATRA.SUBE_KODU = 0)",
                  "AND (STHAR_HTUR = 'H') AND (STHAR_GCKOD='G') AND ((((STHAR_GCMIK > "
                  "FIRMA_DOVTUT) OR (STHAR_MALFISK <> FIRMA_DOVMAL))",
                  "AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR (KKMALF "
                  "<> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1)))",
                  "AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P') AND STOK_KODU=:STOKKODU",
                  "GROUP BY STOK_KODU"})
        << Params{{"STOKKODU", "A1"}} << 1
        << QVariantMap{{"MAX(STHAR_TARIH)", QDateTime(QDate(2024, 3, 15), QTime(0, 0))},
                       {"SUM(STHAR_GCMIK-FIRMA_DOVTUT)", 8}};
    // RIGHT('resim.png', 3) upper-cased gives PNG, and the blob comes back as bytes.
    QTest::newRow("S2.3-1 picture extension")
        << "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  WHERE KOD=:KOD"
        << Params{{"KOD", "A1"}} << 1
        << QVariantMap{{"UZANTI", "PNG"}, {"BILGI", QByteArray("\x89PNG")}};
    // '''' is a one-quote string. NULL and the quote mark drop out; BOSCH, FEBI and the empty
    // brand stay, and the empty one sorts first.
    QTest::newRow("S2.3-6 brands, quadruple quotes")
        << "SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA order by MARKA"
        << Params{} << 3 << QVariantMap{{"MARKA", ""}};
    // Both sides go through the dbo.-prefixed af_EngChange function; only C1 matches the pattern.
    QTest::newRow("S2.4-1 lookup with folded filter")
        << lines({"select cari_kod,cari_isim from VW_CARI where 1=1",
                  " and dbo.af_EngChange(cari_isim,'') LIKE dbo.af_EngChange('%ÞÝÞLÝ%','')",
                  " ORDER BY cari_kod"})
        << Params{} << 1 << QVariantMap{{"cari_kod", "C1"}};
    // C1 and C3 carry P1.
    QTest::newRow("S2.4-1 lookup with a restriction")
        << "select cari_kod,cari_isim from VW_CARI where 1=1 and plasiyer_kodu='P1' ORDER BY "
           "cari_kod"
        << Params{} << 2 << QVariantMap{{"cari_kod", "C1"}};
    // For A1/C1 only ORAN1 is 10, so NETMALIYET = 0.9 x 100 = 90 and KDVNETMALIYET = 90 x 1.2 =
    // 108. KISIT comes from af_IskontoKisiti, and the NULL IMG reads as a null QVariant.
    QTest::newRow("S3.1-1 net cost")
        << "SELECT LISTE_FIAT,STOK_DURUM,STOK_DURUM1,STOK_DURUM2,TSTOKDURUM,STOK_ADI,BR1_PAYDA,"
           "OLCU_BR1,BR2_PAYDA,IMG,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,"
           "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * "
           "(1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,"
           "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * "
           "(1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * "
           "(1  +KDV_ORANI/100) AS KDVNETMALIYET"
           " FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD"
        << Params{{"STOK_KODU", "A1"}, {"CARIKOD", "C1"}} << 1
        << QVariantMap{
               {"KISIT", 15}, {"NETMALIYET", 90}, {"KDVNETMALIYET", 108}, {"IMG", QVariant()}};
    // C1 follows A1 (1VAR), B2 (3YOL) and C3 (2KRT); the IN list keeps A1 and C3. The empty map
    // checks only the count.
    QTest::newRow("S3.3-3 arrivals, comma join and IN")
        << "select inckeyno,vw_liste.stok_kodu,stok_adi,miktar,stok_durum,onay,MARKA,URETICI_KODU "
           "from tb_stoktakiplistesi,vw_liste where tb_stoktakiplistesi.stok_kodu="
           "vw_liste.stok_kodu   and cari_kodu=:cari_kodu and stok_durum  IN ('1VAR','2KRT')"
        << Params{{"cari_kodu", "C1"}} << 2 << QVariantMap{};
    // For order 1001 with C1: KOSUL_KODU '' gives ISKOSUL 0, satir_isk = 150 - 50 - 20 - 10 = 70
    // and aratoplam = 1000 - 150 = 850. The stored tarih text must come back as a QDateTime.
    QTest::newRow("S4.2-1 order with CAST AS BIT")
        << lines({"select CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 "
                  "END) AS BIT) AS ISKOSUL,siparis_no,cari_kodu,cari_isim,tarih,plasiyermi,"
                  "tb_siparis.plasiyer_kodu,muhasebe_onay,tb_siparis.kosul_kodu,ISNAKLIYE,",
                  "tb_carisabit.plasiyer_kodu as kart_plasiyer_kodu,siparis_not,brut_toplam,"
                  "tb_siparis.iskonto,CARICARPAN,SUBE_KODU,DEPO_KODU,NAKLIYE_TUTAR,",
                  "(tb_siparis.iskonto-genel_isk1t-genel_isk2t-genel_isk3t) as satir_isk,"
                  "(brut_toplam-tb_siparis.iskonto) as aratoplam,",
                  "kdv,genel_toplam,vade,genel_isk1t,genel_isk2t,genel_isk3t,genel_isk1o,"
                  "genel_isk2o",
                  ",genel_isk3o,kayit_carikodu,SEVKTIPI,SEVKFIRMA from tb_siparis,tb_carisabit "
                  "where siparis_no=:siparis_no",
                  "and tb_siparis.cari_kodu=tb_carisabit.cari_kod"})
        << Params{{"siparis_no", 1001}} << 1
        << QVariantMap{{"ISKOSUL", 0},
                       {"cari_isim", "Şişli Oto"},
                       {"tarih", QDateTime(QDate(2024, 5, 1), QTime(14, 3, 7))},
                       {"kart_plasiyer_kodu", "P1"},
                       {"satir_isk", 70},
                       {"aratoplam", 850},
                       {"SEVKFIRMA", "Kargo"}};
    // Net is A1 2 x 40 + B2 1 x 90 = 170; cost is 2 x 30 + 1 x 60 = 120.
    QTest::newRow("S4.2-3 alias without AS")
        << lines({"select sum(netfiyat*miktar) nettoplam,sum(alis_fiat1*miktar) as alistoplam "
                  "from tb_siparisdetay,tb_stoksabit where siparis_no=:siparis_no ",
                  "   and tb_siparisdetay.stok_kodu=tb_stoksabit.stok_kodu"})
        << Params{{"siparis_no", 1001}} << 1
        << QVariantMap{{"nettoplam", 170}, {"alistoplam", 120}};
    // C1 has borc 100 + 0 and alacak 0 + 30.
    QTest::newRow("S4.2-5 balance, CASE")
        << "SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC ,case when sum(alacak)>0 "
           "then sum(alacak) else 0 end TALACAK  from tblcahar where cari_kod=:cari_kod"
        << Params{{"cari_kod", "C1"}} << 1 << QVariantMap{{"TBORC", 100}, {"TALACAK", 30}};
    // C3 has no rows, so SUM is NULL; NULL > 0 is not true, so both CASEs give 0.
    QTest::newRow("S4.2-5 balance, no movements")
        << "SELECT case when sum(borc)>0 then sum(borc) else 0 end TBORC ,case when sum(alacak)>0 "
           "then sum(alacak) else 0 end TALACAK  from tblcahar where cari_kod=:cari_kod"
        << Params{{"cari_kod", "C3"}} << 1 << QVariantMap{{"TBORC", 0}, {"TALACAK", 0}};
    // Both 1001 lines have isk1 10, a REAL, so 10/100 is 0.1. Gross is 2 x 50 + 1 x 100 = 200,
    // iskonto is 200 x (1 - 0.9 x 0.9) = 38, kdv is 200 x 0.81 x 0.2 = 32.4 and satiriskonto is
    // 200 x 0.1 = 20.
    QTest::newRow("S4.2-6 totals with F = 0.9")
        << lines({"SELECT sum(brutfiyat*miktar) as Bruttutar,",
                  "sum(miktar * brutfiyat * (1-(0.9)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*"
                  "(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as iskonto,",
                  "sum(miktar * brutfiyat * (0.9)*(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*"
                  "(1-isk4/100)*(1-isk5/100)*(1-isk6/100)*(kdv_orani/100)) as kdv,",
                  "sum(miktar * brutfiyat * (1-(1-isk1/100)*(1-isk2/100)*(1-isk3/100)*"
                  "(1-isk4/100)*(1-isk5/100)*(1-isk6/100))) as satiriskonto",
                  " from tb_siparisdetay", "WHERE cari_kodu=:cari_kodu and siparis_no=:siparis_no"})
        << Params{{"cari_kodu", "C1"}, {"siparis_no", 1001}} << 1
        << QVariantMap{
               {"Bruttutar", 200}, {"iskonto", 38.0}, {"kdv", 32.4}, {"satiriskonto", 20.0}};
    // With no wildcard in the bound value, LIKE acts as equality on F100.
    QTest::newRow("S4.4-3 LIKE parameter")
        << "SELECT CARI_KODU FROM TBLSIPAMAS WHERE FATIRS_NO LIKE :BELGENO AND FTIRSIP='6'"
        << Params{{"BELGENO", "F100"}} << 1 << QVariantMap{{"CARI_KODU", "C1"}};
    // C2's K5 sets the flag to 1.
    QTest::newRow("S4.4-4 condition flag set")
        << "SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS "
           "BIT) AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"
        << Params{{"CARI_KOD", "C2"}} << 1 << QVariantMap{{"ISKOSUL", 1}, {"PLASIYER_KODU", "P2"}};
    // C3's NULL goes through ISNULL to '' and gives 0.
    QTest::newRow("S4.4-4 condition null")
        << "SELECT CAST((CASE WHEN ISNULL(TB_CARISABIT.KOSUL_KODU,'') = '' THEN 0 ELSE 1 END) AS "
           "BIT) AS ISKOSUL,CARI_KOD,PLASIYER_KODU FROM TB_CARISABIT WHERE CARI_KOD =:CARI_KOD"
        << Params{{"CARI_KOD", "C3"}} << 1 << QVariantMap{{"ISKOSUL", 0}};
    // F100 rows 6, 7 and 8 belong to C1; row 8 is 'K' and drops out. By date descending, B2 (row
    // 7) comes first: KALANMIK 4 - 0 = 4 is not above STOK_BAKIYE 10, so KESILECEKMIK is 4 and
    // NETTUTAR = 4 x 90 = 360. Row 6 would be cut to its balance of 3.
    QTest::newRow("S4.4-5 open order lines of a customer")
        << "SELECT TBLSIPATRA.*,(STHAR_SATISK*100000) AS STHAR_SATISK1,TBLSIPAMAS.TIPI,"
           "TBLSIPAMAS.KOD2,TBLSIPAMAS.ACIKLAMA,STOK_ADI,FIRMA_DOVTUT AS TESLIMMIK, CASE WHEN "
           "(STHAR_GCMIK-FIRMA_DOVTUT)> STOK_BAKIYE THEN STOK_BAKIYE ELSE "
           "(STHAR_GCMIK-FIRMA_DOVTUT) END AS KESILECEKMIK,TBLSIPAMAS.FATIRS_NO,"
           "TBLSIPAMAS.CARI_KODU,(STHAR_GCMIK-FIRMA_DOVTUT) AS KALANMIK,((STHAR_GCMIK-"
           "FIRMA_DOVTUT) * STHAR_NF) AS NETTUTAR,STOK_BAKIYE AS BAKIYE FROM TBLSIPAMAS,"
           "ZELKOR_VW_STOKSABIT,TBLSIPATRA WHERE (TBLSIPATRA.SUBE_KODU = :SUBE_KODU) AND "
           "(STHAR_HTUR = 'H') AND (ISNULL(TBLSIPAMAS.UPDATE_KODU ,  '' )  <> 'Y') AND "
           "(TBLSIPAMAS.CARI_KODU = :CKOD1) AND ((TBLSIPAMAS.TIPI <> 1) AND (TBLSIPAMAS.TIPI <> "
           "3)) AND (TBLSIPATRA.STOK_KODU = ZELKOR_VW_STOKSABIT.STOK_KODU) AND "
           "(STHAR_GCKOD='C') AND ((((STHAR_GCMIK > FIRMA_DOVTUT) OR (STHAR_MALFISK <> "
           "FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9<>-1)) OR (((STHAR_GCMIK2 <> FIRMA_DOVTUT) OR "
           "(KKMALF <> FIRMA_DOVMAL))AND(TBLSIPATRA.L_YEDEK9=-1))) AND (TBLSIPATRA.FISNO = "
           "TBLSIPAMAS.FATIRS_NO) AND (TBLSIPATRA.STHAR_FTIRSIP = TBLSIPAMAS.FTIRSIP) AND "
           "(TBLSIPATRA.STHAR_ACIKLAMA = TBLSIPAMAS.CARI_KODU) AND ( ISNULL(TBLSIPATRA.C_YEDEK6,  "
           "'' ) <> 'P') AND (STHAR_CARIKOD= :CKOD2) ORDER BY TBLSIPATRA.STHAR_TARIH "
           "DESC,TBLSIPATRA.INCKEYNO DESC"
        << Params{{"SUBE_KODU", 0}, {"CKOD1", "C1"}, {"CKOD2", "C1"}} << 2
        << QVariantMap{
               {"STOK_KODU", "B2"},   {"STOK_ADI", "Yağ Filtresi"},
               {"KESILECEKMIK", 4},   {"KALANMIK", 4},
               {"NETTUTAR", 360},     {"BAKIYE", 10},
               {"FATIRS_NO", "F100"}, {"STHAR_TARIH", QDateTime(QDate(2024, 4, 2), QTime(0, 0))}};
    // Rows 1, 2 and 4 match with STHAR_SIPNUM F100, F101 and F100; grouping leaves two, with F100
    // first.
    QTest::newRow("S4.4-11 WITH(NOLOCK)")
        << "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  "
           "FISNO=:FISNO AND STHAR_CARIKOD=:STHAR_CARIKOD GROUP BY STHAR_SIPNUM ORDER BY "
           "STHAR_SIPNUM "
        << Params{{"FISNO", "I100"}, {"STHAR_CARIKOD", "C1"}} << 2
        << QVariantMap{{"STHAR_SIPNUM", "F100"}};
    // 2024 sorts first.
    QTest::newRow("S4.7-1") << "SELECT SIRKET,YIL FROM TB_STOKTABLO ORDER BY YIL DESC" << Params{}
                            << 2 << QVariantMap{{"SIRKET", "TBLSTHAR"}, {"YIL", 2024}};
    // The table name is joined into the text because a name cannot be bound. Rows 1 and 4 match,
    // and row 3 is SUP. Both share a date, so INCKEYNO puts row 1 first: KDVLI = 40 x 1.2 = 48,
    // and its 'C' code puts 2 in CLC_CIKIS_MIK.
    QTest::newRow("S4.7-3 movements of a year table")
        << QStringLiteral("SELECT INCKEYNO,STOK_KODU,FISNO ,STHAR_GCMIK ,STHAR_GCKOD ,"
                          "STHAR_TARIH,IRSALIYE_NO,IRSALIYE_TARIH,SUBE_KODU,STHAR_NF ,STHAR_BF ,"
                          "STHAR_ACIKLAMA ,STHAR_SATISK ,STHAR_MALFISK,STHAR_KDV,STRA_SATISK5,"
                          "STHAR_FTIRSIP,STHAR_DOVFIAT,STHAR_DOVTIP,STHAR_SATISK2,LISTE_FIAT ,"
                          "STHAR_HTUR ,STHAR_ODEGUN,STRA_SATISK3,STRA_SATISK4,STHAR_BGTIP,"
                          "STHAR_SIPNUM,STHAR_CARIKOD ,STHAR_SIP_TURU,STRA_SATISK6,PLASIYER_KODU,"
                          "(STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI,CASE WHEN STHAR_GCKOD = 'G' "
                          "THEN STHAR_GCMIK ELSE 0 END CLC_GIRIS_MIK,CASE WHEN STHAR_GCKOD = 'C' "
                          "THEN STHAR_GCMIK ELSE 0 END CLC_CIKIS_MIK FROM ") +
               QStringLiteral("TBLSTHAR") +
               QStringLiteral(" WHERE (((STOK_KODU LIKE :STOKKOD) AND (STHAR_HTUR <> 'N')))") +
               QStringLiteral(" AND STHAR_CARIKOD LIKE :CARIKOD ORDER BY  STOK_KODU ASC , "
                              "STHAR_TARIH ASC , INCKEYNO ASC")
        << Params{{"STOKKOD", "A1"}, {"CARIKOD", "C1"}} << 2
        << QVariantMap{{"INCKEYNO", 1},
                       {"KDVLI", 48},
                       {"CLC_GIRIS_MIK", 0},
                       {"CLC_CIKIS_MIK", 2},
                       {"IRSALIYE_TARIH", QVariant()}};
    // MUADILID holds 7, NULL and 3; MAX skips NULL, so 7 + 1 = 8. The upper-case TB_STOKSABIT
    // reaches the lower-case table.
    QTest::newRow("S5.1-1 MAX + 1") << "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT" << Params{} << 1
                                    << QVariantMap{{"MAX(MUADILID) + 1", 8}};
    // dbo. also prefixes a table-qualified column here. GENELTOPLAM 118 - KDV 18 = 100, and the
    // QDate parameter must equal the stored '2024-04-05 00:00:00'.
    QTest::newRow("S6.1-3 invoice with dbo. and a date parameter")
        << "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,"
           "TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI, "
           "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,"
           "TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT WHERE TB_CARISABIT.CARI_KOD =  "
           "TBLFATUIRS.CARI_KODU AND FATIRS_NO=:NO AND CARI_KODU=:KOD AND TARIH =:TARIH"
        << Params{{"NO", "I100"}, {"KOD", "C1"}, {"TARIH", QDate(2024, 4, 5)}} << 1
        << QVariantMap{{"CARI_ISIM", "Şişli Oto"},
                       {"EBELGEMI", 1},
                       {"ARATOPLAM", 100},
                       {"ILCE", "Şişli"},
                       {"TARIH", QDateTime(QDate(2024, 4, 5), QTime(0, 0))}};
    // Rows 1, 2 and 4 of I100 match. ORDER BY SIRA puts A1 first, with 2 x 50 = 100 gross and 2 x
    // 40 = 80 net.
    QTest::newRow("S6.1-4 invoice lines WITH (NOLOCK)")
        << "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,"
           "STHAR_SATISK,STHAR_SATISK2, STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6, "
           "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR, STHAR_GCMIK*STHAR_NF AS NETTUTAR FROM VW_LISTE,"
           "TBLSTHAR WITH (NOLOCK) WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP AND "
           "TBLSTHAR.STHAR_GCKOD = :GCKOD AND TBLSTHAR.STHAR_BGTIP = :BGTIP AND TBLSTHAR.FISNO = "
           ":FATIRS_NO AND TBLSTHAR.SUBE_KODU = :SUBEKODU AND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD "
           "AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU ORDER BY TBLSTHAR.SIRA"
        << Params{{"FTIRSIP", "3"},      {"GCKOD", "C"},  {"BGTIP", "I"},
                  {"FATIRS_NO", "I100"}, {"SUBEKODU", 0}, {"CARIKOD", "C1"}}
        << 3
        << QVariantMap{{"STOK_KODU", "A1"},
                       {"BRUT_TUTAR", 100},
                       {"NETTUTAR", 80},
                       {"URETICI_KODU", "U-A1"}};
    // C4's '' is filtered out, leaving P1 (twice) and P2 as two groups.
    QTest::newRow("S7.1-19 parenthesised GROUP BY")
        << "SELECT PLASIYER_KODU,PLASIYER_KODU AS PLS1 FROM TB_CARISABIT WHERE "
           "ISNULL(PLASIYER_KODU,'') <> '' GROUP BY (PLASIYER_KODU) ORDER BY (PLASIYER_KODU)"
        << Params{} << 2 << QVariantMap{{"PLS1", "P1"}};
    // DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) is midnight today. Of the 'L' banners, the first
    // ends exactly at that midnight and counts, the second spans now, the third ended yesterday
    // and the fourth starts tomorrow: 2.
    QTest::newRow("S8.1-1 banners of today")
        << "SELECT Count(*) FROM TB_BANNER WHERE BASLAMA_ZAMANI <=GETDATE() "
           "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE())) AND KONUM = 'L'"
        << Params{} << 1 << QVariantMap{{"Count(*)", 2}};
    // Only the first footer spans today; the second ended two days ago.
    QTest::newRow("S8.1-4 footers of today")
        << "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() "
           "AND BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"
        << Params{} << 1 << QVariantMap{{"Count(*)", 1}};
}

void tst_DbStatements::queries()
{
    QFETCH(QString, sql);
    QFETCH(Params, params);
    QFETCH(int, rows);
    QFETCH(QVariantMap, first);

    db::ResultSet result;
    // A DbError becomes a test failure carrying the layer's message instead of an uncaught
    // exception.
    try {
        result = m_connection->query(sql, params);
    } catch (const DbError &error) {
        QFAIL(qPrintable(error.text()));
    }
    QCOMPARE(result.rowCount(), rows);
    compareRow(result, first);
}

void tst_DbStatements::writes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<Params>("params");
    QTest::addColumn<int>("affected");
    QTest::addColumn<QString>("check");
    QTest::addColumn<QVariantMap>("expected");

    // The bound text is stored and read back unchanged.
    QTest::newRow("S1.3-4 password of terminal 3")
        << "update tb_carisabit set sifre3=:sifre where cari_kod=:cari_kod"
        << Params{{"sifre", "0CC175B9C0F1B6A831C399E269772661"}, {"cari_kod", "C2"}} << 1
        << "SELECT sifre3 FROM tb_carisabit WHERE cari_kod = 'C2'"
        << QVariantMap{{"sifre3", "0CC175B9C0F1B6A831C399E269772661"}};
    // ZAMANI takes its column default, and a DATEDIFF of 0 days to GETDATE() shows that default is
    // today's date.
    QTest::newRow("S2.1-9 search log over two lines")
        << lines({"INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE)",
                  "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"})
        << Params{{"KULLID", "K42"},
                  {"TERMINALNO", 2},
                  {"KISIT1", "Metin: fren"},
                  {"SONUC", 12},
                  {"AKTIFSURE", 3.5}}
        << 1 << "SELECT KISIT1, DATEDIFF(dd, ZAMANI, GETDATE()) AS GUN FROM TB_ARAMA"
        << QVariantMap{{"KISIT1", "Metin: fren"}, {"GUN", 0}};
    // plasiyer_kodu is a null QVariant typed as QString; it must be stored as NULL and read back
    // as a null QVariant.
    QTest::newRow("S3.1-4 basket insert")
        << lines({"insert into tb_sepet",
                  "(cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
                  "kayit_id,sp_not,OZELFIYAT)",
                  "values",
                  "(:cari_kodu,:stok_kodu,:miktar,:plasiyermi,:plasiyer_kodu,:terminal_no,"
                  ":cep_isk,:kayit_id,:sp_not,:OZELFIYAT)"})
        << Params{{"cari_kodu", "C1"},
                  {"stok_kodu", "A1"},
                  {"miktar", 4},
                  {"plasiyermi", "H"},
                  {"plasiyer_kodu", QVariant(QMetaType::fromType<QString>())},
                  {"terminal_no", 2},
                  {"cep_isk", 0},
                  {"kayit_id", "K42"},
                  {"sp_not", ""},
                  {"OZELFIYAT", 0}}
        << 1 << "SELECT miktar, plasiyer_kodu FROM tb_sepet WHERE stok_kodu = 'A1'"
        << QVariantMap{{"miktar", 4}, {"plasiyer_kodu", QVariant()}};
    QTest::newRow("S4.1-6 lock")
        << "update tb_siparis set kilitli='E',kilit_sifre=:sifre,kilit_aciklama=:aciklama,"
           "kilit_kullanici=:kullanici where siparis_no=:siparis_no"
        << Params{{"sifre", "s"},
                  {"aciklama", "Kontrol"},
                  {"kullanici", "OFIS"},
                  {"siparis_no", 1001}}
        << 1 << "SELECT kilitli, kilit_aciklama FROM tb_siparis WHERE siparis_no = 1001"
        << QVariantMap{{"kilitli", "E"}, {"kilit_aciklama", "Kontrol"}};
    // ONAY_TARIH is set from GETDATE(); CAST AS DATE of it must come back as today's midnight, as
    // a QDateTime.
    QTest::newRow("S4.2-10 GETDATE in an update")
        << "update tb_siparis set onaylanmis='S',ONAYLAYAN =:ONAYLAYAN,ONAY_TARIH =GETDATE() "
           "where siparis_no=:siparis_no"
        << Params{{"ONAYLAYAN", "OFIS"}, {"siparis_no", 1001}} << 1
        << "SELECT onaylanmis, DATEDIFF(dd, ONAY_TARIH, GETDATE()) AS GUN, "
           "CAST(ONAY_TARIH AS DATE) AS GUNU FROM tb_siparis WHERE siparis_no = 1001"
        << QVariantMap{{"onaylanmis", "S"},
                       {"GUN", 0},
                       {"GUNU", QDateTime(QDate::currentDate(), QTime(0, 0))}};
    // Each continuation line starts with a comma. The check has no WHERE because the table holds
    // one row.
    QTest::newRow("S4.4-8 leading-comma lines")
        << lines({"UPDATE tb_siparisbakiyeislem", "   SET durum ='K'",
                  "      ,kapatan_kullanici = :kapatan_kullanici",
                  "      ,kapatma_tarihi    = GETDATE()", " WHERE inc_key_no=:inc_key_no"})
        << Params{{"kapatan_kullanici", "U1"}, {"inc_key_no", 5}} << 1
        << "SELECT durum, kapatan_kullanici, DATEDIFF(dd, kapatma_tarihi, GETDATE()) AS GUN "
           "FROM tb_siparisbakiyeislem"
        << QVariantMap{{"durum", "K"}, {"kapatan_kullanici", "U1"}, {"GUN", 0}};
    // Values are written into the text, with no space in '1'AND. Of the two F100/A1 rows only the
    // one with STRA_SIPKONT '1' changes, so one row is affected and KAPALI is 1.
    QTest::newRow("S4.5-3 formatted values, '1'AND")
        << "UPDATE SIPATRA SET STHAR_HTUR = 'K',YEDEK17 = GETDATE() WHERE FISNO = 'F100' AND "
           "STOK_KODU = 'A1' AND STRA_SIPKONT = '1'AND STHAR_ACIKLAMA = 'C1' AND STHAR_GCKOD = 'C'"
        << Params{} << 1
        << "SELECT count(*) AS KAPALI FROM SIPATRA WHERE STHAR_HTUR = 'K' AND YEDEK17 IS NOT NULL"
        << QVariantMap{{"KAPALI", 1}};
    // :NOT is bound as a parameter name. The QDate TARIH is stored as '2024-06-03 00:00:00', which
    // the check matches as text, and the QDateTime VADE comes back as a QDateTime.
    QTest::newRow("S6.4-4 collection line, :NOT and a date")
        << "INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,"
           "TL_MIKTAR,TL_NOT,TL_KAYDEDEN) VALUES(:CARIKOD,:TARIH,:TAHSILATSEKLI,:VADE,:MIKTAR,"
           ":NOT,:KAYDEDEN)"
        << Params{{"CARIKOD", "C1"},          {"TARIH", QDate(2024, 6, 3)},
                  {"TAHSILATSEKLI", "Nakit"}, {"VADE", QDateTime(QDate(2024, 7, 3), QTime(0, 0))},
                  {"MIKTAR", 250.75},         {"NOT", "ilk taksit"},
                  {"KAYDEDEN", "P1"}}
        << 1
        << "SELECT * FROM TB_TAHSILATLISTESI WHERE TL_CARIKOD='C1' AND "
           "TL_TARIH='2024-06-03 00:00:00'"
        << QVariantMap{{"TL_MIKTAR", 250.75},
                       {"TL_NOT", "ilk taksit"},
                       {"TL_VADE", QDateTime(QDate(2024, 7, 3), QTime(0, 0))}};
    // Upper-case table and column names reach the lower-case ones.
    QTest::newRow("S9.1-1 upper-case table name")
        << "UPDATE TB_SIPARIS  SET ONAYLANMIS = 'H' WHERE SIPARIS_NO=:SIPARIS_NO"
        << Params{{"SIPARIS_NO", 1001}} << 1
        << "SELECT onaylanmis FROM tb_siparis WHERE siparis_no = 1001"
        << QVariantMap{{"onaylanmis", "H"}};
}

void tst_DbStatements::writes()
{
    QFETCH(QString, sql);
    QFETCH(Params, params);
    QFETCH(int, affected);
    QFETCH(QString, check);
    QFETCH(QVariantMap, expected);

    try {
        // execute returns the affected row count; the check query must then yield exactly one row
        // to compare.
        QCOMPARE(m_connection->execute(sql, params), affected);
        const db::ResultSet result = m_connection->query(check);
        QCOMPARE(result.rowCount(), 1);
        compareRow(result, expected);
    } catch (const DbError &error) {
        QFAIL(qPrintable(error.text()));
    }
}

void tst_DbStatements::functions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariant>("expected");

    // Builds an expected QDateTime; omitted time parts are 0.
    const auto at = [](int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
        return QVariant(QDateTime(QDate(y, m, d), QTime(h, mi, s)));
    };
    // 2024 is a leap year, so 28 February plus one day is the 29th.
    QTest::newRow("DATEADD day") << "DATEADD(dd, 1, '2024-02-28 10:00:00')" << at(2024, 2, 29, 10);
    // 31 January plus a month clamps to the last day of February, the 29th.
    QTest::newRow("DATEADD month to a shorter month")
        << "DATEADD(mm, 1, '2024-01-31')" << at(2024, 2, 29);
    // 2025 has no 29 February, so the result falls back to the 28th.
    QTest::newRow("DATEADD year from 29 February")
        << "DATEADD(year, 1, '2024-02-29 08:00:00')" << at(2025, 2, 28, 8);
    // 01:00 minus 3 hours crosses into the previous day, 29 February 22:00.
    QTest::newRow("DATEADD hours back over midnight")
        << "DATEADD(hh, -3, '2024-03-01 01:00:00')" << at(2024, 2, 29, 22);
    // A number is a day count from day 0, which the "DATEDIFF from day 0" case pins to 1900-01-01;
    // 45000 days on is 2023-03-17.
    QTest::newRow("DATEADD on a day number") << "DATEADD(dd, 0, 45000)" << at(2023, 3, 17);
    // The expected value has no milliseconds, and QDateTime equality includes them, so the .123
    // must be dropped.
    QTest::newRow("DATEADD with T and fractions")
        << "DATEADD(mi, 30, '2024-05-01T10:20:30.123')" << at(2024, 5, 1, 10, 50, 30);
    QTest::newRow("DATEADD of null") << "DATEADD(dd, 1, NULL)" << QVariant();
    // DATEDIFF counts boundaries crossed, not whole units: one second over midnight is 1 day.
    QTest::newRow("DATEDIFF days across midnight")
        << "DATEDIFF(dd, '2024-01-01 23:59:59', '2024-01-02 00:00:00')" << QVariant(1);
    // February 2024 has 29 days, so going back from 1 March is -29.
    QTest::newRow("DATEDIFF days backwards")
        << "DATEDIFF(day, '2024-03-01', '2024-02-01')" << QVariant(-29);
    // One day across a month boundary, and across a year boundary, counts 1 in that unit.
    QTest::newRow("DATEDIFF months") << "DATEDIFF(mm, '2023-12-31', '2024-01-01')" << QVariant(1);
    QTest::newRow("DATEDIFF years") << "DATEDIFF(yy, '2023-12-31', '2024-01-01')" << QVariant(1);
    QTest::newRow("DATEDIFF from day 0") << "DATEDIFF(dd, 0, '1900-01-31')" << QVariant(30);
    QTest::newRow("DATEDIFF hours")
        << "DATEDIFF(hh, '2024-01-01 10:59:00', '2024-01-01 11:00:00')" << QVariant(1);
    // 1 June 2024 is a Saturday. A week boundary falls before Sunday, so one day counts as 1 week.
    QTest::newRow("DATEDIFF weeks from Saturday to Sunday")
        << "DATEDIFF(wk, '2024-06-01', '2024-06-02')" << QVariant(1);
    // 2024 x 10000 + 5 x 100 + 1 = 20240501; DAY ignores the time part.
    QTest::newRow("YEAR, MONTH, DAY") << "YEAR('2024-05-01') * 10000 + MONTH('2024-05-01') * 100 "
                                         "+ DAY('2024-05-01 23:00:00')"
                                      << QVariant(20240501);
    QTest::newRow("LEFT") << "LEFT('abcdef', 2)" << QVariant("ab");
    // RIGHT with a count past the length returns the whole text.
    QTest::newRow("RIGHT beyond the length") << "RIGHT('ab', 5)" << QVariant("ab");
    // LEN drops trailing blanks, so 'ab  ' gives 2.
    QTest::newRow("LEN ignores trailing blanks") << "LEN('ab  ')" << QVariant(2);
    // Any non-zero number gives 1, zero gives 0, 'true' gives 1 and NULL stays NULL. Other text is
    // an error, as functionErrors checks.
    QTest::newRow("CAST 5 AS BIT") << "CAST(5 AS BIT)" << QVariant(1);
    QTest::newRow("CAST 0.0 AS BIT") << "CAST(0.0 AS BIT)" << QVariant(0);
    QTest::newRow("CAST 'true' AS BIT") << "CAST('true' AS BIT)" << QVariant(1);
    QTest::newRow("CAST null AS BIT") << "CAST(NULL AS BIT)" << QVariant();
    // INT truncates toward zero, -2.7 to -2, while DECIMAL(10,2) rounds 2.345 to 2.35.
    QTest::newRow("CAST AS INT truncates") << "CAST(-2.7 AS INT)" << QVariant(-2);
    QTest::newRow("CAST AS DECIMAL rounds") << "CAST(2.345 AS DECIMAL(10,2))" << QVariant(2.35);
    // VARCHAR(3) keeps the first three characters.
    QTest::newRow("CAST AS VARCHAR cuts") << "CAST('abcdef' AS VARCHAR(3))" << QVariant("abc");
    // The T separator is accepted and the .5 second is dropped.
    QTest::newRow("CAST AS DATETIME")
        << "CAST('2024-05-01T10:20:30.5' AS DATETIME)" << at(2024, 5, 1, 10, 20, 30);
    // A date comes back as a QDateTime at midnight.
    QTest::newRow("CAST AS DATE") << "CAST('2024-05-01 10:20:30' AS DATE)" << at(2024, 5, 1);
    // Both sides read today's date at run time.
    QTest::newRow("start of today") << "DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"
                                    << QVariant(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // + between text values concatenates.
    QTest::newRow("text concatenation") << "'%' + 'fren' + '%'" << QVariant("%fren%");
}

void tst_DbStatements::functions()
{
    QFETCH(QString, expression);
    QFETCH(QVariant, expected);

    QVariant value;
    try {
        // Each expression is wrapped as SELECT ... AS V and read from row 0, column 0.
        value =
            m_connection->query(QStringLiteral("SELECT ") + expression + QStringLiteral(" AS V"))
                .value(0, 0);
    } catch (const DbError &error) {
        QFAIL(qPrintable(error.text()));
    }
    QString why;
    QVERIFY2(sameValue(value, expected, &why), qPrintable(why));
}

void tst_DbStatements::functionErrors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    // Each message is a substring the error text must contain.
    QTest::newRow("text that is no date") << "DATEADD(dd, 1, 'yarın')"
                                          << "tarihe çevrilemedi";
    // 30 February does not exist, so it fails to convert like any other non-date text.
    QTest::newRow("impossible date") << "DATEDIFF(dd, '2024-02-30', GETDATE())"
                                     << "tarihe çevrilemedi";
    QTest::newRow("text that is no bit") << "CAST('evet' AS BIT)"
                                         << "bit";
    // A negative length is refused, and the error names LEFT.
    QTest::newRow("negative LEFT") << "LEFT('abc', -1)"
                                   << "LEFT";
}

void tst_DbStatements::functionErrors()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    try {
        m_connection->query(QStringLiteral("SELECT ") + expression);
        // Reaching this means the expression raised no error. Every failure here must be a General
        // DbError.
        QFAIL("no error");
    } catch (const DbError &error) {
        QCOMPARE(error.kind(), DbError::Kind::General);
        QVERIFY2(error.text().contains(message), qPrintable(error.text()));
    }
}

// Runs with a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(tst_DbStatements)
#include "tst_dbstatements.moc"
