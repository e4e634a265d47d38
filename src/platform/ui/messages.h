#pragma once

#include <QString>

class QWidget;

// The program's two message windows. Every user-facing message goes through them.
// Kinds of ShowUyari: 0 positive, 1 caution, 2 warning; any other value shows no picture.
void ShowUyari(const QString &text, int kind);
// Yes/no question; true exactly when the answer was "Evet".
bool ShowSorgu(const QString &text);

// Where ShowUyari and ShowSorgu go. The default presenter opens TfrmUyari / TfrmSorgu modally;
// tests install one that records the text and kind and returns a chosen answer.
class MessagePresenter
{
public:
    virtual ~MessagePresenter() = default;
    virtual void showUyari(const QString &text, int kind) = 0;
    virtual bool showSorgu(const QString &text) = 0;
};

// Installs a presenter (not owned); nullptr restores the default windows.
void setMessagePresenter(MessagePresenter *presenter);
MessagePresenter *messagePresenter();
