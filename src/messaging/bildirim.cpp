/*
 * Builds and shows the message window. The constructor lays out the picture label and the styled
 * text panel. The message fields are set after construction and are read only in showEvent, which
 * chooses the picture or the text, sizes the window and centres it. Any mouse press then closes
 * the window.
 */
#include "bildirim.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

TfrmBildirim::TfrmBildirim(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmBildirim"));
    resize(400, 250);
    setCursor(Qt::PointingHandCursor);

    m_imgResim = new QLabel(this);
    m_imgResim->setObjectName(QStringLiteral("imgResim"));
    // The picture is stretched over the label; because the window takes the picture's own size, it
    // normally shows at a scale of one.
    m_imgResim->setScaledContents(true);
    m_imgResim->hide();

    m_pnlMesaj = new QWidget(this);
    m_pnlMesaj->setObjectName(QStringLiteral("pnlMesaj"));
    // Without this attribute a plain QWidget does not paint the stylesheet's gradient and border.
    m_pnlMesaj->setAttribute(Qt::WA_StyledBackground);
    m_pnlMesaj->setStyleSheet(QStringLiteral(
        "#pnlMesaj { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,"
        " stop:0.22 #EAF3FA, stop:1 #C9E0F1); border: 2px solid #1B6FA3; }"
        "#lblCompany { color: white; font-weight: bold; background: qlineargradient(x1:0, y1:0,"
        " x2:1, y2:0, stop:0 #1B6FA3, stop:1 #429DD2); padding: 6px; }"
        "#lblMesaj { color: #1F2D3D; padding: 10px; }"));
    m_lblCompany = new QLabel(m_pnlMesaj);
    m_lblCompany->setObjectName(QStringLiteral("lblCompany"));
    m_lblCompany->setTextFormat(Qt::PlainText);
    m_lblCompany->setAlignment(Qt::AlignCenter);
    m_lblMesaj = new QLabel(m_pnlMesaj);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    // Texts of the database are shown as they are, never as rich text.
    m_lblMesaj->setTextFormat(Qt::PlainText);
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    m_lblMesaj->setWordWrap(true);
    QFont font = m_lblMesaj->font();
    // The message text is set 15 percent larger than the label's default font.
    font.setPointSizeF(font.pointSizeF() * 1.15);
    m_lblMesaj->setFont(font);
    auto *panelLayout = new QVBoxLayout(m_pnlMesaj);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    panelLayout->addWidget(m_lblCompany);
    panelLayout->addWidget(m_lblMesaj, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_imgResim);
    layout->addWidget(m_pnlMesaj);
    // A click on the picture or the labels reaches the window, which closes.
    for (QWidget *w : {static_cast<QWidget *>(m_imgResim), static_cast<QWidget *>(m_lblMesaj),
                       static_cast<QWidget *>(m_lblCompany)})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TfrmBildirim::setResim(const QImage &image)
{
    m_resim = image;
    m_imgResim->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void TfrmBildirim::setBaslik(const QString &caption, const QString &heading)
{
    m_caption = caption;
    m_lblCompany->setText(heading);
}

void TfrmBildirim::showEvent(QShowEvent *event)
{
    // The caption and the type fields are applied here and not when they are set, so their values
    // at the moment the window is shown are what count.
    setWindowTitle(m_caption);
    if (fTip == QLatin1String("R")) {
        m_pnlMesaj->hide();
        m_imgResim->show();
        // The window takes the picture's size; without a picture, the designed size.
        if (m_resim.isNull() || m_resim.width() <= 0 || m_resim.height() <= 0)
            setFixedSize(408, 371);
        else
            setFixedSize(m_resim.size());
    } else {
        m_imgResim->hide();
        m_pnlMesaj->show();
        m_lblMesaj->setText(fMesaj);
    }
    // The window is centred after it has been sized, using the primary screen's area minus its
    // task bars; without a screen it stays where it was placed.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    QDialog::showEvent(event);
}

void TfrmBildirim::mousePressEvent(QMouseEvent *event)
{
    // Any button closes the window, not only the left one.
    QDialog::mousePressEvent(event);
    close();
}
