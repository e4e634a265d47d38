// The search page's side panel, currency panel and the column settings window on a demo
// database: the current row's prices and discounts, F12, the note's copy protection, the rates
// of TB_DOVIZ and the layout record written back and applied.

#include "app/sessionwiring.h"
#include "catalogue/aramakolonlari.h"
#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/dovizpaneli.h"
#include "catalogue/iskontopaneli.h"
#include "catalogue/kolonayar.h"
#include "catalogue/lejant.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The dealer account that every test opens in init; flag and setFlag read and write the
// tb_carisabit row with this code.
const QString dealerCode = QStringLiteral("120.34.001");

// Turns UTF-8 literals into QString, so captions and field names with Turkish letters compare
// correctly.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// The demo database object is built once in initTestCase, while a dealer session is opened in init
// and closed in cleanup for every test, so each test starts from a freshly opened window.
class tst_IskontoPaneli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void panelShowsTheCurrentRow();
    void captionsFromSettings();
    void startsBySetting_data();
    void startsBySetting();
    void layoutHidesDiscountFields();
    void legend_data();
    void legend();
    void f12Toggles();
    void noteCopyIsBlockedOnlyInTheNote();
    void currencyRates_data();
    void currencyRates();
    void columnSettingsSaveAndReload();
    void columnSettingsCancelWritesNothing();
    void columnSettingsRepresentative();
    void gridMenuOffersColumnSettings();
    void columnSettingsWithoutRecord();

private:
    // Fetched through the session's window on each call, so it always refers to the page of the
    // session opened for the current test.
    TAramaSayfasi &page() { return aramaSayfasi(m_oturum->window()); }
    TIskontoPaneli *panel() { return page().iskontoPaneli(); }
    void showRows(const QList<QVariantMap> &rows);
    // The column name is spliced in with arg because a column cannot be a bound parameter; the
    // dealer code is bound as :K, and the first column of the first row is read as an int.
    int flag(const QString &name)
    {
        return m_oturum->db()
            .query(QStringLiteral("SELECT %1 FROM tb_carisabit WHERE cari_kod = :K").arg(name),
                   {{QStringLiteral("K"), dealerCode}})
            .value(0, 0)
            .toInt();
    }
    // The write counterpart of flag: the column name goes in through arg and both the value and
    // the code are bound.
    void setFlag(const QString &name, int value)
    {
        m_oturum->db().execute(
            QStringLiteral("UPDATE tb_carisabit SET %1 = :V WHERE cari_kod = :K").arg(name),
            {{QStringLiteral("V"), value}, {QStringLiteral("K"), dealerCode}});
    }
    // Finds the grid column by its object name and reports its visible flag, which
    // UrunKolonDuzeniUygula sets from the kl_ flags.
    bool columnShown(const QString &name)
    {
        GridModel *model = page().model();
        return model->column(model->columnIndex(name)).visible;
    }

    std::unique_ptr<DemoOturumu> m_oturum;
    // Made in init and released first in cleanup, before the session is closed, so it lives
    // exactly as long as each test.
    std::unique_ptr<RecordingPresenter> m_quiet;
};

void tst_IskontoPaneli::initTestCase()
{
    // Created once and reused by every test; only the sessions on it are opened and closed per
    // test.
    m_oturum = std::make_unique<DemoOturumu>(10);
}

void tst_IskontoPaneli::init()
{
    SessionFeatures features;
    QString error;
    // Opens as the dealer on terminal 1 with default features; on failure error holds the reason
    // and QVERIFY2 prints it.
    QVERIFY2(m_oturum->bayiOlarakAc(dealerCode, 1, &error, features), qPrintable(error));
    m_quiet = std::make_unique<RecordingPresenter>();
}

void tst_IskontoPaneli::cleanup()
{
    // The presenter goes before the session closes, in the reverse order from init.
    m_quiet.reset();
    m_oturum->kapat();
}

// The column names come from the first row's keys. QVariantMap keeps its keys sorted and values()
// returns them in that same order, so each row's values line up with the fields only when every
// row has the same keys. The list must not be empty.
void tst_IskontoPaneli::showRows(const QList<QVariantMap> &rows)
{
    QStringList fields = rows.first().keys();
    db::ResultSet result(fields);
    for (const QVariantMap &row : rows)
        result.appendRow(row.values());
    page().grid()->setResultSet(result);
}

void tst_IskontoPaneli::panelShowsTheCurrentRow()
{
    // INSERT OR REPLACE keeps a rerun from failing on the stock code; the panel's note is looked
    // up by the current row's stock code.
    m_oturum->erp().execute(QStringLiteral("INSERT OR REPLACE INTO TBLSTOKBIL (STOK_KODU, BILGI) "
                                           "VALUES ('FLT-100', 'Uzun not birinci'), "
                                           "('FLT-200', 'Uzun not ikinci')"));
    const QVariantMap first = {{s("stok_kodu"), s("FLT-100")},
                               {s("LISTE_FIAT"), 1000.0},
                               {s("oran1"), 40},
                               {s("oran2"), 10},
                               {s("oran3"), 0},
                               {s("oran4"), 0},
                               {s("ORAN5"), 5},
                               {s("ORAN6"), 0},
                               {s("ORAN7"), 2.5},
                               {s("netmaliyet"), 500.27},
                               {s("KDVNETMALIYET"), 600.32},
                               {s("sizin_fiat"), 1234.5}};
    // The second row copies the first and changes only the fields that are checked after the
    // current row moves.
    QVariantMap second = first;
    second[s("stok_kodu")] = s("FLT-200");
    second[s("LISTE_FIAT")] = 20.0;
    second[s("oran1")] = 0;
    second[s("ORAN7")] = 0;
    second[s("netmaliyet")] = 17.1;
    showRows({first, second});

    m_oturum->window().action(QStringLiteral("ackIskonto"))->trigger();
    // Making row 0 current is what fills the panel; nothing is shown until a current index exists.
    page().grid()->setCurrentIndex(page().model()->index(0, 0));
    // Numbers use a dot between thousands and a comma before two decimals: 1000.0 becomes
    // "1.000,00", and 1234.5 becomes "1.234,50".
    QCOMPARE(panel()->deger(s("lblListeFiyati")), s("1.000,00"));
    QCOMPARE(panel()->deger(s("lblIsk1")), s("40,00"));
    QCOMPARE(panel()->deger(s("lblIsk5")), s("5,00"));
    // ORAN7 is 2.5, which is shown as "2,50"; integer rates such as 40 also get two decimals,
    // "40,00".
    QCOMPARE(panel()->deger(s("lblIsk7")), s("2,50"));
    QCOMPARE(panel()->deger(s("lblNetMaliyet")), s("500,27"));
    QCOMPARE(panel()->deger(s("lblKdvliNetMaliyet")), s("600,32"));
    QCOMPARE(panel()->deger(s("lblSizinFiat")), s("1.234,50"));
    QCOMPARE(panel()->notMetni(), s("Uzun not birinci"));

    // The panel follows the current row.
    page().grid()->setCurrentIndex(page().model()->index(1, 0));
    QCOMPARE(panel()->deger(s("lblListeFiyati")), s("20,00"));
    QCOMPARE(panel()->deger(s("lblIsk1")), s("0,00"));
    QCOMPARE(panel()->deger(s("lblNetMaliyet")), s("17,10"));
    QCOMPARE(panel()->notMetni(), s("Uzun not ikinci"));
}

void tst_IskontoPaneli::captionsFromSettings()
{
    // The captions are changed in the window's properties and only take effect once
    // UrunKolonDuzeniUygula applies the layout.
    TProperties &p = m_oturum->window().properties();
    p.IskKolon1 = s("Genel 1");
    p.IskKolon4 = s("Satır 1");
    p.IskKolon7 = s("Ek");
    UrunKolonDuzeniUygula(m_oturum->window());
    QCOMPARE(panel()->baslik(1), s("Genel 1"));
    QCOMPARE(panel()->baslik(4), s("Satır 1"));
    QCOMPARE(panel()->baslik(7), s("Ek"));
    // Caption 2 is not set by the test, so it is compared with whatever the properties already
    // hold rather than with a literal.
    QCOMPARE(panel()->baslik(2), p.IskKolon2);
}

void tst_IskontoPaneli::startsBySetting_data()
{
    QTest::addColumn<bool>("fiyatSekmesi");
    QTest::newRow("E") << true;
    QTest::newRow("H") << false;
}

// The settings decide the panel before or after the search page is built.
void tst_IskontoPaneli::startsBySetting()
{
    // Setting the panel both on and off in one run shows that it follows the setting in each
    // direction, whatever state it started in.
    QFETCH(bool, fiyatSekmesi);
    m_oturum->window().setGorunur(s("pnlIskonto"), fiyatSekmesi);
    QCOMPARE(panel()->isVisibleTo(&page()), fiyatSekmesi);
    m_oturum->window().setGorunur(s("pnlIskonto"), !fiyatSekmesi);
    QCOMPARE(panel()->isVisibleTo(&page()), !fiyatSekmesi);
}

void tst_IskontoPaneli::layoutHidesDiscountFields()
{
    // All seven flags are set to 1, then 4 and 6 to 0 and 5 to 2. The result shows 1, 2, 3 and 7
    // and hides 4, 5 and 6, so a value of 2 hides a field just as 0 does.
    for (int i = 1; i <= 7; ++i)
        setFlag(QStringLiteral("kl_isk%1").arg(i), 1);
    setFlag(s("kl_isk4"), 0);
    setFlag(s("kl_isk5"), 2);
    setFlag(s("kl_isk6"), 0);
    UrunKolonDuzeniUygula(m_oturum->window());
    // isVisibleTo(panel()) judges visibility relative to the panel, so the check works without the
    // window being shown.
    auto shown = [this](int i) {
        return panel()
            ->findChild<QLabel *>(QStringLiteral("lblIsk%1").arg(i))
            ->isVisibleTo(panel());
    };
    QVERIFY(shown(1) && shown(2) && shown(3) && shown(7));
    QVERIFY(!shown(4) && !shown(5) && !shown(6));
    // With flag 2, the caption label of field 5 is hidden as well as its value label.
    QVERIFY(!panel()->findChild<QLabel *>(s("lblIskBaslik5"))->isVisibleTo(panel()));
}

void tst_IskontoPaneli::legend_data()
{
    QTest::addColumn<bool>("muadilVarYok");
    QTest::addColumn<QString>("araBasligi");
    QTest::addColumn<QStringList>("muadilHints");

    // With muadilVarYok false, the legend has one "Muadili var" entry with a single hint; with
    // true, it has two entries whose hints name the out-of-stock and in-stock cases, in that
    // order.
    QTest::newRow("one equivalents entry")
        << false << s("Arayınız..") << QStringList{s("Muadili var")};
    QTest::newRow("by stock") << true << s("2 Güne Tedarik")
                              << QStringList{s("Muadili var Stokta mevcut değil"),
                                             s("Muadili var Stokta mevcut")};
}

void tst_IskontoPaneli::legend()
{
    QFETCH(bool, muadilVarYok);
    QFETCH(QString, araBasligi);
    QFETCH(QStringList, muadilHints);

    UrunGridAyarlari ayarlar;
    ayarlar.muadilVarYok = muadilVarYok;
    ayarlar.araBasligi = araBasligi;
    TLejant lejant;
    const QColor campaign(10, 200, 30);
    lejant.kur(ayarlar, campaign);

    QStringList texts;
    QStringList hints;
    // Empty labels are skipped. Hints are gathered only from "Muadili var" labels, in findChildren
    // order, which the expected list relies on.
    for (const QLabel *label : lejant.findChildren<QLabel *>()) {
        if (label->text().isEmpty())
            continue;
        texts << label->text();
        if (label->text() == s("Muadili var"))
            hints << label->toolTip();
    }
    // These entries are expected in both data rows, whatever the settings.
    for (const char *text : {"Tamamlayıcısı var", "Tedarik Sürecinde", "Kritik Miktar", "Stok Yok",
                             "Stok Var", "Sipariş İle", "Kampanyalı ürünler"})
        QVERIFY2(texts.contains(s(text)), text);
    QVERIFY(texts.contains(araBasligi));
    QCOMPARE(hints, muadilHints);
    auto *kampanya = lejant.findChild<QLabel *>(s("lblLejantKampanya"));
    // The campaign colour must sit in the Window role and autoFillBackground must be on, otherwise
    // the label would not paint its background.
    QCOMPARE(kampanya->palette().color(QPalette::Window), campaign);
    QVERIFY(kampanya->autoFillBackground());
}

void tst_IskontoPaneli::f12Toggles()
{
    m_oturum->window().show();
    QAction *f12 = m_oturum->window().action(QStringLiteral("ackIskonto"));
    QVERIFY(f12);
    QVERIFY(f12->shortcuts().contains(QKeySequence(Qt::Key_F12)));
    // The starting state is read rather than assumed, since the settings decide whether the panel
    // starts open.
    const bool start = panel()->isVisibleTo(&page());
    f12->trigger();
    QCOMPARE(panel()->isVisibleTo(&page()), !start);
    f12->trigger();
    QCOMPARE(panel()->isVisibleTo(&page()), start);
}

void tst_IskontoPaneli::noteCopyIsBlockedOnlyInTheNote()
{
    m_oturum->window().show();
    // The note only matters while the panel is visible, so F12 is pressed only if the panel is
    // hidden.
    if (!panel()->isVisibleTo(&page()))
        m_oturum->window().action(QStringLiteral("ackIskonto"))->trigger();
    auto *memo = panel()->findChild<QPlainTextEdit *>(QStringLiteral("memStokBilgi"));
    QVERIFY(memo);
    memo->setPlainText(s("Gizli uzun not"));

    // Copied elsewhere first: a line edit's Ctrl+C reaches the clipboard.
    QLineEdit elsewhere(s("başka yerden"));
    elsewhere.selectAll();
    QTest::keyClick(&elsewhere, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), s("başka yerden"));

    memo->selectAll();
    QVERIFY(memo->textCursor().hasSelection());
    // Both copy shortcuts are tried on a full selection; the clipboard must still hold the line
    // edit's text.
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), s("başka yerden"));
}

void tst_IskontoPaneli::currencyRates_data()
{
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("euroId");
    QTest::addColumn<int>("dolarId");
    QTest::addColumn<QString>("euro");
    QTest::addColumn<QString>("dolar");

    // Rates are shown with four decimals: EUR 35.45671 becomes "35,4567" and GBP 11 becomes
    // "11,0000". An ID with no row gives ",0000", and a hidden panel gives empty texts for both
    // rates.
    QTest::newRow("default ids") << true << 2 << 1 << "35,4567"
                                 << "32,1000";
    QTest::newRow("other ids") << true << 7 << 2 << "11,0000"
                               << "35,4567";
    QTest::newRow("id without a row") << true << 99 << 1 << ",0000"
                                      << "32,1000";
    QTest::newRow("hidden") << false << 2 << 1 << ""
                            << "";
}

void tst_IskontoPaneli::currencyRates()
{
    QFETCH(bool, visible);
    QFETCH(int, euroId);
    QFETCH(int, dolarId);
    QFETCH(QString, euro);
    QFETCH(QString, dolar);

    // The table is emptied and refilled for every row of data, so each case sees the same three
    // rates.
    m_oturum->db().execute(QStringLiteral("DELETE FROM TB_DOVIZ"));
    m_oturum->db().execute(
        QStringLiteral("INSERT INTO TB_DOVIZ (DOVIZ_ID, DOVIZ_ADI, DOVIZ_DEGER) VALUES "
                       "(1, 'USD', 32.1), (2, 'EUR', 35.45671), (7, 'GBP', 11)"));
    TProperties &p = m_oturum->window().properties();
    p.DovizVisible = visible;
    p.EuroID = euroId;
    p.DolarID = dolarId;
    // Reads DovizVisible, EuroID and DolarID from the properties set just above, and refreshes the
    // panel from TB_DOVIZ.
    DovizPaneliGuncelle(m_oturum->window());
    TDovizPaneli *doviz = page().dovizPaneli();
    QCOMPARE(doviz->isVisibleTo(&page()), visible);
    QCOMPARE(doviz->euro(), euro);
    QCOMPARE(doviz->dolar(), dolar);
}

void tst_IskontoPaneli::columnSettingsSaveAndReload()
{
    // The starting flags: brand shown, vehicle hidden, discount 2 withdrawn with 2, and the
    // supplier field set to 1.
    setFlag(s("kl_marka"), 1);
    setFlag(s("kl_arac"), 0);
    setFlag(s("kl_isk2"), 2);
    setFlag(s("kl_TedarikciDurum"), 1);
    UrunKolonDuzeniUygula(m_oturum->window());
    QVERIFY(columnShown(s("grdAramaViewMarka")));
    QVERIFY(!columnShown(s("grdAramaViewArac")));

    // The seven captions label the discount boxes in order, so kl_isk3 is shown as "C".
    TfrmKolonAyar ayar(m_oturum->dataModule().dbSirket(), *m_oturum->session().ProgramUser,
                       {s("A"), s("B"), s("C"), s("D"), s("E"), s("F"), s("G")});
    // Saving emits kaydedildi, and this slot applies the layout again, which is what makes the
    // grid reflect the new record below.
    QObject::connect(&ayar, &TfrmKolonAyar::kaydedildi, &m_oturum->window(),
                     [this] { UrunKolonDuzeniUygula(m_oturum->window()); });
    QVERIFY(ayar.kutu(s("kl_marka"))->isChecked());
    QVERIFY(!ayar.kutu(s("kl_arac"))->isChecked());
    // The withdrawn item is not offered; the supplier stock has no row at all.
    QVERIFY(!ayar.kutu(s("kl_isk2"))->isVisibleTo(&ayar));
    QVERIFY(!ayar.kutu(s("kl_TedarikciDurum")));
    QCOMPARE(ayar.kutu(s("kl_isk3"))->text(), s("C"));

    // Two boxes are flipped and the caption and multiplier are set before Save writes them into
    // the dealer's row.
    ayar.kutu(s("kl_marka"))->setChecked(false);
    ayar.kutu(s("kl_arac"))->setChecked(true);
    ayar.baslikKutusu()->setText(s("BAYİ FİYATI"));
    ayar.carpanKutusu()->setValue(1.25);
    QTest::mouseClick(ayar.findChild<QPushButton *>(s("btnKaydet")), Qt::LeftButton);

    QCOMPARE(flag(s("kl_marka")), 0);
    QCOMPARE(flag(s("kl_arac")), 1);
    // Fields without a visible box keep their stored values: kl_isk2 stays 2 and kl_TedarikciDurum
    // stays 1.
    QCOMPARE(flag(s("kl_isk2")), 2);
    QCOMPARE(flag(s("kl_TedarikciDurum")), 1);
    const db::ResultSet rec =
        m_oturum->db().query(s("SELECT kl_baslik, kl_carpan FROM tb_carisabit WHERE cari_kod = :K"),
                             {{s("K"), dealerCode}});
    QCOMPARE(rec.value(0, 0).toString(), s("BAYİ FİYATI"));
    QCOMPARE(rec.value(0, 1).toDouble(), 1.25);

    // Read again after the save.
    QVERIFY(!columnShown(s("grdAramaViewMarka")));
    QVERIFY(columnShown(s("grdAramaViewArac")));
    QVERIFY(!columnShown(s("grdAramaViewIsk2")));
    GridModel *model = page().model();
    // The saved kl_baslik becomes the caption of the SizinFiat column once the layout is applied
    // again.
    QCOMPARE(model->column(model->columnIndex(s("grdAramaViewSizinFiat"))).caption,
             s("BAYİ FİYATI"));
}

void tst_IskontoPaneli::columnSettingsCancelWritesNothing()
{
    setFlag(s("kl_marka"), 1);
    // An empty caption list is enough here, because only the brand box is used.
    TfrmKolonAyar ayar(m_oturum->dataModule().dbSirket(), *m_oturum->session().ProgramUser, {});
    ayar.kutu(s("kl_marka"))->setChecked(false);
    QTest::mouseClick(ayar.findChild<QPushButton *>(s("btnIptal")), Qt::LeftButton);
    // Cancel closes the dialog as Rejected, and the flag changed in the box is never written.
    QCOMPARE(ayar.result(), int(QDialog::Rejected));
    QCOMPARE(flag(s("kl_marka")), 1);
}

// When the user is a representative, the dialog reads and writes that representative's tb_plasiyer
// row instead of the dealer's tb_carisabit row.
void tst_IskontoPaneli::columnSettingsRepresentative()
{
    const QString rep = s("PLS-TEST");
    m_oturum->db().execute(
        s("INSERT OR REPLACE INTO tb_plasiyer (plasiyer_giris_kodu, PLASIYER_KODU, "
          "kl_rafkodu, kl_marka) VALUES (:K, '77', 0, 1)"),
        {{s("K"), rep}});
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = rep;
    // The dealer's shelf flag is read beforehand, so the last check shows that the dealer row was
    // left alone.
    const int dealerShelf = flag(s("kl_rafkodu"));

    TfrmKolonAyar ayar(m_oturum->dataModule().dbSirket(), user, {});
    // The box starts unchecked from the representative's kl_rafkodu of 0, not from the dealer's
    // value.
    QVERIFY(!ayar.kutu(s("kl_rafkodu"))->isChecked());
    ayar.kutu(s("kl_rafkodu"))->setChecked(true);
    QVERIFY(ayar.Kaydet());
    const db::ResultSet rec = m_oturum->db().query(
        s("SELECT kl_rafkodu, kl_marka FROM tb_plasiyer WHERE plasiyer_giris_kodu = :K"),
        {{s("K"), rep}});
    QCOMPARE(rec.value(0, 0).toInt(), 1);
    // kl_marka was 1 in the inserted row and stays 1 after the save.
    QCOMPARE(rec.value(0, 1).toInt(), 1);
    QCOMPARE(flag(s("kl_rafkodu")), dealerShelf);
}

void tst_IskontoPaneli::gridMenuOffersColumnSettings()
{
    QStringList entries;
    for (const QAction *action : page().grid()->contextMenu()->actions())
        entries << action->text();
    // All entries are joined with '|' in the failure message, so a missing entry shows what the
    // menu did offer.
    QVERIFY2(entries.contains(s("Alan Ayarları")), qPrintable(entries.join(u'|')));
}

// A code with a quote is only a value; no record, nothing written and the user is told.
void tst_IskontoPaneli::columnSettingsWithoutRecord()
{
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // This code matches no tb_carisabit row, so the dialog has no record to load or save.
    user.CariKodu = s("X' OR '1'='1");
    // The number of rows with kl_resim = 1 before the save; it must be the same after.
    const int before = m_oturum->db()
                           .query(s("SELECT COUNT(*) FROM tb_carisabit WHERE kl_resim = 1"))
                           .value(0, 0)
                           .toInt();
    TfrmKolonAyar ayar(m_oturum->dataModule().dbSirket(), user, {});
    QVERIFY(!ayar.kutu(s("kl_resim"))->isChecked());
    ayar.kutu(s("kl_resim"))->setChecked(true);
    // Created just before Kaydet, so the one message counted is the one produced by the failed
    // save.
    RecordingPresenter messages;
    QVERIFY(!ayar.Kaydet());
    QCOMPARE(messages.messages().size(), 1);
    QCOMPARE(m_oturum->db()
                 .query(s("SELECT COUNT(*) FROM tb_carisabit WHERE kl_resim = 1"))
                 .value(0, 0)
                 .toInt(),
             before);
}

// QTEST_MAIN creates a QApplication, which the widgets and the clipboard in these tests require.
QTEST_MAIN(tst_IskontoPaneli)
#include "tst_iskontopaneli.moc"
