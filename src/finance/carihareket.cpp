/*
 * Builds the account movement page of tabCariHareket: a grid of the logged-in user's movements, a
 * row of buttons above it and three read-only total boxes below. btnCariHesapClick fills the grid
 * from ap_CariHareket and passes the debit and credit output parameters to toplamlariGoster, which
 * also chooses the balance caption. btnOncekiSeneClick and CariHesapDokumu build statement
 * reports, and a double-click opens an e-document or an invoice detail. cariHareketSayfasi creates
 * the page once, runs tabCariHareketShow whenever the tab is shown, and connects the signals that
 * call girisSifirla. m_tag becomes 1 once the password dialog is accepted, and while it is
 * non-zero tabCariHareketShow asks no more.
 */
#include "carihareket.h"

#include "ekstreraporu.h"
#include "faturadetay.h"
#include "netsissifre.h"
#include "yaslandirmaraporu.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/properties.h"
#include "core/sayfagorunumu.h"
#include "core/shellwidgets.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/print/reportpreview.h"
#include "platform/ui/grid/datagrid.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmenusu.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"
#include "platform/ui/preloader.h"
#include "support/belge.h"
#include "support/webadresleri.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString tutarBicimi = QStringLiteral(",0.00;-,0.00");

// Columns by position: 8 "E-Belge", 9 UUID, 10 TIP.
constexpr int ebelgeKolonu = 8;
// These positions must match the order of the list kolonlar returns, where E-Belge, UUID and TIP
// are the ninth to eleventh entries; a column inserted before them would shift all three.
constexpr int uuidKolonu = 9;
constexpr int tipKolonu = 10;

QList<GridColumn> kolonlar()
{
    auto text = [](const char *name, const char *field, const char *caption, int width) {
        return GridColumn::text(QLatin1String(name), QLatin1String(field),
                                QString::fromUtf8(caption), width);
    };
    auto money = [](const char *name, const char *field, const char *caption) {
        return GridColumn::money(QLatin1String(name), QLatin1String(field),
                                 QString::fromUtf8(caption), tutarBicimi, 110);
    };
    GridColumn ebelge = text("grdCarihareketViewEBelge", "EBELGE", "E-Belge", 70);
    ebelge.alignment = Qt::AlignCenter;
    GridColumn uuid = text("grdCarihareketViewUUID", "UUID", "UUID", 80);
    // UUID and TIP stay hidden but still carry the values the double-click handler reads by
    // position to build the e-document address.
    uuid.visible = false;
    GridColumn tip = text("grdCarihareketViewTIP", "TIP", "TIP", 60);
    tip.visible = false;
    return {
        GridColumn::date(QStringLiteral("grdCarihareketViewTarih"), QStringLiteral("TARIH"),
                         QStringLiteral("Tarih"), 85),
        text("grdCarihareketViewBelgeNo", "BELGE_NO", "Belge No", 130),
        text("grdCarihareketViewAciklama", "ACIKLAMA", "Açıklama", 260),
        text("grdCarihareketViewPlasiyerKodu", "PLASIYER_KODU", "Plasiyer Kodu", 90),
        GridColumn::date(QStringLiteral("grdCarihareketViewVadeTarihi"),
                         QStringLiteral("VADE_TARIHI"), QStringLiteral("Vade Tarihi"), 85),
        money("grdCarihareketViewBorc", "BORC", "Borç"),
        money("grdCarihareketViewAlacak", "ALACAK", "Alacak"),
        money("grdCarihareketViewBakiye", "BAKIYE", "Bakiye"),
        ebelge,
        uuid,
        tip,
    };
}

QString tutarMetni(double value)
{
    return DisplayFormat(tutarBicimi).format(value);
}

QPushButton *dugme(QWidget *parent, QLayout *layout, const char *name, const char *caption)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

} // namespace

TCariHareketSayfasi::TCariHareketSayfasi(TfrmListeMain &window)
    : m_window(window)
{
    setObjectName(QStringLiteral("pnlCariHareket"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *ust = new QHBoxLayout;
    QPushButton *getir = dugme(this, ust, "btnCariHesap", "Cari Hesap Getir");
    QPushButton *yazdir = dugme(this, ust, "btnCariPrint", "Cari Hesap Yazdır");
    QPushButton *onceki = dugme(this, ust, "btnOncekiSene", "Önceki Sene ");
    QPushButton *yaslandirma = dugme(this, ust, "btnYaslandirma", "Yaşlandırma Hesapla");
    ust->addStretch(1);
    layout->addLayout(ust);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("grdCarihareketView"));
    m_grid->setColumns(kolonlar());
    // With sorting off the rows keep the order the procedure returns, which the load relies on
    // when it focuses the last row.
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionsMovable(false);
    m_grid->setHeaderHeight(40);
    m_grid->exportAction()->setObjectName(QStringLiteral("mmCariHareket"));
    m_grid->contextMenu()->setObjectName(QStringLiteral("ppCariHareket"));
    gridMenusunuSinirla(m_grid, true);
    layout->addWidget(m_grid, 1);

    auto *alt = new QHBoxLayout;
    // Wraps one box in a titled group, adds it to the bottom row and returns the group, so the
    // balance group can be kept and retitled later.
    auto grup = [this, alt](const char *caption, QLineEdit *box) {
        auto *group = new QGroupBox(QString::fromUtf8(caption), this);
        auto *l = new QVBoxLayout(group);
        l->addWidget(box);
        alt->addWidget(group);
        return group;
    };
    m_numBorc = toplamKutusu("numBorcToplami");
    m_numAlacak = toplamKutusu("numAlacakToplami");
    m_numBakiye = toplamKutusu("numBakiye");
    grup("Borç Toplamı", m_numBorc);
    grup("Alacak Toplamı", m_numAlacak);
    m_grpBakiye = grup("Borç Bakiye", m_numBakiye);
    m_grpBakiye->setObjectName(QStringLiteral("grpBakiye"));
    alt->addStretch(1);
    layout->addLayout(alt);

    connect(getir, &QPushButton::clicked, this, &TCariHareketSayfasi::btnCariHesapClick);
    connect(yazdir, &QPushButton::clicked, this, [this] {
        // Print and aging both use the logged-in user's own account code, not the focused row;
        // CariHesapDokumu and YaslandirmaRaporu are given the session to do their own checks.
        CariHesapDokumu(m_window.session(), m_window.session().ProgramUser->CariKodu, this);
    });
    connect(onceki, &QPushButton::clicked, this, &TCariHareketSayfasi::btnOncekiSeneClick);
    connect(yaslandirma, &QPushButton::clicked, this, [this] {
        YaslandirmaRaporu(m_window.session(), m_window.session().ProgramUser->CariKodu, this);
    });
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            &TCariHareketSayfasi::grdCarihareketViewCellDblClick);
}

QLineEdit *TCariHareketSayfasi::toplamKutusu(const char *name)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The placeholder shows only while a box is empty; temizle and the load paths replace it with
    // a formatted zero or an amount.
    box->setPlaceholderText(QStringLiteral("0,00"));
    box->setMinimumWidth(140);
    return box;
}

QString TCariHareketSayfasi::bakiyeBasligi() const
{
    // Returns the caption toplamlariGoster chose last, or "Borç Bakiye" as set in the constructor
    // when no totals have been shown yet.
    return m_grpBakiye->title();
}

void TCariHareketSayfasi::toplamlariGoster(double borc, double alacak)
{
    m_borc = borc;
    m_alacak = alacak;
    // The balance box always shows a magnitude and the caption gives its side: debit 1500 and
    // credit 400 show 1100 as "Borç Bakiye"; debit 200 and credit 500 show 300 as "Alacak Bakiye";
    // equal totals give 0 under "Alacak Bakiye".
    const double bakiye = borc - alacak;
    if (bakiye > 0) {
        m_bakiye = bakiye;
        m_grpBakiye->setTitle(QStringLiteral("Borç Bakiye"));
    } else {
        m_bakiye = -bakiye;
        m_grpBakiye->setTitle(QStringLiteral("Alacak Bakiye"));
    }
    m_numBorc->setText(tutarMetni(m_borc));
    m_numAlacak->setText(tutarMetni(m_alacak));
    m_numBakiye->setText(tutarMetni(m_bakiye));
}

void TCariHareketSayfasi::temizle()
{
    // Empties the grid's rows and sets every total box to the formatted zero, leaving the balance
    // caption unchanged.
    m_grid->gridModel()->clear();
    m_borc = m_alacak = m_bakiye = 0;
    for (QLineEdit *box : {m_numBorc, m_numAlacak, m_numBakiye})
        box->setText(tutarMetni(0));
}

void TCariHareketSayfasi::btnCariHesapClick()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen)
        return;
    // The guard lives until the method returns, so it spans the procedure call and the filling of
    // the grid.
    PreloaderGuard bekle;
    // The order matters: the totals are read back as params.at(1) and params.at(2), so moving an
    // entry here would read the wrong values.
    db::ProcParams params{
        db::ProcParam::in(QStringLiteral("@CARIKOD"), m_window.session().ProgramUser->CariKodu),
        db::ProcParam::out(QStringLiteral("@TBORC"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@TALACAK"), QMetaType(QMetaType::Double)),
    };
    const db::ResultSet rows =
        dm->dbSirket().callProcedure(QStringLiteral("ap_CariHareket"), params, 90);
    m_grid->setResultSet(rows);
    if (rows.isEmpty()) {
        // The balance caption stays as it was.
        m_borc = m_alacak = m_bakiye = 0;
        for (QLineEdit *box : {m_numBorc, m_numAlacak, m_numBakiye})
            box->setText(tutarMetni(0));
        return;
    }
    // Focuses the last row returned, i.e. the newest movement in the procedure's order.
    m_grid->setCurrentIndex(m_grid->model()->index(m_grid->model()->rowCount() - 1, 0));
    bool okBorc = false;
    bool okAlacak = false;
    const double borc = params.at(1).value.toDouble(&okBorc);
    const double alacak = params.at(2).value.toDouble(&okAlacak);
    // Both outputs must convert to double and be non-null; otherwise a warning appears and the
    // boxes keep their earlier text while the grid already shows the new rows.
    if (!okBorc || !okAlacak || params.at(1).value.isNull() || params.at(2).value.isNull()) {
        ShowUyari(QStringLiteral("Hata : ") +
                      QStringLiteral("Çıkış parametreleri okunamadı (@TBORC, @TALACAK)."),
                  1);
        return;
    }
    toplamlariGoster(borc, alacak);
}

void TCariHareketSayfasi::btnOncekiSeneClick()
{
    TDataListeModul *dm = m_window.dataModule();
    if (!dm || !m_window.session().SessionOpen)
        return;
    const TProgramUser &user = *m_window.session().ProgramUser;
    db::Connection &db = dm->dbSirket();
    const db::Params cari{{QStringLiteral("CARIKOD"), user.CariKodu}};
    const db::ResultSet rows =
        db.query(QStringLiteral("EXEC ap_OncekiSeneCariHareket :CARIKOD"), cari);
    // When the previous year has no movements, only a message is shown and the totals procedure is
    // never run.
    if (rows.isEmpty()) {
        ShowUyari(QStringLiteral("Önceki seneden cari hareketi bulunmamaktadır."), 0);
        return;
    }
    const db::ResultSet toplam =
        db.query(QStringLiteral("EXEC ap_OncekiSeneCariToplam :CARIKOD"), cari);
    // Debit and credit are columns 0 and 1 of the totals' first row; an empty totals result gives
    // zero for both.
    const double borc = toplam.isEmpty() ? 0 : toplam.value(0, 0).toDouble();
    const double alacak = toplam.isEmpty() ? 0 : toplam.value(0, 1).toDouble();
    // The report header combines the firm title from the window properties with the logged-in
    // user's account data.
    const CariBaslik baslik{m_window.properties().FirmaUnvan, user.CariKodu, user.Cariisim,
                            user.CariAdres, user.CariIl, user.CariIlce, user.CariTel};
    print::ShowReport(ekstreRaporu(rows, baslik, borc, alacak), this);
}

void TCariHareketSayfasi::grdCarihareketViewCellDblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    const GridModel &model = *m_grid->gridModel();
    const int row = index.row();
    // In the E-Belge column only a cell reading "Getir" opens anything; the address combines the
    // web settings read from the ini file, MusteriID, and the hidden UUID and TIP of the same row.
    if (index.column() == ebelgeKolonu) {
        if (model.cellValue(row, ebelgeKolonu).toString() != QLatin1String("Getir"))
            return;
        const WebAdresAyarlari adresler =
            WebAdresAyarlari::read(m_window.properties().iniFile());
        EBelgeGoster(eBelgeAdresi(adresler, m_window.properties().MusteriID,
                                  model.cellValue(row, uuidKolonu).toString(),
                                  model.cellValue(row, tipKolonu).toString()),
                     this);
        return;
    }
    // Any other column opens the invoice detail only for movement types "B" and "C"; a
    // double-click on any other row does nothing.
    const QString tur = model.value(row, QStringLiteral("HAREKET_TURU")).toString();
    if (tur != QLatin1String("B") && tur != QLatin1String("C"))
        return;
    FaturaDetayGoster(m_window, model.value(row, QStringLiteral("BELGE_NO")).toString(),
                      m_window.session().ProgramUser->CariKodu,
                      model.value(row, QStringLiteral("TARIH")).toDateTime(),
                      m_window.session().ProgramUser->Cariisim);
}

bool TCariHareketSayfasi::tabCariHareketShow()
{
    const Session &session = m_window.session();
    TDataListeModul *dm = m_window.dataModule();
    // Returns true without asking when there is no data module or open session, when the user
    // isRepresentative, when IsHesapPassword is off, or when m_tag is already non-zero.
    if (!dm || !session.SessionOpen || session.ProgramUser->isRepresentative() ||
        !m_window.properties().IsHesapPassword || m_tag != 0) {
        return true;
    }
    const TProgramUser &user = *session.ProgramUser;
    db::Connection &db = dm->dbSirket();
    TfrmNetsisSifre sifre(
        user.KullaniciKodu,
        [&db, &user](const QString &text) {
            // Every entry is checked with HesapSifresiKontrol for the user's code and terminal; db
            // and user are captured by reference, which holds because the dialog runs modally
            // inside this call.
            return HesapSifresiKontrol(db, user.KullaniciKodu, user.TerninalNo, text);
        },
        &m_window);
    if (sifre.exec() == QDialog::Accepted) {
        m_tag = 1;
        return true;
    }
    // On cancel the window moves to tabArama, checks btnArama when it exists and is checkable, and
    // the method returns false.
    m_window.showPage(QStringLiteral("tabArama"));
    if (auto *arama = m_window.toolButton(QStringLiteral("btnArama")); arama &&
                                                                         arama->isCheckable())
        arama->setChecked(true);
    return false;
}

TCariHareketSayfasi &cariHareketSayfasi(TfrmListeMain &window)
{
    QWidget *tab = window.page(QStringLiteral("tabCariHareket"));
    if (auto *existing = tab->findChild<TCariHareketSayfasi *>())
        return *existing;
    auto *page = new TCariHareketSayfasi(window);
    TfrmListeMain::setPageContent(tab, page);
    window.gorunurlukUygula(page);
    // The connections below are made only when the page is created, so they are never doubled; the
    // show callback ignores tabCariHareketShow's result.
    sayfaGorununce(window, QStringLiteral("tabCariHareket"), page,
                   [page] { page->tabCariHareketShow(); });
    QObject::connect(&window, &TfrmListeMain::finansGirisi, page,
                     [page] { page->girisSifirla(); });
    // Leaving the Finance area ends the visit.
    QObject::connect(&window, &TfrmListeMain::pageShown, page, [page](QWidget *shown) {
        // Any shown page other than tabFinans calls girisSifirla.
        if (shown->objectName() != QLatin1String("tabFinans"))
            page->girisSifirla();
    });
    return *page;
}

void CariHesapDokumu(Session &session, const QString &cariKodu, QWidget *parent)
{
    // Works from the session's own DataListeModul, not a window, so any page can print the
    // statement of any account code it passes.
    TDataListeModul *dm = session.DataListeModul;
    if (!dm || !session.SessionOpen)
        return;
    const auto metin = [](const char *name, int size) {
        db::ProcParam p = db::ProcParam::out(QLatin1String(name), QMetaType(QMetaType::QString),
                                             size);
        return p;
    };
    // Entries 3 to 7 are the five text outputs, read back by position into CariBaslik in this same
    // order, so their order and the two totals at 1 and 2 must stay fixed.
    db::ProcParams params{
        db::ProcParam::in(QStringLiteral("@CARIKOD"), cariKodu),
        db::ProcParam::out(QStringLiteral("@TBORC"), QMetaType(QMetaType::Double)),
        db::ProcParam::out(QStringLiteral("@TALACAK"), QMetaType(QMetaType::Double)),
        metin("@CARIISIM", 100),
        metin("@CARIADRES", 100),
        metin("@CARIL", 30),
        metin("@CARIILCE", 30),
        metin("@CARITEL", 30),
    };
    const db::ResultSet rows =
        dm->dbSirket().callProcedure(QStringLiteral("ap_CariHareketDokumu"), params);
    // When the procedure returns no rows no report is shown.
    if (rows.isEmpty())
        return;
    const CariBaslik baslik{session.Properties->FirmaUnvan, cariKodu,
                            params.at(3).value.toString(), params.at(4).value.toString(),
                            params.at(5).value.toString(), params.at(6).value.toString(),
                            params.at(7).value.toString()};
    print::ShowReport(ekstreRaporu(rows, baslik, params.at(1).value.toDouble(),
                                   params.at(2).value.toDouble()),
                      parent);
}
