// The order merge and waybill window on the demo databases, driven through its widgets: the
// fields, the three fetches, the selection and its sum, the six checks, the waybill as the
// ERP receives it, the balance decisions, the transaction frame failing at every step, and the
// openers.

#include "core/ayarlar.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "orders/kontrolfisi.h"
#include "orders/siparisbirlestirme.h"
#include "orders/siparisbirlestirmeac.h"
#include "orders/siparisbirlestirmekolonlari.h"
#include "platform/db/dberror.h"
#include "platform/erp/gomuluerp.h"
#include "platform/erp/hatanoktasi.h"
#include "platform/erp/kopru.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/erpdemo.h"
#include "tests/print/pdfreader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Customer code used by most fetches; leaving "Sipariş No" with the special order fills this same
// code into "Cari Kodu", as waybillAsTheWindowFillsIt checks.
const QString musteri = QStringLiteral("120.34.001");
const QString ozelSiparis = QStringLiteral("S00000000981001");  // branch 0, every kind of line
const QString subeSiparisi = QStringLiteral("S00000000980002"); // branch 1, 120.06.001

// The print dialog answered with a PDF printer writing into a file.
class PdfYazici : public print::PreviewDialogs
{
public:
    // Registering in the constructor and unregistering in the destructor ties the hook to the
    // object's scope, so only the test that declares one has its print dialogs answered.
    explicit PdfYazici(const QString &dosya)
        : m_dosya(dosya)
    {
        print::setPreviewDialogs(this);
    }
    // Resetting to nullptr keeps later tests from reaching a destroyed object through the global
    // hook.
    ~PdfYazici() override { print::setPreviewDialogs(nullptr); }

    // The file dialog and the printer choice both point at the same file, so whichever path the
    // print takes, the PDF is read from one place.
    QString pdfFileName(QWidget *, const QString &) override { return m_dosya; }
    // Counts each printer choice and accepts it; controlSheetFromTheWindow uses the count to prove
    // that a failed lookup prints nothing more.
    bool choosePrinter(QWidget *, QPrinter *printer) override
    {
        ++yazdirma;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(m_dosya);
        return true;
    }
    // Declining page setup leaves the printer's page settings as they are.
    bool pageSetup(QWidget *, QPrinter *) override { return false; }

    // Number of times a printer was chosen; starts at zero.
    int yazdirma = 0;

private:
    QString m_dosya;
};

// Looks the widget up by objectName among the form's descendants; qFatal stops the whole run when
// it is missing, so a renamed widget fails loudly instead of being dereferenced as null.
template<typename T> T *bul(QWidget &form, const char *name)
{
    T *widget = form.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

} // namespace

// Each test gets fresh demo databases from init, and cleanup checks that no embedded ERP company
// or kernel is left open whatever path the test took.
class tst_SiparisBirlestirme : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opening_data();
    void opening();
    void leavingTheFields();
    void editingClosesTheList();
    void orderFetchListsEveryDeliveryAccount();
    void customerFetchShowsOnlyOpenLines();
    void balanceFetchRunsOnTheOrderConnection();
    void failedReconnectStopsTheFetch();
    void selectionSumAndOrder();
    void checks_data();
    void checks();
    void waybillAsTheWindowFillsIt();
    void otherBranchPricesOrdinarilyWithTheRepresentative();
    void waitingLinesAndBalanceDecisions();
    void ignoredErrorsKeepTheTransaction();
    void frameFailures_data();
    void frameFailures();
    void controlSheetOnTwoPages();
    void controlSheetFromTheWindow();
    void erpPrintFromTheWindow();
    void openedPreFilled();
    void openedFromTheOperationsPage();

private:
    // Creates the form on first use, so settings changed before the first call are the ones its
    // constructor reads.
    TfrmSiparisBirlestirme &form();
    GridModel &model() { return *m_form->grid()->gridModel(); }
    // The grid row of an order line; -1 when it is not listed.
    int satir(const QString &fisNo, int key) const;
    void getir(const QString &cari, const QString &sube = QStringLiteral("0"), bool bakiye = false);
    // Each row is added with Select|Rows, keeping earlier selections; the order of the list is the
    // order the window records in secimSirasi.
    void sec(const QList<int> &rows);
    // First value of a query on the ERP demo connection.
    QVariant erp(const QString &sql, const db::Params &params = {});
    // First value of a query on the company database, as an integer count.
    int kayit(const QString &sql, const db::Params &params = {});

    // Destroyed in cleanup in the reverse of creation order: form, window, data module, then the
    // demo databases.
    std::unique_ptr<ErpDemo> m_demo;
    std::unique_ptr<TfrmListeMain> m_window;
    std::unique_ptr<TDataListeModul> m_dm;
    std::unique_ptr<TfrmSiparisBirlestirme> m_form;
};

// Builds the session the form needs: clears any failure point, opens the demo, the main window and
// its data module, opens company MERKEZ, then sets the program user and reads the settings table.
void tst_SiparisBirlestirme::init()
{
    // A failure point left by an aborted frameFailures row would otherwise hit the next test's
    // waybill.
    erp::hataNoktasiAyarla({});
    m_demo = std::make_unique<ErpDemo>();
    m_window = std::make_unique<TfrmListeMain>(m_demo->klasor());
    m_dm = std::make_unique<TDataListeModul>(m_window->session());
    m_window->setDataModule(m_dm.get());
    QString error;
    // SirketAc reports its reason through the out parameter, which becomes the failure text.
    QVERIFY2(m_dm->SirketAc(QStringLiteral("MERKEZ"), 1, &error), qPrintable(error));
    Session &session = m_window->session();
    TProgramUser &user = *session.ProgramUser;
    user.KullaniciKodu = QStringLiteral("MERKEZ");
    // Representative "00" is what the balance decisions record as their closer
    // (kapatan_kullanici).
    user.PlasiyerKodu = QStringLiteral("00");
    user.Plasiyermi = QStringLiteral("E");
    user.KullaniciTipi = 2;
    // This ERP user name is the one the wrong-password caution names in frameFailures.
    user.TicarisetUser = QStringLiteral("NETSIS");
    // Read after the company is open, since the settings come from a query on dbSirket.
    AyarlariOku(m_dm->dbSirket().query(QStringLiteral("select * from tb_ayarlar")),
                *session.Properties, *session.Ayar);
    session.SessionOpen = true;
}

// Form first, since it works on the window's session; demo last, since every other object uses its
// databases.
void tst_SiparisBirlestirme::cleanup()
{
    erp::hataNoktasiAyarla({});
    m_form.reset();
    m_window.reset();
    m_dm.reset();
    m_demo.reset();
    // Both counts at zero prove every embedded company and kernel opened during the test was
    // closed again.
    QCOMPARE(erp::gomulu::acikSirketSayisi(), 0);
    QCOMPARE(erp::gomulu::acikKernelSayisi(), 0);
}

// Shown and made the active window so that focus changes in the leaving tests are real.
TfrmSiparisBirlestirme &tst_SiparisBirlestirme::form()
{
    if (!m_form) {
        m_form = std::make_unique<TfrmSiparisBirlestirme>(m_window->session());
        m_form->show();
        QApplication::setActiveWindow(m_form.get());
    }
    return *m_form;
}

// Linear scan matching both the order number (FISNO) and the line key (STRA_SIPKONT); reads m_form
// directly, so form() must have run first.
int tst_SiparisBirlestirme::satir(const QString &fisNo, int key) const
{
    const GridModel &m = *m_form->grid()->gridModel();
    for (int row = 0; row < m.rowCount(); ++row) {
        if (m.value(row, QStringLiteral("FISNO")).toString() == fisNo &&
            m.value(row, QStringLiteral("STRA_SIPKONT")).toInt() == key)
            return row;
    }
    return -1;
}

// Sets customer, branch and balance mode, then leaves the customer field and fetches, each step
// verified, which is the path a user takes through the window.
void tst_SiparisBirlestirme::getir(const QString &cari, const QString &sube, bool bakiye)
{
    TfrmSiparisBirlestirme &f = form();
    f.setCariKodu(cari);
    bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(sube);
    f.setBakiyeIslemleri(bakiye);
    QVERIFY(f.CariKoduCikis());
    QVERIFY(f.StoklariGetir());
}

void tst_SiparisBirlestirme::sec(const QList<int> &rows)
{
    for (int row : rows) {
        // Catches a satir result of -1 for a line that is not listed.
        QVERIFY(row >= 0);
        m_form->grid()->selectionModel()->select(
            model().index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

QVariant tst_SiparisBirlestirme::erp(const QString &sql, const db::Params &params)
{
    return ErpDemo::deger(m_demo->erp(), sql, params);
}

int tst_SiparisBirlestirme::kayit(const QString &sql, const db::Params &params)
{
    return ErpDemo::deger(m_demo->db(), sql, params).toInt();
}

// The multi-branch row lists branches 0 and 1; the other row lists only "0".
void tst_SiparisBirlestirme::opening_data()
{
    QTest::addColumn<bool>("cokluSube");
    QTest::addColumn<bool>("basim");
    QTest::addColumn<QStringList>("subeler");
    QTest::newRow("several branches, print") << true << true << QStringList{"0", "1"};
    QTest::newRow("settings row, no print") << false << false << QStringList{"0"};
}

// Properties and the series are set before form() so the constructor reads them.
void tst_SiparisBirlestirme::opening()
{
    QFETCH(bool, cokluSube);
    QFETCH(bool, basim);
    QFETCH(QStringList, subeler);
    TProperties &p = *m_window->session().Properties;
    p.IsCokluSube = cokluSube;
    p.IsPrintCheck = basim;
    // The session's series number shows up in edtSeriNo.
    m_window->session().Ayar->SeriNo = QStringLiteral("K");
    TfrmSiparisBirlestirme &f = form();
    QCOMPARE(f.windowTitle(), QStringLiteral("Sipariş Birleştirme"));
    QCOMPARE(bul<QDateEdit>(f, "dtTarih")->date(), QDate::currentDate());
    QCOMPARE(bul<QCheckBox>(f, "chkBasim")->isChecked(), basim);
    QCOMPARE(bul<QLineEdit>(f, "edtSeriNo")->text(), QStringLiteral("K"));
    // Fifteen characters, the length of a full waybill number such as "A00000000000001"; the
    // checks test gives a 14-character one.
    QCOMPARE(bul<QLineEdit>(f, "edtIrsaliyeNo")->maxLength(), 15);
    QComboBox *sube = bul<QComboBox>(f, "cmbSubeKodu");
    QStringList shown;
    for (int i = 0; i < sube->count(); ++i)
        shown << sube->itemText(i);
    QCOMPARE(shown, subeler);
    QCOMPARE(sube->currentIndex(), 0);
    // No amount follows the caption before anything is selected.
    QCOMPARE(bul<QLabel>(f, "lblSecilenTutar")->text(), QStringLiteral("Seçilenlerin Tutarı :"));

    // The 29 columns, the hidden ones at 22 to 25, discounts at 16 to 21.
    const GridModel &m = *f.grid()->gridModel();
    QCOMPARE(m.columnCount(), 29);
    for (int c = 0; c < 29; ++c)
        QCOMPARE(f.grid()->isColumnHidden(c), c >= 22 && c <= 25);
    QCOMPARE(m.column(SiparisKolon::Isk1).caption, QStringLiteral("İsk 1"));
    // The sixth discount column sits five after the first, on field STRA_SATISK6, so the discount
    // columns are consecutive.
    QCOMPARE(m.column(SiparisKolon::Isk1 + 5).field, QStringLiteral("STRA_SATISK6"));
    QCOMPARE(m.column(SiparisKolon::VadeGun).caption, QStringLiteral("Vade Gün"));
    QCOMPARE(f.grid()->selectionMode(), QAbstractItemView::ExtendedSelection);
}

void tst_SiparisBirlestirme::leavingTheFields()
{
    TfrmSiparisBirlestirme &f = form();
    // Waiting for activation makes the key clicks and focus checks below meaningful.
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QLineEdit *siparisNo = bul<QLineEdit>(f, "edtSiparisNo");
    QLineEdit *cari = bul<QLineEdit>(f, "edtCariKodu");

    // Enter leaves "Sipariş No": the order's customer comes into "Cari Kodu", which gets the
    // focus.
    siparisNo->setFocus();
    QTest::keyClicks(siparisNo, subeSiparisi);
    // Return, not a programmatic setText, is what triggers the leave handling.
    QTest::keyClick(siparisNo, Qt::Key_Return);
    QCOMPARE(cari->text(), QStringLiteral("120.06.001"));
    // QTRY because the focus move may arrive through the event loop.
    QTRY_VERIFY(cari->hasFocus());

    // An unknown order keeps the focus; so does an unknown customer (without ping-pong).
    siparisNo->setText(QStringLiteral("X00000000000001"));
    siparisNo->setFocus();
    // Tab leaves the field the same way Return does.
    QTest::keyClick(siparisNo, Qt::Key_Tab);
    QTRY_VERIFY(siparisNo->hasFocus());
    // The unknown order left the customer from the previous order in place.
    QCOMPARE(cari->text(), QStringLiteral("120.06.001"));
    cari->setText(QStringLiteral("999.99.999"));
    // An unknown customer is refused and the focus stays in the customer field.
    QVERIFY(!f.CariKoduCikis());
    QTRY_VERIFY(cari->hasFocus());
    cari->setText(musteri);
    QVERIFY(f.CariKoduCikis());
}

void tst_SiparisBirlestirme::editingClosesTheList()
{
    // The same steps are run on each field, since editing either one must close the list.
    for (const char *field : {"edtCariKodu", "edtSiparisNo"}) {
        // Fetched again on each pass because Sifirla at the end of the previous pass cleared the
        // list.
        getir(musteri);
        QVERIFY(model().rowCount() > 0);
        sec({0});
        QVERIFY(m_form->listeAcik());
        QLineEdit *edit = bul<QLineEdit>(*m_form, field);
        edit->setText(edit->text() + QLatin1Char('X')); // set by the program: no edit
        QVERIFY(m_form->listeAcik());
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_End);
        QVERIFY(m_form->listeAcik()); // moving the cursor is no edit
        // A real key edit closes the list, empties the grid and forgets the selection order.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QVERIFY(!m_form->listeAcik());
        QCOMPARE(model().rowCount(), 0);
        QVERIFY(m_form->secimSirasi().isEmpty());
        m_form->Sifirla();
    }
}

void tst_SiparisBirlestirme::orderFetchListsEveryDeliveryAccount()
{
    // One line of the order is delivered to another account of the customer.
    m_demo->erp().execute(QStringLiteral("UPDATE TBLSIPATRA SET STHAR_CARIKOD = '120.06.002' "
                                         "WHERE FISNO = :F AND STRA_SIPKONT = 2"),
                          {{QStringLiteral("F"), subeSiparisi}});
    TfrmSiparisBirlestirme &f = form();
    bul<QLineEdit>(f, "edtSiparisNo")->setText(subeSiparisi);
    bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(QStringLiteral("1"));
    QVERIFY(f.StoklariGetir());
    // The order fetch lists all three lines, the moved one included.
    QCOMPARE(model().rowCount(), 3);
    QVERIFY(satir(subeSiparisi, 2) >= 0);
    QVERIFY(m_dm->dbNetsis().isOpen()); // fetched on dbNetsis, opened on demand
    // The customer fetch leaves it out; the other branch lists nothing.
    bul<QLineEdit>(f, "edtSiparisNo")->clear();
    // The order number is cleared first so that getir fetches by customer.
    getir(QStringLiteral("120.06.001"), QStringLiteral("1"));
    QVERIFY(satir(subeSiparisi, 1) >= 0);
    QCOMPARE(satir(subeSiparisi, 2), -1);
    bul<QLineEdit>(f, "edtSiparisNo")->setText(subeSiparisi);
    bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(QStringLiteral("0"));
    QVERIFY(f.StoklariGetir());
    // The list counts as open even with no rows; the "bos" row of checks relies on this state.
    QVERIFY(f.listeAcik());
    QCOMPARE(model().rowCount(), 0);
}

void tst_SiparisBirlestirme::customerFetchShowsOnlyOpenLines()
{
    getir(musteri);
    QVERIFY(model().rowCount() > 0);
    // Of the special order: the line above stock (up to the stock), the line without stock,
    // the half delivered one, the second-unit one; not the 'P' line, nor the lines of headers
    // of types 1 and 3 or marked updated.
    const int ustu = satir(ozelSiparis, 1);
    QVERIFY(ustu >= 0);
    // Worked example: with 12 in stock the line shows 17 remaining and 12 to deliver, since its
    // remainder is the stock plus 5.
    const double stok = model().value(ustu, QStringLiteral("BAKIYE")).toDouble();
    QVERIFY(stok > 0);
    QCOMPARE(model().value(ustu, QStringLiteral("KALANMIK")).toDouble(), stok + 5);
    QCOMPARE(model().value(ustu, QStringLiteral("KESILECEKMIK")).toDouble(), stok);
    // The line without stock has nothing to deliver but is still listed.
    QVERIFY(model().value(satir(ozelSiparis, 2), QStringLiteral("KESILECEKMIK")).toDouble() <= 0);
    // The half delivered line shows only its undelivered 5.
    QCOMPARE(model().value(satir(ozelSiparis, 3), QStringLiteral("KALANMIK")).toDouble(), 5.0);
    QVERIFY(satir(ozelSiparis, 4) >= 0);
    QCOMPARE(satir(ozelSiparis, 5), -1);
    // None of the other three orders of the customer lists its first line.
    for (const char *no : {"S00000000981002", "S00000000981003", "S00000000981004"})
        QCOMPARE(satir(QString::fromLatin1(no), 1), -1);
    // Newest first, and the special order's extra explanations read with it.
    QDateTime onceki;
    // Each row's date is no later than the one before it.
    for (int row = 0; row < model().rowCount(); ++row) {
        const QDateTime tarih = model().value(row, QStringLiteral("STHAR_TARIH")).toDateTime();
        QVERIFY(!onceki.isValid() || tarih <= onceki);
        onceki = tarih;
    }
    // The first row's order has no extra explanations; the special order's are read with it.
    QVERIFY(model().value(0, QStringLiteral("FATIRS_NO")).toString() != ozelSiparis);
    QVERIFY(!m_form->ekAciklamalar());
    bul<QLineEdit>(*m_form, "edtSiparisNo")->setText(ozelSiparis);
    QVERIFY(m_form->StoklariGetir());
    QVERIFY(m_form->ekAciklamalar());
    // Entry 3 of the explanations is the one that reaches ACIK4 of the waybill in
    // waybillAsTheWindowFillsIt.
    QCOMPARE(m_form->ekAciklamalar()->at(3), QStringLiteral("ACİL SEVKİYAT"));
    QCOMPARE(m_form->ekAciklamalar()->at(0), QStringLiteral("2"));
    bul<QLineEdit>(*m_form, "edtSiparisNo")->clear();
    getir(musteri);
    const int ustu2 = satir(ozelSiparis, 1);
    // Discount 1 as the ERP keeps it times 100000.
    QCOMPARE(model().cellValue(ustu2, SiparisKolon::Isk1).toDouble(), 10.0);
    // Without a customer nothing is fetched and the customer field gets the focus.
    bul<QLineEdit>(*m_form, "edtCariKodu")->clear();
    // A fetch without a customer returns false.
    QVERIFY(!m_form->StoklariGetir());
}

void tst_SiparisBirlestirme::balanceFetchRunsOnTheOrderConnection()
{
    // Closed first so the check after the fetch shows the balance fetch did not reopen dbNetsis.
    m_dm->dbNetsis().close();
    getir(musteri, QStringLiteral("0"), true);
    QVERIFY(!m_dm->dbNetsis().isOpen());
    const db::ResultSet rows = model().resultSet();
    // The balance result set starts with the decision key that the hidden IncKeyNo column carries.
    QCOMPARE(rows.columns().first().toUpper(), QStringLiteral("INC_KEY_NO"));
    // The two open "SEVK" decisions, not the "IPTAL" one nor the one carried out.
    QCOMPARE(model().rowCount(), 2);
    QVERIFY(satir(ozelSiparis, 1) >= 0);
    QVERIFY(satir(ozelSiparis, 3) >= 0);
    // The decision key reaches the grid cell, which closing the decision needs.
    QVERIFY(!model().cellValue(0, SiparisKolon::IncKeyNo).isNull());
}

void tst_SiparisBirlestirme::failedReconnectStopsTheFetch()
{
    // The ERP file out of reach when dbNetsis is opened for the fetch: one caution, no list.
    RecordingPresenter presenter;
    TfrmSiparisBirlestirme &f = form();
    bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(QStringLiteral("0"));
    f.setCariKodu(musteri);
    const QString dosya = m_demo->demo().erpDatabaseFile;
    // The file is renamed back before any check on the result, so a failing check cannot leave it
    // missing for cleanup.
    QVERIFY(QFile::rename(dosya, dosya + QStringLiteral(".yok")));
    const bool getirildi = f.StoklariGetir();
    QVERIFY(QFile::rename(dosya + QStringLiteral(".yok"), dosya));
    QVERIFY(!getirildi);
    QVERIFY(!f.listeAcik());
    QCOMPARE(model().rowCount(), 0);
    // Exactly one message, of kind 1, the kind the tests count as cautions.
    QCOMPARE(presenter.messages().size(), 1);
    QVERIFY(presenter.last().text.startsWith(QStringLiteral("Netsis Server'e bağlanamadı !...")));
    QCOMPARE(presenter.last().kind, 1);
    // Within reach again, the same button connects and fetches.
    QVERIFY(f.StoklariGetir());
    QVERIFY(model().rowCount() > 0);
    // The second fetch added no message.
    QCOMPARE(presenter.messages().size(), 1);
}

void tst_SiparisBirlestirme::selectionSumAndOrder()
{
    getir(musteri);
    const int a = satir(ozelSiparis, 3);
    const int b = satir(ozelSiparis, 1);
    sec({a, b});
    // Selection order is kept as selected, not as rows are ordered in the grid.
    QCOMPARE(m_form->secimSirasi(), (QList<int>{a, b}));
    const double toplam = model().value(a, QStringLiteral("NETTUTAR")).toDouble() +
                          model().value(b, QStringLiteral("NETTUTAR")).toDouble();
    QVERIFY(toplam > 100);
    // Worked example: a sum of 123.4 is shown as "123,40", two decimals with a comma.
    QString beklenen = QString::number(toplam, 'f', 2);
    beklenen.replace(QLatin1Char('.'), QLatin1Char(','));
    QCOMPARE(bul<QLabel>(*m_form, "lblSecilenTutar")->text(),
             QStringLiteral("Seçilenlerin Tutarı : ") + beklenen);
    // Deselecting a removes it and leaves b alone in the selection order.
    m_form->grid()->selectionModel()->select(model().index(a, 0), QItemSelectionModel::Deselect |
                                                                      QItemSelectionModel::Rows);
    QCOMPARE(m_form->secimSirasi(), (QList<int>{b}));
}

// Each row names a state to set up, the field expected to get the focus and the caution expected.
void tst_SiparisBirlestirme::checks_data()
{
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("odak");  // the field that gets the focus; empty: none
    QTest::addColumn<QString>("mesaj"); // the caution; empty: none
    QTest::newRow("list open and empty") << "bos"
                                         << "edtSiparisNo" << QString();
    QTest::newRow("no customer") << "cari"
                                 << "edtCariKodu" << QString();
    QTest::newRow("number of 14") << "no14"
                                  << "edtIrsaliyeNo" << QString();
    QTest::newRow("nothing selected")
        << "secimsiz" << QString() << "İrsaliye'ye çevirilecek satırları seçmelisiniz...";
    QTest::newRow("nothing to deliver")
        << "stoksuz" << QString() << "Teslim edilecek stok bulunamadı......";
    QTest::newRow("question answered no")
        << "hayir" << QString() << "Sipariş irsaliyeleştirilecek. Eminmisiniz";
}

// answer({false}) queues a "no" for the confirmation, so the "hayir" row stops there; other rows
// stop before any question.
void tst_SiparisBirlestirme::checks()
{
    QFETCH(QString, durum);
    QFETCH(QString, odak);
    QFETCH(QString, mesaj);
    RecordingPresenter presenter;
    presenter.answer({false});
    getir(musteri);
    TfrmSiparisBirlestirme &f = *m_form;
    QVERIFY(QTest::qWaitForWindowActive(&f));
    if (durum == QLatin1String("bos")) {
        // The order has no lines in branch 1.
        bul<QLineEdit>(f, "edtSiparisNo")->setText(ozelSiparis);
        bul<QComboBox>(f, "cmbSubeKodu")->setCurrentText(QStringLiteral("1"));
        // The order fetch succeeds but lists no rows, leaving the list open and empty.
        QVERIFY(f.StoklariGetir());
        QCOMPARE(model().rowCount(), 0);
    } else if (durum == QLatin1String("cari")) {
        sec({0});
        bul<QLineEdit>(f, "edtCariKodu")->clear();
    } else if (durum == QLatin1String("no14")) {
        sec({0});
        bul<QLineEdit>(f, "edtIrsaliyeNo")->setText(QStringLiteral("A0000000000001"));
    } else if (durum == QLatin1String("stoksuz")) {
        // Only the line without stock is selected, so nothing can be delivered.
        sec({satir(ozelSiparis, 2)});
    } else if (durum == QLatin1String("hayir")) {
        sec({satir(ozelSiparis, 2), satir(ozelSiparis, 3)});
    }
    // The focus is put on the fetch button first so that a move to a field is observable.
    bul<QPushButton>(f, "btnStoklariGetir")->setFocus();
    f.IrsaliyeOlustur();
    // objectName of the focused widget, or an empty string when nothing has the focus.
    const auto odaktaki = [] {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    };
    // Rows without a focus field must show their caution among the messages.
    if (odak.isEmpty())
        QVERIFY(presenter.texts().contains(mesaj));
    else
        QTRY_COMPARE(odaktaki(), odak);
    // Caution rows show exactly one message; focus rows show none.
    if (!mesaj.isEmpty())
        QCOMPARE(presenter.messages().size(), 1);
    else
        QVERIFY(presenter.messages().isEmpty());
    // No waybill header was written in any row.
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")).toInt(), 0);
    // Nothing was reset.
    QCOMPARE(f.listeAcik(), true);
}

void tst_SiparisBirlestirme::waybillAsTheWindowFillsIt()
{
    RecordingPresenter presenter;
    // The confirmation is answered yes.
    presenter.answer({true});
    // The lines of one order: its extra explanations go onto the waybill.
    TfrmSiparisBirlestirme &f = form();
    bul<QLineEdit>(f, "edtSiparisNo")->setText(ozelSiparis);
    // Leaving the order number fills in its customer.
    QVERIFY(f.SiparisNoCikis());
    QCOMPARE(bul<QLineEdit>(f, "edtCariKodu")->text(), musteri);
    QVERIFY(f.CariKoduCikis());
    QVERIFY(f.StoklariGetir());
    // Yesterday's date, so the header dates can be told apart from the record times.
    const QDate tarih = QDate::currentDate().addDays(-1);
    bul<QDateEdit>(f, "dtTarih")->setDate(tarih);
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    const int yarim = satir(ozelSiparis, 3);
    const int stoksuz = satir(ozelSiparis, 2);
    const int ustu = satir(ozelSiparis, 1);
    const double stok = model().value(ustu, QStringLiteral("BAKIYE")).toDouble();
    // The half line's data is copied through dataRow before the waybill, since the reset empties
    // the model.
    const QVariantList yarimSatir = model().resultSet().row(model().dataRow(yarim));
    sec({yarim, stoksuz, ustu});
    // One second back, so record times written during the waybill compare at or after it.
    const QDateTime once = QDateTime::currentDateTime().addSecs(-1);
    f.IrsaliyeOlustur();
    // Exactly two messages: the question, then the success notice of kind 0.
    QCOMPARE(presenter.texts(),
             (QStringList{QStringLiteral("Sipariş irsaliyeleştirilecek. Eminmisiniz"),
                          QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi...")}));
    QCOMPARE(presenter.last().kind, 0);

    // Numbered from the series (SeriOtomatik), dated as the window says.
    const QString no = QStringLiteral("A00000000000001");
    const db::ResultSet baslik = m_demo->erp().query(
        QStringLiteral("SELECT CARI_KODU, TARIH, FIILI_TARIH, SIPARIS_TEST, KAYITTARIHI, "
                       "DUZELTMETARIHI, DUZENLEME_SAATI, BASIM_SAYISI, PLA_KODU, SUBE_KODU "
                       "FROM TBLFATUIRS WHERE FATIRS_NO = :F AND FTIRSIP = '3'"),
        {{QStringLiteral("F"), no}});
    QCOMPARE(baslik.rowCount(), 1);
    QCOMPARE(baslik.value(0, 0).toString(), musteri);
    // TARIH, FIILI_TARIH and SIPARIS_TEST all carry the window's date at midnight.
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(baslik.value(0, c).toDateTime(), tarih.startOfDay());
    // KAYITTARIHI, DUZELTMETARIHI and DUZENLEME_SAATI carry the time of writing.
    for (int c = 4; c <= 6; ++c)
        QVERIFY(baslik.value(0, c).toDateTime() >= once);
    // Printing was off, so the print count stays 0; erpPrintFromTheWindow expects 1.
    QCOMPARE(baslik.value(0, 7).toInt(), 0);
    // Branch 0 prices by condition and the customer has one: no representative is written.
    QCOMPARE(baslik.value(0, 8).toString(), QString());
    QCOMPARE(erp(QStringLiteral("SELECT ACIK4 || '/' || ACIK8 FROM TBLFATUEK WHERE FATIRSNO = :F "
                                "AND FKOD = '3'"),
                 {{QStringLiteral("F"), no}})
                 .toString(),
             QStringLiteral("ACİL SEVKİYAT/Depodan hızlı çıkış rica olunur."));

    // Two lines, in selection order, the one without stock skipped, the other up to the stock.
    const db::ResultSet satirlar = m_demo->erp().query(
        QStringLiteral("SELECT STRA_SIPKONT, STHAR_GCMIK, STHAR_SIPNUM, STHAR_BF, STHAR_NF, "
                       "STHAR_SATISK * 100000, STHAR_SATISK2, EKALAN, VADE_TARIHI, STHAR_ODEGUN, "
                       "DEPO_KODU FROM TBLSTHAR WHERE FISNO = :F ORDER BY SIRA"),
        {{QStringLiteral("F"), no}});
    // Worked example: selected order half line, stockless, above; the stockless one is dropped,
    // leaving key 3 with 5 and key 1 with the stock.
    QCOMPARE(satirlar.rowCount(), 2);
    QCOMPARE(satirlar.value(0, 0).toInt(), 3);
    QCOMPARE(satirlar.value(0, 1).toDouble(), 5.0);
    QCOMPARE(satirlar.value(1, 0).toInt(), 1);
    QCOMPARE(satirlar.value(1, 1).toDouble(), stok);
    // Reads a field of the copied half line by its position in the model's field list.
    const auto kolon = [&](const char *name) {
        return yarimSatir.value(int(model().fields().indexOf(QString::fromLatin1(name))));
    };
    QCOMPARE(satirlar.value(0, 2).toString(), ozelSiparis);
    QCOMPARE(satirlar.value(0, 3).toDouble(), kolon("STHAR_BF").toDouble());
    QCOMPARE(satirlar.value(0, 4).toDouble(), kolon("STHAR_NF").toDouble());
    // STHAR_SATISK times 100000 is 10, and times 1000 more rounds to 10000; qRound absorbs
    // floating noise.
    QCOMPARE(qRound(satirlar.value(0, 5).toDouble() * 1000), 10000); // İsk 1 = 10
    QCOMPARE(satirlar.value(0, 6).toDouble(), kolon("STHAR_SATISK2").toDouble());
    QCOMPARE(satirlar.value(0, 7).toString(), kolon("EKALAN1").toString());
    QCOMPARE(satirlar.value(0, 8).toDateTime(), kolon("VADE_TARIHI").toDateTime());
    QCOMPARE(satirlar.value(0, 9).toInt(), 60);
    QCOMPARE(satirlar.value(1, 7).toString(), QStringLiteral("Raf arkası"));

    // The reset, then the next fetch shows what is still open.
    QVERIFY(!f.listeAcik());
    QCOMPARE(bul<QLineEdit>(f, "edtSiparisNo")->text(), QString());
    QCOMPARE(bul<QLineEdit>(f, "edtCariKodu")->text(), QString());
    QCOMPARE(bul<QLineEdit>(f, "edtIrsaliyeNo")->text(), QString());
    QCOMPARE(bul<QDateEdit>(f, "dtTarih")->date(), QDate::currentDate());
    getir(musteri);
    QCOMPARE(satir(ozelSiparis, 3), -1);
    QCOMPARE(model().value(satir(ozelSiparis, 1), QStringLiteral("KALANMIK")).toDouble(), 5.0);
    QVERIFY(model().value(satir(ozelSiparis, 1), QStringLiteral("KESILECEKMIK")).toDouble() <= 0);
}

void tst_SiparisBirlestirme::otherBranchPricesOrdinarilyWithTheRepresentative()
{
    RecordingPresenter presenter;
    presenter.answer({true});
    const QString cari = QStringLiteral("120.06.001");
    getir(cari, QStringLiteral("1"));
    TfrmSiparisBirlestirme &f = *m_form;
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    // A typed waybill number is used instead of the series, so the header is found by it.
    bul<QLineEdit>(f, "edtIrsaliyeNo")->setText(QStringLiteral("Z00000000000077"));
    sec({satir(subeSiparisi, 1), satir(subeSiparisi, 2)});
    f.IrsaliyeOlustur();
    const db::ResultSet baslik =
        m_demo->erp().query(QStringLiteral("SELECT PLA_KODU, SUBE_KODU FROM TBLFATUIRS WHERE "
                                           "FATIRS_NO = 'Z00000000000077'"));
    QCOMPARE(baslik.rowCount(), 1);
    // Here the representative written is the customer's PLASIYER_KODU from tb_carisabit, unlike
    // the branch 0 waybill, which writes none.
    QCOMPARE(baslik.value(0, 0).toString(),
             ErpDemo::deger(m_demo->db(),
                            QStringLiteral("SELECT PLASIYER_KODU FROM tb_carisabit WHERE "
                                           "CARI_KOD = :C"),
                            {{QStringLiteral("C"), cari}})
                 .toString());
    // The header carries branch 1 from the combo box.
    QCOMPARE(baslik.value(0, 1).toInt(), 1);
}

void tst_SiparisBirlestirme::waitingLinesAndBalanceDecisions()
{
    RecordingPresenter presenter;
    // The transferred order 1001 (ACIKLAMA '1001'): its open lines wait in tb_siparis_temp.
    const QString aktarilan = QStringLiteral("S00000000950001");
    // Waiting lines of order 1001 before the waybill.
    const int bekleyen = kayit(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp WHERE "
                                              "siparis_no = 1001"));
    QVERIFY(bekleyen > 0);
    // A stock of 100 for every item of the order gives each line something to deliver.
    m_demo->erp().execute(QStringLiteral("UPDATE TBLSTOKDEPO SET BAKIYE = 100 WHERE STOK_KODU IN "
                                         "(SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = :F)"),
                          {{QStringLiteral("F"), aktarilan}});
    TfrmSiparisBirlestirme &f = form();
    bul<QCheckBox>(f, "chkBasim")->setChecked(false);
    bul<QLineEdit>(f, "edtSiparisNo")->setText(aktarilan);
    QVERIFY(f.SiparisNoCikis());
    QVERIFY(f.StoklariGetir());
    QList<int> hepsi;
    QStringList stoklar;
    // Only lines with a quantity to deliver are selected, and their stock codes are kept for the
    // count below.
    for (int row = 0; row < model().rowCount(); ++row) {
        if (model().value(row, QStringLiteral("KESILECEKMIK")).toDouble() > 0) {
            hepsi << row;
            stoklar << model().value(row, QStringLiteral("STOK_KODU")).toString();
        }
    }
    QVERIFY(!hepsi.isEmpty());
    sec(hepsi);
    presenter.answer({true});
    f.IrsaliyeOlustur();
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye "
                                                   "çevrildi..."));
    // Worked example: 5 waiting lines and 3 delivered stocks leave 2 waiting.
    QCOMPARE(kayit(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = 1001")),
             bekleyen - int(stoklar.size()));

    // The balance variant: the two "SEVK" decisions are carried out by the waybill, the order
    // with a non-numeric ACIKLAMA ('WEB-17') removes nothing and fails nothing.
    const int digerBekleyen = kayit(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp"));
    getir(musteri, QStringLiteral("0"), true);
    // Rows 0 and 1 are the two open "SEVK" decisions that the balance fetch lists.
    sec({0, 1});
    presenter.answer({true});
    f.IrsaliyeOlustur();
    QCOMPARE(presenter.last().kind, 0);
    QCOMPARE(kayit(QStringLiteral("SELECT COUNT(*) FROM tb_siparis_temp")), digerBekleyen);
    const db::ResultSet kararlar = m_demo->db().query(
        QStringLiteral("SELECT islem, durum, kapatan_kullanici, kapatma_tarihi FROM "
                       "tb_siparisbakiyeislem ORDER BY inc_key_no"));
    // Four decisions in all; the first two are now closed ('K') by representative "00" today, and
    // the "IPTAL" one stays 'A'.
    QCOMPARE(kararlar.rowCount(), 4);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(kararlar.value(r, 1).toString(), QStringLiteral("K"));
        QCOMPARE(kararlar.value(r, 2).toString(), QStringLiteral("00"));
        QCOMPARE(kararlar.value(r, 3).toDateTime().date(), QDate::currentDate());
    }
    QCOMPARE(kararlar.value(2, 0).toString(), QStringLiteral("IPTAL"));
    QCOMPARE(kararlar.value(2, 1).toString(), QStringLiteral("A"));
}

void tst_SiparisBirlestirme::ignoredErrorsKeepTheTransaction()
{
    // The waiting-lines table cannot be written: the waybill goes on and its decisions are
    // closed in the same transaction.
    m_demo->db().execute(QStringLiteral("ALTER TABLE tb_siparis_temp RENAME TO tb_eski_temp"));
    // ACIKLAMA '1001' makes the waybill try to remove waiting lines, reaching the renamed table.
    m_demo->erp().execute(QStringLiteral("UPDATE TBLSIPAMAS SET ACIKLAMA = '1001' WHERE "
                                         "FATIRS_NO = :F"),
                          {{QStringLiteral("F"), ozelSiparis}});
    RecordingPresenter presenter;
    // Every question is answered yes.
    presenter.setDefaultAnswer(true);
    getir(musteri, QStringLiteral("0"), true);
    bul<QCheckBox>(*m_form, "chkBasim")->setChecked(false);
    sec({0, 1});
    m_form->IrsaliyeOlustur();
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));
    // Both decisions were closed despite the failed writes.
    QCOMPARE(kayit(QStringLiteral("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE durum = 'K' "
                                  "AND kapatan_kullanici = '00'")),
             2);
    // Both stock lines reached the ERP.
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")).toInt(), 2);
}

// adim names the failure point given to hataNoktasiOku; "parola" sets a wrong ERP password
// instead.
void tst_SiparisBirlestirme::frameFailures_data()
{
    QTest::addColumn<QString>("adim");
    QTest::addColumn<QString>("mesaj");      // the caution shown, or the error raised
    QTest::addColumn<bool>("hataPenceresi"); // raised to the error window
    QTest::addColumn<int>("irsaliye");       // ERP waybills afterwards
    QTest::addColumn<QString>("durum");      // the balance decisions afterwards
    QTest::newRow("kernel") << "kernel"
                            << "NetopenX ayarları bulunamıyor...Test hatası" << false << 0 << "A";
    QTest::newRow("company") << "sirket"
                             << "Netsis Hata : Test hatası" << false << 0 << "A";
    QTest::newRow("wrong ERP password")
        << "parola"
        << "Netsis Hata : Netsis kullanıcı adı (NETSIS)" << false << 0 << "A";
    QTest::newRow("number") << "numara"
                            << "Netsis Uyari Mesajı: Fatura Kaydedilemedi. Hata mesaji: Test hatası"
                            << true << 0 << "A";
    QTest::newRow("branch test") << "sube"
                                 << "Netsis Uyari Mesajı: Test hatası" << true << 0 << "A";
    QTest::newRow("line 2") << "kalem:2"
                            << "Netsis Uyari Mesajı: Test hatası" << true << 0 << "A";
    QTest::newRow("save") << "kaydet"
                          << "Netsis Uyari Mesajı: Test hatası" << true << 0 << "A";
    // After the save the ERP keeps its waybill, but the decisions are rolled back and stay 'A'.
    QTest::newRow("after the save")
        << "kayitsonrasi"
        << "A00000000000001 numaralı belge Netsis'e kaydedildi; sistemdeki kayıt geri alındı."
        << true << 1 << "A";
    // A print failure keeps the waybill and the closed decisions, with one caution.
    QTest::newRow("print") << "yazdir"
                           << "Irsaliye Basılamadı. Hata mesaji: Test hatası" << false << 1 << "K";
}

void tst_SiparisBirlestirme::frameFailures()
{
    QFETCH(QString, adim);
    QFETCH(QString, mesaj);
    QFETCH(bool, hataPenceresi);
    QFETCH(int, irsaliye);
    QFETCH(QString, durum);
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    getir(musteri, QStringLiteral("0"), true);
    TfrmSiparisBirlestirme &f = *m_form;
    // Printing is checked only in the print row, so only there is the print step reached.
    bul<QCheckBox>(f, "chkBasim")->setChecked(adim == QLatin1String("yazdir"));
    sec({0, 1});
    if (adim == QLatin1String("parola"))
        m_window->session().ProgramUser->TicarisetPassword = QStringLiteral("Gizli-Parola-9");
    else
        erp::hataNoktasiAyarla(erp::hataNoktasiOku(adim));

    QString hata;
    // Errors meant for the error window leave IrsaliyeOlustur as NetsisUyarisi exceptions and are
    // caught here.
    try {
        f.IrsaliyeOlustur();
    } catch (const erp::NetsisUyarisi &error) {
        hata = error.text();
    }
    // The failure point is cleared before the checks; cleanup clears it too.
    erp::hataNoktasiAyarla({});
    QStringList cautions;
    for (const RecordingPresenter::Message &m : presenter.messages()) {
        if (m.kind == 1)
            cautions << m.text;
    }
    // Raised errors carry the warning prefix and the row's message, with no caution shown beside
    // them.
    if (hataPenceresi) {
        QVERIFY2(hata.startsWith(QStringLiteral("Netsis Uyari Mesajı: ")), qPrintable(hata));
        QVERIFY2(hata.contains(mesaj), qPrintable(hata));
        QVERIFY(cautions.isEmpty());
    } else {
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(cautions.size(), 1);
        QVERIFY2(cautions.first().startsWith(mesaj), qPrintable(cautions.first()));
        QVERIFY(!cautions.first().contains(QStringLiteral("Gizli-Parola-9")));
    }
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLFATUIRS")).toInt(), irsaliye);
    // A kept waybill has its two stock lines; a failed one has none.
    QCOMPARE(erp(QStringLiteral("SELECT COUNT(*) FROM TBLSTHAR")).toInt(), irsaliye ? 2 : 0);
    // GROUP_CONCAT of the distinct states gives one letter when both "SEVK" decisions agree: "A"
    // both open, "K" both closed.
    QCOMPARE(ErpDemo::deger(m_demo->db(),
                            QStringLiteral("SELECT GROUP_CONCAT(DISTINCT durum) FROM "
                                           "tb_siparisbakiyeislem WHERE islem = 'SEVK' "
                                           "AND siparis_no = :F"),
                            {{QStringLiteral("F"), ozelSiparis}})
                 .toString(),
             durum);
    // The company transaction is ended on every path.
    QVERIFY(!m_dm->dbSirket().inTransaction());
    QCOMPARE(erp::gomulu::acikSirketSayisi(), 0);
    QCOMPARE(erp::gomulu::acikKernelSayisi(), 0);
    // The reset follows whatever happened, also clearing the number the frame put back.
    QVERIFY(!f.listeAcik());
    QCOMPARE(bul<QLineEdit>(f, "edtSiparisNo")->text(), QString());
    QCOMPARE(bul<QLineEdit>(f, "edtCariKodu")->text(), QString());
    QCOMPARE(bul<QLineEdit>(f, "edtIrsaliyeNo")->text(), QString());
}

void tst_SiparisBirlestirme::controlSheetOnTwoPages()
{
    // A waybill of 45 lines on shelves out of code order, two of them from two orders.
    db::Connection &erpDb = m_demo->erp();
    // 43 products plus the two order lines below give the 45 lines.
    const db::ResultSet urunler =
        erpDb.query(QStringLiteral("SELECT STOK_KODU FROM TBLSTSABIT ORDER BY STOK_KODU LIMIT 43"));
    QCOMPARE(urunler.rowCount(), 43);
    for (int i = 0; i < urunler.rowCount(); ++i) {
        // Worked example: shelves R-00, R-07, R-01 for i = 0, 1, 2, since 14 mod 13 is 1, so shelf
        // order differs from code order.
        erpDb.execute(QStringLiteral("UPDATE TBLSTSABIT SET KULL1S = :R WHERE STOK_KODU = :S"),
                      {{QStringLiteral("R"),
                        QStringLiteral("R-%1").arg((i * 7) % 13, 2, 10, QLatin1Char('0'))},
                       {QStringLiteral("S"), urunler.value(i, 0)}});
    }
    // The waybill is written through the embedded ERP, not the window, then company and kernel are
    // closed so cleanup counts zero.
    auto kernel = erp::kernelYarat(m_demo->kopru());
    auto sirket = kernel->sirketAc(ErpDemo::giris(0));
    auto belge = kernel->yeniBelge(*sirket, erp::BelgeTipi::SatisIrsaliyesi);
    belge->hazirla();
    belge->baslik().cariKod = musteri;
    belge->baslik().tarih = QDate(2026, 4, 7);
    belge->baslik().plasiyerKodu = QStringLiteral("01");
    belge->baslik().ekAciklama[3] = QStringLiteral("ÖĞLEDEN ÖNCE");
    belge->baslik().ekAciklama[7] = QStringLiteral("Kolileri ayrı bağlayınız.");
    for (int i = 0; i < urunler.rowCount(); ++i)
        belge->kalemEkle(urunler.value(i, 0).toString()).miktar = 1 + i % 4;
    // Two lines linked to order lines, so the sheet collects two order numbers.
    for (const auto &[siparis, key] : {std::pair{subeSiparisi, 2}, std::pair{ozelSiparis, 3}}) {
        const QString stok = erp(QStringLiteral("SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = "
                                                ":F AND STRA_SIPKONT = :K"),
                                 {{QStringLiteral("F"), siparis}, {QStringLiteral("K"), key}})
                                 .toString();
        erp::Kalem &k = belge->kalemEkle(stok);
        k.miktar = 1;
        k.siparisNo = siparis;
        k.siparisSatirKey = key;
    }
    belge->kaydet();
    // The number is read after kaydet, which assigns it.
    const QString no = belge->baslik().belgeNo;
    erp::SirketClose(sirket);
    erp::KernelClose(kernel);

    // The sheet query runs on dbNetsis, which must be open.
    QVERIFY(m_dm->NetsisAc());
    const std::optional<KontrolFisiVerisi> veri =
        kontrolFisiVerisi(m_dm->dbNetsis(), no, musteri, QStringLiteral("MERKEZ"));
    QVERIFY(veri);
    QCOMPARE(veri->satirlar.rowCount(), 45);
    // The order numbers are joined by a space, the branch order first.
    QCOMPARE(veri->siparisNumaralari, subeSiparisi + QLatin1Char(' ') + ozelSiparis);
    QVERIFY(!veri->siparisTarihi.isEmpty());
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("kontrol.pdf"));
    kontrolFisiniBas(*veri, erp::BaskiHedefi::Pdf, pdf);

    // The title as laid out, letter-spaced; a PDF reader joins its letters.
    QVERIFY(print::layoutReport(kontrolFisiRaporu(*veri))
                .pageTexts(0)
                .contains(QStringLiteral("S İ P A R İ Ş  K O N T R O L  F İ Ş İ")));
    const QString metin = pdfreader::flatText(pdf);
    QVERIFY2(metin.contains(QStringLiteral("SİPARİŞ KONTROL FİŞİ")), qPrintable(metin.left(300)));
    QVERIFY(metin.contains(musteri));
    QVERIFY(metin.contains(veri->baslik.value(0, QStringLiteral("CARI_ISIM")).toString()));
    QVERIFY(metin.contains(QStringLiteral("PLASİYER : 01")));
    QVERIFY(metin.contains(subeSiparisi + QLatin1Char(' ') + ozelSiparis));
    QVERIFY(metin.contains(QStringLiteral("Tarih : 07.04.2026")));
    QVERIFY(metin.contains(QStringLiteral("NOTLAR: ÖĞLEDEN ÖNCE Kolileri ayrı bağlayınız.")));
    // Two pages, and the notes do not appear on page 1.
    QVERIFY(pdfreader::flatText(pdf, 1).contains(QStringLiteral("Sayfa 1 / 2")));
    QVERIFY(pdfreader::flatText(pdf, 2).contains(QStringLiteral("Sayfa 2 / 2")));
    QVERIFY(!pdfreader::flatText(pdf, 1).contains(QStringLiteral("NOTLAR:")));
    // The lines by shelf, then stock code.
    const db::ResultSet sira = erpDb.query(
        QStringLiteral("SELECT h.STOK_KODU FROM TBLSTHAR h JOIN TBLSTSABIT s ON s.STOK_KODU = "
                       "h.STOK_KODU WHERE h.FISNO = :F ORDER BY s.KULL1S, h.STOK_KODU"),
        {{QStringLiteral("F"), no}});
    int onceki = -1;
    // Each code followed by a space must be found after the previous one; searching from onceki +
    // 1 enforces the order, starting at -1.
    for (int i = 0; i < sira.rowCount(); ++i) {
        const int yer =
            int(metin.indexOf(sira.value(i, 0).toString() + QLatin1Char(' '), onceki + 1));
        QVERIFY2(yer > onceki, qPrintable(sira.value(i, 0).toString()));
        onceki = yer;
    }
    // The sheet's first data row is the first code in that order.
    QCOMPARE(veri->satirlar.value(0, QStringLiteral("STOK_KODU")), sira.value(0, 0));
}

void tst_SiparisBirlestirme::controlSheetFromTheWindow()
{
    const QTemporaryDir dir;
    // Routes the print dialog to a PDF file in the temporary folder.
    PdfYazici yazici(dir.filePath(QStringLiteral("fis.pdf")));
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    // With IrsaliyeOzelBasim on, the print is the control sheet; erpPrintFromTheWindow leaves it
    // off and gets the ERP waybill preview.
    m_window->session().Properties->IrsaliyeOzelBasim = true;
    TfrmSiparisBirlestirme &f = form();
    bul<QCheckBox>(f, "chkBasim")->setChecked(true);
    bul<QLineEdit>(f, "edtSiparisNo")->setText(ozelSiparis);
    QVERIFY(f.SiparisNoCikis());
    QVERIFY(f.StoklariGetir());
    sec({satir(ozelSiparis, 3)});
    f.IrsaliyeOlustur();
    // One print for the one waybill.
    QCOMPARE(yazici.yazdirma, 1);
    const QString metin = pdfreader::flatText(dir.filePath(QStringLiteral("fis.pdf")));
    QVERIFY2(metin.contains(QStringLiteral("SİPARİŞ KONTROL FİŞİ")), qPrintable(metin));
    QVERIFY(metin.contains(QStringLiteral("İrsaliye No : A00000000000001")));
    QVERIFY(metin.contains(QStringLiteral("NOTLAR: ACİL SEVKİYAT")));
    QVERIFY(metin.contains(QStringLiteral("Sayfa 1 / 1")));
    QCOMPARE(presenter.last().text,
             QStringLiteral("Sipariş hatasız bir şekilde irsaliyeye çevrildi..."));

    // A waybill that is not there: told, and nothing printed.
    KontrolFisiBas(m_window->session(), QStringLiteral("A00000000000099"), musteri, &f);
    QCOMPARE(presenter.last().text, QStringLiteral("Sipariş bulunamadı tekrar kontrol ediniz..."));
    QCOMPARE(presenter.last().kind, 1);
    QCOMPARE(yazici.yazdirma, 1);
}

void tst_SiparisBirlestirme::erpPrintFromTheWindow()
{
    RecordingPresenter presenter;
    presenter.setDefaultAnswer(true);
    TfrmSiparisBirlestirme &f = form();
    bul<QCheckBox>(f, "chkBasim")->setChecked(true);
    bul<QLineEdit>(f, "edtSiparisNo")->setText(ozelSiparis);
    QVERIFY(f.SiparisNoCikis());
    QVERIFY(f.StoklariGetir());
    sec({satir(ozelSiparis, 3)});
    QStringList sayfa;
    // A zero timer runs inside the modal preview's event loop, reads page 0 and rejects it; it
    // does nothing if the active modal is not a preview.
    QTimer::singleShot(0, this, [&] {
        auto *preview = qobject_cast<print::ReportPreview *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        sayfa = preview->document().pageTexts(0);
        preview->reject();
    });
    f.IrsaliyeOlustur();
    QVERIFY(sayfa.contains(QStringLiteral("SATIŞ İRSALİYESİ")));
    QVERIFY(sayfa.join(u' ').contains(QStringLiteral("A00000000000001")));
    // The print is counted on the ERP header.
    QCOMPARE(erp(QStringLiteral("SELECT BASIM_SAYISI FROM TBLFATUIRS")).toInt(), 1);
    // No caution was shown.
    for (const RecordingPresenter::Message &m : presenter.messages())
        QVERIFY2(m.kind != 1, qPrintable(m.text));
}

void tst_SiparisBirlestirme::openedPreFilled()
{
    RecordingPresenter presenter;
    bool gorulen = false;
    // A zero timer runs inside the modal form's event loop, checks its state and rejects it so
    // SiparisBirlestirmeAc returns.
    QTimer::singleShot(0, this, [&] {
        auto *f = qobject_cast<TfrmSiparisBirlestirme *>(QApplication::activeModalWidget());
        QVERIFY(f);
        gorulen = true;
        QCOMPARE(bul<QLineEdit>(*f, "edtCariKodu")->text(), musteri);
        QVERIFY(bul<QCheckBox>(*f, "chkBakiyeIslem")->isChecked());
        QVERIFY(f->listeAcik());
        QCOMPARE(f->grid()->gridModel()->rowCount(), 2);
        f->reject();
    });
    // Opening with the customer and balance mode fills the field, checks the box and fetches the
    // two open decisions before the form is shown.
    SiparisBirlestirmeAc(m_window->session(), m_window.get(), IrsaliyeAcilisi{musteri, true});
    // Proves the timer found the modal form.
    QVERIFY(gorulen);
    QVERIFY(presenter.messages().isEmpty());
}

void tst_SiparisBirlestirme::openedFromTheOperationsPage()
{
    // SiparisIrsaliyeBagla puts the button on the operations page; installModalHooks turns the
    // window's hooks on.
    SiparisIrsaliyeBagla(*m_window);
    m_window->installModalHooks();
    auto *button = m_window->findChild<QToolButton *>(QStringLiteral("btnSiparisIrsaliye"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("Sipariş İrsaliyeleştirme"));
    QVERIFY(m_window->page(QStringLiteral("tabIslemler"))->isAncestorOf(button));
    bool kancalar = true;
    // Reads the hooks while the form is modal, then rejects the form.
    QTimer::singleShot(0, this, [&] {
        kancalar = m_window->modalHooks();
        if (QWidget *f = QApplication::activeModalWidget())
            static_cast<QDialog *>(f)->reject();
    });
    button->click();
    // The hooks were off while the form was open and are back on after it closed.
    QVERIFY(!kancalar);
    QVERIFY(m_window->modalHooks());
}

QTEST_MAIN(tst_SiparisBirlestirme)
#include "tst_siparisbirlestirme.moc"
