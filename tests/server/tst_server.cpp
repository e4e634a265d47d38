// The embedded stand-in's files: schema scripts, server functions, product search, bad files and
// two processes writing at once.

#include "server/src/procedurecall.h"
#include "server/src/productsearch.h"
#include "server/src/schema.h"
#include "server/src/standin.h"
#include "server/src/textfold.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "tests/fixtures/erpbaglantisi.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

const char writerArgument[] = "--yazici";
const char readOnlyArgument[] = "--salt-okunur";

// Builds settings for the embedded engine from just the two file paths, so a child process that
// only receives the paths on its command line can rebuild the same connection the parent would
// use.
db::ConnectionSettings settingsFor(const QString &orderFile, const QString &erpFile)
{
    db::ConnectionSettings settings;
    settings.engine = db::Engine::Embedded;
    settings.orderDatabaseFile = orderFile;
    settings.erpDatabaseFile = erpFile;
    return settings;
}

// Runs the call and returns the text of the db::DbError it throws, or an empty string if it throws
// nothing. The kind is written only when an error is caught and a pointer is given, so the
// caller's starting value survives a call that succeeds. Exceptions of any other type are not
// caught here.
QString errorOf(const std::function<void()> &call, db::DbError::Kind *kind = nullptr)
{
    try {
        call();
    } catch (const db::DbError &error) {
        if (kind)
            *kind = error.kind();
        return error.text();
    }
    return QString();
}

// Child process: inserts search-log rows one by one, some inside client transactions.
int runWriter(const QString &orderFile, const QString &erpFile, int rows, const QString &tag)
{
    // The child never reaches initTestCase, so it has to install the server itself before opening
    // a connection.
    server::install();
    try {
        db::Connection connection(settingsFor(orderFile, erpFile));
        connection.open();
        // Each child writes rows 0 to rows-1, and SONUC carries the row index, so the parent can
        // check that every index arrived exactly once.
        for (int i = 0; i < rows; ++i) {
            // Rows 0, 5, 10 and so on get their own explicit transaction; with 300 rows that is 60
            // transactions, and the other 240 inserts run without one. Both paths then meet the
            // other writer's locks.
            const bool inTransaction = i % 5 == 0;
            if (inTransaction)
                connection.beginTransaction();
            connection.execute(
                QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) "
                               "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
                {{QStringLiteral("KULLID"), tag},
                 {QStringLiteral("TERMINALNO"), 1},
                 {QStringLiteral("KISIT1"), QStringLiteral("[Hızlı Arama]->{%1} ").arg(i)},
                 {QStringLiteral("SONUC"), i},
                 {QStringLiteral("AKTIFSURE"), 1.5}});
            if (inTransaction)
                connection.commit();
        }
    } catch (const db::DbError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.text()));
        return 1;
    }
    return 0;
}

// Child process: opens the databases as an ordinary user would (root gives up its rights, since
// root may write any file) and prints the error.
int runReadOnly(const QString &orderFile, const QString &erpFile)
{
    // Only when running as root does it switch group and then user to 65534. The group has to
    // change first, because once setuid has given up root, setgid is no longer permitted. Exit
    // code 2 keeps this failure apart from the other two outcomes.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        std::fprintf(stderr, "cannot drop privileges\n");
        return 2;
    }
    server::install();
    // The order connection attaches the ERP file read-only on purpose; the ERP's own
    // connection must be able to write it.
    const QString text = errorOf([&] {
        db::Connection connection(settingsFor(orderFile, erpFile));
        connection.open();
        erpBaglantisi(connection.settings());
    });
    // The error text goes to stdout, where readOnlyFiles looks for the read-only wording and the
    // file path.
    std::printf("%s\n", text.toUtf8().constData());
    // The exit code is inverted on purpose: 0 means an error was reported, as the parent expects,
    // and 1 means the databases opened and nothing complained.
    return text.isEmpty() ? 1 : 0;
}

} // namespace

// Qt test object. Each slot builds its own databases under m_dir, and the slots ending in _data
// feed the slot of the same name one row at a time.
class TestServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void schemaAppliesOnceAndAgainUnchanged();
    void columnsAsTheClientNamesThem_data();
    void columnsAsTheClientNamesThem();
    void erpTablesVisibleFromOrderConnection();
    void engChangeFolds_data();
    void engChangeFolds();
    void lookupFilterMatchesBothSpellings();
    void discountCeilingAndEDocument();
    void productSearch_data();
    void productSearch();
    void productSearchUsesTheIndex();
    void salesViewCompoundsNothingButDeliversRates();

    void missingFiles_data();
    void missingFiles();
    void notADatabase();
    void foreignDatabase();
    void readOnlyFiles_data();
    void readOnlyFiles();
    void twoProcessesWriteAtOnce();

private:
    // Creates a new pair of database files in a folder of their own and returns a connection
    // already opened on them.
    std::unique_ptr<db::Connection> freshConnection(const QString &name);
    // Reads the schema of a database file straight through SQLite, as one line per object.
    QString schemaDump(const QString &file);

    // One temporary folder for the whole run; every database made by freshConnection and most
    // tests lives under it.
    QTemporaryDir m_dir;
};

void TestServer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Installed once for the parent process; the child processes started from main install it
    // themselves.
    server::install();
}

std::unique_ptr<db::Connection> TestServer::freshConnection(const QString &name)
{
    // The counter is shared by all names, so each call gets a folder no earlier call used, such as
    // "kolonlar1" and then "kolonlar2". Rows of a data-driven test therefore never see each
    // other's inserts.
    static int made = 0;
    auto connection = std::make_unique<db::Connection>(
        server::createDatabases(m_dir.filePath(name + QString::number(++made))));
    connection->open();
    return connection;
}

QString TestServer::schemaDump(const QString &file)
{
    sqlite3 *handle = nullptr;
    // Opened read-only through SQLite itself rather than through db::Connection, so the dump shows
    // what is in the file. No return codes are checked here; a file that fails to open yields an
    // empty dump.
    sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(handle,
                       "SELECT type || ' ' || name || ' ' || COALESCE(sql, '') FROM sqlite_schema "
                       "ORDER BY type, name",
                       -1, &statement, nullptr);
    QString dump;
    while (sqlite3_step(statement) == SQLITE_ROW)
        dump +=
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) +
            QLatin1Char('\n');
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return dump;
}

void TestServer::schemaAppliesOnceAndAgainUnchanged()
{
    const QString folder = m_dir.filePath(QStringLiteral("sema"));
    const db::ConnectionSettings first = server::createDatabases(folder);
    const QString orderDump = schemaDump(first.orderDatabaseFile);
    const QString erpDump = schemaDump(first.erpDatabaseFile);
    QVERIFY(orderDump.contains(QStringLiteral("table tb_stoksabit")));
    QVERIFY(erpDump.contains(QStringLiteral("table TBLSIPATRA")));

    // A second createDatabases on the same folder must reuse the existing files and leave their
    // schema byte for byte unchanged, in both the order file and the ERP file.
    const db::ConnectionSettings second = server::createDatabases(folder);
    QCOMPARE(second.orderDatabaseFile, first.orderDatabaseFile);
    QCOMPARE(schemaDump(second.orderDatabaseFile), orderDump);
    QCOMPARE(schemaDump(second.erpDatabaseFile), erpDump);

    db::Connection connection(second);
    connection.open();
    // tb_semasurum must hold one row per order migration, and its highest SURUM must be the latest
    // order schema version. This shows every migration ran once and none ran twice.
    const db::ResultSet versions =
        connection.query(QStringLiteral("SELECT COUNT(*), MAX(SURUM) FROM tb_semasurum"));
    QCOMPARE(versions.value(0, 0).toInt(), server::migrations(server::DatabaseKind::Order).size());
    QCOMPARE(versions.value(0, 1).toInt(),
             server::latestSchemaVersion(server::DatabaseKind::Order));
    const db::ResultSet settings = connection.query(QStringLiteral("select * from tb_ayarlar"));
    // The settings table must come with exactly one row whose VERSIYON is filled in.
    QCOMPARE(settings.rowCount(), 1);
    QVERIFY(!settings.value(0, QStringLiteral("VERSIYON")).toString().isEmpty());
}

void TestServer::columnsAsTheClientNamesThem_data()
{
    // Each row names a table or view and the comma-separated columns the client reads from it.
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("columns");
    QTest::newRow("tb_ayarlar")
        << QStringLiteral("tb_ayarlar")
        << QStringLiteral(
               "teccat_adres,ISKATALOG,KATALOG_NAME,VTSUNUCU_ADRES,VTSUNUCU_USER,VTSUNUCU_PASSWORD,"
               "vtsunucu_dbase,WEBADRESI,SERINO,VERSIYON,YAZIHIZI,ISK1NAME,ISK2NAME,ISK3NAME,"
               "ISK4NAME,"
               "ISK5NAME,ISK6NAME,ISK7NAME,KMPISKONTOSU,CEPISKNAME,DOVIZ_ISVISIBLE,HDOKUM_"
               "ISPASSWORD,"
               "ISIRSALIYE,FATURA_KILIT,ISSEPETSORGU,ISPRINTCHECK,FATURA_MESAJ,TUM_KILIT,TUM_MESAJ,"
               "PRG_BASLIK,ISMINSIPARIS,ISPLSCHANGE,IS_SIPARISLIMIT,IS_KARGOLIMIT,SIPARIS_"
               "LIMITMESAJ,"
               "KARGO_LIMITMESAJ,SIPARIS_LIMITTUTAR,KARGO_LIMITTUTAR,YASLANDIRMA,IRSALIYE_"
               "OZELDIZAYN,"
               "ISSIPARISBAKIYE,WEBOEM,BANNER_SURE,BANNER_TEKRAR,YAZI_TEKRAR,VADE_UYARI,VADE_"
               "ALTLIMIT,"
               "VADE_GECMISGUN,VADE_MESAJ,ISBAKIYETAKIBI,ISKALEMNOT,COKLUCARI,PROJE_KODU,IS_PROJE,"
               "AKTARIM_TIPI,DEK_SERINO,IS_AKTARIM,MUADILVARYOK,EKRAN_KARARTMA,MUADIL_AYRIEKRAN,"
               "PRG_BILGI,IS_COKLUSUBE,PUAN_AKTIF,PUAN_URUN,MUADILCOKLUEKLEME,SIPARIS_DEGISIM,"
               "SIPARIS_ISKONTODEGISTIREMESIN,SANALPOS_EXTERNAL,IADE_AKTIF,IADEURL,SANALPOS_"
               "ISACTIVE,"
               "SANALPOS_WEB_ADRESYENI,SERIOTOGELSIN,MUHASEBEONAY,YASLANDIRMACIKSIN,MUSTERIISIM,"
               "YURUYENYAZI,POS_IMAGE,ALTBANNER,FIYATSEKMESI,MUADILGELSIN,SIPARIS_UYARISI,"
               "USTBANNER,"
               "SUBE_KODU,DEPO_KODU,SUBE_ADI");
    // Shared by tb_carisabit and tb_plasiyer. The text it is appended to ends in a comma, so the
    // joined list still splits cleanly.
    const QString layout = QStringLiteral(
        "kl_baslik,kl_carpan,kl_resim,kl_stok_kodu,kl_stok_adi,kl_marka,kl_arac,kl_TedarikciDurum,"
        "kl_birim,kl_min_siparisadet,kl_stok_durumu,kl_bakiye,kl_liste_fiyati,kl_ureticikodu,"
        "kl_stoknot,kl_isk1,kl_isk2,kl_isk3,kl_isk4,kl_isk5,kl_isk6,kl_isk7,kl_net_maliyet,"
        "kl_kdv_dahil_net_maliyet,kl_sizin_fiyatiniz,kl_muadil,kl_tamamlayici,kl_kampanya_fiyati,"
        "kl_rafkodu,kl_kampanya,kl_dovizfiat,kl_doviztipi,KL_KOLIADEDI");
    QTest::newRow("tb_carisabit")
        << QStringLiteral("tb_carisabit")
        << QStringLiteral(
               "cari_kod,sifre1,sifre2,sifre3,sifre4,sifre5,sifre6,sifre7,sifre8,sifre9,sifre10,"
               "sifre11,"
               "sifre12,KOSUL_KODU,PLASIYER_KODU,CARI_ISIM,ADRES1,IL,ILCE,CARICARPAN,vade,") +
               layout;
    QTest::newRow("tb_plasiyer") << QStringLiteral("tb_plasiyer")
                                 << QStringLiteral("plasiyer_giris_kodu,sifre,") + layout;
    QTest::newRow("tb_sepet")
        << QStringLiteral("tb_sepet")
        << QStringLiteral(
               "inckeyno,cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,cep_isk,"
               "kayit_id,sp_not,OZELFIYAT,sp_onay,kayit_zamani");
    QTest::newRow("tb_stoksabit") << QStringLiteral("tb_stoksabit")
                                  << QStringLiteral(
                                         "stok_kodu,MUADILID,ONCEKI_KOD,alis_fiat1,Stok_adi");
    QTest::newRow("TB_ARAMA") << QStringLiteral("TB_ARAMA")
                              << QStringLiteral("KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE,ZAMANI");
    QTest::newRow("TB_DOVIZ") << QStringLiteral("TB_DOVIZ")
                              << QStringLiteral("DOVIZ_ID,DOVIZ_DEGER");
    QTest::newRow("TB_SUBELER") << QStringLiteral("TB_SUBELER")
                                << QStringLiteral("SUBE_KODU,DEPO_KODU,SUBE_ADI");
    QTest::newRow("tb_tamamlayici_urun")
        << QStringLiteral("tb_tamamlayici_urun") << QStringLiteral("tamamlayici_id,aciklama");
    QTest::newRow("tb_tamamlayici_urundetay")
        << QStringLiteral("tb_tamamlayici_urundetay") << QStringLiteral("tamamlayici_id,stok_kodu");
    QTest::newRow("tb_snlps_DigerOdemeSistemleri")
        << QStringLiteral("tb_snlps_DigerOdemeSistemleri")
        << QStringLiteral("ISAKTIF,SISTEM_ADI,URL");
    QTest::newRow("VW_CARI") << QStringLiteral("VW_CARI")
                             << QStringLiteral("cari_kod,cari_isim,adres1,il,ilce,tel1,cari_durumu,"
                                               "AYNICARI,IS_KARGOLIMIT,KOSUL_KODU");
    QTest::newRow("VW_CARIBAKIYE")
        << QStringLiteral("VW_CARIBAKIYE")
        << QStringLiteral("cari_kod,cari_isim,tel1,il,ilce,BAKIYE_R,PLASIYER_KODU,Kosul_Kodu");
    QTest::newRow("VW_LISTE")
        << QStringLiteral("VW_LISTE")
        << QStringLiteral(
               "stok_kodu,stok_adi,grup_kodu,kod_1,kod_2,MUADIL_GRUP,MARKA,URETICI_KODU,stok_durum,"
               "STOK_BAKIYE");
    QTest::newRow("vw_pls_aciksepet")
        << QStringLiteral("vw_pls_aciksepet")
        << QStringLiteral("cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KALEMADET,TUTAR");
    QTest::newRow("vw_musteri_aciksepet")
        << QStringLiteral("vw_musteri_aciksepet")
        << QStringLiteral("cari_kodu,cari_isim,ilce,il,PLASIYER_KODU,KAYITTARIH,KALEMADET,TUTAR");
    QTest::newRow("VW_SIPARIS_TESLIM")
        << QStringLiteral("VW_SIPARIS_TESLIM") << QStringLiteral("sipno,cari_kod,cari_isim,Tarih");
    QTest::newRow("VW_MUSTERI_SIPARIS") << QStringLiteral("VW_MUSTERI_SIPARIS")
                                        << QStringLiteral("FATIRS_NO,CARI_KOD,CARI_ISIM,TARIH");
    QTest::newRow("VW_MARKA") << QStringLiteral("VW_MARKA") << QStringLiteral("MARKA");
    QTest::newRow("VW_SATIS") << QStringLiteral("VW_SATIS")
                              << QStringLiteral("STOK_KODU,CARI_KOD,LISTE_FIAT,STOK_DURUM,STOK_"
                                                "DURUM1,STOK_DURUM2,TSTOKDURUM,STOK_ADI,"
                                                "BR1_PAYDA,OLCU_BR1,BR2_PAYDA,IMG,ORAN1,ORAN2,"
                                                "ORAN3,ORAN4,ORAN5,ORAN6,ORAN7,KDV_ORANI");
    QTest::newRow("vw_tamamlayici_grupstok") << QStringLiteral("vw_tamamlayici_grupstok")
                                             << QStringLiteral("stok_kodu,aciklama,tamamlayici_id");
    QTest::newRow("TBLSIPATRA")
        << QStringLiteral("TBLSIPATRA")
        << QStringLiteral(
               "STOK_KODU,SUBE_KODU,STHAR_TARIH,STHAR_GCMIK,STHAR_GCMIK2,FIRMA_DOVTUT,FIRMA_DOVMAL,"
               "STHAR_MALFISK,KKMALF,STHAR_HTUR,STHAR_GCKOD,L_YEDEK9,C_YEDEK6,FISNO,STRA_SIPKONT,"
               "STHAR_TESTAR,STHAR_BF,STHAR_NF,INCKEYNO,STHAR_CARIKOD,KOSULKODU,STHAR_SATISK,"
               "STHAR_SATISK2,STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,DEPO_KODU,"
               "EKALAN1,"
               "VADE_TARIHI,STHAR_ODEGUN,STHAR_FTIRSIP,STHAR_ACIKLAMA");
    QTest::newRow("TBLSTOKBIL") << QStringLiteral("TBLSTOKBIL")
                                << QStringLiteral("STOK_KODU,BILGI");
    QTest::newRow("TBLEVRAK") << QStringLiteral("TBLEVRAK") << QStringLiteral("KOD,DOSYAADI,BILGI");
}

void TestServer::columnsAsTheClientNamesThem()
{
    QFETCH(QString, object);
    QFETCH(QString, columns);
    auto connection = freshConnection(QStringLiteral("kolonlar"));
    // WHERE 1 = 0 returns no rows but still yields the column list, so this checks names without
    // needing any data.
    const db::ResultSet rows =
        connection->query(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(object));
    // Each name is trimmed before the lookup, and the failure message names the object and the
    // column that is missing.
    for (const QString &column : columns.split(QLatin1Char(','))) {
        QVERIFY2(rows.hasColumn(column.trimmed()),
                 qPrintable(QStringLiteral("%1.%2").arg(object, column)));
    }
}

void TestServer::erpTablesVisibleFromOrderConnection()
{
    auto connection = freshConnection(QStringLiteral("erp"));
    // The order connection sees the ERP file read-only: a write fails loudly and changes
    // nothing; the ERP's own connection writes.
    const QString insert =
        QStringLiteral("INSERT INTO TBLSTOKBIL (STOK_KODU, BILGI) VALUES ('BSC-1', 'Uzun not')");
    // Stays empty if the insert goes through, and then the readonly check below fails with an
    // empty message.
    QString refused;
    try {
        connection->execute(insert);
    } catch (const db::DbError &error) {
        refused = error.text();
    }
    QVERIFY2(refused.contains(QStringLiteral("readonly")), qPrintable(refused));
    // The same insert through the ERP's own connection must succeed.
    erpBaglantisi(connection->settings())->execute(insert);
    const db::ResultSet note =
        connection->query(QStringLiteral("select BILGI from TBLSTOKBIL WHERE STOK_KODU=:STOKKODU"),
                          {{QStringLiteral("STOKKODU"), QStringLiteral("bsc-1")}});
    QCOMPARE(note.value(0, 0).toString(), QStringLiteral("Uzun not"));

    // The row lives in the ERP file, not in the order file.
    sqlite3 *erp = nullptr;
    // Counts the rows in the ERP file directly, so the row cannot be hiding in a table of the same
    // name in the order file.
    sqlite3_open_v2(QFile::encodeName(connection->settings().erpDatabaseFile).constData(), &erp,
                    SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(erp, "SELECT COUNT(*) FROM TBLSTOKBIL", -1, &statement, nullptr);
    QCOMPARE(sqlite3_step(statement), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(statement, 0), 1);
    sqlite3_finalize(statement);
    sqlite3_close(erp);
}

void TestServer::engChangeFolds_data()
{
    // QVariant columns let one row pass a real NULL, to check that NULL goes in and NULL comes
    // out.
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("folded");
    const QVariant sisli(QStringLiteral("SISLI"));
    QTest::newRow("Turkish upper") << QVariant(QStringLiteral("ŞİŞLİ")) << sisli;
    QTest::newRow("Latin-1 look-alikes") << QVariant(QStringLiteral("ÞÝÞLÝ")) << sisli;
    QTest::newRow("Turkish lower") << QVariant(QStringLiteral("şişli")) << sisli;
    QTest::newRow("Latin-1 lower") << QVariant(QStringLiteral("þýþlý")) << sisli;
    QTest::newRow("plain") << QVariant(QStringLiteral("sisli")) << sisli;
    // Each pair lists an upper-case and a lower-case letter; both must fold to the same plain
    // capital.
    QTest::newRow("g and the rest") << QVariant(QStringLiteral("Ğğ Ðð Çç Öö Üü Iı İi"))
                                    << QVariant(QStringLiteral("GG GG CC OO UU II II"));
    QTest::newRow("accents") << QVariant(QStringLiteral("Kâğıt Îmal Ûmit"))
                             << QVariant(QStringLiteral("KAGIT IMAL UMIT"));
    QTest::newRow("digits and signs")
        << QVariant(QStringLiteral("5w-30 %_'")) << QVariant(QStringLiteral("5W-30 %_'"));
    QTest::newRow("null") << QVariant() << QVariant();
}

void TestServer::engChangeFolds()
{
    QFETCH(QVariant, text);
    QFETCH(QVariant, folded);
    auto connection = freshConnection(QStringLiteral("katlama"));
    const db::ResultSet rows =
        connection->query(QStringLiteral("SELECT dbo.af_EngChange(:METIN,'') AS K"),
                          {{QStringLiteral("METIN"), text}});
    // NULL-ness is compared first, since the text of a NULL result would compare equal to an empty
    // string.
    QCOMPARE(rows.value(0, 0).isNull(), folded.isNull());
    if (!folded.isNull()) {
        QCOMPARE(rows.value(0, 0).toString(), folded.toString());
        // The C++ fold must give the same result as the SQL function, so text folded on either
        // side matches.
        QCOMPARE(server::foldText(text.toString()), folded.toString());
    }
}

void TestServer::lookupFilterMatchesBothSpellings()
{
    auto connection = freshConnection(QStringLiteral("rehber"));
    connection->execute(QStringLiteral(
        "INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, ILCE) VALUES "
        "('120.34.001', 'ŞAHİN OTO', 'ŞİŞLİ'), ('120.06.001', 'KAYA OTO', 'ÇANKAYA'), "
        "('120.35.001', 'O''NEIL OTO', 'BORNOVA')"));
    // Folds both the column and the pattern, and puts % on both sides of the pattern. For "ÞÝÞ"
    // this becomes LIKE af_EngChange('%ÞÝÞ%',''), which matches ŞİŞLİ after both fold to SIS.
    // Single quotes are doubled because the pattern is pasted into the SQL text.
    const auto find = [&](const QString &field, const QString &pattern) {
        QString quoted = pattern;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        return connection->query(
            QStringLiteral("select cari_kod from VW_CARI where 1=1 and dbo.af_EngChange(%1,'') "
                           "LIKE dbo.af_EngChange('%%2%','') ORDER BY cari_kod")
                .arg(field, quoted));
    };
    QCOMPARE(find(QStringLiteral("ilce"), QStringLiteral("ÞÝÞ")).rowCount(), 1);
    QCOMPARE(find(QStringLiteral("ilce"), QStringLiteral("sis")).rowCount(), 1);
    QCOMPARE(find(QStringLiteral("cari_isim"), QStringLiteral("þahin")).value(0, 0).toString(),
             QStringLiteral("120.34.001"));
    // "OTO" appears in all three names, so three rows come back.
    QCOMPARE(find(QStringLiteral("cari_isim"), QStringLiteral("OTO")).rowCount(), 3);
    // Only works because of the quote doubling in find; without it the apostrophe would end the
    // SQL string early.
    QCOMPARE(find(QStringLiteral("cari_isim"), QStringLiteral("O'NEIL")).rowCount(), 1);
}

void TestServer::discountCeilingAndEDocument()
{
    auto connection = freshConnection(QStringLiteral("fonksiyon"));
    connection->execute(QStringLiteral(
        "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, ISKONTO_KISIT) VALUES ('A1', 'X', 15)"));
    connection->execute(QStringLiteral(
        "INSERT INTO TB_EBELGE (BELGE_NO, CARI_KOD, TIP) VALUES ('F1', '120.01', 'EFATURA')"));
    // af_IskontoKisiti must find 'A1' from 'a1' and return 0 for a code that does not exist.
    // af_EBelge must return 1 only when a document exists with both that number and that account.
    const db::ResultSet rows = connection->query(QStringLiteral(
        "SELECT dbo.af_IskontoKisiti('a1') AS K1, dbo.af_IskontoKisiti('YOK') AS K2, "
        "dbo.af_EBelge('F1', '120.01') AS E1, dbo.af_EBelge('F2', '120.01') AS E2"));
    QCOMPARE(rows.value(0, QStringLiteral("K1")).toInt(), 15);
    QCOMPARE(rows.value(0, QStringLiteral("K2")).toInt(), 0);
    QCOMPARE(rows.value(0, QStringLiteral("E1")).toInt(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("E2")).toInt(), 0);
}

void TestServer::productSearch_data()
{
    // Each row gives the search text and the codes expected, sorted by code, out of the three
    // products inserted by productSearch.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("substring") << QStringLiteral("BALATA") << QStringList{"BSC-001", "TRW-002"};
    QTest::newRow("lower case") << QStringLiteral("balatası") << QStringList{"BSC-001", "TRW-002"};
    QTest::newRow("Latin-1 look-alikes") << QStringLiteral("ÞANZIMAN") << QStringList{"SHN-003"};
    QTest::newRow("plain letters") << QStringLiteral("sanziman takozu") << QStringList{"SHN-003"};
    QTest::newRow("two words") << QStringLiteral("balata focus") << QStringList{"BSC-001"};
    QTest::newRow("code without separator") << QStringLiteral("0986452") << QStringList{"BSC-001"};
    // Dots, dashes and spaces in the search text are ignored, so this still matches the maker code
    // "0 986 452 041" of BSC-001.
    QTest::newRow("code with other separators")
        << QStringLiteral("0.986-452 041") << QStringList{"BSC-001"};
    QTest::newRow("OEM number") << QStringLiteral("7701206") << QStringList{"TRW-002"};
    QTest::newRow("brand") << QStringLiteral("şahinler") << QStringList{"SHN-003"};
    // A one-letter word still finds SHN-003 through its maker code "Z-55".
    QTest::newRow("short word only") << QStringLiteral("Z") << QStringList{"SHN-003"};
    // "ön" rules out TRW-002, whose name says ARKA, while "balata" alone would match both.
    QTest::newRow("short and long") << QStringLiteral("ön balata") << QStringList{"BSC-001"};
    QTest::newRow("nothing") << QStringLiteral("AMORTİSÖR") << QStringList{};
}

void TestServer::productSearch()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    auto connection = freshConnection(QStringLiteral("arama"));
    // ARAMA_METNI is filled from productSearchText over the code, name, maker code, brand and OEM
    // numbers. That is the text the search condition works on.
    const auto add = [&](const QString &code, const QString &name, const QString &maker,
                         const QString &brand, const QStringList &oems) {
        connection->execute(
            QStringLiteral("INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, URETICI_KODU, MARKA, "
                           "ARAMA_METNI) VALUES (:K, :A, :U, :M, :T)"),
            {{QStringLiteral("K"), code},
             {QStringLiteral("A"), name},
             {QStringLiteral("U"), maker},
             {QStringLiteral("M"), brand},
             {QStringLiteral("T"), server::productSearchText(code, name, maker, brand, oems)}});
    };
    add(QStringLiteral("BSC-001"), QStringLiteral("FREN BALATASI ÖN FORD FOCUS"),
        QStringLiteral("0 986 452 041"), QStringLiteral("BOSCH"), {});
    add(QStringLiteral("TRW-002"), QStringLiteral("FREN BALATASI ARKA RENAULT CLIO"),
        QStringLiteral("GDB1234"), QStringLiteral("TRW"), {QStringLiteral("7701 206 339")});
    add(QStringLiteral("SHN-003"), QStringLiteral("ŞANZIMAN TAKOZU SOL TOFAŞ ŞAHİN"),
        QStringLiteral("Z-55"), QStringLiteral("ŞAHİNLER"), {});

    // The condition uses "s" as the table alias and names its parameter "@METIN". The value is
    // bound below through ProcedureCall::setValue rather than through db::Connection.
    const QString sql = QStringLiteral("SELECT s.STOK_KODU FROM tb_stoksabit s WHERE %1 "
                                       "ORDER BY s.STOK_KODU")
                            .arg(server::productSearchCondition(text, QStringLiteral("s"),
                                                                QStringLiteral("@METIN")));
    sqlite3 *handle = nullptr;
    // A second, raw handle on the same order file. standIn.prepareHandle is called on it before
    // the call runs the query.
    sqlite3_open_v2(QFile::encodeName(connection->settings().orderDatabaseFile).constData(),
                    &handle, SQLITE_OPEN_READWRITE, nullptr);
    server::StandIn standIn;
    standIn.prepareHandle(handle, QString());
    server::Procedure procedure;
    procedure.name = QStringLiteral("arama");
    server::ProcedureCall call(handle, procedure);
    call.setValue(QStringLiteral("@METIN"), text);
    QStringList found;
    try {
        const db::ResultSet rows = call.run(sql);
        for (int row = 0; row < rows.rowCount(); ++row)
            found << rows.value(row, 0).toString();
    } catch (const db::DbError &error) {
        // QFAIL returns from the test at once, so the handle is closed before it rather than
        // after.
        sqlite3_close(handle);
        QFAIL(qPrintable(error.text()));
    }
    sqlite3_close(handle);
    QCOMPARE(found, expected);
}

void TestServer::productSearchUsesTheIndex()
{
    // A word of three letters or more must use the full-text table. "ön" has only two letters, so
    // it can form no trigram and the condition must not use MATCH.
    QVERIFY(server::productSearchCondition(QStringLiteral("balata"), QStringLiteral("s"),
                                           QStringLiteral("@METIN"))
                .contains(QStringLiteral("tb_stokarama MATCH")));
    QVERIFY(!server::productSearchCondition(QStringLiteral("ön"), QStringLiteral("s"),
                                            QStringLiteral("@METIN"))
                 .contains(QStringLiteral("MATCH")));
    // "şafta" folds to SAFTA, which gives the trigrams SAF, AFT and FTA, joined with AND.
    QCOMPARE(server::ftsMatchExpression(QStringLiteral("şafta")),
             QStringLiteral("\"SAF\" AND \"AFT\" AND \"FTA\""));
    // Each trigram once, in the order met, over all words.
    QCOMPARE(server::ftsMatchExpression(QStringLiteral("ababab abab")),
             QStringLiteral("\"ABA\" AND \"BAB\""));

    auto connection = freshConnection(QStringLiteral("plan"));
    // Each EXPLAIN QUERY PLAN row has a detail column. The plan must use the virtual table's index
    // and must not scan every row of tb_stoksabit.
    const db::ResultSet plan = connection->query(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT s.STOK_KODU FROM tb_stoksabit s WHERE s.rowid IN "
        "(SELECT rowid FROM tb_stokarama WHERE tb_stokarama MATCH af_AramaIfadesi('balata')) "
        "AND af_AramaUyar('balata', s.ARAMA_METNI)"));
    QString steps;
    for (int row = 0; row < plan.rowCount(); ++row)
        steps += plan.value(row, QStringLiteral("detail")).toString() + QLatin1Char('\n');
    QVERIFY2(steps.contains(QStringLiteral("VIRTUAL TABLE INDEX")), qPrintable(steps));
    QVERIFY2(!steps.contains(QStringLiteral("SCAN s")), qPrintable(steps));
}

void TestServer::salesViewCompoundsNothingButDeliversRates()
{
    // Discounts come from two places: CARI_ISK1 = 10 and CARI_ISK2 = 5 from the account, and ISK4
    // = 4 and ISK5 = 2 from the condition row with an empty brand. The view must deliver them as
    // ORAN columns without multiplying them itself.
    auto connection = freshConnection(QStringLiteral("satis"));
    connection->execute(QStringLiteral(
        "INSERT INTO tb_depo (DEPO_KODU, DEPO_ADI, SIRA) VALUES (1, 'MERKEZ', 1), (2, 'IST', 2)"));
    connection->execute(
        QStringLiteral("INSERT INTO tb_carisabit (CARI_KOD, KOSUL_KODU, CARI_ISK1, CARI_ISK2) "
                       "VALUES ('C1', 'K1', 10, 5)"));
    connection->execute(QStringLiteral(
        "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, BR1_PAYDA, "
        "TEDARIK_TIPI) VALUES ('A1', 'X', 'BOSCH', 200, 0, 'S')"));
    connection->execute(QStringLiteral(
        "INSERT INTO tb_stokdepo (STOK_KODU, DEPO_KODU, BAKIYE, KRITIK) VALUES ('A1', 1, 3, 5)"));
    connection->execute(QStringLiteral(
        "INSERT INTO tb_kosuliskonto (KOSUL_KODU, MARKA, ISK4, ISK5) VALUES ('K1', '', 4, 2)"));
    // The query compounds the seven rates the way the client does, so any rate the view left unset
    // must come through as 0 for the product to be right.
    const db::ResultSet rows = connection->query(
        QStringLiteral(
            "SELECT LISTE_FIAT,STOK_DURUM,STOK_DURUM1,STOK_DURUM2,TSTOKDURUM,STOK_ADI,BR1_PAYDA,"
            "OLCU_BR1,BR2_PAYDA,IMG,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,"
            "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * "
            "(1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,"
            "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) * "
            "(1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT * "
            "(1  +KDV_ORANI/100) AS KDVNETMALIYET "
            "FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD"),
        {{QStringLiteral("STOK_KODU"), QStringLiteral("A1")},
         {QStringLiteral("CARIKOD"), QStringLiteral("C1")}});
    QCOMPARE(rows.rowCount(), 1);
    // The balance of 3 against a critical level of 5 in depot 1 must produce these exact status
    // codes.
    QCOMPARE(rows.value(0, QStringLiteral("STOK_DURUM")).toString(), QStringLiteral("2KRT"));
    QCOMPARE(rows.value(0, QStringLiteral("STOK_DURUM1")).toString(), QStringLiteral("4SU"));
    QCOMPARE(rows.value(0, QStringLiteral("BR1_PAYDA")).toDouble(), 1.0); // at least 1
    // No ISKONTO_KISIT was inserted for A1, so its ceiling comes back as 0.
    QCOMPARE(rows.value(0, QStringLiteral("KISIT")).toInt(), 0);
    // 200 × 0.9 × 0.95 × 0.96 × 0.98 = 160.8768. The VAT check uses a factor of 1.2, so KDV_ORANI
    // must be 20 when the insert gives none.
    const double net = 200 * 0.9 * 0.95 * 0.96 * 0.98;
    QVERIFY(qAbs(rows.value(0, QStringLiteral("NETMALIYET")).toDouble() - net) < 1e-9);
    QVERIFY(qAbs(rows.value(0, QStringLiteral("KDVNETMALIYET")).toDouble() - net * 1.2) < 1e-9);
}

void TestServer::missingFiles_data()
{
    QTest::addColumn<bool>("orderMissing");
    QTest::newRow("order database") << true;
    QTest::newRow("ERP database") << false;
}

void TestServer::missingFiles()
{
    QFETCH(bool, orderMissing);
    // Each row gets its own folder, so deleting one file does not touch the other row's databases.
    const QString folder = m_dir.filePath(QStringLiteral("eksik%1").arg(orderMissing));
    const db::ConnectionSettings made = server::createDatabases(folder);
    const QString gone = orderMissing ? made.orderDatabaseFile : made.erpDatabaseFile;
    QVERIFY(QFile::remove(gone));

    // Preset to a different kind, so the comparison below fails if open() throws nothing or throws
    // something else.
    db::DbError::Kind kind = db::DbError::Kind::General;
    const QString text = errorOf(
        [&] {
            db::Connection connection(made);
            connection.open();
        },
        &kind);
    // The message must name the missing file, the error kind must be LostConnection, and opening
    // must not create an empty file in its place.
    QVERIFY2(text.contains(gone), qPrintable(text));
    QCOMPARE(kind, db::DbError::Kind::LostConnection);
    QVERIFY(!QFile::exists(gone)); // no empty file made in its place
}

void TestServer::notADatabase()
{
    const QString folder = m_dir.filePath(QStringLiteral("bozuk"));
    const db::ConnectionSettings made = server::createDatabases(folder);
    // The ERP file is damaged first, while the order file is still good. On the second pass both
    // files are damaged, and the message must still name the order file, so the order file has to
    // be checked before the ERP file.
    for (const QString &file : {made.erpDatabaseFile, made.orderDatabaseFile}) {
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The text repeated 200 times makes a file of several kilobytes whose start is not an
        // SQLite header.
        damaged.write(QByteArray("Bu bir veritabanı değil, bir sipariş listesi.\n").repeated(200));
        damaged.close();
        const QString text = errorOf([&] {
            db::Connection connection(made);
            connection.open();
        });
        QVERIFY2(text.contains(file), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("veritabanı değil")), qPrintable(text));
    }
}

void TestServer::foreignDatabase()
{
    const QString folder = m_dir.filePath(QStringLiteral("yabanci"));
    const db::ConnectionSettings made = server::createDatabases(folder);
    // The ERP file is replaced with a valid SQLite file that holds only an unrelated table.
    // Opening must reject it as not this program's database and say it is the ERP file.
    QVERIFY(QFile::remove(made.erpDatabaseFile));
    sqlite3 *handle = nullptr;
    sqlite3_open(QFile::encodeName(made.erpDatabaseFile).constData(), &handle);
    sqlite3_exec(handle, "CREATE TABLE fotograflar (ad TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(handle);

    const QString text = errorOf([&] {
        db::Connection connection(made);
        connection.open();
    });
    QVERIFY2(text.contains(QStringLiteral("ERP veritabanı")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("bu programın veritabanı değil")), qPrintable(text));
}

void TestServer::readOnlyFiles_data()
{
    QTest::addColumn<bool>("orderReadOnly");
    QTest::newRow("order database") << true;
    QTest::newRow("ERP database") << false;
}

void TestServer::readOnlyFiles()
{
    QFETCH(bool, orderReadOnly);
    // A folder the unprivileged child can enter, with one database it may only read.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/salt-okunur-XXXXXX"));
    QVERIFY(folder.isValid());
    // The folder is opened to everyone, so the child can reach the files and SQLite can create its
    // side files beside them. Only the database chosen by the row is made read-only.
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadOther | QFile::WriteOther |
                                             QFile::ExeOther | QFile::ReadGroup |
                                             QFile::WriteGroup | QFile::ExeGroup);
    const db::ConnectionSettings made = server::createDatabases(folder.path());
    const QFile::Permissions writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup;
    const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup;
    QFile::setPermissions(made.orderDatabaseFile, orderReadOnly ? readable : writable);
    QFile::setPermissions(made.erpDatabaseFile, orderReadOnly ? writable : readable);

    QProcess child;
    child.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(readOnlyArgument), made.orderDatabaseFile, made.erpDatabaseFile});
    // Waits up to 60 seconds. Exit code 0 here means the child did get an error, as runReadOnly
    // reports it.
    QVERIFY(child.waitForFinished(60000));
    const QString text = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(child.exitCode() == 0,
             qPrintable(text + QString::fromUtf8(child.readAllStandardError())));
    // The error must say the file is read-only and name the file that was read-only.
    QVERIFY2(text.contains(QStringLiteral("salt okunur")), qPrintable(text));
    QVERIFY2(text.contains(orderReadOnly ? made.orderDatabaseFile : made.erpDatabaseFile),
             qPrintable(text));
}

void TestServer::twoProcessesWriteAtOnce()
{
    const db::ConnectionSettings made =
        server::createDatabases(m_dir.filePath(QStringLiteral("iki")));
    // Both writers use the same 300 rows, so each tag must end with 300 rows and 300 distinct
    // SONUC values.
    const int rows = 300;
    QList<QProcess *> writers;
    for (const QString &tag : {QStringLiteral("BIR"), QStringLiteral("IKI")}) {
        // Parented to the test object, so a writer left over when a QVERIFY below returns early is
        // still freed; the ones that finish are deleted here.
        auto *writer = new QProcess(this);
        writer->start(QCoreApplication::applicationFilePath(),
                      {QString::fromLatin1(writerArgument), made.orderDatabaseFile,
                       made.erpDatabaseFile, QString::number(rows), tag});
        writers << writer;
    }
    for (QProcess *writer : std::as_const(writers)) {
        // Both processes were started before either is waited on, so their writes overlap. Each
        // wait allows up to two minutes.
        QVERIFY(writer->waitForFinished(120000));
        QVERIFY2(writer->exitCode() == 0, writer->readAllStandardError().constData());
        delete writer;
    }

    db::Connection connection(made);
    connection.open();
    const db::ResultSet counts = connection.query(QStringLiteral(
        "SELECT KULLID, COUNT(*), COUNT(DISTINCT SONUC) FROM TB_ARAMA GROUP BY KULLID "
        "ORDER BY KULLID"));
    // Exactly two groups, one per tag, each with every row and every index. This rules out lost
    // writes as well as rows written twice.
    QCOMPARE(counts.rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(counts.value(row, 1).toInt(), rows);
        QCOMPARE(counts.value(row, 2).toInt(), rows);
    }
}

// The same executable also serves as both child programs. The argument count, including the
// program name, picks the role, and anything else runs the tests.
int main(int argc, char *argv[])
{
    // Created before any role is chosen, so applicationFilePath works when the tests start
    // children.
    QCoreApplication app(argc, argv);
    if (argc == 6 && qstrcmp(argv[1], writerArgument) == 0) {
        // The row count is parsed with toInt, so text that is not a number gives 0 rows.
        return runWriter(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QByteArray(argv[4]).toInt(), QString::fromLocal8Bit(argv[5]));
    }
    if (argc == 4 && qstrcmp(argv[1], readOnlyArgument) == 0)
        return runReadOnly(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_server.moc"
