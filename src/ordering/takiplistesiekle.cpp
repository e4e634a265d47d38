/*
 * Puts one product on the account's watch list. TakipListesineEkle opens TfrmTakipListesiEkle
 * modally, which shows the product's code and name read-only and takes a quantity. "Takibe Ekle"
 * looks up the account and product inside one transaction and inserts a row only when none exists
 * and the quantity is not 0. The outcome decides whether the dialog accepts, rejects or stays
 * open.
 */
#include "takiplistesiekle.h"

#include "core/datalistemodul.h"
#include "core/listemain.h"
#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The fields are read-only and take no focus, so Tab skips them and the quantity is the only
// input.
QLineEdit *saltOkunur(const QString &name, const QString &text, QWidget *parent)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: #F3F6F9; }"));
    return edit;
}

} // namespace

TfrmTakipListesiEkle::TfrmTakipListesiEkle(db::Connection &db, const TProgramUser &user,
                                           const QString &stokKodu, const QString &stokAdi,
                                           QWidget *parent)
    : QDialog(parent)
    , m_db(db)
    , m_user(user)
    , m_stokKodu(stokKodu)
{
    setObjectName(QStringLiteral("frmTakipListesiEkle"));
    setWindowTitle(s("Takip Listesine Ekle"));
    auto *layout = new QVBoxLayout(this);

    auto *urun = new QGroupBox(s("Ürün Bilgileri"), this);
    auto *urunLayout = new QFormLayout(urun);
    urunLayout->addRow(s("Stok Kodu"), saltOkunur(QStringLiteral("edtStokKodu"), stokKodu, urun));
    auto *ad = saltOkunur(QStringLiteral("edtStokAdi"), stokAdi, urun);
    ad->setMinimumWidth(320);
    urunLayout->addRow(s("Stok Adı"), ad);
    layout->addWidget(urun);

    auto *siparis = new QGroupBox(s("Sipariş Miktarı"), this);
    auto *siparisLayout = new QFormLayout(siparis);
    m_edtMiktar = new QSpinBox(siparis);
    m_edtMiktar->setObjectName(QStringLiteral("edtMiktar"));
    // The quantity is a whole number from 0 to 999999 and starts at 0, which the click handler
    // refuses.
    m_edtMiktar->setRange(0, 999999);
    m_edtMiktar->setValue(0);
    m_edtMiktar->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_edtMiktar->setAlignment(Qt::AlignRight);
    siparisLayout->addRow(s("Miktar"), m_edtMiktar);
    layout->addWidget(siparis);

    auto *dugmeler = new QHBoxLayout;
    m_btnEkle = new QPushButton(s("Takibe Ekle"), this);
    m_btnEkle->setObjectName(QStringLiteral("btnTakibeEkle"));
    m_btnEkle->setDefault(true);
    m_btnIptal = new QPushButton(s("İptal"), this);
    m_btnIptal->setObjectName(QStringLiteral("btnIptal"));
    m_btnIptal->setAutoDefault(false);
    dugmeler->addStretch(1);
    dugmeler->addWidget(m_btnEkle);
    dugmeler->addWidget(m_btnIptal);
    layout->addLayout(dugmeler);

    connect(m_btnEkle, &QPushButton::clicked, this, &TfrmTakipListesiEkle::btnTakibeEkleClick);
    connect(m_btnIptal, &QPushButton::clicked, this, &QDialog::reject);
    // Focus and selection on the quantity let the user type over the initial 0 at once.
    m_edtMiktar->setFocus();
    m_edtMiktar->selectAll();
}

bool TfrmTakipListesiEkle::btnTakibeEkleClick()
{
    // Commits text typed but not yet parsed, so value() below matches what the box shows when the
    // button is pressed with Enter.
    m_edtMiktar->interpretText();
    const db::Params anahtar = {{QStringLiteral("CARIKODU"), m_user.CariKodu},
                                {QStringLiteral("STOKKODU"), m_stokKodu}};
    // The outcome is recorded here and acted on after the transaction block, so messages and
    // closing come once the transaction has ended.
    enum { Yazildi, VarOlan, Sifir } sonuc = Yazildi;
    {
        // The check and the insert together: two adds at once give one row.
        m_db.beginTransaction();
        // Until dismissed, the guard rolls back when the block ends, which is how the duplicate
        // and zero cases finish the transaction without writing.
        auto geriAl = qScopeGuard([this] { m_db.rollback(); });
        // An existing row is checked before the quantity, so the duplicate message appears even
        // when 0 was entered.
        if (!m_db.query(QStringLiteral("SELECT STOK_KODU FROM TB_STOKTAKIPLISTESI WHERE "
                                       "CARI_KODU=:CARIKODU AND STOK_KODU=:STOKKODU"),
                        anahtar)
                 .isEmpty()) {
            sonuc = VarOlan;
        } else if (m_edtMiktar->value() == 0) {
            sonuc = Sifir;
        } else {
            // The spin box's integer is stored in MIKTAR as a double.
            m_db.execute(QStringLiteral("INSERT INTO tb_stoktakiplistesi"
                                        "(CARI_KODU,STOK_KODU,MIKTAR)"
                                        "VALUES"
                                        "(:CARI_KODU,:STOK_KODU,:MIKTAR)"),
                         {{QStringLiteral("CARI_KODU"), m_user.CariKodu},
                          {QStringLiteral("STOK_KODU"), m_stokKodu},
                          {QStringLiteral("MIKTAR"), double(m_edtMiktar->value())}});
            m_db.commit();
            geriAl.dismiss();
        }
    }
    switch (sonuc) {
    case VarOlan:
        ShowUyari(s("Daha önce Takip listesine eklemişsiniz."), 1);
        // A duplicate closes the dialog as rejected, so TakipListesineEkle returns false.
        reject();
        return false;
    case Sifir:
        // A zero quantity keeps the dialog open with no message and selects the quantity for
        // re-entry.
        m_edtMiktar->setFocus();
        m_edtMiktar->selectAll();
        return false;
    case Yazildi:
        break;
    }
    accept();
    return true;
}

bool TakipListesineEkle(TfrmListeMain &window, const QString &stokKodu, const QString &stokAdi)
{
    TDataListeModul *dm = window.dataModule();
    // Without a data module or an open session, or with an empty stock code, the function returns
    // false without opening the window.
    if (!dm || !window.session().SessionOpen || stokKodu.isEmpty())
        return false;
    TfrmTakipListesiEkle dialog(dm->dbSirket(), *window.session().ProgramUser, stokKodu, stokAdi,
                                &window);
    return dialog.exec() == QDialog::Accepted;
}
