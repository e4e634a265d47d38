// The procedure runner of the embedded stand-in, through the data layer as the client uses it.

#include "server/src/procedurecall.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using db::ProcParam;

class TestServerProcedures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void positionalArguments_data();
    void positionalArguments();
    void namedArgumentsAndOutputs();
    void outputTypesFollowTheCaller();
    void defaultsAndUnsetArguments();
    void badCalls_data();
    void badCalls();
    void tooManyPositionalArguments();
    void failureRollsBackOwnWorkOnly();
    void failureOutsideTransactionLeavesNothing();
    void cppProcedure();
    void basketTotals();
    void rightsOfATerminal();

private:
    int count(const QString &sql);
    QString errorOf(const std::function<void()> &call);

    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_db;
};

void TestServerProcedures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    server::StandIn &standIn = server::install();
    // The header comment lines declare the parameters, with @EK defaulting to '!'. Columns aliased
    // with an @ name fill the matching outputs, and the last SELECT's two rows become the call's
    // result. For @SAYI 20 that gives @IKIKAT 40 and rows (20, EK) and (21, EK).
    standIn.procedures().addSql(
        QStringLiteral("ap_TestHesap"),
        QStringLiteral("-- Doubles a number and decorates a text.\n"
                       "-- params: @SAYI integer, @EK text = '!',\n"
                       "-- params: @IKIKAT real out, @METIN text out, @GUN datetime out\n"
                       "SELECT @SAYI * 2 AS \"@IKIKAT\", @METIN || @EK AS \"@METIN\",\n"
                       "       '2024-05-01 14:03:07' AS \"@GUN\";\n"
                       "SELECT @SAYI AS SAYI, @EK AS EK UNION ALL SELECT @SAYI + 1, @EK;\n"));
    // Writes a row first and then reads a table that does not exist, so the call fails after doing
    // work of its own; the rollback tests rely on this.
    standIn.procedures().addSql(
        QStringLiteral("ap_TestYazVeBoz"),
        QStringLiteral("-- params: @KOD text\n"
                       "INSERT INTO TB_ARAMA (KULLID, TERMINALNO) VALUES (@KOD, 1);\n"
                       "SELECT * FROM olmayan_tablo;\n"));
    // Inserts one row for @KOD and returns through @ADET how many rows that code now has, which is
    // 1 on an empty table.
    standIn.procedures().addSql(
        QStringLiteral("ap_TestYaz"),
        QStringLiteral("-- params: @KOD text, @ADET integer out\n"
                       "INSERT INTO TB_ARAMA (KULLID, TERMINALNO) VALUES (@KOD, 1);\n"
                       "SELECT COUNT(*) AS \"@ADET\" FROM TB_ARAMA WHERE KULLID = @KOD;\n"));
    // A procedure written in C++: its parameter list is a plain string in the same form as the SQL
    // headers, and the lambda reads inputs, sets outputs and runs SQL through the ProcedureCall it
    // is given.
    standIn.procedures().addCpp(
        QStringLiteral("ap_TestCpp"), QStringLiteral("@KOD text, @UZUNLUK integer out"),
        [](server::ProcedureCall &call) {
            const QString code = call.value(QStringLiteral("@KOD")).toString();
            // The output is named here without its leading @, yet cppProcedure reads it back
            // through @UZUNLUK, which shows the runner matches the two spellings.
            call.setValue(QStringLiteral("UZUNLUK"), code.size());
            return call.run(QStringLiteral("SELECT af_EngChange(@KOD) AS KATLANMIS"));
        });
}

void TestServerProcedures::init()
{
    // One folder per test function gives each test an untouched database, so row counts in one
    // test never see inserts from another.
    const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentTestFunction()));
    m_db = std::make_unique<db::Connection>(server::createDatabases(folder));
    m_db->open();
}

void TestServerProcedures::cleanup()
{
    // Dropping the connection here lets the next init replace it with one for a different folder.
    m_db.reset();
}

int TestServerProcedures::count(const QString &sql)
{
    // Takes the first column of the first row, so the SQL must return a single number such as a
    // COUNT(*).
    return m_db->query(sql).value(0, 0).toInt();
}

// Turns a db::DbError into its text so tests can compare messages; an empty string means the call
// did not throw, and any other exception type still propagates.
QString TestServerProcedures::errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const db::DbError &error) {
        return error.text();
    }
    return QString();
}

void TestServerProcedures::positionalArguments_data()
{
    // Each row is run through EXEC with :SAYI and :EK both bound, even where the statement does
    // not use a placeholder.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariant>("sayi");
    QTest::addColumn<QString>("ek");
    QTest::newRow("bound") << QStringLiteral("EXEC ap_TestHesap :SAYI,:EK") << QVariant(20)
                           << QStringLiteral("?");
    // The string "20" must be converted to the integer @SAYI expects, giving the same 20 and 21 as
    // the bound row.
    QTest::newRow("text converts") << QStringLiteral("EXEC ap_TestHesap :SAYI,:EK")
                                   << QVariant(QStringLiteral("20")) << QStringLiteral("?");
    // Only :SAYI appears in the statement, so @EK takes its declared default '!' even though an EK
    // value is still bound.
    QTest::newRow("default") << QStringLiteral("exec ap_TestHesap :SAYI") << QVariant(20)
                             << QStringLiteral("!");
    // Literal arguments need no bindings; the null sayi value is simply unused.
    QTest::newRow("literal") << QStringLiteral("EXEC ap_TestHesap 20,'?'") << QVariant()
                             << QStringLiteral("?");
}

void TestServerProcedures::positionalArguments()
{
    QFETCH(QString, statement);
    QFETCH(QVariant, sayi);
    QFETCH(QString, ek);
    const db::ResultSet rows =
        m_db->query(statement, {{QStringLiteral("SAYI"), sayi}, {QStringLiteral("EK"), ek}});
    QCOMPARE(rows.columns(), QStringList({QStringLiteral("SAYI"), QStringLiteral("EK")}));
    QCOMPARE(rows.rowCount(), 2); // the last statement's rows, not the assignment's
    // The lowercase lookup shows column names are matched without regard to case.
    QCOMPARE(rows.value(0, QStringLiteral("sayi")).toInt(), 20);
    QCOMPARE(rows.value(1, QStringLiteral("SAYI")).toInt(), 21);
    QCOMPARE(rows.value(0, QStringLiteral("EK")).toString(), ek);
}

void TestServerProcedures::namedArgumentsAndOutputs()
{
    // Named parameters may come in any order; each output records the type the caller wants back.
    db::ProcParams params = {
        ProcParam::out(QStringLiteral("@GUN"), QMetaType::fromType<QDateTime>()),
        ProcParam::out(QStringLiteral("@IKIKAT"), QMetaType::fromType<double>()),
        ProcParam::in(QStringLiteral("@EK"), QStringLiteral("*")),
        ProcParam::in(QStringLiteral("@SAYI"), 21),
    };
    // Clearing the output's value beforehand proves that the 42 checked below is written by the
    // call.
    params[1].value = QVariant();
    ProcParam metin = ProcParam::in(QStringLiteral("@METIN"), QStringLiteral("ab"));
    // Making @METIN InOut sends "ab" in and reads the result back, so "ab" joined with @EK "*"
    // gives "ab*".
    metin.direction = ProcParam::Direction::InOut;
    params << metin;

    const db::ResultSet rows = m_db->callProcedure(QStringLiteral("ap_TestHesap"), params);
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(params.at(1).value.toDouble(), 42.0);
    QCOMPARE(params.at(4).value.toString(), QStringLiteral("ab*"));
    // The procedure returns the date as text; asking for QDateTime makes the runner parse it.
    QCOMPARE(params.at(0).value.toDateTime(), QDateTime(QDate(2024, 5, 1), QTime(14, 3, 7)));
    QCOMPARE(params.at(2).value.toString(), QStringLiteral("*")); // inputs stay as given
}

void TestServerProcedures::outputTypesFollowTheCaller()
{
    // The procedure declares @IKIKAT as real, but the caller asks for int; the size 50 on @METIN
    // does not affect the checks.
    db::ProcParams params = {
        ProcParam::in(QStringLiteral("@SAYI"), 5),
        ProcParam::out(QStringLiteral("@IKIKAT"), QMetaType::fromType<int>()),
        ProcParam::out(QStringLiteral("@METIN"), QMetaType::fromType<QString>(), 50)};
    m_db->callProcedure(QStringLiteral("ap_TestHesap"), params);
    // The value comes back as an int, 5 * 2 = 10, not as the declared real.
    QCOMPARE(params.at(1).value.metaType(), QMetaType::fromType<int>());
    QCOMPARE(params.at(1).value.toInt(), 10);
    // @METIN came in as NULL, so NULL || '!' stays NULL: a null of the caller's type.
    QVERIFY(params.at(2).value.isNull());
    QCOMPARE(params.at(2).value.metaType(), QMetaType::fromType<QString>());
}

void TestServerProcedures::defaultsAndUnsetArguments()
{
    // An unset parameter counts as not given, so @EK falls back to its default '!', just as when
    // it is left out.
    db::ProcParams params = {ProcParam::in(QStringLiteral("@SAYI"), 1),
                             ProcParam::unsetParam(QStringLiteral("@EK"))};
    const db::ResultSet rows = m_db->callProcedure(QStringLiteral("ap_TestHesap"), params);
    QCOMPARE(rows.value(0, QStringLiteral("EK")).toString(), QStringLiteral("!"));
}

void TestServerProcedures::badCalls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<db::ProcParams>("params");
    QTest::addColumn<QString>("expected");

    // The expected text is matched with contains, so for an unknown procedure only its name has to
    // appear in the message.
    QTest::newRow("unknown procedure")
        << QStringLiteral("ap_Olmayan") << db::ProcParams() << QStringLiteral("ap_Olmayan");
    // A text that does not convert to an integer is rejected before any SQL runs, unlike the "20"
    // accepted in positionalArguments.
    QTest::newRow("wrong type")
        << QStringLiteral("ap_TestHesap")
        << db::ProcParams({ProcParam::in(QStringLiteral("@SAYI"), QStringLiteral("yirmi"))})
        << QStringLiteral(
               "ap_TestHesap: @SAYI parametresi tam sayı bekliyor, verilen değer 'yirmi'.");
    QTest::newRow("missing") << QStringLiteral("ap_TestHesap")
                             << db::ProcParams(
                                    {ProcParam::in(QStringLiteral("@EK"), QStringLiteral("x"))})
                             << QStringLiteral("ap_TestHesap: @SAYI parametresi verilmedi.");
    QTest::newRow("unknown name") << QStringLiteral("ap_TestHesap")
                                  << db::ProcParams({ProcParam::in(QStringLiteral("@SAYI"), 1),
                                                     ProcParam::in(QStringLiteral("@YOK"), 1)})
                                  << QStringLiteral("ap_TestHesap: @YOK adında bir parametre yok.");
    // @sayi names the same parameter as @SAYI, since names compare without case, and the message
    // uses the declared spelling.
    QTest::newRow("twice") << QStringLiteral("ap_TestHesap")
                           << db::ProcParams({ProcParam::in(QStringLiteral("@SAYI"), 1),
                                              ProcParam::in(QStringLiteral("@sayi"), 2)})
                           << QStringLiteral("ap_TestHesap: @SAYI iki kez verildi.");
    // Asking for @SAYI as an output is refused because it is declared as an input only.
    QTest::newRow("not an output")
        << QStringLiteral("ap_TestHesap")
        << db::ProcParams({ProcParam::out(QStringLiteral("@SAYI"), QMetaType::fromType<int>())})
        << QStringLiteral("ap_TestHesap: @SAYI bir çıkış parametresi değil.");
    QTest::newRow("date expected")
        << QStringLiteral("ap_TestYaz")
        << db::ProcParams({ProcParam::in(QStringLiteral("@KOD"), QByteArray("\x01\x02", 2))})
        << QStringLiteral("ap_TestYaz: @KOD parametresi metin bekliyor");
}

void TestServerProcedures::badCalls()
{
    QFETCH(QString, name);
    QFETCH(db::ProcParams, params);
    QFETCH(QString, expected);
    const QString text = errorOf([&] { m_db->callProcedure(name, params); });
    // The message is printed on failure so a mismatch shows the actual text.
    QVERIFY2(text.contains(expected), qPrintable(text));
    // Nothing is left half done: the connection still works.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM tb_ayarlar")), 1);
}

void TestServerProcedures::tooManyPositionalArguments()
{
    // ap_TestCpp declares two parameters, so a third positional argument is refused and the count
    // given appears in the message.
    const QString text = errorOf([&] { m_db->query(QStringLiteral("EXEC ap_TestCpp 'A', 2, 3")); });
    QCOMPARE(text, QStringLiteral("ap_TestCpp: en fazla 2 argüman alır, 3 verildi."));
}

void TestServerProcedures::failureRollsBackOwnWorkOnly()
{
    // The caller's own transaction wraps everything below, including a procedure call that
    // succeeds and one that fails.
    m_db->beginTransaction();
    m_db->execute(QStringLiteral("INSERT INTO TB_ARAMA(KULLID,TERMINALNO,KISIT1,SONUC,AKTIFSURE) "
                                 "VALUES(:KULLID,:TERMINALNO,:KISIT1,:SONUC,:AKTIFSURE)"),
                  {{QStringLiteral("KULLID"), QStringLiteral("ISTEMCI")},
                   {QStringLiteral("TERMINALNO"), 1},
                   {QStringLiteral("KISIT1"), QString()},
                   {QStringLiteral("SONUC"), 0},
                   {QStringLiteral("AKTIFSURE"), 0.0}});
    db::ProcParams ok = {ProcParam::in(QStringLiteral("@KOD"), QStringLiteral("YORDAM")),
                         ProcParam::out(QStringLiteral("@ADET"), QMetaType::fromType<int>())};
    // The first insert for YORDAM makes @ADET 1.
    m_db->callProcedure(QStringLiteral("ap_TestYaz"), ok);
    QCOMPARE(ok.at(1).value.toInt(), 1);

    const QString text = errorOf([&] {
        m_db->query(QStringLiteral("EXEC ap_TestYazVeBoz :KOD"),
                    {{QStringLiteral("KOD"), QStringLiteral("BOZUK")}});
    });
    QVERIFY2(text.contains(QStringLiteral("ap_TestYazVeBoz")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("olmayan_tablo")), qPrintable(text));
    // The failed procedure undoes only its own insert; the caller's transaction is still open and
    // can commit its earlier work.
    QVERIFY(m_db->inTransaction());
    m_db->commit();

    // After commit the client's row and the successful procedure's row remain, while BOZUK from
    // the failed call is gone.
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA WHERE KULLID = 'ISTEMCI'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA WHERE KULLID = 'YORDAM'")), 1);
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA WHERE KULLID = 'BOZUK'")), 0);
}

void TestServerProcedures::failureOutsideTransactionLeavesNothing()
{
    // Without an outer transaction the failing call runs in one of its own, and that is rolled
    // back whole.
    QVERIFY(
        !errorOf([&] { m_db->query(QStringLiteral("EXEC ap_TestYazVeBoz 'BOZUK'")); }).isEmpty());
    // No transaction is left open after the failure, and the insert made before the error did not
    // survive.
    QVERIFY(!m_db->inTransaction());
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")), 0);
    // The next call starts a transaction of its own again.
    m_db->query(QStringLiteral("EXEC ap_TestYaz 'IKINCI'"));
    QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM TB_ARAMA")), 1);
}

void TestServerProcedures::cppProcedure()
{
    db::ProcParams params = {
        ProcParam::in(QStringLiteral("@KOD"), QStringLiteral("şişli")),
        ProcParam::out(QStringLiteral("@UZUNLUK"), QMetaType::fromType<int>())};
    // The upper-case name still finds ap_TestCpp, so procedure names are looked up without regard
    // to case.
    const db::ResultSet rows = m_db->callProcedure(QStringLiteral("AP_TESTCPP"), params);
    QCOMPARE(rows.value(0, QStringLiteral("KATLANMIS")).toString(), QStringLiteral("SISLI"));
    // "şişli" has 5 characters, which the C++ body stored as the output; af_EngChange turns the
    // text into "SISLI".
    QCOMPARE(params.at(1).value.toInt(), 5);
}

void TestServerProcedures::basketTotals()
{
    // Account discounts 10, 0, 0, 7 = 5; brand discount 20 (condition K1, brand BOSCH);
    // a percentage campaign of 10 on one product.
    m_db->execute(QStringLiteral(
        "INSERT INTO tb_carisabit (CARI_KOD, CARI_ISIM, KOSUL_KODU, CARI_ISK1, CARI_ISK7) "
        "VALUES ('120.01', 'ŞAHİN OTO', 'K1', 10, 5)"));
    // Condition K1 gives brand BOSCH a 20 discount, which applies only to A1.
    m_db->execute(QStringLiteral("INSERT INTO tb_kosuliskonto (KOSUL_KODU, MARKA, ISK4) "
                                 "VALUES ('K1', 'BOSCH', 20)"));
    m_db->execute(QStringLiteral(
        "INSERT INTO tb_stoksabit (STOK_KODU, STOK_ADI, MARKA, LISTE_FIAT, KDV_ORANI) VALUES "
        "('A1', 'FREN BALATASI', 'BOSCH', 100, 20), ('B2', 'YAĞ FİLTRESİ', 'MANN', 50, 20)"));
    // The campaign window spans any current date, so B2 always gets its 10 campaign discount.
    m_db->execute(
        QStringLiteral("INSERT INTO tb_kampanya (STOK_KODU, KAMPANYA, ISK6, BASLANGIC, BITIS) "
                       "VALUES ('B2', 2, 10, '2000-01-01 00:00:00', '2999-12-31 00:00:00')"));
    const QString insert = QStringLiteral(
        "insert into tb_sepet (cari_kodu,stok_kodu,miktar,plasiyermi,plasiyer_kodu,terminal_no,"
        "cep_isk,kayit_id,sp_not,OZELFIYAT) values (:cari_kodu,:stok_kodu,:miktar,:plasiyermi,"
        ":plasiyer_kodu,:terminal_no,:cep_isk,:kayit_id,:sp_not,:OZELFIYAT)");
    // Adds one basket line for account 120.01 with the given product, quantity and terminal
    // number.
    const auto line = [&](const QString &code, double quantity, int terminal) {
        m_db->execute(insert, {{QStringLiteral("cari_kodu"), QStringLiteral("120.01")},
                               {QStringLiteral("stok_kodu"), code},
                               {QStringLiteral("miktar"), quantity},
                               {QStringLiteral("plasiyermi"), QStringLiteral("H")},
                               {QStringLiteral("plasiyer_kodu"), QString()},
                               {QStringLiteral("terminal_no"), terminal},
                               {QStringLiteral("cep_isk"), 0.0},
                               {QStringLiteral("kayit_id"), QStringLiteral("120.01")},
                               {QStringLiteral("sp_not"), QString()},
                               {QStringLiteral("OZELFIYAT"), 0.0}});
    };
    // A1 goes to terminal 1 and B2 to terminal 2, so the whole basket and terminal 1's own basket
    // differ.
    line(QStringLiteral("A1"), 2, 1);
    line(QStringLiteral("B2"), 4, 2);

    // Outputs sit at indexes 5 to 8, in the order @BRUTTUTAR, @SATIRISK, @TOPLAMISK and @KDV;
    // @TUMU chooses between all terminals' lines and terminal 1's lines only.
    const auto basket = [&](bool whole, db::ProcParams *params) {
        *params = {ProcParam::in(QStringLiteral("@CARIKOD"), QStringLiteral("120.01")),
                   ProcParam::in(QStringLiteral("@PLASIYERMI"), QStringLiteral("H")),
                   ProcParam::in(QStringLiteral("@PLASIYERKODU"), QString()),
                   ProcParam::in(QStringLiteral("@TERMINALNO"), 1),
                   ProcParam::in(QStringLiteral("@TUMU"), whole),
                   ProcParam::out(QStringLiteral("@BRUTTUTAR"), QMetaType::fromType<double>()),
                   ProcParam::out(QStringLiteral("@SATIRISK"), QMetaType::fromType<double>()),
                   ProcParam::out(QStringLiteral("@TOPLAMISK"), QMetaType::fromType<double>()),
                   ProcParam::out(QStringLiteral("@KDV"), QMetaType::fromType<double>())};
        return m_db->callProcedure(QStringLiteral("ap_Sepet"), *params);
    };

    db::ProcParams params;
    // With @TUMU true both lines come back, one row each.
    db::ResultSet rows = basket(true, &params);
    QCOMPARE(rows.rowCount(), 2);
    // A1: 100 * 0.9 * 0.8 * 0.95 = 68.40; B2: 50 * 0.9 * 0.9 * 0.95 = 38.475
    QCOMPARE(rows.value(0, QStringLiteral("NETMALIYET")).toDouble(), 68.4);
    QCOMPARE(rows.value(1, QStringLiteral("NETMALIYET")).toDouble(), 38.475);
    QCOMPARE(rows.value(1, QStringLiteral("KAMPANYA")).toInt(), 2);
    QCOMPARE(rows.value(0, QStringLiteral("ORAN4")).toDouble(), 20.0);
    QCOMPARE(params.at(5).value.toDouble(), 400.0);                         // 2*100 + 4*50
    // Net line totals are 2 * 68.4 = 136.8 and 4 * 38.475 = 153.9, so the total discount is 400 -
    // 290.7 = 109.3.
    QCOMPARE(params.at(7).value.toDouble(), 400.0 - (136.8 + 153.9));       // all discounts
    // 180 is each line after the general 10 alone (2 * 100 * 0.9 and 4 * 50 * 0.9), so this sums
    // what the further discounts take off: 43.2 + 26.1 = 69.3.
    QCOMPARE(params.at(6).value.toDouble(), (180 - 136.8) + (180 - 153.9)); // beyond general
    QCOMPARE(params.at(8).value.toDouble(), 58.14);                         // 20 % of 290.70

    // The user's own basket holds the terminal-1 line only; unticked lines leave the totals.
    rows = basket(false, &params);
    QCOMPARE(rows.rowCount(), 1);
    // The line is unticked with sp_onay=0: it still comes back as a row, but its amounts drop out,
    // so the gross total falls to 0.
    m_db->execute(QStringLiteral("update tb_sepet set sp_onay=0 where stok_kodu='A1'"));
    rows = basket(false, &params);
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(params.at(5).value.toDouble(), 0.0);
}

void TestServerProcedures::rightsOfATerminal()
{
    // Only ARAMA_YAPSIN is set, to 0, for terminal 2; a right not given in the insert reads back
    // as true below.
    m_db->execute(QStringLiteral(
        "INSERT INTO tb_cariyetki (CARI_KOD, TERMINAL_NO, ARAMA_YAPSIN) VALUES ('120.01', 2, 0)"));
    db::ResultSet rows = m_db->query(
        QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
        {{QStringLiteral("CARIKOD"), QStringLiteral("120.01")}, {QStringLiteral("TERMINALNO"), 2}});
    QCOMPARE(rows.rowCount(), 1);
    QCOMPARE(rows.value(0, QStringLiteral("ARAMA_YAPSIN")).toBool(), false);
    QCOMPARE(rows.value(0, QStringLiteral("SIPARIS_GECME")).toBool(), true);
    rows = m_db->query(
        QStringLiteral("EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"),
        {{QStringLiteral("CARIKOD"), QStringLiteral("120.01")}, {QStringLiteral("TERMINALNO"), 1}});
    // Terminal 1 has no row, and an empty result still reports all 11 of its columns.
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(rows.columnCount(), 11);
}

// Runs the test without a GUI application object.
QTEST_GUILESS_MAIN(TestServerProcedures)

#include "tst_serverprocedures.moc"
