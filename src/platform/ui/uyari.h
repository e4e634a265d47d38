#pragma once

#include "messagewindow.h"

class QLabel;
class QPushButton;

// The information window: a picture for the kind (0 positive, 1 caution, 2 warning), the
// message, "Tamam" and a small button that copies the message to the clipboard.
class TfrmUyari : public MessageWindow
{
    Q_OBJECT

public:
    explicit TfrmUyari(QWidget *parent = nullptr);

    // Shows the picture of the kind; any other value shows none.
    void setKind(int kind);

private:
    void copyMessage();

    QLabel *m_imgOlumlu = nullptr;
    QLabel *m_imgDikkat = nullptr;
    QLabel *m_imgUyari = nullptr;
};
