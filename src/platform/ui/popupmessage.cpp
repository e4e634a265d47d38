/*
 * Shows desktop alerts, one at a time, through a static PopupOwner record that holds the owning
 * window, the click handler, the alert on screen and the position where the last alert was.
 * PopupMessage closes any alert still shown and creates a new self-deleting TPopupMessage. One
 * timer drives each alert through fading in, staying and fading out, and hovering pauses or
 * restarts the stay. Closing an alert by any route stores its position, and the next alert opens
 * there.
 */
#include "popupmessage.h"

#include "pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by every alert; reached only through owner(), which creates it on first use.
struct PopupOwner
{
    QPointer<QWidget> window;
    std::function<void()> onClick;
    // A guarded pointer, so it turns null by itself once the closed alert has deleted itself.
    QPointer<TPopupMessage> current;
    QPoint position; // where the last alert was; null until the first one
    bool positioned = false;
};

PopupOwner &owner()
{
    static PopupOwner instance;
    return instance;
}

} // namespace

void setPopupMessageOwner(QWidget *window, std::function<void()> onClick)
{
    owner().window = window;
    owner().onClick = std::move(onClick);
}

void PopupMessage(const QString &sMessage, const QString &iCount)
{
    PopupOwner &o = owner();
    // A deleted owner window also drops the handler, so a click then does nothing.
    if (!o.window)
        o.onClick = nullptr; // the owner is gone, and what its handler would act on
    // Closing the old alert stores its position, which the new alert then takes in showEvent.
    if (o.current)
        o.current->close();
    // The alert is parented to the owner window when it still exists and opens as a top-level
    // window otherwise.
    auto *alert = new TPopupMessage(sMessage, iCount, o.window, o.onClick);
    o.current = alert;
    alert->show();
}

TPopupMessage::TPopupMessage(const QString &sMessage, const QString &iCount, QWidget *ownerWindow,
                             std::function<void()> onClick)
    : QWidget(ownerWindow, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                               Qt::WindowDoesNotAcceptFocus)
    , m_onClick(std::move(onClick))
{
    setObjectName(QStringLiteral("PopupMessage"));
    // The alert deletes itself on close, which clears owner().current.
    setAttribute(Qt::WA_DeleteOnClose);
    // Together with WindowDoesNotAcceptFocus the alert appears without taking the focus from the
    // window in use.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(340, 118);
    setStyleSheet(QStringLiteral(
        "#PopupMessage { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #FFFFFF,"
        " stop:1 #E8F1F8); border: 1px solid #1B88C9; }"
        "#pnlPopupBaslik { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1B88C9,"
        " stop:1 #429DD2); }"
        "#lblPopupBaslik { color: white; font-weight: bold; }"
        "#lblPopupMesaj { color: #1F2D3D; }"
        "#lblPopupMesaj:hover { color: #0B5C8E; text-decoration: underline; }"
        "#btnPopupKapat { color: white; border: none; font-weight: bold; }"));
    // Needed for the style sheet's background and border to be drawn on a plain QWidget.
    setAttribute(Qt::WA_StyledBackground);

    auto *headerPanel = new QWidget(this);
    headerPanel->setObjectName(QStringLiteral("pnlPopupBaslik"));
    headerPanel->setAttribute(Qt::WA_StyledBackground);
    headerPanel->setFixedHeight(24);
    m_header =
        new QLabel(QStringLiteral("%1 (%2)").arg(QStringLiteral("Uyari"), iCount), headerPanel);
    m_header->setObjectName(QStringLiteral("lblPopupBaslik"));
    auto *close = new QToolButton(headerPanel);
    close->setObjectName(QStringLiteral("btnPopupKapat"));
    close->setText(QStringLiteral("×"));
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    auto *headerLayout = new QHBoxLayout(headerPanel);
    headerLayout->setContentsMargins(8, 0, 2, 0);
    headerLayout->addWidget(m_header, 1);
    headerLayout->addWidget(close);

    auto *picture = new QLabel(this);
    picture->setPixmap(uiPicture(QStringLiteral("bildirim"), 44));
    picture->setFixedSize(48, 48);
    m_message = new QLabel(sMessage, this);
    m_message->setObjectName(QStringLiteral("lblPopupMesaj"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setCursor(Qt::PointingHandCursor);
    // Clicks on the message label are caught in eventFilter.
    m_message->installEventFilter(this);
    QFont font = m_message->font();
    // The message font is made 5 percent larger than the label's default.
    font.setPointSizeF(font.pointSizeF() * 1.05);
    m_message->setFont(font);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    body->setSpacing(10);
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addWidget(m_message, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(headerPanel);
    layout->addLayout(body, 1);

    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TPopupMessage::step);
}

void TPopupMessage::closeEvent(QCloseEvent *event)
{
    // The position of the alert is kept for the next one.
    owner().position = pos();
    owner().positioned = true;
    QWidget::closeEvent(event);
}

TPopupMessage *TPopupMessage::current()
{
    return owner().current;
}

QString TPopupMessage::header() const
{
    return m_header->text();
}

QString TPopupMessage::message() const
{
    return m_message->text();
}

void TPopupMessage::messageClicked()
{
    // The handler is copied before close so that running it does not depend on the alert surviving
    // its close.
    const std::function<void()> handler = m_onClick;
    close();
    if (handler)
        handler();
}

void TPopupMessage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first alert of the run is placed at the bottom right; later ones reuse the stored
    // position.
    if (owner().positioned) {
        move(owner().position);
    } else {
        QScreen *screen =
            parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        // Without any screen a 1024 by 768 area is assumed.
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        // Keeps 12 pixels from the right and bottom edges: on an area of 1920 by 1040 at the
        // origin the alert goes to (1567, 909).
        move(area.right() - width() - 12, area.bottom() - height() - 12);
    }
    startPhase(Phase::FadeIn);
}

void TPopupMessage::startPhase(Phase phase)
{
    m_phase = phase;
    // Each phase counts its steps from zero again.
    m_step = 0;
    switch (phase) {
    case Phase::FadeIn:
        setWindowOpacity(0.0);
        m_timer->start(fadeInInterval);
        break;
    case Phase::Shown:
        setWindowOpacity(1.0);
        // The timer repeats at this interval, so the stay ends at the first timeout, where step
        // either stops it or starts fading out.
        m_timer->start(displayTime);
        break;
    case Phase::FadeOut:
        m_timer->start(fadeOutInterval);
        break;
    }
}

void TPopupMessage::step()
{
    ++m_step;
    switch (m_phase) {
    case Phase::FadeIn:
        // Opacity rises in tenths: after 4 steps it is 0.4, and after 10 steps (250 ms) the alert
        // is fully shown.
        setWindowOpacity(qreal(m_step) / fadeInSteps);
        if (m_step >= fadeInSteps)
            startPhase(Phase::Shown);
        break;
    case Phase::Shown:
        if (m_hovered)
            m_timer->stop(); // stays while the mouse is over it
        else
            startPhase(Phase::FadeOut);
        break;
    case Phase::FadeOut:
        // Opacity falls from 0.9 to 0.0 over 500 ms, then the alert closes and deletes itself.
        setWindowOpacity(1.0 - qreal(m_step) / fadeOutSteps);
        if (m_step >= fadeOutSteps) {
            m_timer->stop();
            close();
        }
        break;
    }
}

void TPopupMessage::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
    // Entering during the fade restores full opacity and a new stay, which stops at its end while
    // the mouse is still over the alert.
    if (m_phase == Phase::FadeOut)
        startPhase(Phase::Shown);
}

void TPopupMessage::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
    if (m_phase == Phase::Shown)
        startPhase(Phase::Shown); // the full time again after the mouse left
}

bool TPopupMessage::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left release over the message label counts; consuming the event keeps the label from
    // handling it further.
    if (watched == m_message && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        messageClicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPopupMessage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void TPopupMessage::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}
