// The complementary groups window on the demo database: groups and members edited in place,
// the new-record rows, the navigators, the lookups and every rule of what is written.

#include "anaverifixture.h"

#include "masterdata/tamamlayici.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/editablequery.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/grid/gridnavigator.h"
#include "platform/ui/grid/gridnewrecordrow.h"
#include "platform/ui/recordingpresenter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Reads one field from each model row, top to bottom, as text, so a whole column can be compared
// with a list built from a query.
QStringList values(const GridModel &model, const QString &field)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.value(row, field).toString();
    return list;
}

} // namespace

// Each slot gets a window built in init() and destroyed in cleanup(); the helpers read and write
// the demo database directly through anaVeriOturumu(), so checks see what was stored rather than
// what the grid holds.
class TestTamamlayici : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithGroupsAndMembers();
    void groupWithoutNameIsNotWritten();
    void memberNeedsAGroup();
    void unknownCodeStaysUnsavedWithoutMessage();
    void memberWrittenAndNamed();
    void ellipsisWritesTheChosenProduct();
    void ellipsisFindsTheGroupByItsId();
    void vanishedProductHasNoName();
    void duplicateMemberDeletedAlone();
    void deletingAGroupAsks();

private:
    int groupId(const QString &name);
    int addGroup(const QString &name, const QStringList &members);
    void selectGroup(const QString &name);
    QLineEdit *editor(DataGrid *grid);
    GridModel &groups() { return *m_window->gruplar()->model(); }
    GridModel &members() { return *m_window->uyeler()->model(); }
    int storedMembers(int group);

    std::unique_ptr<TfrmTamamlayici> m_window;
    std::unique_ptr<RecordingPresenter> m_messages;
    // Each lookup kind the window asks the setRehber callback for, in order; cleared in init().
    QList<TRehberListType> m_lookups;
    // What the lookup callback answers: the code or id to pick, empty for a cancelled lookup.
    // init() does not reset it, so a slot that opens a lookup sets it first.
    QString m_chosen;
};

void TestTamamlayici::init()
{
    m_messages = std::make_unique<RecordingPresenter>();
    m_window = std::make_unique<TfrmTamamlayici>(anaVeriOturumu().db());
    m_lookups.clear();
    m_window->setRehber([this](TRehberListType tur) {
        m_lookups << tur;
        return m_chosen;
    });
    m_window->Ac();
    // Shown and made active so the QTest key clicks sent to the grid editors reach a focused
    // window.
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
}

void TestTamamlayici::cleanup()
{
    m_window.reset();
    m_messages.reset();
}

// The group's key; 0 when there is no such group.
int TestTamamlayici::groupId(const QString &name)
{
    // MAX makes a repeated name resolve to its highest key, and COALESCE turns the NULL that MAX
    // gives over no rows into the 0.
    return anaVeriOturumu()
        .db()
        .query(u("SELECT COALESCE(MAX(tamamlayici_id), 0) FROM tb_tamamlayici_urun "
                 "WHERE aciklama = :A"),
               {{u("A"), name}})
        .value(0, 0)
        .toInt();
}

// Writes the group without a key, takes back by name, through groupId(), the key the database gave
// it, then writes each code under that key; an empty list leaves the group without members. Ac()
// runs last, after which selectGroup() finds the new group in the grid.
int TestTamamlayici::addGroup(const QString &name, const QStringList &members)
{
    db::Connection &db = anaVeriOturumu().db();
    db.execute(u("INSERT INTO tb_tamamlayici_urun (aciklama) VALUES (:A)"), {{u("A"), name}});
    const int id = groupId(name);
    for (const QString &code : members) {
        db.execute(u("INSERT INTO tb_tamamlayici_urundetay (tamamlayici_id, stok_kodu) "
                     "VALUES (:G, :K)"),
                   {{u("G"), id}, {u("K"), code}});
    }
    m_window->Ac();
    return id;
}

void TestTamamlayici::selectGroup(const QString &name)
{
    const int row = groups().locate(u("aciklama"), name);
    QVERIFY(row >= 0);
    m_window->grupGrid()->setCurrentIndex(groups().index(row, 0));
}

// The editor on the grid's current cell, or null when none is open or it is not a QLineEdit.
QLineEdit *TestTamamlayici::editor(DataGrid *grid)
{
    return qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
}

// Counts a group's member rows in the database rather than in the model, so unwritten grid rows
// never count.
int TestTamamlayici::storedMembers(int group)
{
    return anaVeriOturumu()
        .db()
        .query(u("SELECT COUNT(*) FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :G"),
               {{u("G"), group}})
        .value(0, 0)
        .toInt();
}

void TestTamamlayici::opensWithGroupsAndMembers()
{
    QCOMPARE(m_window->windowTitle(), u("Tamamlayıcı Grup Stok Tanımlama"));
    QVERIFY(m_window->windowState() & Qt::WindowMaximized);
    // The testers watch both models for the rest of the slot and turn any inconsistency into a
    // QtTest failure.
    QAbstractItemModelTester groupTester(&groups(),
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester memberTester(&members(),
                                          QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Groups by name, the first one selected with its members and their names.
    const QStringList names = values(groups(), u("aciklama"));
    QVERIFY(names.size() >= 6);
    QStringList sorted;
    const db::ResultSet stored = anaVeriOturumu().db().query(
        u("SELECT aciklama FROM tb_tamamlayici_urun ORDER BY aciklama"));
    for (int row = 0; row < stored.rowCount(); ++row)
        sorted << stored.value(row, 0).toString();
    // The grid lists the groups in the database's ORDER BY aciklama order, row for row.
    QCOMPARE(names, sorted);
    QCOMPARE(m_window->grupGrid()->currentIndex().row(), 0);
    const int first = groups().value(0, u("tamamlayici_id")).toInt();
    QCOMPARE(members().rowCount(), storedMembers(first));
    const QString code = members().value(0, u("stok_kodu")).toString();
    const QString name =
        anaVeriOturumu()
            .db()
            .query(u("SELECT STOK_ADI FROM tb_stoksabit WHERE STOK_KODU = :K"), {{u("K"), code}})
            .value(0, 0)
            .toString();
    // Column 1 shows the name tb_stoksabit has for the member's code; members are written with
    // only a group key and a code.
    QCOMPARE(members().displayText(0, 1), name);

    QCOMPARE(m_window->grupGrid()->newRecordRow()->text(), u("Yeni Kayıt Ekleyiniz.."));
    QCOMPARE(m_window->uyeGrid()->newRecordRow()->text(), u("Yeni Kayıt Ekleyiniz..."));
    QVERIFY(m_window->grupNavigator()->button(GridNavigator::Insert));
    QVERIFY(m_window->uyeNavigator()->button(GridNavigator::Delete));
    QCOMPARE(groups().column(0).caption, u("Tamamlayıcı Ürün Grubu"));
    QCOMPARE(members().column(0).caption, u("Stok Kodu"));
    QCOMPARE(members().column(1).caption, u("Stok Adi"));
    QVERIFY(!(members().flags(members().index(0, 1)) & Qt::ItemIsEditable));

    // Another group: its members.
    m_window->grupGrid()->setCurrentIndex(groups().index(1, 0));
    // Changing the current group swaps the member rows at once, without processing events first.
    QCOMPARE(members().rowCount(), storedMembers(groups().value(1, u("tamamlayici_id")).toInt()));
}

void TestTamamlayici::groupWithoutNameIsNotWritten()
{
    const int before = groups().rowCount();
    QTest::mouseClick(m_window->grupGrid()->newRecordRow(), Qt::LeftButton);
    QCOMPARE(groups().editState(), GridModel::EditState::Insert);
    QVERIFY(editor(m_window->grupGrid()));
    // Leaving it empty: not written, without a message, the row still being typed.
    QTest::keyClick(editor(m_window->grupGrid()), Qt::Key_Up);
    QCOMPARE(groups().editState(), GridModel::EditState::Insert);
    QVERIFY(m_messages->messages().isEmpty());
    QCOMPARE(anaVeriOturumu()
                 .db()
                 .query(u("SELECT COUNT(*) FROM tb_tamamlayici_urun"))
                 .value(0, 0)
                 .toInt(),
             before);

    // editRow() gives the open insert's row; the name is put there directly rather than typed.
    const int row = groups().editRow();
    QVERIFY(m_window->grupGrid()->setCellValue(groups().index(row, 0), u("KAPORTA SETİ")));
    QVERIFY(groups().post());
    const int id = groupId(u("KAPORTA SETİ"));
    QVERIFY(id > 0);
    QCOMPARE(groups().value(row, u("tamamlayici_id")).toInt(), id); // the key given back
    // Processing events lets the member grid follow the newly written group, which has no members.
    QCoreApplication::processEvents();
    QCOMPARE(members().rowCount(), 0);
    QVERIFY(m_messages->messages().isEmpty());
}

void TestTamamlayici::memberNeedsAGroup()
{
    // A new group not written yet has no key: no members under it.
    QTest::mouseClick(m_window->grupGrid()->newRecordRow(), Qt::LeftButton);
    QVERIFY(m_window->seciliGrup().isNull());
    QTest::mouseClick(m_window->uyeGrid()->newRecordRow(), Qt::LeftButton);
    // Exactly one message, of kind 1; the member grid gains no row and stays in Browse.
    QCOMPARE(m_messages->texts(), QStringList{u("Tamamlayıcı Grubunu tanımlamalısınız...")});
    QCOMPARE(m_messages->last().kind, 1);
    QCOMPARE(members().rowCount(), 0);
    QCOMPARE(members().editState(), GridModel::EditState::Browse);
}

void TestTamamlayici::unknownCodeStaysUnsavedWithoutMessage()
{
    // With one stored member already, the new member row comes in at row 1 and already carries the
    // group's key.
    const int id = addGroup(u("TEST BİLİNMEYEN"), {u("KST_1001")});
    selectGroup(u("TEST BİLİNMEYEN"));
    QTest::mouseClick(m_window->uyeGrid()->newRecordRow(), Qt::LeftButton);
    QCOMPARE(members().value(1, u("tamamlayici_id")).toInt(), id);
    QTest::keyClicks(editor(m_window->uyeGrid()), u("YOK-9999"));
    // Leaving the row: refused without a message, the focus kept in it.
    QTest::keyClick(editor(m_window->uyeGrid()), Qt::Key_Up);
    // Row 1 staying current shows the refusal: the focus did not move up to row 0.
    QCOMPARE(m_window->uyeGrid()->currentIndex().row(), 1);
    QCOMPARE(members().editState(), GridModel::EditState::Insert);
    QCOMPARE(storedMembers(id), 1);
    QVERIFY(m_messages->messages().isEmpty());
    // An empty code likewise.
    QVERIFY(m_window->uyeGrid()->setCellValue(members().index(1, 0), QString()));
    QTest::keyClick(m_window->uyeGrid(), Qt::Key_Up);
    QCOMPARE(m_window->uyeGrid()->currentIndex().row(), 1);
    QCOMPARE(storedMembers(id), 1);
}

void TestTamamlayici::memberWrittenAndNamed()
{
    const int id = addGroup(u("TEST YAZILAN"), {u("KSTX1001")});
    selectGroup(u("TEST YAZILAN"));
    QTest::mouseClick(m_window->uyeGrid()->newRecordRow(), Qt::LeftButton);
    // Typed in lower case, the code is still written and, after the reload, shows the name that
    // KST_1001 shows in vanishedProductHasNoName.
    QTest::keyClicks(editor(m_window->uyeGrid()), u("kst_1001"));
    QCOMPARE(members().displayText(1, 1), QString()); // named once written
    QTest::keyClick(editor(m_window->uyeGrid()), Qt::Key_Up);
    QCOMPARE(members().editState(), GridModel::EditState::Browse);
    QCOMPARE(storedMembers(id), 2);
    QCoreApplication::processEvents(); // the members and names read again
    QCOMPARE(members().rowCount(), 2);
    QCOMPARE(members().displayText(1, 1), u("MOTOR YAĞI 10W-40 1 LT"));
}

void TestTamamlayici::ellipsisWritesTheChosenProduct()
{
    const int id = addGroup(u("TEST ELİPS"), {});
    selectGroup(u("TEST ELİPS"));
    QTest::mouseClick(m_window->uyeGrid()->newRecordRow(), Qt::LeftButton);
    m_chosen = u("KSTX1001");
    // The signal is emitted directly for the cell; the window asks the callback once, with rbStok,
    // and puts m_chosen into the code cell without posting.
    emit m_window->uyeGrid()->ellipsisClicked(members().index(0, 0));
    QCOMPARE(m_lookups, QList<TRehberListType>{rbStok});
    QCOMPARE(members().value(0, u("stok_kodu")).toString(), u("KSTX1001"));
    QVERIFY(members().isEditing());
    QVERIFY(members().post());
    QCOMPARE(storedMembers(id), 1);

    // On a stored member the choice puts it into editing first; a cancelled lookup changes
    // nothing.
    QCoreApplication::processEvents();
    // An empty m_chosen acts as a cancelled lookup.
    m_chosen.clear();
    emit m_window->uyeGrid()->ellipsisClicked(members().index(0, 0));
    QVERIFY(!members().isEditing());
    m_chosen = u("KST_1001");
    emit m_window->uyeGrid()->ellipsisClicked(members().index(0, 0));
    // A choice on a stored row starts Edit rather than Insert, so post() below changes that
    // member's stored code.
    QCOMPARE(members().editState(), GridModel::EditState::Edit);
    QVERIFY(members().post());
    QCOMPARE(
        anaVeriOturumu()
            .db()
            .query(u("SELECT stok_kodu FROM tb_tamamlayici_urundetay WHERE tamamlayici_id = :G"),
                   {{u("G"), id}})
            .value(0, 0)
            .toString(),
        u("KST_1001"));
}

void TestTamamlayici::ellipsisFindsTheGroupByItsId()
{
    // Ids 1 and 1x: the one chosen, not the first whose id begins with it.
    const int id = groups().value(0, u("tamamlayici_id")).toInt();
    // longer ends as another group's id whose decimal text begins with the first group's id, such
    // as 12 beside 1, or as 0.
    int longer = 0;
    for (int row = 0; row < groups().rowCount(); ++row) {
        const int other = groups().value(row, u("tamamlayici_id")).toInt();
        if (other != id && QString::number(other).startsWith(QString::number(id)))
            longer = other;
    }
    // Without one, id * 10 + 1 is made, such as 31 beside 3, and Ac() runs again so the grid holds
    // it.
    if (!longer) {
        db::Connection &db = anaVeriOturumu().db();
        db.execute(u("INSERT INTO tb_tamamlayici_urun (tamamlayici_id, aciklama) "
                     "VALUES (:I, 'AAA ÖNCE GELEN')"),
                   {{u("I"), id * 10 + 1}});
        m_window->Ac();
    }
    // The last row is made current first, so the lookup has to move the selection to the group at
    // row 0.
    m_window->grupGrid()->setCurrentIndex(groups().index(groups().rowCount() - 1, 0));
    m_chosen = QString::number(id);
    emit m_window->grupGrid()->ellipsisClicked(m_window->grupGrid()->currentIndex());
    QCOMPARE(m_lookups, QList<TRehberListType>{rbTamamlayici});
    QCOMPARE(
        groups().value(m_window->grupGrid()->currentIndex().row(), u("tamamlayici_id")).toInt(),
        id);
    QCOMPARE(m_window->seciliGrup().toInt(), id);
    QCOMPARE(members().rowCount(), storedMembers(id));
}

void TestTamamlayici::vanishedProductHasNoName()
{
    // The second code has no product name to show: its name cell must come out empty while the
    // first member keeps its name.
    addGroup(u("TEST KAYIP"), {u("KST_1001"), u("SILINMIS-01")});
    selectGroup(u("TEST KAYIP"));
    QCOMPARE(values(members(), u("stok_kodu")), (QStringList{u("KST_1001"), u("SILINMIS-01")}));
    QCOMPARE(members().displayText(0, 1), u("MOTOR YAĞI 10W-40 1 LT"));
    QCOMPARE(members().displayText(1, 1), QString());
}

void TestTamamlayici::duplicateMemberDeletedAlone()
{
    // Two members with the same group and code, so no stored value tells them apart.
    const int id = addGroup(u("TEST ÇİFT"), {u("KST_1001"), u("KST_1001")});
    selectGroup(u("TEST ÇİFT"));
    QCOMPARE(members().rowCount(), 2);
    m_window->uyeGrid()->setCurrentIndex(members().index(1, 0));
    // Answered no, the first delete removes nothing; answered yes, the second must remove only the
    // selected one of the pair.
    m_messages->answer({false});
    QTest::mouseClick(m_window->uyeNavigator()->button(GridNavigator::Delete), Qt::LeftButton);
    QCOMPARE(storedMembers(id), 2);
    m_messages->answer({true});
    QTest::mouseClick(m_window->uyeNavigator()->button(GridNavigator::Delete), Qt::LeftButton);
    QCOMPARE(m_messages->texts(), (QStringList{u("Kayıt silinecek eminmisiniz...."),
                                               u("Kayıt silinecek eminmisiniz....")}));
    QCOMPARE(storedMembers(id), 1);
    QCOMPARE(members().rowCount(), 1);
}

void TestTamamlayici::deletingAGroupAsks()
{
    const int id = addGroup(u("TEST SİLİNECEK"), {u("KST_1001")});
    selectGroup(u("TEST SİLİNECEK"));
    // deleteRecord() returns false when the question is answered no, leaving the group stored, and
    // true after yes.
    m_messages->answer({false});
    QVERIFY(!m_window->grupGrid()->deleteRecord());
    QVERIFY(groupId(u("TEST SİLİNECEK")) > 0);
    m_messages->answer({true});
    QVERIFY(m_window->grupGrid()->deleteRecord());
    QCOMPARE(groupId(u("TEST SİLİNECEK")), 0);
    QCOMPARE(storedMembers(id), 0); // the database deletes its members
    QCOMPARE(groups().locate(u("aciklama"), u("TEST SİLİNECEK")), -1);
}

int tamamlayiciTestleri(int argc, char **argv)
{
    // Runs the slots through qExec with the given arguments and returns its result, 0 when all
    // pass.
    TestTamamlayici test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tamamlayici.moc"
