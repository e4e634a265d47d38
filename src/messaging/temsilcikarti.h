#pragma once

class TfrmListeMain;

// The representative contact card of the tool bar (grpTemsilci): name, mobile phone and e-mail
// of the account's representative from TB_PLSKAYIT, and a chat picture (cxImage2) that opens
// the click-to-chat address of the shown number. Hidden when the representative has no card.
void TemsilciKartiYukle(TfrmListeMain &window);
// cxImage2Click: the chat address in the user's browser (not opened when it is no safe
// address).
void cxImage2Click(TfrmListeMain &window);
