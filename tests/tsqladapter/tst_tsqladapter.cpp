// The T-SQL adapter as text: what it turns the client's statements into, how it reads procedure
// calls, what it refuses; and the SQL Server form of the same texts.

#include "platform/db/boundtext.h"
#include "platform/db/dberror.h"
#include "platform/db/sqllexer.h"
#include "platform/db/tsqladapter.h"

#include <QtTest>

using db::DbError;
using db::EmbeddedStatement;
using db::TsqlAdapter;

// Each data-driven test takes its rows from the matching _data method; adapt either returns a
// statement or throws DbError.
class tst_TsqlAdapter : public QObject
{
    Q_OBJECT

private slots:
    void rewrite_data();
    void rewrite();
    void unsupported_data();
    void unsupported();
    void procedureCall_data();
    void procedureCall();
    void sqlServerText_data();
    void sqlServerText();
    void tokensGiveTheTextBack();
    void unterminatedText_data();
    void unterminatedText();
};

void tst_TsqlAdapter::rewrite_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("sqlite");
    // Names of the bound parameters, one per ?n, in the order of their numbers.
    QTest::addColumn<QStringList>("parameters");

    const QStringList none;
    // A statement with nothing to change comes back unchanged.
    QTest::newRow("plain select passes") << "select * from tb_ayarlar"
                                         << "select * from tb_ayarlar" << none;
    // Parameters become ?1, ?2 in the order they occur, and the list gives the name for each
    // number.
    QTest::newRow("parameters numbered per occurrence")
        << "update tb_plasiyer set sifre=:sifre where plasiyer_giris_kodu=:kodu"
        << "update tb_plasiyer set sifre=?1 where plasiyer_giris_kodu=?2"
        << QStringList{"sifre", "kodu"};
    // Each occurrence gets its own number; names differing only in case, like A and a, stay two
    // entries.
    QTest::newRow("a name used twice") << "SELECT :A, :a + 1"
                                       << "SELECT ?1, ?2 + 1" << QStringList{"A", "a"};
    // A colon inside a quoted literal is left as text and is not a parameter.
    QTest::newRow("colon inside a literal") << "SELECT ':X', :Y"
                                            << "SELECT ':X', ?1" << QStringList{"Y"};
    // Comments are removed together with any parameter-like text inside them, and the remaining
    // blanks collapse to one space.
    QTest::newRow("comments dropped") << "SELECT 1 -- :X\n, 2 /* :Y */"
                                      << "SELECT 1 , 2" << none;
    QTest::newRow("dbo. on tables and functions")
        << "SELECT dbo.af_EBelge(FATIRS_NO,K) as E, dbo.TBLFATUIRS.KDV FROM dbo.TBLFATUIRS"
        << "SELECT af_EBelge(FATIRS_NO,K) as E, TBLFATUIRS.KDV FROM TBLFATUIRS" << none;
    // Bracketed names become double-quoted names, and a bracketed [dbo] qualifier is dropped too.
    QTest::newRow("bracketed dbo") << "SELECT [Stok Adı] FROM [dbo].[TB_STOKSABIT]"
                                   << "SELECT \"Stok Adı\" FROM \"TB_STOKSABIT\"" << none;
    // The table hint is removed, runs of blanks collapse to one and the trailing blank is dropped;
    // FISNO becomes ?1.
    QTest::newRow("WITH(NOLOCK) without a blank")
        << "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE STHAR_FTIRSIP='3'  AND  "
           "FISNO=:FISNO GROUP BY STHAR_SIPNUM ORDER BY STHAR_SIPNUM "
        << "SELECT STHAR_SIPNUM FROM TBLSTHAR WHERE STHAR_FTIRSIP='3' AND FISNO=?1 GROUP BY "
           "STHAR_SIPNUM ORDER BY STHAR_SIPNUM"
        << QStringList{"FISNO"};
    QTest::newRow("WITH (NOLOCK) in a comma join")
        << "SELECT a FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) WHERE x=1"
        << "SELECT a FROM VW_LISTE,TBLSTHAR WHERE x=1" << none;
    QTest::newRow("two hints") << "SELECT a FROM T WITH (NOLOCK, READPAST) WHERE b=1"
                               << "SELECT a FROM T WHERE b=1" << none;
    // The older hint form, a parenthesised hint after the table without WITH, is also removed.
    QTest::newRow("old hint form") << "SELECT a FROM T (NOLOCK) WHERE b=1"
                                   << "SELECT a FROM T WHERE b=1" << none;
    QTest::newRow("hint glued to the next word") << "SELECT a FROM T WITH(NOLOCK)WHERE b=1"
                                                 << "SELECT a FROM T WHERE b=1" << none;
    // ISNULL becomes IFNULL; the two blanks before the empty literal become one.
    QTest::newRow("ISNULL") << "SELECT 1 FROM T WHERE ( ISNULL(TBLSIPATRA.C_YEDEK6,  '' ) <> 'P')"
                            << "SELECT 1 FROM T WHERE ( IFNULL(TBLSIPATRA.C_YEDEK6, '' ) <> 'P')"
                            << none;
    // Doubled quotes inside literals are kept as written.
    QTest::newRow("quadruple quotes")
        << "SELECT MARKA FROM VW_LISTE where ISNULL(MARKA,'''')<>'''' GROUP BY MARKA"
        << "SELECT MARKA FROM VW_LISTE where IFNULL(MARKA,'''')<>'''' GROUP BY MARKA" << none;
    // The date part becomes a quoted word ('dd'); GETDATE, DATEADD and DATEDIFF stay as calls by
    // name in the SQLite text.
    QTest::newRow("start of today")
        << "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() AND "
           "BITIS_ZAMANI>=DATEADD(dd, 0, DATEDIFF(dd, 0, GETDATE()))"
        << "SELECT Count(*) FROM TB_FOOTER WHERE BASLAMA_ZAMANI <=GETDATE() AND "
           "BITIS_ZAMANI>=DATEADD('dd', 0, DATEDIFF('dd', 0, GETDATE()))"
        << none;
    // Date part names are lower-cased when quoted: YEAR becomes 'year'.
    QTest::newRow("date parts by name")
        << "SELECT DATEADD(month, -1, x), DATEDIFF(YEAR, a, b)"
        << "SELECT DATEADD('month', -1, x), DATEDIFF('year', a, b)" << none;
    // A cast to BIT becomes a call to tsql_bit around the same expression.
    QTest::newRow("CAST AS BIT around CASE")
        << "select CAST((CASE WHEN ISNULL(K,'') = '' THEN 0 ELSE 1 END) AS BIT) AS ISKOSUL"
        << "select tsql_bit((CASE WHEN IFNULL(K,'') = '' THEN 0 ELSE 1 END)) AS ISKOSUL" << none;
    // INT maps to INTEGER and float to REAL; DECIMAL(18,2) becomes REAL rounded to its scale 2,
    // and MONEY is rounded to 4 places.
    QTest::newRow("CAST AS INT, FLOAT, DECIMAL, MONEY")
        << "SELECT CAST(a AS INT), CAST(b AS float), CAST(c AS DECIMAL(18,2)), CAST(d AS MONEY)"
        << "SELECT CAST(a AS INTEGER), CAST(b AS REAL), ROUND(CAST(c AS REAL), 2), "
           "ROUND(CAST(d AS REAL), 4)"
        << none;
    // A VARCHAR length becomes a SUBSTR limit (10); NVARCHAR without a length is cut at 30, and
    // MAX is not cut.
    QTest::newRow("CAST AS VARCHAR")
        << "SELECT CAST(a AS VARCHAR(10)), CAST(b AS NVARCHAR), CAST(c AS NVARCHAR(MAX))"
        << "SELECT SUBSTR(CAST(a AS TEXT), 1, 10), SUBSTR(CAST(b AS TEXT), 1, 30), "
           "CAST(c AS TEXT)"
        << none;
    // DATETIME and DATE casts become tsql_datetime and tsql_date calls; the parameter inside is
    // still numbered ?1.
    QTest::newRow("CAST AS DATETIME and DATE")
        << "SELECT CAST(:T AS DATETIME), CAST(x AS DATE)"
        << "SELECT tsql_datetime(?1), tsql_date(x)" << QStringList{"T"};
    // Parentheses nested inside CAST are matched, so AS INT is found after SUM(a) and the ISNULL
    // call.
    QTest::newRow("CAST with a nested call")
        << "SELECT CAST(ISNULL(SUM(a), 0) AS INT) FROM T"
        << "SELECT CAST(IFNULL(SUM(a), 0) AS INTEGER) FROM T" << none;
    // CONVERT without a style becomes a CAST with the same type mapping as CAST.
    QTest::newRow("CONVERT without style") << "SELECT CONVERT(INT, :A)"
                                           << "SELECT CAST(?1 AS INTEGER)" << QStringList{"A"};
    // TOP n is removed and becomes a LIMIT at the end.
    QTest::newRow("TOP n") << "SELECT TOP 10 * FROM T ORDER BY a"
                           << "SELECT * FROM T ORDER BY a LIMIT 10" << none;
    // :N keeps number 1 from where it stood, so LIMIT ?1 comes after ?2 in the text.
    QTest::newRow("TOP (:N) keeps parameter numbers")
        << "SELECT TOP (:N) a FROM T WHERE b = :B"
        << "SELECT a FROM T WHERE b = ?2 LIMIT ?1" << QStringList{"N", "B"};
    // The LIMIT is placed at the end of the subquery, before its closing parenthesis, not at the
    // end of the whole statement.
    QTest::newRow("TOP in a subquery")
        << "SELECT x FROM (SELECT DISTINCT TOP 1 y FROM T ORDER BY y) s WHERE x > 0"
        << "SELECT x FROM (SELECT DISTINCT y FROM T ORDER BY y LIMIT 1) s WHERE x > 0" << none;
    // A trailing semicolon is dropped, so LIMIT ends the text.
    QTest::newRow("TOP before a semicolon") << "SELECT TOP 3 a FROM T;"
                                            << "SELECT a FROM T LIMIT 3" << none;
    // The N prefix of a literal is dropped in either case.
    QTest::newRow("N literals") << "SELECT N'Şişli', n'x'"
                                << "SELECT 'Şişli', 'x'" << none;
    // A + with a text literal or parameter on either side becomes ||.
    QTest::newRow("text concatenation with a literal")
        << "SELECT * FROM T WHERE KOD LIKE '%' + :KOD + '%'"
        << "SELECT * FROM T WHERE KOD LIKE '%' || ?1 || '%'" << QStringList{"KOD"};
    // Both + signs in a chain that includes a literal become ||, even the one next to the plain
    // column B.
    QTest::newRow("concatenation of a call and a literal")
        << "SELECT RTRIM(A) + ' ' + B AS AD FROM T"
        << "SELECT RTRIM(A) || ' ' || B AS AD FROM T" << none;
    // A + with no text operand stays arithmetic.
    QTest::newRow("arithmetic plus stays") << "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT"
                                           << "SELECT MAX(MUADILID) + 1 FROM TB_STOKSABIT" << none;
    // Quoted literals elsewhere in the statement do not change + signs whose operands are not
    // text.
    QTest::newRow("arithmetic beside text in other operands")
        << "SELECT (STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI, CASE WHEN G = 'G' THEN M ELSE 0 END X"
        << "SELECT (STHAR_NF * (1+STHAR_KDV/100)) AS KDVLI, CASE WHEN G = 'G' THEN M ELSE 0 END X"
        << none;
    // Only LEFT and RIGHT calls are renamed; the LEFT in LEFT JOIN is left alone.
    QTest::newRow("LEFT and RIGHT calls")
        << "SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI, LEFT(a, 2) FROM T LEFT JOIN U ON 1=1"
        << "SELECT UPPER(tsql_right(DOSYAADI,3)) AS UZANTI, tsql_left(a, 2) FROM T LEFT JOIN U "
           "ON 1=1"
        << none;
    QTest::newRow("CURRENT_TIMESTAMP") << "SELECT CURRENT_TIMESTAMP"
                                       << "SELECT GETDATE()" << none;
    // A blank is inserted where a literal touches the next keyword.
    QTest::newRow("literal glued to AND")
        << "UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE STRA_SIPKONT = '1'AND STHAR_GCKOD = 'C'"
        << "UPDATE SIPATRA SET STHAR_HTUR = 'K' WHERE STRA_SIPKONT = '1' AND STHAR_GCKOD = 'C'"
        << none;
    // Line breaks and indentation collapse to single spaces; the leading comma stays before its
    // column.
    QTest::newRow("leading-comma continuation lines")
        << "UPDATE tb_siparisbakiyeislem\n   SET durum ='K'\n      ,kapatma_tarihi    = "
           "GETDATE()\n WHERE inc_key_no=:inc_key_no"
        << "UPDATE tb_siparisbakiyeislem SET durum ='K' ,kapatma_tarihi = GETDATE() WHERE "
           "inc_key_no=?1"
        << QStringList{"inc_key_no"};
    // The negative number and the IN list pass unchanged; only the double blank collapses.
    QTest::newRow("IN list and negative numbers")
        << "SELECT a FROM T WHERE stok_durum  IN ('1VAR','2KRT') AND(L_YEDEK9<>-1)"
        << "SELECT a FROM T WHERE stok_durum IN ('1VAR','2KRT') AND(L_YEDEK9<>-1)" << none;
    // OUTPUT INSERTED.col becomes a RETURNING clause at the end, with the semicolon removed and
    // bracketed names double-quoted.
    QTest::newRow("the new key of an INSERT")
        << "INSERT INTO [tb_robot] ([d_kelime], y_kelime) OUTPUT INSERTED.[inckeyno] "
           "VALUES (:P1, :P2);"
        << "INSERT INTO \"tb_robot\" (\"d_kelime\", y_kelime) VALUES (?1, ?2) RETURNING "
           "\"inckeyno\""
        << QStringList{"P1", "P2"};
    // Several OUTPUT columns keep their order in RETURNING, placed after the SELECT.
    QTest::newRow("two new values of an INSERT .. SELECT")
        << "INSERT INTO T (a) OUTPUT INSERTED.id, INSERTED.b SELECT :A"
        << "INSERT INTO T (a) SELECT ?1 RETURNING id, b" << QStringList{"A"};
}

void tst_TsqlAdapter::rewrite()
{
    QFETCH(QString, tsql);
    QFETCH(QString, sqlite);
    QFETCH(QStringList, parameters);

    EmbeddedStatement statement;
    try {
        // A refusal throws DbError; it is turned into a test failure carrying its text.
        statement = TsqlAdapter::adapt(tsql);
    } catch (const DbError &error) {
        QFAIL(qPrintable(error.text()));
    }
    // A rewritten statement is expected as SQL, not as a procedure call.
    QCOMPARE(statement.kind, EmbeddedStatement::Kind::Sql);
    QCOMPARE(statement.sql.text, sqlite);
    QCOMPARE(statement.sql.parameters, parameters);
}

void tst_TsqlAdapter::unsupported_data()
{
    QTest::addColumn<QString>("tsql");
    // Compared without regard to case as a substring of the error text.
    QTest::addColumn<QString>("named"); // a part of the message naming the construct

    QTest::newRow("DECLARE") << "DECLARE @x INT"
                             << "DECLARE";
    QTest::newRow("SET NOCOUNT") << "SET NOCOUNT ON"
                                 << "SET";
    QTest::newRow("MERGE") << "MERGE T USING U ON T.a = U.a WHEN MATCHED THEN DELETE;"
                           << "MERGE";
    QTest::newRow("variable") << "SELECT a FROM T WHERE b = @x"
                              << "@x";
    QTest::newRow("temporary table") << "SELECT a FROM #gecici"
                                     << "#gecici";
    QTest::newRow("SELECT INTO") << "SELECT a INTO yedek FROM T"
                                 << "INTO";
    QTest::newRow("TOP PERCENT") << "SELECT TOP 10 PERCENT a FROM T"
                                 << "PERCENT";
    QTest::newRow("TOP WITH TIES") << "SELECT TOP 5 WITH TIES a FROM T ORDER BY a"
                                   << "TIES";
    // TOP is accepted alone but refused when the statement also has a UNION.
    QTest::newRow("TOP with UNION") << "SELECT TOP 1 a FROM T UNION SELECT b FROM U"
                                    << "UNION";
    // TOP is refused in an UPDATE even in its parenthesised form.
    QTest::newRow("TOP in UPDATE") << "UPDATE TOP (1) T SET a = 1"
                                   << "TOP";
    QTest::newRow("CONVERT with style") << "SELECT CONVERT(VARCHAR(10), GETDATE(), 104)"
                                        << "CONVERT";
    QTest::newRow("CAST to an unknown type") << "SELECT CAST(a AS UNIQUEIDENTIFIER) FROM T"
                                             << "UNIQUEIDENTIFIER";
    // CHAR(n) is refused even though VARCHAR(n) is rewritten.
    QTest::newRow("CAST AS CHAR(n)") << "SELECT CAST(a AS CHAR(3)) FROM T"
                                     << "CHAR";
    // An unknown date part is refused, and the message names it in quotes.
    QTest::newRow("unknown date part") << "SELECT DATEADD(q, 1, GETDATE())"
                                       << "'q'";
    QTest::newRow("DATEPART") << "SELECT DATEPART(dw, GETDATE())"
                              << "DATEPART";
    QTest::newRow("CHARINDEX") << "SELECT CHARINDEX('a', b) FROM T"
                               << "CHARINDEX";
    QTest::newRow("CROSS APPLY") << "SELECT a FROM T CROSS APPLY f(T.x)"
                                 << "APPLY";
    QTest::newRow("COLLATE") << "SELECT a COLLATE Turkish_CI_AS FROM T"
                             << "COLLATE";
    QTest::newRow("two statements") << "SELECT 1; SELECT 2"
                                    << "birden çok komut";
    // A + between text and a number is refused, and the message names the operator in quotes.
    QTest::newRow("text plus number literal") << "SELECT 'a' + 1"
                                              << "'+'";
    QTest::newRow("text plus product") << "SELECT 'a' + x * 2 FROM T"
                                       << "'+'";
    // A three-part name is refused, and the message names its database part.
    QTest::newRow("database-qualified name") << "SELECT * FROM erpdb.dbo.TBLSTHAR"
                                             << "erpdb";
    QTest::newRow("INSERT .. EXEC") << "INSERT INTO T EXEC ap_X"
                                    << "EXEC";
    QTest::newRow("OUTPUT argument in text") << "EXEC ap_Sepet :A, :B OUTPUT"
                                             << "OUTPUT";
    QTest::newRow("OUTPUT of an UPDATE") << "UPDATE T SET a = 1 OUTPUT DELETED.a"
                                         << "OUTPUT";
    QTest::newRow("OUTPUT .. INTO") << "INSERT INTO T (a) OUTPUT INSERTED.id INTO @t VALUES (1)"
                                    << "OUTPUT .. INTO";
    // A procedure call is refused when its arguments are in parentheses or are expressions.
    QTest::newRow("EXEC with parentheses") << "EXEC ap_X(:A)"
                                           << "(";
    QTest::newRow("EXEC with an expression") << "EXEC ap_X :A + 1"
                                             << "+";
    QTest::newRow("EXEC without a name") << "EXEC"
                                         << "EXEC";
    QTest::newRow("EXEC trailing comma") << "EXEC ap_X :A,"
                                         << "virgül";
    // Only dbo is accepted as a procedure schema.
    QTest::newRow("schema other than dbo") << "EXEC sales.ap_X"
                                           << "sales";
}

void tst_TsqlAdapter::unsupported()
{
    QFETCH(QString, tsql);
    QFETCH(QString, named);
    try {
        const EmbeddedStatement statement = TsqlAdapter::adapt(tsql);
        // Any statement adapt accepts here fails the test, printing what it became.
        QFAIL(
            qPrintable(QStringLiteral("accepted as: ") + statement.sql.text + statement.procedure));
    } catch (const DbError &error) {
        // Refusals have kind Unsupported and a fixed message prefix, followed by the named
        // construct.
        QCOMPARE(error.kind(), DbError::Kind::Unsupported);
        QVERIFY2(error.text().startsWith(QStringLiteral("Gömülü veritabanı bu SQL yapısını "
                                                        "desteklemiyor: ")),
                 qPrintable(error.text()));
        QVERIFY2(error.text().contains(named, Qt::CaseInsensitive), qPrintable(error.text()));
    }
}

void tst_TsqlAdapter::procedureCall_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("procedure");
    // Each argument as name, then =, then :parameter, value(type), (null) or default; positional
    // arguments have an empty name.
    QTest::addColumn<QStringList>("arguments"); // name=parameter|literal(type)

    QTest::newRow("EXEC with parameters")
        << "EXEC ap_ListeNew :METIN,:MARKA,:CARIKOD"
        << "ap_ListeNew" << QStringList{"=:METIN", "=:MARKA", "=:CARIKOD"};
    QTest::newRow("lower-case exec") << "exec ap_GetStokOEM :STOKKODU"
                                     << "ap_GetStokOEM" << QStringList{"=:STOKKODU"};
    QTest::newRow("EXECUTE") << "EXECUTE ap_Marka"
                             << "ap_Marka" << QStringList{};
    // A statement that starts with a procedure name is read as a call without EXEC.
    QTest::newRow("without EXEC") << "ap_AramaSorgulama :PLAKODU,:BASTARIH,:BITTARIH"
                                  << "ap_AramaSorgulama"
                                  << QStringList{"=:PLAKODU", "=:BASTARIH", "=:BITTARIH"};
    // A quoted literal argument keeps its text as a QString value.
    QTest::newRow("literal text argument")
        << "EXEC ap_GetBanner 'L',:IPOS"
        << "ap_GetBanner" << QStringList{"=L(QString)", "=:IPOS"};
    QTest::newRow("over two lines")
        << "EXEC ap_SiparisKaydetDepo :CARIKOD,:PLASIYERMI,\n:SEVKTIPI"
        << "ap_SiparisKaydetDepo" << QStringList{"=:CARIKOD", "=:PLASIYERMI", "=:SEVKTIPI"};
    // A trailing blank does not add an argument.
    QTest::newRow("trailing blank") << "EXEC ap_SiparisDetayKalem :siparis_no "
                                    << "ap_SiparisDetayKalem" << QStringList{"=:siparis_no"};
    // Whole numbers become int, 2.5 becomes double, and NULL becomes a null value.
    QTest::newRow("numbers and NULL")
        << "EXEC ap_X 12, -3, 2.5, NULL"
        << "ap_X" << QStringList{"=12(int)", "=-3(int)", "=2.5(double)", "=(null)"};
    // Named arguments keep their @ name; N'x''y' is unescaped to x'y; DEFAULT sets useDefault; the
    // bracketed [dbo] schema is dropped.
    QTest::newRow("named, bracketed, default")
        << "EXEC [dbo].[ap_X] @A=:A, @B=N'x''y', @C=DEFAULT"
        << "ap_X" << QStringList{"@A=:A", "@B=x'y(QString)", "@C=default"};
    // The dbo. prefix and the trailing semicolon are removed.
    QTest::newRow("dbo. and semicolon") << "EXEC dbo.ap_Puan :CARIKOD;"
                                        << "ap_Puan" << QStringList{"=:CARIKOD"};
}

void tst_TsqlAdapter::procedureCall()
{
    QFETCH(QString, tsql);
    QFETCH(QString, procedure);
    QFETCH(QStringList, arguments);

    EmbeddedStatement statement;
    try {
        statement = TsqlAdapter::adapt(tsql);
    } catch (const DbError &error) {
        QFAIL(qPrintable(error.text()));
    }
    // Each call is expected as a procedure, not as SQL text.
    QCOMPARE(statement.kind, EmbeddedStatement::Kind::Procedure);
    QCOMPARE(statement.procedure, procedure);
    QStringList seen;
    for (const EmbeddedStatement::Argument &argument : statement.arguments) {
        QString text = argument.name + u'=';
        // Checked in this order: a default, then a parameter, then a null literal, then a value
        // with its QVariant type name. For example, 12 gives "=12(int)".
        if (argument.useDefault)
            text += QStringLiteral("default");
        else if (!argument.parameter.isEmpty())
            text += u':' + argument.parameter;
        else if (argument.literal.isNull())
            text += QStringLiteral("(null)");
        else
            text += QStringLiteral("%1(%2)").arg(argument.literal.toString(),
                                                 QString::fromLatin1(argument.literal.typeName()));
        seen.append(text);
    }
    QCOMPARE(seen, arguments);
}

void tst_TsqlAdapter::sqlServerText_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::addColumn<QString>("odbc");
    QTest::addColumn<QStringList>("parameters");

    // positionalText leaves the T-SQL as written and only turns each :name into ?.
    QTest::newRow("EXEC") << "EXEC ap_CariYetkiGetir :CARIKOD,:TERMINALNO"
                          << "EXEC ap_CariYetkiGetir ?,?" << QStringList{"CARIKOD", "TERMINALNO"};
    QTest::newRow("T-SQL left as written")
        << "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE  FISNO=:FISNO "
        << "SELECT STHAR_SIPNUM FROM TBLSTHAR WITH(NOLOCK) WHERE  FISNO=? " << QStringList{"FISNO"};
    // Each occurrence binds separately, so A and a give two entries; the quoted ':A' is untouched.
    QTest::newRow("a name used twice binds twice") << "SELECT ':A' , :A, :a"
                                                   << "SELECT ':A' , ?, ?" << QStringList{"A", "a"};
    // Comments stay in the text, but names inside them are not bound.
    QTest::newRow("comments kept, their names ignored")
        << "SELECT 1 /* :A */ -- :B\n, :C"
        << "SELECT 1 /* :A */ -- :B\n, ?" << QStringList{"C"};
    // The colon inside the time literal is not a parameter.
    QTest::newRow("time literal") << "SELECT '10:30', :T"
                                  << "SELECT '10:30', ?" << QStringList{"T"};
}

void tst_TsqlAdapter::sqlServerText()
{
    QFETCH(QString, tsql);
    QFETCH(QString, odbc);
    QFETCH(QStringList, parameters);
    // positionalText does not go through the adapter, so nothing here is rewritten or refused.
    const db::BoundText bound = db::positionalText(tsql);
    QCOMPARE(bound.text, odbc);
    QCOMPARE(bound.parameters, parameters);
}

void tst_TsqlAdapter::tokensGiveTheTextBack()
{
    const QString text = QStringLiteral(
        "SELECT N'Şi''şli', [a]]b], \"q\"\"\", :P1, @@ROWCOUNT, 1.5e3, .5 -- x\n/* y */ <> ::");
    QString joined;
    const db::SqlTokens tokens = db::tokenizeSql(text);
    for (const db::SqlToken &token : tokens)
        joined += token.text;
    // Joining all token texts gives back the exact input, so blanks and comments are tokens too.
    QCOMPARE(joined, text);
    // Indices count blanks and commas as tokens: 0 SELECT, 1 blank, 2 the N literal, 3 comma, 4
    // blank, 5 the bracket name; the same pattern puts the quoted name at 8, :P1 at 11, @@ROWCOUNT
    // at 14 and 1.5e3 at 17.
    QCOMPARE(tokens.at(2).kind, db::SqlToken::Kind::NString);
    // stringValue drops the N and the quotes and turns the doubled quote into one.
    QCOMPARE(tokens.at(2).stringValue(), QStringLiteral("Şi'şli"));
    // A doubled closing bracket inside a bracketed name unescapes to a single one.
    QCOMPARE(tokens.at(5).unquotedName(), QStringLiteral("a]b"));
    QCOMPARE(tokens.at(8).unquotedName(), QStringLiteral("q\""));
    QCOMPARE(tokens.at(11).parameterName(), QStringLiteral("P1"));
    QCOMPARE(tokens.at(14).kind, db::SqlToken::Kind::Variable);
    // 1.5e3 is kept as a single token.
    QCOMPARE(tokens.at(17).text, QStringLiteral("1.5e3"));
}

void tst_TsqlAdapter::unterminatedText_data()
{
    QTest::addColumn<QString>("tsql");
    QTest::newRow("literal") << "SELECT 'abc";
    // The final doubled quote is an escaped quote, so this literal is still open.
    QTest::newRow("N literal") << "SELECT N'abc''";
    QTest::newRow("bracket") << "SELECT [abc";
    QTest::newRow("comment") << "SELECT 1 /* x";
    // An open parenthesis is reported the same way as an open literal.
    QTest::newRow("parenthesis") << "SELECT CAST((1 AS BIT)";
}

void tst_TsqlAdapter::unterminatedText()
{
    QFETCH(QString, tsql);
    try {
        TsqlAdapter::adapt(tsql);
        QFAIL("accepted");
    } catch (const DbError &error) {
        // These texts fail with kind General, not Unsupported, and the message contains
        // "kapanmamış".
        QCOMPARE(error.kind(), DbError::Kind::General);
        QVERIFY2(error.text().contains(QStringLiteral("kapanmamış")), qPrintable(error.text()));
    }
}

// QTEST_GUILESS_MAIN runs the tests without creating a widget application.
QTEST_GUILESS_MAIN(tst_TsqlAdapter)
#include "tst_tsqladapter.moc"
