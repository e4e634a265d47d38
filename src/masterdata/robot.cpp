/*
 * Runs the edit window for tb_robot word corrections. The window has a "Doğru Kelime" box, a
 * "Yanlış Kelimeler" box and a read-only list of every entry. The editable query holds the open
 * entry. The wrong-words box mirrors that entry's y_kelime field through model signals and writes
 * typed text back. Leaving the correct-word box looks up the folded word and either opens that
 * entry or starts a new one. A double click opens the list row's entry. The save check folds both
 * words before they are written. After a save or deletion the list is read again and the boxes are
 * cleared.
 */
#include "robot.h"

#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/editablequery.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

#include <functional>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Field names used in the record query and its parameters.
const QString dKelime = QStringLiteral("d_kelime");
const QString yKelime = QStringLiteral("y_kelime");

// Runs its work when the focus leaves the widget it watches.
class CikisFiltresi : public QObject
{
public:
    // The watched widget becomes the parent, so the filter is destroyed together with it.
    CikisFiltresi(QWidget *watched, std::function<void()> work)
        : QObject(watched)
        , m_work(std::move(work))
    {
        watched->installEventFilter(this);
    }

protected:
    // Returns false so the focus-out event still reaches the widget after the work runs.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            m_work();
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

// Upper-cases with the Turkish locale first, so dotted and dotless i map the Turkish way, and then
// replaces each Turkish capital with its Latin letter. For example, "çiğ" becomes "ÇİĞ" and then
// "CIG".
QString RobotKatla(const QString &text)
{
    static const QString turkce = s("İĞŞıÇÖÜ");
    static const QString latin = QStringLiteral("IGSICOU");
    QString folded = QLocale(QLocale::Turkish).toUpper(text);
    for (QChar &c : folded) {
        const qsizetype at = turkce.indexOf(c);
        if (at >= 0)
            c = latin.at(at);
    }
    return folded;
}

TfrmRobot::TfrmRobot(db::Connection &connection, QWidget *parent)
    : TBaseForm(connection, parent)
{
    setupUi();
    EditableQuery *kayit = qryKayit();
    kayit->setTable(QStringLiteral("tb_robot"), QStringLiteral("inckeyno"));
    // Written only with both words, both folded.
    kayit->setPostCheck([this, kayit](int row, bool) {
        if (m_edtDogruKelime->text().isEmpty() || m_edtYanlisKelimeler->text().isEmpty() ||
            kayit->model()->value(row, yKelime).isNull())
            return false;
        kayit->model()->setValue(row, yKelime, RobotKatla(m_edtYanlisKelimeler->text()));
        kayit->model()->setValue(row, dKelime, RobotKatla(m_edtDogruKelime->text()));
        return true;
    });
    // A deletion goes ahead only if the user confirms the question.
    kayit->setDeleteCheck([](int) { return ShowSorgu(s("Kayıt Silinecek eminmisiniz")); });
    connect(this, &TBaseForm::kaydedildi, this, &TfrmRobot::basaDon);
    connect(this, &TBaseForm::silindi, this, &TfrmRobot::basaDon);
    // Cancelling puts the open record's values back into both boxes and returns focus to the
    // correct-word box.
    connect(this, &TBaseForm::vazgecildi, this, [this] {
        m_edtDogruKelime->setFocus();
        m_edtDogruKelime->setText(fieldValue(dKelime).toString());
        yanlisKelimeleriGoster();
    });
    // "Yanlış Kelimeler" shows and edits the record's field.
    GridModel *model = kayit->model();
    // Any change of rows, values or current row refreshes the wrong-words box from the record.
    connect(model, &QAbstractItemModel::modelReset, this, &TfrmRobot::yanlisKelimeleriGoster);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TfrmRobot::yanlisKelimeleriGoster);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TfrmRobot::yanlisKelimeleriGoster);
    connect(model, &QAbstractItemModel::dataChanged, this, &TfrmRobot::yanlisKelimeleriGoster);
    connect(this, &TBaseForm::currentRowChanged, this, &TfrmRobot::yanlisKelimeleriGoster);
    // textEdited fires only for user typing, not for setText, so mirroring the field into the box
    // does not write it back again.
    connect(m_edtYanlisKelimeler, &QLineEdit::textEdited, this,
            [this](const QString &text) { setFieldValue(yKelime, text); });
}

void TfrmRobot::setupUi()
{
    setObjectName(s("frmRobot"));
    setWindowTitle(s("Robot Kelime Kayıtları"));
    m_edtDogruKelime = new QLineEdit(pnlBase());
    m_edtDogruKelime->setObjectName(s("edtDogruKelime"));
    forceUpperCase(m_edtDogruKelime);
    // Leaving the correct-word box runs the lookup for the typed word.
    new CikisFiltresi(m_edtDogruKelime, [this] { DogruKelimeyiBul(); });
    m_edtYanlisKelimeler = new QLineEdit(pnlBase());
    m_edtYanlisKelimeler->setObjectName(s("edtYanlisKelimeler"));
    forceUpperCase(m_edtYanlisKelimeler);
    auto *alanlar = new QFormLayout;
    alanlar->setContentsMargins(8, 8, 8, 8);
    alanlar->addRow(s("Doğru Kelime"), m_edtDogruKelime);
    alanlar->addRow(s("Yanlış Kelimeler"), m_edtYanlisKelimeler);

    m_grdRobot = new DataGrid(pnlBase());
    m_grdRobot->setObjectName(s("grdRobot"));
    m_grdRobot->exportAction()->setVisible(false);
    m_grdRobot->copyAction()->setVisible(false);
    // The list cannot be edited in place. A double click opens the row's entry in the boxes above
    // instead.
    m_grdRobot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdRobot->setColumns(
        {GridColumn::number(s("grdRobotSiraNo"), s("inckeyno"), s("Sıra No"), QString(), 70),
         GridColumn::text(s("grdRobotDogruKelime"), dKelime, s("Doğru Kelime"), 200),
         GridColumn::text(s("grdRobotYanlisKelimeler"), yKelime, s("Yanlış Kelimeler"), 500)});
    connect(m_grdRobot, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { ListedenAc(index.row()); });

    auto *layout = static_cast<QVBoxLayout *>(pnlBase()->layout());
    layout->addLayout(alanlar);
    layout->addWidget(m_grdRobot, 1);
}

// The first record query binds a null parameter, which in SQL matches no row. kayitEkle then
// starts a new entry on that empty set.
void TfrmRobot::Ac()
{
    ListeyiYukle();
    kaydiAc(s("select * from tb_robot where d_kelime like :d_kelime"),
            {{dKelime, QVariant(QMetaType(QMetaType::QString))}});
    kayitEkle();
    m_edtDogruKelime->setFocus();
}

void TfrmRobot::ListeyiYukle()
{
    m_grdRobot->setResultSet(connection().query(s("select * from tb_robot order by d_kelime")));
}

void TfrmRobot::kaydiAc(const QString &sql, const db::Params &params)
{
    qryKayit()->setSql(sql);
    qryKayit()->open(params);
}

// Does nothing for an empty box. Counting first and then reopening with the same query means the
// editable query is switched to an existing entry only when one matches.
void TfrmRobot::DogruKelimeyiBul()
{
    const QString yazilan = m_edtDogruKelime->text();
    if (yazilan.isEmpty())
        return;
    // The stored words are folded: the typed one is looked up folded as well.
    const db::Params params{{dKelime, RobotKatla(yazilan)}};
    const QString sql = s("select * from tb_robot where d_kelime=:d_kelime");
    if (connection().query(sql, params).rowCount() > 0) {
        kaydiAc(sql, params);
        return;
    }
    // A new entry is started only when one is not already being inserted, so text already typed
    // into an unsaved entry is kept. The typed word is stored as entered and is folded later by
    // the save check.
    if (state() != DataState::Insert) {
        kaydiAc(s("select * from tb_robot where inckeyno=:inckeyno"), {{s("inckeyno"), 0}});
        kayitEkle();
    }
    setFieldValue(dKelime, yazilan);
}

// Row numbers outside the list are ignored. The wrong-words box follows the opened record through
// the model signals connected in the constructor.
void TfrmRobot::ListedenAc(int row)
{
    const GridModel *liste = m_grdRobot->gridModel();
    if (row < 0 || row >= liste->rowCount())
        return;
    kaydiAc(s("select * from tb_robot where inckeyno=:inckeyno"),
            {{s("inckeyno"), liste->value(row, s("inckeyno"))}});
    m_edtDogruKelime->setText(fieldValue(dKelime).toString());
}

// After a save or a deletion: an empty "Doğru Kelime", the list read again and no entry open.
void TfrmRobot::basaDon()
{
    m_edtDogruKelime->setFocus();
    m_edtDogruKelime->clear();
    ListeyiYukle();
    kaydiAc(s("select * from tb_robot where inckeyno=:inckeyno"), {{s("inckeyno"), 0}});
}

// Text is set only when it differs. Without this check, each keystroke's write-back would trigger
// setText, which moves the cursor to the end while the user is typing.
void TfrmRobot::yanlisKelimeleriGoster()
{
    const QString text = fieldValue(yKelime).toString();
    if (m_edtYanlisKelimeler->text() != text)
        m_edtYanlisKelimeler->setText(text);
}
