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

// Builds a page's content the first time the page comes into view, unless a lookup built it
// before: `kur` builds it (through the page's accessor, which wires its later shows) and does
// what its show does this first time. Pages other than the first window's are built this way,
// so that the main window comes up without them.
void sayfaIlkGorunuste(TfrmListeMain &window, const QString &pageName, std::function<void()> kur);
