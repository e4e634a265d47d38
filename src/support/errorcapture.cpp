#include "errorcapture.h"

#include "exceptioninfo.h"
#include "hata.h"

#include "core/common/globalnew.h"
#include "core/hatakontrol.h"
#include "platform/ui/preloader.h"

#include <QApplication>
#include <QDateTime>
#include <QPointer>

ErrorCapture::ErrorCapture(ErrorCaptureContext context)
    : m_context(std::move(context))
    , m_runner([](TfrmHata &window) { window.exec(); })
{
}

QString ErrorCapture::activeFormName()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal->objectName();
    if (QWidget *active = QApplication::activeWindow())
        return active->objectName();
    return QString();
}

void ErrorCapture::handle(std::exception_ptr error, const QString &source)
{
    if (TfrmPreloader *wait = TfrmPreloader::instance(); wait && wait->isVisible())
        wait->hide();
    const QString activeForm = activeFormName();

    if (HataKontrol(error)) {
        // Neither logged nor shown: the reconnect test decides how the session goes on.
        if (m_context.BaglantiKontrol)
            m_context.BaglantiKontrol();
        return;
    }

    const ExceptionInfo info = describeException(error);
    // A log that cannot be written costs the line, never the error window.
    m_log.append(
        ErrorLog::line(QDateTime::currentDateTime(), activeForm, info.className, info.message));

    QWidget *owner = m_context.mainWindow ? m_context.mainWindow() : nullptr;
    // Freed here, or with its owner should that go first (Çıkış closes the main window).
    QPointer<TfrmHata> window = new TfrmHata(owner);
    window->fSenderClassName = source;
    window->fClassName = info.className;
    window->fCaption = owner ? owner->windowTitle() : QString();
    window->fVersion = DosyaVersiyonu(QCoreApplication::applicationFilePath());
    window->fHata = TfrmHata::hataMetni(info.message);
    if (m_context.reportSource)
        window->setReportSource(m_context.reportSource());
    if (m_context.mailSettings)
        window->setMailSettings(m_context.mailSettings());
    window->setProgramiKapat(m_context.programiKapat);

    QApplication::beep();
    m_runner(*window);
    delete window.data();
}
