/*
 * Shows the stored pictures of one product at a time in a frameless dialog. yukle empties the tab
 * widget, reads every TBLEVRAK row whose KOD is the current product's stock code, and adds one
 * ResimSayfasi page per row, decoding each with resimOku by the upper-cased last three letters of
 * the file name. Geri and Ileri only move m_index inside the list and call yukle again, so the
 * pages always belong to m_liste.at(m_index). Each page starts stretched, fitting the image into
 * its viewport, and a click on the image toggles it to natural size with scrolling.
 */
#include "resim.h"

#include "platform/db/connection.h"
#include "platform/ui/windowhelpers.h"

#include <QBoxLayout>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

namespace {

// An image scaled into its page; a click switches between stretched and natural size.
class ResimSayfasi : public QScrollArea
{
public:
    explicit ResimSayfasi(const QImage &image, QWidget *parent = nullptr)
        : QScrollArea(parent)
        , m_label(new QLabel)
    {
        m_label->setObjectName(QStringLiteral("imgResim"));
        m_label->setAlignment(Qt::AlignCenter);
        if (!image.isNull())
            m_label->setPixmap(QPixmap::fromImage(image));
        m_label->setScaledContents(false);
        setWidget(m_label);
        setAlignment(Qt::AlignCenter);
        setWidgetResizable(true);
        // The page watches its own label: a button release toggles the mode and a resize rescales
        // while stretched. m_image must be stored before uygula, which reads it and returns early
        // when it is null.
        m_label->installEventFilter(this);
        m_image = image;
        uygula();
    }

    bool stretched() const { return m_stretch; }

protected:
    // Returning true on a release consumes the click. While stretched the label is resized with
    // the viewport, so its Resize event is the moment to rescale.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label && event->type() == QEvent::MouseButtonRelease) {
            m_stretch = !m_stretch;
            uygula();
            return true;
        }
        if (watched == m_label && event->type() == QEvent::Resize && m_stretch)
            olcekle();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // widgetResizable follows the mode. Stretched, the label fills the viewport and olcekle fits
    // the image into it; natural, the label takes the full pixmap's size through adjustSize and
    // the scroll area scrolls. For a null image only the mode changes and the label stays empty.
    void uygula()
    {
        setWidgetResizable(m_stretch);
        if (m_image.isNull())
            return;
        if (m_stretch) {
            olcekle();
        } else {
            m_label->setPixmap(QPixmap::fromImage(m_image));
            m_label->adjustSize();
        }
    }
    // Scales from the stored original each time, not from the pixmap on show, so repeated resizes
    // lose no detail. A 1600x1200 image in a 600x400 viewport comes out about 533x400, because
    // KeepAspectRatio lets the height limit it.
    void olcekle()
    {
        const QSize size = viewport()->size();
        if (!m_image.isNull() && size.isValid())
            m_label->setPixmap(QPixmap::fromImage(
                m_image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    QLabel *m_label;
    QImage m_image;
    bool m_stretch = true;
};

} // namespace

TfrmResim::TfrmResim(db::Connection &db, const QList<ResimUrun> &liste, int index,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_db(db)
    , m_liste(liste)
    , m_index(qBound(0, index, int(liste.size()) - 1))
{
    setObjectName(QStringLiteral("frmResim"));
    setWindowTitle(QStringLiteral("Stok Resim"));
    dragByFreeSpots(this);
    resize(640, 520);
    auto *frame = new QVBoxLayout(this);
    auto *kutu = new QWidget(this);
    kutu->setObjectName(QStringLiteral("pnlResimCerceve"));
    // With no title bar, this style sheet's border is the window's only visible frame.
    kutu->setStyleSheet(QStringLiteral("#pnlResimCerceve { border: 2px solid #5a7aa8; }"));
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(kutu);
    auto *layout = new QVBoxLayout(kutu);

    auto *baslik = new QLabel(QStringLiteral("Stok Resim"), kutu);
    baslik->setStyleSheet(QStringLiteral("font-weight: bold;"));
    layout->addWidget(baslik);
    m_lblKod = new QLabel(kutu);
    m_lblKod->setObjectName(QStringLiteral("lblStokKodu"));
    m_lblAd = new QLabel(kutu);
    m_lblAd->setObjectName(QStringLiteral("lblStokAdi"));
    auto *bilgi = new QHBoxLayout;
    bilgi->addWidget(m_lblKod);
    bilgi->addWidget(m_lblAd, 1);
    layout->addLayout(bilgi);

    m_sayfalar = new QTabWidget(kutu);
    m_sayfalar->setObjectName(QStringLiteral("pgResim"));
    layout->addWidget(m_sayfalar, 1);

    m_btnGeri = new QPushButton(QStringLiteral("Geri"), kutu);
    m_btnGeri->setObjectName(QStringLiteral("btnGeri"));
    m_btnIleri = new QPushButton(QStringLiteral("İleri"), kutu);
    m_btnIleri->setObjectName(QStringLiteral("btnIleri"));
    auto *tamam = new QPushButton(QStringLiteral("Tamam"), kutu);
    tamam->setObjectName(QStringLiteral("btnTamam"));
    auto *butonlar = new QHBoxLayout;
    butonlar->addWidget(m_btnGeri);
    butonlar->addWidget(m_btnIleri);
    butonlar->addStretch(1);
    butonlar->addWidget(tamam);
    layout->addLayout(butonlar);

    // Geri and Ileri also check their bounds, so at either end of a longer list they are enabled
    // but do nothing.
    const bool liste2 = m_liste.size() > 1;
    m_btnGeri->setEnabled(liste2);
    m_btnIleri->setEnabled(liste2);
    connect(m_btnGeri, &QPushButton::clicked, this, &TfrmResim::Geri);
    connect(m_btnIleri, &QPushButton::clicked, this, &TfrmResim::Ileri);
    connect(tamam, &QPushButton::clicked, this, &QDialog::accept);
    // Runs last, because it fills the labels and the tab widget created above.
    yukle();
}

// Only these three upper-case extensions are decoded. Any other, such as "PEG" from a file ending
// in ".jpeg", gives a null image, as does data that does not decode; such a row still gets an
// empty page.
QImage TfrmResim::resimOku(const QString &uzanti, const QByteArray &bilgi)
{
    const char *format = nullptr;
    if (uzanti == QLatin1String("BMP"))
        format = "BMP";
    else if (uzanti == QLatin1String("JPG"))
        format = "JPG";
    else if (uzanti == QLatin1String("PNG"))
        format = "PNG";
    if (!format)
        return QImage();
    return QImage::fromData(bilgi, format);
}

void TfrmResim::Geri()
{
    if (m_index > 0) {
        --m_index;
        yukle();
    }
}

void TfrmResim::Ileri()
{
    if (m_index + 1 < m_liste.size()) {
        ++m_index;
        yukle();
    }
}

void TfrmResim::yukle()
{
    // removeTab does not delete the page, so each one is deleted here; this frees the previous
    // product's images.
    while (m_sayfalar->count() > 0) {
        QWidget *page = m_sayfalar->widget(0);
        m_sayfalar->removeTab(0);
        delete page;
    }
    // With an empty list the labels keep whatever text they held.
    if (m_liste.isEmpty())
        return;
    const ResimUrun &urun = m_liste.at(m_index);
    m_lblKod->setText(urun.stokKodu);
    m_lblAd->setText(urun.stokAdi);
    // The extension is derived in SQL: a file named "kapak.png" gives "PNG".
    const db::ResultSet rows = m_db.query(
        QStringLiteral("SELECT UPPER(RIGHT(DOSYAADI,3)) AS UZANTI,BILGI FROM TBLEVRAK "
                       " WHERE KOD=:KOD"),
        {{QStringLiteral("KOD"), urun.stokKodu}});
    // One page per row in the order the query returns them, titled "Resim 1", "Resim 2" and so on;
    // a product with no rows gets no pages.
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QImage image = resimOku(rows.value(i, QStringLiteral("UZANTI")).toString(),
                                      rows.value(i, QStringLiteral("BILGI")).toByteArray());
        m_sayfalar->addTab(new ResimSayfasi(image, m_sayfalar),
                           QStringLiteral("Resim %1").arg(i + 1));
    }
    if (m_sayfalar->count() > 0)
        m_sayfalar->setCurrentIndex(0);
}
