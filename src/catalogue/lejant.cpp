/*
 * Fills the legend strip with one label for each grid marker, each shown after its icon when it
 * has one. The constructor builds the strip once with default settings and a light green; kur can
 * be called again later and first deletes every earlier entry, so entries are never doubled.
 */
#include "lejant.h"

#include "aramakolonlari.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QString s(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TLejant::TLejant(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlLejant"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(10);
    kur(UrunGridAyarlari(), QColor(198, 255, 198));
}

void TLejant::kur(const UrunGridAyarlari &ayarlar, const QColor &kampanyaRengi)
{
    // The cast relies on the constructor having installed a QHBoxLayout.
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    // takeAt(0) is repeated until the layout is empty; a spacer item has no widget, and deleting
    // that null pointer does nothing.
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Creates a label whose tooltip falls back to its text. A non-null icon goes into a label of
    // its own, placed before the text.
    auto add = [this, layout](const QString &name, const QIcon &icon, const QString &text,
                              const QString &hint = QString()) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setText(text);
        label->setToolTip(hint.isEmpty() ? text : hint);
        if (!icon.isNull()) {
            auto *iconLabel = new QLabel(this);
            iconLabel->setPixmap(icon.pixmap(16, 16));
            layout->addWidget(iconLabel);
        }
        layout->addWidget(label);
        return label;
    };
    add(s("lblLejantTamamlayici"), urunGridIkonu(s("tamamlayici")), s("Tamamlayıcısı var"));
    add(s("lblLejantYol"), stokDurumIkonu(s("3YOL")), s("Tedarik Sürecinde"));
    add(s("lblLejantKritik"), stokDurumIkonu(s("2KRT")), s("Kritik Miktar"));
    add(s("lblLejantYok"), stokDurumIkonu(s("5YOK")), s("Stok Yok"));
    add(s("lblLejantVar"), stokDurumIkonu(s("1VAR")), s("Stok Var"));
    add(s("lblLejantSiparis"), stokDurumIkonu(s("4SU")), s("Sipariş İle"));
    // With equivalents split by stock, two entries replace the single "Muadil" one.
    if (ayarlar.muadilVarYok) {
        add(s("lblLejantMuadilYok"), urunGridIkonu(s("muadil_yok")), s("Muadili var"),
            s("Muadili var Stokta mevcut değil"));
        add(s("lblLejantMuadilVar"), urunGridIkonu(s("muadil_var")), s("Muadili var"),
            s("Muadili var Stokta mevcut"));
    } else {
        add(s("lblLejantMuadil"), urunGridIkonu(s("muadil")), s("Muadili var"));
    }
    // The campaign entry has no icon. Auto-fill is needed for the palette's Window colour to be
    // painted behind the text.
    QLabel *kampanya = add(s("lblLejantKampanya"), QIcon(), s("Kampanyalı ürünler"));
    kampanya->setAutoFillBackground(true);
    QPalette palette = kampanya->palette();
    palette.setColor(QPalette::Window, kampanyaRengi);
    kampanya->setPalette(palette);
    add(s("lblLejantAra"), stokDurumIkonu(s("3ARA")), ayarlar.araBasligi);
    // The stretch keeps all entries packed to the left.
    layout->addStretch();
}
