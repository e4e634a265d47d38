#pragma once

#include "hesapmakinesi.h"

#include <QDialog>

class QLabel;

// "Hesap Makinası": a calculator filling a small tool window that stays on top. Keys of the
// keyboard work as the buttons do; Esc closes. Frees itself when closed.
class TfrmCalculator : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmCalculator(QWidget *parent = nullptr);

    QString display() const;
    // The window's own way in for a key (also what the buttons send).
    void press(QChar key);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    HesapMakinesi m_calc;
    QLabel *m_display = nullptr;
};

// Opens the calculator modally over parent.
void HesapMakinesiGoster(QWidget *parent);
