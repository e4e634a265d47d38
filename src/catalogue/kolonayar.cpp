/*
 * Builds the column settings window from a fixed list of layout flags, fills it from the user's
 * own layout record and writes that record back. The constructor creates one check box per row of
 * satirlar, in the same order, so m_kutular[i] always belongs to m_satirlar[i]; yukle and Kaydet
 * both walk the two lists by that shared index. tablo and anahtar pick the table and key column
 * from the representative flag, so reading and writing always use the same record. The "Kaydet"
 * button closes the window only when Kaydet succeeds, and kaydedildi is emitted only after a
 * successful write.
 */
#include "kolonayar.h"

#include "core/session.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/ui/messages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Turns a UTF-8 literal into a QString so that the Turkish captions keep their letters.
QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Returns 30 rows: 19 fixed ones, then the seven discount flags kl_isk1 .. kl_isk7, then four
// more. A discount caption missing from the list comes out as an empty string, because
// QStringList::value returns a default QString when the index is out of range.
QList<TfrmKolonAyar::Satir> TfrmKolonAyar::satirlar(const QStringList &isk)
{
    QList<Satir> rows = {
        {s("kl_resim"), s("Resim")},
        {s("kl_stok_kodu"), s("Stok Kodu")},
        {s("kl_stok_adi"), s("Ürün Adı")},
        {s("kl_marka"), s("Marka")},
        {s("kl_arac"), s("Araç")},
        {s("kl_ureticikodu"), s("Üretici Kodu")},
        {s("kl_muadil"), s("Muadil")},
        {s("kl_stoknot"), s("Stok Not")},
        {s("kl_tamamlayici"), s("Tamamlayıcı ")},
        {s("kl_birim"), s("Birim")},
        {s("kl_min_siparisadet"), s("Min Sip. Adet")},
        {s("KL_KOLIADEDI"), s("Koli Adet")},
        {s("kl_stok_durumu"), s("Stok Durumu")},
        {s("kl_bakiye"), s("Bakiye")},
        {s("kl_kampanya"), s("Kampanya")},
        {s("kl_liste_fiyati"), s("Liste Fiyatı")},
        {s("kl_kampanya_fiyati"), s("Kampanya Fiyatı")},
        {s("kl_dovizfiat"), s("Döviz Fiyatı")},
        {s("kl_doviztipi"), s("Döviz Tipi")},
    };
    // For example, i = 0 gives the flag "kl_isk1", captioned with isk[0].
    for (int i = 0; i < 7; ++i)
        rows.append({QStringLiteral("kl_isk%1").arg(i + 1), isk.value(i)});
    rows.append({s("kl_net_maliyet"), s("Net Maliyet")});
    rows.append({s("kl_kdv_dahil_net_maliyet"), s("KDV Dahil Net Maliyet")});
    rows.append({s("kl_sizin_fiyatiniz"), s("Sizin Fiyatınız")});
    rows.append({s("kl_rafkodu"), s("Raf Kodu")});
    return rows;
}

// m_satirlar is filled in the initializer list, so it already holds every row when the body
// creates the check boxes from it.
TfrmKolonAyar::TfrmKolonAyar(db::Connection &connection, const TProgramUser &user,
                             const QStringList &iskontoBasliklari, QWidget *parent)
    : QDialog(parent)
    , m_db(connection)
    , m_kod(user.sessionCode())
    , m_plasiyer(user.isRepresentative())
    , m_satirlar(satirlar(iskontoBasliklari))
{
    setObjectName(QStringLiteral("frmKolonAyar"));
    setWindowTitle(QStringLiteral("Ayarlar"));

    auto *fiyat = new QGroupBox(s("Sizin Fiyatınız"), this);
    auto *fiyatForm = new QFormLayout(fiyat);
    m_baslik = new QLineEdit(fiyat);
    m_baslik->setObjectName(QStringLiteral("edtBaslik"));
    m_carpan = new QDoubleSpinBox(fiyat);
    m_carpan->setObjectName(QStringLiteral("edtCarpan"));
    m_carpan->setDecimals(2);
    // The wide range lets any multiplier be typed, including a negative one; the Turkish locale
    // shows it with a decimal comma and grouped thousands.
    m_carpan->setRange(-1e9, 1e9);
    m_carpan->setLocale(QLocale(QLocale::Turkish));
    m_carpan->setGroupSeparatorShown(true);
    fiyatForm->addRow(s("Başlık Adı"), m_baslik);
    fiyatForm->addRow(s("Çarpan"), m_carpan);

    auto *rows = new QWidget;
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setSpacing(2);
    // Each box gets the object name "chk_" plus the lower-cased flag, so "KL_KOLIADEDI" becomes
    // "chk_kl_koliadedi".
    for (const Satir &satir : std::as_const(m_satirlar)) {
        auto *box = new QCheckBox(satir.baslik, rows);
        box->setObjectName(QStringLiteral("chk_") + satir.bayrak.toLower());
        rowsLayout->addWidget(box);
        m_kutular << box;
    }
    rowsLayout->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *kaydet = buttons->addButton(QStringLiteral("Kaydet"),
                                             QDialogButtonBox::AcceptRole);
    kaydet->setObjectName(QStringLiteral("btnKaydet"));
    QPushButton *iptal = buttons->addButton(s("İptal"), QDialogButtonBox::RejectRole);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    // When Kaydet fails it has already shown its message, and the window stays open so the user
    // can try again.
    connect(kaydet, &QPushButton::clicked, this, [this] {
        if (Kaydet())
            accept();
    });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fiyat);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(300, 620);
    // Runs last, once every box and field exists for it to fill.
    yukle();
}

QString TfrmKolonAyar::tablo() const
{
    return m_plasiyer ? QStringLiteral("tb_plasiyer") : QStringLiteral("tb_carisabit");
}

QString TfrmKolonAyar::anahtar() const
{
    return m_plasiyer ? QStringLiteral("plasiyer_giris_kodu") : QStringLiteral("cari_kod");
}

// Matching ignores case, so "kl_koliadedi" finds the "KL_KOLIADEDI" row. An unknown flag gives
// nullptr.
QCheckBox *TfrmKolonAyar::kutu(const QString &bayrak) const
{
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar[i].bayrak.compare(bayrak, Qt::CaseInsensitive) == 0)
            return m_kutular[i];
    }
    return nullptr;
}

// 1 ticked, 0 unticked; a withdrawn item (2) is not offered and is not written back.
void TfrmKolonAyar::yukle()
{
    const db::ResultSet rs = m_db.query(QStringLiteral("select * from %1 where %2=:kodu")
                                            .arg(tablo(), anahtar()),
                                        {{QStringLiteral("kodu"), m_kod}});
    // When there is no record, the caption and multiplier keep their empty and zero defaults, and
    // every box is shown unticked.
    const bool found = rs.rowCount() > 0;
    if (found) {
        m_baslik->setText(rs.value(0, QStringLiteral("kl_baslik")).toString());
        m_carpan->setValue(rs.value(0, QStringLiteral("kl_carpan")).toDouble());
    }
    for (int i = 0; i < m_satirlar.size(); ++i) {
        // Any value other than 1 or 2 shows as an unticked box; a NULL column reads as 0.
        const int value = found ? rs.value(0, m_satirlar[i].bayrak).toInt() : 0;
        m_kutular[i]->setChecked(value == 1);
        m_kutular[i]->setVisible(value != 2);
        m_kutular[i]->setEnabled(value != 2);
    }
}

bool TfrmKolonAyar::Kaydet()
{
    // Column names come only from the window's fixed rows; every value is a parameter.
    QStringList sets = {QStringLiteral("kl_baslik=:kl_baslik"),
                        QStringLiteral("kl_carpan=:kl_carpan")};
    db::Params params = {{QStringLiteral("kl_baslik"), m_baslik->text()},
                         {QStringLiteral("kl_carpan"), m_carpan->value()}};
    // Withdrawn items were disabled in yukle, so they are left out of the SET list and their
    // stored 2 is kept.
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (!m_kutular[i]->isEnabled())
            continue;
        const QString &flag = m_satirlar[i].bayrak;
        // For example, this produces "kl_isk1=:kl_isk1", with the value bound under the same name.
        sets << flag + QStringLiteral("=:") + flag;
        params.append({flag, m_kutular[i]->isChecked() ? 1 : 0});
    }
    params.append({QStringLiteral("kod"), m_kod});
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3=:kod")
                            .arg(tablo(), sets.join(u','), anahtar());
    try {
        // Zero affected rows means no record has this key, and that counts as a failure.
        if (m_db.execute(sql, params) == 0) {
            ShowUyari(s("Ayarlarınız kaydedilemedi: kullanıcı kaydı bulunamadı."), 2);
            return false;
        }
    } catch (const db::DbError &error) {
        ShowUyari(s("Ayarlarınız kaydedilemedi.\n") + error.text(), 2);
        return false;
    }
    emit kaydedildi();
    return true;
}
