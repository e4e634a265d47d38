// Order tracking on a real demo database and the real windows: the account's order lists with
// their lines, the approval list with its columns, refresh, alerts, opening and the lock window,
// and the two balance windows of the product list.

#include "catalogue/aramasayfasi.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/kilitislemi.h"
#include "orders/musterisiparis.h"
#include "orders/musterisipariscari.h"
#include "orders/sipariskilit.h"
#include "orders/siparislistesi.h"
#include "orders/siparisonay.h"
#include "orders/siparistakipbagla.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridfooter.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/popupmessage.h"
#include "platform/ui/recordingpresenter.h"
#include "support/hataaciklama.h"
#include "tests/errorcapture/whenmodalopens.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/kayitlises.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <stdexcept>

namespace {

// The dealer account opened in init; the demo's orders 1001 to 1009 belong to it.
const QString bayi = QStringLiteral("120.34.001");
const QString kilitliMesaji = QStringLiteral("Sipariş Kilitlenmiş işlem yapamazsınız...");
const QString sifreHatali = QStringLiteral("Girdiğiniz şifre hatalı");

// One field of every row as text, in row order. This lets lists be compared by their order
// numbers.
QStringList sutun(const GridModel &model, const QString &field)
{
    QStringList values;
    for (int r = 0; r < model.rowCount(); ++r)
        values << model.value(r, field).toString();
    return values;
}

// The desktop alert on the screen, found as the user sees it.
QWidget *ekrandakiUyari()
{
    // First visible top-level widget named "PopupMessage", or null when no alert is shown.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("PopupMessage") && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

class tst_SiparisTakip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pendingAndTransferredLists();
    void emptyOrderListRunsNoLineCall();
    void transferredOrderIntoBasket();
    void approvalListColumnsFooterAndHint();
    void lockedOrdersListedWhenUnticked();
    void openingNeedsExactlyH_data();
    void openingNeedsExactlyH();
    void openingRestoresHooksAfterError();
    void refreshAlerts_data();
    void refreshAlerts();
    void timerSwallowsErrorsButYenileReports();
    void nothingWithoutSession();
    void failedTransferShowsError();
    void lockWindowCaptionAndAction_data();
    void lockWindowCaptionAndAction();
    void lockAndUnlockThroughTheList();
    void emptyPasswordAndReasonLimit();
    void unlockLetterCaseAndStaleLists();
    void balanceWindowsFromProductList();

private:
    void ofisKullanicisi();
    void siparisOnayiGoster();
    QVariantList siparis(int siparisNo);

    // One demo session for the whole run. init opens the dealer in it before each test and cleanup
    // closes it afterwards.
    std::unique_ptr<DemoOturumu> m_oturum;
};

void tst_SiparisTakip::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true); // the check boxes are remembered per user
    m_oturum = std::make_unique<DemoOturumu>(30);
    // Every test starts from the demo's earlier orders 1001 to 1009 (those sent for the order
    // detail window go).
    db::Connection &db = m_oturum->db();
    // Snapshots taken once, before any test changes the data; init copies them back before every
    // test.
    db.execute(QStringLiteral("CREATE TEMP TABLE demo_siparis AS SELECT * FROM tb_siparis "
                              "WHERE siparis_no <= 1009"));
    db.execute(QStringLiteral("CREATE TEMP TABLE demo_siparisdetay AS SELECT * FROM "
                              "tb_siparisdetay WHERE siparis_no <= 1009"));
}

void tst_SiparisTakip::init()
{
    db::Connection &db = m_oturum->db();
    // Empties each table and refills it from its snapshot. name.mid(3) drops the "tb_" prefix, so
    // "tb_siparisdetay" is refilled from "demo_siparisdetay".
    for (const char *table : {"tb_siparis", "tb_siparisdetay"}) {
        const QString name = QLatin1String(table);
        db.execute(QStringLiteral("DELETE FROM ") + name);
        db.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM demo_%2")
                       .arg(name, name.mid(3)));
    }
    SessionFeatures features;
    features.GuncellemeAyarla = SiparisTakipBagla;
    QString error;
    // Opens the dealer account in company 1, with the order-tracking pages wired in through
    // SiparisTakipBagla.
    QVERIFY2(m_oturum->bayiOlarakAc(bayi, 1, &error, features), qPrintable(error));
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(m_oturum->window());
    // All three boxes are ticked before every test, since a test that changes one would otherwise
    // leave it changed for the next.
    for (QCheckBox *box : {onay.chkSes(), onay.chkMesaj(), onay.chkKilit()})
        box->setChecked(true);
}

void tst_SiparisTakip::cleanup()
{
    m_oturum->kapat();
}

// Turns the session's user into the office user "MERKEZ" with type 2. The approval-list tests call
// it before showing or refreshing the list.
void tst_SiparisTakip::ofisKullanicisi()
{
    TProgramUser &user = *m_oturum->session().ProgramUser;
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("MERKEZ");
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.KullaniciTipi = 2;
}

// Showing the page loads its list; several tests rely on this instead of calling Ac.
void tst_SiparisTakip::siparisOnayiGoster()
{
    m_oturum->window().showPage(QStringLiteral("tabSiparisOnay"));
}

// The lock columns of one order, as kilitli, kilit_sifre, kilit_aciklama and kilit_kullanici. Only
// the first row is taken, so the order has to exist.
QVariantList tst_SiparisTakip::siparis(int siparisNo)
{
    return m_oturum->db()
        .query(QStringLiteral("SELECT kilitli, kilit_sifre, kilit_aciklama, kilit_kullanici "
                              "FROM tb_siparis WHERE siparis_no=:N"),
               {{QStringLiteral("N"), siparisNo}})
        .row(0);
}

void tst_SiparisTakip::pendingAndTransferredLists()
{
    TfrmListeMain &window = m_oturum->window();
    // Shown: the lists load; the pending one holds waiting and failed orders, newest first.
    window.showPage(QStringLiteral("tab_bekleyensiparistakibi"));
    TSiparisListesi &bekleyen = bekleyenSiparisler(window);
    // Newest first: 1003, then 1002, then 1005.
    QCOMPARE(sutun(*bekleyen.grid()->gridModel(), QStringLiteral("siparis_no")),
             (QStringList{QStringLiteral("1003"), QStringLiteral("1002"), QStringLiteral("1005")}));
    QCOMPARE(bekleyen.grid()->gridModel()->column(3).caption, QStringLiteral("Mesaj"));

    window.showPage(QStringLiteral("tab_onaylanmissiparistakibi"));
    TSiparisListesi &aktarilan = onaylanmisSiparisler(window);
    GridModel &orders = *aktarilan.grid()->gridModel();
    QCOMPARE(sutun(orders, QStringLiteral("siparis_no")), QStringList{QStringLiteral("1001")});
    QStringList captions;
    for (const GridColumn &c : orders.columns())
        captions << c.caption;
    QCOMPARE(captions, (QStringList{"Siparis No", "Tarih", "Entegre No", "Onaylayan", "Aktaran",
                                    "Aktarım Tarihi", "Genel Toplam", "Mesaj", "Yanıt"}));
    // The transferred order carries a non-empty integration number.
    QCOMPARE(orders.value(0, QStringLiteral("entegre_no")).toString().isEmpty(), false);

    // The lines of the current order in the linked grid under it (the export writes them under
    // their order), by product name, amounts as ",0.00;-,0.00".
    QCOMPARE(aktarilan.grid()->detailGrid(), aktarilan.detayGrid());
    QCOMPARE(orders.detailCaption(), QStringLiteral("Stok Bilgileri"));
    GridModel &lines = *aktarilan.detayGrid()->gridModel();
    QCOMPARE(lines.rowCount(), 4);
    const QStringList names = sutun(lines, QStringLiteral("stok_adi"));
    QStringList sorted = names;
    // Locale-aware sort of the product names. The lines must already be in this order.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    QCOMPARE(names, sorted);
    captions.clear();
    for (const GridColumn &c : lines.columns())
        captions << c.caption;
    QCOMPARE(captions, (QStringList{"Stok Kodu", "Stok Adı", "Üretici Kodu", "Kaydeden",
                                    "Gönderen", "Miktar", "Net Fiyat", "Net Tutar",
                                    "Kdv Dahil Net Tutar "}));
    const int netTutar = lines.columnIndex(QStringLiteral("grdOnaylanmisSiparisDetayNetTutar"));
    const double amount = lines.value(0, QStringLiteral("nettutar")).toDouble();
    QVERIFY(amount > 1000 || amount < 1000); // a number
    // The cell shows the amount through the column's own display format.
    QCOMPARE(lines.displayText(0, netTutar),
             lines.displayFormat(netTutar).format(amount));
    QCOMPARE(lines.displayFormat(netTutar).pattern(), QStringLiteral(",0.00;-,0.00"));

    // The pending list's current order shows its own lines only.
    window.showPage(QStringLiteral("tab_bekleyensiparistakibi"));
    // Row 1 of the pending list (1003, 1002, 1005) is order 1002. Its line grid must then hold
    // exactly its two lines.
    bekleyen.grid()->setCurrentIndex(bekleyen.grid()->gridModel()->index(1, 0));
    const GridModel &pendingLines = *bekleyen.detayGrid()->gridModel();
    QCOMPARE(pendingLines.rowCount(), 2);
    QCOMPARE(sutun(pendingLines, QStringLiteral("siparis_no")),
             (QStringList{QStringLiteral("1002"), QStringLiteral("1002")}));
}

void tst_SiparisTakip::emptyOrderListRunsNoLineCall()
{
    TfrmListeMain &window = m_oturum->window();
    window.showPage(QStringLiteral("tab_bekleyensiparistakibi"));
    TSiparisListesi &bekleyen = bekleyenSiparisler(window);
    // Line rows shown for the current pending order before the data changes.
    const int lineRows = bekleyen.detayGrid()->gridModel()->dataRowCount();
    QVERIFY(lineRows > 0);

    // No order waits any more and the lines are gone: the order list empties, but the line
    // procedure is not run (it would have returned no rows), so the line grid keeps its rows.
    db::Connection &db = m_oturum->db();
    // Moves all the dealer's 'H' and 'X' orders, the states the pending list shows, to 'S', so the
    // pending list has nothing left to load.
    db.execute(QStringLiteral("UPDATE tb_siparis SET onaylanmis='S' WHERE cari_kodu=:C AND "
                              "onaylanmis IN ('H','X')"),
               {{QStringLiteral("C"), bayi}});
    db.execute(QStringLiteral("DELETE FROM tb_siparisdetay"));
    // Leaving the page and showing it again reloads its lists.
    window.showPage(QStringLiteral("tabSepet"));
    window.showPage(QStringLiteral("tab_bekleyensiparistakibi"));
    QCOMPARE(bekleyen.grid()->gridModel()->rowCount(), 0);
    QCOMPARE(bekleyen.detayGrid()->gridModel()->dataRowCount(), lineRows);
}

void tst_SiparisTakip::transferredOrderIntoBasket()
{
    RecordingPresenter presenter;
    // The presenter answers yes to the question whether the order's content should go into the
    // basket again.
    presenter.answer({true});
    TfrmListeMain &window = m_oturum->window();
    // With the basket emptied first, the count afterwards is only what this action added.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_sepet"));
    window.showPage(QStringLiteral("tab_onaylanmissiparistakibi"));
    TSiparisListesi &aktarilan = onaylanmisSiparisler(window);
    QAction *action = aktarilan.sepeteEkleAction();
    QVERIFY(action);
    QVERIFY(aktarilan.grid()->contextMenu()->actions().contains(action));
    QCOMPARE(action->text(), QStringLiteral("Sipariş içeriğini sepete ekle"));
    action->trigger();
    QCOMPARE(presenter.texts(),
             (QStringList{QStringLiteral("Siparişin içeriğini sepete tekrar eklensin mi?"),
                          QStringLiteral("Siparişin tüm kalemleri sepete eklendi")}));
    // Four basket rows, one for each of order 1001's four lines.
    QCOMPARE(m_oturum->db()
                 .query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE cari_kodu=:C"),
                        {{QStringLiteral("C"), bayi}})
                 .value(0, 0)
                 .toInt(),
             4);
    // The pending list offers no add-to-basket action.
    QVERIFY(!bekleyenSiparisler(window).sepeteEkleAction());
}

void tst_SiparisTakip::approvalListColumnsFooterAndHint()
{
    ofisKullanicisi();
    siparisOnayiGoster();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(m_oturum->window());
    const GridModel &model = *onay.grid()->gridModel();
    QStringList captions;
    for (const GridColumn &c : model.columns())
        captions << c.caption;
    QCOMPARE(captions, (QStringList{"Sebep", "Sipariş No", "Sevkiyat Yeri", "Sipariş Tarihi",
                                    "Bakiye Takip", "Sevk Firma", "Kilit", "Cari Kodu",
                                    "Koşul Kodu", "Plasiyer Kodu", "Muhasebe Onay", "Cari İsim",
                                    "Tutar", "Siparis Not", "İşlem Durumu"}));
    // Column 0, "Sebep", stays hidden; every other column is shown.
    QVERIFY(onay.grid()->isColumnHidden(0));
    for (int c = 1; c < model.columnCount(); ++c)
        QVERIFY(!onay.grid()->isColumnHidden(c));

    // "Kilitliler Gelmesin" is ticked: the waiting and failed orders that are not locked,
    // oldest first.
    QVERIFY(onay.chkKilit()->isChecked());
    // Five orders, the waiting and failed ones of the demo without a lock.
    QCOMPARE(sutun(model, QStringLiteral("siparis_no")),
             (QStringList{"1005", "1002", "1006", "1008", "1003"}));
    const int durum = model.columnIndex(QStringLiteral("grdSiparisOnayIslemDurumu"));
    // Row 0 is 1005, a failed order; row 1 is 1002, a waiting one.
    QCOMPARE(model.displayText(0, durum), QStringLiteral("Hata Aktarılamadı"));
    QCOMPARE(model.displayText(1, durum), QStringLiteral("Beklemede"));
    QCOMPARE(model.value(0, QStringLiteral("SUBEADI")).toString(), QStringLiteral("MERKEZ DEPO"));
    // The lock password is kept nowhere in the list.
    QCOMPARE(model.fieldIndex(QStringLiteral("kilit_sifre")), -1);

    // Footer: the count under "Sipariş No", the sum of "Tutar" as "###,##0.00".
    double total = 0;
    for (int r = 0; r < model.rowCount(); ++r)
        total += model.value(r, QStringLiteral("genel_toplam")).toDouble();
    // Two footer texts: the row count "5" and the sum of genel_toplam over the five rows, in the
    // same format the footer uses.
    QCOMPARE(onay.grid()->footer()->texts(),
             (QStringList{QStringLiteral("5"), DisplayFormat(QStringLiteral("###,##0.00"))
                                                   .format(total)}));
    QVERIFY(onay.grid()->footer()->texts().at(1).contains(QLatin1Char(',')));

    // The "Kilit" hint: the reason of an order that is not "H", nothing for an open one.
    onay.chkKilit()->click();
    QVERIFY(!onay.chkKilit()->isChecked());
    const int kilit = model.columnIndex(QStringLiteral("grdSiparisOnayKilit"));
    const int locked = int(sutun(model, QStringLiteral("siparis_no")).indexOf("1007"));
    QVERIFY(locked >= 0);
    // The hint reads "kilit_kullanici : kilit_aciklama" of order 1007.
    QCOMPARE(model.hint(locked, kilit),
             QStringLiteral("MERKEZ : Cari bakiyesi limit üstünde, tahsilat bekleniyor."));
    // A locked order's "Kilit" cell shows an icon; the open order in row 0 has neither icon nor
    // hint.
    QVERIFY(!model.data(model.index(locked, kilit), Qt::DecorationRole).isNull());
    QCOMPARE(model.hint(0, kilit), QString());
    QVERIFY(model.data(model.index(0, kilit), Qt::DecorationRole).isNull());
}

void tst_SiparisTakip::lockedOrdersListedWhenUnticked()
{
    RecordingPresenter presenter;
    ofisKullanicisi();
    siparisOnayiGoster();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(m_oturum->window());
    int opened = 0;
    // The detail window is replaced by a counter, so an opening shows up as a count.
    onay.detayAc = [&opened](int) { ++opened; };
    const GridModel &model = *onay.grid()->gridModel();
    QVERIFY(!sutun(model, QStringLiteral("siparis_no")).contains("1007"));
    onay.chkKilit()->click();
    const QStringList numbers = sutun(model, QStringLiteral("siparis_no"));
    QVERIFY(numbers.contains("1007"));
    QVERIFY(numbers.contains("1009"));
    // Seven orders: the five from before plus the locked 1007 and 1009.
    QCOMPARE(numbers.size(), 7);

    // A locked order is refused on opening.
    onay.grid()->setCurrentIndex(model.index(int(numbers.indexOf("1007")), 1));
    onay.findChild<QPushButton *>(QStringLiteral("btnSiparisAc"))->click();
    QCOMPARE(opened, 0);
    // The locked order is refused with the lock message, and the counter stays at 0.
    QCOMPARE(presenter.messages(), (QList<RecordingPresenter::Message>{{kilitliMesaji, 1}}));
}

void tst_SiparisTakip::openingNeedsExactlyH_data()
{
    QTest::addColumn<QVariant>("kilitli");
    QTest::addColumn<bool>("opens");
    // Only the exact value "H" lets an order open. "E", empty, null, a lower-case "h" and "H "
    // with a blank are all refused.
    QTest::newRow("H") << QVariant(QStringLiteral("H")) << true;
    QTest::newRow("E") << QVariant(QStringLiteral("E")) << false;
    QTest::newRow("empty") << QVariant(QStringLiteral("")) << false;
    QTest::newRow("null") << QVariant(QMetaType::fromType<QString>()) << false;
    QTest::newRow("lower-case h") << QVariant(QStringLiteral("h")) << false;
    QTest::newRow("H with a blank") << QVariant(QStringLiteral("H ")) << false;
}

void tst_SiparisTakip::openingNeedsExactlyH()
{
    QFETCH(QVariant, kilitli);
    QFETCH(bool, opens);
    RecordingPresenter presenter;
    ofisKullanicisi();
    siparisOnayiGoster();
    TfrmListeMain &window = m_oturum->window();
    // Modal hooks are on before the opening, so the test can see them switched off during the
    // detail window and switched back on afterwards.
    window.installModalHooks();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    // The list as a server could return it: one order with the given lock state.
    db::ResultSet rows({QStringLiteral("siparis_no"), QStringLiteral("kilitli"),
                        QStringLiteral("cari_kodu"), QStringLiteral("ONAYLANMIS")});
    rows.appendRow({1002, kilitli, bayi, QStringLiteral("H")});
    // Replaces the grid's rows with this one hand-made row. A reload from the database therefore
    // shows up as a different list.
    onay.grid()->setResultSet(rows);
    onay.grid()->setCurrentIndex(onay.grid()->gridModel()->index(0, 1));

    QList<int> opened;
    bool hooksDuring = true;
    // Records the opened order and the hook state while the detail runs. It then approves 1002 in
    // the database, so a list reloaded after the detail no longer holds it.
    onay.detayAc = [&](int siparisNo) {
        opened << siparisNo;
        hooksDuring = window.modalHooks();
        // Meanwhile the order is approved: the list shown afterwards no longer holds it.
        m_oturum->db().execute(
            QStringLiteral("UPDATE tb_siparis SET onaylanmis='E' WHERE siparis_no=1002"));
    };
    // A double click on the row is the opening path under test.
    emit onay.grid()->doubleClicked(onay.grid()->gridModel()->index(0, 1));
    if (opens) {
        QCOMPARE(opened, QList<int>{1002});
        QVERIFY(!hooksDuring);
        QVERIFY(window.modalHooks());
        QVERIFY(presenter.messages().isEmpty());
        // Reopened after the window closed.
        QVERIFY(!sutun(*onay.grid()->gridModel(), QStringLiteral("siparis_no")).contains("1002"));
        QVERIFY(onay.grid()->gridModel()->rowCount() > 1);
    } else {
        QVERIFY(opened.isEmpty());
        QCOMPARE(presenter.messages(), (QList<RecordingPresenter::Message>{{kilitliMesaji, 1}}));
        // A refused order runs no detail and no reload, so the hand-made row is still the only
        // one.
        QCOMPARE(onay.grid()->gridModel()->rowCount(), 1);
    }
}

void tst_SiparisTakip::openingRestoresHooksAfterError()
{
    ofisKullanicisi();
    siparisOnayiGoster();
    TfrmListeMain &window = m_oturum->window();
    window.installModalHooks();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    // The detail checks that hooks are off while it runs and then throws.
    onay.detayAc = [&window](int) {
        QVERIFY(!window.modalHooks());
        throw std::runtime_error("detail failed");
    };
    onay.grid()->setCurrentIndex(onay.grid()->gridModel()->index(1, 1));
    // SiparisAc lets the exception through, yet the hooks are back on afterwards.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, onay.SiparisAc());
    QVERIFY(window.modalHooks());
}

void tst_SiparisTakip::refreshAlerts_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("shownPage");
    QTest::addColumn<bool>("ses");
    QTest::addColumn<bool>("mesaj");
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<int>("sounds");
    QTest::addColumn<bool>("alert");
    // Alert rows: the sound and the alert come unless the app is in front with the approval list
    // shown. The "ses" and "mesaj" boxes switch the sound and the alert off separately, and with
    // nothing waiting neither comes.
    QTest::newRow("background, on the list") << false << "tabSiparisOnay" << true << true
                                             << false << 1 << true;
    QTest::newRow("in front, on the list") << true << "tabSiparisOnay" << true << true << false
                                           << 0 << false;
    QTest::newRow("in front, another page") << true << "tabArama" << true << true << false << 1
                                            << true;
    QTest::newRow("in front, another sales page") << true << "tabSevkeHazir" << true << true
                                                  << false << 1 << true;
    QTest::newRow("no sound") << false << "tabArama" << false << true << false << 0 << true;
    QTest::newRow("no message") << false << "tabArama" << true << false << false << 1 << false;
    QTest::newRow("nothing waiting") << false << "tabArama" << true << true << true << 0 << false;
}

void tst_SiparisTakip::refreshAlerts()
{
    QFETCH(bool, active);
    QFETCH(QString, shownPage);
    QFETCH(bool, ses);
    QFETCH(bool, mesaj);
    QFETCH(bool, emptyList);
    QFETCH(int, sounds);
    QFETCH(bool, alert);
    ofisKullanicisi();
    TfrmListeMain &window = m_oturum->window();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    // The program's own alert and sound: the sound is heard through its interface.
    auto *sound = new KayitliSes(&window);
    const auto cleanUp = qScopeGuard([sound] {
        if (TPopupMessage *alert = TPopupMessage::current())
            alert->close();
        delete sound;
    });
    onay.chkSes()->setChecked(ses);
    onay.chkMesaj()->setChecked(mesaj);
    window.showPage(shownPage);
    window.session().AppActive = active;
    if (emptyList)
        m_oturum->db().execute(QStringLiteral("UPDATE tb_siparis SET onaylanmis='S'"));
    // Fires the approval timer's timeout synchronously, without waiting for its interval.
    QMetaObject::invokeMethod(window.timer(QStringLiteral("tmrSiparisOnay")), "timeout",
                              Qt::DirectConnection);
    const GridModel &model = *onay.grid()->gridModel();
    QCOMPARE(sound->played, sounds);
    QWidget *shown = ekrandakiUyari();
    if (!alert) {
        QVERIFY(!shown);
        return;
    }
    // The last order of the list, and how many wait; the last row is the current one.
    QVERIFY(shown);
    const int last = model.rowCount() - 1;
    const QString text = shown->findChild<QLabel *>(QStringLiteral("lblPopupMesaj"))->text();
    // The alert text is the account code and name of the list's last order. With the demo data
    // that account is the dealer's.
    QCOMPARE(text, model.value(last, QStringLiteral("cari_kodu")).toString() + " "
                       + model.value(last, QStringLiteral("cari_isim")).toString());
    QVERIFY(text.startsWith(bayi + " "));
    QCOMPARE(shown->findChild<QLabel *>(QStringLiteral("lblPopupBaslik"))->text(),
             QStringLiteral("Uyari (5)"));
    QCOMPARE(onay.grid()->currentIndex().row(), last);

    // A click on the message opens the approval list and closes the alert.
    window.showPage(QStringLiteral("tabArama"));
    QTest::mouseClick(shown->findChild<QLabel *>(QStringLiteral("lblPopupMesaj")),
                      Qt::LeftButton);
    // The click opens the sales-support page with the approval list as its current sub-page.
    QCOMPARE(window.currentPageName(), QStringLiteral("tabSatisDestek"));
    QCOMPARE(window.pageControl(QStringLiteral("pgcSatisDestek"))->currentWidget(),
             window.page(QStringLiteral("tabSiparisOnay")));
    // Polled, since the alert is gone only after the click's events have been processed.
    QTRY_VERIFY(!ekrandakiUyari());
}

void tst_SiparisTakip::timerSwallowsErrorsButYenileReports()
{
    ofisKullanicisi();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(m_oturum->window());
    onay.Ac();
    QVERIFY(onay.grid()->gridModel()->rowCount() > 0);
    db::Connection &db = m_oturum->db();
    // Renaming the order table makes every list query fail. The guard restores the name even when
    // a check fails.
    db.execute(QStringLiteral("ALTER TABLE tb_siparis RENAME TO tb_siparis_yok"));
    const auto back = qScopeGuard([&db] {
        db.execute(QStringLiteral("ALTER TABLE tb_siparis_yok RENAME TO tb_siparis"));
    });
    // The timer path swallows the error and leaves the list empty.
    onay.tmrSiparisOnayTimer(); // swallowed; the list is closed
    QCOMPARE(onay.grid()->gridModel()->rowCount(), 0);
    // The same failure reaches the caller through Yenile.
    QVERIFY_THROWS_EXCEPTION(db::DbError, onay.Yenile());
}

void tst_SiparisTakip::nothingWithoutSession()
{
    TfrmListeMain &window = m_oturum->window();
    // With the session closed, neither refreshing nor showing any of the three pages loads a list
    // or plays a sound.
    window.session().SessionOpen = false;
    int played = 0;
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    onay.sesCal = [&played] { ++played; };
    onay.Yenile();
    window.showPage(QStringLiteral("tabSiparisOnay"));
    window.showPage(QStringLiteral("tab_bekleyensiparistakibi"));
    window.showPage(QStringLiteral("tab_onaylanmissiparistakibi"));
    QCOMPARE(onay.grid()->gridModel()->rowCount(), 0);
    QCOMPARE(played, 0);
    QCOMPARE(bekleyenSiparisler(window).grid()->gridModel()->rowCount(), 0);
    QCOMPARE(onaylanmisSiparisler(window).grid()->gridModel()->rowCount(), 0);
}

void tst_SiparisTakip::failedTransferShowsError()
{
    ofisKullanicisi();
    siparisOnayiGoster();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(m_oturum->window());
    const GridModel &model = *onay.grid()->gridModel();
    QAction *hata = onay.hataGosterAction();
    // The action's text holds two blanks, as shown.
    QCOMPARE(hata->text(), QStringLiteral("Hata  Göster"));
    // A waiting order: nothing opens.
    onay.grid()->setCurrentIndex(model.index(1, 1));
    // Emitting the menu's aboutToShow updates the action for the current row. A waiting order
    // leaves it disabled.
    emit onay.grid()->contextMenu()->aboutToShow();
    QVERIFY(!hata->isEnabled());
    // Called directly on a waiting order, HataGoster opens no window either.
    onay.HataGoster();
    QVERIFY(!QApplication::activeModalWidget());
    // The failed one: its error, and "Tekrar Dene" puts it back to waiting; the list follows.
    const int failed = int(sutun(model, QStringLiteral("siparis_no")).indexOf("1008"));
    onay.grid()->setCurrentIndex(model.index(failed, 1));
    emit onay.grid()->contextMenu()->aboutToShow();
    QVERIFY(hata->isEnabled());
    QString shown;
    // The handler reads the shown error text and presses "Tekrar Dene", which closes the window.
    whenModalOpens([&shown](QWidget *modal) {
        shown = modal->findChild<QPlainTextEdit *>(QStringLiteral("memHATAACK"))->toPlainText();
        modal->findChild<QPushButton *>(QStringLiteral("btnTekrarDene"))->click();
    });
    hata->trigger();
    QCOMPARE(shown, QStringLiteral("Cari kartta vergi numarası eksik, sipariş aktarılamadı."));
    // Looked up again, since the list is reloaded after the retry.
    const int row = int(sutun(model, QStringLiteral("siparis_no")).indexOf("1008"));
    // The retried order is back to 'H', waiting.
    QCOMPARE(model.value(row, QStringLiteral("ONAYLANMIS")).toString(), QStringLiteral("H"));
}

void tst_SiparisTakip::lockWindowCaptionAndAction_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("message");
    QTest::newRow("open") << "H" << "Sipariş Kilitle" << "E" << "Sipariş İşleme Kilitlenmiştir..";
    QTest::newRow("locked") << "E" << "Sipariş Kilit Aç" << "H" << "Sipariş Kilidi Açılmıştır..";
    // Not "H", so "Kilit Aç" as caption; not "E", so the window locks.
    QTest::newRow("empty state") << "" << "Sipariş Kilit Aç" << "E"
                                 << "Sipariş İşleme Kilitlenmiştir..";
}

void tst_SiparisTakip::lockWindowCaptionAndAction()
{
    QFETCH(QString, stored);
    QFETCH(QString, caption);
    QFETCH(QString, after);
    QFETCH(QString, message);
    RecordingPresenter presenter;
    db::Connection &db = m_oturum->db();
    // The order gets the row's stored state together with password "abc" and reason "eski sebep".
    db.execute(QStringLiteral("UPDATE tb_siparis SET kilitli=:K, kilit_sifre='abc', "
                              "kilit_aciklama='eski sebep' WHERE siparis_no=1006"),
               {{QStringLiteral("K"), stored}});
    // The window receives the user, the stored state, the order and the old reason. Its caption
    // and its action follow the state it is given.
    TfrmSiparisKilit dialog(m_oturum->dataModule().dbSirket(), QStringLiteral("MERKEZ"), stored,
                            1006, QStringLiteral("eski sebep"));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.edtSiparisNo()->text(), QStringLiteral("1006"));
    QVERIFY(dialog.edtSiparisNo()->isReadOnly());
    QCOMPARE(dialog.edtSifre()->echoMode(), QLineEdit::Password);
    QCOMPARE(dialog.memKilitSebebi()->toPlainText(), QStringLiteral("eski sebep"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
    dialog.edtSifre()->setText(QStringLiteral("abc"));
    dialog.memKilitSebebi()->setPlainText(QStringLiteral("yeni sebep"));
    // Onayla returns true on success and accepts the dialog.
    QVERIFY(dialog.Onayla());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(presenter.messages(), (QList<RecordingPresenter::Message>{{message, 0}}));
    const QVariantList row = siparis(1006);
    QCOMPARE(row.at(0).toString(), after);
    if (after == QLatin1String("E")) {
        // Locking writes the typed password, the new reason and the window's user.
        QCOMPARE(row.mid(1), (QVariantList{"abc", "yeni sebep", "MERKEZ"}));
    } else {
        // Unlocking clears the password and keeps the reason.
        QCOMPARE(row.mid(1, 2), (QVariantList{"", "eski sebep"}));
    }
}

void tst_SiparisTakip::lockAndUnlockThroughTheList()
{
    RecordingPresenter presenter;
    ofisKullanicisi();
    siparisOnayiGoster();
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(m_oturum->window());
    const GridModel &model = *onay.grid()->gridModel();
    const int row = int(sutun(model, QStringLiteral("siparis_no")).indexOf("1006"));
    onay.grid()->setCurrentIndex(model.index(row, 1));
    QString caption;
    // Fills in password "s1" and a reason, then confirms. The handler runs once the lock window
    // opens as a modal.
    whenModalOpens([&caption](QWidget *modal) {
        caption = modal->windowTitle();
        modal->findChild<QLineEdit *>(QStringLiteral("edtSifre"))->setText(QStringLiteral("s1"));
        modal->findChild<QPlainTextEdit *>(QStringLiteral("memKilitSebebi"))
            ->setPlainText(QStringLiteral("Stok sayımı"));
        modal->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
    });
    // Order 1006 is open, so the button brings up the locking caption.
    onay.findChild<QPushButton *>(QStringLiteral("btnSiparisKilit"))->click();
    QCOMPARE(caption, QStringLiteral("Sipariş Kilitle"));
    // All four lock columns are written: state "E", password "s1", reason "Stok sayımı", user
    // "MERKEZ".
    QCOMPARE(siparis(1006), (QVariantList{"E", "s1", "Stok sayımı", "MERKEZ"}));
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş İşleme Kilitlenmiştir.."));
    // Reopened: with "Kilitliler Gelmesin" the locked order has left the list.
    QVERIFY(!sutun(model, QStringLiteral("siparis_no")).contains("1006"));

    // Unticked, it is listed with its lock; the window unlocks it with the password.
    onay.chkKilit()->click();
    onay.grid()->setCurrentIndex(
        model.index(int(sutun(model, QStringLiteral("siparis_no")).indexOf("1006")), 1));
    whenModalOpens([&caption](QWidget *modal) {
        caption = modal->windowTitle();
        modal->findChild<QLineEdit *>(QStringLiteral("edtSifre"))->setText(QStringLiteral("s1"));
        modal->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
    });
    onay.KilitleAc();
    QCOMPARE(caption, QStringLiteral("Sipariş Kilit Aç"));
    // Unlocking clears the password and keeps the reason and the user.
    QCOMPARE(siparis(1006), (QVariantList{"H", "", "Stok sayımı", "MERKEZ"}));
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş Kilidi Açılmıştır.."));
    const int now = int(sutun(model, QStringLiteral("siparis_no")).indexOf("1006"));
    // The reloaded list shows 1006 as open.
    QCOMPARE(model.value(now, QStringLiteral("kilitli")).toString(), QStringLiteral("H"));
}

void tst_SiparisTakip::emptyPasswordAndReasonLimit()
{
    RecordingPresenter presenter;
    TfrmSiparisKilit dialog(m_oturum->dataModule().dbSirket(), QStringLiteral("MERKEZ"),
                            QStringLiteral("H"), 1006, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // An empty password keeps the window open, silently, with the focus on the password.
    dialog.btnTamam()->click();
    QVERIFY(dialog.isVisible());
    QVERIFY(presenter.messages().isEmpty());
    // Polled, since the focus moves to the password field only after events are processed.
    QTRY_VERIFY(dialog.edtSifre()->hasFocus());
    QCOMPARE(siparis(1006).at(0).toString(), QStringLiteral("H"));

    // The reason holds at most 150 characters, typed or pasted.
    dialog.memKilitSebebi()->setFocus();
    // 160 typed characters leave 150; a pasted 300-character text is likewise cut to 150.
    QTest::keyClicks(dialog.memKilitSebebi(), QString(160, QLatin1Char('a')));
    QCOMPARE(dialog.memKilitSebebi()->toPlainText().size(), 150);
    dialog.memKilitSebebi()->setPlainText(QString(300, QLatin1Char('b')));
    QCOMPARE(dialog.memKilitSebebi()->toPlainText(), QString(150, QLatin1Char('b')));
    dialog.edtSifre()->setText(QStringLiteral("x"));
    QVERIFY(dialog.Onayla());
    // The stored reason is the cut text of 150 characters.
    QCOMPARE(siparis(1006).at(2).toString(), QString(150, QLatin1Char('b')));
}

void tst_SiparisTakip::unlockLetterCaseAndStaleLists()
{
    RecordingPresenter presenter;
    db::Connection &client = m_oturum->dataModule().dbSirket();
    // Order 1007 is locked with "kilit1".
    QCOMPARE(siparis(1007).mid(0, 2), (QVariantList{"E", "kilit1"}));
    {
        // The right password in other letters is wrong; the window stays open.
        TfrmSiparisKilit dialog(client, QStringLiteral("MERKEZ"), QStringLiteral("E"), 1007,
                                QString());
        // Passwords are compared with their letter case. "KILIT1" fails against "kilit1", and the
        // lock is untouched.
        dialog.edtSifre()->setText(QStringLiteral("KILIT1"));
        QVERIFY(!dialog.Onayla());
        QCOMPARE(presenter.messages(),
                 (QList<RecordingPresenter::Message>{{sifreHatali, 1}}));
        QCOMPARE(siparis(1007).mid(0, 2), (QVariantList{"E", "kilit1"}));
    }
    // Messages are cleared so the later checks see only their own.
    presenter.clear();

    // A list that showed 1007 before it was unlocked and locked again with another password:
    // the old password no longer lifts it; the new one does.
    QCOMPARE(SiparisKilidiAc(m_oturum->db(), 1007, QStringLiteral("kilit1")),
             KilitSonucu::KilidiAcildi);
    QCOMPARE(SiparisKilitle(m_oturum->db(), 1007, QStringLiteral("yeni"), QStringLiteral("r2"),
                            QStringLiteral("PLS09")),
             KilitSonucu::Kilitlendi);
    // The dialog still believes the state the stale list showed, "E". The password stored now
    // decides the result, not the one the list knew.
    TfrmSiparisKilit stale(client, QStringLiteral("MERKEZ"), QStringLiteral("E"), 1007,
                           QString());
    stale.edtSifre()->setText(QStringLiteral("kilit1"));
    QVERIFY(!stale.Onayla());
    QCOMPARE(siparis(1007), (QVariantList{"E", "yeni", "r2", "PLS09"}));
    stale.edtSifre()->setText(QStringLiteral("yeni"));
    QVERIFY(stale.Onayla());
    // The unlock keeps the reason "r2".
    QCOMPARE(siparis(1007).mid(0, 3), (QVariantList{"H", "", "r2"}));

    // A list that showed it open while somebody locked it: the lock stands.
    QCOMPARE(SiparisKilitle(m_oturum->db(), 1007, QStringLiteral("kilit1"),
                            QStringLiteral("Cari bakiyesi limit üstünde, tahsilat bekleniyor."),
                            QStringLiteral("MERKEZ")),
             KilitSonucu::Kilitlendi);
    presenter.clear();
    // A dialog opened from a list that showed 1007 open. Onayla returns true, but it shows the
    // lock message and leaves the lock, its password and its user as they were.
    TfrmSiparisKilit late(client, QStringLiteral("PLS09"), QStringLiteral("H"), 1007, QString());
    late.edtSifre()->setText(QStringLiteral("benim"));
    QVERIFY(late.Onayla());
    QCOMPARE(presenter.messages(), (QList<RecordingPresenter::Message>{{kilitliMesaji, 1}}));
    QCOMPARE(siparis(1007).mid(0, 2), (QVariantList{"E", "kilit1"}));
    QCOMPARE(siparis(1007).at(3).toString(), QStringLiteral("MERKEZ"));
}

void tst_SiparisTakip::balanceWindowsFromProductList()
{
    TfrmListeMain &window = m_oturum->window();
    TAramaSayfasi &arama = aramaSayfasi(window);
    QMenu *menu = arama.grid()->contextMenu();
    QAction *stok = menu->findChild<QAction *>(QStringLiteral("mmSiparisBakiye"));
    QAction *cari = menu->findChild<QAction *>(QStringLiteral("mmSiparisBakiyeCari"));
    QVERIFY(stok && cari);
    QVERIFY(menu->actions().contains(stok) && menu->actions().contains(cari));
    QCOMPARE(stok->text(), QStringLiteral("Stok Bazında Sipariş Bakiyelerini Göster"));
    QCOMPARE(cari->text(), QStringLiteral("Cari Bazında Sipariş Bakiyelerini Göster"));
    // Both actions are in the menu but hidden until setGorunur shows them.
    QVERIFY(!stok->isVisible() && !cari->isVisible());
    window.setGorunur(QStringLiteral("mmSiparisBakiye"), true);
    window.setGorunur(QStringLiteral("mmSiparisBakiyeCari"), true);
    QVERIFY(stok->isVisible() && cari->isVisible());

    // An empty product list: nothing opens.
    arama.grid()->setResultSet(db::ResultSet({QStringLiteral("stok_kodu")}));
    stok->trigger();
    cari->trigger();
    QVERIFY(!QApplication::activeModalWidget());

    // Open ERP customer-order lines of one product: two accounts, one closed line, one line
    // fully delivered, one at the edges of the fixed range.
    db::Connection &db = m_oturum->db();
    // Smallest stock code in the product table, used for all six inserted lines.
    const QString kod = db.query(QStringLiteral("SELECT MIN(STOK_KODU) FROM tb_stoksabit"))
                            .value(0, 0)
                            .toString();
    // ERP rows go through the ERP's own connection (order connections see them read-only).
    db::Connection &erp = m_oturum->erp();
    // Removes every line with STHAR_FTIRSIP '6', so the balance windows see only the six lines
    // inserted next.
    erp.execute(QStringLiteral("DELETE FROM TBLSIPATRA WHERE STHAR_FTIRSIP='6'"));
    const QString insert = QStringLiteral(
        "INSERT INTO TBLSIPATRA (FISNO, STOK_KODU, STHAR_TARIH, STHAR_GCMIK, FIRMA_DOVTUT, "
        "STHAR_HTUR, STHAR_GCKOD, STHAR_FTIRSIP, STHAR_CARIKOD, STHAR_NF) "
        "VALUES (:F, :S, :T, :M, :D, :H, 'C', '6', :C, 10)");
    // One order line: ordered quantity miktar, delivered quantity teslim (written to
    // FIRMA_DOVTUT), its STHAR_HTUR, and its account.
    struct Line
    {
        const char *fis;
        const char *tarih;
        double miktar, teslim;
        const char *htur;
        const char *cari;
    };
    // Remaining quantity is miktar minus teslim: S1 4, S2 3, S3 2, S4 0, S6 5. S5 is marked "K",
    // and S6 belongs to another account.
    const Line lines[] = {
        {"S1", "1900-01-01 00:00:00", 5, 1, "H", "120.34.001"},
        {"S2", "2050-12-31 18:00:00", 3, 0, "H", "120.34.001"},
        {"S3", "1899-12-31 00:00:00", 2, 0, "H", "120.34.001"},
        {"S4", "2024-05-05 00:00:00", 4, 4, "H", "120.34.001"},
        {"S5", "2024-05-06 00:00:00", 4, 0, "K", "120.34.001"},
        {"S6", "2024-05-07 00:00:00", 7, 2, "H", "120.06.001"},
    };
    for (const Line &l : lines) {
        erp.execute(insert, {{QStringLiteral("F"), QLatin1String(l.fis)},
                            {QStringLiteral("S"), kod},
                            {QStringLiteral("T"), QLatin1String(l.tarih)},
                            {QStringLiteral("M"), l.miktar},
                            {QStringLiteral("D"), l.teslim},
                            {QStringLiteral("H"), QLatin1String(l.htur)},
                            {QStringLiteral("C"), QLatin1String(l.cari)}});
    }
    db::ResultSet products({QStringLiteral("stok_kodu")});
    products.appendRow({kod});
    arama.grid()->setResultSet(products);
    // The inserted product becomes the current row, so both actions work on its code.
    arama.grid()->setCurrentIndex(arama.model()->index(0, 0));

    QString title;
    QStringList fisler;
    QStringList kalan;
    // Registered anew before each trigger. It reads the window's title and its FISNO and KALANMIK
    // columns, then closes the window with "Tamam".
    auto capture = [&](QWidget *modal) {
        title = modal->windowTitle();
        const GridModel &model = *modal->findChild<DataGrid *>()->gridModel();
        fisler = sutun(model, QStringLiteral("FISNO"));
        kalan = sutun(model, QStringLiteral("KALANMIK"));
        modal->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
    };
    whenModalOpens(capture);
    stok->trigger();
    QCOMPARE(title, QStringLiteral("Müşteri Sipariş Bakiyeleri"));
    // By product: every account's lines with something left, by date. S3 (1899), S1 (1900), S6
    // (2024) and S2 (2050); S4 with nothing left and S5 marked "K" are not listed.
    QCOMPARE(fisler, (QStringList{"S3", "S1", "S6", "S2"}));
    QCOMPARE(kalan, (QStringList{"2", "4", "5", "3"}));

    whenModalOpens(capture);
    cari->trigger();
    QCOMPARE(title, QStringLiteral("Müşteri bazında sipariş bakiyeleri"));
    // The account's open lines from 1900-01-01 to 2050-12-31, both days included.
    QCOMPARE(fisler, (QStringList{"S1", "S2"}));
    QCOMPARE(kalan, (QStringList{"4", "3"}));
    // The window's range is held in static fields, the same dates as the comment above.
    QCOMPARE(TfrmMusteriSiparisCari::ilkTarih, QDate(1900, 1, 1));
    QCOMPARE(TfrmMusteriSiparisCari::sonTarih, QDate(2050, 12, 31));
}

QTEST_MAIN(tst_SiparisTakip)
#include "tst_siparistakip.moc"
