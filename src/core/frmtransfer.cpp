/*
 * Builds the "Port Kontrol" dialog: a logo, two rows with a picture for the session service's port
 * and the SQL port, and an OK button. On its first show it centres on the primary screen and runs
 * both port tests against the host of the settings. Each picture then switches between open and
 * closed, and the results are kept for the getters. Later shows reuse the results unless runTests
 * is called directly.
 */
#include "frmtransfer.h"

#include "datalistemodul.h"
#include "properties.h"
#include "shellwidgets.h"

#include "core/common/globalnew.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}
} // namespace

TfrmTransfer::TfrmTransfer(const TProperties &properties, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
    , m_properties(properties)
    , m_servicePort(TDataListeModul::servicePort)
{
    setObjectName(QStringLiteral("frmTransfer"));
    setWindowTitle(QStringLiteral("Port Kontrol"));
    setModal(true);

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(shellIcon(QStringLiteral("logo")).pixmap(72, 72));
    logo->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_imgZelkorPort = new QLabel(this);
    m_imgZelkorPort->setObjectName(QStringLiteral("imgZelkorPort"));
    m_imgSqlPort = new QLabel(this);
    m_imgSqlPort->setObjectName(QStringLiteral("imgSqlPort"));
    auto *rows = new QGridLayout;
    rows->setHorizontalSpacing(16);
    rows->setVerticalSpacing(10);
    rows->addWidget(rowLabel(QStringLiteral("Zelkor Port"), this), 0, 0);
    rows->addWidget(m_imgZelkorPort, 0, 1);
    rows->addWidget(rowLabel(QStringLiteral("SQL Port"), this), 1, 0);
    rows->addWidget(m_imgSqlPort, 1, 1);
    // Both rows start as closed, so the pictures are present before any test.
    setState(m_imgZelkorPort, false);
    setState(m_imgSqlPort, false);

    auto *content = new QHBoxLayout;
    content->setSpacing(18);
    content->addWidget(logo);
    content->addLayout(rows);
    content->addStretch();

    auto *ok = new QPushButton(QStringLiteral("Tamam"), this);
    ok->setObjectName(QStringLiteral("btnTamam"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->addLayout(content);
    layout->addSpacing(8);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // The dialog gets a fixed size of at least 260 by 140 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(260, 140)));
}

void TfrmTransfer::setState(QLabel *picture, bool open)
{
    picture->setPixmap(shellIcon(open ? QStringLiteral("port_acik")
                                      : QStringLiteral("port_kapali")).pixmap(28, 28));
    // The state is also kept as the property "acik" on the picture, readable without comparing
    // pixmaps.
    picture->setProperty("acik", open);
}

void TfrmTransfer::runTests()
{
    const QString host = m_properties.GetHostName();
    // The session service is tested on the same host as the SQL Server, on m_servicePort (the
    // service's port unless changed).
    m_zelkorOpen = PortAcikMi(host, m_servicePort);
    m_sqlOpen = false;
    try {
        // GetPort can throw when the port setting is not a number.
        m_sqlOpen = PortAcikMi(host, m_properties.GetPort());
    } catch (const std::exception &) {
        m_sqlOpen = false; // a port that is not a number answers nowhere
    }
    setState(m_imgZelkorPort, m_zelkorOpen);
    setState(m_imgSqlPort, m_sqlOpen);
    // Set after both pictures are updated, so later shows do not test again.
    m_tested = true;
}

void TfrmTransfer::showEvent(QShowEvent *event)
{
    // Centred on the desktop; the tests run before the window is painted.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (!m_tested)
        runTests();
    // The tests run before the base show, so the first paint already has their results.
    QDialog::showEvent(event);
}
