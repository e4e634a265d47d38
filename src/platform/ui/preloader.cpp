/*
 * Provides one shared wait window and a scope guard around it. instance() creates the window on
 * first use when canOpenWindows allows it and may return null otherwise. PreloaderGuard shows and
 * paints the window at once on construction and, on destruction, hides it only when it was hidden
 * before, so nested guards leave it to the outermost one.
 */
#include "preloader.h"

#include "windowhelpers.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

TfrmPreloader::TfrmPreloader(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmPreloader"));
    setFixedSize(179, 42);
    setFocusPolicy(Qt::NoFocus);

    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Panel);
    bevel->setFrameShadow(QFrame::Plain);
    m_lblMesaj = new QLabel(QStringLiteral("Lütfen Bekleyin..."), bevel);
    m_lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    m_lblMesaj->setAlignment(Qt::AlignCenter);
    QFont large = m_lblMesaj->font();
    large.setPointSize(12);
    large.setBold(true);
    m_lblMesaj->setFont(large);

    auto *bevelLayout = new QVBoxLayout(bevel);
    bevelLayout->setContentsMargins(2, 2, 2, 2);
    bevelLayout->addWidget(m_lblMesaj);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bevel);
}

TfrmPreloader *TfrmPreloader::instance()
{
    // Created on first use and kept for the program's life.
    static QPointer<TfrmPreloader> window;
    // When canOpenWindows refuses, no window is made and callers receive null.
    if (!window && canOpenWindows(QStringLiteral("Lütfen Bekleyin...")))
        window = new TfrmPreloader;
    return window;
}

void TfrmPreloader::showAndPaint()
{
    show();
    raise();
    // repaint paints at once, unlike update, so the text is visible before the caller blocks the
    // event loop.
    repaint();
}

void TfrmPreloader::setMesaj(const QString &text)
{
    m_lblMesaj->setText(text);
}

QString TfrmPreloader::mesaj() const
{
    return m_lblMesaj->text();
}

void TfrmPreloader::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Centred on every show, after the base class has handled the event.
    centreOnDesktop(this);
}

PreloaderGuard::PreloaderGuard()
{
    if (TfrmPreloader *window = TfrmPreloader::instance()) {
        // The earlier state decides the hiding: an outer guard finds the window hidden and hides
        // it at its end, while an inner guard finds it shown and leaves it so.
        m_wasVisible = window->isVisible();
        window->showAndPaint();
    }
}

PreloaderGuard::~PreloaderGuard()
{
    TfrmPreloader *window = TfrmPreloader::instance();
    // Without a window, or when the window was visible before, nothing is hidden.
    if (window && !m_wasVisible)
        window->hide();
}
