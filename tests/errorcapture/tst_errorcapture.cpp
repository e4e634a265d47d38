// The application-wide exception hook: lost connections to the reconnect test, everything else
// to the log file and the error window; the log's line format, code page and rotation.

#include "whenmodalopens.h"

#include "app/application.h"
#include "core/common/codepage1254.h"
#include "core/common/globalnew.h"
#include "platform/db/dberror.h"
#include "platform/ui/preloader.h"
#include "support/errorcapture.h"
#include "support/exceptioninfo.h"
#include "support/hata.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <stdexcept>

// Registered so that std::exception_ptr can be a QTest data column in the _data functions.
Q_DECLARE_METATYPE(std::exception_ptr)

namespace {

namespace outside {
// Declared inside a nested namespace within an anonymous one; classNames expects it reported bare
// as TransferFailed, while standard classes keep their std:: prefix.
struct TransferFailed : std::runtime_error
{
    using std::runtime_error::runtime_error;
};
// Its message is always "wrapped"; the template argument appears in the reported class name, as
// Wrapped<std::pair<int, long> > with a space before the last bracket.
template<typename T> struct Wrapped : std::logic_error
{
    Wrapped()
        : std::logic_error("wrapped")
    {
    }
};
} // namespace outside

// Builds the exception and wraps it without throwing, so a data row carries it to the hook ready
// to be handled.
template<typename E, typename... Args> std::exception_ptr errorOf(Args... args)
{
    return std::make_exception_ptr(E(args...));
}

// What a shown error window held.
struct Shown
{
    // One member per read-only field of the window, filled in the order read() takes them, plus
    // the window's title, flags and type.
    QString zaman, baslik, sinif, gonderen, versiyon, hata, title;
    Qt::WindowFlags flags;
    Qt::WindowType type;
};

Shown read(TfrmHata &window)
{
    // The window fills its fields when shown, so values are taken only after show().
    window.show(); // fills the fields
    const auto text = [&](const char *name) {
        return window.findChild<QLineEdit *>(QString::fromLatin1(name))->text();
    };
    return {text("edtZAMAN"),
            text("edtBASLIK"),
            text("edtSINIF"),
            text("edtGONDEREN"),
            text("edtVersiyon"),
            window.findChild<QPlainTextEdit *>(QStringLiteral("memHATA"))->toPlainText(),
            window.windowTitle(),
            window.windowFlags(),
            window.windowType()};
}

// A missing or unreadable file gives an empty list. The text is decoded from code page 1254 and
// one trailing CR LF is dropped before splitting, so "a\r\nb\r\n" gives two lines, not a third
// empty one; an empty file still gives one empty string.
QStringList logLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = fromCp1254(file.readAll());
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

class TestErrorCapture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void lostConnectionGoesToReconnect_data();
    void lostConnectionGoesToReconnect();
    void errorsAppendLines();
    void unwritableLogStillShowsWindow_data();
    void unwritableLogStillShowsWindow();
    void windowFields();
    void classNames_data();
    void classNames();
    void logRotates();
    void logLineFormat_data();
    void logLineFormat();
    void exceptionInButtonHandler();
    void errorWhileWindowShown();
    void buttonsOfHookedWindow_data();
    void buttonsOfHookedWindow();

private:
    ErrorCapture capture();
    QString logFile() const { return m_dir->filePath(QStringLiteral("orvendo.log")); }

    // Each test gets a new temporary folder, so the log file is absent until the hook writes it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Returned by the context as the main window; its title becomes the window's baslik and its
    // object name the log line's form field.
    std::unique_ptr<QWidget> m_main;
    // Counts calls of BaglantiKontrol; m_exits below counts calls of programiKapat.
    int m_reconnects = 0;
    int m_exits = 0;
    // Windows read by the runner of capture(), in the order they were shown.
    QList<Shown> m_shown;
};

// QtTest runs init before every test function, so counters and the window list start empty each
// time.
void TestErrorCapture::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_main = std::make_unique<QWidget>();
    m_main->setObjectName(QStringLiteral("frmListeMain"));
    m_main->setWindowTitle(QStringLiteral("Kestrava B2B"));
    m_reconnects = 0;
    m_exits = 0;
    m_shown.clear();
}

void TestErrorCapture::cleanup()
{
    // Cleared first because two tests install lambdas holding a local ErrorCapture by reference,
    // which is gone once the test returns; the main widget then goes before the folder holding the
    // log.
    Application::setErrorHook({});
    m_main.reset();
    m_dir.reset();
}

// A hook whose window is read and closed at once instead of waiting for the user.
ErrorCapture TestErrorCapture::capture()
{
    ErrorCaptureContext context;
    // The reconnect callback reports success and exits are only counted, so neither ends the test
    // process.
    context.BaglantiKontrol = [this] {
        ++m_reconnects;
        return true;
    };
    context.mainWindow = [this] {
        return m_main.get();
    };
    context.programiKapat = [this] {
        ++m_exits;
    };
    ErrorCapture hook(context);
    hook.setLog(ErrorLog(logFile()));
    // Replaces the modal run: the window is read into m_shown and handle() returns without waiting
    // for a click.
    hook.setWindowRunner([this](TfrmHata &window) { m_shown << read(window); });
    return hook;
}

void TestErrorCapture::lostConnectionGoesToReconnect_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    // Two rows are recognized only by text inside a std::runtime_error; the two DbError rows go by
    // kind and by driver text.
    QTest::newRow("provider text")
        << errorOf<std::runtime_error>("[DBNETLIB][ConnectionWrite (send()).]Genel ağ hatası.");
    QTest::newRow("socket text inside a sentence") << errorOf<std::runtime_error>(
        "Sorgu çalışırken Socket Error # 10054 oluştu, bağlantı kesildi");
    QTest::newRow("data layer, lost connection kind")
        << errorOf<db::DbError>(QStringLiteral("server gone"), db::DbError::Kind::LostConnection);
    QTest::newRow("data layer, driver text") << errorOf<db::DbError>(
        QStringLiteral("[unixODBC][FreeTDS][SQL Server]Communication link failure"));
}

void TestErrorCapture::lostConnectionGoesToReconnect()
{
    QFETCH(std::exception_ptr, error);
    // Shown first so the test can check that the lost-connection path hides it again; no window,
    // no log file and exactly one reconnect are expected.
    TfrmPreloader::instance()->showAndPaint();
    ErrorCapture hook = capture();
    hook.handle(error, QStringLiteral("btnArama"));
    QCOMPARE(m_reconnects, 1);
    QVERIFY(m_shown.isEmpty());
    QVERIFY(!QFile::exists(logFile()));
    QVERIFY(!TfrmPreloader::instance()->isVisible());
}

void TestErrorCapture::errorsAppendLines()
{
    ErrorCapture hook = capture();
    QVERIFY(!QFile::exists(logFile()));
    hook.handle(errorOf<db::DbError>(QStringLiteral("Geçersiz sütun adı 'STOK_KODU'.")),
                QStringLiteral("btnArama"));
    // The log file is created by the first error, not by setLog in capture().
    QVERIFY(QFile::exists(logFile()));
    QCOMPARE(logLines(logFile()).size(), 1);
    hook.handle(errorOf<std::runtime_error>("Sipariş bulunamadı"), QStringLiteral("btnSepet"));

    const QStringList lines = logLines(logFile());
    QCOMPARE(lines.size(), 2);
    // Fields split by " : " are date and time, form, an empty field, class and message, so section
    // 3 onwards is "class : message", whichever window was active.
    QCOMPARE(lines.at(0).section(QStringLiteral(" : "), 3),
             QStringLiteral("DbError : Geçersiz sütun adı 'STOK_KODU'."));
    QCOMPARE(lines.at(1).section(QStringLiteral(" : "), 3),
             QStringLiteral("std::runtime_error : Sipariş bulunamadı"));
    // The legacy code page: ş is one byte.
    QFile file(logFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Raw bytes are searched, so a log written as UTF-8 would fail this check.
    QVERIFY(file.readAll().contains("Sipari\xFE bulunamad\xFD"));
    QCOMPARE(m_shown.size(), 2);
    QCOMPARE(m_reconnects, 0);
}

void TestErrorCapture::unwritableLogStillShowsWindow_data()
{
    QTest::addColumn<QString>("relativeLog");
    QTest::addColumn<bool>("makeDirectory");
    // Three ways the log cannot be opened: its folder is missing, its parent is the plain file
    // dosya made below, or a folder stands at the log path.
    QTest::newRow("folder does not exist") << QStringLiteral("yok/orvendo.log") << false;
    QTest::newRow("below a file") << QStringLiteral("dosya/orvendo.log") << false;
    QTest::newRow("a folder in its place") << QStringLiteral("klasor") << true;
}

void TestErrorCapture::unwritableLogStillShowsWindow()
{
    QFETCH(QString, relativeLog);
    QFETCH(bool, makeDirectory);
    QFile plain(m_dir->filePath(QStringLiteral("dosya")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    if (makeDirectory)
        QVERIFY(QDir(m_dir->path()).mkdir(relativeLog));

    ErrorCapture hook = capture();
    ErrorLog log(m_dir->filePath(relativeLog));
    // Confirms the path really is unwritable before the hook is given it.
    QVERIFY(!log.append(QStringLiteral("deneme")));
    hook.setLog(log);
    hook.handle(errorOf<std::runtime_error>("disk dolu"), QStringLiteral("btnKaydet"));
    QCOMPARE(m_shown.size(), 1);
    // Losing the log line must not lose the window.
    QVERIFY(m_shown.first().hata.endsWith(QLatin1String("disk dolu")));
}

void TestErrorCapture::windowFields()
{
    ErrorCapture hook = capture();
    hook.handle(errorOf<outside::TransferFailed>("Belge numarası alınamadı\nikinci satır"),
                QStringLiteral("btnAktar"));
    QCOMPARE(m_shown.size(), 1);
    const Shown &shown = m_shown.first();
    // Title, stay-on-top hint and tool type come from the window itself; baslik is the main
    // window's title set in init.
    QCOMPARE(shown.title, QStringLiteral("Hata"));
    QVERIFY(shown.flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(shown.type, Qt::Tool);
    QCOMPARE(shown.baslik, QStringLiteral("Kestrava B2B"));
    QCOMPARE(shown.sinif, QStringLiteral("TransferFailed"));
    QCOMPARE(shown.gonderen, QStringLiteral("btnAktar"));
    // The version must match the running executable's and be non-empty.
    QCOMPARE(shown.versiyon, DosyaVersiyonu(QCoreApplication::applicationFilePath()));
    QVERIFY(!shown.versiyon.isEmpty());
    QCOMPARE(shown.hata, QStringLiteral("DİKKAT! Hata Algılandı!\nTespit Edilen hata türü : \n"
                                        "Belge numarası alınamadı\nikinci satır"));
    // zaman is parsed with the Turkish locale set in main, short date plus " HH:mm:ss"; the
    // one-hour margin keeps the check loose.
    const QDateTime zaman = QLocale().toDateTime(
        shown.zaman, QLocale().dateFormat(QLocale::ShortFormat) + QStringLiteral(" HH:mm:ss"));
    QVERIFY2(zaman.isValid(), qPrintable(shown.zaman));
    QVERIFY(qAbs(zaman.secsTo(QDateTime::currentDateTime())) < 3600);
    // The log keeps one line per error.
    QCOMPARE(logLines(logFile()).size(), 1);
    // The window keeps the message's line break, while the log line turns it into a space.
    QVERIFY(logLines(logFile()).first().endsWith(
        QStringLiteral("Belge numarası alınamadı ikinci satır")));
}

void TestErrorCapture::classNames_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("message");
    QTest::newRow("data layer") << errorOf<db::DbError>(QStringLiteral("Tablo yok"))
                                << QStringLiteral("DbError") << QStringLiteral("Tablo yok");
    QTest::newRow("standard") << errorOf<std::out_of_range>("index 7")
                              << QStringLiteral("std::out_of_range") << QStringLiteral("index 7");
    QTest::newRow("own namespace") << errorOf<outside::TransferFailed>("x")
                                   << QStringLiteral("TransferFailed") << QStringLiteral("x");
    QTest::newRow("template") << errorOf<outside::Wrapped<std::pair<int, long>>>()
                              << QStringLiteral("Wrapped<std::pair<int, long> >")
                              << QStringLiteral("wrapped");
    // Things thrown that are no std::exception give their type name and an empty message.
    QTest::newRow("not an exception class")
        << std::make_exception_ptr(42) << QStringLiteral("int") << QString();
    QTest::newRow("text") << std::make_exception_ptr(QStringLiteral("metin"))
                          << QStringLiteral("QString") << QString();
}

void TestErrorCapture::classNames()
{
    QFETCH(std::exception_ptr, error);
    QFETCH(QString, className);
    QFETCH(QString, message);
    const ExceptionInfo info = describeException(error);
    QCOMPARE(info.className, className);
    QCOMPARE(info.message, message);
}

void TestErrorCapture::logRotates()
{
    // Lines of 100 bytes with their CR LF, a limit of 350 bytes: the fourth line rotates.
    const QString line = QStringLiteral("x").repeated(98);
    // "dördüncü " is 9 characters and 89 more make 98, the same as line, because ö and ü take one
    // byte each in code page 1254; with CR LF each line is 100 bytes.
    const QString fourth = QStringLiteral("dördüncü ") + QStringLiteral("y").repeated(89);
    ErrorLog log(logFile(), 350);
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.append(line));
    // Three lines are 300 bytes, under 350, so nothing has rotated yet.
    QCOMPARE(QFileInfo(logFile()).size(), 300);
    QVERIFY(!QFile::exists(log.rotatedFileName()));

    // A fourth would reach 400, above 350, so the three lines move to the rotated file and the
    // fourth starts the current one.
    QVERIFY(log.append(fourth));
    QCOMPARE(logLines(log.rotatedFileName()), (QStringList{line, line, line}));
    QCOMPARE(logLines(logFile()), QStringList{fourth});

    // The next rotation replaces the older file; nothing of the current one is lost.
    for (int i = 0; i < 3; ++i)
        QVERIFY(log.append(line));
    // After the fourth line, two more bring the file to 300 bytes, so the third append rotates
    // again and the old rotated file is overwritten.
    QCOMPARE(logLines(log.rotatedFileName()), (QStringList{fourth, line, line}));
    QCOMPARE(logLines(logFile()), QStringList{line});
}

void TestErrorCapture::logLineFormat_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("tail");
    QTest::newRow("usual") << QStringLiteral("frmListeMain") << QStringLiteral("Hata")
                           << QStringLiteral(" : frmListeMain :  : DbError : Hata");
    // Without a form an empty field still stands in its place, written as " :  : ".
    QTest::newRow("no active window")
        << QString() << QStringLiteral("Hata") << QStringLiteral(" :  :  : DbError : Hata");
    // CR LF, LF and CR each become one space.
    QTest::newRow("line breaks") << QStringLiteral("frmSiparisDetay")
                                 << QStringLiteral("bir\r\niki\nüç\rdört")
                                 << QStringLiteral(" : frmSiparisDetay :  : DbError : "
                                                   "bir iki üç dört");
}

void TestErrorCapture::logLineFormat()
{
    QFETCH(QString, form);
    QFETCH(QString, message);
    QFETCH(QString, tail);
    // Fixed time so the clock part is exact; the date part depends on the locale's short format
    // and is built the same way for the comparison.
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 3, 1));
    const QString line = ErrorLog::line(time, form, QStringLiteral("DbError"), message);
    QCOMPARE(line, QLocale().toString(time.date(), QLocale::ShortFormat) +
                       QStringLiteral(" 14:03:01") + tail);
}

void TestErrorCapture::exceptionInButtonHandler()
{
    // The default window runner: the real modal window, answered by a timer.
    ErrorCaptureContext context;
    context.mainWindow = [this] {
        return m_main.get();
    };
    ErrorCapture real(context);
    real.setLog(ErrorLog(logFile()));
    // No window runner is set, so the real modal window runs; the lambda holds real by reference,
    // which cleanup's clearing of the hook covers.
    Application::setErrorHook(
        [&real](std::exception_ptr error, const QString &source) { real.handle(error, source); });

    auto *layout = new QVBoxLayout(m_main.get());
    auto *button = new QPushButton(QStringLiteral("Ara"), m_main.get());
    button->setObjectName(QStringLiteral("btnArama"));
    layout->addWidget(button);
    QObject::connect(button, &QPushButton::clicked,
                     [] { throw db::DbError(QStringLiteral("Geçersiz nesne adı 'tb_yok'.")); });
    m_main->show();
    QApplication::setActiveWindow(m_main.get());
    // The main window must be active so its object name frmListeMain reaches the log line's form
    // field.
    QVERIFY(QTest::qWaitForWindowActive(m_main.get()));

    Shown shown;
    bool modal = false;
    // If no modal opens, modal stays false and the check after the click fails; btnDevam closes
    // the window without exiting.
    whenModalOpens([&](QWidget *window) {
        auto *hata = qobject_cast<TfrmHata *>(window);
        QVERIFY(hata);
        modal = hata->isModal() && hata->parentWidget() == m_main.get();
        shown = read(*hata);
        QTest::mouseClick(hata->findChild<QPushButton *>(QStringLiteral("btnDevam")),
                          Qt::LeftButton);
    });
    // The checks below rely on the click returning only after the modal window was answered.
    QTest::mouseClick(button, Qt::LeftButton);

    QVERIFY(modal);
    QCOMPARE(shown.sinif, QStringLiteral("DbError"));
    QCOMPARE(shown.gonderen, QStringLiteral("btnArama"));
    QVERIFY(shown.hata.endsWith(QStringLiteral("Geçersiz nesne adı 'tb_yok'.")));
    const QStringList lines = logLines(logFile());
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().endsWith(
                 QStringLiteral(" : frmListeMain :  : DbError : Geçersiz nesne adı 'tb_yok'.")),
             qPrintable(lines.first()));
    // Devam leaves the main window up and no modal behind.
    QVERIFY(m_main->isVisible()); // the program carries on
    QVERIFY(!QApplication::activeModalWidget());
}

void TestErrorCapture::errorWhileWindowShown()
{
    // An error raised while the error window is open is captured again, in a new window.
    ErrorCapture hook = capture();
    Application::setErrorHook(
        [&hook](std::exception_ptr error, const QString &source) { hook.handle(error, source); });
    QPushButton failing(QStringLiteral("Tekrar"));
    failing.setObjectName(QStringLiteral("btnTekrar"));
    QObject::connect(&failing, &QPushButton::clicked, [] { throw std::runtime_error("ikinci"); });
    failing.show();
    int depth = 0;
    // The first window clicks the failing button, whose exception is handled while that window is
    // still open; depth keeps the second window from clicking again, which would nest without end.
    hook.setWindowRunner([&](TfrmHata &window) {
        m_shown << read(window);
        if (++depth == 1)
            QTest::mouseClick(&failing, Qt::LeftButton);
    });
    hook.handle(errorOf<std::runtime_error>("birinci"), QStringLiteral("btnArama"));
    // The first window is read before its click, so it is listed first.
    QCOMPARE(m_shown.size(), 2);
    QVERIFY(m_shown.at(0).hata.endsWith(QLatin1String("birinci")));
    QVERIFY(m_shown.at(1).hata.endsWith(QLatin1String("ikinci")));
    QCOMPARE(m_shown.at(1).gonderen, QStringLiteral("btnTekrar"));
    QCOMPARE(logLines(logFile()).size(), 2);
}

void TestErrorCapture::buttonsOfHookedWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("exits");
    // Devam leaves programiKapat uncalled; Çıkış calls it once.
    QTest::newRow("Devam") << QStringLiteral("btnDevam") << 0;
    QTest::newRow("Çıkış") << QStringLiteral("btnCikis") << 1;
}

void TestErrorCapture::buttonsOfHookedWindow()
{
    QFETCH(QString, button);
    QFETCH(int, exits);
    ErrorCaptureContext context;
    context.mainWindow = [this] {
        return m_main.get();
    };
    context.programiKapat = [this] {
        ++m_exits;
    };
    ErrorCapture real(context);
    real.setLog(ErrorLog(logFile()));
    bool wasVisible = false;
    whenModalOpens([&](QWidget *window) {
        // Checked when the modal opens, proving the window was on screen.
        wasVisible = window->isVisible();
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
    });
    // An empty source is accepted.
    real.handle(errorOf<std::runtime_error>("x"), QString());
    QVERIFY(wasVisible);
    QCOMPARE(m_exits, exits);
    QVERIFY(!QApplication::activeModalWidget());
    // After handle() returns, no TfrmHata is left under the main window.
    QVERIFY(m_main->findChildren<TfrmHata *>().isEmpty()); // freed
}

int main(int argc, char *argv[])
{
    // Application provides the setErrorHook used by two tests; the Turkish default locale is set
    // before any test runs, so the date formats in windowFields and logLineFormat follow it.
    Application app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    TestErrorCapture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_errorcapture.moc"
