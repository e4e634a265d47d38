/*
 * Runs QtTest checks on the shared helpers: wording of amounts, the 64-sign text coding, code page
 * 1254 conversion, digests, ciphers, ini reading and writing, the settings store, file versions,
 * times, PNG loading and resources. Before each test, init makes a new temporary folder and sets
 * it as the program folder, so bare ini names land there. It also installs an error hook that
 * collects ini messages into m_iniErrors for checking, and cleanup undoes both. Most checks pair a
 * _data slot that adds rows with a slot of the same name that fetches them. The executable also
 * serves as a child writer: main runs iniYazici instead of the tests when it is given
 * --ini-yazici.
 */
#include "core/common/codepage1254.h"
#include "core/common/globalnew.h"
#include "core/common/inifiles.h"

#include "orvendo_version.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <cmath>
#include <limits>
#include <stdexcept>

// Each private slot is one QtTest test function. A slot ending in _data fills the table that the
// slot of the same name reads with QFETCH, once per row.
class TestCommon : public QObject
{
    Q_OBJECT

private slots:
    // Gives every test its own empty folder and a fresh error list, so ini files and messages
    // never leak from one test into the next.
    void init();
    void cleanup();

    void amountInWords_data();
    void amountInWords();
    void amountOutOfRange_data();
    void amountOutOfRange();

    void ownCodingKnownAnswers_data();
    void ownCodingKnownAnswers();
    void ownCodingRoundTrip_data();
    void ownCodingRoundTrip();
    void ownCodingEveryCodePageCharacter();
    void ownCodingUsesSixtyFourSigns();
    void ownDecodingStopsOutsideAlphabet_data();
    void ownDecodingStopsOutsideAlphabet();

    void codePage1254_data();
    void codePage1254();
    void codePage1254MatchesPlatformConverter();

    void md5Hex_data();
    void md5Hex();
    void turkceLatin1_data();
    void turkceLatin1();
    void karakterDegistir_data();
    void karakterDegistir();

    void decipherKnownAnswers_data();
    void decipherKnownAnswers();
    void cipherRoundTrip_data();
    void cipherRoundTrip();
    void decipherRejectsBadInput_data();
    void decipherRejectsBadInput();
    void encipherRefusesForeignLetters();

    void iniRoundTrip_data();
    void iniRoundTrip();
    void iniReadsHandWrittenFile();
    void iniWindowsSemantics_data();
    void iniWindowsSemantics();
    void iniWriteKeepsTheRest_data();
    void iniWriteKeepsTheRest();
    void iniRefusesWhatALineCannotHold();
    void iniDefaults();
    void iniUnreadableReportsOnce();
    void iniWriteFailureAnswersFalse();
    void iniTwoProgramsKeepEveryKey();
    void iniManyValuesAllOrNothing();

    void regYaz();
    void regYazFailures();

    void fileVersion();
    void timeToMinute_data();
    void timeToMinute();
    void pngLoadImage();
    void resourceBytes();

private:
    // Owned here: created in init and deleted in cleanup. Deleting it removes the folder and
    // everything the test wrote into it.
    QTemporaryDir *m_dir = nullptr;
    // Each entry is the hook's caption and text joined by '|'. Tests check that the list is empty,
    // or that it holds exactly the messages they expect.
    QStringList m_iniErrors;
};

void TestCommon::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    // Ini names given without a folder resolve against this path, which is why tests can look for
    // files with m_dir->filePath.
    setProgramDirectory(m_dir->path());
    m_iniErrors.clear();
    // The lambda captures this, so it must not outlive the test object. cleanup removes it before
    // the object is used again.
    setIniErrorHook([this](const QString &text, const QString &caption) {
        m_iniErrors << caption + QLatin1Char('|') + text;
    });
}

void TestCommon::cleanup()
{
    // The hook and program folder are reset before m_dir is deleted, so neither still points at
    // the folder that is about to disappear.
    setIniErrorHook({});
    setProgramDirectory(QString());
    delete m_dir;
    m_dir = nullptr;
}

// ---- amount in words ----

void TestCommon::amountInWords_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("words");

    // The rows show three modes. Mode 0 gives both parts joined by " / ", mode 1 gives only the
    // lira part and mode 2 only the kurus part. Each part ends in its unit, followed by a trailing
    // space.
    QTest::newRow("lira and kurus") << 1234.5 << 0 << u"BİNİKİYÜZOTUZDÖRT.TL / ELLİ.KR "_qs;
    QTest::newRow("one thousand") << 1000.0 << 1 << u"BİN.TL "_qs;
    QTest::newRow("million and thousand") << 1001000.0 << 1 << u"BİRMİLYONBİN.TL "_qs;
    QTest::newRow("seven kurus") << 0.07 << 2 << u"YEDİ.KR "_qs;
    // Kurus are truncated, not rounded: 0.075 gives seven, 0.999 gives ninety-nine, and 0.1 + 0.2
    // (just above 0.3 as a double) gives thirty.
    QTest::newRow("decimals cut") << 0.075 << 2 << u"YEDİ.KR "_qs;
    // A zero lira part leaves its words empty but still writes the ".TL" unit.
    QTest::newRow("decimals cut high") << 0.999 << 0 << u".TL / DOKSANDOKUZ.KR "_qs;
    QTest::newRow("sum of doubles") << (0.1 + 0.2) << 2 << u"OTUZ.KR "_qs;
    QTest::newRow("hundred") << 100.0 << 1 << u"YÜZ.TL "_qs;
    QTest::newRow("hundred and one thousand") << 101000.0 << 1 << u"YÜZBİRBİN.TL "_qs;
    QTest::newRow("eleven thousand") << 11000.0 << 1 << u"ONBİRBİN.TL "_qs;
    QTest::newRow("two thousand") << 2000.0 << 1 << u"İKİBİN.TL "_qs;
    QTest::newRow("trillion") << 1e12 << 1 << u"BİRTRİLYON.TL "_qs;
    QTest::newRow("billions with kurus")
        << 12345678901.23 << 0
        << u"ONİKİMİLYARÜÇYÜZKIRKBEŞMİLYONALTIYÜZYETMİŞSEKİZBİNDOKUZYÜZBİR.TL / YİRMİÜÇ.KR "_qs;
    // 999999999999999 is the largest amount accepted. The out-of-range rows show that 1e15 is
    // already refused.
    QTest::newRow("largest")
        << 999999999999999.0 << 1
        << u"DOKUZYÜZDOKSANDOKUZTRİLYONDOKUZYÜZDOKSANDOKUZMİLYARDOKUZYÜZDOKSANDOKUZMİLYON"
           u"DOKUZYÜZDOKSANDOKUZBİNDOKUZYÜZDOKSANDOKUZ.TL "_qs;
    QTest::newRow("kurus only of lira") << 45.6 << 2 << u"ALTMIŞ.KR "_qs;
    QTest::newRow("lira only of kurus") << 45.6 << 1 << u"KIRKBEŞ.TL "_qs;
    QTest::newRow("zero") << 0.0 << 0 << u".TL / .KR "_qs;
    // Negative zero is taken as zero, while -0.01 is refused in the out-of-range rows.
    QTest::newRow("negative zero") << -0.0 << 1 << u".TL "_qs;
}

void TestCommon::amountInWords()
{
    QFETCH(double, amount);
    QFETCH(int, mode);
    QFETCH(QString, words);
    QCOMPARE(TutarYaziyla(amount, mode), words);
}

void TestCommon::amountOutOfRange_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("mode");

    // Every mode gets the same bad amounts. The mode number is added to each row name because
    // QtTest row names must be unique.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int mode : {0, 1, 2}) {
        const QByteArray m = QByteArray::number(mode);
        QTest::newRow("negative " + m) << -0.01 << mode;
        QTest::newRow("negative large " + m) << -1234.5 << mode;
        QTest::newRow("ten to fifteen " + m) << 1e15 << mode;
        QTest::newRow("huge " + m) << 1e300 << mode;
        QTest::newRow("nan " + m) << nan << mode;
        QTest::newRow("inf " + m) << inf << mode;
        QTest::newRow("minus inf " + m) << -inf << mode;
    }
    // A mode outside 0 to 2 is refused even when the amount itself is valid.
    QTest::newRow("unknown mode") << 12.5 << 3;
    QTest::newRow("negative mode") << 12.5 << -1;
}

void TestCommon::amountOutOfRange()
{
    QFETCH(double, amount);
    QFETCH(int, mode);
    // Every refusal gives an empty QString rather than partial words.
    QCOMPARE(TutarYaziyla(amount, mode), QString());
}

// ---- the program's own base-64 coding ----

void TestCommon::ownCodingKnownAnswers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("coded");

    // The coding is stored in ini files and the database: its output must never change.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("one letter") << u"A"_qs << u"KK"_qs;
    QTest::newRow("three letters") << u"abc"_qs << u"B_y8"_qs;
    QTest::newRow("turkish") << u"şifre"_qs << u"txrxLxl"_qs;
    QTest::newRow("sentence") << u"Orvendo 2024!"_qs << u"-TyAn_O60bjbdY929K"_qs;
}

void TestCommon::ownCodingKnownAnswers()
{
    QFETCH(QString, text);
    QFETCH(QString, coded);
    // Checking both directions pins the coder and the decoder to the stored answers.
    QCOMPARE(Kodla(text), coded);
    QCOMPARE(KodCoz(coded), text);
}

void TestCommon::ownCodingRoundTrip_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("one") << u"x"_qs;
    QTest::newRow("two") << u"xy"_qs;
    QTest::newRow("three") << u"xyz"_qs;
    QTest::newRow("password") << u"P@ss w0rd!;=[]"_qs;
    QTest::newRow("turkish letters") << u"ÇĞİÖŞÜçğıöşü"_qs;
    QTest::newRow("latin-1 shared with 1254") << u"àéîõû ÀÉÎÕÛ ß ÿ ©®°±²³µ¶·¹º»¼½¾¿"_qs;
    // The explicit length of 5 keeps every listed control byte, including tab, line feed and
    // carriage return.
    QTest::newRow("control characters") << QString::fromLatin1("\x01\t\n\r\x7f", 5);
    QTest::newRow("long") << QString(1000, QLatin1Char('q')) + u"ş"_qs;
}

void TestCommon::ownCodingRoundTrip()
{
    QFETCH(QString, text);
    const QString coded = Kodla(text);
    // Each character counts as 8 bits, rounded up to whole 6-bit signs: one letter gives (8+5)/6 =
    // 2 signs and "şifre" gives (40+5)/6 = 7, matching the lengths of the known answers.
    QCOMPARE(coded.size(), (text.size() * 8 + 5) / 6); // no padding signs
    QCOMPARE(KodCoz(coded), text);
}

void TestCommon::ownCodingEveryCodePageCharacter()
{
    // Each byte value is decoded from code page 1254 first, so only characters the code page can
    // hold are coded. A single character ends in a partly filled sign; three characters fill
    // exactly four signs (24 bits).
    for (int b = 0; b < 256; ++b) {
        const QString text = fromCp1254(QByteArray(1, char(b)));
        QCOMPARE(KodCoz(Kodla(text)), text);
        QCOMPARE(KodCoz(Kodla(text + text + text)), text + text + text);
    }
    // Letters the code page does not have cannot come back.
    QCOMPARE(KodCoz(Kodla(u"aÝb"_qs)), u"a?b"_qs);
}

void TestCommon::ownCodingUsesSixtyFourSigns()
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    QSet<QChar> signs;
    // Rotating the 256 bytes by 0, 1 and 2 places puts every byte at each position of a three-byte
    // group. This spreads its bits over every sign slot, so all signs the coder can produce should
    // appear.
    for (int shift = 0; shift < 3; ++shift) {
        for (const QChar c : Kodla(fromCp1254(all.mid(shift) + all.left(shift))))
            signs.insert(c);
    }
    // Exactly 64 distinct signs are produced, with no padding sign.
    QCOMPARE(signs.size(), 64);
    int others = 0;
    for (const QChar c : std::as_const(signs)) {
        QVERIFY(c.unicode() < 128);
        if (!c.isLetterOrNumber())
            ++others;
    }
    // All signs are ASCII, and all but two are letters or digits.
    QCOMPARE(others, 2);
}

void TestCommon::ownDecodingStopsOutsideAlphabet_data()
{
    QTest::addColumn<QString>("coded");
    QTest::addColumn<QString>("text");

    // Three characters fill exactly four signs with no leftover bits, so anything appended starts
    // on a character boundary.
    const QString abc = Kodla(u"abc"_qs);
    // Decoding stops at the first sign outside the alphabet and drops the rest, even though the
    // signs after it form valid coded text.
    QTest::newRow("star") << abc + u"*"_qs + Kodla(u"xyz"_qs) << u"abc"_qs;
    // '=' is not part of the alphabet, so it acts as a stop, not as padding.
    QTest::newRow("padding sign") << abc + u"=="_qs << u"abc"_qs;
    QTest::newRow("space") << abc + u" "_qs + abc << u"abc"_qs;
    QTest::newRow("turkish letter") << abc + u"ş"_qs + abc << u"abc"_qs;
    // A stop at the very start gives empty text.
    QTest::newRow("at start") << u"!"_qs + abc << QString();
    // One sign holds only 6 bits, fewer than one character needs, so nothing is decoded.
    QTest::newRow("single sign") << abc.left(1) << QString();
}

void TestCommon::ownDecodingStopsOutsideAlphabet()
{
    QFETCH(QString, coded);
    QFETCH(QString, text);
    QCOMPARE(KodCoz(coded), text);
}

// ---- code page 1254 ----

void TestCommon::codePage1254_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("byte");

    QTest::newRow("G breve") << u"Ğ"_qs << 0xD0;
    QTest::newRow("g breve") << u"ğ"_qs << 0xF0;
    QTest::newRow("I dot") << u"İ"_qs << 0xDD;
    QTest::newRow("dotless i") << u"ı"_qs << 0xFD;
    QTest::newRow("S cedilla") << u"Ş"_qs << 0xDE;
    QTest::newRow("s cedilla") << u"ş"_qs << 0xFE;
    QTest::newRow("c cedilla") << u"ç"_qs << 0xE7;
    QTest::newRow("U umlaut") << u"Ü"_qs << 0xDC;
    QTest::newRow("euro") << u"€"_qs << 0x80;
    QTest::newRow("S caron") << u"Š"_qs << 0x8A;
    QTest::newRow("Y umlaut") << u"Ÿ"_qs << 0x9F;
    // A byte that the code page leaves unassigned maps to the code point of the same number and
    // back.
    QTest::newRow("free byte") << QString(QChar(0x81)) << 0x81;
    QTest::newRow("ascii") << u"A"_qs << 0x41;
    // A character the code page lacks becomes '?' and clears fits.
    QTest::newRow("latin-1 eth is missing") << u"ð"_qs << int('?');
    QTest::newRow("cyrillic is missing") << u"Ж"_qs << int('?');
}

void TestCommon::codePage1254()
{
    QFETCH(QString, character);
    QFETCH(int, byte);
    bool fits = false;
    // toCp1254 reports through the pointer whether every character had a byte.
    QCOMPARE(toCp1254(character, &fits), QByteArray(1, char(byte)));
    QCOMPARE(fits, byte != '?');
    // The reverse check runs only when the character fits, since '?' would decode to '?' and not
    // to the original character.
    if (fits)
        QCOMPARE(fromCp1254(QByteArray(1, char(byte))), character);
}

void TestCommon::codePage1254MatchesPlatformConverter()
{
    // The platform may not provide a converter under this name, in which case the comparison is
    // skipped instead of failing.
    QStringDecoder decoder("windows-1254");
    if (!decoder.isValid())
        QSKIP("The platform has no converter for code page 1254");
    // Unassigned bytes are left out of the comparison. Their mapping is pinned by the "free byte"
    // row instead.
    const QList<int> freeBytes = {0x81, 0x8D, 0x8E, 0x8F, 0x90, 0x9D, 0x9E};
    for (int b = 0; b < 256; ++b) {
        if (freeBytes.contains(b))
            continue;
        const QByteArray byte(1, char(b));
        QCOMPARE(fromCp1254(byte), decoder.decode(byte));
        // Encoding the decoded character must give back the same byte for every compared value.
        QCOMPARE(toCp1254(fromCp1254(byte)), byte);
    }
}

// ---- digests and letter mappings ----

void TestCommon::md5Hex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digest");

    // Digests are written as uppercase hexadecimal.
    QTest::newRow("empty") << QString() << u"D41D8CD98F00B204E9800998ECF8427E"_qs;
    QTest::newRow("abc") << u"abc"_qs << u"900150983CD24FB0D6963F7D28E17F72"_qs;
    // The rows with Turkish letters hash the text's code page 1254 bytes, so they pin the encoding
    // as well as the digest.
    QTest::newRow("turkish in 1254") << u"şifre"_qs << u"D4DD79D98929717F0907E7057938D6B8"_qs;
    QTest::newRow("dotted capital") << u"İstanbul"_qs << u"CBC16F08851C4FE925780CB63753B2A6"_qs;
}

void TestCommon::md5Hex()
{
    QFETCH(QString, text);
    QFETCH(QString, digest);
    QCOMPARE(Md5Hex(text), digest);
}

void TestCommon::turkceLatin1_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mapped");

    // Only the six listed letters are replaced. Letters Latin-1 already has, digits and signs pass
    // through unchanged.
    QTest::newRow("district") << u"ŞİŞLİ"_qs << u"ÞÝÞLÝ"_qs;
    QTest::newRow("all six") << u"ŞşİıĞğ"_qs << u"ÞþÝýÐð"_qs;
    QTest::newRow("shared letters unchanged") << u"ÇçÖöÜü abc 123"_qs << u"ÇçÖöÜü abc 123"_qs;
    QTest::newRow("stock code") << u"FİLTRE-ığ/01"_qs << u"FÝLTRE-ýð/01"_qs;
    QTest::newRow("empty") << QString() << QString();
}

void TestCommon::turkceLatin1()
{
    QFETCH(QString, text);
    QFETCH(QString, mapped);
    QCOMPARE(TurkceLatin1(text), mapped);
    // The replacement is the Latin-1 character of the letter's byte in code page 1254.
    QCOMPARE(TurkceLatin1(text), QString::fromLatin1(toCp1254(text)));
}

void TestCommon::karakterDegistir_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("oldChar");
    QTest::addColumn<QChar>("newChar");
    QTest::addColumn<QString>("result");

    // Every occurrence is replaced, not only the first.
    QTest::newRow("every dot") << u"1.234.567,89"_qs << QChar(u'.') << QChar(u'x')
                               << u"1x234x567,89"_qs;
    QTest::newRow("decimal comma") << u"12,5"_qs << QChar(u',') << QChar(u'.') << u"12.5"_qs;
    QTest::newRow("none there") << u"abc"_qs << QChar(u'z') << QChar(u'y') << u"abc"_qs;
    // Works on single QChar values, so letters outside Latin-1 are replaced as well.
    QTest::newRow("turkish letter") << u"ışık"_qs << QChar(u'ı') << QChar(u'i') << u"işik"_qs;
    QTest::newRow("empty") << QString() << QChar(u'a') << QChar(u'b') << QString();
}

void TestCommon::karakterDegistir()
{
    QFETCH(QString, text);
    QFETCH(QChar, oldChar);
    QFETCH(QChar, newChar);
    QFETCH(QString, result);
    // The text is changed in place, which is why the result is read from text itself.
    KarakterDegistir(text, oldChar, newChar);
    QCOMPARE(text, result);
}

// ---- enciphered values ----

void TestCommon::decipherKnownAnswers_data()
{
    // True selects the SabitKodla/SabitCoz pair (triple DES), false the AyarKodla/AyarCoz pair
    // (AES).
    QTest::addColumn<bool>("tripleDes");
    QTest::addColumn<QString>("sealed");
    QTest::addColumn<QString>("text");

    // Written with the openssl command line tool: -des-ede-ecb / -aes-128-ecb, key = MD5 of
    // "Orvendo-Anahtar" in code page 1254, text in code page 1254.
    QTest::newRow("3des short") << true << u"kLtjwjvYNso="_qs << u"sa"_qs;
    QTest::newRow("3des turkish") << true << u"G49/gj8DyRIWsL4YzE1Aaw=="_qs
                                  << u"Şifre: Ğüç-123"_qs;
    QTest::newRow("aes short") << false << u"1PWEYFuv5mfM1ov1NI52hA=="_qs << u"sa"_qs;
    QTest::newRow("aes turkish") << false << u"JpSU/14tLnfund4cDsYWHw=="_qs
                                 << u"Şifre: Ğüç-123"_qs;
}

void TestCommon::decipherKnownAnswers()
{
    QFETCH(bool, tripleDes);
    QFETCH(QString, sealed);
    QFETCH(QString, text);
    const QString key = u"Orvendo-Anahtar"_qs;
    QCOMPARE(tripleDes ? SabitCoz(sealed, key) : AyarCoz(sealed, key), text);
    // Comparing the enciphered output with the stored text means the same text and key must always
    // give the same sealed string.
    QCOMPARE(tripleDes ? SabitKodla(text, key) : AyarKodla(text, key), sealed);
}

void TestCommon::cipherRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");

    // Even empty text must give a non-empty sealed string, as the check in cipherRoundTrip shows.
    QTest::newRow("empty text") << QString() << u"k"_qs;
    // Texts of exactly one block in each cipher's size test the boundary where the sealed output
    // is longest for its input.
    QTest::newRow("block of eight") << u"12345678"_qs << u"anahtar"_qs;
    QTest::newRow("block of sixteen") << u"1234567890abcdef"_qs << u"anahtar"_qs;
    QTest::newRow("turkish key") << u"sunucu\\örnek,1433"_qs << u"ĞİŞ anahtar"_qs;
    // An empty key is accepted and still round-trips.
    QTest::newRow("empty key") << u"değer"_qs << QString();
    QTest::newRow("long") << QString(300, QLatin1Char('z')) << u"x"_qs;
}

void TestCommon::cipherRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    const QString sealedDes = SabitKodla(text, key);
    const QString sealedAes = AyarKodla(text, key);
    QVERIFY(!sealedDes.isEmpty());
    QVERIFY(!sealedAes.isEmpty());
    // The two ciphers must never give the same sealed string for the same text and key.
    QVERIFY(sealedDes != sealedAes);
    QCOMPARE(SabitCoz(sealedDes, key), text);
    QCOMPARE(AyarCoz(sealedAes, key), text);
}

void TestCommon::decipherRejectsBadInput_data()
{
    QTest::addColumn<bool>("tripleDes");
    QTest::addColumn<QString>("sealed");
    QTest::addColumn<QString>("key");

    const QString key = u"Orvendo-Anahtar"_qs;
    // A wrong key gives an empty result, not scrambled text.
    QTest::newRow("3des wrong key") << true << u"G49/gj8DyRIWsL4YzE1Aaw=="_qs << u"yanlış"_qs;
    QTest::newRow("aes wrong key") << false << u"JpSU/14tLnfund4cDsYWHw=="_qs << u"yanlış"_qs;
    QTest::newRow("not base-64") << true << u"@@@@"_qs << key;
    QTest::newRow("bad base-64 aes") << false << u"JpSU/14tLnfund4cDsYWHw=!"_qs << key;
    // Valid base-64 of 5 bytes, which is not a whole 8-byte triple DES block.
    QTest::newRow("3des short block") << true << QString::fromLatin1(QByteArray(5, 'a').toBase64())
                                      << key;
    // An 8-byte triple DES block is only half of a 16-byte AES block.
    QTest::newRow("aes gets a 3des block") << false << u"kLtjwjvYNso="_qs << key;
    // The AES known answer cut to 15 bytes, one short of a block.
    QTest::newRow("aes cut block") << false
                                   << QString::fromLatin1(QByteArray::fromBase64(
                                          "JpSU/14tLnfund4cDsYWHw==").left(15).toBase64())
                                   << key;
    QTest::newRow("empty 3des") << true << QString() << key;
    QTest::newRow("empty aes") << false << QString() << key;
    // Spaces and Turkish letters are not base-64 signs.
    QTest::newRow("plain text") << false << u"gerçek şifre"_qs << key;
}

void TestCommon::decipherRejectsBadInput()
{
    QFETCH(bool, tripleDes);
    QFETCH(QString, sealed);
    QFETCH(QString, key);
    // Every rejected input gives an empty QString.
    QCOMPARE(tripleDes ? SabitCoz(sealed, key) : AyarCoz(sealed, key), QString());
}

void TestCommon::encipherRefusesForeignLetters()
{
    // Enciphering refuses text with characters code page 1254 lacks and answers with an empty
    // string. This covers Cyrillic for triple DES and eth for AES.
    QCOMPARE(SabitKodla(u"Жук"_qs, u"k"_qs), QString());
    QCOMPARE(AyarKodla(u"aðb"_qs, u"k"_qs), QString());
}

// ---- ini files ----

void TestCommon::iniRoundTrip_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // The rows cover signs that ini lines treat specially — '=', ';', '#', quotes, brackets,
    // backslashes, edge spaces — and each must come back unchanged.
    QTest::newRow("plain") << u"Giris"_qs << u"local"_qs << u"E"_qs;
    QTest::newRow("turkish") << u"Giris"_qs << u"Kullanici"_qs << u"Çağrı Işık İĞÜŞÖç"_qs;
    QTest::newRow("comma") << u"Connect"_qs << u"Server"_qs << u"sunucu,1433"_qs;
    QTest::newRow("backslash") << u"Connect"_qs << u"Host"_qs << u"sunucu\\ornek"_qs;
    QTest::newRow("signs") << u"Connect"_qs << u"Pass"_qs << u"a=b;c#d \"e\" [f]"_qs;
    QTest::newRow("spaces kept") << u"Connect"_qs << u"Name"_qs << u"  iki  boşluk  "_qs;
    QTest::newRow("empty value") << u"Giris"_qs << u"Pass"_qs << QString();
    QTest::newRow("general section") << u"General"_qs << u"Dil"_qs << u"tr"_qs;
    QTest::newRow("windows path") << u"Connect"_qs << u"Dosya"_qs << u"C:\\Data\\new\\x.db"_qs;
    QTest::newRow("in double quotes") << u"Connect"_qs << u"Q"_qs << u"\"tırnak\""_qs;
    QTest::newRow("in single quotes") << u"Connect"_qs << u"Q"_qs << u"'x'"_qs;
    // A lone double quote is kept, not stripped as a pair of quotes.
    QTest::newRow("one quote") << u"Connect"_qs << u"Q"_qs << u"\""_qs;
}

void TestCommon::iniRoundTrip()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    // A bare file name is created inside the program folder, as the next check confirms.
    QVERIFY(IniYaz(u"Ayarlar.ini"_qs, section, key, value));
    QVERIFY(QFile::exists(m_dir->filePath(u"Ayarlar.ini"_qs)));
    // The default "yok" would show up if the key were not found.
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, section, key, u"yok"_qs), value);
    QVERIFY(m_iniErrors.isEmpty());
}

void TestCommon::iniReadsHandWrittenFile()
{
    QFile file(m_dir->filePath(u"Ayarlar.ini"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written as raw UTF-8 bytes with CRLF line ends and a blank line between sections, the way a
    // hand-edited file looks.
    file.write(u"[Connect]\r\nServer=10.0.0.5,1433\r\nTerminal=3\r\n\r\n[Giris]\r\n"
               u"Kullanici=Şükrü\r\nPassChk=True\r\n"_qs.toUtf8());
    file.close();

    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs), u"10.0.0.5,1433"_qs);
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Terminal"_qs), u"3"_qs);
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Giris"_qs, u"Kullanici"_qs), u"Şükrü"_qs);
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Giris"_qs, u"PassChk"_qs), u"True"_qs);

    // Writing one value keeps the others.
    QVERIFY(IniYaz(u"Ayarlar.ini"_qs, u"Giris"_qs, u"Pass"_qs, Kodla(u"şifre"_qs)));
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs), u"10.0.0.5,1433"_qs);
    QCOMPARE(KodCoz(IniOku(u"Ayarlar.ini"_qs, u"Giris"_qs, u"Pass"_qs)), u"şifre"_qs);
    QVERIFY(m_iniErrors.isEmpty());
}

void TestCommon::iniWindowsSemantics_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    // This marker shows that IniOku returned the default because the key was not found.
    const QString none = u"<yok>"_qs;
    QTest::newRow("backslashes are plain")
        << QByteArray("[Connect]\r\nPath=C:\\Data\\new\\x.db\r\n")
                                           << u"Connect"_qs << u"Path"_qs
                                           << u"C:\\Data\\new\\x.db"_qs;
    QTest::newRow("semicolon inside") << QByteArray("[A]\nk=a;b\n") << u"A"_qs << u"k"_qs
                                      << u"a;b"_qs;
    // Section and key names match regardless of case.
    QTest::newRow("names without case") << QByteArray("[CONNECT]\nSERVER=x\n") << u"Connect"_qs
                                        << u"server"_qs << u"x"_qs;
    // Surrounding quotes are removed and the spaces inside them are kept, while unquoted edge
    // spaces are trimmed, as the "spaces around" row shows.
    QTest::newRow("double quotes removed") << QByteArray("[A]\nk=\"a, b \"\n") << u"A"_qs
                                           << u"k"_qs << u"a, b "_qs;
    QTest::newRow("single quotes removed") << QByteArray("[A]\nk='v'\n") << u"A"_qs << u"k"_qs
                                           << u"v"_qs;
    QTest::newRow("spaces around") << QByteArray("  [ A ]  \n  k  =  v w  \n") << u"A"_qs
                                   << u"k"_qs << u"v w"_qs;
    // Keys that differ only in case are duplicates, and the first one wins.
    QTest::newRow("first of two keys") << QByteArray("[A]\nk=1\nK=2\n") << u"A"_qs << u"k"_qs
                                       << u"1"_qs;
    // Sections that differ only in case are the same section, and the first one wins.
    QTest::newRow("first of two sections") << QByteArray("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\n")
                                           << u"a"_qs << u"k"_qs << u"1"_qs;
    QTest::newRow("other section") << QByteArray("[A]\nk=1\n[B]\nk=2\n") << u"B"_qs << u"k"_qs
                                   << u"2"_qs;
    // A key is looked up only in its own section.
    QTest::newRow("key of another section") << QByteArray("[A]\nk=1\n[B]\nj=2\n") << u"B"_qs
                                            << u"k"_qs << none;
    // A line starting with ';' is ignored.
    QTest::newRow("comment") << QByteArray("[A]\n;k=1\nk=2\n") << u"A"_qs << u"k"_qs << u"2"_qs;
    // A header missing its ']' and a line without '=' do not stop parsing of the sections after
    // them.
    QTest::newRow("broken lines skipped") << QByteArray("[Bad\nk=v\nrubbish\n[A]\nk=w\n")
                                          << u"A"_qs << u"k"_qs << u"w"_qs;
    QTest::newRow("empty value") << QByteArray("[A]\nk=\n") << u"A"_qs << u"k"_qs << QString();
    // Bytes that are not valid UTF-8 are read as code page 1254.
    QTest::newRow("code page 1254")
        << QByteArray("[Giris]\r\nKullanici=\xDE\xFCkr\xFC \xDDnce\r\n")
                                    << u"Giris"_qs << u"Kullanici"_qs << u"Şükrü İnce"_qs;
    // A UTF-8 byte order mark before the first section is skipped.
    QTest::newRow("utf-8 with mark") << QByteArray("\xEF\xBB\xBF[Giris]\nKullanici=\xC5\x9E\n")
                                     << u"Giris"_qs << u"Kullanici"_qs << u"Ş"_qs;
    // A last line with no line end is still read.
    QTest::newRow("no line end") << QByteArray("[A]\nk=son") << u"A"_qs << u"k"_qs << u"son"_qs;
}

void TestCommon::iniWindowsSemantics()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);

    QFile file(m_dir->filePath(u"Ayarlar.ini"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, section, key, u"<yok>"_qs), value);
    QVERIFY(m_iniErrors.isEmpty());
}

void TestCommon::iniWriteKeepsTheRest_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    // The file has a comment, a key with spaces around '=', and a blank line between sections.
    // Each of these must survive a write.
    const QByteArray file = "; kurulum\r\n[Connect]\r\nServer = eski \r\nPort=1433\r\n\r\n"
                            "[Giris]\r\nlocal=E\r\n";
    // The key is matched regardless of case, but its line is rewritten with the names as passed
    // and without the old spacing. Every other line keeps its exact bytes.
    QTest::newRow("changed in place") << file << u"connect"_qs << u"SERVER"_qs << u"yeni"_qs
                                      << QByteArray("; kurulum\r\n[Connect]\r\nSERVER=yeni\r\n"
                                                    "Port=1433\r\n\r\n[Giris]\r\nlocal=E\r\n");
    // A new key goes after the last line of its section, ahead of the blank line.
    QTest::newRow("added to its section")
        << file << u"Connect"_qs << u"Terminal"_qs << u"3"_qs
        << QByteArray("; kurulum\r\n[Connect]\r\nServer = eski \r\nPort=1433\r\nTerminal=3\r\n"
                      "\r\n[Giris]\r\nlocal=E\r\n");
    // A new section is appended after a blank line, using the file's CRLF line ends.
    QTest::newRow("new section at the end")
        << file << u"Yeni"_qs << u"a"_qs << u"b"_qs
        << QByteArray(file + "\r\n[Yeni]\r\na=b\r\n");
    // A file with LF line ends keeps LF.
    QTest::newRow("unix line ends kept") << QByteArray("[A]\nk=1\n") << u"A"_qs << u"k"_qs
                                         << u"2"_qs << QByteArray("[A]\nk=2\n");
    // Once written, the whole file is UTF-8, including the old line that was read as code page
    // 1254.
    QTest::newRow("code page 1254 becomes utf-8")
        << QByteArray("[A]\nad=\xDE\xFCkr\xFC\n") << u"A"_qs << u"k"_qs << u"ğ"_qs
        << QByteArray("[A]\nad=\xC5\x9E\xC3\xBCkr\xC3\xBC\nk=\xC4\x9F\n");
}

void TestCommon::iniWriteKeepsTheRest()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    QFile file(m_dir->filePath(u"Ayarlar.ini"_qs));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    QVERIFY(IniYaz(u"Ayarlar.ini"_qs, section, key, value));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte for byte, not value by value.
    QCOMPARE(file.readAll(), after);
}

void TestCommon::iniRefusesWhatALineCannotHold()
{
    QVERIFY(IniYaz(u"Ayarlar.ini"_qs, u"A"_qs, u"k"_qs, u"1"_qs));
    QFile file(m_dir->filePath(u"Ayarlar.ini"_qs));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Each refused write returns false without touching the file. The causes are a line break in
    // the value, '=' in the key, an empty key, a key starting with ';', and ']' in the section
    // name.
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"A"_qs, u"k"_qs, u"iki\nsatır"_qs));
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"A"_qs, u"a=b"_qs, u"1"_qs));
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"A"_qs, QString(), u"1"_qs));
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"A"_qs, u";k"_qs, u"1"_qs));
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"A]"_qs, u"k"_qs, u"1"_qs));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"A"_qs, u"k"_qs), u"1"_qs);
}

void TestCommon::iniDefaults()
{
    // A missing file gives the default.
    QCOMPARE(IniOku(u"Yok.ini"_qs, u"Connect"_qs, u"Server"_qs, u"varsayılan"_qs),
             u"varsayılan"_qs);
    QVERIFY(IniYaz(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs, u"a"_qs));
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Port"_qs, u"1433"_qs), u"1433"_qs);
    // Without a default, a missing section gives an empty string.
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Baska"_qs, u"Server"_qs), QString());
    QVERIFY(!QFile::exists(m_dir->filePath(u"Yok.ini"_qs))); // reading creates nothing

    // A full path names its own file, wherever the program's folder is.
    QTemporaryDir other;
    // A full path is used as it is, without the program folder in front.
    const QString elsewhere = QDir(other.path()).filePath(u"Ayarlar.ini"_qs);
    QVERIFY(IniYaz(elsewhere, u"Connect"_qs, u"Server"_qs, u"b"_qs));
    QCOMPARE(IniOku(elsewhere, u"Connect"_qs, u"Server"_qs), u"b"_qs);
    // The bare name still resolves in the program folder, which holds its own value.
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs), u"a"_qs);
    QVERIFY(m_iniErrors.isEmpty());
}

void TestCommon::iniUnreadableReportsOnce()
{
    // A folder where the file should be: nothing can be read from it.
    QVERIFY(QDir(m_dir->path()).mkdir(u"Ayarlar.ini"_qs));
    // An unreadable file gives an empty string, not the default, and reports one message through
    // the hook.
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs, u"varsayılan"_qs), QString());
    // Exactly one message, with the caption and text shown.
    QCOMPARE(m_iniErrors, QStringList{u"Hata|Ini dosyadan okunamadı"_qs});
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs, u"x"_qs));
    QCOMPARE(m_iniErrors.size(), 1); // writing fails without a message
}

void TestCommon::iniWriteFailureAnswersFalse()
{
    // The program folder lies below a plain file: it cannot exist.
    QFile blocker(m_dir->filePath(u"dosya"_qs));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path is accepted as given, even though it can never exist.
    setProgramDirectory(m_dir->filePath(u"dosya/alt"_qs));
    QVERIFY(!IniYaz(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs, u"x"_qs));
    // A failed write reports nothing through the hook. Only the false answer shows the failure.
    QVERIFY(m_iniErrors.isEmpty());
}

void TestCommon::iniTwoProgramsKeepEveryKey()
{
    // Two programs (this test started twice) write keys of their own into one file at once.
    const QString ini = m_dir->filePath(u"Ayarlar.ini"_qs);
    // Each of the two writers adds this many keys, 300 in all.
    constexpr int keys = 150;
    QList<QProcess *> writers;
    for (const QString &prefix : {u"A"_qs, u"B"_qs}) {
        auto *writer = new QProcess(this);
        // Starts this same executable with --ini-yazici. main then runs iniYazici on the given
        // file, prefix and count instead of the tests.
        writer->start(QCoreApplication::applicationFilePath(),
                      {u"--ini-yazici"_qs, ini, prefix, QString::number(keys)});
        writers << writer;
    }
    for (QProcess *writer : std::as_const(writers)) {
        // Waits at most two minutes for each writer.
        QVERIFY(writer->waitForFinished(120000));
        // Exit code 0 means every IniYaz in that writer returned true.
        QCOMPARE(writer->exitCode(), 0);
        delete writer;
    }
    for (const QString &prefix : {u"A"_qs, u"B"_qs}) {
        for (int i = 0; i < keys; ++i) {
            const QString key = prefix + QString::number(i);
            // Each value equals its key name, so a lost key or a value written under the wrong key
            // would show.
            QCOMPARE(IniOku(ini, u"Yarış"_qs, key), key);
        }
    }
    // No lock file is left beside the ini once both writers have finished.
    QVERIFY(!QFile::exists(ini + u".lock"_qs));
}

void TestCommon::iniManyValuesAllOrNothing()
{
    QVERIFY(IniYaz(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Host"_qs, u"eski"_qs));
    // The second value cannot be held by an ini line: neither is written.
    QVERIFY(!IniYazHepsi(u"Ayarlar.ini"_qs, {{u"Connect"_qs, u"Host"_qs, u"yeni"_qs},
                                            {u"Connect"_qs, u"Port"_qs, u"1\n2"_qs}}));
    // The refused batch left the earlier value untouched.
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Host"_qs), u"eski"_qs);
    // A batch may write to several sections at once.
    QVERIFY(IniYazHepsi(u"Ayarlar.ini"_qs, {{u"Connect"_qs, u"Host"_qs, u"yeni"_qs},
                                           {u"Terminal"_qs, u"TerminalNo"_qs, u"3"_qs}}));
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Host"_qs), u"yeni"_qs);
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Terminal"_qs, u"TerminalNo"_qs), u"3"_qs);
}

// ---- settings store ----

void TestCommon::regYaz()
{
    // Redirects system-scope ini settings into the temporary folder. Both the store opened below
    // and the writes made by RegYaz then land there.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir->path());
    const QString name = u"sunucu\\ornek,1433"_qs;
    // The path's leading backslash is dropped and its other backslashes become nested groups. The
    // value name keeps its backslash as part of one key.
    QVERIFY(RegYaz(u"\\Microsoft\\MSSQLServer\\Client\\ConnectTo"_qs, name,
                   u"DBMSSOCN,sunucu\\ornek,1433"_qs));
    QVERIFY(RegYaz(u"Orvendo\\Ayar"_qs, u"Dil"_qs, u"Türkçe"_qs));

    QSettings store(QSettings::IniFormat, QSettings::SystemScope, u"Orvendo"_qs, u"Orvendo"_qs);
    QVERIFY(store.fileName().startsWith(m_dir->path()));
    // QSettings names the same nested groups with forward slashes.
    store.beginGroup(u"Microsoft/MSSQLServer/Client/ConnectTo"_qs);
    QCOMPARE(store.value(name).toString(), u"DBMSSOCN,sunucu\\ornek,1433"_qs);
    store.endGroup();
    QCOMPARE(store.value(u"Orvendo/Ayar/Dil"_qs).toString(), u"Türkçe"_qs);
}

void TestCommon::regYazFailures()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir->path());
    // Refused: an empty path, a path that is only a separator, and an empty value name.
    QVERIFY(!RegYaz(QString(), u"a"_qs, u"b"_qs));
    QVERIFY(!RegYaz(u"\\"_qs, u"a"_qs, u"b"_qs));
    QVERIFY(!RegYaz(u"Orvendo"_qs, QString(), u"b"_qs));

    QFile blocker(m_dir->filePath(u"dosya"_qs));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The settings folder would lie below a plain file, so no write can succeed.
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
                       m_dir->filePath(u"dosya/alt"_qs));
    QVERIFY(!RegYaz(u"Orvendo"_qs, u"a"_qs, u"b"_qs));
}

// ---- file version, time, pictures, resources ----

void TestCommon::fileVersion()
{
    const QString version = DosyaVersiyonu(QCoreApplication::applicationFilePath());
    // The version must be four dot-separated numbers.
    QVERIFY(QRegularExpression(u"^\\d+\\.\\d+\\.\\d+\\.\\d+$"_qs).match(version).hasMatch());
    // Only the first three parts are compared with the build's version string.
    QVERIFY(version.startsWith(QStringLiteral(ORVENDO_VERSION_STRING).section(u'.', 0, 2)));

    QFile other(m_dir->filePath(u"baska.exe"_qs));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    // An empty file carries no version information.
    QCOMPARE(DosyaVersiyonu(other.fileName()), QString());
    QCOMPARE(DosyaVersiyonu(m_dir->filePath(u"yok.exe"_qs)), QString());
    QCOMPARE(DosyaVersiyonu(QString()), QString());
}

void TestCommon::timeToMinute_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<int>("minutes");

    QTest::newRow("midnight") << QTime(0, 0) << 0;
    // Minutes since midnight with seconds dropped: 13 * 60 + 45 = 825.
    QTest::newRow("seconds dropped") << QTime(13, 45, 59) << 825;
    // 23 * 60 + 59 = 1439, the last minute of the day.
    QTest::newRow("last minute") << QTime(23, 59, 59, 999) << 1439;
    // An invalid time gives -1.
    QTest::newRow("invalid") << QTime() << -1;
}

void TestCommon::timeToMinute()
{
    QFETCH(QTime, time);
    QFETCH(int, minutes);
    QCOMPARE(TimeToMinute(time), minutes);
}

void TestCommon::pngLoadImage()
{
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QBuffer png;
    QVERIFY(png.open(QIODevice::ReadWrite));
    QVERIFY(picture.save(&png, "PNG"));
    QVERIFY(png.atEnd()); // the stream is rewound before loading
    const QImage loaded = PNGLoadImage(&png);
    QCOMPARE(loaded.size(), QSize(3, 2));
    QCOMPARE(loaded.pixelColor(1, 1), QColor(Qt::red));

    QBuffer jpeg;
    QVERIFY(jpeg.open(QIODevice::ReadWrite));
    // If no JPEG writer is available, BMP is written instead. Either way, the bytes are not a PNG.
    QVERIFY(picture.save(&jpeg, "JPG") || picture.save(&jpeg, "BMP"));
    QVERIFY(PNGLoadImage(&jpeg).isNull());

    // A valid PNG signature followed by junk, 25 bytes in all.
    QByteArray garbage("\x89PNG\r\n\x1a\n and then nothing", 25);
    QBuffer broken(&garbage);
    QVERIFY(broken.open(QIODevice::ReadOnly));
    QVERIFY(PNGLoadImage(&broken).isNull());

    QBuffer closed;
    // A buffer that was never opened and a null pointer both give a null image.
    QVERIFY(PNGLoadImage(&closed).isNull());
    QVERIFY(PNGLoadImage(nullptr).isNull());
}

void TestCommon::resourceBytes()
{
    // The name and type are lowercased and laid out as ":/type/name".
    QCOMPARE(resourcePath(u"SES_WAV"_qs, u"WAVE"_qs), u":/wave/ses_wav"_qs);
    QCOMPARE(GetResourceAsPointer(u"SES_WAV"_qs, u"WAVE"_qs),
             QByteArray("RIFF-not-really-a-wave"));
    try {
        // A missing resource must throw std::runtime_error whose message names it. QFAIL runs only
        // if nothing was thrown.
        GetResourceAsPointer(u"giris_jpg"_qs, u"JPEG"_qs);
        QFAIL("a missing resource must raise");
    } catch (const std::runtime_error &e) {
        QVERIFY(QString::fromUtf8(e.what()).contains(u"giris_jpg"_qs));
    }
}

// The second program of iniTwoProgramsKeepEveryKey: writes keys PREFIX0 … PREFIXn-1 one by one.
static int iniYazici(const QString &ini, const QString &prefix, int keys)
{
    for (int i = 0; i < keys; ++i) {
        const QString key = prefix + QString::number(i);
        // Stops at the first failed write and returns 1, which the parent sees as a nonzero exit
        // code.
        if (!IniYaz(ini, u"Yarış"_qs, key, key))
            return 1;
    }
    return 0;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Child mode is chosen only for exactly four arguments after the program name, the first being
    // the flag. Any other command line runs the tests.
    if (argc == 5 && qstrcmp(argv[1], "--ini-yazici") == 0)
        return iniYazici(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QByteArray(argv[4]).toInt());
    TestCommon test;
    // Records this file's folder as the source path used by QFINDTESTDATA.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_common.moc"
