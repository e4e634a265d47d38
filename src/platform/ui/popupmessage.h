#pragma once

#include <QPoint>
#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

// The desktop alert: a small window that slides in at the bottom right of the screen over every
// other window, without taking the focus, fades in (25 ms x 10 steps), stays 3000 ms (longer
// while the mouse is over it), fades out (50 ms x 10 steps) and frees itself.
//
//   // once, by the main window: it owns the alerts, and a click on a message opens its page
//   setPopupMessageOwner(this, [this] { showPage(QStringLiteral("tabSiparisOnay")); });
//   // any feature, any time:
//   PopupMessage(QStringLiteral("120.34.001 ŞAHİN OTO"), QStringLiteral("3"));
//   PopupMessage(text + QLatin1Char('\n') + QStringLiteral("1.250,00 TL Ödeme"),
//                QStringLiteral("1"));          // a line break starts a second line
//
// The header reads "Uyari (" + iCount + ")". A click on the message runs the owner's handler
// and closes the alert. A newer alert replaces one still on the screen. The alert can be
// dragged; the next one comes where the last one was left (the position is kept, not reset).
void PopupMessage(const QString &sMessage, const QString &iCount);
// The window that owns the alerts and what a click on a message does (may be empty).
void setPopupMessageOwner(QWidget *owner, std::function<void()> onClick);

class TPopupMessage : public QWidget
{
    Q_OBJECT

public:
    static constexpr int fadeInInterval = 25;
    static constexpr int fadeInSteps = 10;
    static constexpr int displayTime = 3000;
    static constexpr int fadeOutInterval = 50;
    static constexpr int fadeOutSteps = 10;

    TPopupMessage(const QString &sMessage, const QString &iCount, QWidget *owner,
                  std::function<void()> onClick);

    // The alert on the screen, if any.
    static TPopupMessage *current();
    QString header() const;
    QString message() const;
    // A click on the message: the owner's handler runs, the alert closes.
    void messageClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Phase { FadeIn, Shown, FadeOut };
    void step();
    void startPhase(Phase phase);

    std::function<void()> m_onClick;
    QLabel *m_header = nullptr;
    QLabel *m_message = nullptr;
    QTimer *m_timer = nullptr;
    Phase m_phase = Phase::FadeIn;
    int m_step = 0;
    bool m_hovered = false;
    QPoint m_dragOffset;
};
