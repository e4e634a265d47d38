// The equivalents of a product on a real demo database: the equivalents window's rows and
// columns, its add button and quantity cell, its picture cell, and how the search grid opens
// the equivalents (in the grid or in the window) and the complementary groups.

#include "catalogue/aramaoturum.h"
#include "catalogue/aramasayfasi.h"
#include "catalogue/muadilsiparis.h"
#include "catalogue/resim.h"
#include "catalogue/tamamlayiciurun.h"
#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/recordingpresenter.h"
#include "tests/fixtures/demooturumu.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The dealer account every case opens. init deletes its basket lines, and sepet reads them back.
const QString dealerCode = QStringLiteral("120.34.001");
// Set as the program user's code when a case runs as a representative. It must then appear in both
// plasiyer_kodu and kayit_id of the basket line.
const QString repCode = QStringLiteral("PLS01");

// Builds a QString from UTF-8 text, so captions and messages with Turkish letters compare as
// written.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Captions of the visible columns only, in model order. Hiding a column removes its caption from
// this list while the model's column count stays the same.
QStringList gorunenBasliklar(const GridModel &model)
{
    QStringList captions;
    for (const GridColumn &column : model.columns()) {
        if (column.visible)
            captions << column.caption;
    }
    return captions;
}

// One tb_sepet row, with fields in the same order as the SELECT in sepet().
struct SepetSatir
{
    double miktar;
    QString plasiyermi;
    QString plasiyerKodu;
    QString kayitId;
    int terminalNo;
    double cepIsk;
    QString spNot;
    double ozelFiyat;
};

} // namespace

// One DemoOturumu is shared by all cases. init reopens it as the dealer and resets the basket and
// the group's stock fields before each case, and cleanup closes it after.
class tst_Muadil : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowRows();
    void windowColumns_data();
    void windowColumns();
    void viewFromSearchGrid();
    void balanceColours();
    void addButton_data();
    void addButton();
    void quantityText_data();
    void quantityText();
    void quantityEditorRefusesText();
    void pictureCell_data();
    void pictureCell();
    void closing_data();
    void closing();
    void searchGridEquivalents_data();
    void searchGridEquivalents();
    void hiddenComplementaryEntry_data();
    void hiddenComplementaryEntry();

private:
    // Opens the equivalents window for group m_grup with the session's program user. A
    // default-built view is used when none is passed.
    std::unique_ptr<TfrmMuadilSiparis> pencere(const MuadilGorunum &gorunum = {});
    QList<SepetSatir> sepet(const QString &kod) const;
    int aramaSatiri(const QString &kod) const;
    void bakiyeYaz(const QString &kod, double bakiye);

    std::unique_ptr<DemoOturumu> m_oturum;
    // The equivalence group every case works on, chosen once in initTestCase.
    int m_grup = 0;
    QStringList m_kodlar; // the group's products, in code order
};

// The group is chosen as the one with the most products, with ties going to the lowest MUADILID,
// so the choice is stable between runs.
void tst_Muadil::initTestCase()
{
    m_oturum = std::make_unique<DemoOturumu>(60);
    // The largest equivalence group of the catalogue.
    m_grup = m_oturum->db()
                 .query(QStringLiteral("SELECT MUADILID FROM tb_stoksabit WHERE MUADILID <> 0 "
                                       "GROUP BY MUADILID ORDER BY COUNT(*) DESC, MUADILID "
                                       "LIMIT 1"))
                 .value(0, 0)
                 .toInt();
    QVERIFY(m_grup != 0);
    const db::ResultSet kodlar = m_oturum->db().query(
        QStringLiteral("SELECT STOK_KODU FROM tb_stoksabit WHERE MUADILID = :G "
                       "ORDER BY STOK_KODU"),
        {{QStringLiteral("G"), m_grup}});
    for (const QVariantList &row : kodlar.rows())
        m_kodlar << row.at(0).toString();
    // Several cases use m_kodlar.at(1), so the group needs at least two products.
    QVERIFY(m_kodlar.size() >= 2);
    // Products of the group with a list price of zero or below get 100 plus the group id. For
    // group 7 that is 107, which keeps the net cost cell positive in windowRows.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_stoksabit SET LISTE_FIAT = 100 + MUADILID "
                                          "WHERE MUADILID = :G AND LISTE_FIAT <= 0"),
                           {{QStringLiteral("G"), m_grup}});
}

void tst_Muadil::init()
{
    QString error;
    // The 2 passed here is the value addButton expects in the basket line's terminal_no.
    QVERIFY2(m_oturum->bayiOlarakAc(dealerCode, 2, &error), qPrintable(error));
    m_oturum->db().execute(QStringLiteral("DELETE FROM tb_sepet WHERE cari_kodu = :C"),
                           {{QStringLiteral("C"), dealerCode}});
    // Resets the minimum order to 1 and turns pictures off for the whole group. This undoes what
    // addButton and pictureCell change in the shared database.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = 1, IMG = 0 "
                                          "WHERE MUADILID = :G"),
                           {{QStringLiteral("G"), m_grup}});
}

void tst_Muadil::cleanup()
{
    m_oturum->kapat();
}

std::unique_ptr<TfrmMuadilSiparis> tst_Muadil::pencere(const MuadilGorunum &gorunum)
{
    return std::make_unique<TfrmMuadilSiparis>(m_oturum->db(), *m_oturum->session().ProgramUser,
                                               QString::number(m_grup), gorunum);
}

// The dealer's basket lines for one product, oldest first by inckeyno, so last() is the line added
// most recently.
QList<SepetSatir> tst_Muadil::sepet(const QString &kod) const
{
    const db::ResultSet rows = m_oturum->db().query(
        QStringLiteral("SELECT miktar, plasiyermi, plasiyer_kodu, kayit_id, terminal_no, "
                       "cep_isk, sp_not, OZELFIYAT FROM tb_sepet "
                       "WHERE cari_kodu = :C AND stok_kodu = :S ORDER BY inckeyno"),
        {{QStringLiteral("C"), dealerCode}, {QStringLiteral("S"), kod}});
    QList<SepetSatir> result;
    for (const QVariantList &r : rows.rows())
        result.append({r.at(0).toDouble(), r.at(1).toString(), r.at(2).toString(),
                       r.at(3).toString(), r.at(4).toInt(), r.at(5).toDouble(), r.at(6).toString(),
                       r.at(7).toDouble()});
    return result;
}

// Row of kod in the search page's grid, or -1 when the current result does not hold it.
int tst_Muadil::aramaSatiri(const QString &kod) const
{
    const GridModel &model = *aramaSayfasi(m_oturum->window()).model();
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.value(row, QStringLiteral("stok_kodu")).toString() == kod)
            return row;
    }
    return -1;
}

// Sets the product's balance in the warehouse with SIRA = 1. Deleting before inserting means
// repeated calls leave a single row.
void tst_Muadil::bakiyeYaz(const QString &kod, double bakiye)
{
    m_oturum->db().execute(
        QStringLiteral("DELETE FROM tb_stokdepo WHERE STOK_KODU = :K AND DEPO_KODU = "
                       "(SELECT DEPO_KODU FROM tb_depo WHERE SIRA = 1)"),
        {{QStringLiteral("K"), kod}});
    m_oturum->db().execute(QStringLiteral("INSERT INTO tb_stokdepo (STOK_KODU, DEPO_KODU, BAKIYE) "
                                          "SELECT :K, DEPO_KODU, :B FROM tb_depo WHERE SIRA = 1"),
                           {{QStringLiteral("K"), kod}, {QStringLiteral("B"), bakiye}});
}

void tst_Muadil::windowRows()
{
    auto w = pencere();
    // The tester checks the model's consistency for as long as it lives, which here is the whole
    // case.
    QAbstractItemModelTester tester(w->model());
    QCOMPARE(w->windowTitle(), QStringLiteral("Muadil"));
    QCOMPARE(w->model()->rowCount(), m_kodlar.size());
    const int miktar = w->miktarKolonu();
    const int net = w->model()->columnIndex(QStringLiteral("grdMuadilNetMaliyet"));
    // Rows follow code order, matching m_kodlar. For each row: the name matches VW_SATIS for this
    // dealer, the quantity starts at 0 and is editable, the net cost is positive and ends in TL,
    // and the row has its own Ekle button.
    for (int row = 0; row < m_kodlar.size(); ++row) {
        const QString kod = w->model()->value(row, QStringLiteral("STOK_KODU")).toString();
        QCOMPARE(kod, m_kodlar.at(row));
        const db::ResultSet satis =
            m_oturum->db().query(QStringLiteral("SELECT STOK_ADI, LISTE_FIAT FROM VW_SATIS "
                                                "WHERE STOK_KODU = :S AND CARI_KOD = :C"),
                                 {{QStringLiteral("S"), kod}, {QStringLiteral("C"), dealerCode}});
        QCOMPARE(w->model()->value(row, QStringLiteral("STOK_ADI")), satis.value(0, 0));
        QCOMPARE(w->model()->displayText(row, miktar), QStringLiteral("0"));
        QVERIFY(w->model()->flags(w->model()->index(row, miktar)) & Qt::ItemIsEditable);
        QVERIFY(w->model()->displayText(row, net).endsWith(QStringLiteral(" TL")));
        QVERIFY(w->model()->cellValue(row, net).toDouble() > 0);
        QPushButton *ekle = w->ekleButonu(row);
        QVERIFY(ekle);
        QCOMPARE(ekle->text(), QStringLiteral("Ekle"));
    }
}

void tst_Muadil::windowColumns_data()
{
    // durum and bakiye switch the three status and balance columns. bakiyeBasliklari names the
    // balances, and basliklar is the exact list of visible captions expected.
    QTest::addColumn<QList<bool>>("durum");
    QTest::addColumn<QList<bool>>("bakiye");
    QTest::addColumn<QStringList>("bakiyeBasliklari");
    QTest::addColumn<bool>("koli");
    QTest::addColumn<QStringList>("basliklar");

    const QStringList bas = {u("Resim"), u("Stok Kodu"),    u("Stok Adı"),
                             u("Marka"), u("ORJİNAL KODU"), u("Min Sip")};
    // The last column has an empty caption, so it is listed as an empty string.
    const QStringList son = {u("Net Maliyet"), u("KDV'li Net Maliyet"), u("Miktar"), QString()};

    QTest::newRow("first warehouse")
        << QList<bool>{true, false, false} << QList<bool>{true, false, false}
        << QStringList{u("Bakiye"), u("Bakiye 1"), u("Bakiye 2")} << false
        << bas + QStringList{u("Stok Durum"), u("Bakiye")} + son;
    // Given balance captions replace the defaults, and an empty third caption falls back to Bakiye
    // 2. The carton count column comes right after Min Sip.
    QTest::newRow("three warehouses, own captions, carton")
        << QList<bool>{true, true, true} << QList<bool>{true, true, true}
        << QStringList{u("Merkez"), u("Ankara"), QString()} << true
        << bas + QStringList{u("Koli Adet"), u("Stok Durum"), u("Durum 1"), u("Durum 2"),
                             u("Merkez"),    u("Ankara"),     u("Bakiye 2")} +
               son;
    // With balances off, every balance column is hidden, though captions are supplied.
    QTest::newRow("statuses without balances")
        << QList<bool>{true, true, false} << QList<bool>{false, false, false}
        << QStringList{u("Bakiye"), u("Bakiye 1"), u("Bakiye 2")} << false
        << bas + QStringList{u("Stok Durum"), u("Durum 1")} + son;
}

void tst_Muadil::windowColumns()
{
    QFETCH(QList<bool>, durum);
    QFETCH(QList<bool>, bakiye);
    QFETCH(QStringList, bakiyeBasliklari);
    QFETCH(bool, koli);
    QFETCH(QStringList, basliklar);

    MuadilGorunum g;
    for (int i = 0; i < 3; ++i) {
        g.durum[i] = durum.at(i);
        g.bakiye[i] = bakiye.at(i);
    }
    g.bakiyeBasliklari = bakiyeBasliklari;
    g.koliAdet = koli;
    auto w = pencere(g);
    // Only visible captions change between rows. The field list below stays the same in every row.
    QCOMPARE(gorunenBasliklar(*w->model()), basliklar);
    // The hidden columns are there all the same, in their place.
    const QStringList fields = {"IMG",
                                "STOK_KODU",
                                "STOK_ADI",
                                "MARKA",
                                "URETICI_KODU",
                                "br1_payda",
                                "br2_payda",
                                "STOK_DURUM",
                                "STOK_DURUM1",
                                "STOK_DURUM2",
                                "STOK_BAKIYE",
                                "STOK_BAKIYE1",
                                "STOK_BAKIYE2",
                                "NETMALIYET",
                                "KDVNETMALIYET",
                                "MIKTAR",
                                ""};
    // All 17 columns exist in every view, and hidden ones keep their position.
    QCOMPARE(w->model()->columnCount(), fields.size());
    for (int column = 0; column < fields.size(); ++column)
        QCOMPARE(w->model()->column(column).field, fields.at(column));
}

void tst_Muadil::viewFromSearchGrid()
{
    // muadilGorunumu reads the view from the search grid. Each status and balance flag follows its
    // column's visibility, an empty balance caption becomes the default name, and koliAdet follows
    // the carton column.
    GridModel &model = *aramaSayfasi(m_oturum->window()).model();
    auto show = [&model](const char *name, bool visible) {
        model.setColumnVisible(model.columnIndex(QLatin1String(name)), visible);
    };
    show("grdAramaViewStokDurumu", true);
    show("grdAramaViewStokDurumu1", false);
    show("grdAramaViewStokDurumu2", true);
    show("grdAramaViewBakiye", false);
    show("grdAramaViewBakiye1", true);
    show("grdAramaViewBakiye2", false);
    show("grdAramaViewKoliAdet", true);
    model.setColumnCaption(model.columnIndex(QStringLiteral("grdAramaViewBakiye1")), u("İzmir"));
    model.setColumnCaption(model.columnIndex(QStringLiteral("grdAramaViewBakiye2")), QString());

    const MuadilGorunum g = muadilGorunumu(model);
    QCOMPARE(g.durum, (std::array<bool, 3>{true, false, true}));
    QCOMPARE(g.bakiye, (std::array<bool, 3>{false, true, false}));
    QCOMPARE(g.bakiyeBasliklari.at(1), u("İzmir"));
    QCOMPARE(g.bakiyeBasliklari.at(2), u("Bakiye 2"));
    QVERIFY(g.koliAdet);
    // With this grid, stock movements are left empty and status markers are on.
    QVERIFY(g.stokHareketleri.isEmpty());
    QVERIFY(g.durumIsaretleri);

    // Hiding the carton column turns koliAdet off, so each call reads the grid afresh.
    show("grdAramaViewKoliAdet", false);
    QVERIFY(!muadilGorunumu(model).koliAdet);
}

void tst_Muadil::balanceColours()
{
    // Rows 0 and 1 of the window are m_kodlar 0 and 1, because rows come in code order.
    bakiyeYaz(m_kodlar.at(0), 0);
    bakiyeYaz(m_kodlar.at(1), 7);
    auto w = pencere();
    const int column = w->model()->columnIndex(QStringLiteral("grdMuadilBakiye"));
    QVERIFY(column >= 0);
    const CellStyle sifir = w->model()->cellStyle(0, column);
    // A zero balance gives a red cell with white text.
    QCOMPARE(sifir.background, QColor(255, 91, 91));
    QCOMPARE(sifir.foreground, QColor(Qt::white));
    const CellStyle var = w->model()->cellStyle(1, column);
    // A positive balance gives a green cell with black text, and the value is shown without
    // decimals.
    QCOMPARE(var.background, QColor(121, 255, 121));
    QCOMPARE(var.foreground, QColor(Qt::black));
    QCOMPARE(w->model()->displayText(1, column), QStringLiteral("7"));
}

void tst_Muadil::addButton_data()
{
    // yazilan is the typed text and minimum is the product's BR1_PAYDA. yazilacak is the basket
    // quantity expected, with 0 meaning no line, and uyari is the expected warning.
    QTest::addColumn<QString>("yazilan");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("temsilci");
    QTest::addColumn<bool>("sepetteVar");
    QTest::addColumn<double>("yazilacak"); // 0: nothing written
    QTest::addColumn<QString>("uyari");

    const QString kati = u("Sipariş miktarı minimum adedin katları olmak zorunda");
    // Zero and values below one write nothing and show no warning. Focus goes back to the quantity
    // cell.
    QTest::newRow("0 only moves the focus") << "0" << 1.0 << false << false << 0.0 << "";
    QTest::newRow("0,5 is below one") << "0,5" << 1.0 << false << false << 0.0 << "";
    // A quantity must be a whole multiple of the minimum: 3 of 2 and 7 of 5 are refused with the
    // warning.
    QTest::newRow("3 of minimum 2 refused") << "3" << 2.0 << false << false << 0.0 << kati;
    QTest::newRow("7 of minimum 5 refused") << "7" << 5.0 << true << false << 0.0 << kati;
    // 4 of 2 and 6 of 3 are multiples, so they are written as typed.
    QTest::newRow("4 of minimum 2, dealer") << "4" << 2.0 << false << false << 4.0 << "";
    QTest::newRow("2,5 of minimum 3 refused") << "2,5" << 3.0 << false << false << 0.0 << kati;
    QTest::newRow("6 of minimum 3") << "6" << 3.0 << false << false << 6.0 << "";
    QTest::newRow("representative") << "2" << 1.0 << true << false << 2.0 << "";
    // An existing line of 9 is not merged or raised. A second line of 5 is added.
    QTest::newRow("already in the basket: a line more") << "5" << 1.0 << false << true << 5.0 << "";
}

void tst_Muadil::addButton()
{
    QFETCH(QString, yazilan);
    QFETCH(double, minimum);
    QFETCH(bool, temsilci);
    QFETCH(bool, sepetteVar);
    QFETCH(double, yazilacak);
    QFETCH(QString, uyari);

    // Takes every warning, so none opens a window and blocks the click.
    RecordingPresenter presenter;
    TProgramUser &user = *m_oturum->session().ProgramUser;
    // Makes the program user a representative for this case.
    if (temsilci) {
        user.Plasiyermi = QStringLiteral("E");
        user.PlasiyerKodu = repCode;
    }
    const QString kod = m_kodlar.at(1);
    m_oturum->db().execute(
        QStringLiteral("UPDATE tb_stoksabit SET BR1_PAYDA = :M WHERE STOK_KODU = :K"),
        {{QStringLiteral("M"), minimum}, {QStringLiteral("K"), kod}});
    if (sepetteVar)
        m_oturum->db().execute(QStringLiteral("INSERT INTO tb_sepet (cari_kodu, stok_kodu, miktar, "
                                              "plasiyermi, kayit_id) VALUES (:C, :K, 9, 'H', :C)"),
                               {{QStringLiteral("C"), dealerCode}, {QStringLiteral("K"), kod}});
    // Line count before the click, so the check is for exactly one new line, or none.
    const int once = int(sepet(kod).size());

    auto w = pencere();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const int row = 1;
    QCOMPARE(w->model()->value(row, QStringLiteral("STOK_KODU")).toString(), kod);
    // The quantity is typed into the cell, then the row's button is pressed.
    const QModelIndex cell = w->model()->index(row, w->miktarKolonu());
    // Focus starts on another cell. A refused input must then move it to the quantity cell, which
    // the check below proves.
    w->grid()->setCurrentIndex(w->model()->index(0, 1));
    w->grid()->edit(cell);
    auto *editor = w->grid()->findChild<QLineEdit *>(QStringLiteral("edtMiktar"));
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, yazilan);
    // Clicking the row's own Ekle button both commits the typed text and adds that row's product.
    QTest::mouseClick(w->ekleButonu(row), Qt::LeftButton);

    const QList<SepetSatir> lines = sepet(kod);
    // Refused input: no line is written and the window stays open and rejected. Focus is on the
    // quantity cell, and at most one warning of kind 1 is shown.
    if (yazilacak == 0) {
        QCOMPARE(lines.size(), once);
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QVERIFY(w->isVisible());
        QCOMPARE(w->grid()->currentIndex(), cell);
        QCOMPARE(presenter.texts(), uyari.isEmpty() ? QStringList() : QStringList{uyari});
        if (!uyari.isEmpty())
            QCOMPARE(presenter.last().kind, 1);
        return;
    }
    QVERIFY(presenter.messages().isEmpty());
    // Accepted input closes the window with Accepted and writes exactly one line.
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QVERIFY(!w->isVisible());
    QCOMPARE(lines.size(), once + 1);
    const SepetSatir &s = lines.last();
    QCOMPARE(s.miktar, yazilacak);
    // A representative line carries E, the rep code and the rep code as kayit_id. A dealer line
    // carries H, no code and the dealer code.
    QCOMPARE(s.plasiyermi, temsilci ? QStringLiteral("E") : QStringLiteral("H"));
    QCOMPARE(s.plasiyerKodu, temsilci ? repCode : QString());
    QCOMPARE(s.kayitId, temsilci ? repCode : dealerCode);
    QCOMPARE(s.terminalNo, 2);
    // Pocket discount, note and special price are always written empty or zero.
    QCOMPARE(s.cepIsk, 0.0);
    QCOMPARE(s.spNot, QString());
    QCOMPARE(s.ozelFiyat, 0.0);
    // Nothing else of the group went into the basket.
    for (const QString &other : m_kodlar) {
        if (other != kod)
            QVERIFY(sepet(other).isEmpty());
    }
}

void tst_Muadil::quantityText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");

    // miktarOku accepts one comma or point as the decimal separator and trims surrounding spaces.
    // Empty text reads as 0.
    QTest::newRow("whole") << "3" << true << 3.0;
    QTest::newRow("decimal comma") << "2,5" << true << 2.5;
    QTest::newRow("decimal point") << "1.25" << true << 1.25;
    QTest::newRow("spaces around") << " 4 " << true << 4.0;
    QTest::newRow("empty is 0") << "" << true << 0.0;
    // Letters, a sign, an exponent, repeated separators or a lone separator give no value at all.
    QTest::newRow("letters") << "abc" << false << 0.0;
    QTest::newRow("digits and letters") << "12a" << false << 0.0;
    QTest::newRow("two separators") << "1,2,3" << false << 0.0;
    QTest::newRow("negative") << "-1" << false << 0.0;
    QTest::newRow("separator alone") << "," << false << 0.0;
    QTest::newRow("exponent") << "1e3" << false << 0.0;
}

void tst_Muadil::quantityText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> miktar = TfrmMuadilSiparis::miktarOku(text);
    QCOMPARE(miktar.has_value(), valid);
    if (valid)
        QCOMPARE(*miktar, value);
}

void tst_Muadil::quantityEditorRefusesText()
{
    RecordingPresenter presenter;
    auto w = pencere();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QModelIndex cell = w->model()->index(0, w->miktarKolonu());
    // Seeds the cell so the editor is seen to open with the current quantity.
    w->model()->setData(cell, 6.0);

    w->grid()->edit(cell);
    auto *editor = w->grid()->findChild<QLineEdit *>(QStringLiteral("edtMiktar"));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("6"));
    editor->clear();
    // The editor drops every key that is not a digit or the separator, so x1y,5z leaves 1,5.
    QTest::keyClicks(editor, QStringLiteral("x1y,5z"));
    QCOMPARE(editor->text(), QStringLiteral("1,5"));
    QTest::keyClick(editor, Qt::Key_Return); // the cell takes it once the key is handled
    // QTRY_COMPARE waits, because the commit reaches the model through the event loop.
    QTRY_COMPARE(w->model()->value(0, QStringLiteral("MIKTAR")).toDouble(), 1.5);
    QVERIFY(presenter.messages().isEmpty());

    // A separator without digits cannot be read: the cell keeps its quantity and says so.
    w->grid()->edit(cell);
    editor = w->grid()->findChild<QLineEdit *>(QStringLiteral("edtMiktar"));
    QVERIFY(editor);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral(","));
    QTest::keyClick(editor, Qt::Key_Return);
    // The unreadable text raises one warning of kind 1 mentioning a number, and the quantity stays
    // 1.5.
    QTRY_COMPARE(presenter.messages().size(), 1);
    QCOMPARE(w->model()->value(0, QStringLiteral("MIKTAR")).toDouble(), 1.5);
    QVERIFY(presenter.last().text.contains(u("sayı")));
    QCOMPARE(presenter.last().kind, 1);
}

void tst_Muadil::pictureCell_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("opens");
    QTest::newRow("with a picture") << 0 << true;
    QTest::newRow("without") << 1 << false;
}

void tst_Muadil::pictureCell()
{
    QFETCH(int, row);
    QFETCH(bool, opens);
    // Only row 0's product gets a picture, so row 1 is the case without one.
    m_oturum->db().execute(QStringLiteral("UPDATE tb_stoksabit SET IMG = 1 WHERE STOK_KODU = :K"),
                           {{QStringLiteral("K"), m_kodlar.at(0)}});
    auto w = pencere();
    const int column = w->model()->columnIndex(QStringLiteral("grdMuadilResim"));
    // The signal is emitted directly, without a real mouse event.
    emit w->grid()->doubleClicked(w->model()->index(row, column));
    auto *resim = w->findChild<TfrmResim *>();
    // The picture window is created as a child of the equivalents window, and only for a product
    // with a picture.
    QCOMPARE(resim != nullptr, opens);
    if (!opens)
        return;
    QCOMPARE(resim->findChild<QLabel *>(QStringLiteral("lblStokKodu"))->text(), m_kodlar.at(row));
    // Both browse buttons are disabled for the product shown.
    QVERIFY(!resim->btnGeri()->isEnabled());
    QVERIFY(!resim->btnIleri()->isEnabled());
}

void tst_Muadil::closing_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Kapat") << false;
    QTest::newRow("Escape") << true;
}

void tst_Muadil::closing()
{
    QFETCH(bool, escape);
    auto w = pencere();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // A quantity is set so the check can show that closing does not add it to the basket.
    w->model()->setData(w->model()->index(0, w->miktarKolonu()), 2.0);
    if (escape)
        QTest::keyClick(w->grid(), Qt::Key_Escape);
    else
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnKapat")), Qt::LeftButton);
    // Kapat and Escape both close with Rejected and write nothing for any product of the group.
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), int(QDialog::Rejected));
    for (const QString &kod : m_kodlar)
        QVERIFY(sepet(kod).isEmpty());
}

void tst_Muadil::searchGridEquivalents_data()
{
    // ayriEkran sets MuadilUygulama. True opens the equivalents in a modal window, false filters
    // the search grid to the group. kisayol picks the Ctrl+D action over double-clicking the
    // equivalents column.
    QTest::addColumn<bool>("ayriEkran");
    QTest::addColumn<bool>("kisayol");
    QTest::newRow("in the grid, double click") << false << false;
    QTest::newRow("in the grid, Ctrl+D") << false << true;
    QTest::newRow("window, double click") << true << false;
    QTest::newRow("window, Ctrl+D") << true << true;
}

void tst_Muadil::searchGridEquivalents()
{
    QFETCH(bool, ayriEkran);
    QFETCH(bool, kisayol);
    // Takes any message the search raises, so none blocks.
    RecordingPresenter quiet;
    m_oturum->window().properties().MuadilUygulama = ayriEkran;
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    GridModel &model = *page.model();

    // A search for one product of the group, kept in the history.
    const QString kod = m_kodlar.at(0);
    page.findChild<QLineEdit *>(QStringLiteral("edtHizliArama"))->setText(kod);
    QVERIFY(page.Ara());
    const int row = aramaSatiri(kod);
    QVERIFY(row >= 0);
    QVERIFY(model.value(row, QStringLiteral("muadil")).toInt() > 0);
    QCOMPARE(model.value(row, QStringLiteral("muadil_kod")).toString(), QString::number(m_grup));
    // A copy of every history slot, so the end of the case can check that showing equivalents
    // changed none of them.
    AramaGecmisKaydi gecmis[AramaGecmisi::slotCount];
    for (int i = 0; i < AramaGecmisi::slotCount; ++i)
        gecmis[i] = page.gecmis().slot(i);
    const int satirlar = model.rowCount();

    const int column = model.columnIndex(QStringLiteral("grdAramaViewmuadil"));
    QAction *action = m_oturum->window().action(QStringLiteral("mmMuadilleriniGoster"));
    QVERIFY(action);
    // The action is in the grid's context menu and carries Ctrl+D.
    QVERIFY(page.grid()->contextMenu()->actions().contains(action));
    QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));

    int penceredekiSatirlar = -1;
    // The window is modal, so the check is scheduled before triggering. It runs inside the
    // window's loop, counts its rows and rejects it so the trigger can return.
    if (ayriEkran) {
        QTimer::singleShot(0, this, [&penceredekiSatirlar] {
            auto *dialog = qobject_cast<TfrmMuadilSiparis *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            penceredekiSatirlar = dialog->model()->rowCount();
            dialog->reject();
        });
    }
    if (kisayol) {
        // The shortcut acts on the current row, so that row is made current first.
        page.grid()->setCurrentIndex(model.index(row, 1));
        action->trigger();
    } else {
        emit page.grid()->doubleClicked(model.index(row, column));
    }

    QStringList bulunan;
    for (int r = 0; r < model.rowCount(); ++r)
        bulunan << model.value(r, QStringLiteral("stok_kodu")).toString();
    bulunan.sort();
    if (ayriEkran) {
        QCOMPARE(penceredekiSatirlar, m_kodlar.size());
        QCOMPARE(model.rowCount(), satirlar); // the search result stays
        QVERIFY(bulunan.contains(kod));
    } else {
        QCOMPARE(penceredekiSatirlar, -1);
        // Grid mode replaces the rows with exactly the group's products, with both lists sorted
        // before comparing. No equivalence criterion is left in the search criteria afterwards.
        QCOMPARE(bulunan, m_kodlar);
        QVERIFY(page.kriterler().muadil.isEmpty());
    }
    // Neither mode adds or changes a search history entry.
    for (int i = 0; i < AramaGecmisi::slotCount; ++i)
        QCOMPARE(page.gecmis().slot(i), gecmis[i]);
}

void tst_Muadil::hiddenComplementaryEntry_data()
{
    QTest::addColumn<int>("marker");
    QTest::addColumn<bool>("opens");
    QTest::newRow("marked") << 1 << true;
    QTest::newRow("not marked") << 0 << false;
}

void tst_Muadil::hiddenComplementaryEntry()
{
    QFETCH(int, marker);
    QFETCH(bool, opens);
    TAramaSayfasi &page = aramaSayfasi(m_oturum->window());
    // The complementary entry is in the context menu but hidden. Triggering it still works.
    QAction *entry = page.grid()->contextMenu()->findChild<QAction *>(
        QStringLiteral("mmTamamlayiciUrunleriGoster"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), u("Tamamlayıcı Ürünleri Göster"));
    QVERIFY(!entry->isVisible());
    QVERIFY(page.grid()->contextMenu()->actions().contains(entry));

    // A one-row result replaces the search result, so the row's tamamlayici and muadil values are
    // set by the case.
    db::ResultSet result({QStringLiteral("stok_kodu"), QStringLiteral("stok_adi"),
                          QStringLiteral("IMG"), QStringLiteral("tamamlayici"),
                          QStringLiteral("muadil")});
    result.appendRow({m_kodlar.at(0), QStringLiteral("A"), QStringLiteral("0"), marker, 0});
    page.model()->setResultSet(result);
    page.grid()->setCurrentIndex(page.model()->index(0, 1));
    entry->trigger();
    // TfrmTamamlayiciUrun opens only for a row whose tamamlayici marker is set.
    QCOMPARE(m_oturum->window().findChild<TfrmTamamlayiciUrun *>() != nullptr, opens);
    // A row without equivalents opens nothing on Ctrl+D.
    m_oturum->window().properties().MuadilUygulama = false;
    m_oturum->window().action(QStringLiteral("mmMuadilleriniGoster"))->trigger();
    QCOMPARE(page.model()->rowCount(), 1);
}

QTEST_MAIN(tst_Muadil)
#include "tst_muadil.moc"
