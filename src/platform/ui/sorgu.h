#pragma once

#include "messagewindow.h"

// The yes/no question window "Onay": accepted only through "Evet"; "Hayır", Esc and the close
// box reject it.
class TfrmSorgu : public MessageWindow
{
    Q_OBJECT

public:
    explicit TfrmSorgu(QWidget *parent = nullptr);
};
