// The order detail window on the demo databases, driven through its widgets: opening, balance
// and margin grade, the totals after a line edit and a deletion, approval and deletion of the
// order, and the transfer into the ERP with its checks, its rows, the claim that lets an order
// reach the ERP once, and the recovery after a failure behind the save.

#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/siparisbirlestirme.h"
#include "orders/siparisdetay.h"
#include "orders/siparisdetayac.h"
#include "orders/siparisonay.h"
#include "orders/siparistakipbagla.h"
#include "orders/stokguncelleme.h"
#include "platform/db/dberror.h"
#include "platform/erp/gomuluerp.h"
#include "platform/erp/hatanoktasi.h"
#include "platform/erp/kopru.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "platform/print/reportpreview.h"
#include "tests/fixtures/erpdemo.h"
#include "tests/print/pdfreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>

namespace {

// Finds a child widget by its object name. A missing name stops the whole run with qFatal, so a
// renamed widget fails at once instead of handing a null pointer to the test.
template<typename T> T *bul(QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// A statement straight on a database file, past the connection's dialect (a trigger that
// makes a change fail).
bool ham(const QString &dosya, const QString &sql)
{
    bool ok = false;
    {
        // The connection and query live in an inner scope so both are destroyed before
        // removeDatabase runs; otherwise Qt warns that the "ham" connection is still in use. The
        // same connection name is reused on every call.
        QSqlDatabase raw =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ham"));
        raw.setDatabaseName(dosya);
        QSqlQuery query(raw);
        // A failed open and a failed statement both return false; only the query's error text is
        // logged.
        ok = raw.open() && query.exec(sql);
        if (!ok)
            qWarning("%s", qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ham"));
    return ok;
}

// One order line as siparis() writes it. The fields are in aggregate order, so {urun(1), 3, 40,
// {0, 0, 0, 2}, 10} means 3 units at gross 40, a fourth discount of 2 % and VAT 10. isk holds six
// percentage discounts applied one after another; unlisted entries are zero.
struct Satir
{
    QString stok;
    double miktar;
    double brut;
    std::array<double, 6> isk{};
    double kdv = 20;
    QString not_;
};

} // namespace

// Each test slot gets a fresh demo: Qt Test calls init() before every slot and cleanup() after it,
// so nothing one slot writes is seen by the next.
class tst_SiparisDetay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening();
    void shippingKind_data();
    void shippingKind();
    void orderWithoutLines();
    void grades_data();
    void grades();
    void totalsAfterEditAndDeletion();
    void lockedDiscountsAndCancel();
    void editRecomputesTheNetPrice();
    void editFailure_data();
    void editFailure();
    void openedFromTheApprovalList();
    void approvalAndDeletion();
    void changesOfATransferredOrderAreRefused();
    void transferChecks_data();
    void transferChecks();
    void transferOrdinary();
    void transferConditionPriced();
    void transferredOnce();
    void bridgeFailureAfterTheSave();
    void bookkeepingTriedOnceMore();
    void waybillAfterTransfer();
    void printedOrder();

private:
    // An order of the account with the lines, as the order procedure writes it.
    int siparis(const QString &cari, const QList<Satir> &satirlar,
                const QList<db::Param> &alanlar = {});
    // Replaces m_form, which destroys the form the previous call returned; a reference from an
    // earlier ac() must not be used afterwards.
    TFrmSiparisDetay &ac(int siparisNo);
    // Both return the first column of the first row: deger reads the order database and erp reads
    // the ERP database.
    QVariant deger(const QString &sql, const db::Params &params = {});
    QVariant erp(const QString &sql, const db::Params &params = {});
    QString urun(int i) const { return m_urunler.at(i); }

    std::unique_ptr<ErpDemo> m_demo;
    std::unique_ptr<TfrmListeMain> m_window;
    std::unique_ptr<TDataListeModul> m_dm;
    // Destroyed first in cleanup(), because the form is built on the window's session.
    std::unique_ptr<TFrmSiparisDetay> m_form;
    QStringList m_urunler;
    QString m_cari;      // an account without a condition code
    QString m_kosulCari; // an account with one
};

void tst_SiparisDetay::init()
{
    // Clears any failure point that an earlier slot may have left set.
    erp::hataNoktasiAyarla({});
    m_demo = std::make_unique<ErpDemo>();
    m_window = std::make_unique<TfrmListeMain>(m_demo->klasor());
    m_dm = std::make_unique<TDataListeModul>(m_window->session());
    // The data module is attached before SirketAc opens company MERKEZ, and the user fields are
    // filled in only after that succeeds.
    m_window->setDataModule(m_dm.get());
    QString error;
    QVERIFY2(m_dm->SirketAc(QStringLiteral("MERKEZ"), 1, &error), qPrintable(error));
    Session &session = m_window->session();
    TProgramUser &user = *session.ProgramUser;
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    user.PlasiyerKodu = QStringLiteral("00");
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciTipi = 2;
    user.TicarisetUser = QStringLiteral("NETSIS");
    // The session values set below come after the settings are read; slots then change them
    // further for their own cases.
    AyarlariOku(m_dm->dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
    session.Properties->IsIrsaliye = false;
    session.Ayar->MuhasebeOnay = false;

    // The first three product codes, in sorted order, that exist both here and in the ERP's
    // TBLSTSABIT. Codes containing a literal "_K" are left out (the underscore is escaped), since
    // tests add "_K12" themselves to make a named-product code.
    const db::ResultSet urunler = m_demo->db().query(QStringLiteral(
        "SELECT STOK_KODU FROM tb_stoksabit WHERE STOK_KODU IN (SELECT STOK_KODU FROM "
        "TBLSTSABIT) AND STOK_KODU NOT LIKE '%\\_K%' ESCAPE '\\' ORDER BY STOK_KODU LIMIT 3"));
    m_urunler.clear();
    for (int row = 0; row < urunler.rowCount(); ++row)
        m_urunler << urunler.value(row, 0).toString();
    QCOMPARE(m_urunler.size(), 3);
    // An account with no condition code but a salesman code, which also exists in the ERP.
    m_cari = deger(QStringLiteral("SELECT c.CARI_KOD FROM tb_carisabit c WHERE "
                                  "IFNULL(c.KOSUL_KODU,'') = '' AND c.PLASIYER_KODU <> '' AND "
                                  "c.CARI_KOD IN (SELECT CARI_KOD FROM TBLCASABIT) "
                                  "ORDER BY c.CARI_KOD LIMIT 1"))
                 .toString();
    // An account whose condition code is set on both sides and whose ERP due days are positive;
    // transferConditionPriced compares the due dates against it.
    m_kosulCari = deger(QStringLiteral("SELECT c.CARI_KOD FROM tb_carisabit c JOIN TBLCASABIT e "
                                       "ON e.CARI_KOD = c.CARI_KOD WHERE "
                                       "IFNULL(c.KOSUL_KODU,'') <> '' AND e.KOSULKODU <> '' "
                                       "AND e.VADE_GUNU > 0 ORDER BY c.CARI_KOD LIMIT 1"))
                      .toString();
    QVERIFY(!m_cari.isEmpty());
    QVERIFY(!m_kosulCari.isEmpty());
}

void tst_SiparisDetay::cleanup()
{
    erp::hataNoktasiAyarla({});
    // The form goes first, since it holds the window's session; the demo goes last, since its
    // files back the databases.
    m_form.reset();
    m_window.reset();
    m_dm.reset();
    m_demo.reset();
    // Every company and kernel the embedded ERP opened during the slot must be closed by now, so a
    // transfer that leaves one open fails here.
    QCOMPARE(erp::gomulu::acikSirketSayisi(), 0);
    QCOMPARE(erp::gomulu::acikKernelSayisi(), 0);
}

QVariant tst_SiparisDetay::deger(const QString &sql, const db::Params &params)
{
    return ErpDemo::deger(m_demo->db(), sql, params);
}

QVariant tst_SiparisDetay::erp(const QString &sql, const db::Params &params)
{
    return ErpDemo::deger(m_demo->erp(), sql, params);
}

int tst_SiparisDetay::siparis(const QString &cari, const QList<Satir> &satirlar,
                              const QList<db::Param> &alanlar)
{
    db::Connection &db = m_demo->db();
    // cari_kodu and kayit_carikodu are both bound to the same account. Each extra field is
    // appended under its own name as both the column and the parameter, so field names must be
    // real column names of tb_siparis.
    QStringList kolonlar{QStringLiteral("cari_kodu"), QStringLiteral("kayit_carikodu")};
    QStringList degerler{QStringLiteral(":cari"), QStringLiteral(":cari")};
    db::Params params{{QStringLiteral("cari"), cari}};
    for (const db::Param &alan : alanlar) {
        kolonlar << alan.name;
        degerler << QLatin1Char(':') + alan.name;
        params << alan;
    }
    db.execute(QStringLiteral("INSERT INTO tb_siparis (%1) VALUES (%2)")
                   .arg(kolonlar.join(u','), degerler.join(u',')),
               params);
    // The new order number is taken as the largest one in the table right after the insert.
    const int no = deger(QStringLiteral("SELECT MAX(siparis_no) FROM tb_siparis")).toInt();
    for (const Satir &s : satirlar) {
        // The net price is the gross multiplied by (1 − d/100) for each of the six discounts. For
        // 100 with {10, 5}, that is 100 × 0.9 × 0.95 = 85.5. General discounts of the order are
        // not applied to the line here.
        double net = s.brut;
        for (double i : s.isk)
            net *= 1 - i / 100;
        db.execute(QStringLiteral(
                       "INSERT INTO tb_siparisdetay (siparis_no, stok_kodu, miktar, brutfiyat, "
                       "netfiyat, kdv_orani, isk1, isk2, isk3, isk4, isk5, isk6, cari_kodu, "
                       "sp_not) VALUES (:no, :stok, :miktar, :brut, :net, :kdv, :i1, :i2, :i3, "
                       ":i4, :i5, :i6, :cari, :not)"),
                   {{QStringLiteral("no"), no},
                    {QStringLiteral("stok"), s.stok},
                    {QStringLiteral("miktar"), s.miktar},
                    {QStringLiteral("brut"), s.brut},
                    {QStringLiteral("net"), net},
                    {QStringLiteral("kdv"), s.kdv},
                    {QStringLiteral("i1"), s.isk[0]},
                    {QStringLiteral("i2"), s.isk[1]},
                    {QStringLiteral("i3"), s.isk[2]},
                    {QStringLiteral("i4"), s.isk[3]},
                    {QStringLiteral("i5"), s.isk[4]},
                    {QStringLiteral("i6"), s.isk[5]},
                    {QStringLiteral("cari"), cari},
                    {QStringLiteral("not"), s.not_}});
    }
    return no;
}

TFrmSiparisDetay &tst_SiparisDetay::ac(int siparisNo)
{
    m_form = std::make_unique<TFrmSiparisDetay>(m_window->session(), siparisNo);
    // The result of yukle() is ignored; tests check yuklendi() where it matters.
    m_form->yukle();
    m_form->show();
    return *m_form;
}

void tst_SiparisDetay::opening()
{
    // Collects the messages shown while it lives. answer() and setDefaultAnswer() supply the
    // replies to questions.
    RecordingPresenter presenter;
    // The account's ERP movements are replaced with a debit of 100 and a credit of 350.5, so the
    // balance shown is 350.5 − 100 = 250.5, with a decimal comma.
    m_demo->erp().execute(QStringLiteral("DELETE FROM TBLCAHAR WHERE CARI_KOD = :C"),
                          {{QStringLiteral("C"), m_cari}});
    m_demo->erp().execute(QStringLiteral("INSERT INTO TBLCAHAR (CARI_KOD, TARIH, BORC, ALACAK) "
                                         "VALUES (:C, '2026-01-02 00:00:00', 100, 0), "
                                         "(:C, '2026-01-03 00:00:00', 0, 350.5)"),
                          {{QStringLiteral("C"), m_cari}});
    m_window->session().Properties->IsPrintCheck = true;
    m_window->session().Ayar->SeriNo = QStringLiteral("K");
    m_window->session().Ayar->MuhasebeOnay = true;
    m_window->session().Properties->IsPlasiyerChange = true;
    // The second line has the "_K12" suffix and a fourth discount of 5; the grid checks below
    // expect a product name on it and a light red background.
    const int no = siparis(m_cari,
                           {{urun(0), 2, 100, {10}},
                            {urun(1) + QStringLiteral("_K12"), 1, 50, {0, 0, 0, 5}}},
                           {{QStringLiteral("SEVKTIPI"), QStringLiteral("A")},
                            {QStringLiteral("siparis_not"), QStringLiteral("Kapıda teslim")}});
    TFrmSiparisDetay &f = ac(no);
    QVERIFY(f.yuklendi());
    QCOMPARE(f.windowTitle(), QStringLiteral("Sipariş Detay"));
    QVERIFY(f.windowState() & Qt::WindowMaximized);
    QCOMPARE(bul<QLineEdit>(f, "edtSiparisNo")->text(), QString::number(no));
    QCOMPARE(bul<QLineEdit>(f, "edtCariKodu")->text(), m_cari);
    QCOMPARE(bul<QLineEdit>(f, "edtSevkiyatTipi")->text(), QStringLiteral("ACİL SEVKİYAT"));
    QCOMPARE(bul<QLineEdit>(f, "edtNot")->text(), QStringLiteral("Kapıda teslim"));
    QCOMPARE(bul<QLineEdit>(f, "edtSeri")->text(), QStringLiteral("K"));
    QVERIFY(bul<QCheckBox>(f, "chkBasim")->isChecked());
    // The ERP document number field accepts 15 characters; transferChecks depends on this limit.
    QCOMPARE(bul<QLineEdit>(f, "edtNetsisNo")->maxLength(), 15);
    // More credit than debit: a positive balance.
    QCOMPARE(bul<QLineEdit>(f, "edtBorc")->text(), QStringLiteral("100,00"));
    QCOMPARE(bul<QLineEdit>(f, "edtAlacak")->text(), QStringLiteral("350,50"));
    QCOMPARE(bul<QLineEdit>(f, "edtBakiye")->text(), QStringLiteral("250,50"));
    QVERIFY(!bul<QPushButton>(f, "btnMuhasebeOnay")->isHidden());
    QVERIFY(!bul<QPushButton>(f, "btnSiparisSil")->isHidden());
    QComboBox *plasiyer = bul<QComboBox>(f, "cmbPlasiyer");
    QVERIFY(!plasiyer->isHidden());
    QVERIFY(plasiyer->count() > 1);

    // Columns, formats, the named product of a "_K" code, the light red of a fourth discount.
    const GridModel &m = *f.grid()->gridModel();
    QCOMPARE(m.columnCount(), 21);
    QCOMPARE(m.column(0).caption, QStringLiteral("Sira"));
    QCOMPARE(m.column(8).caption, QStringLiteral("Miktar"));
    QCOMPARE(m.column(18).format, QStringLiteral(",0.000;-,0.000"));
    QCOMPARE(m.rowCount(), 2);
    QVERIFY(!m.value(1, QStringLiteral("stok_adi")).toString().isEmpty());
    // The first line has no fourth discount, so its background must not be the light red.
    QCOMPARE(m.index(0, 1).data(Qt::BackgroundRole).value<QColor>() == QColor(255, 138, 138),
             false);
    QCOMPARE(m.index(1, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 138, 138));
    QVERIFY(presenter.messages().isEmpty());

    // The distributor that hides "Siparişi Sil".
    m_window->session().Properties->FCompanyBr = TFrmSiparisDetay::silmeGizliDagitici;
    m_window->session().Ayar->MuhasebeOnay = false;
    TFrmSiparisDetay &g = ac(no);
    QVERIFY(bul<QPushButton>(g, "btnSiparisSil")->isHidden());
    QVERIFY(bul<QPushButton>(g, "btnMuhasebeOnay")->isHidden());
}

void tst_SiparisDetay::shippingKind_data()
{
    // kod is the stored SEVKTIPI and gosterilen is the text in the field: N and A are turned into
    // words, any other code is shown as stored, and an empty code stays empty.
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("gosterilen");
    QTest::newRow("N") << "N" << "NORMAL SEVKİYAT";
    QTest::newRow("A") << "A" << "ACİL SEVKİYAT";
    QTest::newRow("BVAR") << "BVAR" << "BVAR";
    QTest::newRow("empty") << "" << "";
}

void tst_SiparisDetay::shippingKind()
{
    QFETCH(QString, kod);
    QFETCH(QString, gosterilen);
    const int no = siparis(m_cari, {{urun(0), 1, 10}}, {{QStringLiteral("SEVKTIPI"), kod}});
    QCOMPARE(bul<QLineEdit>(ac(no), "edtSevkiyatTipi")->text(), gosterilen);
}

void tst_SiparisDetay::orderWithoutLines()
{
    RecordingPresenter presenter;
    m_window->session().Properties->IsPlasiyerChange = true;
    // An order with no lines loads as not loaded but shows no message; the salesman box stays
    // hidden even with IsPlasiyerChange on, and the grade is empty.
    const int no = siparis(m_cari, {});
    TFrmSiparisDetay &f = ac(no);
    QVERIFY(!f.yuklendi());
    QVERIFY(presenter.messages().isEmpty());
    QVERIFY(bul<QComboBox>(f, "cmbPlasiyer")->isHidden());
    QCOMPARE(bul<QLineEdit>(f, "edtPuan")->text(), QString());
}

void tst_SiparisDetay::grades_data()
{
    // The margin is measured against the net price, so with a net of 100 it is 100 − alis percent.
    // Rows: 95 gives 5 % (G), 70 gives 30 % (B), 69.9 gives 30.1 % (A), 85 gives 15 % (E), and 120
    // gives a negative margin (H).
    QTest::addColumn<double>("alis");
    QTest::addColumn<double>("miktar");
    QTest::addColumn<QString>("puan");
    // Net 100 per unit.
    QTest::newRow("margin exactly 5") << 95.0 << 1.0 << "G";
    // A quantity of 3 does not change the margin, only the totals.
    QTest::newRow("margin exactly 30") << 70.0 << 3.0 << "B";
    QTest::newRow("just above 30") << 69.9 << 1.0 << "A";
    QTest::newRow("15") << 85.0 << 2.0 << "E";
    QTest::newRow("purchase above net") << 120.0 << 1.0 << "H";
    // A quantity of zero makes the net total zero, and then no grade is shown.
    QTest::newRow("net total 0") << 50.0 << 0.0 << "";
}

void tst_SiparisDetay::grades()
{
    QFETCH(double, alis);
    QFETCH(double, miktar);
    QFETCH(QString, puan);
    // The purchase price is set before the order is created, so the grade reads the new value when
    // the form opens.
    m_demo->db().execute(QStringLiteral("UPDATE tb_stoksabit SET ALIS_FIAT1 = :A WHERE "
                                        "STOK_KODU = :S"),
                         {{QStringLiteral("A"), alis}, {QStringLiteral("S"), urun(0)}});
    const int no = siparis(m_cari, {{urun(0), miktar, 100}});
    QCOMPARE(bul<QLineEdit>(ac(no), "edtPuan")->text(), puan);
}

void tst_SiparisDetay::totalsAfterEditAndDeletion()
{
    RecordingPresenter presenter;
    // SiparisDegisim lets SatirDuzenle open the line edit window; without it no window opens (see
    // lockedDiscountsAndCancel).
    m_window->session().Properties->SiparisDegisim = true;
    // Three lines with different line discounts and VAT rates, plus general discounts of 10, 5 and
    // 2 % on the order.
    const int no = siparis(m_cari,
                           {{urun(0), 2, 100, {10, 5}},
                            {urun(1), 3, 40, {0, 0, 0, 2}, 10},
                            {urun(2), 1, 250, {20}}},
                           {{QStringLiteral("genel_isk1o"), 10},
                            {QStringLiteral("genel_isk2o"), 5},
                            {QStringLiteral("genel_isk3o"), 2}});
    TFrmSiparisDetay &f = ac(no);

    // By hand, from the lines as they are now.
    const auto kontrol = [&] {
        const db::ResultSet satirlar = m_demo->db().query(
            QStringLiteral("SELECT * FROM tb_siparisdetay WHERE siparis_no = :N"),
            {{QStringLiteral("N"), no}});
        // The factor of the chained general discounts: 0.9 × 0.95 × 0.98 = 0.8379.
        const double F = 0.9 * 0.95 * 0.98;
        double brut = 0, iskonto = 0, kdv = 0, b1 = 0;
        for (int r = 0; r < satirlar.rowCount(); ++r) {
            const double b = satirlar.value(r, QStringLiteral("brutfiyat")).toDouble() *
                             satirlar.value(r, QStringLiteral("miktar")).toDouble();
            // For each line, b is gross × quantity and l is the line discount factor. For the
            // first line, b = 200 and l = 0.9 × 0.95 = 0.855, so its discount is 200 × (1 − 0.8379
            // × 0.855), about 56.72, and its VAT is 20 % of the remaining 143.28.
            double l = 1;
            for (int i = 1; i <= 6; ++i)
                l *= 1 - satirlar.value(r, QStringLiteral("isk%1").arg(i)).toDouble() / 100;
            brut += b;
            iskonto += b * (1 - F * l);
            kdv += b * F * l * satirlar.value(r, QStringLiteral("kdv_orani")).toDouble() / 100;
            // b1 sums the lines after their own discounts but before the general ones; the general
            // discount amounts are taken from it.
            b1 += b * l;
        }
        const db::ResultSet s = m_demo->db().query(
            QStringLiteral("SELECT * FROM tb_siparis WHERE siparis_no = :N"),
            {{QStringLiteral("N"), no}});
        // Compares with a tolerance of 1e-6 and logs both values on a mismatch, since QVERIFY
        // alone would not show them.
        const auto yakin = [&](const char *alan, double beklenen) {
            const double v = s.value(0, QLatin1String(alan)).toDouble();
            if (std::abs(v - beklenen) > 1e-6)
                qWarning("%s: %f, expected %f", alan, v, beklenen);
            return std::abs(v - beklenen) <= 1e-6;
        };
        QVERIFY(yakin("brut_toplam", brut));
        QVERIFY(yakin("iskonto", iskonto));
        QVERIFY(yakin("kdv", kdv));
        QVERIFY(yakin("genel_toplam", brut - iskonto + kdv));
        // Each general discount applies to what the earlier ones leave. isk2t is 5 % of 0.9 × b1,
        // and isk3t is 2 % of b1 minus the first two amounts.
        QVERIFY(yakin("genel_isk1t", 0.10 * b1));
        QVERIFY(yakin("genel_isk2t", 0.05 * (b1 - 0.10 * b1)));
        QVERIFY(yakin("genel_isk3t", 0.02 * (b1 - 0.10 * b1 - 0.05 * 0.9 * b1)));
        // The field must show the gross total in the same display format.
        QCOMPARE(bul<QLineEdit>(f, "edtBrutTutar")->text(),
                 DisplayFormat(QStringLiteral(",0.00;-,0.00")).format(brut));
    };

    // The edit window on the second line: quantity 5, discount 3 to 12.
    f.grid()->setCurrentIndex(f.grid()->gridModel()->index(1, 1));
    bool gorulen = false;
    // SatirDuzenle blocks in the modal edit window, so a zero-delay timer is what runs this lambda
    // inside that window's event loop to fill in and confirm the dialog.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmStokGuncelleme *>(QApplication::activeModalWidget());
        QVERIFY(w);
        gorulen = true;
        QCOMPARE(w->windowTitle(), QStringLiteral("Stok Güncelleme"));
        QCOMPARE(bul<QLineEdit>(*w, "edtStokKodu")->text(), urun(1));
        QVERIFY(bul<QLineEdit>(*w, "edtBrutFiyat")->isReadOnly());
        QCOMPARE(bul<QDoubleSpinBox>(*w, "spnIsk4")->value(), 2.0);
        bul<QDoubleSpinBox>(*w, "spnMiktar")->setValue(5);
        bul<QDoubleSpinBox>(*w, "spnIsk3")->setValue(12);
        QTest::mouseClick(bul<QPushButton>(*w, "btnGuncelle"), Qt::LeftButton);
    });
    f.SatirDuzenle(f.grid()->currentDataRow());
    QVERIFY(gorulen);
    // SQLite joins the two REAL values as "5.0" and "12.0".
    QCOMPARE(deger(QStringLiteral("SELECT miktar || '/' || isk3 FROM tb_siparisdetay WHERE "
                                  "siparis_no = :N AND stok_kodu = :S"),
                   {{QStringLiteral("N"), no}, {QStringLiteral("S"), urun(1)}})
                 .toString(),
             QStringLiteral("5.0/12.0"));
    kontrol();

    // "Satir Sil" on the first line.
    f.grid()->setCurrentIndex(f.grid()->gridModel()->index(0, 1));
    // The queued "yes" answers the confirmation that SatirSil asks.
    presenter.answer({true});
    f.SatirSil();
    QCOMPARE(presenter.last().text, QStringLiteral("Satır silinecek eminmisiniz..."));
    QCOMPARE(f.grid()->gridModel()->rowCount(), 2);
    QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :N AND "
                                  "stok_kodu = :S"),
                   {{QStringLiteral("N"), no}, {QStringLiteral("S"), urun(0)}})
                 .toInt(),
             0);
    kontrol();
    // "no" deletes nothing.
    presenter.answer({false});
    f.SatirSil();
    QCOMPARE(f.grid()->gridModel()->rowCount(), 2);
}

void tst_SiparisDetay::lockedDiscountsAndCancel()
{
    m_window->session().Properties->SiparisDegisim = true;
    // With discounts locked, all six discount boxes must be disabled in the edit window.
    m_window->session().Properties->SiparisIskontoDegistiremesin = true;
    const int no = siparis(m_cari, {{urun(0), 2, 100, {10}}});
    TFrmSiparisDetay &f = ac(no);
    f.grid()->setCurrentIndex(f.grid()->gridModel()->index(0, 1));
    bool gorulen = false;
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmStokGuncelleme *>(QApplication::activeModalWidget());
        QVERIFY(w);
        gorulen = true;
        for (int i = 1; i <= 6; ++i)
            QVERIFY(!bul<QDoubleSpinBox>(*w, qPrintable(QStringLiteral("spnIsk%1").arg(i)))
                         ->isEnabled());
        bul<QDoubleSpinBox>(*w, "spnMiktar")->setValue(9);
        // Cancelling after changing the quantity to 9 must leave the stored quantity at 2.
        QTest::mouseClick(bul<QPushButton>(*w, "btnIptal"), Qt::LeftButton);
    });
    f.SatirDuzenle(0);
    QVERIFY(gorulen);
    QCOMPARE(deger(QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toDouble(),
             2.0);
    // Without SiparisDegisim no window opens.
    m_window->session().Properties->SiparisDegisim = false;
    // No modal window may be active when the timer fires.
    QTimer::singleShot(0, this, [&] { QVERIFY(!QApplication::activeModalWidget()); });
    f.SatirDuzenle(0);
}

void tst_SiparisDetay::editRecomputesTheNetPrice()
{
    RecordingPresenter presenter;
    m_window->session().Properties->SiparisDegisim = true;
    // A purchase price of 70 against a net of 90 gives a margin of (90 − 70) / 90 = 22 %, which is
    // grade C.
    m_demo->db().execute(QStringLiteral("UPDATE tb_stoksabit SET ALIS_FIAT1 = 70 WHERE "
                                        "STOK_KODU = :S"),
                         {{QStringLiteral("S"), urun(0)}});
    // Gross 100 with a general discount of 10 on the line: net 90, margin 22 % ("C").
    const int no = siparis(m_cari, {{urun(0), 2, 100}}, {{QStringLiteral("genel_isk1o"), 10}});
    // siparis() writes no general discount onto the lines, so the line's general discount and its
    // net of 90 are set directly.
    m_demo->db().execute(QStringLiteral("UPDATE tb_siparisdetay SET genel_isk1 = 10, netfiyat = "
                                        "90 WHERE siparis_no = :N"),
                         {{QStringLiteral("N"), no}});
    TFrmSiparisDetay &f = ac(no);
    QCOMPARE(bul<QLineEdit>(f, "edtPuan")->text(), QStringLiteral("C"));
    f.grid()->setCurrentIndex(f.grid()->gridModel()->index(0, 1));
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmStokGuncelleme *>(QApplication::activeModalWidget());
        QVERIFY(w);
        // Line discount 1 is set to 10 and the quantity to 3; the line total becomes 3 × 81 = 243.
        bul<QDoubleSpinBox>(*w, "spnIsk1")->setValue(10);
        bul<QDoubleSpinBox>(*w, "spnMiktar")->setValue(3);
        QTest::mouseClick(bul<QPushButton>(*w, "btnGuncelle"), Qt::LeftButton);
    });
    f.SatirDuzenle(0);
    // 100 x 0.9 x 0.9 = 81: the grid, the line and the grade ((81 - 70) / 81 = 13.6 %, "E").
    QCOMPARE(deger(QStringLiteral("SELECT ROUND(netfiyat, 6) FROM tb_siparisdetay WHERE "
                                  "siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toDouble(),
             81.0);
    const GridModel &m = *f.grid()->gridModel();
    QCOMPARE(m.value(0, QStringLiteral("netfiyat")).toDouble(), 81.0);
    QCOMPARE(m.value(0, QStringLiteral("nettoplam")).toDouble(), 243.0);
    QCOMPARE(bul<QLineEdit>(f, "edtPuan")->text(), QStringLiteral("E"));
    // The edit must pass without any message.
    QVERIFY(presenter.messages().isEmpty());
}

void tst_SiparisDetay::editFailure_data()
{
    QTest::addColumn<bool>("ifade"); // the statement fails; otherwise the commit
    QTest::newRow("statement fails") << true;
    QTest::newRow("commit fails") << false;
}

void tst_SiparisDetay::editFailure()
{
    QFETCH(bool, ifade);
    RecordingPresenter presenter;
    m_window->session().Properties->SiparisDegisim = true;
    const int no = siparis(m_cari, {{urun(0), 2, 100, {10}}});
    TFrmSiparisDetay &f = ac(no);
    // The side connection in ham() works on this file directly.
    const QString dosya = m_demo->demo().orderDatabaseFile;
    if (ifade) {
        // The trigger aborts every update of order lines, so the edit's statement fails.
        QVERIFY(ham(dosya, QStringLiteral("CREATE TRIGGER tst_hata BEFORE UPDATE ON "
                                          "tb_siparisdetay BEGIN SELECT RAISE(ABORT, 'test "
                                          "hatası'); END")));
    } else {
        // In the other case the statement runs, and ending the transaction is made to fail, with a
        // count of 1 here.
        m_dm->dbSirket().failTransactionEndsForTesting(1, 0);
    }
    bool acikKaldi = false;
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmStokGuncelleme *>(QApplication::activeModalWidget());
        QVERIFY(w);
        bul<QDoubleSpinBox>(*w, "spnMiktar")->setValue(7);
        QTest::mouseClick(bul<QPushButton>(*w, "btnGuncelle"), Qt::LeftButton);
        // The window stays for another try or "İptal".
        acikKaldi = w->isVisible();
        QTest::mouseClick(bul<QPushButton>(*w, "btnIptal"), Qt::LeftButton);
    });
    f.SatirDuzenle(0);
    if (ifade)
        QVERIFY(ham(dosya, QStringLiteral("DROP TRIGGER tst_hata")));
    QVERIFY(acikKaldi);
    // There is exactly one message, of kind 1. The quantity is unchanged and no transaction is
    // left open, in both cases.
    QCOMPARE(presenter.texts(), QStringList{QStringLiteral("İşlem Tamamlanamadı..")});
    QCOMPARE(presenter.last().kind, 1);
    QCOMPARE(deger(QStringLiteral("SELECT miktar FROM tb_siparisdetay WHERE siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toDouble(),
             2.0);
    QVERIFY(!m_dm->dbSirket().inTransaction());
}

void tst_SiparisDetay::openedFromTheApprovalList()
{
    RecordingPresenter presenter;
    // Answering "yes" by default lets SiparisiSil's confirmation go through.
    presenter.setDefaultAnswer(true);
    const int no = siparis(m_cari, {{urun(0), 1, 10}, {urun(1), 2, 20}});
    TfrmListeMain &window = *m_window;
    TSiparisOnaySayfasi &onay = siparisOnaySayfasi(window);
    onay.Ac();
    const GridModel &liste = *onay.grid()->gridModel();
    // Searches the list grid for the order each time it is called, so a call after the refresh
    // shows the order gone (-1).
    const auto satir = [&liste, no] {
        for (int row = 0; row < liste.rowCount(); ++row) {
            if (liste.value(row, QStringLiteral("siparis_no")).toInt() == no)
                return row;
        }
        return -1;
    };
    QVERIFY(satir() >= 0);
    onay.grid()->setCurrentIndex(liste.index(satir(), 1));
    // While the detail window is open the hooks are off, and SiparisAc turns them back on once it
    // closes; kancalar records the inner state.
    window.installModalHooks();
    bool gorulen = false;
    bool kancalar = true;
    QTimer::singleShot(0, this, [&] {
        auto *f = qobject_cast<TFrmSiparisDetay *>(QApplication::activeModalWidget());
        QVERIFY(f);
        gorulen = true;
        kancalar = window.modalHooks();
        QVERIFY(f->yuklendi());
        QCOMPARE(bul<QLineEdit>(*f, "edtSiparisNo")->text(), QString::number(no));
        QCOMPARE(f->grid()->gridModel()->rowCount(), 2);
        // Deleting the order closes the window.
        f->SiparisiSil();
    });
    // SiparisAc opens the detail window as a modal window over the selected row and returns after
    // SiparisiSil closes it.
    onay.SiparisAc();
    QVERIFY(gorulen);
    QVERIFY(!kancalar);
    QVERIFY(window.modalHooks());
    // The list is fresh: the deleted order has left it.
    QCOMPARE(satir(), -1);

    // Nobody logged in: nothing opens.
    window.session().SessionOpen = false;
    int acilan = 0;
    // If a window did open, it is counted and rejected so the slot cannot hang waiting for it.
    QTimer::singleShot(0, this, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ++acilan;
            static_cast<QDialog *>(w)->reject();
        }
    });
    SiparisDetayAc(window, no);
    QCOMPARE(acilan, 0);
}

void tst_SiparisDetay::approvalAndDeletion()
{
    RecordingPresenter presenter;
    // With the demo's aging setting on, the accounting approval shows the account's aging first:
    // its print, or that the account owes nothing.
    int yaslandirma = 0;
    // Polls every 5 ms and rejects any report preview, counting how many appeared.
    QTimer kapatici;
    connect(&kapatici, &QTimer::timeout, this, [&] {
        if (auto *p = qobject_cast<print::ReportPreview *>(QApplication::activeModalWidget())) {
            ++yaslandirma;
            p->reject();
        }
    });
    kapatici.start(5);
    const int no = siparis(m_cari, {{urun(0), 1, 10}});
    TFrmSiparisDetay &f = ac(no);
    // With "no" to the approval question the window stays open and nothing is saved.
    presenter.answer({false});
    f.MuhasebeOnay();
    QVERIFY(f.isVisible());
    presenter.answer({true});
    f.MuhasebeOnay();
    // Each of the two MuhasebeOnay calls shows the aging first, either as a preview or as the
    // no-debt message, so the expected count is 2 when aging is on and 0 otherwise.
    QCOMPARE(yaslandirma + presenter.texts().count(
                               QStringLiteral("Müşterinin borcu bulunmamaktadır.")),
             m_window->session().Ayar->Yaslandirma ? 2 : 0);
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş Carinin Muhasebe problemi yoksa onaylanacak eminmisiniz..."));
    QVERIFY(!f.isVisible());
    // The approval flag "E" joined with the approving user.
    QCOMPARE(deger(QStringLiteral("SELECT muhasebe_onay || onaylayan FROM tb_siparis WHERE "
                                  "siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toString(),
             QStringLiteral("EMERKEZ"));
    // Approved already: nothing is asked.
    TFrmSiparisDetay &g = ac(no);
    // A form on an order that is already approved must add no message at all.
    const qsizetype sayi = presenter.messages().size();
    g.MuhasebeOnay();
    QCOMPARE(presenter.messages().size(), sayi);

    presenter.answer({true});
    // Deletion marks the header as "S" with the user and an approval date; the order's line stays
    // in place.
    g.SiparisiSil();
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş Silinecek Eminmisiniz"));
    QVERIFY(!g.isVisible());
    QCOMPARE(deger(QStringLiteral("SELECT onaylanmis || ONAYLAYAN || (ONAY_TARIH IS NOT NULL) "
                                  "FROM tb_siparis WHERE siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toString(),
             QStringLiteral("SMERKEZ1"));
    QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) FROM tb_siparisdetay WHERE siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toInt(),
             1);
}

void tst_SiparisDetay::changesOfATransferredOrderAreRefused()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    const int no = siparis(m_cari, {{urun(0), 1, 10}, {urun(1), 1, 20}});
    TFrmSiparisDetay &f = ac(no);
    // Another user transfers it meanwhile.
    m_demo->db().execute(QStringLiteral("UPDATE tb_siparis SET onaylanmis = 'E', brut_toplam = 7 "
                                        "WHERE siparis_no = :N"),
                         {{QStringLiteral("N"), no}});
    const QString mesaj = QStringLiteral("Sipariş aktarılmış ya da silinmiş, değişiklik yapılamaz..");
    f.grid()->setCurrentIndex(f.grid()->gridModel()->index(0, 1));
    f.SatirSil();
    QCOMPARE(presenter.last().text, mesaj);
    // Recomputing totals is refused with the same message, so the lines stay at 2 and the gross
    // total at 7.
    f.toplamlariHesapla();
    QCOMPARE(presenter.last().text, mesaj);
    QCOMPARE(deger(QStringLiteral("SELECT COUNT(*) || '/' || (SELECT brut_toplam FROM tb_siparis "
                                  "WHERE siparis_no = :N) FROM tb_siparisdetay WHERE siparis_no "
                                  "= :N"),
                   {{QStringLiteral("N"), no}})
                 .toString(),
             QStringLiteral("2/7.0"));
    f.SiparisiSil();
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş aktarılmış ya da silinmiş, silinemez.."));
    QCOMPARE(deger(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N"),
                   {{QStringLiteral("N"), no}})
                 .toString(),
             QStringLiteral("E"));
    // A transfer is refused and closes the window.
    TFrmSiparisDetay &g = ac(no);
    g.NetsiseAktar();
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
    QVERIFY(!g.isVisible());
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :N"),
                 {{QStringLiteral("N"), QString::number(no)}})
                 .toInt(),
             0);
}

void tst_SiparisDetay::transferChecks_data()
{
    // numara is typed into the document number field and otomatik sets SeriOtomatik; aktarilir
    // tells whether the transfer must happen.
    QTest::addColumn<QString>("numara");
    QTest::addColumn<bool>("otomatik");
    QTest::addColumn<bool>("aktarilir");
    QTest::addColumn<QString>("belge"); // the saved number; "A…" any of series A
    // A 14-character number is refused without a message.
    QTest::newRow("14 characters") << "K0000000000077" << true << false << "";
    // The field takes 15 characters: the 16th is not entered.
    QTest::newRow("16 characters") << "K000000000000077" << true << true << "K00000000000007";
    QTest::newRow("15 characters") << "K00000000000077" << false << true << "K00000000000077";
    // With automatic numbering on, an empty field gives a number starting with the typed series B;
    // without it, the saved number starts with A.
    QTest::newRow("empty, automatic") << "" << true << true << "B";
    QTest::newRow("empty, not automatic") << "" << false << true << "A";
}

void tst_SiparisDetay::transferChecks()
{
    QFETCH(QString, numara);
    QFETCH(bool, otomatik);
    QFETCH(bool, aktarilir);
    QFETCH(QString, belge);
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    m_window->session().Ayar->SeriOtomatik = otomatik;
    const int no = siparis(m_cari, {{urun(0), 1, 10}});
    TFrmSiparisDetay &f = ac(no);
    // With printing off no preview opens, so the transfer runs without a modal window.
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    bul<QLineEdit>(f, "edtSeri")->setText(QStringLiteral("B"));
    bul<QLineEdit>(f, "edtNetsisNo")->setText(numara);
    f.NetsiseAktar();
    const QString kaydedilen =
        deger(QStringLiteral("SELECT entegre_no FROM tb_siparis WHERE siparis_no = :N"),
              {{QStringLiteral("N"), no}})
            .toString();
    // A refused transfer leaves the form open and saves no document number.
    if (!aktarilir) {
        QVERIFY(presenter.messages().isEmpty()); // silently
        QVERIFY(f.isVisible());
        QVERIFY(kaydedilen.isEmpty());
        return;
    }
    QCOMPARE(kaydedilen.size(), 15);
    // The saved number has 15 characters and starts with the expected text.
    QVERIFY2(kaydedilen.startsWith(belge), qPrintable(kaydedilen));
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));
    QVERIFY(!f.isVisible());
}

void tst_SiparisDetay::transferOrdinary()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TProperties &p = *m_window->session().Properties;
    // With projects on, PRJ7 must reach both the ERP header and its lines.
    p.ProjeAktif = true;
    p.ProjeKodu = QStringLiteral("PRJ7");
    // This distributor value makes the header's FIRMA_ISARETI "E".
    p.FCompanyBr = TFrmSiparisDetay::firmaIsaretliDagitici;
    // A 250-character note; it is stored in the ERP as pieces of 100, 100 and 50 characters in
    // ACIK8, ACIK9 and ACIK10.
    const QString uzunNot = QString(100, u'ş') + QString(100, u'B') + QString(50, u'C');
    // The first line has the "_K12" suffix, which must be cut off, discounts 1 and 6 of 10 and 3
    // %, and a note that goes to EKALAN. The header fields set the shipping kind, the shipping
    // firm, freight with an amount of 45.5, branch 1 and salesman PLS01.
    const int no = siparis(m_cari,
                           {{urun(0) + QStringLiteral("_K12"), 2, 100, {10, 0, 0, 0, 0, 3}, 20,
                             QStringLiteral("kırmızı")},
                            {urun(1), 4, 30}},
                           {{QStringLiteral("siparis_not"), uzunNot},
                            {QStringLiteral("SEVKTIPI"), QStringLiteral("N")},
                            {QStringLiteral("SEVKFIRMA"), QStringLiteral("ARAS")},
                            {QStringLiteral("ISNAKLIYE"), 1},
                            {QStringLiteral("NAKLIYE_TUTAR"), 45.5},
                            {QStringLiteral("SUBE_KODU"), 1},
                            {QStringLiteral("plasiyermi"), QStringLiteral("E")},
                            {QStringLiteral("plasiyer_kodu"), QStringLiteral("PLS01")}});
    // The account's multiplier of 1.5 must show up in CARPAN_FIAT as the list price × 1.5.
    m_demo->db().execute(QStringLiteral("UPDATE tb_carisabit SET CARICARPAN = 1.5 WHERE "
                                        "CARI_KOD = :C"),
                         {{QStringLiteral("C"), m_cari}});
    TFrmSiparisDetay &f = ac(no);
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    bul<QLineEdit>(f, "edtNetsisNo")->setText(QStringLiteral("T00000000000101"));
    // The reply text must be saved into siparis_yanit.
    bul<QPlainTextEdit>(f, "memCevap")->setPlainText(QStringLiteral("Yarın sevk edilir."));
    f.NetsiseAktar();
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));

    const QString belge = QStringLiteral("T00000000000101");
    const db::ResultSet baslik = m_demo->erp().query(
        QStringLiteral("SELECT CARI_KODU, ACIKLAMA, PLA_KODU, PROJE_KODU, NAVLUN, FIRMA_ISARETI, "
                       "SUBE_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :B"),
        {{QStringLiteral("B"), belge}});
    QCOMPARE(baslik.rowCount(), 1);
    QCOMPARE(baslik.value(0, 0).toString(), m_cari);
    QCOMPARE(baslik.value(0, 1).toString(), QString::number(no));
    // The header salesman is the account's salesman from tb_carisabit, while the order's own PLS01
    // goes into ACIK11.
    QCOMPARE(baslik.value(0, 2).toString(),
             deger(QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE CARI_KOD = :C"),
                   {{QStringLiteral("C"), m_cari}})
                 .toString());
    QCOMPARE(baslik.value(0, 3).toString(), QStringLiteral("PRJ7"));
    QCOMPARE(baslik.value(0, 4).toDouble(), 45.5);
    QCOMPARE(baslik.value(0, 5).toString(), QStringLiteral("E"));
    QCOMPARE(baslik.value(0, 6).toInt(), 1);
    const db::ResultSet ek = m_demo->erp().query(
        QStringLiteral("SELECT ACIK3, ACIK4, ACIK8, ACIK9, ACIK10, ACIK11, ACIK14 FROM TBLFATUEK "
                       "WHERE FATIRSNO = :B AND FKOD = '6'"),
        {{QStringLiteral("B"), belge}});
    QCOMPARE(ek.rowCount(), 1);
    QCOMPARE(ek.value(0, 0).toString(), QStringLiteral("N"));
    QCOMPARE(ek.value(0, 1).toString(), QStringLiteral("ARAS"));
    QCOMPARE(ek.value(0, 2).toString(), uzunNot.mid(0, 100));
    QCOMPARE(ek.value(0, 3).toString(), uzunNot.mid(100, 100));
    QCOMPARE(ek.value(0, 4).toString(), uzunNot.mid(200));
    QCOMPARE(ek.value(0, 5).toString(), QStringLiteral("PLS01"));
    QCOMPARE(ek.value(0, 6).toString(), QStringLiteral("NAKLİYE YAZILACAK"));

    const db::ResultSet satirlar = m_demo->erp().query(
        QStringLiteral("SELECT t.STOK_KODU, t.STHAR_GCMIK, t.STHAR_BF, t.LISTE_FIAT, "
                       "t.STHAR_DOVFIAT, t.CARPAN_FIAT, s.SATIS_FIAT1, t.STHAR_SATISK, "
                       "t.STRA_SATISK6, t.EKALAN, t.PROJE_KODU FROM TBLSIPATRA t JOIN TBLSTSABIT "
                       "s ON s.STOK_KODU = t.STOK_KODU WHERE t.FISNO = :B ORDER BY t.INCKEYNO"),
        {{QStringLiteral("B"), belge}});
    QCOMPARE(satirlar.rowCount(), 2);
    QCOMPARE(satirlar.value(0, 0).toString(), urun(0)); // "_K12" cut off
    QCOMPARE(satirlar.value(1, 0).toString(), urun(1));
    QCOMPARE(satirlar.value(0, 1).toDouble(), 2.0);
    QCOMPARE(satirlar.value(0, 2).toDouble(), 100.0);
    // The ERP's sale price 1 of the product is expected in both LISTE_FIAT and STHAR_DOVFIAT.
    const double liste = satirlar.value(0, 6).toDouble();
    QCOMPARE(satirlar.value(0, 3).toDouble(), liste);
    QCOMPARE(satirlar.value(0, 4).toDouble(), liste);
    QVERIFY(std::abs(satirlar.value(0, 5).toDouble() - liste * 1.5) < 1e-9);
    QCOMPARE(satirlar.value(0, 8).toDouble(), 3.0);
    QCOMPARE(satirlar.value(0, 9).toString(), QStringLiteral("kırmızı"));
    QCOMPARE(satirlar.value(0, 10).toString(), QStringLiteral("PRJ7"));

    // After the transfer the order is marked transferred and integrated, with the document number,
    // the transferring user, the reply and an approval date.
    const db::ResultSet siparis = m_demo->db().query(
        QStringLiteral("SELECT onaylanmis, entegre, entegre_no, aktaran, siparis_yanit, "
                       "onay_tarih FROM tb_siparis WHERE siparis_no = :N"),
        {{QStringLiteral("N"), no}});
    QCOMPARE(siparis.value(0, 0).toString(), QStringLiteral("E"));
    QCOMPARE(siparis.value(0, 1).toString(), QStringLiteral("E"));
    QCOMPARE(siparis.value(0, 2).toString(), belge);
    QCOMPARE(siparis.value(0, 3).toString(), QStringLiteral("MERKEZ"));
    QCOMPARE(siparis.value(0, 4).toString(), QStringLiteral("Yarın sevk edilir."));
    QVERIFY(!siparis.value(0, 5).isNull());
}

void tst_SiparisDetay::transferConditionPriced()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    m_window->session().Properties->IsPlasiyerChange = true;
    // The account with a condition code, on branch 0.
    const int no = siparis(m_kosulCari, {{urun(0), 1, 100}, {urun(2), 2, 60}},
                           {{QStringLiteral("SUBE_KODU"), 0}});
    TFrmSiparisDetay &f = ac(no);
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    QComboBox *plasiyer = bul<QComboBox>(f, "cmbPlasiyer");
    // The last salesman in the box is chosen, and the ERP header must carry that choice.
    plasiyer->setCurrentIndex(plasiyer->count() - 1);
    const QString secilen = plasiyer->currentData().toString();
    f.NetsiseAktar();
    const QString belge =
        deger(QStringLiteral("SELECT entegre_no FROM tb_siparis WHERE siparis_no = :N"),
              {{QStringLiteral("N"), no}})
            .toString();
    QCOMPARE(belge.size(), 15);
    QCOMPARE(erp(QStringLiteral("SELECT PLA_KODU FROM TBLSIPAMAS WHERE FATIRS_NO = :B"),
                 {{QStringLiteral("B"), belge}})
                 .toString(),
             secilen);
    // Condition pricing: the payment days of the account and a due date after the date.
    const db::ResultSet satirlar = m_demo->erp().query(
        QStringLiteral("SELECT t.STHAR_ODEGUN, c.VADE_GUNU, date(t.VADE_TARIHI), "
                       "date(t.STHAR_TARIH, '+' || c.VADE_GUNU || ' days') FROM TBLSIPATRA t "
                       "JOIN TBLCASABIT c ON c.CARI_KOD = t.STHAR_CARIKOD WHERE t.FISNO = :B"),
        {{QStringLiteral("B"), belge}});
    QCOMPARE(satirlar.rowCount(), 2);
    // On each line the payment days equal the account's due days, and the due date is the line
    // date plus those days.
    for (int r = 0; r < 2; ++r) {
        QVERIFY(satirlar.value(r, 1).toInt() > 0);
        QCOMPARE(satirlar.value(r, 0).toInt(), satirlar.value(r, 1).toInt());
        QCOMPARE(satirlar.value(r, 2).toString(), satirlar.value(r, 3).toString());
    }
}

void tst_SiparisDetay::transferredOnce()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    const int no = siparis(m_cari, {{urun(0), 1, 10}});
    TFrmSiparisDetay &f = ac(no);
    // A second form on the same order is loaded before the first one transfers. Its transfer must
    // still be refused, leaving exactly one ERP header for the order.
    TFrmSiparisDetay ikinci(m_window->session(), no);
    QVERIFY(ikinci.yukle());
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    bul<QCheckBox>(ikinci, "chkBasim")->setChecked(false);
    f.NetsiseAktar();
    ikinci.NetsiseAktar();
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş sisteme aktarılmış tekrar aktaramazsınız.."));
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :N"),
                 {{QStringLiteral("N"), QString::number(no)}})
                 .toInt(),
             1);
}

void tst_SiparisDetay::bridgeFailureAfterTheSave()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    const int no = siparis(m_cari, {{urun(0), 1, 10}});
    const db::Params n{{QStringLiteral("N"), no}};
    const db::Params aciklama{{QStringLiteral("N"), QString::number(no)}};
    TFrmSiparisDetay &f = ac(no);
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    // The first pass through the point after the ERP save fails, and NetsiseAktar throws a warning
    // exception instead of returning.
    erp::hataNoktasiAyarla({erp::HataAdimi::KayitSonrasi, 1});
    QVERIFY_THROWS_EXCEPTION(erp::NetsisUyarisi, f.NetsiseAktar());
    erp::hataNoktasiAyarla({});
    // The ERP document was saved despite the failure: its number is shown in the field, while the
    // order stays "H".
    const QString belge = erp(QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE "
                                             "ACIKLAMA = :N"),
                              aciklama)
                              .toString();
    QCOMPARE(belge.size(), 15);
    QCOMPARE(bul<QLineEdit>(f, "edtNetsisNo")->text(), belge);
    QCOMPARE(deger(QStringLiteral("SELECT onaylanmis FROM tb_siparis WHERE siparis_no = :N"), n)
                 .toString(),
             QStringLiteral("H"));

    // The next transfer completes the order with that number, without a second document.
    TFrmSiparisDetay &g = ac(no);
    bul<QCheckBox>(g, "chkBasim")->setChecked(false);
    g.NetsiseAktar();
    // The follow-up message names the existing number, and only one ERP header exists for the
    // order.
    QVERIFY(presenter.last().text.contains(belge));
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLSIPAMAS WHERE ACIKLAMA = :N"), aciklama)
                 .toInt(),
             1);
    QCOMPARE(deger(QStringLiteral("SELECT onaylanmis || entegre || entegre_no FROM tb_siparis "
                                  "WHERE siparis_no = :N"),
                   n)
                 .toString(),
             QStringLiteral("EE") + belge);
    QVERIFY(!g.isVisible());
}

void tst_SiparisDetay::bookkeepingTriedOnceMore()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    const db::Params n{{QStringLiteral("N"), 0}};
    // Each round creates a fresh order and form. With 1, the commit after the save fails once and
    // the order still ends "E" with the number. With 2, it stays "H", and the message names the
    // number and the next transfer.
    for (const int reddedilen : {1, 2}) {
        const int no = siparis(m_cari, {{urun(0), 1, 10}});
        TFrmSiparisDetay &f = ac(no);
        bul<QCheckBox>(f, "chkBasim")->setChecked(false);
        // The commit after the save fails: once, or also the second time.
        m_dm->dbSirket().failTransactionEndsForTesting(reddedilen, 0);
        f.NetsiseAktar();
        const QString belge = erp(QStringLiteral("SELECT FATIRS_NO FROM TBLSIPAMAS WHERE "
                                                 "ACIKLAMA = :N"),
                                  {{QStringLiteral("N"), QString::number(no)}})
                                  .toString();
        QCOMPARE(belge.size(), 15);
        const QString durum =
            deger(QStringLiteral("SELECT onaylanmis || entegre_no FROM tb_siparis WHERE "
                                 "siparis_no = :N"),
                  {{QStringLiteral("N"), no}})
                .toString();
        if (reddedilen == 1) {
            QCOMPARE(durum, QStringLiteral("E") + belge);
            QCOMPARE(presenter.last().text,
                     QStringLiteral("Sipariş hatasız bir şekilde Netsis'e aktarıldı..."));
        } else {
            QCOMPARE(durum, QStringLiteral("H"));
            QVERIFY(presenter.last().text.contains(belge));
            QVERIFY(presenter.last().text.contains(QStringLiteral("Bir sonraki")));
        }
    }
    Q_UNUSED(n);
}

void tst_SiparisDetay::waybillAfterTransfer()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    // With waybills on, the transfer asks whether to turn the order into a waybill and opens the
    // merge window.
    m_window->session().Properties->IsIrsaliye = true;
    // Registered under another account of the customer: the ERP order carries that one.
    const int no = siparis(m_cari, {{urun(0), 1, 10}, {urun(1), 2, 20}});
    const QString kayitCari =
        deger(QStringLiteral("SELECT CARI_KOD FROM tb_carisabit WHERE CARI_KOD <> :C AND "
                             "CARI_KOD IN (SELECT CARI_KOD FROM TBLCASABIT) ORDER BY CARI_KOD "
                             "LIMIT 1"),
              {{QStringLiteral("C"), m_cari}})
            .toString();
    // The order is registered under a different account, which the merge window must show.
    m_demo->db().execute(QStringLiteral("UPDATE tb_siparis SET kayit_carikodu = :K WHERE "
                                        "siparis_no = :N"),
                         {{QStringLiteral("K"), kayitCari}, {QStringLiteral("N"), no}});
    // Both products get a depot balance of 50 in the ERP.
    m_demo->erp().execute(QStringLiteral("UPDATE TBLSTOKDEPO SET BAKIYE = 50 WHERE STOK_KODU IN "
                                         "(:A, :B)"),
                          {{QStringLiteral("A"), urun(0)}, {QStringLiteral("B"), urun(1)}});
    TFrmSiparisDetay &f = ac(no);
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    QString cari;
    int satirlar = -1;
    // Reads the merge window's account and row count, then rejects it; the order's two lines must
    // at least be there.
    QTimer::singleShot(0, this, [&] {
        auto *w = qobject_cast<TfrmSiparisBirlestirme *>(QApplication::activeModalWidget());
        QVERIFY(w);
        cari = bul<QLineEdit>(*w, "edtCariKodu")->text();
        satirlar = w->grid()->gridModel()->rowCount();
        w->reject();
    });
    f.NetsiseAktar();
    QCOMPARE(cari, kayitCari);
    QVERIFY(satirlar >= 2);
    QVERIFY(presenter.messages().contains(
        {QStringLiteral("Siparişi ve bakiyeleri irsaliyeye çevirmek istiyormusunuz?"),
         RecordingPresenter::question}));
    // The detail window closes after the transfer even though the merge window was rejected.
    QVERIFY(!f.isVisible());
}

void tst_SiparisDetay::printedOrder()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("siparis.pdf"));
    // The printed document must show the product code without its "_K12" suffix.
    const int no = siparis(m_cari, {{urun(0) + QStringLiteral("_K12"), 3, 100}, {urun(1), 1, 20}});
    TFrmSiparisDetay &f = ac(no);
    bul<QCheckBox>(f, "chkBasim")->setChecked(true);
    bul<QLineEdit>(f, "edtNetsisNo")->setText(QStringLiteral("P00000000000042"));
    bool yazildi = false;
    // The preview that opens during the transfer is exported to a PDF and then closed, and its
    // text is checked.
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<print::ReportPreview *>(QApplication::activeModalWidget());
        QVERIFY(preview);
        yazildi = preview->exportPdf(pdf);
        preview->reject();
    });
    f.NetsiseAktar();
    QVERIFY(yazildi);
    const QString metin = pdfreader::flatText(pdf);
    QVERIFY2(metin.contains(QStringLiteral("MÜŞTERİ SİPARİŞİ")), qPrintable(metin));
    QVERIFY(metin.contains(QStringLiteral("P00000000000042")));
    QVERIFY(metin.contains(m_cari));
    QVERIFY(metin.contains(urun(0)));
    QVERIFY(!metin.contains(urun(0) + QStringLiteral("_K12")));
    QVERIFY(metin.contains(urun(1)));
    // No message of kind 1, the kind editFailure's error has, may appear during the printed
    // transfer.
    for (const RecordingPresenter::Message &m : presenter.messages())
        QVERIFY2(m.kind != 1, qPrintable(m.text));
}

// Creates the application and runs each slot; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp.
QTEST_MAIN(tst_SiparisDetay)
#include "tst_siparisdetay.moc"
