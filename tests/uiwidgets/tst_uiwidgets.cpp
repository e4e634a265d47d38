/*
 * Qt Test cases for the shared record form, the combo-filling helpers and the preloader window,
 * run against a fresh database for each test. init creates a temporary directory, a connection and
 * a tb_kelime table seeded with two rows, and cleanup tears these down after deleting any form
 * still held. openForm binds a form to that table with a one-column grid. baseFormStates replays
 * step strings from baseFormStates_data and then checks the enabled-button pattern, the form
 * state, the stored words and that no message was presented.
 */
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/resultset.h"
#include "platform/ui/baseform.h"
#include "platform/ui/combos.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/editablequery.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/preloader.h"
#include "platform/ui/recordingpresenter.h"
#include "server/src/schema.h"
#include "server/src/standin.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// The order here sets the character positions in enabledButtons and the top-to-bottom order
// checked in baseFormLayout.
const QStringList buttonNames = {u"btnKayitEkle"_qs, u"btnKayitSil"_qs, u"btnKaydet"_qs,
                                 u"btnVazgec"_qs};

// Which of the four buttons are enabled, as "1100" in the order above.
QString enabledButtons(TBaseForm *form)
{
    // Assumes every name in buttonNames exists on the form, since findChild returns null for a
    // missing one.
    QString flags;
    for (const QString &name : buttonNames)
        flags += form->findChild<QPushButton *>(name)->isEnabled() ? u'1' : u'0';
    return flags;
}

void click(TBaseForm *form, const QString &button)
{
    // A disabled button ignores the mouse, so clicking a button the current state disables changes
    // nothing.
    QTest::mouseClick(form->findChild<QPushButton *>(button), Qt::LeftButton);
}

} // namespace

class TestUiWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void baseFormLayout();
    void baseFormStates_data();
    void baseFormStates();
    void baseFormSaveFailureKeepsEdits();
    void baseFormDeletesNothingWhenEmpty();
    void baseFormOpenFailure();
    void baseFormEnterMovesFocus();
    void baseFormFreesItselfWhenClosed();

    void fillCombo();
    void fillImageCombo();

    void preloader();
    void preloaderGuardHidesOnEveryPath();

private:
    QStringList storedWords();
    TBaseForm *openForm();

    // Owned by the test: created in init and deleted in cleanup.
    QTemporaryDir *m_dir = nullptr;
    std::unique_ptr<db::Connection> m_db;
    // A QPointer, so cleanup's delete does nothing once the form has already deleted itself, as in
    // baseFormFreesItselfWhenClosed.
    QPointer<TBaseForm> m_form;
};

void TestUiWidgets::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    server::install();
    m_db = std::make_unique<db::Connection>(server::createDatabases(m_dir->path()));
    m_db->open();
    // The CHECK constraint makes an empty word fail on save, which baseFormSaveFailureKeepsEdits
    // relies on.
    m_db->execute(u"CREATE TABLE tb_kelime (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                  "kelime TEXT NOT NULL CHECK (kelime <> ''))"_qs);
    // Explicit ids 1 and 2 mean the next AUTOINCREMENT key is 3, which
    // baseFormSaveFailureKeepsEdits expects after its retried insert.
    m_db->execute(u"INSERT INTO tb_kelime (id, kelime) VALUES (1, 'fren'), (2, 'debriyaj')"_qs);
}

void TestUiWidgets::cleanup()
{
    // The form holds a reference to the connection, so it is deleted first, then the connection,
    // then the directory holding the database files.
    delete m_form;
    m_db.reset();
    delete m_dir;
}

QStringList TestUiWidgets::storedWords()
{
    QStringList words;
    // Ordered by id so the list compares in insertion order.
    const db::ResultSet rows = m_db->query(u"SELECT kelime FROM tb_kelime ORDER BY id"_qs);
    for (int row = 0; row < rows.rowCount(); ++row)
        words << rows.value(row, 0).toString();
    return words;
}

TBaseForm *TestUiWidgets::openForm()
{
    // The form takes the connection by reference, so m_db must outlive it; keeping it in m_form
    // lets cleanup free it.
    m_form = new TBaseForm(*m_db);
    m_form->qryKayit()->setSql(u"SELECT * FROM tb_kelime ORDER BY id"_qs);
    // Names the table and key column used when rows are written back.
    m_form->qryKayit()->setTable(u"tb_kelime"_qs, u"id"_qs);
    auto *grid = new DataGrid;
    grid->setColumns({GridColumn::text(u"grdKelime"_qs, u"kelime"_qs, u"Kelime"_qs)});
    m_form->setGrid(grid);
    m_form->show();
    return m_form;
}

void TestUiWidgets::baseFormLayout()
{
    TBaseForm *form = openForm();
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    QVERIFY(form->findChild<QWidget *>(u"pnlBase"_qs));
    QCOMPARE(form->findChild<QLabel *>(u"lblIslemler"_qs)->text(), u"İşlemler"_qs);
    const QStringList texts = {u"Kayıt Ekle"_qs, u"Kayıt Sil"_qs, u"Kaydet"_qs, u"Vazgeç"_qs};
    int lastTop = -1;
    for (int i = 0; i < buttonNames.size(); ++i) {
        auto *button = form->findChild<QPushButton *>(buttonNames[i]);
        QCOMPARE(button->text(), texts[i]);
        QCOMPARE(button->height(), 60);
        // Each y must be larger than the last, so the buttons stand in buttonNames order.
        QVERIFY(button->y() > lastTop); // top to bottom in this order
        lastTop = button->y();
    }
    QCOMPARE(form->findChild<QWidget *>(u"pnlIslemler"_qs)->width(), 64);
    QCOMPARE(form->qryKayit()->objectName(), u"qryKayit"_qs);
    // setGrid is expected to place the grid inside pnlBase.
    QVERIFY(form->findChild<DataGrid *>()->parentWidget() == form->pnlBase());
}

void TestUiWidgets::baseFormStates_data()
{
    // Steps separated by spaces: open, close, add, edit, set (fills the new row), save,
    // cancel, delete. After all of them: the enabled buttons (Ekle Sil Kaydet Vazgeç), the
    // state, and the words in the table.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<TBaseForm::DataState>("state");
    QTest::addColumn<QStringList>("stored");

    using S = TBaseForm::DataState;
    const QStringList both = {u"fren"_qs, u"debriyaj"_qs};
    // An empty step string never opens the query, so every button is disabled and the form stays
    // Inactive.
    QTest::newRow("closed") << QString() << u"0000"_qs << S::Inactive << both;
    QTest::newRow("open") << u"open"_qs << u"1100"_qs << S::Browse << both;
    QTest::newRow("closed again") << u"open close"_qs << u"0000"_qs << S::Inactive << both;
    QTest::newRow("adding") << u"open add"_qs << u"0011"_qs << S::Insert << both;
    QTest::newRow("added and saved") << u"open add set save"_qs << u"1100"_qs << S::Browse
                                     << QStringList{u"fren"_qs, u"debriyaj"_qs, u"balata"_qs};
    QTest::newRow("added and cancelled")
        << u"open add set cancel"_qs << u"1100"_qs << S::Browse << both;
    // No button starts editing; setting a field on the current row, the first ('fren'), is
    // expected to switch the form to Edit.
    QTest::newRow("editing") << u"open edit"_qs << u"0011"_qs << S::Edit << both;
    QTest::newRow("edited and saved") << u"open edit save"_qs << u"1100"_qs << S::Browse
                                      << QStringList{u"FREN BALATASI"_qs, u"debriyaj"_qs};
    QTest::newRow("edited and cancelled")
        << u"open edit cancel"_qs << u"1100"_qs << S::Browse << both;
    QTest::newRow("deleted") << u"open delete"_qs << u"1100"_qs << S::Browse
                             << QStringList{u"debriyaj"_qs};
    // Edit enables only the last two buttons (0011), so the delete click is ignored and cancel
    // restores the row.
    QTest::newRow("delete while editing does nothing")
        << u"open edit delete cancel"_qs << u"1100"_qs << S::Browse << both;
}

void TestUiWidgets::baseFormStates()
{
    QFETCH(QString, steps);
    QFETCH(QString, buttons);
    QFETCH(TBaseForm::DataState, state);
    QFETCH(QStringList, stored);

    // Collects any messages the form presents; each case expects none.
    RecordingPresenter messages;
    TBaseForm *form = openForm();
    GridModel *model = form->qryKayit()->model();
    // SkipEmptyParts gives zero steps for the empty string, instead of one empty step that would
    // reach QFAIL.
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"open")
            form->openKayit();
        else if (step == u"close")
            form->closeKayit();
        else if (step == u"add")
            click(form, u"btnKayitEkle"_qs);
        else if (step == u"set")
            QVERIFY(form->setFieldValue(u"kelime"_qs, u"balata"_qs));
        else if (step == u"edit")
            QVERIFY(form->setFieldValue(u"kelime"_qs, u"FREN BALATASI"_qs));
        else if (step == u"save")
            click(form, u"btnKaydet"_qs);
        else if (step == u"cancel")
            click(form, u"btnVazgec"_qs);
        else if (step == u"delete")
            click(form, u"btnKayitSil"_qs);
        else
            QFAIL("unknown step");
    }
    QCOMPARE(enabledButtons(form), buttons);
    QCOMPARE(form->state(), state);
    QCOMPARE(storedWords(), stored);
    QVERIFY(messages.messages().isEmpty());
    // Only checked in Browse, because in Insert the model also holds the unsaved row: two stored
    // words and three model rows.
    if (state == TBaseForm::DataState::Browse)
        QCOMPARE(model->rowCount(), stored.size());
}

void TestUiWidgets::baseFormSaveFailureKeepsEdits()
{
    RecordingPresenter messages;
    TBaseForm *form = openForm();
    form->openKayit();
    // Spies are attached after openKayit, so only the Insert and Browse transitions are counted,
    // giving two.
    QSignalSpy states(form, &TBaseForm::stateChanged);
    QSignalSpy saved(form, &TBaseForm::kaydedildi);
    click(form, u"btnKayitEkle"_qs);
    // The word is given as an empty text; the table refuses it and the error reaches the
    // application's error handling.
    QVERIFY(form->setFieldValue(u"kelime"_qs, QString(u""_qs)));
    // kaydet is called directly rather than through the button, so the DbError propagates to this
    // check.
    QVERIFY_THROWS_EXCEPTION(db::DbError, form->kaydet());
    QCOMPARE(form->state(), TBaseForm::DataState::Insert);
    QCOMPARE(enabledButtons(form), u"0011"_qs);
    // The two stored rows plus the pending new one.
    QCOMPARE(form->qryKayit()->model()->rowCount(), 3); // still there to be filled in
    QCOMPARE(saved.size(), 0);

    // Fixing the value and clicking save again must succeed from the same Insert state.
    QVERIFY(form->setFieldValue(u"kelime"_qs, u"conta"_qs));
    click(form, u"btnKaydet"_qs);
    QCOMPARE(form->state(), TBaseForm::DataState::Browse);
    QCOMPARE(storedWords(), (QStringList{u"fren"_qs, u"debriyaj"_qs, u"conta"_qs}));
    QCOMPARE(form->fieldValue(u"id"_qs).toInt(), 3); // the key the database gave
    QCOMPARE(saved.size(), 1);
    QVERIFY(messages.messages().isEmpty());
    QCOMPARE(states.size(), 2);
    QCOMPARE(states.at(0).at(0).value<TBaseForm::DataState>(), TBaseForm::DataState::Insert);
    QCOMPARE(states.at(1).at(0).value<TBaseForm::DataState>(), TBaseForm::DataState::Browse);
}

void TestUiWidgets::baseFormDeletesNothingWhenEmpty()
{
    // With no rows there is no current row, so currentRow reports -1.
    m_db->execute(u"DELETE FROM tb_kelime"_qs);
    RecordingPresenter messages;
    TBaseForm *form = openForm();
    form->openKayit();
    QCOMPARE(form->currentRow(), -1);
    // Browse enables the delete button, so the click reaches the form; with no row it must neither
    // delete nor present a message.
    click(form, u"btnKayitSil"_qs);
    QCOMPARE(form->state(), TBaseForm::DataState::Browse);
    QVERIFY(messages.messages().isEmpty());
}

void TestUiWidgets::baseFormOpenFailure()
{
    m_form = new TBaseForm(*m_db);
    // init never creates this table, so opening the query fails.
    m_form->qryKayit()->setSql(u"SELECT * FROM tb_olmayan"_qs);
    QVERIFY_THROWS_EXCEPTION(db::DbError, m_form->openKayit());
    QCOMPARE(m_form->state(), TBaseForm::DataState::Inactive);
    QCOMPARE(enabledButtons(m_form), u"0000"_qs);
}

void TestUiWidgets::baseFormEnterMovesFocus()
{
    // Built without openForm, because only pnlBase's layout and focus handling are under test.
    m_form = new TBaseForm(*m_db);
    auto *first = new QLineEdit(m_form->pnlBase());
    auto *second = new QLineEdit(m_form->pnlBase());
    auto *memo = new QPlainTextEdit(m_form->pnlBase());
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(second),
                       static_cast<QWidget *>(memo)}) {
        m_form->pnlBase()->layout()->addWidget(w);
    }
    m_form->show();
    // Key events only move focus the way a user sees it while the window is active.
    QApplication::setActiveWindow(m_form);
    QVERIFY(QTest::qWaitForWindowActive(m_form));

    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), second);
    // The keypad Enter key must move focus just like Return.
    QTest::keyClick(second, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), memo);
    QTest::keyClicks(memo, u"a"_qs);
    QTest::keyClick(memo, Qt::Key_Return); // a multi-line text keeps its Enter
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->toPlainText(), u"a\n"_qs);
}

void TestUiWidgets::baseFormFreesItselfWhenClosed()
{
    TBaseForm *form = openForm();
    QPointer<TBaseForm> watch(form);
    QVERIFY(form->close());
    // No event loop runs in the test, so pending deferred deletions are processed here before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watch.isNull());
}

void TestUiWidgets::fillCombo()
{
    QComboBox combo;
    combo.addItems({u"eski"_qs, u"liste"_qs});
    // Spy attached after the old items, so it counts only changes made by FillCombo, which must
    // emit none while replacing the items.
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    FillCombo(&combo, {u"Tümü"_qs, u"Açık"_qs, u"Kapalı"_qs});
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), u"Tümü"_qs);
    QCOMPARE(combo.itemText(2), u"Kapalı"_qs);
    QCOMPARE(changes.size(), 0);
    FillCombo(&combo, {});
    QCOMPARE(combo.count(), 0);
    // A null combo must be accepted without effect.
    FillCombo(nullptr, {u"x"_qs}); // nothing to fill
}

void TestUiWidgets::fillImageCombo()
{
    db::ResultSet rows(QStringList{u"KOD"_qs, u"ACIKLAMA"_qs});
    rows.appendRow({u"01"_qs, u"Merkez Depo"_qs});
    // An integer code is expected to come back as the text "7".
    rows.appendRow({7, u"Şube"_qs});
    // A row shorter than the columns gives an empty item text.
    rows.appendRow({u"09"_qs}); // no description

    QComboBox combo;
    combo.addItem(u"önceki"_qs, u"X"_qs);
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    FillImageCombo(&combo, rows);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), u"Merkez Depo"_qs);
    QCOMPARE(combo.itemData(0), QVariant(u"01"_qs)); // codes stay text
    QCOMPARE(combo.itemText(1), u"Şube"_qs);
    QCOMPARE(combo.itemData(1), QVariant(u"7"_qs));
    QCOMPARE(combo.itemText(2), QString());
    QCOMPARE(combo.itemData(2), QVariant(u"09"_qs));
    QCOMPARE(changes.size(), 0);
    // Updates must be enabled again after filling.
    QVERIFY(combo.updatesEnabled());

    // An empty result set clears the combo.
    FillImageCombo(&combo, db::ResultSet(QStringList{u"KOD"_qs, u"ACIKLAMA"_qs}));
    QCOMPARE(combo.count(), 0);
}

void TestUiWidgets::preloader()
{
    TfrmPreloader *window = TfrmPreloader::instance();
    QVERIFY(window);
    // instance returns the same window on every call.
    QCOMPARE(TfrmPreloader::instance(), window);
    QCOMPARE(window->objectName(), u"frmPreloader"_qs);
    QCOMPARE(window->size(), QSize(179, 42));
    QCOMPARE(window->mesaj(), u"Lütfen Bekleyin..."_qs);
    QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(window->windowFlags() & Qt::WindowStaysOnTopHint);
    window->showAndPaint();
    QVERIFY(window->isVisible());
    window->hide();
}

void TestUiWidgets::preloaderGuardHidesOnEveryPath()
{
    TfrmPreloader *window = TfrmPreloader::instance();
    // Hidden first so that visibility below comes only from the guards.
    window->hide();
    {
        PreloaderGuard outer;
        QVERIFY(window->isVisible());
        {
            PreloaderGuard inner;
            QVERIFY(window->isVisible());
        }
        // The window stays shown while any guard is alive and hides only when the last one ends.
        QVERIFY(window->isVisible()); // the outer operation is still running
    }
    QVERIFY(!window->isVisible());

    try {
        PreloaderGuard guard;
        QVERIFY(window->isVisible());
        throw std::runtime_error("bağlantı koptu");
    } catch (const std::runtime_error &) {
    }
    // The guard's destructor runs during stack unwinding, so an exception also hides the window.
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(TestUiWidgets)

#include "tst_uiwidgets.moc"
