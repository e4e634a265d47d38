#pragma once

#include <functional>

class QObject;
class QString;
class TfrmListeMain;

// Runs `shown` each time the page comes into view: a page of pgcWorkArea when it is switched
// to; a sub-page when its page is switched to while it is the current tab, or when its tab is
// chosen while its page is up. The connection lives as long as `context`.
void sayfaGorununce(TfrmListeMain &window, const QString &pageName, QObject *context,
                    std::function<void()> shown);
