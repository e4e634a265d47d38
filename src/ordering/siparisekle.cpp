/*
 * Adds one product to the working account's basket or changes the line already there.
 * siparisEkleHazirla() first resets the session's current product record (TStokBilgi) and fills it
 * from VW_SATIS. It may ask about pending orders and refuses a product without a price.
 * SiparisEkle() then opens the dialog modally. The dialog reads that record throughout, so it must
 * only be built after the preparation step. setupUi() builds the rows from the grid's visibility
 * flags and the user rights. doldur() loads an existing basket line and switches to update mode.
 * The discount and price boxes keep each other in step through focus-out events and modified
 * flags. Onayla() checks the rules, writes the line through sepeteYaz() and accepts.
 */
#include "siparisekle.h"

#include "sepetkurallari.h"
#include "sepetyaz.h"

#include "catalogue/aramakolonlari.h"
#include "catalogue/resim.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/grid/displayformat.h"
#include "platform/ui/grid/gridmodel.h"
#include "platform/ui/messages.h"
#include "platform/ui/windowhelpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// One format for every money amount shown, so the list, net and VAT prices and the point value
// look alike.
const QString fiyatBicimi = QStringLiteral(",0.00;-,0.00");

QString tutar(double value)
{
    return DisplayFormat(fiyatBicimi).format(value);
}

// Typed numbers take a decimal comma or point; an empty box is 0.
double sayi(const QLineEdit *edit)
{
    QString text = edit->text().trimmed();
    text.replace(u',', u'.');
    return text.toDouble();
}

void sayiYaz(QLineEdit *edit, double value)
{
    // The general format is what sayi() reads back, so a value written here can be recomputed from
    // the box.
    edit->setText(DisplayFormat::general(value));
}

QLineEdit *saltOkunur(const QString &name, const QString &text = QString())
{
    auto *edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    // No focus, so Tab moves only between the boxes the user can edit.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #F3F6F9; }"));
    return edit;
}

QLineEdit *sayiKutusu(const QString &name, QObject *parent)
{
    // The validator's parent is the dialog, so it is freed with the dialog. With this pattern
    // "12,5" and "7." pass, while "1.2345" and "-3" cannot be typed.
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    // Digits with at most three decimals; no value of the dialog may go below zero.
    edit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{0,9}([.,]\\d{0,3})?")), parent));
    return edit;
}

QString gridBasligi(const GridModel &model, const char *name, const QString &fallback)
{
    // Columns are looked up by name. An absent column gives -1, and then the fallback caption is
    // used.
    const int column = model.columnIndex(QString::fromLatin1(name));
    if (column < 0)
        return fallback;
    const QString caption = model.column(column).caption.simplified();
    // A caption that is only spaces simplifies to empty and also falls back.
    return caption.isEmpty() ? fallback : caption;
}

bool gridGosterir(const GridModel &model, const char *name)
{
    const int column = model.columnIndex(QString::fromLatin1(name));
    // A column the grid lacks counts as hidden.
    return column >= 0 && model.column(column).visible;
}

const QString vwSatisSql = QStringLiteral(
    "SELECT LISTE_FIAT,STOK_DURUM,STOK_DURUM1,STOK_DURUM2,TSTOKDURUM,STOK_ADI,BR1_PAYDA,"
    "OLCU_BR1,BR2_PAYDA,IMG,dbo.af_IskontoKisiti(STOK_KODU) as KISIT,"
    "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) "
    "* (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT AS NETMALIYET,"
    "((1 - ORAN1 / 100) * (1 - ORAN2 / 100) * (1 - ORAN3 / 100) * (1 - ORAN4 / 100) "
    "* (1 - ORAN5 / 100) * (1 - ORAN6 / 100)* (1 - ORAN7 / 100)) * LISTE_FIAT "
    "* (1  +KDV_ORANI/100) AS KDVNETMALIYET "
    "FROM VW_SATIS WHERE STOK_KODU=:STOK_KODU AND CARI_KOD=:CARIKOD");

} // namespace

// --- What the grid shows ----------------------------------------------------------------------

SiparisEkleGorunum SiparisEkleGorunum::urunGridinden(const GridModel &model)
{
    // Starts from the struct defaults, which also serve as fallback captions when the grid lacks a
    // column.
    SiparisEkleGorunum g;
    g.listeFiyat = gridGosterir(model, "grdAramaViewListeFiyati");
    g.netFiyat = gridGosterir(model, "grdAramaViewNetMaliyet");
    g.kdvliNetFiyat = gridGosterir(model, "grdAramaViewKDVDahilMaliyet");
    // The second status row is shown if the grid shows either the status column or the balance
    // column for that warehouse; the third works the same way.
    g.durum2 = gridGosterir(model, "grdAramaViewStokDurumu1") ||
               gridGosterir(model, "grdAramaViewBakiye1");
    g.durum3 = gridGosterir(model, "grdAramaViewStokDurumu2") ||
               gridGosterir(model, "grdAramaViewBakiye2");
    // Each caption passes its current default as the fallback, so a missing or blank grid caption
    // keeps the default.
    g.durumBasliklari[0] = gridBasligi(model, "grdAramaViewStokDurumu", g.durumBasliklari[0]);
    g.durumBasliklari[1] = gridBasligi(model, "grdAramaViewStokDurumu1", g.durumBasliklari[1]);
    g.durumBasliklari[2] = gridBasligi(model, "grdAramaViewStokDurumu2", g.durumBasliklari[2]);
    g.fabrikaStok = gridGosterir(model, "grdAramaViewFabrikaStok");
    g.fabrikaStokBasligi = gridBasligi(model, "grdAramaViewFabrikaStok", g.fabrikaStokBasligi);
    return g;
}

// --- The start of an add ----------------------------------------------------------------------

bool siparisEkleHazirla(db::Connection &db, Session &session, const QString &stokKodu,
                        const QString &gonderimYeri)
{
    TStokBilgi &stok = *session.StokBilgi;
    const TProgramUser &user = *session.ProgramUser;
    // A fresh record: nothing of the previous product may survive a missing row.
    stok = TStokBilgi();
    // GonderimYeri is kept for doldur(), which warns about an existing line only when the add
    // comes from a product list.
    stok.StokKodu = stokKodu;
    stok.GonderimYeri = gonderimYeri;
    const db::ResultSet rs = db.query(vwSatisSql, {{QStringLiteral("STOK_KODU"), stokKodu},
                                                   {QStringLiteral("CARIKOD"), user.CariKodu}});
    // Only the first row is read. Without a row the record keeps the values of a fresh TStokBilgi,
    // and the check below refuses the product.
    if (!rs.isEmpty()) {
        auto v = [&rs](const char *field) {
            return rs.value(0, QString::fromLatin1(field));
        };
        stok.ListeFiat = v("LISTE_FIAT").toDouble();
        stok.NetFiat = v("NETMALIYET").toDouble();
        stok.KdvliNetFiyat = v("KDVNETMALIYET").toDouble();
        stok.StokDurum = v("STOK_DURUM").toString();
        stok.StokDurum1 = v("STOK_DURUM1").toString();
        stok.StokDurum2 = v("STOK_DURUM2").toString();
        stok.FabrikaDurum = v("TSTOKDURUM").toInt();
        stok.StokAdi = v("STOK_ADI").toString();
        stok.MinSiparis = v("BR1_PAYDA").toInt();
        stok.KoliAdedi = v("BR2_PAYDA").toInt();
        stok.Birim = v("OLCU_BR1").toString();
        stok.Image = v("IMG").toInt();
        stok.IskontoKisit = v("KISIT").toInt();
    }

    // Ayar is checked for null before its flag is read, so a session without settings skips the
    // question.
    if (session.Ayar && session.Ayar->SiparisUyarisi) {
        const db::ResultSet bekleyen = db.query(
            QStringLiteral("EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU"),
            {{QStringLiteral("STOKKODU"), stokKodu}, {QStringLiteral("CARIKODU"), user.CariKodu}});
        // No row counts as nothing pending, so the question is not asked.
        const double miktar = bekleyen.isEmpty() ? 0 : bekleyen.value(0, 0).toDouble();
        // Declining ends the add here, before the zero-price check, so this question can be asked
        // even for a product that is refused next.
        if (miktar > 0 &&
            !ShowSorgu(s("Bu stok daha önce sipariş geçilmiş ve bakiyede ") +
                       DisplayFormat::general(miktar) +
                       s(" adet bulunmakta. Tekrar sipariş geçmek istiyormusunuz...")))
            return false;
    }

    // Returning false still leaves the reset and partly filled record in the session.
    if (rs.isEmpty() || stok.ListeFiat == 0) {
        ShowUyari(s("Fiyatı Sıfır olan ürün sipariş geçilemez. Bilgi almak için Telefonla "
                    "arayınız."),
                  1);
        return false;
    }
    return true;
}

bool SiparisEkle(db::Connection &db, Session &session, const QString &stokKodu,
                 const QString &gonderimYeri, const SiparisEkleGorunum &gorunum,
                 const SiparisEklePuan &puan, QWidget *parent)
{
    // The dialog's constructor reads the record filled here, so it is built only after preparation
    // succeeds.
    if (!siparisEkleHazirla(db, session, stokKodu, gonderimYeri))
        return false;
    TfrmSiparisEkle dialog(db, session, gorunum, puan, parent);
    // Only onaylaIcinden() calls accept(), so Accepted means a line was written; Cancel and Escape
    // give Rejected.
    return dialog.exec() == QDialog::Accepted;
}

// --- The dialog -------------------------------------------------------------------------------

TfrmSiparisEkle::TfrmSiparisEkle(db::Connection &db, Session &session,
                                 const SiparisEkleGorunum &gorunum, const SiparisEklePuan &puan,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_db(db)
    , m_session(session)
{
    setObjectName(QStringLiteral("TfrmSiparisEkle"));
    setWindowTitle(s("Sipariş Ekle"));
    dragByFreeSpots(this);
    // setupUi() must run first, because doldur() writes into the boxes it creates.
    setupUi(gorunum, puan);
    doldur();
}

void TfrmSiparisEkle::setupUi(const SiparisEkleGorunum &gorunum, const SiparisEklePuan &puan)
{
    // The record filled by siparisEkleHazirla(); setupUi() only reads it.
    const TStokBilgi &stok = *m_session.StokBilgi;
    const TProgramUser &user = *m_session.ProgramUser;
    const TProperties &properties = *m_session.Properties;

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("pnlSiparisEkle"));
    // The rules pick widgets by object name, plus every label that has the dynamic property alan
    // set to true.
    frame->setStyleSheet(QStringLiteral(
        "#pnlSiparisEkle { background: white; border: 2px solid #1B6FA3; }"
        "#lblBaslik { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2E8BC9,"
        " stop:1 #1B6FA3); color: white; font-weight: bold; padding: 6px; }"
        "QLabel[alan=\"true\"] { color: #33475B; }"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto *main = new QVBoxLayout(frame);
    main->setContentsMargins(2, 2, 2, 10);
    main->setSpacing(8);

    m_lblBaslik = new QLabel(s("Sipariş Ekle"));
    m_lblBaslik->setObjectName(QStringLiteral("lblBaslik"));
    main->addWidget(m_lblBaslik);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(12, 0, 12, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(5);
    int row = 0;
    // Sets the alan property so the frame's style sheet colours these field captions.
    auto label = [](const QString &text) {
        auto *l = new QLabel(text);
        l->setProperty("alan", true);
        return l;
    };
    // Without an extra widget the field spans columns 1–3. With one, the field takes column 1 and
    // the extra widget columns 2–3. The shared row counter moves on after each call.
    auto addRow = [&](const QString &caption, QWidget *field, QWidget *extra = nullptr) {
        grid->addWidget(label(caption), row, 0);
        grid->addWidget(field, row, 1, 1, extra ? 1 : 3);
        if (extra)
            grid->addWidget(extra, row, 2, 1, 2);
        ++row;
    };

    // Extra discount: a representative with the discount right, on a product with a ceiling.
    const bool cepIskGoster = user.isRepresentative() && user.CepIsk && stok.IskontoKisit > 0;
    // For example, with a ceiling of 15 the caption reads "Stok Kodu  : (15)", so the
    // representative sees the limit before typing a discount.
    m_lblStokKodu =
        label(cepIskGoster ? s("Stok Kodu  : (%1)").arg(stok.IskontoKisit) : s("Stok Kodu  :"));
    m_lblStokKodu->setObjectName(QStringLiteral("lblStokKodu"));
    auto *kod = new QLabel(stok.StokKodu);
    kod->setObjectName(QStringLiteral("lblStokKoduDeger"));
    kod->setTextInteractionFlags(Qt::TextSelectableByMouse);
    kod->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Placed by hand rather than with addRow, because the caption label is kept as a member.
    grid->addWidget(m_lblStokKodu, row, 0);
    grid->addWidget(kod, row++, 1, 1, 3);
    auto *ad = new QLabel(stok.StokAdi);
    ad->setObjectName(QStringLiteral("lblStokAdi"));
    ad->setWordWrap(true);
    ad->setMinimumWidth(260);
    addRow(s("Stok Adı  :"), ad);

    // Each price row appears only when the product grid shows the matching column.
    if (gorunum.listeFiyat)
        addRow(s("Liste Fiyatı :"),
               saltOkunur(QStringLiteral("edtListeFiyat"), tutar(stok.ListeFiat)));
    if (gorunum.netFiyat)
        addRow(s("Net Fiyat :"), saltOkunur(QStringLiteral("edtNetFiyat"), tutar(stok.NetFiat)));
    if (gorunum.kdvliNetFiyat)
        addRow(s("KDV'li Net Fiyat :"),
               saltOkunur(QStringLiteral("edtKdvliNetFiyat"), tutar(stok.KdvliNetFiyat)));

    // Warehouse statuses under the grid's captions, as icon and text.
    const auto durumlar = stokDurumIsaretleri();
    // A known status code shows its hint text and icon from the marker map. An unknown code is
    // shown as it stands.
    auto durumKutusu = [&](const QString &name, const QString &code) {
        auto *box = saltOkunur(name);
        if (const IconMarkerMap::Marker *m = durumlar->find(code)) {
            box->setText(m->hint);
            box->addAction(m->icon, QLineEdit::LeadingPosition);
        } else {
            box->setText(code);
        }
        return box;
    };
    QLineEdit *durum1 = durumKutusu(QStringLiteral("edtStokDurum"), stok.StokDurum);
    // This one status code gets a red box so it stands out.
    if (stok.StokDurum == QLatin1String("5YOK"))
        durum1->setStyleSheet(QStringLiteral("QLineEdit { background: red; color: white; }"));
    // The first status row is always shown; the second and third follow the grid.
    addRow(gorunum.durumBasliklari[0] + QStringLiteral(" :"), durum1);
    if (gorunum.durum2)
        addRow(gorunum.durumBasliklari[1] + QStringLiteral(" :"),
               durumKutusu(QStringLiteral("edtStokDurum1"), stok.StokDurum1));
    if (gorunum.durum3)
        addRow(gorunum.durumBasliklari[2] + QStringLiteral(" :"),
               durumKutusu(QStringLiteral("edtStokDurum2"), stok.StokDurum2));
    // Supplier stock needs both the flag on the record (value 1) and the grid column to be
    // visible.
    if (stok.FabrikaDurum == 1 && gorunum.fabrikaStok) {
        auto *fabrika = saltOkunur(QStringLiteral("edtFabrikaStok"), s("Tedarikçide stok var"));
        fabrika->addAction(urunGridIkonu(QStringLiteral("fabrika_stok")),
                           QLineEdit::LeadingPosition);
        addRow(gorunum.fabrikaStokBasligi + QStringLiteral(" :"), fabrika);
    }
    // The point rows follow the company properties, not the grid.
    if (properties.PuanUygulamasi)
        addRow(s("Puan :"),
               saltOkunur(QStringLiteral("edtPuan"), DisplayFormat::general(puan.puan)));
    if (properties.PuanDeger)
        addRow(s("Puan Değeri :"),
               saltOkunur(QStringLiteral("edtPuanDeger"), tutar(puan.puanDeger)));

    // Left empty here; doldur() finds it by object name and writes the minimum quantity.
    auto *min = saltOkunur(QStringLiteral("edtMinSiparis"));
    // The box quantity is shown beside the minimum only when a box holds more than one unit.
    if (stok.KoliAdedi > 1) {
        auto *koli = new QWidget;
        auto *koliLayout = new QHBoxLayout(koli);
        koliLayout->setContentsMargins(0, 0, 0, 0);
        koliLayout->addWidget(label(s("Koli Adedi:")));
        koliLayout->addWidget(
            saltOkunur(QStringLiteral("edtKoliAdedi"), QString::number(stok.KoliAdedi)));
        koli->setObjectName(QStringLiteral("pnlKoli"));
        addRow(s("Min. Sipariş :"), min, koli);
    } else {
        addRow(s("Min. Sipariş :"), min);
    }

    // Both boxes are always created and only hidden when not shown, so the recompute helpers and
    // event filters never see null. onaylaIcinden() treats a hidden box as "keep the stored
    // value".
    m_edtCepIsk = sayiKutusu(QStringLiteral("edtCepIsk"), this);
    m_edtFiyat = sayiKutusu(QStringLiteral("edtFiyat"), this);
    if (cepIskGoster) {
        auto *fiyat = new QWidget;
        auto *fiyatLayout = new QHBoxLayout(fiyat);
        fiyatLayout->setContentsMargins(0, 0, 0, 0);
        fiyatLayout->addWidget(label(s("Fiyat")));
        fiyatLayout->addWidget(m_edtFiyat);
        addRow(s("Cep İskonto  :"), m_edtCepIsk, fiyat);
    } else {
        m_edtCepIsk->hide();
        m_edtFiyat->hide();
    }

    // Same pattern: always created, hidden without the right, and then ignored on confirm.
    m_edtOzelFiyat = sayiKutusu(QStringLiteral("edtOzelFiyat"), this);
    if (user.IsOzelFiyat)
        addRow(s("Özel Fiyat :"), m_edtOzelFiyat);
    else
        m_edtOzelFiyat->hide();

    m_edtNot = new QLineEdit;
    m_edtNot->setObjectName(QStringLiteral("edtNot"));
    // The note is cut at 35 characters as it is typed.
    m_edtNot->setMaxLength(35);
    // Representatives always get the note row; other users get it only with the KalemNot setting.
    if (user.isRepresentative() || properties.KalemNot)
        addRow(s("Not :"), m_edtNot);
    else
        m_edtNot->hide();

    // The quantity box uses a font three points larger and bold, because it is where the user
    // types.
    m_edtMiktar = sayiKutusu(QStringLiteral("edtMiktar"), this);
    QFont big = m_edtMiktar->font();
    big.setPointSize(big.pointSize() + 3);
    big.setBold(true);
    m_edtMiktar->setFont(big);
    auto *birim = new QLabel(stok.Birim);
    birim->setObjectName(QStringLiteral("lblBirim"));
    addRow(s("Miktar :"), m_edtMiktar, birim);

    auto *body = new QHBoxLayout;
    body->addLayout(grid, 1);
    if (stok.Image == 1) {
        auto *resim = new QLabel;
        resim->setObjectName(QStringLiteral("pnlResim"));
        resim->setFixedSize(130, 130);
        resim->setAlignment(Qt::AlignCenter);
        resim->setCursor(Qt::PointingHandCursor);
        resim->setToolTip(s("Resmi büyütmek için tıklayınız"));
        resim->setStyleSheet(QStringLiteral("#pnlResim { border: 1px solid #C8D3DE; }"));
        // The dialog filters this label's events, and eventFilter() recognises it by the object
        // name pnlResim.
        resim->installEventFilter(this);
        resimYukle(resim);
        auto *side = new QVBoxLayout;
        side->setContentsMargins(0, 0, 12, 0);
        side->addWidget(resim);
        side->addStretch();
        body->addLayout(side);
    }
    main->addLayout(body);

    m_btnEkle = new QPushButton(s("Sepete Ekle"));
    m_btnEkle->setObjectName(QStringLiteral("btnEkle"));
    m_btnEkle->setDefault(true);
    m_btnEkle->setMinimumWidth(110);
    m_btnIptal = new QPushButton(s("İptal"));
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->setMinimumWidth(90);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->addStretch();
    buttons->addWidget(m_btnEkle);
    buttons->addWidget(m_btnIptal);
    main->addLayout(buttons);

    // The lambda drops Onayla()'s result, which matters only to callers that use it directly.
    connect(m_btnEkle, &QPushButton::clicked, this, [this] { Onayla(); });
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Focus-out events of these two boxes trigger the recompute in eventFilter().
    m_edtCepIsk->installEventFilter(this);
    m_edtFiyat->installEventFilter(this);
    setMinimumWidth(stok.Image == 1 ? 540 : 420);
}

void TfrmSiparisEkle::doldur()
{
    TStokBilgi &stok = *m_session.StokBilgi;
    const TProgramUser &user = *m_session.ProgramUser;

    // An existing basket line for this account and product decides between adding a new line and
    // updating.
    const std::optional<MevcutSepetSatiri> mevcut =
        sepetSatiriBul(m_db, user.CariKodu, stok.StokKodu);
    // For a new line, every carried-over field is reset to zero or empty, so nothing remains from
    // an earlier product.
    stok.Yeni = !mevcut;
    stok.SiparisMiktar = mevcut ? mevcut->miktar : 0;
    stok.CepIsk = mevcut ? mevcut->cepIsk : 0;
    stok.KayitNumarasi = mevcut ? mevcut->inckeyno : 0;
    stok.SatirNot = mevcut ? mevcut->spNot : QString();
    stok.OzelFiyat = mevcut ? mevcut->ozelFiyat : 0;
    // Warns, naming the recorded user and quantity, only when an add from a product list hits an
    // existing line; from the basket the user is already editing it.
    if (mevcut && stok.GonderimYeri == gonderimListe)
        ShowUyari(s("Bu ürün ") + mevcut->kayitId + s(" kullanıcı tarafından ") +
                      DisplayFormat::general(mevcut->miktar) +
                      s(" adet eklenmiş değiştirmek üzeresiniz.."),
                  1);

    m_edtNot->setText(stok.SatirNot);
    sayiYaz(m_edtOzelFiyat, stok.OzelFiyat);
    sayiYaz(m_edtCepIsk, stok.CepIsk);
    // The box is not a member, so it is found by the object name given in setupUi().
    if (auto *min = findChild<QLineEdit *>(QStringLiteral("edtMinSiparis")))
        min->setText(QString::number(stok.MinSiparis));
    // Runs after the discount is written, so the price box shows the net price with the existing
    // discount.
    fiyatHesapla();

    if (stok.Yeni) {
        // A new line starts at the minimum quantity when MinSiparisGelsin is set, otherwise at 0.
        sayiYaz(m_edtMiktar,
                m_session.Properties->MinSiparisGelsin ? double(stok.MinSiparis) : 0.0);
    } else {
        // Update mode: title, header and button text change, and the red quantity box shows the
        // quantity already in the basket.
        setWindowTitle(s("Siparişi Güncelle"));
        m_lblBaslik->setText(s("Siparişi Güncelle"));
        m_btnEkle->setText(s("Sepeti Güncelle"));
        m_edtMiktar->setStyleSheet(QStringLiteral("QLineEdit { background: red; color: white; }"));
        sayiYaz(m_edtMiktar, stok.SiparisMiktar);
    }
    // Focus and full selection let the first keystroke replace the quantity.
    m_edtMiktar->setFocus();
    m_edtMiktar->selectAll();
}

void TfrmSiparisEkle::fiyatHesapla()
{
    // Clearing both modified flags marks the boxes as in step, so onaylaIcinden() does not
    // recompute again from a stale edit.
    m_edtCepIsk->setModified(false);
    m_edtFiyat->setModified(false);
    sayiYaz(m_edtFiyat, cepIskontoluFiyat(m_session.StokBilgi->NetFiat, sayi(m_edtCepIsk)));
}

void TfrmSiparisEkle::iskontoHesapla()
{
    m_edtCepIsk->setModified(false);
    m_edtFiyat->setModified(false);
    // The reverse of fiyatHesapla(): the discount is derived from the typed price and the net
    // price.
    sayiYaz(m_edtCepIsk, fiyattanCepIskonto(m_session.StokBilgi->NetFiat, sayi(m_edtFiyat)));
}

void TfrmSiparisEkle::resimYukle(QLabel *label)
{
    // The product's document rows, each with the upper-case last three characters of its file name
    // as the type that decides how the bytes are read.
    const db::ResultSet rs =
        m_db.query(QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK  "
                                  "WHERE KOD=:KOD"),
                   {{QStringLiteral("KOD"), m_session.StokBilgi->StokKodu}});
    // The first row that decodes to an image wins. If none decodes, the label shows the text
    // "Resim".
    for (int i = 0; i < rs.rowCount(); ++i) {
        const QImage image =
            TfrmResim::resimOku(rs.value(i, 0).toString().toUpper(), rs.value(i, 1).toByteArray());
        if (!image.isNull()) {
            // Scaled to the 130×130 label less 4 pixels (126×126) so the border stays clear,
            // keeping the aspect ratio.
            label->setPixmap(QPixmap::fromImage(image.scaled(
                label->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
            return;
        }
    }
    label->setText(s("Resim"));
}

bool TfrmSiparisEkle::Onayla()
{
    // The button is disabled while the checks and the write run. The scope guard turns it back on
    // at every return, including after accept().
    m_btnEkle->setEnabled(false);
    const auto enable = qScopeGuard([this] { m_btnEkle->setEnabled(true); });
    return onaylaIcinden();
}

bool TfrmSiparisEkle::onaylaIcinden()
{
    // Enter straight from a typed price or discount: the other box follows first.
    if (m_edtFiyat->isModified())
        iskontoHesapla();
    else if (m_edtCepIsk->isModified())
        fiyatHesapla();
    const TStokBilgi &stok = *m_session.StokBilgi;
    const TProgramUser &user = *m_session.ProgramUser;
    // !(miktar > 0) refuses 0, an empty box and NaN alike, with focus back on the quantity and no
    // message.
    const double miktar = sayi(m_edtMiktar);
    if (!(miktar > 0)) {
        m_edtMiktar->setFocus();
        m_edtMiktar->selectAll();
        return false;
    }
    // The quantity must be a multiple of the product's minimum; the message states the rule.
    if (!minimumKatiMi(miktar, stok.MinSiparis)) {
        ShowUyari(s("Sipariş miktarı minimum adedin katları olmak zorunda"), 1);
        m_edtMiktar->setFocus();
        m_edtMiktar->selectAll();
        return false;
    }
    // The discount boxes count only where they are shown; otherwise the line keeps its own.
    const bool cepIskGoster = !m_edtCepIsk->isHidden();
    const double cepIsk = cepIskGoster ? sayi(m_edtCepIsk) : stok.CepIsk;
    // Applies only to users with the ceiling restriction. For example, with a ceiling of 15 a
    // discount of 20 is refused and focus goes to the discount box.
    if (user.CepIskKisit && cepIsk > stok.IskontoKisit) {
        ShowUyari(s("En Fazla Yapabileceğiniz iskonto ") + QString::number(stok.IskontoKisit) +
                      s(" dır."),
                  1);
        m_edtCepIsk->setFocus();
        return false;
    }
    // A hidden special-price box keeps the line's stored special price instead of reading 0.
    const double ozelFiyat = m_edtOzelFiyat->isHidden() ? stok.OzelFiyat : sayi(m_edtOzelFiyat);
    SepetDegerHatasi hata = SepetDegerHatasi::Yok;
    // hata tells which value failed. Only CepIskonto gets the discount message; any other failure
    // is reported as the special price.
    if (!sepetDegerleriGecerli(miktar, cepIsk, ozelFiyat, &hata)) {
        const bool iskonto = hata == SepetDegerHatasi::CepIskonto;
        ShowUyari(iskonto ? s("İskonto 0 ile 100 arasında olmalıdır.")
                          : s("Özel fiyat sıfırdan küçük olamaz."),
                  1);
        (iskonto ? m_edtCepIsk : m_edtOzelFiyat)->setFocus();
        return false;
    }
    double yazilacak = miktar;
    // When a box-rounded quantity is offered, the user is asked. Declining writes the quantity as
    // typed.
    if (const std::optional<double> koli = koliyeTamamla(miktar, stok.KoliAdedi)) {
        if (ShowSorgu(s("Ürünün Kolisi ") + QString::number(stok.KoliAdedi) + QStringLiteral(" ") +
                      stok.Birim + s(" Koliye tamamlamak istermisiniz..")))
            yazilacak = *koli;
    }

    // The line is built for the logged-in user; discount, note and special price are set
    // afterwards.
    SepetSatiri satir = SepetSatiri::kullanici(user, stok.StokKodu, yazilacak);
    satir.cepIsk = cepIsk;
    satir.spNot = m_edtNot->isHidden() ? stok.SatirNot : m_edtNot->text();
    satir.ozelFiyat = ozelFiyat;
    // A new line is written without a key, and an existing one with its stored key so it is
    // updated. The key sepeteYaz() returns is kept for kayitNumarasi().
    m_kayitNumarasi =
        sepeteYaz(m_db, satir, stok.Yeni ? std::nullopt : std::optional<int>(stok.KayitNumarasi));
    accept();
    return true;
}

bool TfrmSiparisEkle::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the discount box recomputes the price, and leaving the price box recomputes the
    // discount. The event is not consumed, so normal focus handling goes on.
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_edtCepIsk)
            fiyatHesapla();
        else if (watched == m_edtFiyat)
            iskontoHesapla();
    } else if (event->type() == QEvent::MouseButtonRelease &&
               watched->objectName() == QLatin1String("pnlResim")) {
        const TStokBilgi &stok = *m_session.StokBilgi;
        TfrmResim resim(m_db, {{stok.StokKodu, stok.StokAdi}}, 0, this);
        resim.exec();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
