/*
 * A modal, read-only view of one invoice: its header joined with the account, its stock lines with
 * discounts, the extra explanation fields, and the totals, with buttons to print, open the
 * e-document and track the cargo. The caller must set FaturaNo, CariKodu and fTarih before the
 * dialog is shown, as FaturaDetayGoster does. FormShow then runs once, on the first programmatic
 * show, and issues the header, line and extra-field queries in that order; the header decides the
 * parameters of the other two. Each read-only box is registered in m_alanlar under the field it
 * displays, and alanlariDoldur fills them from the header row by column name. The header and line
 * results are kept for printing.
 */
#include "faturadetay.h"

#include "faturaraporu.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "platform/db/connection.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "support/belge.h"
#include "support/kargonerede.h"
#include "support/webadresleri.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The format for amount columns and for double header fields.
const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Every field comes from the line query except ISK1, which iskontoluSatirlar adds. Number columns
// are 60 wide, money columns 90.
QList<GridColumn> satirKolonlari()
{
    auto text = [](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(QLatin1String(name), QLatin1String(field), s(caption), width);
    };
    auto number = [](const char *name, const char *field, const char *caption, const char *f) {
        return GridColumn::number(QLatin1String(name), QLatin1String(field), s(caption),
                                  QLatin1String(f), 60);
    };
    auto money = [](const char *name, const char *field, const char *caption) {
        return GridColumn::money(QLatin1String(name), QLatin1String(field), s(caption),
                                 tutarBicimi, 90);
    };
    return {
        text("grdFaturaSatirViewStokKodu", "STOK_KODU", "Stok Kodu", 110),
        text("grdFaturaSatirViewStokAdi", "STOK_ADI", "Stok Adı", 190),
        text("grdFaturaSatirViewUreticiKodu", "URETICI_KODU", "Üretici Kodu", 100),
        number("grdFaturaSatirViewMiktar", "STHAR_GCMIK", "Miktar", ",0.##"),
        money("grdFaturaSatirViewBrutFiyat", "STHAR_BF", "Brüt Fiyat"),
        money("grdFaturaSatirViewNetFiyat", "STHAR_NF", "Net Fiyat"),
        number("grdFaturaSatirViewIsk1", "ISK1", "1.İsk.", ",0.##"),
        number("grdFaturaSatirViewIsk2", "STHAR_SATISK2", "2.İsk.", ",0.##"),
        number("grdFaturaSatirViewIsk3", "STRA_SATISK3", "3.İsk.", ",0.##"),
        number("grdFaturaSatirViewIsk4", "STRA_SATISK4", "İsk 4", ",0.##"),
        number("grdFaturaSatirViewIsk5", "STRA_SATISK5", "İsk 5", ",0.##"),
        number("grdFaturaSatirViewIsk6", "STRA_SATISK6", "İsk 6", ",0.##"),
        money("grdFaturaSatirViewNetTutar", "NETTUTAR", "Net Tutar"),
    };
}

// The lines with the calculated ISK1: the first discount as a percentage (the ERP keeps it
// divided by 100000).
db::ResultSet iskontoluSatirlar(const db::ResultSet &rows)
{
    // The copy keeps all of the query's columns, in order, and appends ISK1 as the last one.
    QStringList columns = rows.columns();
    columns << QStringLiteral("ISK1");
    db::ResultSet result(columns);
    result.reserve(rows.rowCount());
    const int satisk = rows.columnIndex(QStringLiteral("STHAR_SATISK"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVariantList values = rows.row(r);
        // For example, a stored STHAR_SATISK of 0.00015 gives 15. When the column is missing,
        // every line gets 0.
        values << (satisk >= 0 ? rows.value(r, satisk).toDouble() * 100000 : 0.0);
        result.appendRow(values);
    }
    return result;
}

QString metin(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        // A value at exactly 00:00 shows only dd.MM.yyyy; any other time adds HH:mm.
        return when.time() == QTime(0, 0) ? when.toString(QStringLiteral("dd.MM.yyyy"))
                                          : when.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    if (value.typeId() == QMetaType::Double)
        return DisplayFormat().format(value.toDouble());
    return value.toString();
}

} // namespace

QString kargoNeredeFirmasi()
{
    // The distributor name that FormShow compares with FCompanyBr to decide whether "Kargom
    // Nerede" shows.
    return QStringLiteral("Zelkor");
}

TFrmFaturaDetay::TFrmFaturaDetay(Session &session, QWidget *parent)
    : QDialog(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("TFrmFaturaDetay"));
    setWindowTitle(QStringLiteral("Fatura Detay"));
    // The dialog is built in full here; no data is loaded until the first show.
    resize(1240, 680);
    buildUi();
}

QLineEdit *TFrmFaturaDetay::alan(const QString &field, const char *objectName)
{
    // Every box is parented to the dialog and read-only. A box with an empty field name is not
    // registered; FormShow or setCariIsim fills it.
    auto *box = new QLineEdit(this);
    box->setReadOnly(true);
    box->setObjectName(objectName ? QLatin1String(objectName) : QStringLiteral("edt") + field);
    if (!field.isEmpty())
        m_alanlar.insert(field, box);
    return box;
}

void TFrmFaturaDetay::buildUi()
{
    auto *layout = new QVBoxLayout(this);
    auto *pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pgcFatura"));
    layout->addWidget(pages, 1);

    // "Üst Bilgiler / Kalem Bilgileri"
    auto *ust = new QWidget;
    ust->setObjectName(QStringLiteral("tabUstBilgiler"));
    auto *ustLayout = new QVBoxLayout(ust);
    auto *gruplar = new QHBoxLayout;
    auto *sabit = new QGroupBox(QStringLiteral("Sabit Bilgiler"), ust);
    auto *sabitForm = new QGridLayout(sabit);
    int satir = 0;
    // Puts the label at column*2 and the box at column*2+1 on the current row. `satir` is captured
    // by reference, so each ++satir moves the next pair down.
    auto ekle = [&](QGridLayout *grid, int column, const char *caption, QWidget *box) {
        grid->addWidget(new QLabel(s(caption), box->parentWidget()), satir, column * 2);
        grid->addWidget(box, satir, column * 2 + 1);
    };
    ekle(sabitForm, 0, "Numara", alan(QStringLiteral("FATIRS_NO"), "edtBelgeNo"));
    ekle(sabitForm, 1, "Tarih", alan(QStringLiteral("TARIH")));
    ++satir;
    ekle(sabitForm, 0, "Cari Kod", alan(QStringLiteral("CARI_KODU")));
    m_cariIsim = alan(QString(), "edtCariIsim");
    ekle(sabitForm, 1, "Cari İsim", m_cariIsim);
    ++satir;
    m_tipi = new QComboBox(this);
    m_tipi->setObjectName(QStringLiteral("cmbTipi"));
    const char *const tipler[] = {"Kapalı", "Açık", "Muhtelif", "İade", "Zayi İade"};
    for (int i = 0; i < 5; ++i)
        m_tipi->addItem(s(tipler[i]), i + 1);
    // Nothing is selected until alanlariDoldur runs; a TIPI with no matching item leaves it empty.
    m_tipi->setCurrentIndex(-1);
    m_tipi->setEnabled(false);
    ekle(sabitForm, 0, "Tipi", m_tipi);
    m_kdvDahil = new QCheckBox(QStringLiteral("KDV Dahil"), this);
    m_kdvDahil->setObjectName(QStringLiteral("chkKdvDahil"));
    m_kdvDahil->setEnabled(false);
    // Column 3 is the box slot of the second pair, so the checkbox sits beside "Tipi".
    sabitForm->addWidget(m_kdvDahil, satir, 3);
    ++satir;
    ekle(sabitForm, 0, "Özel Kod1", alan(QStringLiteral("KOD1")));
    ekle(sabitForm, 1, "Özel Kod2", alan(QStringLiteral("KOD2")));
    ++satir;
    ekle(sabitForm, 0, "Açıklama", alan(QStringLiteral("ACIKLAMA")));
    ekle(sabitForm, 1, "Exp.Ref.No", alan(QString(), "edtExpRefNo"));
    ++satir;
    ekle(sabitForm, 0, "K Tarihi", alan(QStringLiteral("KAYITTARIHI")));
    ekle(sabitForm, 1, "Koşul Kodu", alan(QStringLiteral("KOSULKODU")));
    gruplar->addWidget(sabit, 2);

    auto *ekGrup = new QGroupBox(ust);
    ekGrup->setObjectName(QStringLiteral("grpFaturaEk"));
    auto *ekForm = new QFormLayout(ekGrup);
    // These four boxes are filled from the TBLFATUEK query, not from the header row.
    const char *const ekler[][2] = {{"Koli Adedi", "ACIK1"},
                                    {"Kargo", "ACIK2"},
                                    {"Bakiye Takip", "ACIK3"},
                                    {"İstenen Sevk", "ACIK4"}};
    for (const auto &e : ekler)
        ekForm->addRow(s(e[0]), alan(QLatin1String(e[1])));
    gruplar->addWidget(ekGrup, 1);
    ustLayout->addLayout(gruplar);

    m_grid = new DataGrid(ust);
    m_grid->setObjectName(QStringLiteral("grdFaturaSatirView"));
    m_grid->setColumns(satirKolonlari());
    m_grid->copyAction()->setObjectName(QStringLiteral("mmBABS"));
    // The grid's export action is hidden in this dialog.
    m_grid->exportAction()->setVisible(false);
    ustLayout->addWidget(m_grid, 1);

    auto *altToplam = new QHBoxLayout;
    auto toplam = [&](const char *caption, const char *name) {
        altToplam->addWidget(new QLabel(s(caption), ust));
        // Total boxes are not registered in m_alanlar; FormShow sets them from header fields.
        QLineEdit *box = alan(QString(), name);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        altToplam->addWidget(box);
        return box;
    };
    altToplam->addStretch(1);
    m_topMik = toplam("Top.Mik.", "edtTopMik");
    m_toplamTutar = toplam("Toplam Tutar", "edtToplamTutar");
    m_genelToplam = toplam("Genel Toplam", "edtGenelToplamAlt");
    ustLayout->addLayout(altToplam);
    pages->addTab(ust, QStringLiteral("Üst Bilgiler / Kalem Bilgileri"));

    // "Toplam Bilgileri"
    auto *toplamSayfa = new QWidget;
    toplamSayfa->setObjectName(QStringLiteral("tabToplamBilgileri"));
    auto *toplamLayout = new QHBoxLayout(toplamSayfa);
    auto *iskonto = new QGroupBox(QStringLiteral("İskonto ve Maliyet Toplamları"), toplamSayfa);
    auto *iskontoForm = new QGridLayout(iskonto);
    // The row counter is shared with the first tab's grid, so it starts over at 0 here.
    satir = 0;
    ekle(iskontoForm, 0, "Brüt Toplam", alan(QStringLiteral("BRUTTUTAR")));
    ++satir;
    ekle(iskontoForm, 0, "İsk. %", alan(QStringLiteral("SAT_ISKT")));
    for (int i = 1; i <= 3; ++i) {
        ++satir;
        const QByteArray caption = "Genel İsk " + QByteArray::number(i);
        // Registers GEN_ISK1T...GEN_ISK3T and GEN_ISK1O...GEN_ISK3O, one pair per row.
        ekle(iskontoForm, 0, caption.constData(), alan(QStringLiteral("GEN_ISK%1T").arg(i)));
        ekle(iskontoForm, 1, "%", alan(QStringLiteral("GEN_ISK%1O").arg(i)));
    }
    ++satir;
    ekle(iskontoForm, 0, "Alt Maliyet 1", alan(QStringLiteral("FAT_ALTM1")));
    ++satir;
    ekle(iskontoForm, 0, "Alt Maliyet 2", alan(QStringLiteral("FAT_ALTM2")));
    ++satir;
    ekle(iskontoForm, 0, "Vade Gün", alan(QStringLiteral("ODEMEGUNU")));
    ++satir;
    ekle(iskontoForm, 0, "Vade Tarih", alan(QStringLiteral("ODEMETARIHI")));
    toplamLayout->addWidget(iskonto);
    auto *kdv = new QGroupBox(QStringLiteral("KDV'ler Toplamı ve Genel Toplam"), toplamSayfa);
    auto *kdvForm = new QFormLayout(kdv);
    // Not registered, so the header's ARATOPLAM column is not used; FormShow works the value out
    // itself.
    m_araToplam = alan(QString(), "edtAraToplam");
    kdvForm->addRow(QStringLiteral("Ara Toplam"), m_araToplam);
    kdvForm->addRow(QStringLiteral("Toplam KDV"), alan(QStringLiteral("KDV")));
    kdvForm->addRow(QStringLiteral("Genel Toplam"), alan(QStringLiteral("GENELTOPLAM")));
    toplamLayout->addWidget(kdv);
    toplamLayout->addStretch(1);
    pages->addTab(toplamSayfa, QStringLiteral("Toplam Bilgileri"));

    auto *dugmeler = new QHBoxLayout;
    auto dugme = [&](const char *name, const char *caption) {
        auto *button = new QPushButton(s(caption), this);
        button->setObjectName(QLatin1String(name));
        dugmeler->addWidget(button);
        return button;
    };
    QPushButton *basim = dugme("btnBasim", "Basım Yap");
    m_ebelge = dugme("btnEBelge", "E-Belge Getir");
    m_kargo = dugme("btnKargoNerede", "Kargom Nerede");
    dugmeler->addStretch(1);
    QPushButton *tamam = dugme("btnTamam", "Tamam");
    // Both stay hidden until FormShow decides from the distributor and the invoice.
    m_ebelge->setVisible(false);
    m_kargo->setVisible(false);
    layout->addLayout(dugmeler);
    connect(basim, &QPushButton::clicked, this, &TFrmFaturaDetay::btnBasimClick);
    connect(m_ebelge, &QPushButton::clicked, this, &TFrmFaturaDetay::btnEBelgeClick);
    connect(m_kargo, &QPushButton::clicked, this, &TFrmFaturaDetay::btnKargoNeredeClick);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
}

void TFrmFaturaDetay::setCariIsim(const QString &isim)
{
    m_cariIsim->setText(isim);
}

void TFrmFaturaDetay::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show caused by the program, such as from exec, and only the first one, triggers
    // loading. Shows sent by the window system, or any later show, leave the loaded data as it is.
    if (!event->spontaneous() && !m_yuklendi)
        FormShow();
}

void TFrmFaturaDetay::FormShow()
{
    // Set before any query, so even an early return below prevents reloading on later shows.
    m_yuklendi = true;
    // Takes the palette of the parent's top-level window.
    if (parentWidget())
        setPalette(parentWidget()->window()->palette());
    const TProperties &p = *m_session.Properties;
    // The name is compared case-insensitively.
    m_kargo->setVisible(p.FCompanyBr.compare(kargoNeredeFirmasi(), Qt::CaseInsensitive) == 0);

    TDataListeModul *dm = m_session.DataListeModul;
    // Without a data module, the dialog stays empty and both document buttons stay hidden.
    if (!dm)
        return;
    db::Connection &db = dm->dbSirket();
    m_fatura = db.query(
        QStringLiteral(
            "SELECT TB_CARISABIT.CARI_KOD,TB_CARISABIT.CARI_ISIM,TB_CARISABIT.ADRES1,"
            "TB_CARISABIT.IL,dbo.af_EBelge(FATIRS_NO,TB_CARISABIT.CARI_KOD) as EBELGEMI, "
            "TB_CARISABIT.ILCE,dbo.TBLFATUIRS.GENELTOPLAM - dbo.TBLFATUIRS.KDV AS ARATOPLAM,"
            "TBLFATUIRS.* FROM TBLFATUIRS,TB_CARISABIT WHERE TB_CARISABIT.CARI_KOD =  "
            "TBLFATUIRS.CARI_KODU AND FATIRS_NO=:NO AND CARI_KODU=:KOD AND TARIH =:TARIH"),
        {{QStringLiteral("NO"), FaturaNo},
         {QStringLiteral("KOD"), CariKodu},
         {QStringLiteral("TARIH"), fTarih}});
    // When no invoice matches, the lines and extra fields are not queried, and the e-document
    // button stays hidden.
    if (m_fatura.isEmpty()) {
        m_grid->setFocus();
        return;
    }
    alanlariDoldur();
    const auto baslik = [this](const char *field) {
        return m_fatura.value(0, QLatin1String(field));
    };
    m_topMik->setText(metin(baslik("FATKALEM_ADEDI")));
    m_toplamTutar->setText(metin(baslik("BRUTTUTAR")));
    m_genelToplam->setText(metin(baslik("GENELTOPLAM")));
    // Worked out again from the header: 1180 GENELTOPLAM less 180 KDV gives 1000. It is passed as
    // a double, so metin formats it with the default DisplayFormat.
    m_araToplam->setText(
        metin(baslik("GENELTOPLAM").toDouble() - baslik("KDV").toDouble()));
    // The button shows only when af_EBelge returned a positive value for this invoice.
    m_ebelge->setVisible(baslik("EBELGEMI").toInt() > 0);

    const QString ftirsip = baslik("FTIRSIP").toString();
    // FTIRSIP picks the line filters: "1" gives C/F, "2" gives G/F, "3" gives C/I and "4" gives
    // G/I.
    if (ftirsip == QLatin1String("1")) {
        m_gcKod = QStringLiteral("C");
        m_bgTip = QStringLiteral("F");
    } else if (ftirsip == QLatin1String("2")) {
        m_gcKod = QStringLiteral("G");
        m_bgTip = QStringLiteral("F");
    } else if (ftirsip == QLatin1String("3")) {
        m_gcKod = QStringLiteral("C");
        m_bgTip = QStringLiteral("I");
    } else if (ftirsip == QLatin1String("4")) {
        m_gcKod = QStringLiteral("G");
        m_bgTip = QStringLiteral("I");
    } else {
        m_gcKod.clear(); // no lines; the document type keeps its value
    }
    const QVariant sube = baslik("SUBE_KODU");
    // Lines are matched by invoice number, branch and type, with STHAR_ACIKLAMA holding the
    // account code. They are joined to VW_LISTE for the stock name and ordered by SIRA, and the
    // result gets ISK1 appended.
    m_satirlar = iskontoluSatirlar(db.query(
        QStringLiteral(
            "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,"
            "STHAR_SATISK,STHAR_SATISK2, STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6, "
            "STHAR_GCMIK*STHAR_BF AS BRUT_TUTAR, STHAR_GCMIK*STHAR_NF AS NETTUTAR FROM "
            "VW_LISTE,TBLSTHAR WITH (NOLOCK) WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP AND "
            "TBLSTHAR.STHAR_GCKOD = :GCKOD AND TBLSTHAR.STHAR_BGTIP = :BGTIP AND "
            "TBLSTHAR.FISNO = :FATIRS_NO AND TBLSTHAR.SUBE_KODU = :SUBEKODU AND "
            "TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU "
            "ORDER BY TBLSTHAR.SIRA"),
        {{QStringLiteral("FTIRSIP"), ftirsip},
         {QStringLiteral("GCKOD"), m_gcKod},
         {QStringLiteral("BGTIP"), m_bgTip},
         {QStringLiteral("FATIRS_NO"), FaturaNo},
         {QStringLiteral("SUBEKODU"), sube},
         {QStringLiteral("CARIKOD"), CariKodu}}));
    m_grid->setResultSet(m_satirlar);
    // The extras use the header's branch and FTIRSIP as FKOD.
    m_ek = db.query(QStringLiteral("SELECT  ACIK1,ACIK2,ACIK3,ACIK4  FROM TBLFATUEK WHERE "
                                   "SUBE_KODU=:SUBE_KODU AND FKOD=:FKOD AND "
                                   "FATIRSNO=:FATIRSNO AND CKOD=:CKOD"),
                    {{QStringLiteral("SUBE_KODU"), sube},
                     {QStringLiteral("FKOD"), ftirsip},
                     {QStringLiteral("FATIRSNO"), FaturaNo},
                     {QStringLiteral("CKOD"), CariKodu}});
    for (const QString &field : {QStringLiteral("ACIK1"), QStringLiteral("ACIK2"),
                                 QStringLiteral("ACIK3"), QStringLiteral("ACIK4")}) {
        // ACIK1 to ACIK4 are always registered in buildUi, so the lookup finds a box. With no
        // extra row, the boxes are cleared.
        m_alanlar.value(field)->setText(m_ek.isEmpty() ? QString()
                                                       : m_ek.value(0, field).toString());
    }
    m_grid->setFocus();
}

void TFrmFaturaDetay::alanlariDoldur()
{
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        // Skips exactly ACIK1 to ACIK4, the ACIK names of at most five characters.
        if (it.key().startsWith(QLatin1String("ACIK")) && it.key().size() <= 5)
            continue; // the extra explanations come from qryFaturaEk
        const int column = m_fatura.columnIndex(it.key());
        // A registered field the header lacks keeps its text.
        if (column < 0)
            continue;
        const QVariant value = m_fatura.value(0, column);
        // The payment day shows as a whole number, and the two dates show without a time.
        if (it.key() == QLatin1String("ODEMEGUNU"))
            it.value()->setText(QString::number(value.toLongLong()));
        else if (it.key() == QLatin1String("TARIH") || it.key() == QLatin1String("ODEMETARIHI"))
            it.value()->setText(value.toDateTime().toString(QStringLiteral("dd.MM.yyyy")));
        else if (value.typeId() == QMetaType::Double)
            it.value()->setText(DisplayFormat(tutarBicimi).format(value.toDouble()));
        else
            it.value()->setText(metin(value));
    }
    const int tipi = m_fatura.value(0, QStringLiteral("TIPI")).toInt();
    // findData matches TIPI against the item data 1 to 5; any other value clears the selection.
    m_tipi->setCurrentIndex(m_tipi->findData(tipi));
    // Checked only when KDV_DAHILMI is "E".
    m_kdvDahil->setChecked(m_fatura.value(0, QStringLiteral("KDV_DAHILMI")).toString() ==
                           QLatin1String("E"));
}

void TFrmFaturaDetay::btnBasimClick()
{
    // Prints the header and lines from the last load; before a successful load, both are empty.
    print::ShowReport(faturaRaporu(m_fatura, m_satirlar), this);
}

void TFrmFaturaDetay::btnEBelgeClick()
{
    // Only an invoice with FTIRSIP "1" can open its e-document; for other types, the click does
    // nothing.
    if (m_fatura.isEmpty() ||
        m_fatura.value(0, QStringLiteral("FTIRSIP")).toString() != QLatin1String("1"))
        return;
    TDataListeModul *dm = m_session.DataListeModul;
    if (!dm)
        return;
    const db::ResultSet belge =
        dm->dbSirket().query(QStringLiteral("EXEC ap_eBelgeBilgi :BELGENO"),
                             {{QStringLiteral("BELGENO"), m_alanlar.value(
                                                              QStringLiteral("FATIRS_NO"))
                                                              ->text()}});
    // When ap_eBelgeBilgi returns no row, nothing opens.
    if (belge.isEmpty())
        return;
    const TProperties &p = *m_session.Properties;
    // The address is built from the ini file's web settings, the customer ID, and the document's
    // UUID and TIP.
    EBelgeGoster(eBelgeAdresi(WebAdresAyarlari::read(p.iniFile()), p.MusteriID,
                              belge.value(0, QStringLiteral("UUID")).toString(),
                              belge.value(0, QStringLiteral("TIP")).toString()),
                 this);
}

void TFrmFaturaDetay::btnKargoNeredeClick()
{
    // Tracks by the invoice number as displayed.
    KargoNeredeGoster(WebAdresAyarlari::read(m_session.Properties->iniFile()),
                      m_alanlar.value(QStringLiteral("FATIRS_NO"))->text(), this);
}

void FaturaDetayGoster(TfrmListeMain &window, const QString &faturaNo, const QString &cariKodu,
                       const QDateTime &tarih, const QString &cariIsim)
{
    // No dialog is shown without a data module or an open session.
    if (!window.dataModule() || !window.session().SessionOpen)
        return;
    // A stack dialog parented to the window. The fields are set before exec, whose first show
    // triggers FormShow with them in place.
    TFrmFaturaDetay detay(window.session(), &window);
    detay.FaturaNo = faturaNo;
    detay.CariKodu = cariKodu;
    detay.fTarih = tarih;
    detay.setCariIsim(cariIsim);
    detay.exec();
}
