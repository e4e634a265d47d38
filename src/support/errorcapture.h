#pragma once

#include "errorlog.h"
#include "errormailsettings.h"
#include "errorreport.h"

#include <QString>

#include <exception>
#include <functional>

class QWidget;
class TfrmHata;

// Where the error capture meets the rest of the program. Every member may be left empty.
struct ErrorCaptureContext
{
    // The reconnect test after a lost connection (the data module's BaglantiKontrol).
    std::function<bool()> BaglantiKontrol;
    // The main window: owner of the error window; its caption goes into the report.
    std::function<QWidget *()> mainWindow;
    // Company and customer of the session at the time of the error.
    std::function<ErrorReportSource()> reportSource;
    std::function<ErrorMailSettings()> mailSettings;
    // "Çıkış": clears SessionOpen and closes the main window without the exit question.
    std::function<void()> programiKapat;
};

// The application-wide exception hook. Installed at start-up:
//   Application::setErrorHook([&capture](std::exception_ptr e, const QString &source) {
//       capture.handle(e, source);
//   });
// A lost connection goes to the reconnect test and nothing else happens; any other error is
// appended to the log file and shown in TfrmHata.
class ErrorCapture
{
public:
    // Shows the filled error window; by default modally (exec).
    using WindowRunner = std::function<void(TfrmHata &window)>;

    explicit ErrorCapture(ErrorCaptureContext context);

    // The log (by default the executable's path with ".log", rotated at 1 MiB).
    void setLog(const ErrorLog &log) { m_log = log; }
    const ErrorLog &log() const { return m_log; }
    void setWindowRunner(WindowRunner runner) { m_runner = std::move(runner); }

    // source: the object the error came from (what the error window calls the sender).
    void handle(std::exception_ptr error, const QString &source);

    // The name of the window the user was working in: the modal window, else the active one.
    static QString activeFormName();

private:
    ErrorCaptureContext m_context;
    ErrorLog m_log;
    WindowRunner m_runner;
};
