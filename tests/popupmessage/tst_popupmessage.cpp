// The desktop alert and the notification sound.

#include "platform/sound/notificationsound.h"
#include "platform/ui/popupmessage.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

// Qt Test runs each private slot below as one test case, in the order they are declared, all
// against the one QApplication that QTEST_MAIN creates.
class tst_PopupMessage : public QObject
{
    Q_OBJECT

private slots:
    void alertShowsAndFreesItself();
    void clickRunsTheOwnersHandler();
    void newerAlertReplacesAndKeepsPosition();
    void soundIsAShortWaveOfOurOwn();
};

void tst_PopupMessage::alertShowsAndFreesItself()
{
    QWidget owner;
    // The owner has to be set before PopupMessage is called, because the alert becomes that
    // widget's child; an empty handler is passed here.
    setPopupMessageOwner(&owner, {});
    PopupMessage(QStringLiteral("120.34.001 ŞAHİN OTO\n1.250,00 TL Ödeme"), QStringLiteral("3"));
    QPointer<TPopupMessage> alert = TPopupMessage::current();
    QVERIFY(alert);
    QVERIFY(alert->isVisible());
    // The second argument is shown in parentheses in the header: "3" gives "Uyari (3)".
    QCOMPARE(alert->header(), QStringLiteral("Uyari (3)"));
    QCOMPARE(alert->message(), QStringLiteral("120.34.001 ŞAHİN OTO\n1.250,00 TL Ödeme"));
    // Over every window, without taking the focus, owned by the window.
    QVERIFY(alert->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(alert->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QCOMPARE(alert->parentWidget(), &owner);
    // At the bottom right of the screen.
    const QRect area = owner.screen()->availableGeometry();
    // Right and bottom edges inside the available area, with the top-left corner past its centre,
    // together place the alert in the bottom-right quarter.
    QVERIFY(alert->geometry().right() <= area.right());
    QVERIFY(alert->geometry().bottom() <= area.bottom());
    QVERIFY(alert->x() > area.center().x());
    QVERIFY(alert->y() > area.center().y());
    // Fades in, stays, fades out and is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!alert, 10000);
    QVERIFY(!TPopupMessage::current());
}

void tst_PopupMessage::clickRunsTheOwnersHandler()
{
    QWidget owner;
    int clicked = 0;
    setPopupMessageOwner(&owner, [&clicked] { ++clicked; });
    PopupMessage(QStringLiteral("Yeni sipariş"), QStringLiteral("1"));
    QPointer<TPopupMessage> alert = TPopupMessage::current();
    // Found by object name, so renaming that label breaks this test.
    auto *message = alert->findChild<QLabel *>(QStringLiteral("lblPopupMesaj"));
    QVERIFY(message);
    QTest::mouseClick(message, Qt::LeftButton);
    QCOMPARE(clicked, 1);
    // A click also ends the alert; QTRY_VERIFY waits for its deletion.
    QTRY_VERIFY(!alert);
}

void tst_PopupMessage::newerAlertReplacesAndKeepsPosition()
{
    QWidget owner;
    setPopupMessageOwner(&owner, {});
    PopupMessage(QStringLiteral("bir"), QStringLiteral("1"));
    QPointer<TPopupMessage> first = TPopupMessage::current();
    // The user drags it elsewhere; the next alert comes there.
    first->move(first->pos() - QPoint(200, 150));
    const QPoint moved = first->pos();
    PopupMessage(QStringLiteral("iki"), QStringLiteral("2"));
    QPointer<TPopupMessage> second = TPopupMessage::current();
    // A newer alert is a new object, and the first goes away only later, hence the QTRY_VERIFY
    // that follows.
    QVERIFY(second != first);
    QTRY_VERIFY(!first);
    QCOMPARE(second->message(), QStringLiteral("iki"));
    QCOMPARE(second->pos(), moved);
    second->close();
    // An owner that is gone: its handler is not run.
    auto *gone = new QWidget;
    bool ran = false;
    setPopupMessageOwner(gone, [&ran] { ran = true; });
    // The owner is deleted after it is registered but before the alert exists; messageClicked is
    // called directly, without a mouse event.
    delete gone;
    PopupMessage(QStringLiteral("üç"), QStringLiteral("1"));
    TPopupMessage::current()->messageClicked();
    QVERIFY(!ran);
}

void tst_PopupMessage::soundIsAShortWaveOfOurOwn()
{
    NotificationSound sound; // loads the resource
    QFile file(QStringLiteral(":/wave/ses_wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    QVERIFY(data.startsWith("RIFF"));
    // A WAV file starts with "RIFF", and "WAVE" follows at offset 8, after the 4-byte chunk size.
    QCOMPARE(data.mid(8, 4), QByteArray("WAVE"));
    QVERIFY(data.size() < 64 * 1024);
    QCOMPARE(NotificationSound::defaultSource(), QUrl(QStringLiteral("qrc:/wave/ses_wav")));
    // Plays asynchronously, silently where there is no audio output.
    sound.play();
    sound.play();
}

QTEST_MAIN(tst_PopupMessage)
#include "tst_popupmessage.moc"
