// The order submission on the real basket page, shipping window and virtual-POS page over a
// demo database: the refusals in their order, the shipping threshold, the delivery point, pay
// first, the shipping window's choices, and the order the server procedure records.

#include "app/sessionwiring.h"
#include "finance/vadekontrol.h"
#include "ordering/sanalpos.h"
#include "ordering/sepetsayfasi.h"
#include "ordering/siparisbilgi.h"
#include "ordering/siparisgonder.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/web/webbrowser.h"
#include "tests/fixtures/demooturumu.h"
#include "tests/fixtures/kayitlitarayici.h"
#include "tests/fixtures/prosedurdegistir.h"
#include "tests/fixtures/sevkpenceresi.h"
#include "tests/errorcapture/whenmodalopens.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <optional>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Account codes of the demo database: the default dealer, the account used for pay-first cases,
// and the account whose overdue debt the warning tests expect in the message.
const QString dealer = QStringLiteral("120.34.001");
const QString payFirst = QStringLiteral("120.42.001");
const QString overdue = QStringLiteral("120.01.001");
// The expected texts are compared exactly with what the presenter records, so any change of
// wording, spacing or punctuation in the program makes the comparisons fail.
const QString noRight = s("Terminal Yetkileri Kısıtlanmış Sipariş Gönderme Hakkınız "
                          "bulunmamaktadır..");
const QString nothingTicked = s("Sipariş geçmek için en az bir tane stok işaretlemelisiniz...");
const QString saved = s("Sipariş Başarıyla Kaydedildi");
const QString notSaved = s("Sipariş Kaydedilemedi");
const QString redirect = s("Ödeme için Sanal pos'a yönlendiriliyorsunuz.");
// The text shown when the shipping window's Tamam is pressed without a usable shipping method.
const QString chooseMethod = s("Lüften Sevk Şeklini seçiniz...");

// What one case sets up: the basket, the login, the account's state and the settings that
// decide the way through the submission.
struct Case
{
    QString account = dealer;
    // open writes this into LISTE_FIAT of the first `lines` products and puts each in the basket
    // with quantity 1, so the basket is worth lines × price. The default is 2 × 1000 = 2000, above
    // the 1500 free-shipping threshold. A price of 400 gives 800, under the threshold but above
    // the 250 minimum. A price of 50 gives 100, under both.
    double price = 1000; // list price of each basket line's product
    // Taken from m_products in order, so it must stay at six or below.
    int lines = 2;
    // Written as sp_onay 1 or 0 on every basket line of the case.
    bool ticked = true;
    // When set, open overwrites the logged-in user's Plasiyermi and PlasiyerKodu after login.
    bool representative = false;
    bool mayOrder = true;
    QString state;             // CARI_DURUMU
    bool cargoAccount = false; // IS_KARGOLIMIT of the account
    bool payFirst = false;     // ONCE_ODEME of the account
    bool branches = false;     // IsCokluSube
    // Each answer is queued on the presenter before submission and used by the questions in turn.
    // A case with too few answers leaves the later questions unanswered by it.
    QList<bool> answers;       // of the questions, in order
};

} // namespace
// Needed so Case can be a data column through QTest::addColumn<Case> and QFETCH.
Q_DECLARE_METATYPE(Case)

class tst_OrderSubmit : public QObject
{
    Q_OBJECT

private slots:
    // Builds the one demo session that every test reuses and picks the products the baskets are
    // made of.
    void initTestCase();
    // Runs before each test. It resets the shared tables and the presenter, because the session
    // and its database outlive single tests.
    void init();
    void cleanup();

    void refusalsAndPaths_data();
    void refusalsAndPaths();
    void orderRecordsTheTickedLines();
    void ownBasketOrdersOnlyTheUsersLines();
    void payFirstRecordsRequestNotOrder();
    void requestNumberZeroOpensNothing();
    void shippingWindowChoices();
    void shippingWindowFreeText();
    void secondRowForItsBuild();
    void failedSaveKeepsBasket();
    void buttonDisabledWhileSending();
    void overdueWarning_data();
    void overdueWarning();
    void overdueWarningOnOpenBasketChoice();

private:
    // Shared set-up: it writes the case into the database, logs in, applies the user overrides and
    // queues the answers.
    void open(const Case &c);
    void submit();
    // Counts every order in the table, of all accounts. Tests therefore compare it with
    // m_ordersBefore rather than with zero.
    int orders() const;
    db::ResultSet lastOrder();

    // Created once in initTestCase. Each test logs in again through open, and cleanup closes the
    // window.
    std::unique_ptr<DemoOturumu> m_oturum;
    // Six product codes with a positive list price, in code order. open overwrites the prices of
    // the first ones it uses, so a test's totals do not depend on earlier tests.
    QStringList m_products;
    // Both counts are taken in open, before the submission, so a test can check exactly how many
    // rows its own submission added.
    int m_ordersBefore = 0;
    int m_requestsBefore = 0;
    // Replaced in init, so recorded messages and queued answers never carry over from one test to
    // the next.
    std::unique_ptr<RecordingPresenter> m_presenter;
};

void tst_OrderSubmit::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(40);
    // Only products with a positive list price are taken, and ordering by code keeps the same six
    // on every run.
    const db::ResultSet rows = m_oturum->db().query(QStringLiteral(
        "SELECT STOK_KODU FROM tb_stoksabit WHERE LISTE_FIAT > 0 ORDER BY STOK_KODU LIMIT 6"));
    for (int i = 0; i < rows.rowCount(); ++i)
        m_products << rows.value(i, 0).toString();
    // Guards the indexes the tests use, which reach m_products.at(4).
    QCOMPARE(m_products.size(), 6);
}

void tst_OrderSubmit::init()
{
    db::Connection &db = m_oturum->db();
    // Empties every account's basket, so each test's basket holds only the lines it inserts.
    db.execute(QStringLiteral("DELETE FROM tb_sepet"));
    // Clears the flags of all accounts, because open sets them only for the case's account.
    // Without this, a pay-first or locked state left by one row would change the path of the next.
    db.execute(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = '', IS_KARGOLIMIT = 0, "
                              "ONCE_ODEME = 0"));
    // A fresh recorder per test. cleanup drops it again after the session window is closed.
    m_presenter = std::make_unique<RecordingPresenter>();
}

void tst_OrderSubmit::cleanup()
{
    m_oturum->kapat();
    m_presenter.reset();
}

int tst_OrderSubmit::orders() const
{
    // Returns the total row count of tb_siparis.
    return m_oturum->db()
        .query(QStringLiteral("SELECT COUNT(*) FROM tb_siparis"))
        .value(0, 0)
        .toInt();
}

db::ResultSet tst_OrderSubmit::lastOrder()
{
    // Treats the highest siparis_no as the order just made, so it relies on order numbers growing.
    return m_oturum->db().query(
        QStringLiteral("SELECT * FROM tb_siparis ORDER BY siparis_no DESC LIMIT 1"));
}

// The account's basket and state, then the window logged in for it with the program's own
// features and the demo settings read as at start-up.
void tst_OrderSubmit::open(const Case &c)
{
    db::Connection &db = m_oturum->db();
    // For each of the first c.lines products: set its price, then add one basket line with
    // quantity 1 on terminal 1. kayit_id is the account code, and sp_onay comes from `ticked`.
    for (int i = 0; i < c.lines; ++i) {
        db.execute(QStringLiteral("UPDATE tb_stoksabit SET LISTE_FIAT = :F WHERE STOK_KODU = :S"),
                   {{QStringLiteral("F"), c.price}, {QStringLiteral("S"), m_products.at(i)}});
        db.execute(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, "
                                  "plasiyermi, plasiyer_kodu, terminal_no, kayit_id, sp_onay) "
                                  "VALUES (:C, :S, 1, 'H', '', 1, :C, :O)"),
                   {{QStringLiteral("C"), c.account},
                    {QStringLiteral("S"), m_products.at(i)},
                    {QStringLiteral("O"), c.ticked ? 1 : 0}});
    }
    // Only the case's account is changed; init has already reset all the others.
    db.execute(QStringLiteral("UPDATE tb_carisabit SET CARI_DURUMU = :D, IS_KARGOLIMIT = :K, "
                              "ONCE_ODEME = :O WHERE CARI_KOD = :C"),
               {{QStringLiteral("D"), c.state},
                {QStringLiteral("K"), c.cargoAccount ? 1 : 0},
                {QStringLiteral("O"), c.payFirst ? 1 : 0},
                {QStringLiteral("C"), c.account}});
    // Taken before login and submission; refusalsAndPaths and the pay-first test subtract these.
    m_ordersBefore = orders();
    m_requestsBefore =
        db.query(QStringLiteral("SELECT COUNT(*) FROM tb_odemeistek")).value(0, 0).toInt();

    SessionFeatures features = oturumOzellikleri();
    features.Giris = nullptr;
    QString error;
    QVERIFY2(m_oturum->bayiOlarakAc(c.account, 1, &error, features), qPrintable(error));
    TfrmListeMain &window = m_oturum->window();
    window.AyarlariYukle();
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // Applied after login, so these values replace whatever the login set for the user.
    if (c.representative) {
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = QStringLiteral("PLS01");
    }
    // Set for every case, so mayOrder's default of true grants the right even if the login did
    // not.
    user.SiparisGecebilme = c.mayOrder;
    window.properties().IsCokluSube = c.branches;
    window.showPage(QStringLiteral("tabSepet"));
    // The answers are queued before clear(). The cases with answers show that clear() keeps them
    // while dropping anything recorded during login.
    for (bool a : c.answers)
        m_presenter->answer({a});
    m_presenter->clear();
}

void tst_OrderSubmit::submit()
{
    // Runs the whole submission before returning. The helpers answer its modal windows, and the
    // tests check the results right after the call.
    sepetSayfasi(m_oturum->window()).siparisGonderButonu()->click();
}

void tst_OrderSubmit::refusalsAndPaths_data()
{
    QTest::addColumn<Case>("c");
    // A question's text is prefixed with "?" so questions and plain messages compare in one list;
    // refusalsAndPaths builds the shown list the same way.
    QTest::addColumn<QStringList>("messages"); // "?" before a question's text
    QTest::addColumn<bool>("shippingWindow");
    QTest::addColumn<int>("ordersMade");
    // When true, the recorded order must carry ISNAKLIYE 1 and a NAKLIYE_TUTAR of 75.
    QTest::addColumn<bool>("freight");

    // The demo's settings: minimum 250 TL, free shipping from 1500 TL, both messages.
    const QString minimum = s("En az 250 TL tutarında sipariş verebilirsiniz.");
    const QString cargo = s("?1.500 TL altındaki siparişlerde kargo ücreti alıcıya aittir. "
                            "Devam edilsin mi?");
    const QString invoiceLock = s("Hesabınız fatura işlemlerine kapatılmıştır. Lütfen muhasebe "
                                  "ile görüşünüz.");
    const QString fullLock = s("Hesabınız tüm işlemlere kapatılmıştır. Lütfen satış "
                               "temsilcinizi arayınız.");
    // One Case is reused and is reset with Case() only where a row says so. For example, "dealer
    // below minimum and shipping threshold" keeps price 50 and adds cargoAccount, and the
    // representative row keeps both.
    Case c;
    QTest::newRow("sent") << c << QStringList{saved} << true << 1 << false;
    c = Case();
    c.mayOrder = false;
    QTest::newRow("no right to order") << c << QStringList{noRight} << false << 0 << false;
    c = Case();
    c.price = 50;
    QTest::newRow("dealer below minimum") << c << QStringList{minimum} << false << 0 << false;
    c.cargoAccount = true;
    QTest::newRow("dealer below minimum and shipping threshold")
        << c << QStringList{minimum} << false << 0 << false;
    c.representative = true;
    c.answers = {true};
    // Same basket of 2 × 50 = 100 with the shipping flag: the representative passes the minimum
    // and gets the threshold question. Yes records an order with the 75 TL freight.
    QTest::newRow("representative never held by the minimum")
        << c << QStringList{cargo, saved} << true << 1 << true;
    c = Case();
    c.price = 400;
    c.cargoAccount = true;
    c.answers = {true};
    // 2 × 400 = 800 is under the 1500 threshold and over the 250 minimum, so the cargo question
    // comes. Yes saves the order with freight.
    QTest::newRow("shipping threshold, yes") << c << QStringList{cargo, saved} << true << 1 << true;
    // The same case answered no: only the question is shown, and nothing is recorded.
    c.answers = {false};
    QTest::newRow("shipping threshold, no") << c << QStringList{cargo} << false << 0 << false;
    c = Case();
    // 2 × 2000 = 4000 reaches the threshold, so there is no question and no freight even with the
    // flag set.
    c.price = 2000;
    c.cargoAccount = true;
    QTest::newRow("above the threshold no question")
        << c << QStringList{saved} << true << 1 << false;
    c = Case();
    // With several branches the default delivery point is named in a confirmation question; no
    // stops before the shipping window.
    c.branches = true;
    c.answers = {false};
    QTest::newRow("delivery point, no")
        << c << QStringList{s("?Sipariş MERKEZ DEPO geçilecek eminmisiniz?")} << false << 0
        << false;
    c.answers = {true};
    QTest::newRow("delivery point, yes")
        << c << QStringList{s("?Sipariş MERKEZ DEPO geçilecek eminmisiniz?"), saved} << true << 1
        << false;
    c = Case();
    // State B and state C each refuse with their own message, and the basket is kept.
    c.state = QStringLiteral("B");
    QTest::newRow("locked for invoices") << c << QStringList{invoiceLock} << false << 0 << false;
    c.state = QStringLiteral("C");
    QTest::newRow("locked for everything") << c << QStringList{fullLock} << false << 0 << false;
    c = Case();
    c.ticked = false;
    c.representative = true;
    QTest::newRow("nothing ticked") << c << QStringList{nothingTicked} << false << 0 << false;
    c = Case();
    // The default dealer with ONCE_ODEME set: only the redirect message, no shipping window and no
    // order.
    c.payFirst = true;
    QTest::newRow("pay first") << c << QStringList{redirect} << false << 0 << false;
}

void tst_OrderSubmit::refusalsAndPaths()
{
    QFETCH(Case, c);
    QFETCH(QStringList, messages);
    QFETCH(bool, shippingWindow);
    QFETCH(int, ordersMade);
    QFETCH(bool, freight);

    // Records the addresses the program opens in `opened` (read in the pay-first test). It lives
    // for the whole row.
    KayitliTarayici opener;
    open(c);
    // Counts the shipping window's openings in `acilma`. Without a handler it answers the window
    // so that the order can go on, as the saved rows show.
    SevkPenceresiCevaplayici shipping;
    submit();

    QStringList shown;
    for (const RecordingPresenter::Message &m : m_presenter->messages())
        shown << (m.kind == RecordingPresenter::question ? QStringLiteral("?") : QString()) +
                     m.text;
    QCOMPARE(shown, messages);
    // Refusals must stop before the shipping window, so a count of 0 also checks how far the
    // submission got.
    QCOMPARE(shipping.acilma, shippingWindow ? 1 : 0);
    QCOMPARE(orders() - m_ordersBefore, ordersMade);
    if (ordersMade > 0) {
        const db::ResultSet order = lastOrder();
        // The freight flag and the 75 TL amount appear only when the cargo question was answered
        // yes.
        QCOMPARE(order.value(0, QStringLiteral("ISNAKLIYE")).toInt(), freight ? 1 : 0);
        QCOMPARE(order.value(0, QStringLiteral("NAKLIYE_TUTAR")).toDouble(), freight ? 75.0 : 0.0);
        // The note box is emptied and the basket shows what is left: nothing.
        QCOMPARE(sepetSayfasi(m_oturum->window()).model()->rowCount(), 0);
    } else {
        // Every refusal leaves the basket as it was.
        const int left = m_oturum->db()
                             .query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet WHERE "
                                                   "cari_kodu = :C"),
                                    {{QStringLiteral("C"), c.account}})
                             .value(0, 0)
                             .toInt();
        // Compared with c.lines from the database, not the page, so a refusal that deleted rows
        // would fail here.
        QCOMPARE(left, c.lines);
    }
    // The button must be enabled again after every path, whether the order was refused or sent.
    QVERIFY(sepetSayfasi(m_oturum->window()).siparisGonderButonu()->isEnabled());
}

void tst_OrderSubmit::orderRecordsTheTickedLines()
{
    // Three lines, of which the third is unticked below. With branches on, the delivery-point
    // question comes first and is answered yes.
    Case c;
    c.lines = 3;
    c.branches = true;
    c.answers = {true};
    open(c);
    db::Connection &db = m_oturum->db();
    // One line not ticked stays in the basket; a representative's extra discount and a
    // special price go into the order line.
    db.execute(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0 WHERE stok_kodu = :S"),
               {{QStringLiteral("S"), m_products.at(2)}});
    // Expected to come out as isk4 = 5 and sp_not 'acil' on the first order line.
    db.execute(QStringLiteral("UPDATE tb_sepet SET cep_isk = 5, sp_not = 'acil' WHERE "
                              "stok_kodu = :S"),
               {{QStringLiteral("S"), m_products.at(0)}});
    // Expected to come out as netfiyat 500 on the second order line.
    db.execute(QStringLiteral("UPDATE tb_sepet SET OZELFIYAT = 500 WHERE stok_kodu = :S"),
               {{QStringLiteral("S"), m_products.at(1)}});
    TSepetSayfasi &sepet = sepetSayfasi(m_oturum->window());
    // Called after the direct table updates, so the page works from the changed rows when the
    // order is sent.
    sepet.Ac();
    // The second delivery point.
    const QList<QRadioButton *> points = sepet.sevkiyatYeri()->findChildren<QRadioButton *>();
    // Choosing the second point makes the question name it and the order carry SUBE_KODU 0 and
    // DEPO_KODU 2.
    QVERIFY(points.size() >= 2);
    points.at(1)->setChecked(true);
    sepet.notlar()->setPlainText(QStringLiteral("Öğleden önce teslim"));
    // Turns balance tracking on, so the shipping window shows its balance group and rdoBakiyeYok
    // can be checked; that choice is recorded as SEVKTIPI BYOK.
    m_oturum->window().properties().BakiyeTakibi = true;
    // The handler sets the balance choice first and then picks a method with sec(2). The recorded
    // SEVKFIRMA is that row's method.
    SevkPenceresiCevaplayici shipping([](TfrmSiparisBilgi &w) {
        w.findChild<QRadioButton *>(QStringLiteral("rdoBakiyeYok"))->setChecked(true);
        SevkPenceresiCevaplayici::sec(2)(w);
    });
    submit();
    QCOMPARE(m_presenter->texts(),
             QStringList({s("Sipariş İSTANBUL ŞUBE geçilecek eminmisiniz?"), saved}));
    // A sent order empties the note box.
    QVERIFY(sepet.notlar()->toPlainText().isEmpty());

    const db::ResultSet order = lastOrder();
    const int number = order.value(0, QStringLiteral("siparis_no")).toInt();
    QCOMPARE(order.value(0, QStringLiteral("cari_kodu")).toString(), dealer);
    QCOMPARE(order.value(0, QStringLiteral("kayit_carikodu")).toString(), dealer);
    QCOMPARE(order.value(0, QStringLiteral("siparis_not")).toString(),
             QStringLiteral("Öğleden önce teslim"));
    QCOMPARE(order.value(0, QStringLiteral("SEVKTIPI")).toString(), QStringLiteral("BYOK"));
    QCOMPARE(order.value(0, QStringLiteral("SEVKFIRMA")).toString(), s("YURTİÇİ KARGO"));
    QCOMPARE(order.value(0, QStringLiteral("SUBE_KODU")).toInt(), 0);
    QCOMPARE(order.value(0, QStringLiteral("DEPO_KODU")).toInt(), 2);
    QCOMPARE(order.value(0, QStringLiteral("plasiyermi")).toString(), QStringLiteral("H"));
    for (const char *flag : {"onaylanmis", "muhasebe_onay", "kilitli"})
        QCOMPARE(order.value(0, QLatin1String(flag)).toString(), QStringLiteral("H"));

    // The header carries the totals the basket showed for the ticked lines.
    const db::ResultSet lines = db.query(
        QStringLiteral("SELECT stok_kodu, miktar, brutfiyat, netfiyat, isk1, isk2, isk3, isk4, "
                       "isk5, isk6, genel_isk1, genel_isk2, genel_isk3, kdv_orani, cari_kodu, "
                       "kayit_id, gonderen_id, terminal_no, sp_not FROM tb_siparisdetay "
                       "WHERE siparis_no = :N ORDER BY inckeyno"),
        {{QStringLiteral("N"), number}});
    // The unticked line is left out, so the order has two lines.
    QCOMPARE(lines.rowCount(), 2);
    double brut = 0;
    double net = 0;
    double kdv = 0;
    // Recomputes the header from the lines. Each of the nine discount rates multiplies the factor
    // by (1 − rate/100). For example, a general 10 and an isk4 of 5 give 0.9 × 0.95 = 0.855, so a
    // list of 1000 nets 855. brut adds quantity × list, net adds quantity × netfiyat, and kdv adds
    // net × kdv_orani/100.
    for (int i = 0; i < lines.rowCount(); ++i) {
        const double quantity = lines.value(i, QStringLiteral("miktar")).toDouble();
        const double list = lines.value(i, QStringLiteral("brutfiyat")).toDouble();
        double factor = 1;
        for (const char *d : {"genel_isk1", "genel_isk2", "genel_isk3", "isk1", "isk2", "isk3",
                              "isk4", "isk5", "isk6"})
            factor *= 1 - lines.value(i, QLatin1String(d)).toDouble() / 100;
        // The discounts compounded give the net price, a special price too.
        QVERIFY(qAbs(list * factor - lines.value(i, QStringLiteral("netfiyat")).toDouble()) < 0.01);
        brut += quantity * list;
        net += quantity * lines.value(i, QStringLiteral("netfiyat")).toDouble();
        kdv += quantity * lines.value(i, QStringLiteral("netfiyat")).toDouble() *
               lines.value(i, QStringLiteral("kdv_orani")).toDouble() / 100;
        // Every line carries the dealer as account and sender, and terminal 1.
        QCOMPARE(lines.value(i, QStringLiteral("cari_kodu")).toString(), dealer);
        QCOMPARE(lines.value(i, QStringLiteral("gonderen_id")).toString(), dealer);
        QCOMPARE(lines.value(i, QStringLiteral("terminal_no")).toInt(), 1);
    }
    QCOMPARE(lines.value(0, QStringLiteral("isk4")).toDouble(), 5.0);
    QCOMPARE(lines.value(0, QStringLiteral("sp_not")).toString(), QStringLiteral("acil"));
    QCOMPARE(lines.value(1, QStringLiteral("netfiyat")).toDouble(), 500.0);
    // Each total may differ by a cent from the recomputed sum; genel_toplam, being net plus kdv,
    // is allowed two.
    QVERIFY(qAbs(order.value(0, QStringLiteral("brut_toplam")).toDouble() - brut) < 0.01);
    QVERIFY(qAbs(order.value(0, QStringLiteral("iskonto")).toDouble() - (brut - net)) < 0.01);
    QVERIFY(qAbs(order.value(0, QStringLiteral("kdv")).toDouble() - kdv) < 0.01);
    QVERIFY(qAbs(order.value(0, QStringLiteral("genel_toplam")).toDouble() - (net + kdv)) < 0.02);
    // The general discounts' amounts follow from the rates.
    const double g1 = order.value(0, QStringLiteral("genel_isk1o")).toDouble();
    QCOMPARE(g1, lines.value(0, QStringLiteral("genel_isk1")).toDouble());

    // The unticked line is still in the basket, alone.
    QCOMPARE(sepet.model()->rowCount(), 1);
    // Only the unticked third product is left on the page.
    QCOMPARE(sepet.model()->value(0, QStringLiteral("stok_kodu")).toString(), m_products.at(2));
}

void tst_OrderSubmit::ownBasketOrdersOnlyTheUsersLines()
{
    Case c;
    open(c);
    db::Connection &db = m_oturum->db();
    // A line the representative wrote for the dealer's account.
    db.execute(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, plasiyermi, "
                              "plasiyer_kodu, terminal_no, kayit_id) VALUES (:C, :S, 1, 'E', "
                              "'PLS01', 1, 'PLS01')"),
               {{QStringLiteral("C"), dealer}, {QStringLiteral("S"), m_products.at(4)}});
    TSepetSayfasi &sepet = sepetSayfasi(m_oturum->window());
    // Limits the page to the user's own lines: the order gets the dealer's two lines, and the
    // representative's line stays in the basket.
    sepet.setTumSepet(false);
    SevkPenceresiCevaplayici shipping;
    submit();
    QCOMPARE(m_presenter->texts(), QStringList{saved});
    const int number = lastOrder().value(0, QStringLiteral("siparis_no")).toInt();
    QCOMPARE(db.query(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no=:N"),
                      {{QStringLiteral("N"), number}})
                 .value(0, 0)
                 .toInt(),
             2);
    const db::ResultSet left =
        db.query(QStringLiteral("SELECT stok_kodu FROM tb_sepet WHERE cari_kodu = :C"),
                 {{QStringLiteral("C"), dealer}});
    QCOMPARE(left.rowCount(), 1);
    QCOMPARE(left.value(0, 0).toString(), m_products.at(4));
}

void tst_OrderSubmit::payFirstRecordsRequestNotOrder()
{
    KayitliTarayici opener;
    Case c;
    // 2 × 400 = 800 is under the threshold with the shipping flag, so the question comes and is
    // answered yes. The request's amount then includes the 75 TL freight.
    c.account = payFirst;
    c.payFirst = true;
    c.price = 400;
    c.cargoAccount = true;
    c.answers = {true};
    open(c);
    TfrmListeMain &window = m_oturum->window();
    // With an external POS the page is opened through the opener, at this base plus
    // Home/IndexNewLite?SiparisOnNo= and the request number.
    window.properties().SanalPosUrl = QStringLiteral("https://odeme.test/");
    window.properties().PosExternal = true;
    TSepetSayfasi &sepet = sepetSayfasi(window);
    sepet.notlar()->setPlainText(QStringLiteral("kapıda"));
    // Read before submitting, for comparing with the request's TUTAR.
    const double total = sepet.toplamlar().genelToplam();
    SevkPenceresiCevaplayici shipping;
    submit();

    QCOMPARE(m_presenter->texts().last(), redirect);
    // Pay first skips the shipping window, so the request's SEVKTIPI and SEVKFIRMA stay empty.
    QCOMPARE(shipping.acilma, 0);
    QCOMPARE(orders(), m_ordersBefore);
    QCOMPARE(window.currentPageName(), QStringLiteral("tabSanalPOS"));
    QCOMPARE(window.pageControl(QStringLiteral("pgcSanalPos"))->currentWidget()->objectName(),
             QStringLiteral("tabSanalPosIslem"));
    // One request: the page's showing did not start a direct payment as well.
    const db::ResultSet requests =
        m_oturum->db().query(QStringLiteral("SELECT * FROM tb_odemeistek ORDER BY ODEMENO DESC"));
    // A difference of exactly 1, so showing the page must not add a second request.
    QCOMPARE(requests.rowCount() - m_requestsBefore, 1);
    auto value = [&](const char *column) {
        return requests.value(0, QLatin1String(column));
    };
    QCOMPARE(value("CARI_KOD").toString(), payFirst);
    QCOMPARE(value("SEVKTIPI").toString(), QString());
    QCOMPARE(value("SEVKFIRMA").toString(), QString());
    QCOMPARE(value("SIPARIS_NOT").toString(), QStringLiteral("kapıda"));
    QCOMPARE(value("GONDEREN_ID").toString(), payFirst);
    // The freight is recorded here as the flag value 1.0; the 75 TL goes into TUTAR.
    QCOMPARE(value("NAKLIYE").toDouble(), 1.0);
    QCOMPARE(value("TUMU").toInt(), 1);
    QCOMPARE(value("DEPO_KODU").toString(), QStringLiteral("1"));
    // The amount the server asked for: the basket and the freight.
    QVERIFY(qAbs(value("TUTAR").toDouble() - (total + 75)) < 0.01);
    QCOMPARE(opener.opened,
             QList<QUrl>{QUrl(QStringLiteral("https://odeme.test/Home/IndexNewLite?SiparisOnNo=") +
                              value("ODEMENO").toString())});
    // The basket stays.
    QCOMPARE(sepet.model()->rowCount(), c.lines);
}

void tst_OrderSubmit::requestNumberZeroOpensNothing()
{
    KayitliTarayici opener;
    Case c;
    c.payFirst = true;
    open(c);
    // A payment site that takes no request.
    const ProsedurDegistir refusing(
        QStringLiteral("ap_OdemeIstekKaydet"),
        QStringLiteral("-- refuses\n-- params: @CARIKOD text, @PLASIYERMI text, @PLASIYERKODU "
                       "text, @TERMINALNO integer, @TUMU bit, @SIPARISNOT text, @SEVKTIPI text, "
                       "@SEVKFIRMA text, @GONDERENID text, @NAKLIYE real, @SUBEKODU text, "
                       "@DEPOKODU text, @TUTAR real, @ODEMENO integer out\n"
                       "SELECT 0 AS \"@ODEMENO\";\n"));
    submit();
    // With number 0, no message is shown (not even the redirect), nothing is opened and no order
    // is recorded.
    QVERIFY(m_presenter->messages().isEmpty());
    QVERIFY(opener.opened.isEmpty());
    QCOMPARE(orders(), m_ordersBefore);
}

void tst_OrderSubmit::shippingWindowChoices()
{
    Case c;
    open(c);
    Session &session = m_oturum->session();
    // The shipping window is built directly on the company connection here, outside a submission.
    db::Connection &db = m_oturum->dataModule().dbSirket();
    session.Properties->BakiyeTakibi = false;
    {
        // Scoped, so the first window is destroyed before the setting is turned on for the next
        // ones.
        TfrmSiparisBilgi window(db, session);
        QCOMPARE(window.windowTitle(), s("Sipariş Bilgi"));
        // The placeholder row first, chosen at start: it counts as no choice.
        QCOMPARE(window.cmbSevkTipi()->currentIndex(), 0);
        QVERIFY(window.cmbSevkTipi()->count() > 2);
        // The placeholder counts as no choice: Tamam returns false, shows chooseMethod and leaves
        // the dialog unaccepted.
        QVERIFY(!window.Tamam());
        QCOMPARE(m_presenter->texts(), QStringList{chooseMethod});
        QVERIFY(window.result() != QDialog::Accepted);
        // Choosing row 1 fills edtSevkDetay from that method, and Tamam then succeeds with the
        // method as sevkFirma.
        window.cmbSevkTipi()->setCurrentIndex(1);
        QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("edtSevkDetay"))->text(),
                 s("Ertesi gün teslim"));
        QVERIFY(window.Tamam());
        QCOMPARE(window.sevkFirma(), QStringLiteral("ARAS KARGO"));
        QCOMPARE(window.sevkTipi(), QString()); // no balance tracking without the setting
        QVERIFY(
            !window.findChild<QWidget *>(QStringLiteral("grpBakiyeTakibi"))->isVisibleTo(&window));
    }
    session.Properties->BakiyeTakibi = true;
    TfrmSiparisBilgi tracked(db, session);
    QVERIFY(tracked.findChild<QWidget *>(QStringLiteral("grpBakiyeTakibi"))->isVisibleTo(&tracked));
    // With tracking on, sevkTipi is BVAR before any choice is made.
    QCOMPARE(tracked.sevkTipi(), QStringLiteral("BVAR"));
    // Hand delivery is the representatives'.
    auto methods = [](TfrmSiparisBilgi &w) {
        QStringList list;
        for (int i = 0; i < w.cmbSevkTipi()->count(); ++i)
            list << w.cmbSevkTipi()->itemText(i);
        return list;
    };
    QVERIFY(!methods(tracked).contains(s("ELDEN TESLİM")));
    // Changing the shared session user affects only windows built afterwards, which is why a third
    // window is made.
    session.ProgramUser->Plasiyermi = QStringLiteral("E");
    TfrmSiparisBilgi representative(db, session);
    QVERIFY(methods(representative).contains(s("ELDEN TESLİM")));
}

void tst_OrderSubmit::shippingWindowFreeText()
{
    Case c;
    open(c);
    // With no shipping methods the combo becomes editable free text. The guard puts three methods
    // back in order 1 to 3 when the test ends, even on failure.
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_sevktipi"));
    const auto restore = qScopeGuard([this] {
        m_oturum->db().execute(
            QStringLiteral("INSERT INTO tb_sevktipi (SEVK_TIPI, SIRA) VALUES ('ARAS KARGO', 1), "
                           "('YURTİÇİ KARGO', 2), ('ŞİRKET ARACI', 3)"));
    });
    TfrmSiparisBilgi window(m_oturum->dataModule().dbSirket(), m_oturum->session());
    QVERIFY(window.serbestMetin());
    QVERIFY(window.cmbSevkTipi()->isEditable());
    // Text of spaces only counts as no choice.
    window.cmbSevkTipi()->setEditText(QStringLiteral("   "));
    QVERIFY(!window.Tamam());
    QCOMPARE(m_presenter->texts(), QStringList{chooseMethod});
    // The surrounding spaces are trimmed: " Müşteri aracı " is kept as "Müşteri aracı".
    window.cmbSevkTipi()->setEditText(QStringLiteral(" Müşteri aracı "));
    QVERIFY(window.Tamam());
    QCOMPARE(window.sevkFirma(), s("Müşteri aracı"));
}

void tst_OrderSubmit::secondRowForItsBuild()
{
    Case c;
    open(c);
    // With FCompanyBr set to this value the shipping window starts on row 1 rather than the
    // placeholder. Cancelling it records nothing and shows no message.
    m_oturum->session().Properties->FCompanyBr = QStringLiteral("Dernova");
    SevkPenceresiCevaplayici shipping(SevkPenceresiCevaplayici::iptal());
    submit();
    QCOMPARE(shipping.ilkSatir, 1);
    QCOMPARE(orders(), m_ordersBefore); // cancelled
    QVERIFY(m_presenter->messages().isEmpty());
}

void tst_OrderSubmit::failedSaveKeepsBasket()
{
    Case c;
    open(c);
    // While the shipping window is open another user orders the same lines.
    SevkPenceresiCevaplayici shipping([this](TfrmSiparisBilgi &w) {
        m_oturum->db().execute(QStringLiteral("UPDATE tb_sepet SET sp_onay = 0"));
        SevkPenceresiCevaplayici::sec(1)(w);
    });
    submit();
    QCOMPARE(m_presenter->texts(), QStringList{notSaved});
    QCOMPARE(orders(), m_ordersBefore);
    QCOMPARE(
        m_oturum->db().query(QStringLiteral("SELECT COUNT(*) FROM tb_sepet")).value(0, 0).toInt(),
        c.lines);
}

void tst_OrderSubmit::buttonDisabledWhileSending()
{
    Case c;
    open(c);
    TSepetSayfasi &sepet = sepetSayfasi(m_oturum->window());
    // The menu action is checked along with the button, since both start the submission.
    auto *action = sepet.findChild<QAction *>(QStringLiteral("actHemenSiparis"));
    QVERIFY(action);
    bool buttonWhileOpen = true;
    bool actionWhileOpen = true;
    // Reads both states while the window is open, presses the button again and cancels. acilma
    // staying at 1 shows that the second press opened no second window.
    SevkPenceresiCevaplayici shipping([&](TfrmSiparisBilgi &w) {
        buttonWhileOpen = sepet.siparisGonderButonu()->isEnabled();
        actionWhileOpen = action->isEnabled();
        // A second press meanwhile starts nothing.
        sepet.siparisGonderButonu()->click();
        w.reject();
    });
    submit();
    QVERIFY(!buttonWhileOpen);
    QVERIFY(!actionWhileOpen);
    QCOMPARE(shipping.acilma, 1);
    // Cancelling must enable both again.
    QVERIFY(sepet.siparisGonderButonu()->isEnabled());
    QVERIFY(action->isEnabled());
}

void tst_OrderSubmit::overdueWarning_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("limit");
    QTest::addColumn<bool>("shown");
    // The demo's overdue account owes 18.750,00 TL due two months ago.
    QTest::newRow("above the limit") << true << 1000.0 << true;
    // Debt equal to the limit shows nothing; only debt strictly above the limit warns.
    QTest::newRow("equal to the limit") << true << 18750.0 << false;
    QTest::newRow("warning off") << false << 0.0 << false;
}

void tst_OrderSubmit::overdueWarning()
{
    QFETCH(bool, on);
    QFETCH(double, limit);
    QFETCH(bool, shown);
    Case c;
    c.account = overdue;
    open(c);
    TProperties &p = m_oturum->window().properties();
    p.Vade_UyariSistemi = on;
    p.Vade_AltLimit = limit;
    // The demo's setting of days overdue; the debt in the warning is counted with it.
    QCOMPARE(p.Vade_GecmisGun, 30);
    // Off, the procedure is not even asked: one that fails would be noticed.
    std::optional<ProsedurDegistir> failing;
    if (!on)
        failing.emplace(QStringLiteral("ap_VadeKontrolSistemi"),
                        QStringLiteral("-- fails\n-- params: @CARIKOD text, @VADE integer\n"
                                       "SELECT * FROM yok_boyle_tablo;\n"));
    SevkPenceresiCevaplayici shipping;
    submit();
    const QString warning =
        s("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 18.750,00 TL Dir. Lütfen ödemenizi yapınız.");
    // It only informs: the order is sent either way.
    QCOMPARE(m_presenter->texts(), shown ? QStringList({warning, saved}) : QStringList{saved});
    QCOMPARE(orders() - m_ordersBefore, 1);
}

// Generates main, which runs the private slots in their declared order, with init and cleanup
// around each test.
QTEST_MAIN(tst_OrderSubmit)
// An office user who takes up an account's open basket from the lookup is warned of the
// account's overdue debt, as after login.
void tst_OrderSubmit::overdueWarningOnOpenBasketChoice()
{
    Case c;
    c.account = overdue;
    // One line, so the lookup lists exactly one basket to choose.
    c.lines = 1;
    open(c);
    // A representative's open basket of the account, the one line the lookup lists.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_sepet SET plasiyermi = 'E', "
                                          "plasiyer_kodu = 'PLS01'"));
    TfrmListeMain &window = m_oturum->window();
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // The user starts on the dealer's account, so CariKodu changing to the overdue account shows
    // that the choice took effect.
    user.Plasiyermi = QStringLiteral("E");
    user.PlasiyerKodu = QStringLiteral("MERKEZ");
    user.KullaniciTipi = 2;
    user.CariKodu = dealer;
    // A limit of 1000 is below the account's 18.750,00 TL debt, so the warning must appear.
    window.properties().Vade_UyariSistemi = true;
    window.properties().Vade_AltLimit = 1000;
    QString chosen;
    // Runs when the lookup opens: it searches, picks the first row and accepts it with Return.
    // With no grid or no rows it closes the lookup, so the test does not hang and `chosen` stays
    // empty.
    whenModalOpens([&chosen](QWidget *lookup) {
        auto *grid = lookup->findChild<QTableView *>(QStringLiteral("grdRehber"));
        if (auto *bul = lookup->findChild<QPushButton *>(QStringLiteral("btnBul")))
            bul->click();
        if (!grid || grid->model()->rowCount() == 0) {
            lookup->close();
            return;
        }
        grid->setCurrentIndex(grid->model()->index(0, 0));
        chosen = grid->currentIndex().data().toString();
        QTest::keyClick(grid, Qt::Key_Return);
        if (lookup->isVisible())
            lookup->close();
    });
    // The lookup runs modally inside trigger(), so when trigger returns, the handler has finished
    // and the choice has been applied.
    window.action(QStringLiteral("ackTumSepetSecim"))->trigger();
    QCOMPARE(chosen, overdue);
    QCOMPARE(user.CariKodu, overdue);
    QCOMPARE(m_presenter->texts(),
             QStringList{s("Vadesi Geçmiş Ödenmeyen Borç Tutarınız 18.750,00 TL Dir. Lütfen "
                           "ödemenizi yapınız.")});
}

#include "tst_ordersubmit.moc"
