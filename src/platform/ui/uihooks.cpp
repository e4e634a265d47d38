/*
 * Installs the INI error hook that shows each failure text in a modal critical message box titled
 * with the given caption.
 */
#include "uihooks.h"

#include "core/common/inifiles.h"

#include "windowhelpers.h"

#include <QMessageBox>

void installUiHooks()
{
    setIniErrorHook([](const QString &text, const QString &caption) {
        // When windows may not be opened, the error is not shown.
        if (!canOpenWindows(caption + QLatin1String(": ") + text))
            return;
        QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
        box.setObjectName(QStringLiteral("msgIniHata"));
        box.exec();
    });
}
