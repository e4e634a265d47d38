/*
 * Checks that when a button's click handler throws inside an Application, the exception reaches
 * the hook set by Application::setErrorHook together with the sender's object name, and that the
 * button is still there afterwards. main builds the Application before qExec runs the single slot,
 * and the slot clears the hook before it returns.
 */
#include "app/application.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void exceptionInHandlerReachesHook();
};

void TestApplication::exceptionInHandlerReachesHook()
{
    QString seenText;
    QString seenSource;
    Application::setErrorHook([&](std::exception_ptr error, const QString &source) {
        seenSource = source;
        try {
            std::rethrow_exception(error);
        } catch (const std::exception &e) {
            seenText = QString::fromUtf8(e.what());
        }
    });

    QPushButton button;
    button.setObjectName(QStringLiteral("btnArama"));
    QObject::connect(&button, &QPushButton::clicked, [] {
        throw std::runtime_error("boom in handler");
    });
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);

    QCOMPARE(seenText, QStringLiteral("boom in handler"));
    QCOMPARE(seenSource, QStringLiteral("btnArama"));
    QVERIFY(button.isVisible()); // the program carries on
    // The hook captures seenText and seenSource by reference, so it is cleared before those locals
    // go out of scope.
    Application::setErrorHook({});
}

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
