/*
 * Tests the message layer. ShowUyari and ShowSorgu go to whichever MessagePresenter is current. A
 * RecordingPresenter logs those calls without opening windows. With none installed, the calls open
 * the modal TfrmUyari and TfrmSorgu windows, whose layouts are also checked by building them
 * directly. Each modal case calls whenModalOpens before the blocking call, so the timer fires
 * inside the window's own event loop, acts on the window, and lets the call return so its result
 * can be compared. iniErrorBox changes global state (UI hooks, ini error hook, program directory)
 * and puts the hook and the directory back at its end.
 */
#include "core/common/globalnew.h"
#include "core/common/inifiles.h"
#include "platform/ui/messages.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/ui/sorgu.h"
#include "platform/ui/uihooks.h"
#include "platform/ui/uyari.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Acts on the next modal window once it is open, so that the test does not block on it.
// If none opens, every window is closed so that the waiting call still returns.
void whenModalOpens(std::function<void(QWidget *)> action, int triesLeft = 500)
{
    // Polls every 10 ms. With the default 500 tries, it waits about five seconds before giving up.
    // The lambda holds its own copies of action and triesLeft, so each shot still works after the
    // scheduling call has returned.
    QTimer::singleShot(10, qApp, [action, triesLeft] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            action(modal);
        } else if (triesLeft > 0) {
            // Re-arms itself with one try fewer instead of looping, so the event loop keeps
            // running between checks and the window can finish opening.
            whenModalOpens(action, triesLeft - 1);
        } else {
            QApplication::closeAllWindows();
        }
    });
}

// Returns the object names of the four picture labels that exist on window and are visible. Names
// come out in the fixed order of the list, so tests can compare against an exact QStringList. A
// label missing from the window is skipped, never reported.
QStringList visiblePictures(QWidget *window)
{
    QStringList names;
    const QStringList all = {u"imgOlumlu"_qs, u"imgDikkat"_qs, u"imgUyari"_qs, u"imgSorgu"_qs};
    for (const QString &name : all) {
        auto *picture = window->findChild<QLabel *>(name);
        if (picture && picture->isVisible())
            names << name;
    }
    return names;
}

} // namespace

// Each private slot is one Qt Test case. A slot with a _data twin runs once per row added there
// and reads that row through QFETCH.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void recordingPresenter();
    void presentersNest();

    void uyariLayout_data();
    void uyariLayout();
    void uyariCopiesText();
    void showUyariOpensWindow();

    void sorguLayout();
    void showSorguAnswers_data();
    void showSorguAnswers();

    void iniErrorBox();
};

void TestMessages::recordingPresenter()
{
    // A stack RecordingPresenter becomes the current presenter for the whole scope, so none of the
    // calls below opens a window.
    RecordingPresenter presenter;
    // Queued answers are used in order: the first question gets true and the second gets false.
    presenter.answer({true, false});
    ShowUyari(u"Kayıt tamamlandı"_qs, 0);
    QVERIFY(ShowSorgu(u"Silinsin mi?"_qs));
    QVERIFY(!ShowSorgu(u"Emin misiniz?"_qs));
    // With the queue empty, later questions take the default answer set here.
    presenter.setDefaultAnswer(true);
    QVERIFY(ShowSorgu(u"Çıkılsın mı?"_qs));
    ShowUyari(u"Dikkat"_qs, 1);

    const QList<RecordingPresenter::Message> expected = {
        {u"Kayıt tamamlandı"_qs, 0},
        {u"Silinsin mi?"_qs, RecordingPresenter::question},
        {u"Emin misiniz?"_qs, RecordingPresenter::question},
        {u"Çıkılsın mı?"_qs, RecordingPresenter::question},
        {u"Dikkat"_qs, 1},
    };
    // Every call is logged in call order, questions included. Questions carry the question kind in
    // place of a numeric kind.
    QCOMPARE(presenter.messages(), expected);
    // Both queued answers were used up.
    QCOMPARE(presenter.pendingAnswers(), 0);
}

void TestMessages::presentersNest()
{
    // The windowed presenter that is current before any RecordingPresenter exists. The last check
    // expects it back.
    MessagePresenter *windows = messagePresenter();
    QVERIFY(windows);
    {
        RecordingPresenter outer;
        {
            // The innermost live presenter takes the message. The outer one receives nothing while
            // inner exists.
            RecordingPresenter inner;
            ShowUyari(u"iç"_qs, 2);
            QCOMPARE(inner.texts(), QStringList{u"iç"_qs});
        }
        ShowUyari(u"dış"_qs, 2);
        QCOMPARE(outer.texts(), QStringList{u"dış"_qs});
        // Destroying inner made outer current again, and leaving this scope hands control back to
        // windows.
        QCOMPARE(messagePresenter(), &outer);
    }
    QCOMPARE(messagePresenter(), windows);
}

void TestMessages::uyariLayout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("pictures");

    // Kinds 0, 1 and 2 each show exactly one picture. Every other value, including negative
    // numbers and 255, shows none.
    QTest::newRow("positive") << 0 << QStringList{u"imgOlumlu"_qs};
    QTest::newRow("caution") << 1 << QStringList{u"imgDikkat"_qs};
    QTest::newRow("warning") << 2 << QStringList{u"imgUyari"_qs};
    QTest::newRow("unknown") << 3 << QStringList();
    QTest::newRow("negative") << -1 << QStringList();
    QTest::newRow("byte 255") << 255 << QStringList();
}

void TestMessages::uyariLayout()
{
    QFETCH(int, kind);
    QFETCH(QStringList, pictures);

    // Built directly rather than through ShowUyari, so the window does not run modally and can be
    // inspected while shown.
    TfrmUyari window;
    window.setMesaj(u"<b>Stok</b> bulunamadı"_qs);
    window.setKind(kind);
    window.show();
    // Visibility of the child picture labels only means something once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(visiblePictures(&window), pictures);
    // Each visible picture has a pixmap loaded, not just an empty label.
    for (const QString &name : pictures)
        QVERIFY(!window.findChild<QLabel *>(name)->pixmap().isNull());
    auto *lblMesaj = window.findChild<QLabel *>(u"lblMesaj"_qs);
    QVERIFY(lblMesaj);
    QCOMPARE(lblMesaj->text(), u"<b>Stok</b> bulunamadı"_qs); // shown as it is, not as markup
    QCOMPARE(lblMesaj->textFormat(), Qt::PlainText);
    QVERIFY(lblMesaj->wordWrap());
    QCOMPARE(lblMesaj->alignment(), Qt::AlignCenter);

    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Masking the flags keeps only the window type, separating it from hint bits such as
    // stays-on-top.
    QCOMPARE(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    QCOMPARE(window.windowTitle(), QString());
    auto *btnTamam = window.findChild<QPushButton *>(u"btnTamam"_qs);
    QVERIFY(btnTamam);
    QCOMPARE(btnTamam->text(), u"Tamam"_qs);
    QVERIFY(btnTamam->isDefault());
    auto *btnCopy = window.findChild<QPushButton *>(u"btnCopy"_qs);
    QVERIFY(btnCopy);
    QCOMPARE(btnCopy->size(), QSize(25, 25));

    // The frame must sit on the centre of the screen's available area, within two pixels of slack
    // for rounding.
    const QPoint desktopCentre = window.screen()->availableGeometry().center();
    QVERIFY((window.frameGeometry().center() - desktopCentre).manhattanLength() <= 2);
}

void TestMessages::uyariCopiesText()
{
    // Filling the clipboard first shows that the copy button replaced it. Both lines of the
    // message must survive the copy.
    QGuiApplication::clipboard()->setText(u"önceki"_qs);
    TfrmUyari window;
    window.setMesaj(u"Sipariş no: 1234\nİkinci satır"_qs);
    window.setKind(1);
    window.show();
    QTest::mouseClick(window.findChild<QPushButton *>(u"btnCopy"_qs), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"Sipariş no: 1234\nİkinci satır"_qs);
    QVERIFY(window.isVisible()); // copying does not close the window
}

void TestMessages::showUyariOpensWindow()
{
    QString seenWindow;
    QString seenText;
    QStringList seenPictures;
    // No presenter is installed, so ShowUyari opens the real window. The action records what it
    // showed, then presses Tamam, which ends the modal loop so ShowUyari returns.
    whenModalOpens([&](QWidget *modal) {
        seenWindow = modal->objectName();
        seenText = modal->findChild<QLabel *>(u"lblMesaj"_qs)->text();
        seenPictures = visiblePictures(modal);
        QTest::mouseClick(modal->findChild<QPushButton *>(u"btnTamam"_qs), Qt::LeftButton);
    });
    ShowUyari(u"Sepetiniz boş"_qs, 2);
    QCOMPARE(seenWindow, u"frmUyari"_qs);
    QCOMPARE(seenText, u"Sepetiniz boş"_qs);
    QCOMPARE(seenPictures, QStringList{u"imgUyari"_qs});
    QCOMPARE(QApplication::activeModalWidget(), nullptr); // closed and gone
    // No TfrmUyari is left among the application's children, so the window was destroyed, not just
    // hidden.
    QVERIFY(qApp->findChildren<TfrmUyari *>().isEmpty());
}

void TestMessages::sorguLayout()
{
    TfrmSorgu window;
    window.setMesaj(u"Kayıt silinsin mi?"_qs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), u"Onay"_qs);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(visiblePictures(&window), QStringList{u"imgSorgu"_qs});
    QCOMPARE(window.findChild<QLabel *>(u"lblMesaj"_qs)->text(), u"Kayıt silinsin mi?"_qs);
    auto *btnEvet = window.findChild<QPushButton *>(u"btnEvet"_qs);
    auto *btnHayir = window.findChild<QPushButton *>(u"btnHayir"_qs);
    QVERIFY(btnEvet && btnHayir);
    QCOMPARE(btnEvet->text(), u"Evet"_qs);
    QCOMPARE(btnHayir->text(), u"Hayır"_qs);
    // Evet being the default button is why Enter answers true in showSorguAnswers.
    QVERIFY(btnEvet->isDefault());
    QVERIFY(!btnHayir->isDefault());
}

void TestMessages::showSorguAnswers_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("answer");

    // Only Evet, or Enter on the default button, yields true. Hayır, Esc and closing the window
    // all yield false.
    QTest::newRow("Evet") << u"evet"_qs << true;
    QTest::newRow("Hayır") << u"hayir"_qs << false;
    QTest::newRow("Enter takes the default") << u"enter"_qs << true;
    QTest::newRow("Esc") << u"esc"_qs << false;
    QTest::newRow("close box") << u"close"_qs << false;
}

void TestMessages::showSorguAnswers()
{
    QFETCH(QString, action);
    QFETCH(bool, answer);

    QString seenWindow;
    QString seenText;
    whenModalOpens([&](QWidget *modal) {
        seenWindow = modal->objectName();
        seenText = modal->findChild<QLabel *>(u"lblMesaj"_qs)->text();
        if (action == u"evet")
            QTest::mouseClick(modal->findChild<QPushButton *>(u"btnEvet"_qs), Qt::LeftButton);
        else if (action == u"hayir")
            QTest::mouseClick(modal->findChild<QPushButton *>(u"btnHayir"_qs), Qt::LeftButton);
        else if (action == u"enter")
            QTest::keyClick(modal, Qt::Key_Return);
        else if (action == u"esc")
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            modal->close();
    });
    // Blocks in the window's modal loop until the scheduled action answers it, then returns the
    // answer.
    QCOMPARE(ShowSorgu(u"Programdan çıkılsın mı?"_qs), answer);
    QCOMPARE(seenWindow, u"frmSorgu"_qs);
    QCOMPARE(seenText, u"Programdan çıkılsın mı?"_qs);
}

void TestMessages::iniErrorBox()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A directory with the ini file's name makes the read fail, which is the case the error hook
    // reports.
    QVERIFY(QDir(dir.path()).mkdir(u"Ayarlar.ini"_qs)); // cannot be read as a file
    setProgramDirectory(dir.path());
    // The hooks route the ini error to a QMessageBox. Without them, no modal window would appear
    // and the scheduled action would end by closing all windows.
    installUiHooks();

    QString seenTitle;
    QString seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    whenModalOpens([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        // Accepting ends the box's loop so IniOku can return.
        box->accept();
    });
    // The failed read returns an empty string, not the default x that was passed in.
    QCOMPARE(IniOku(u"Ayarlar.ini"_qs, u"Connect"_qs, u"Server"_qs, u"x"_qs), QString());
    QCOMPARE(seenTitle, u"Hata"_qs);
    QCOMPARE(seenText, u"Ini dosyadan okunamadı"_qs);
    QCOMPARE(seenIcon, QMessageBox::Critical);

    // Clearing the hook and the directory keeps later code from hitting this box.
    setIniErrorHook({});
    setProgramDirectory(QString());
}

QTEST_MAIN(TestMessages)

#include "tst_messages.moc"
