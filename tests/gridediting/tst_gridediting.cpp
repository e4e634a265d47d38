// Editing in the shared grid: records written through a writer one at a time, the new-record
// row, the cell editors, the navigator and the incremental search.

#include "platform/db/resultset.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/grid/gridnavigator.h"
#include "platform/ui/grid/gridnewrecordrow.h"
#include "platform/ui/grid/gridrecordwriter.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Tests editing in GridModel and DataGrid against a RecordingWriter that logs each call the model
// makes on its store, and can refuse inserts, posts and deletes on request. Each test builds three
// columns and the three rows from groups(), then attaches the writer. The tests drive the model
// directly or send key and mouse events to a shown grid through Fixture. They then check the edit
// state, the edit row, the row values and the writer's log, which shows what reached the store and
// in what order.
db::ResultSet groups()
{
    // The three field names are the ones the columns in groupColumns bind to, and the ones the
    // writer and names() read by name.
    db::ResultSet rows({u"ID"_qs, u"AD"_qs, u"TUR"_qs});
    rows.appendRow({1, u"FREN SETİ"_qs, u"S"_qs});
    rows.appendRow({2, u"DEBRİYAJ SETİ"_qs, u"P"_qs});
    rows.appendRow({3, u"ÇEKİ DEMİRİ"_qs, u"S"_qs});
    return rows;
}

QList<GridColumn> groupColumns()
{
    // Only AD and TUR are made editable; ID is filled in by the writer when a new record is
    // posted. AD's length of 12, upper case and ellipsis are each checked by a later test.
    GridColumn id = GridColumn::number(u"grdTestId"_qs, u"ID"_qs, u"Id"_qs, u"0"_qs, 40);
    GridColumn name = GridColumn::text(u"grdTestAd"_qs, u"AD"_qs, u"Ad"_qs, 200);
    name.editable = true;
    name.maxLength = 12;
    name.upperCase = true;
    name.ellipsis = true;
    // The stored code maps to the shown text: "S" shows as "Sevk Et" and "P" as "İptal Et", as
    // textAndChoiceEditors checks through displayText.
    GridColumn kind = GridColumn::choice(u"grdTestTur"_qs, u"TUR"_qs, u"Tür"_qs,
                                         {{u"S"_qs, u"Sevk Et"_qs}, {u"P"_qs, u"İptal Et"_qs}});
    kind.editable = true;
    return {id, name, kind};
}

// Records what the grid asks of its store; refuses what it is told to.
class RecordingWriter : public GridRecordWriter
{
public:
    // Entries are "ekle?" for canInsert and "yeni" for initRecord. Posts log "insert " or "update
    // " plus the AD value, and deletes log "delete " plus it. Tests compare the whole list in
    // order.
    QStringList log;
    bool refuseInsert = false;
    bool refusePost = false;
    bool refuseDelete = false;
    // Post-incremented on each new record posted, so the first insert gets ID 100 and the next one
    // 101.
    int nextKey = 100;

    bool canInsert() override
    {
        log << u"ekle?"_qs;
        return !refuseInsert;
    }
    // Each new record starts with TUR set to "S"; insertAndDeleteKeepRowsInOrder checks this on
    // the added row.
    void initRecord(GridModel &model, int dataRow) override
    {
        log << u"yeni"_qs;
        model.setValue(model.rowOf(dataRow), u"TUR"_qs, u"S"_qs);
    }
    // The log line is written before the refusal is checked, so a refused post still leaves its
    // "update" or "insert" entry. leavingTheRowWritesItAndARefusalKeepsTheFocus counts on this
    // when it expects two entries for one refused attempt and one retry.
    bool postRecord(GridModel &model, int dataRow, bool isNew) override
    {
        // The writer gets a data row; rowOf turns it into the shown row that value and setValue
        // take, which differ once the model is sorted.
        const int row = model.rowOf(dataRow);
        log << (isNew ? u"insert "_qs : u"update "_qs) + model.value(row, u"AD"_qs).toString();
        if (refusePost)
            return false;
        if (isNew)
            model.setValue(row, u"ID"_qs, nextKey++);
        return true;
    }
    bool deleteRecord(GridModel &model, int dataRow) override
    {
        // Reads the name straight from the data row by field index, without going through the
        // shown row.
        log << u"delete "_qs + model.dataValue(dataRow, model.fieldIndex(u"AD"_qs)).toString();
        return !refuseDelete;
    }
};

// Collects names in shown order, so comparisons against this list also check the sort and where
// added rows sit.
QStringList names(const GridModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row)
        list << model.value(row, u"AD"_qs).toString();
    return list;
}

// Builds a grid that is shown and made the active window, because the key-driven tests wait for it
// to be active before sending keys. F2 opens editors through EditKeyPressed, and AnyKeyPressed
// lets typing on a cell open one.
struct Fixture
{
    DataGrid grid;
    RecordingWriter writer;

    Fixture()
    {
        grid.setObjectName(u"grdTest"_qs);
        grid.setColumns(groupColumns());
        grid.setResultSet(groups());
        grid.gridModel()->setRecordWriter(&writer);
        grid.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
        grid.resize(500, 300);
        grid.show();
        QApplication::setActiveWindow(&grid);
    }
    GridModel &model() { return *grid.gridModel(); }
    // Row and column are positions in the model as shown.
    QModelIndex at(int row, int column) { return model().index(row, column); }
    // The editor open on the current cell.
    QLineEdit *editor() { return qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex())); }
};

} // namespace

class TestGridEditing : public QObject
{
    Q_OBJECT

private slots:
    void oneRecordAtATime();
    void insertAndDeleteKeepRowsInOrder();
    void leavingTheRowWritesItAndARefusalKeepsTheFocus();
    void newRecordRow();
    void textAndChoiceEditors();
    void ellipsisButton();
    void navigator();
    void incrementalSearch();
    void withoutWriterEditsStayInTheModel();
};

void TestGridEditing::oneRecordAtATime()
{
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    RecordingWriter writer;
    model.setColumns(groupColumns());
    model.setResultSet(groups());
    model.setRecordWriter(&writer);
    QSignalSpy states(&model, &GridModel::editStateChanged);

    // Changing a value through setData opens row 0 for editing without writing anything yet.
    QVERIFY(model.setData(model.index(0, 1), u"FREN KİTİ"_qs));
    QCOMPARE(model.editState(), GridModel::EditState::Edit);
    QCOMPARE(model.editRow(), 0);
    // A value given back unchanged does not start an edit of another row.
    QVERIFY(model.setData(model.index(1, 1), u"DEBRİYAJ SETİ"_qs));
    QCOMPARE(model.editRow(), 0);
    QVERIFY(writer.log.isEmpty());

    // Editing another row writes the first.
    QVERIFY(model.editValue(1, u"AD"_qs, u"DEBRİYAJ"_qs));
    QCOMPARE(writer.log, QStringList{u"update FREN KİTİ"_qs});
    QCOMPARE(model.editRow(), 1);
    // Cancel drops only row 1's pending change; row 0's new name was already posted and stays.
    model.cancel();
    QCOMPARE(model.editState(), GridModel::EditState::Browse);
    QCOMPARE(names(model), (QStringList{u"FREN KİTİ"_qs, u"DEBRİYAJ SETİ"_qs, u"ÇEKİ DEMİRİ"_qs}));

    // A refused record stays in editing, unsaved; another row cannot be edited meanwhile.
    writer.refusePost = true;
    // With posts refused, row 2 keeps the edit: post fails and beginEdit on row 0 is turned down,
    // so a second record can never be opened while an unsaved one is held.
    QVERIFY(model.editValue(2, u"AD"_qs, QString()));
    QVERIFY(!model.post());
    QVERIFY(!model.beginEdit(0));
    QCOMPARE(model.editRow(), 2);
    writer.refusePost = false;
    QVERIFY(model.post());
    // Opening a row and leaving it unchanged writes nothing.
    writer.log.clear();
    // A row opened and posted with no change makes no writer call.
    QVERIFY(model.beginEdit(1));
    QVERIFY(model.post());
    QVERIFY(writer.log.isEmpty());

    // A new result ends any editing.
    QVERIFY(model.editValue(0, u"AD"_qs, u"X"_qs));
    // A new result set drops the pending edit on row 0 and reports Browse through
    // editStateChanged.
    model.setResultSet(groups());
    QCOMPARE(model.editState(), GridModel::EditState::Browse);
    QCOMPARE(states.last().at(0).value<GridModel::EditState>(), GridModel::EditState::Browse);
}

void TestGridEditing::insertAndDeleteKeepRowsInOrder()
{
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    RecordingWriter writer;
    model.setColumns(groupColumns());
    model.setResultSet(groups());
    model.setRecordWriter(&writer);
    // Ascending by name gives the order Ç, D, F, so the shown rows no longer follow the data rows.
    model.sort(1, Qt::AscendingOrder); // by name: Ç, D, F
    QCOMPARE(names(model), (QStringList{u"ÇEKİ DEMİRİ"_qs, u"DEBRİYAJ SETİ"_qs, u"FREN SETİ"_qs}));

    // Added after the last row, filled by the writer, keyed when written.
    const int row = model.insertRecord();
    QCOMPARE(row, 3);
    QCOMPARE(model.editState(), GridModel::EditState::Insert);
    QCOMPARE(model.value(row, u"TUR"_qs).toString(), u"S"_qs);
    model.setValue(row, u"AD"_qs, u"ATEŞLEME"_qs);
    QVERIFY(model.post());
    QCOMPARE(model.value(row, u"ID"_qs).toInt(), 100);
    QCOMPARE(writer.log, (QStringList{u"ekle?"_qs, u"yeni"_qs, u"insert ATEŞLEME"_qs}));

    // An added record given up goes without asking the store.
    writer.log.clear();
    // A second added record is row 4; deleting it before it is posted only drops it from the
    // model. The log holds just the ekle? and yeni calls and no delete.
    QCOMPARE(model.insertRecord(), 4);
    QVERIFY(model.deleteRecord(4));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(writer.log, (QStringList{u"ekle?"_qs, u"yeni"_qs}));

    // A stored record in the middle: the rows after it keep their values.
    writer.log.clear();
    // Row 1 in shown order is DEBRİYAJ SETİ; the rows after it move up one with their own values,
    // and ATEŞLEME stays last until the model is sorted again.
    QVERIFY(model.deleteRecord(1));
    QCOMPARE(writer.log, QStringList{u"delete DEBRİYAJ SETİ"_qs});
    QCOMPARE(names(model), (QStringList{u"ÇEKİ DEMİRİ"_qs, u"FREN SETİ"_qs, u"ATEŞLEME"_qs}));
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(names(model), (QStringList{u"ATEŞLEME"_qs, u"ÇEKİ DEMİRİ"_qs, u"FREN SETİ"_qs}));
    // The tests expect locate to find "id" as the ID field and "Fren SETİ" as row 2 regardless of
    // case. "FREN" gives -1, so a value must match whole, not as a prefix.
    QCOMPARE(model.locate(u"id"_qs, 100), 0);
    QCOMPARE(model.locate(u"AD"_qs, u"Fren SETİ"_qs), 2);
    QCOMPARE(model.locate(u"AD"_qs, u"FREN"_qs), -1);

    // Refusals keep everything as it was.
    writer.refuseDelete = true;
    // A refused delete keeps the row, and a refused insert returns -1 without adding a row or
    // leaving Browse.
    QVERIFY(!model.deleteRecord(0));
    writer.refuseInsert = true;
    QCOMPARE(model.insertRecord(), -1);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.editState(), GridModel::EditState::Browse);
}

void TestGridEditing::leavingTheRowWritesItAndARefusalKeepsTheFocus()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.at(0, 1));
    // F2 opens the line editor on row 0's name; selectAll lets the typed text replace the old
    // name.
    QTest::keyClick(&f.grid, Qt::Key_F2);
    QVERIFY(f.editor());
    f.editor()->selectAll();
    QTest::keyClicks(f.editor(), u"bujiler"_qs);
    QCOMPARE(f.editor()->text(), u"BUJİLER"_qs); // upper case as typed

    // Refused: the focus stays in the row, the typed text kept in the record.
    f.writer.refusePost = true;
    // With posts refused, Down cannot leave the row: the current row stays 0, the edit stays open
    // and the typed name is already in the model.
    QTest::keyClick(f.editor(), Qt::Key_Down);
    QCOMPARE(f.grid.currentIndex().row(), 0);
    QCOMPARE(f.model().editRow(), 0);
    QCOMPARE(f.model().value(0, u"AD"_qs).toString(), u"BUJİLER"_qs);
    QCOMPARE(f.writer.log, QStringList{u"update BUJİLER"_qs});

    f.writer.refusePost = false;
    // Once the post is allowed, the same key writes the row and moves on. The log then holds the
    // refused attempt and the retry, two entries in all.
    QTest::keyClick(&f.grid, Qt::Key_Down);
    QCOMPARE(f.grid.currentIndex().row(), 1);
    QCOMPARE(f.model().editState(), GridModel::EditState::Browse);
    QCOMPARE(f.writer.log.last(), u"update BUJİLER"_qs);
    QCOMPARE(f.writer.log.size(), 2);

    // Esc gives an edit up.
    QVERIFY(f.model().editValue(1, u"AD"_qs, u"YENİ AD"_qs));
    // Escape on the grid gives up the pending change and restores row 1's stored name.
    QTest::keyClick(&f.grid, Qt::Key_Escape);
    QCOMPARE(f.model().value(1, u"AD"_qs).toString(), u"DEBRİYAJ SETİ"_qs);
    QCOMPARE(f.model().editState(), GridModel::EditState::Browse);

    // Insert adds a record with its editor open; Ctrl+Delete deletes the current one.
    QTest::keyClick(&f.grid, Qt::Key_Insert);
    QCOMPARE(f.model().rowCount(), 4);
    QCOMPARE(f.grid.currentIndex(), f.at(3, 1));
    QVERIFY(f.editor());
    // The first Escape only closes the editor; the second cancels the unposted record, which
    // leaves without a writer call.
    QTest::keyClick(f.editor(), Qt::Key_Escape); // the editor
    QTest::keyClick(&f.grid, Qt::Key_Escape);    // the record
    QCOMPARE(f.model().rowCount(), 3);
    f.grid.setCurrentIndex(f.at(2, 0));
    // Ctrl+Delete removes the last row through the writer; the current row moves up to 1, the new
    // last row.
    QTest::keyClick(&f.grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.writer.log.last(), u"delete ÇEKİ DEMİRİ"_qs);
    QCOMPARE(f.model().rowCount(), 2);
    QCOMPARE(f.grid.currentIndex().row(), 1);
}

void TestGridEditing::newRecordRow()
{
    Fixture f;
    f.grid.setNewRecordRow(u"Yeni Kayıt Ekleyiniz.."_qs);
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridNewRecordRow *strip = f.grid.newRecordRow();
    QVERIFY(strip && strip->isVisible());
    QCOMPARE(strip->text(), u"Yeni Kayıt Ekleyiniz.."_qs);
    // Right under the last row.
    const QRect last = f.grid.visualRect(f.at(2, 0));
    // The strip's top is one pixel below the bottom of the last row, with the row's rectangle
    // moved from viewport to grid coordinates.
    QCOMPARE(strip->geometry().top(), f.grid.viewport()->geometry().top() + last.bottom() + 1);

    QTest::mouseClick(strip, Qt::LeftButton);
    QCOMPARE(f.model().editState(), GridModel::EditState::Insert);
    QCOMPARE(f.grid.currentIndex(), f.at(3, 1));
    QVERIFY(f.editor());
    QTest::keyClicks(f.editor(), u"conta"_qs);
    // Up leaves the new row, which posts it as an insert; the writer gives it ID 100.
    QTest::keyClick(f.editor(), Qt::Key_Up);
    QCOMPARE(f.writer.log.last(), u"insert CONTA"_qs);
    QCOMPARE(f.model().value(3, u"ID"_qs).toInt(), 100);
    // The strip moved down with the new row.
    QCOMPARE(strip->geometry().top(),
             f.grid.viewport()->geometry().top() + f.grid.visualRect(f.at(3, 0)).bottom() + 1);

    // With more rows than fit, the strip stays above the bottom and the last row can still be
    // scrolled above it.
    db::ResultSet many(groups().columns());
    for (int i = 0; i < 40; ++i)
        many.appendRow({i, u"GRUP %1"_qs.arg(i), u"S"_qs});
    f.grid.setResultSet(many);
    f.grid.scrollToBottom();
    QApplication::processEvents();
    const QRect area = f.grid.viewport()->geometry();
    QCOMPARE(strip->geometry().bottom(), area.bottom());
    const QRect lastRow = f.grid.visualRect(f.at(39, 0));
    QVERIFY(area.top() + lastRow.bottom() < strip->geometry().top());

    // An empty text removes the strip altogether.
    f.grid.setNewRecordRow(QString());
    QVERIFY(!f.grid.newRecordRow());
}

void TestGridEditing::textAndChoiceEditors()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QCOMPARE(f.model().displayText(1, 2), u"İptal Et"_qs);
    QCOMPARE(f.model().displayText(0, 2), u"Sevk Et"_qs);

    // The text editor keeps to the column's length.
    f.grid.setCurrentIndex(f.at(0, 1));
    // The line editor takes the column's maxLength of 12 and starts with the cell's text.
    f.grid.edit(f.at(0, 1));
    QCOMPARE(f.editor()->maxLength(), 12);
    QCOMPARE(f.editor()->text(), u"FREN SETİ"_qs);

    // The choice editor lists the texts and stores the value at once.
    f.grid.setCurrentIndex(f.at(1, 2));
    f.grid.edit(f.at(1, 2));
    auto *combo = qobject_cast<QComboBox *>(f.grid.indexWidget(f.at(1, 2)));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    // Row 1 stores "P", so the combo opens on its text "İptal Et".
    QCOMPARE(combo->currentText(), u"İptal Et"_qs);
    combo->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand. The model
    // then takes "S" at once, and row 1 becomes the edit row.
    emit combo->activated(0);
    QCOMPARE(f.model().value(1, u"TUR"_qs).toString(), u"S"_qs);
    QCOMPARE(f.model().displayText(1, 2), u"Sevk Et"_qs);
    QCOMPARE(f.model().editRow(), 1);
}

void TestGridEditing::ellipsisButton()
{
    Fixture f;
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    QSignalSpy clicked(&f.grid, &DataGrid::ellipsisClicked);
    f.grid.setCurrentIndex(f.at(2, 1));
    f.grid.edit(f.at(2, 1));
    // The ellipsis button is an action named actElips on the line editor. Triggering it and
    // pressing Ctrl+Return each emit ellipsisClicked with the cell's index.
    auto *button = f.editor()->findChild<QAction *>(u"actElips"_qs);
    QVERIFY(button);
    button->trigger();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QModelIndex>(), f.at(2, 1));
    QTest::keyClick(f.editor(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(clicked.size(), 2);

    // A value chosen there replaces what the open editor holds.
    QVERIFY(f.grid.setCellValue(f.at(2, 1), u"SEÇİLEN"_qs));
    QVERIFY(!f.editor());
    QCOMPARE(f.model().value(2, u"AD"_qs).toString(), u"SEÇİLEN"_qs);
    QCOMPARE(f.model().editRow(), 2);
    // Columns without the button have none.
    GridColumn plain = f.model().column(1);
    plain.ellipsis = false;
    // Once the column's ellipsis is off, the next editor opened has no actElips action.
    f.model().updateColumn(1, plain);
    f.grid.edit(f.at(2, 1));
    QVERIFY(!f.editor()->findChild<QAction *>(u"actElips"_qs));
}

void TestGridEditing::navigator()
{
    Fixture f;
    // PriorPage is not among the requested buttons, so button() returns null for it. The enabled
    // lambda dereferences the button and is only used for requested kinds.
    GridNavigator nav(&f.grid, GridNavigator::moveButtons | GridNavigator::editButtons |
                                   GridNavigator::Refresh | GridNavigator::SaveBookmark |
                                   GridNavigator::GotoBookmark);
    QVERIFY(!nav.button(GridNavigator::PriorPage)); // not asked for
    const auto enabled = [&nav](GridNavigator::Button kind) {
        return nav.button(kind)->isEnabled();
    };
    f.grid.setCurrentIndex(f.at(0, 1));
    // On the first row First is off and Next on; Post stays off while browsing, and GotoBookmark
    // stays off until a bookmark is saved.
    QVERIFY(!enabled(GridNavigator::First));
    QVERIFY(enabled(GridNavigator::Next));
    QVERIFY(!enabled(GridNavigator::Post));
    QVERIFY(!enabled(GridNavigator::GotoBookmark));

    QTest::mouseClick(nav.button(GridNavigator::Last), Qt::LeftButton);
    QCOMPARE(f.grid.currentIndex().row(), 2);
    QVERIFY(!enabled(GridNavigator::Last));
    // A bookmark saved on row 2 brings the grid back there after Prior moved it to row 1.
    QTest::mouseClick(nav.button(GridNavigator::SaveBookmark), Qt::LeftButton);
    QTest::mouseClick(nav.button(GridNavigator::Prior), Qt::LeftButton);
    QCOMPARE(f.grid.currentIndex().row(), 1);
    QTest::mouseClick(nav.button(GridNavigator::GotoBookmark), Qt::LeftButton);
    QCOMPARE(f.grid.currentIndex().row(), 2);

    // Edit, then write or give up.
    QTest::mouseClick(nav.button(GridNavigator::Edit), Qt::LeftButton);
    QCOMPARE(f.model().editRow(), 2);
    QVERIFY(enabled(GridNavigator::Post) && enabled(GridNavigator::Cancel));
    QVERIFY(!enabled(GridNavigator::Edit));
    f.model().setValue(2, u"AD"_qs, u"DEMİR"_qs);
    QTest::mouseClick(nav.button(GridNavigator::Post), Qt::LeftButton);
    QCOMPARE(f.writer.log.last(), u"update DEMİR"_qs);
    QVERIFY(!enabled(GridNavigator::Post));

    // Insert then Cancel adds and drops a record. The saved bookmark is then turned off, as the
    // comment below notes.
    QTest::mouseClick(nav.button(GridNavigator::Insert), Qt::LeftButton);
    QCOMPARE(f.model().rowCount(), 4);
    QTest::mouseClick(nav.button(GridNavigator::Cancel), Qt::LeftButton);
    QCOMPARE(f.model().rowCount(), 3);
    QVERIFY(!enabled(GridNavigator::GotoBookmark)); // its row may have moved

    f.grid.setCurrentIndex(f.at(0, 1));
    QTest::mouseClick(nav.button(GridNavigator::Delete), Qt::LeftButton);
    QCOMPARE(f.writer.log.last(), u"delete FREN SETİ"_qs);
    QCOMPARE(f.model().rowCount(), 2);

    QSignalSpy refresh(&nav, &GridNavigator::refreshRequested);
    QTest::mouseClick(nav.button(GridNavigator::Refresh), Qt::LeftButton);
    QCOMPARE(refresh.size(), 1);

    // A read-only grid offers no editing.
    f.model().setRecordWriter(nullptr);
    nav.trigger(GridNavigator::First);
    QVERIFY(!enabled(GridNavigator::Insert) && !enabled(GridNavigator::Delete));
}

void TestGridEditing::incrementalSearch()
{
    Fixture f;
    // With no writer, no edit triggers and the name column read-only, typed letters go to the
    // search and never open an editor.
    f.model().setRecordWriter(nullptr);
    f.grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridColumn name = f.model().column(1);
    name.editable = false;
    f.model().updateColumn(1, name);
    f.grid.setIncrementalSearch(true);
    QVERIFY(QTest::qWaitForWindowActive(&f.grid));
    f.grid.setFocus();
    f.grid.setCurrentIndex(f.at(0, 1));

    // Turkish letters compared in upper case.
    for (const QString &letter : {u"ç"_qs, u"e"_qs}) {
        // Each letter goes in as a key press that carries only text, with an unknown key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(&f.grid, &press);
    }
    // "çe" compared in upper case is "ÇE", which only ÇEKİ DEMİRİ on row 2 starts with.
    QCOMPARE(f.grid.currentIndex().row(), 2);
    QCOMPARE(f.grid.incrementalSearchText(), u"çe"_qs);
    // "çex" matches no row, so the X is not kept and the grid does not move.
    QTest::keyClick(&f.grid, Qt::Key_X); // nothing begins so: kept where it was
    QCOMPARE(f.grid.currentIndex().row(), 2);
    QCOMPARE(f.grid.incrementalSearchText(), u"çe"_qs);
    QTest::keyClick(&f.grid, Qt::Key_Escape);
    QVERIFY(f.grid.incrementalSearchText().isEmpty());
    QTest::keyClicks(&f.grid, u"deb"_qs);
    QCOMPARE(f.grid.currentIndex().row(), 1);
    // Moving by other means starts a new search.
    QTest::keyClick(&f.grid, Qt::Key_Up);
    QVERIFY(f.grid.incrementalSearchText().isEmpty());
}

void TestGridEditing::withoutWriterEditsStayInTheModel()
{
    Fixture f;
    // Without a writer a cell change still reaches the model and emits cellEdited once, but no
    // edit state is entered, and Insert adds no record.
    f.model().setRecordWriter(nullptr);
    QSignalSpy edited(&f.model(), &GridModel::cellEdited);
    QVERIFY(f.model().setData(f.at(0, 1), u"X"_qs));
    QCOMPARE(edited.size(), 1);
    QCOMPARE(f.model().editState(), GridModel::EditState::Browse);
    QTest::keyClick(&f.grid, Qt::Key_Insert); // no store: no records added
    QCOMPARE(f.model().rowCount(), 3);
}

QTEST_MAIN(TestGridEditing)

#include "tst_gridediting.moc"
