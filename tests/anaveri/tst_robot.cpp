// The word corrections window on the record-editing base window: folding, the look-up on
// leaving "Doğru Kelime", the list, saving, cancelling and deleting.

#include "anaverifixture.h"

#include "masterdata/robot.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// One tb_robot row; the defaulted == lets QCOMPARE compare whole lists of entries.
struct Entry
{
    QString correct;
    QString wrong;
    bool operator==(const Entry &) const = default;
};

} // namespace

class TestRobot : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void folding_data();
    void folding();
    void opensWithANewEntry();
    void newEntrySavedFolded();
    void emptyWrongWordsSaveNothing();
    void existingWordOpensWhateverItsLetters();
    void listDoubleClickAndCancel();
    void deleteAsks();

private:
    QList<Entry> stored(const QString &correct);
    void type(QLineEdit *edit, const QString &text);
    void leave();
    void click(const char *button);

    QPointer<TfrmRobot> m_form;
    std::unique_ptr<RecordingPresenter> m_messages;
};

void TestRobot::init()
{
    m_messages = std::make_unique<RecordingPresenter>();
    // Every row these tests insert starts with TEST, so this removes what earlier tests left
    // behind.
    anaVeriOturumu().db().execute(u("DELETE FROM tb_robot WHERE d_kelime LIKE 'TEST%'"));
    // QPointer becomes null if the form is destroyed some other way, and the delete in cleanup
    // then does nothing.
    m_form = new TfrmRobot(anaVeriOturumu().db());
    m_form->Ac();
    m_form->show();
    // The form must be the active window for the focus checks on focusWidget to hold.
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowActive(m_form));
}

void TestRobot::cleanup()
{
    delete m_form;
    m_messages.reset();
}

QList<Entry> TestRobot::stored(const QString &correct)
{
    // Rows come back in insertion order, by inckeyno.
    const db::ResultSet rows = anaVeriOturumu().db().query(
        u("SELECT d_kelime, y_kelime FROM tb_robot WHERE d_kelime = :D ORDER BY inckeyno"),
        {{u("D"), correct}});
    QList<Entry> entries;
    for (int row = 0; row < rows.rowCount(); ++row)
        entries.append({rows.value(row, 0).toString(), rows.value(row, 1).toString()});
    return entries;
}

void TestRobot::type(QLineEdit *edit, const QString &text)
{
    // selectAll makes the typed text replace the field's contents. Each character goes in as a key
    // press carrying its text, so the field's own input handling runs, which setText would skip.
    // An empty text only selects all.
    edit->setFocus();
    edit->selectAll();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Leaving "Doğru Kelime" for "Yanlış Kelimeler".
void TestRobot::leave()
{
    // Moving the focus and processing events lets the field's leave handling run before the test
    // goes on.
    m_form->edtYanlisKelimeler()->setFocus();
    QApplication::processEvents();
}

void TestRobot::click(const char *button)
{
    QTest::mouseClick(m_form->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
}

void TestRobot::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("every Turkish letter") << u("İĞŞıÇÖÜ") << u("IGSICOU");
    QTest::newRow("lower case") << u("şişli çağrı öğün") << u("SISLI CAGRI OGUN");
    QTest::newRow("plain") << u("Balata 12") << u("BALATA 12");
}

void TestRobot::folding()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(RobotKatla(text), folded);
}

void TestRobot::opensWithANewEntry()
{
    QCOMPARE(m_form->windowTitle(), u("Robot Kelime Kayıtları"));
    QCOMPARE(m_form->state(), TBaseForm::DataState::Insert);
    QCOMPARE(QApplication::focusWidget(), m_form->edtDogruKelime());
    const GridModel &list = *m_form->liste()->gridModel();
    QStringList captions;
    for (const GridColumn &column : list.columns())
        captions << column.caption;
    QCOMPARE(captions, (QStringList{u("Sıra No"), u("Doğru Kelime"), u("Yanlış Kelimeler")}));
    QVERIFY(list.rowCount() >= 6); // the demo's entries, by correct word
    // The list is sorted by correct word in ascending order.
    QVERIFY(list.value(0, u("d_kelime")).toString() < list.value(1, u("d_kelime")).toString());
    // Both fields force upper case.
    type(m_form->edtYanlisKelimeler(), u("çk"));
    QCOMPARE(m_form->edtYanlisKelimeler()->text(), u("ÇK"));
}

void TestRobot::newEntrySavedFolded()
{
    const int listed = m_form->liste()->gridModel()->rowCount();
    // No such word exists, so after leaving the field the state stays Insert and the field shows
    // it in upper case; saving stores both the correct word and the wrong words folded.
    type(m_form->edtDogruKelime(), u("testşaft"));
    leave();
    QCOMPARE(m_form->state(), TBaseForm::DataState::Insert);
    QCOMPARE(m_form->fieldValue(u("d_kelime")).toString(), u("TESTŞAFT"));
    type(m_form->edtYanlisKelimeler(), u("testşaf, testsaaft"));
    click("btnKaydet");
    QCOMPARE(stored(u("TESTSAFT")), (QList<Entry>{{u("TESTSAFT"), u("TESTSAF, TESTSAAFT")}}));
    // Then: an empty field with the focus, the list read again, no entry open.
    QVERIFY(m_form->edtDogruKelime()->text().isEmpty());
    QCOMPARE(QApplication::focusWidget(), m_form->edtDogruKelime());
    QCOMPARE(m_form->liste()->gridModel()->rowCount(), listed + 1);
    // After saving, nothing is open: Browse state and no current row.
    QCOMPARE(m_form->state(), TBaseForm::DataState::Browse);
    QCOMPARE(m_form->currentRow(), -1);
    QVERIFY(m_form->edtYanlisKelimeler()->text().isEmpty());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestRobot::emptyWrongWordsSaveNothing()
{
    // With no wrong words, saving stores nothing and stays in Insert. Typing X and then wiping it
    // by every route, including the field value itself, must still store nothing and show no
    // message.
    type(m_form->edtDogruKelime(), u("TESTBOS"));
    leave();
    click("btnKaydet");
    QVERIFY(stored(u("TESTBOS")).isEmpty());
    QCOMPARE(m_form->state(), TBaseForm::DataState::Insert);
    // Wrong words typed and wiped again: still nothing.
    type(m_form->edtYanlisKelimeler(), u("X"));
    type(m_form->edtYanlisKelimeler(), QString());
    m_form->edtYanlisKelimeler()->clear();
    m_form->setFieldValue(u("y_kelime"), QString());
    click("btnKaydet");
    QVERIFY(stored(u("TESTBOS")).isEmpty());
    QVERIFY(m_messages->messages().isEmpty());
}

void TestRobot::existingWordOpensWhateverItsLetters()
{
    anaVeriOturumu().db().execute(
        u("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('TESTSISLI', 'TESTSISL')"));
    // Typed with Turkish letters, it is the stored folded word.
    type(m_form->edtDogruKelime(), u("TESTŞİŞLİ"));
    leave();
    QCOMPARE(m_form->state(), TBaseForm::DataState::Browse);
    QCOMPARE(m_form->fieldValue(u("d_kelime")).toString(), u("TESTSISLI"));
    QCOMPARE(m_form->edtYanlisKelimeler()->text(), u("TESTSISL"));
    type(m_form->edtYanlisKelimeler(), u("TESTSISL, TESTŞŞLİ"));
    QCOMPARE(m_form->state(), TBaseForm::DataState::Edit);
    click("btnKaydet");
    QCOMPARE(stored(u("TESTSISLI")), (QList<Entry>{{u("TESTSISLI"), u("TESTSISL, TESTSSLI")}}));
}

void TestRobot::listDoubleClickAndCancel()
{
    anaVeriOturumu().db().execute(
        u("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('TESTLISTE', 'TESTLSTE')"));
    // The list is reloaded so the row inserted straight into the table shows up.
    m_form->ListeyiYukle();
    const GridModel &list = *m_form->liste()->gridModel();
    const int row = list.locate(u("d_kelime"), u("TESTLISTE"));
    QVERIFY(row >= 0);
    // The signal is emitted directly to open the row as a user double-click would.
    emit m_form->liste()->doubleClicked(list.index(row, 0));
    QCOMPARE(m_form->edtDogruKelime()->text(), u("TESTLISTE"));
    QCOMPARE(m_form->edtYanlisKelimeler()->text(), u("TESTLSTE"));

    type(m_form->edtYanlisKelimeler(), u("BAŞKA"));
    QCOMPARE(m_form->state(), TBaseForm::DataState::Edit);
    // setText changes the field without leaving it, so no look-up runs. Cancelling must bring back
    // the stored values in Browse state, with the focus on the correct word and the table
    // unchanged.
    m_form->edtDogruKelime()->setText(u("DEĞİŞTİ")); // shown, not yet left
    m_form->vazgec();
    QCOMPARE(m_form->state(), TBaseForm::DataState::Browse);
    QCOMPARE(QApplication::focusWidget(), m_form->edtDogruKelime());
    QCOMPARE(m_form->edtDogruKelime()->text(), u("TESTLISTE"));
    QCOMPARE(m_form->edtYanlisKelimeler()->text(), u("TESTLSTE"));
    QCOMPARE(stored(u("TESTLISTE")), (QList<Entry>{{u("TESTLISTE"), u("TESTLSTE")}}));
}

void TestRobot::deleteAsks()
{
    anaVeriOturumu().db().execute(
        u("INSERT INTO tb_robot (d_kelime, y_kelime) VALUES ('TESTSIL', 'TESTSL')"));
    type(m_form->edtDogruKelime(), u("testsil"));
    leave();
    // The first no keeps the row; the second yes deletes it. Both questions have the same text,
    // and afterwards the field, the list and the current row all show no entry.
    m_messages->answer({false});
    click("btnKayitSil");
    QCOMPARE(stored(u("TESTSIL")).size(), 1);
    m_messages->answer({true});
    click("btnKayitSil");
    QCOMPARE(m_messages->texts(),
             (QStringList{u("Kayıt Silinecek eminmisiniz"), u("Kayıt Silinecek eminmisiniz")}));
    QVERIFY(stored(u("TESTSIL")).isEmpty());
    QVERIFY(m_form->edtDogruKelime()->text().isEmpty());
    QCOMPARE(m_form->liste()->gridModel()->locate(u("d_kelime"), u("TESTSIL")), -1);
    QCOMPARE(m_form->currentRow(), -1);
}

int robotTestleri(int argc, char **argv)
{
    // Run from main in tst_anaveri with the same arguments, on the shared demo session.
    TestRobot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_robot.moc"
