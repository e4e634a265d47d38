#include "externalbrowser.h"

#include <QLabel>
#include <QPushButton>
#include <QIcon>
#include <QVBoxLayout>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped here. It registers the "web"
// resources that the icon path below needs.
static void initWebResources()
{
    Q_INIT_RESOURCE(web);
}

ExternalBrowser::ExternalBrowser(QWidget *parent)
    : WebBrowser(parent)
{
    initWebResources();
    setObjectName(QStringLiteral("ExternalBrowser"));
    // Filling the background with the white palette color keeps the panel white under the parent's
    // palette.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto *icon = new QLabel(this);
    icon->setPixmap(QIcon(QStringLiteral(":/web/icons/tarayici.svg")).pixmap(72, 72));

    m_title = new QLabel(this);
    m_title->setAlignment(Qt::AlignCenter);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: #1F3B57;"));

    m_addressLabel = new QLabel(this);
    m_addressLabel->setAlignment(Qt::AlignCenter);
    m_addressLabel->setWordWrap(true);
    m_addressLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_addressLabel->setStyleSheet(QStringLiteral("color: #5D6D7E;"));

    m_openButton = new QPushButton(QStringLiteral("Tarayıcıda Aç"), this);
    m_openButton->setObjectName(QStringLiteral("btnTarayicidaAc"));
    m_openButton->setCursor(Qt::PointingHandCursor);
    m_openButton->setStyleSheet(QStringLiteral(
        "QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFEDBF,"
        " stop:1 #FFBA52); border: 1px solid #C98A2E; border-radius: 4px; padding: 6px 18px;"
        " color: #1F2D3D; font-weight: bold; }"
        "QPushButton:hover { background: #FFD98A; }"
        "QPushButton:disabled { background: #EEEEEE; color: #999999; border-color: #CCCCCC; }"));
    connect(m_openButton, &QPushButton::clicked, this, [this] {
        openUrlExternally(m_address);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addStretch(2);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(m_title);
    layout->addWidget(m_addressLabel);
    layout->addSpacing(12);
    layout->addWidget(m_openButton, 0, Qt::AlignHCenter);
    layout->addStretch(3);
    updateTexts();
}

void ExternalBrowser::navigate(const QUrl &address)
{
    m_address = address;
    updateTexts();
    // Every call opens the browser again, even for the same address.
    openUrlExternally(m_address);
    emit navigated(m_address);
}

void ExternalBrowser::reload()
{
    // Reloading goes through navigate, so it opens the browser once more and emits navigated
    // again.
    if (!m_address.isEmpty())
        navigate(m_address);
}

void ExternalBrowser::updateTexts()
{
    // An empty or invalid address shows "Gösterilecek sayfa yok", clears the address line and
    // disables the button.
    const bool hasAddress = m_address.isValid() && !m_address.isEmpty();
    m_title->setText(hasAddress ? QStringLiteral("Sayfa tarayıcınızda açıldı")
                                : QStringLiteral("Gösterilecek sayfa yok"));
    m_addressLabel->setText(hasAddress ? m_address.toDisplayString() : QString());
    m_openButton->setEnabled(hasAddress);
}
