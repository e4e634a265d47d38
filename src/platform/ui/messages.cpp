/*
 * Routes ShowUyari and ShowSorgu through the current presenter: the one installed with
 * setMessagePresenter or, while none is, a file-local WindowPresenter that opens TfrmUyari or
 * TfrmSorgu modally and waits for it.
 */
#include "messages.h"

#include "sorgu.h"
#include "uyari.h"

#include "windowhelpers.h"

namespace {

class WindowPresenter : public MessagePresenter
{
public:
    void showUyari(const QString &text, int kind) override
    {
        // When canOpenWindows refuses the text, nothing is shown.
        if (!canOpenWindows(text))
            return;
        TfrmUyari window;
        window.setMesaj(text);
        window.setKind(kind);
        window.exec();
    }

    bool showSorgu(const QString &text) override
    {
        // A refused question counts as the answer no.
        if (!canOpenWindows(text))
            return false;
        TfrmSorgu window;
        window.setMesaj(text);
        // Only acceptance, given by the "Evet" button, counts as yes; every other way of closing
        // gives false.
        return window.exec() == QDialog::Accepted;
    }
};

WindowPresenter windowPresenter;
MessagePresenter *installedPresenter = nullptr;

} // namespace

void ShowUyari(const QString &text, int kind)
{
    messagePresenter()->showUyari(text, kind);
}

bool ShowSorgu(const QString &text)
{
    return messagePresenter()->showSorgu(text);
}

void setMessagePresenter(MessagePresenter *presenter)
{
    installedPresenter = presenter;
}

MessagePresenter *messagePresenter()
{
    // A null installed presenter falls back to the file-local window presenter, so
    // messagePresenter never returns null.
    return installedPresenter ? installedPresenter : &windowPresenter;
}
