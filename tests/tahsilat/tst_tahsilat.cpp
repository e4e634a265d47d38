// Collections and visits on a demo database: the form's lines, totals and average due date,
// the payment types, the visit saved on closing, and the list page.

#include "finance/finansbagla.h"
#include "finance/tahsilat.h"
#include "finance/tahsilatlistesi.h"
#include "platform/ui/girisalanlari.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The dealer account opened in init, whose forms are built and whose lines are inserted.
const QString cari = QStringLiteral("120.34.001");
// The one question the presenter should record when a new visit is closed without lines.
const QString ziyaretSorusu = QString::fromUtf8("Ziyaret kaydı oluşturulsun mu?");

// The format in which the average-due-date label is compared.
QString tarihMetni(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// The window as a picture, when ORVENDO_EKRAN names a folder (screenshots under Xvfb).
void ekranGoruntusu(QWidget *window, const QString &name)
{
    // With the variable unset or empty, no picture is written; otherwise the file is the name plus
    // ".png" in that folder.
    const QString folder = qEnvironmentVariable("ORVENDO_EKRAN");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// Before each test, init empties the collection and visit tables and opens the session as the
// dealer, with the user as representative PLS01 whose account code is 01; cleanup closes the
// session. Each form is built through form() and filled through satirKaydet(), and each check
// reads the form's labels or queries the tables.
class tst_Tahsilat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void averageOfExample();
    void negativeAndZeroAmounts();
    void linesAddingToZeroHaveNoAverage();
    void deletingLastLineZeroesFigures();
    void paymentTypeLocksDueDate();
    void earlierDayLineGetsToday();
    void newVisitWithoutLinesAsks_data();
    void newVisitWithoutLinesAsks();
    void newVisitWithLinesIsSavedWithoutAsking();
    void editedVisitIsSavedOnClose();
    void newVisitBesideTodaysVisitKeepsOne();
    void listPage();

private:
    std::unique_ptr<TfrmTahsilat> form(const QDate &tarih);
    void satirKaydet(TfrmTahsilat &f, const QString &sekil, const QDate &vade, double miktar);
    QString durum(TfrmTahsilat &f, const char *name) const;
    int say(const QString &sql);

    std::unique_ptr<DemoOturumu> m_oturum;
};

void tst_Tahsilat::initTestCase()
{
    // One demo session serves every test; only the opening and closing of the dealer repeat per
    // test.
    m_oturum = std::make_unique<DemoOturumu>(20);
}

void tst_Tahsilat::init()
{
    // Both tables are emptied first, so every count and every average sees only the test's own
    // rows.
    m_oturum->db().execute(QStringLiteral("DELETE FROM TB_TAHSILATLISTESI"));
    m_oturum->db().execute(QStringLiteral("DELETE FROM TB_ZIYARET"));
    QString error;
    QVERIFY2(m_oturum->bayiOlarakAc(cari, 1, &error), qPrintable(error));
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // PlasiyerKodu is written as TL_KAYDEDEN on saved lines. CariPlasiyerKodu limits the list page
    // to representative 01's accounts; listPage clears it to see every account.
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("PLS01");
    user.CariPlasiyerKodu = QStringLiteral("01");
    user.Cariisim = QString::fromUtf8("ŞAHİN OTO YEDEK PARÇA LTD. ŞTİ.");
}

void tst_Tahsilat::cleanup()
{
    m_oturum->kapat();
}

// Built for the account and its name on the given day, and shown so that focus and closing behave
// as in a window. The caller owns the form, which is destroyed at the end of the test.
std::unique_ptr<TfrmTahsilat> tst_Tahsilat::form(const QDate &tarih)
{
    auto f = std::make_unique<TfrmTahsilat>(m_oturum->dataModule().dbSirket(),
                                            m_oturum->session(), cari,
                                            m_oturum->session().ProgramUser->Cariisim, tarih);
    f->show();
    return f;
}

// The payment type is set first because it decides whether the due date is enabled. A date is
// written only when it is enabled, so locked types keep the date the form itself set. Then the
// amount is entered and the save button clicked.
void tst_Tahsilat::satirKaydet(TfrmTahsilat &f, const QString &sekil, const QDate &vade,
                               double miktar)
{
    f.findChild<QComboBox *>(QStringLiteral("cmbYapilanTahsilatSekli"))->setCurrentText(sekil);
    auto *dtVade = f.findChild<TarihKutusu *>(QStringLiteral("dtVade"));
    if (dtVade->isEnabled())
        dtVade->setDate(vade);
    f.findChild<TutarKutusu *>(QStringLiteral("numTahsilatMiktari"))->setValue(miktar);
    f.findChild<QPushButton *>(QStringLiteral("btnKaydet"))->click();
}

QString tst_Tahsilat::durum(TfrmTahsilat &f, const char *name) const
{
    return f.findChild<QLabel *>(QLatin1String(name))->text();
}

int tst_Tahsilat::say(const QString &sql)
{
    // The first column of the first row, for COUNT(*) queries.
    return m_oturum->db().query(sql).value(0, 0).toInt();
}

void tst_Tahsilat::averageOfExample()
{
    const QDate bugun = QDate::currentDate();
    auto f = form(bugun);
    // Average due date weighted by amount: (1000 × 30 + 3000 × 60) / 4000 = 52.5 days, and the
    // label shows today plus 52.
    satirKaydet(*f, QString::fromUtf8("Çek"), bugun.addDays(30), 1000);
    satirKaydet(*f, QStringLiteral("Senet"), bugun.addDays(60), 3000);

    QCOMPARE(durum(*f, "lblBelgeAdedi"), QStringLiteral("2"));
    QCOMPARE(durum(*f, "lblToplam"), QStringLiteral("4000"));
    QCOMPARE(durum(*f, "lblOrtalamaVade"), tarihMetni(bugun.addDays(52)));
    QCOMPARE(f->grdTahsilat()->gridModel()->rowCount(), 2);
    const db::ResultSet rows = m_oturum->db().query(
        QStringLiteral("SELECT TL_KAYDEDEN, TL_TARIH, TL_TAHSILATSEKLI, TL_VADE FROM "
                       "TB_TAHSILATLISTESI ORDER BY TL_INCKEYNO"));
    // TL_KAYDEDEN takes the representative code set in init, and TL_TARIH the form's day.
    QCOMPARE(rows.value(0, 0).toString(), QStringLiteral("PLS01"));
    QCOMPARE(rows.value(0, 1).toDate(), bugun);
    QCOMPARE(rows.value(1, 2).toString(), QStringLiteral("Senet"));
    QCOMPARE(rows.value(1, 3).toDate(), bugun.addDays(60));
    // The entry line starts again with "Nakit".
    QCOMPARE(f->findChild<QComboBox *>(QStringLiteral("cmbYapilanTahsilatSekli"))->currentText(),
             QStringLiteral("Nakit"));
    // The note is set only so that the picture shows it.
    f->findChild<QPlainTextEdit *>(QStringLiteral("memNotlar"))
        ->setPlainText(QString::fromUtf8("Sipariş alındı, iki çek teslim edildi."));
    ekranGoruntusu(f.get(), QStringLiteral("TfrmTahsilat"));
}

void tst_Tahsilat::negativeAndZeroAmounts()
{
    const QDate bugun = QDate::currentDate();
    auto f = form(bugun);
    // The window is made active because the zero amount is refused by moving focus back to the
    // amount box, which only an active window can show.
    f->activateWindow();
    QApplication::setActiveWindow(f.get());
    QVERIFY(QTest::qWaitForWindowActive(f.get()));
    satirKaydet(*f, QStringLiteral("Nakit"), bugun, 1000);
    satirKaydet(*f, QStringLiteral("Havale"), bugun, -250.5);
    // 1000 + (−250.5) = 749.5, shown with a decimal comma.
    QCOMPARE(durum(*f, "lblToplam"), QStringLiteral("749,5"));
    // 0 is refused by the focus.
    satirKaydet(*f, QStringLiteral("Nakit"), bugun, 0);
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM TB_TAHSILATLISTESI")), 2);
    QTRY_VERIFY(f->findChild<TutarKutusu *>(QStringLiteral("numTahsilatMiktari"))->hasFocus());
}

void tst_Tahsilat::linesAddingToZeroHaveNoAverage()
{
    const QDate bugun = QDate::currentDate();
    auto f = form(bugun);
    // 100.1 − 100.1 gives a total of 0, so there is no amount to weight the due dates by and the
    // label stays empty, though both lines count.
    satirKaydet(*f, QString::fromUtf8("Çek"), bugun.addDays(10), 100.1);
    satirKaydet(*f, QString::fromUtf8("Çek"), bugun.addDays(20), -100.1);
    QCOMPARE(durum(*f, "lblBelgeAdedi"), QStringLiteral("2"));
    QCOMPARE(durum(*f, "lblToplam"), QStringLiteral("0"));
    QCOMPARE(durum(*f, "lblOrtalamaVade"), QString());
}

void tst_Tahsilat::deletingLastLineZeroesFigures()
{
    const QDate bugun = QDate::currentDate();
    auto f = form(bugun);
    satirKaydet(*f, QString::fromUtf8("Çek"), bugun.addDays(30), 1000);
    RecordingPresenter presenter;
    DataGrid *grid = f->grdTahsilat();
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    // The first answer is "no": the question is recorded and the row is kept. The current row is
    // set again before the second try.
    presenter.answer({false});
    f->mmKayitSilClick();
    QCOMPARE(presenter.last().text, QString::fromUtf8("Kayıt silinecek eminmisiniz.."));
    QCOMPARE(grid->gridModel()->rowCount(), 1);
    presenter.answer({true});
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    f->mmKayitSilClick();
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM TB_TAHSILATLISTESI")), 0);
    QCOMPARE(durum(*f, "lblBelgeAdedi"), QStringLiteral("0"));
    QCOMPARE(durum(*f, "lblToplam"), QStringLiteral("0"));
    QCOMPARE(durum(*f, "lblOrtalamaVade"), QString());
    // Nothing to delete: no question.
    presenter.clear();
    f->mmKayitSilClick();
    QVERIFY(presenter.messages().isEmpty());
}

void tst_Tahsilat::paymentTypeLocksDueDate()
{
    auto f = form(QDate::currentDate());
    auto *sekil = f->findChild<QComboBox *>(QStringLiteral("cmbYapilanTahsilatSekli"));
    auto *vade = f->findChild<TarihKutusu *>(QStringLiteral("dtVade"));
    // The due date starts disabled. Havale keeps it disabled and resets it to today, even after 5
    // days ahead was set. Çek, Senet and no selection (index −1) enable it, while each of the
    // other four types disables it.
    QCOMPARE(sekil->count(), 7);
    QVERIFY(!vade->isEnabled());
    vade->setDate(QDate::currentDate().addDays(5));
    sekil->setCurrentText(QStringLiteral("Havale"));
    QVERIFY(!vade->isEnabled());
    QCOMPARE(vade->date(), QDate::currentDate());
    sekil->setCurrentText(QString::fromUtf8("Çek"));
    QVERIFY(vade->isEnabled());
    QCOMPARE(vade->date(), QDate::currentDate());
    sekil->setCurrentIndex(-1);
    QVERIFY(vade->isEnabled());
    for (const QString &other : {QStringLiteral("Nakit"), QString::fromUtf8("K.Kartı"),
                                 QString::fromUtf8("Taksitli K.Kartı"), QStringLiteral("Virman")}) {
        sekil->setCurrentText(other);
        QVERIFY2(!vade->isEnabled(), qPrintable(other));
    }
    sekil->setCurrentText(QStringLiteral("Senet"));
    QVERIFY(vade->isEnabled());
}

void tst_Tahsilat::earlierDayLineGetsToday()
{
    const QDate bugun = QDate::currentDate();
    const QDate onceki = bugun.addDays(-3);
    // A 500 line dated three days back, so the form of that day starts with it.
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,"
                       "TL_VADE,TL_MIKTAR,TL_NOT,TL_KAYDEDEN) VALUES(:C,:T,'Nakit',:T,500,'','')"),
        {{QStringLiteral("C"), cari}, {QStringLiteral("T"), onceki}});
    auto f = form(onceki);
    QCOMPARE(f->grdTahsilat()->gridModel()->rowCount(), 1);
    QCOMPARE(durum(*f, "lblToplam"), QStringLiteral("500"));
    // The line is dated today, not the form's day, which the SQL checks as today's date followed
    // by midnight.
    satirKaydet(*f, QStringLiteral("Nakit"), bugun, 700);
    // Recorded today, so not among that day's lines.
    QCOMPARE(f->grdTahsilat()->gridModel()->rowCount(), 1);
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM TB_TAHSILATLISTESI WHERE TL_MIKTAR = 700 "
                                "AND TL_TARIH = date('now','localtime') || ' 00:00:00'")),
             1);
    // The day had no visit: the new one is today's.
    QVERIFY(f->yeniZiyaret());
    // The answer "yes" makes closing save the visit, and it is dated today.
    RecordingPresenter presenter;
    presenter.answer({true});
    f->close();
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM TB_ZIYARET WHERE tarih = "
                                "date('now','localtime') || ' 00:00:00'")),
             1);
}

void tst_Tahsilat::newVisitWithoutLinesAsks_data()
{
    QTest::addColumn<bool>("evet");
    QTest::newRow("yes saves") << true;
    QTest::newRow("no discards") << false;
}

void tst_Tahsilat::newVisitWithoutLinesAsks()
{
    QFETCH(bool, evet);
    RecordingPresenter presenter;
    // The presenter exists before the form so that the question on closing is recorded. A note
    // alone, with no lines, makes the form ask; "yes" saves the visit with note x and "no" drops
    // it.
    presenter.answer({evet});
    auto f = form(QDate::currentDate());
    f->findChild<QPlainTextEdit *>(QStringLiteral("memNotlar"))->setPlainText(QStringLiteral("x"));
    f->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
    QVERIFY(!f->isVisible());
    QCOMPARE(presenter.texts(), QStringList{ziyaretSorusu});
    QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM TB_ZIYARET WHERE notlar = 'x'")),
             evet ? 1 : 0);
}

void tst_Tahsilat::newVisitWithLinesIsSavedWithoutAsking()
{
    RecordingPresenter presenter;
    auto f = form(QDate::currentDate());
    // The entry time comes from the form and cannot be edited. The exit is set one hour later, for
    // example 10:00 to 11:00, and both are saved as they stand.
    const QDateTime giris = f->findChild<QDateTimeEdit *>(QStringLiteral("dtGirisTarih"))
                                ->dateTime();
    QVERIFY(f->findChild<QDateTimeEdit *>(QStringLiteral("dtGirisTarih"))->isReadOnly());
    satirKaydet(*f, QStringLiteral("Nakit"), QDate::currentDate(), 100);
    auto *cikis = f->findChild<QDateTimeEdit *>(QStringLiteral("dtCikisTarih"));
    cikis->setDateTime(giris.addSecs(3600));
    f->close();
    // A new visit that has a line is saved on closing without any question.
    QVERIFY(presenter.messages().isEmpty());
    const db::ResultSet visit = m_oturum->db().query(
        QStringLiteral("SELECT cari_kod, tarih, giristarih, cikistarih FROM TB_ZIYARET"));
    QCOMPARE(visit.rowCount(), 1);
    QCOMPARE(visit.value(0, 0).toString(), cari);
    QCOMPARE(visit.value(0, 1).toDate(), QDate::currentDate());
    QCOMPARE(visit.value(0, 2).toDateTime(), giris);
    QCOMPARE(visit.value(0, 3).toDateTime(), giris.addSecs(3600));
}

void tst_Tahsilat::editedVisitIsSavedOnClose()
{
    const QDate gun = QDate::currentDate().addDays(-2);
    // An existing visit two days back with the note 'eski', entered and left at 10:00.
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO TB_ZIYARET(cari_kod,tarih,giristarih,cikistarih,notlar) "
                       "VALUES(:C,:T,:G,:G,'eski')"),
        {{QStringLiteral("C"), cari},
         {QStringLiteral("T"), gun},
         {QStringLiteral("G"), QDateTime(gun, QTime(10, 0))}});
    RecordingPresenter presenter;
    {
        // Unchanged: closing writes nothing and asks nothing.
        auto f = form(gun);
        QVERIFY(!f->yeniZiyaret());
        QCOMPARE(f->findChild<QPlainTextEdit *>(QStringLiteral("memNotlar"))->toPlainText(),
                 QStringLiteral("eski"));
        // Nothing changed, so there is nothing to save and closing writes nothing. The scope
        // destroys this form before the second one opens.
        QVERIFY(!f->ziyaretiKaydet());
        f->close();
    }
    auto f = form(gun);
    f->findChild<QPlainTextEdit *>(QStringLiteral("memNotlar"))->setPlainText(QStringLiteral("yeni"));
    // Sets the exit to today; closing then updates the same row instead of adding one.
    f->findChild<QPushButton *>(QStringLiteral("btnCikisBugun"))->click();
    f->close();
    QVERIFY(presenter.messages().isEmpty());
    const db::ResultSet visit = m_oturum->db().query(
        QStringLiteral("SELECT notlar, cikistarih, COUNT(*) FROM TB_ZIYARET"));
    QCOMPARE(visit.value(0, 0).toString(), QStringLiteral("yeni"));
    QCOMPARE(visit.value(0, 1).toDateTime().date(), QDate::currentDate());
    QCOMPARE(visit.value(0, 2).toInt(), 1);
}

void tst_Tahsilat::newVisitBesideTodaysVisitKeepsOne()
{
    const QDate bugun = QDate::currentDate();
    // This morning's visit at 09:00 with the note 'sabah'.
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO TB_ZIYARET(cari_kod,tarih,giristarih,cikistarih,notlar) "
                       "VALUES(:C,:T,:G,:G,'sabah')"),
        {{QStringLiteral("C"), cari},
         {QStringLiteral("T"), bugun},
         {QStringLiteral("G"), QDateTime(bugun, QTime(9, 0))}});
    // The form of an earlier day without a visit starts today's visit again; its line is
    // today's, so the form shows none and asks.
    RecordingPresenter presenter;
    presenter.answer({true});
    // Five days back has no visit, so the form starts a new visit for today.
    auto f = form(bugun.addDays(-5));
    QVERIFY(f->yeniZiyaret());
    satirKaydet(*f, QStringLiteral("Nakit"), bugun, 100);
    f->findChild<QPlainTextEdit *>(QStringLiteral("memNotlar"))->setPlainText(QStringLiteral("öğle"));
    f->close();
    QVERIFY(!f->isVisible());
    QCOMPARE(presenter.texts(), QStringList{ziyaretSorusu});
    const db::ResultSet visit = m_oturum->db().query(
        QStringLiteral("SELECT notlar, giristarih, COUNT(*) FROM TB_ZIYARET"));
    // Still one row: the existing visit for today gets the new note, and its 09:00 entry time is
    // kept.
    QCOMPARE(visit.value(0, 2).toInt(), 1);
    QCOMPARE(visit.value(0, 0).toString(), QString::fromUtf8("öğle"));
    QCOMPARE(visit.value(0, 1).toDateTime(), QDateTime(bugun, QTime(9, 0)));
}

void tst_Tahsilat::listPage()
{
    const QDate bugun = QDate::currentDate();
    TfrmListeMain &window = m_oturum->window();
    // The finance pages are bound before tahsilatListesi looks the page up in the window.
    FinansSayfalariniBagla(window);
    TTahsilatListesi &liste = tahsilatListesi(window);
    db::Connection &db = m_oturum->db();
    const QString ekle = QStringLiteral(
        "INSERT INTO TB_TAHSILATLISTESI(TL_CARIKOD,TL_TARIH,TL_TAHSILATSEKLI,TL_VADE,TL_MIKTAR,"
        "TL_NOT,TL_KAYDEDEN) VALUES(:C,:T,'Nakit',:T,:M,'','PLS01')");
    // Two accounts of representative 01 and one of another representative.
    const QString baska =
        db.query(QStringLiteral("SELECT CARI_KOD FROM tb_carisabit WHERE PLASIYER_KODU <> '01' "
                                "AND PLASIYER_KODU <> '' ORDER BY CARI_KOD"))
            .value(0, 0)
            .toString();
    // Today brings 1000.25 and 500 for the dealer and 70 for another account. The line of 9 lies
    // 40 days back, outside the seven-day range, and the dealer has a visit yesterday with no
    // line.
    db.execute(ekle, {{QStringLiteral("C"), cari}, {QStringLiteral("T"), bugun},
                      {QStringLiteral("M"), 1000.25}});
    db.execute(ekle, {{QStringLiteral("C"), cari}, {QStringLiteral("T"), bugun},
                      {QStringLiteral("M"), 500}});
    db.execute(ekle, {{QStringLiteral("C"), baska}, {QStringLiteral("T"), bugun},
                      {QStringLiteral("M"), 70}});
    db.execute(ekle, {{QStringLiteral("C"), cari}, {QStringLiteral("T"), bugun.addDays(-40)},
                      {QStringLiteral("M"), 9}});
    db.execute(QStringLiteral("INSERT INTO TB_ZIYARET(cari_kod,tarih) VALUES(:C,:T)"),
               {{QStringLiteral("C"), cari}, {QStringLiteral("T"), bugun.addDays(-1)}});

    liste.setTarihler(bugun.addDays(-7), bugun);
    liste.findChild<QPushButton *>(QStringLiteral("btnTahsilatGetir"))->click();
    // The same model object is read again after the reload below.
    const GridModel &model = *liste.grid()->gridModel();
    // With representative 01, two rows in date order: yesterday's visit at 0, then today's 1000.25
    // + 500 = 1500.25. The footer shows the total, the row count and the grand total in the
    // dotted-thousands format.
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.value(0, QStringLiteral("TARIH")).toDate(), bugun.addDays(-1));
    QCOMPARE(model.value(0, QStringLiteral("TAHSILAT")).toDouble(), 0.0);
    QCOMPARE(model.value(1, QStringLiteral("TAHSILAT")).toDouble(), 1500.25);
    QCOMPARE(liste.grid()->footer()->texts(),
             (QStringList{QStringLiteral("Toplam: 1.500,25"), QStringLiteral("2"),
                          QStringLiteral("T.Toplam: 1.500,25")}));

    // No representative code: every account.
    m_oturum->session().ProgramUser->CariPlasiyerKodu.clear();
    liste.btnTahsilatGetirClick();
    // With the code cleared, the other account's 70 line is added as a third row.
    QCOMPARE(model.rowCount(), 3);

    // A double click opens the form of the row's account and day; the list follows it.
    liste.grid()->setCurrentIndex(model.index(0, 0));
    QString acilan;
    // Runs once the modal form opened by the double click is showing. It records the account and
    // closes the form, so the double-click handler returns; with no modal form, acilan stays empty
    // and the check fails.
    QTimer::singleShot(0, qApp, [&acilan] {
        auto *f = qobject_cast<TfrmTahsilat *>(QApplication::activeModalWidget());
        if (!f)
            return;
        acilan = f->findChild<QLineEdit *>(QStringLiteral("edtCariKod"))->text();
        f->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
    });
    liste.grdUListesiViewDblClick();
    // Row 0 is the dealer's, so the form opened for that account.
    QCOMPARE(acilan, cari);
}

QTEST_MAIN(tst_Tahsilat)
#include "tst_tahsilat.moc"
