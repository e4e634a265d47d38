// The due-date calculator: the day count and the rounding, and the real window's entries, base
// date change, deletions and clearing.

#include "finance/vade.h"
#include "finance/vadehesabi.h"
#include "platform/ui/girisalanlari.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The window as a picture, when ORVENDO_EKRAN names a folder (screenshots under Xvfb).
void ekranGoruntusu(QWidget *window, const QString &name)
{
    // An unset or empty variable means no picture is saved.
    const QString folder = qEnvironmentVariable("ORVENDO_EKRAN");
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace

// init() builds, shows and activates a fresh TFrmVade for each test, and cleanup() destroys it, so
// rows, totals and the entry counter never carry over.
class tst_Vade : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rounding_data();
    void rounding();
    void dayCount_data();
    void dayCount();

    void example();
    void halvesToEven_data();
    void halvesToEven();
    void negativeDays();
    void enterAddsEntry();
    void zeroAmountIsNotAdded();
    void baseDateChangeRecalculatesEveryRow();
    void middleDeletionRecalculatesEveryRow();
    void deletingOnEmptyListDoesNothing();
    void clearKeepsNumbering();
    void menuHasOnlyDelete();

private:
    void giris(const QDate &vade, double tutar);
    void baz(const QDate &date);
    QVariant hucre(int row, const char *field) const;
    QString sonuc(const char *name) const;

    std::unique_ptr<TFrmVade> m_vade;
};

void tst_Vade::init()
{
    m_vade = std::make_unique<TFrmVade>();
    m_vade->show();
    // Locking the base date and adding rows both happen when focus leaves a box, and focus changes
    // need an active window. qWaitForWindowActive fails the test if the window never becomes
    // active.
    QApplication::setActiveWindow(m_vade.get());
    QVERIFY(QTest::qWaitForWindowActive(m_vade.get()));
}

void tst_Vade::cleanup()
{
    m_vade.reset();
}

void tst_Vade::baz(const QDate &date)
{
    // The box is disabled after the first entry. Focus goes to it before the date is set, so
    // leaving it later counts as leaving the base date.
    auto *dtBAZ = m_vade->findChild<TarihKutusu *>(QStringLiteral("dtBAZ"));
    QVERIFY(dtBAZ->isEnabled());
    dtBAZ->setFocus();
    dtBAZ->setDate(date);
}

// Due date and amount typed, then the amount box is left for another control.
void tst_Vade::giris(const QDate &vade, double tutar)
{
    // Focus moves to the amount box, then away to cxButton1. Leaving the amount box is what adds
    // the row; without that last setFocus nothing would be added.
    auto *dtVade = m_vade->findChild<TarihKutusu *>(QStringLiteral("dtVade"));
    auto *numTutar = m_vade->findChild<TutarKutusu *>(QStringLiteral("numTutar"));
    dtVade->setFocus();
    dtVade->setDate(vade);
    numTutar->setFocus();
    QTRY_VERIFY(numTutar->hasFocus());
    numTutar->setValue(tutar);
    m_vade->findChild<QPushButton *>(QStringLiteral("cxButton1"))->setFocus();
}

QVariant tst_Vade::hucre(int row, const char *field) const
{
    // Reads one row of the grid model by field name.
    return m_vade->grdVadeView()->gridModel()->value(row, QLatin1String(field));
}

QString tst_Vade::sonuc(const char *name) const
{
    return m_vade->findChild<QLineEdit *>(QLatin1String(name))->text();
}

void tst_Vade::rounding_data()
{
    QTest::addColumn<double>("deger");
    QTest::addColumn<long long>("sonuc");
    // yuvarlaCift rounds exact halves to the even neighbour, for negative values too: -2.5 gives
    // -2 and -3.5 gives -4.
    QTest::newRow("52.5 to even 52") << 52.5 << 52LL;
    QTest::newRow("15.5 to even 16") << 15.5 << 16LL;
    QTest::newRow("16.5 to even 16") << 16.5 << 16LL;
    QTest::newRow("-2.5 to even -2") << -2.5 << -2LL;
    QTest::newRow("-3.5 to even -4") << -3.5 << -4LL;
    QTest::newRow("below a half") << 7.49 << 7LL;
    QTest::newRow("above a half") << -7.51 << -8LL;
    // Values a few units off the last binary digit of a half are still treated as halves:
    // 15.499999999999998 gives 16 and 16.500000000000004 gives 16.
    QTest::newRow("binary noise of 15.5") << 15.499999999999998 << 16LL;
    QTest::newRow("binary noise of 16.5") << 16.500000000000004 << 16LL;
}

void tst_Vade::rounding()
{
    QFETCH(double, deger);
    QFETCH(long long, sonuc);
    QCOMPARE(yuvarlaCift(deger), sonuc);
}

void tst_Vade::dayCount_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<int>("gun");
    const QDateTime b(QDate(2023, 1, 1), QTime(0, 0));
    QTest::newRow("30 days") << b << QDateTime(QDate(2023, 1, 31), QTime(0, 0)) << 30;
    // tamGun counts whole days and drops the rest toward zero. 29 days and 14 hours forward give
    // 29, the same span backward gives -29, and 23 hours give 0.
    QTest::newRow("part of a day forward") << b << QDateTime(QDate(2023, 1, 30), QTime(14, 0))
                                           << 29;
    QTest::newRow("part of a day back") << b << QDateTime(QDate(2022, 12, 2), QTime(10, 0))
                                        << -29;
    QTest::newRow("same day later") << b << QDateTime(QDate(2023, 1, 1), QTime(23, 0)) << 0;
    // Counts 2 from midnight to midnight even where a local clock change makes the span differ
    // from 48 hours.
    QTest::newRow("across summer time") << QDateTime(QDate(2023, 3, 25), QTime(0, 0))
                                        << QDateTime(QDate(2023, 3, 27), QTime(0, 0)) << 2;
}

void tst_Vade::dayCount()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(int, gun);
    QCOMPARE(tamGun(from, to), gun);
}

void tst_Vade::example()
{
    baz(QDate(2023, 1, 1));
    giris(QDate(2023, 1, 31), 100);
    // 2023-01-01 to 2023-01-31 is 30 days.
    QCOMPARE(hucre(0, "VD_GUN").toInt(), 30);
    QCOMPARE(hucre(0, "VD_ORTVADE").toDate(), QDate(2023, 1, 31));
    giris(QDate(2023, 3, 2), 300);

    QCOMPARE(m_vade->grdVadeView()->gridModel()->rowCount(), 2);
    // Second row: the total is 100 + 300 = 400. The average is (30 × 100 + 60 × 300) / 400 = 52.5,
    // which rounds to 52, and 2023-01-01 plus 52 days is 2023-02-22.
    QCOMPARE(hucre(1, "INC_KEYNO").toInt(), 2);
    QCOMPARE(hucre(1, "VD_TOPLAM").toDouble(), 400.0);
    QCOMPARE(hucre(1, "VD_GUN").toInt(), 52);
    QCOMPARE(hucre(1, "VD_ORTVADE").toDate(), QDate(2023, 2, 22));
    // The results use the Turkish format: a decimal comma and a dd.MM.yyyy date.
    QCOMPARE(sonuc("numToplam"), QStringLiteral("400,00"));
    QCOMPARE(sonuc("numOrtGun"), QStringLiteral("52"));
    QCOMPARE(sonuc("dtOrtVade"), QStringLiteral("22.02.2023"));
    // After an entry the base date is locked and the entry boxes start again.
    QVERIFY(!m_vade->findChild<TarihKutusu *>(QStringLiteral("dtBAZ"))->isEnabled());
    QCOMPARE(m_vade->findChild<TarihKutusu *>(QStringLiteral("dtVade"))->date(),
             QDate::currentDate());
    QCOMPARE(m_vade->findChild<TutarKutusu *>(QStringLiteral("numTutar"))->value(), 0.0);
    QTRY_VERIFY(m_vade->findChild<TarihKutusu *>(QStringLiteral("dtVade"))->hasFocus());
    ekranGoruntusu(m_vade.get(), QStringLiteral("TFrmVade"));
}

void tst_Vade::halvesToEven_data()
{
    QTest::addColumn<int>("ilk");
    QTest::addColumn<int>("ortGun");
    // Two amounts of 250, one day apart: (15 + 16) / 2 = 15.5 gives 16, and (16 + 17) / 2 = 16.5
    // also gives 16.
    QTest::newRow("15.5 shown as 16") << 15 << 16;
    QTest::newRow("16.5 shown as 16") << 16 << 16;
}

void tst_Vade::halvesToEven()
{
    QFETCH(int, ilk);
    QFETCH(int, ortGun);
    const QDate b(2023, 6, 1);
    baz(b);
    giris(b.addDays(ilk), 250);
    giris(b.addDays(ilk + 1), 250);
    QCOMPARE(sonuc("numOrtGun"), QString::number(ortGun));
    QCOMPARE(sonuc("dtOrtVade"), b.addDays(ortGun).toString(QStringLiteral("dd.MM.yyyy")));
}

void tst_Vade::negativeDays()
{
    baz(QDate(2023, 1, 10));
    // A due date before the base date gives -9 days, and the average date falls back to that due
    // date.
    giris(QDate(2023, 1, 1), 100);
    QCOMPARE(hucre(0, "VD_GUN").toInt(), -9);
    QCOMPARE(sonuc("numOrtGun"), QStringLiteral("-9"));
    QCOMPARE(sonuc("dtOrtVade"), QStringLiteral("01.01.2023"));
}

void tst_Vade::enterAddsEntry()
{
    baz(QDate(2023, 1, 1));
    auto *dtVade = m_vade->findChild<TarihKutusu *>(QStringLiteral("dtVade"));
    auto *numTutar = m_vade->findChild<TutarKutusu *>(QStringLiteral("numTutar"));
    // Enter moves from the due date to the amount, and from the amount on, which adds.
    dtVade->setFocus();
    dtVade->setDate(QDate(2023, 1, 21));
    QTest::keyClick(dtVade, Qt::Key_Return);
    QTRY_VERIFY(numTutar->hasFocus());
    // The amount is typed with a decimal comma. 2023-01-21 minus 2023-01-01 is 20 days.
    QTest::keyClicks(numTutar, QStringLiteral("1250,5"));
    QTest::keyClick(numTutar, Qt::Key_Return);
    QCOMPARE(m_vade->grdVadeView()->gridModel()->rowCount(), 1);
    QCOMPARE(hucre(0, "VD_TUTAR").toDouble(), 1250.5);
    QCOMPARE(hucre(0, "VD_GUN").toInt(), 20);
    QVERIFY(m_vade->isVisible());
}

void tst_Vade::zeroAmountIsNotAdded()
{
    baz(QDate(2023, 1, 1));
    // Both a zero and a negative amount are left out, and the entry counter stays at 0.
    giris(QDate(2023, 2, 1), 0);
    giris(QDate(2023, 2, 1), -50);
    QCOMPARE(m_vade->grdVadeView()->gridModel()->rowCount(), 0);
    QCOMPARE(m_vade->hesap().sayac(), 0);
    // Leaving the amount box locks the base date all the same.
    QVERIFY(!m_vade->findChild<TarihKutusu *>(QStringLiteral("dtBAZ"))->isEnabled());
}

void tst_Vade::baseDateChangeRecalculatesEveryRow()
{
    baz(QDate(2023, 1, 1));
    giris(QDate(2023, 1, 31), 100);
    giris(QDate(2023, 3, 2), 300);
    // The button enables the base date box again and gives it focus. Leaving the box then
    // recalculates every row from the new base.
    m_vade->findChild<QPushButton *>(QStringLiteral("btnAdatDegistir"))->click();
    auto *dtBAZ = m_vade->findChild<TarihKutusu *>(QStringLiteral("dtBAZ"));
    QVERIFY(dtBAZ->isEnabled());
    QTRY_VERIFY(dtBAZ->hasFocus());
    dtBAZ->setDate(QDate(2023, 1, 11));
    m_vade->findChild<TarihKutusu *>(QStringLiteral("dtVade"))->setFocus();

    QVERIFY(!dtBAZ->isEnabled());
    // From the new base 2023-01-11, 2023-01-31 is 20 days and 2023-03-02 is 50 days.
    QCOMPARE(hucre(0, "VD_GUN").toInt(), 20);
    QCOMPARE(hucre(0, "VD_ORTVADE").toDate(), QDate(2023, 1, 31));
    // (20 * 100 + 50 * 300) / 400 = 42.5 -> 42
    QCOMPARE(hucre(1, "VD_GUN").toInt(), 42);
    QCOMPARE(hucre(1, "VD_ORTVADE").toDate(), QDate(2023, 2, 22));
    QCOMPARE(sonuc("numOrtGun"), QStringLiteral("42"));
    // Leaving the base date again without the button changes nothing.
    giris(QDate(2023, 1, 11), 100);
    QCOMPARE(hucre(2, "VD_GUN").toInt(), 34); // (2000 + 15000 + 0) / 500
}

void tst_Vade::middleDeletionRecalculatesEveryRow()
{
    baz(QDate(2023, 1, 1));
    giris(QDate(2023, 1, 11), 100);
    giris(QDate(2023, 1, 21), 100);
    giris(QDate(2023, 2, 10), 200);
    DataGrid *grid = m_vade->grdVadeView();
    // Selects the middle row, then triggers the "SatrSil1" delete action.
    grid->setCurrentIndex(grid->gridModel()->index(1, 0));
    m_vade->findChild<QAction *>(QStringLiteral("SatrSil1"))->trigger();

    QCOMPARE(grid->gridModel()->rowCount(), 2);
    // Row numbers are kept (1 and 3), while the totals are worked out again from the remaining
    // rows. 2023-01-01 plus 30 days is 2023-01-31.
    QCOMPARE(hucre(0, "INC_KEYNO").toInt(), 1);
    QCOMPARE(hucre(1, "INC_KEYNO").toInt(), 3);
    QCOMPARE(hucre(1, "VD_TOPLAM").toDouble(), 300.0);
    // (10 * 100 + 40 * 200) / 300 = 30
    QCOMPARE(hucre(1, "VD_GUN").toInt(), 30);
    QCOMPARE(hucre(1, "VD_ORTVADE").toDate(), QDate(2023, 1, 31));
    QCOMPARE(sonuc("numToplam"), QStringLiteral("300,00"));
    // The numbering goes on.
    giris(QDate(2023, 1, 1), 100);
    // The next entry is numbered 4, not 3.
    QCOMPARE(hucre(2, "INC_KEYNO").toInt(), 4);
}

void tst_Vade::deletingOnEmptyListDoesNothing()
{
    // With no rows and no current row, triggering the action does nothing.
    m_vade->findChild<QAction *>(QStringLiteral("SatrSil1"))->trigger();
    QCOMPARE(m_vade->grdVadeView()->gridModel()->rowCount(), 0);
    // The last row deleted: the results as after "Temizle".
    baz(QDate(2023, 1, 1));
    giris(QDate(2023, 1, 31), 100);
    DataGrid *grid = m_vade->grdVadeView();
    grid->setCurrentIndex(grid->gridModel()->index(0, 0));
    m_vade->SatrSil1Click();
    QCOMPARE(sonuc("numToplam"), QStringLiteral("0,00"));
    QCOMPARE(sonuc("numOrtGun"), QStringLiteral("0"));
    // With no rows left, the average date falls back to today's date.
    QCOMPARE(sonuc("dtOrtVade"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void tst_Vade::clearKeepsNumbering()
{
    baz(QDate(2023, 1, 1));
    giris(QDate(2023, 1, 31), 100);
    giris(QDate(2023, 3, 2), 300);
    // cxButton1 clears the rows and totals and enables the base date box again, but the entry
    // counter goes on, so the next entry is numbered 3.
    m_vade->findChild<QPushButton *>(QStringLiteral("cxButton1"))->click();
    QCOMPARE(m_vade->grdVadeView()->gridModel()->rowCount(), 0);
    QCOMPARE(sonuc("numToplam"), QStringLiteral("0,00"));
    auto *dtBAZ = m_vade->findChild<TarihKutusu *>(QStringLiteral("dtBAZ"));
    QVERIFY(dtBAZ->isEnabled());
    QTRY_VERIFY(dtBAZ->hasFocus());
    giris(QDate(2023, 1, 31), 100);
    QCOMPARE(hucre(0, "INC_KEYNO").toInt(), 3);
    QCOMPARE(hucre(0, "VD_TOPLAM").toDouble(), 100.0); // the totals start again
}

void tst_Vade::menuHasOnlyDelete()
{
    QStringList shown;
    // Only visible actions are counted, so hidden grid actions are ignored.
    for (const QAction *action : m_vade->grdVadeView()->contextMenu()->actions()) {
        if (action->isVisible())
            shown << action->text();
    }
    QCOMPARE(shown, QStringList{QString::fromUtf8("Satır Sil")});
}

QTEST_MAIN(tst_Vade)
#include "tst_vade.moc"
