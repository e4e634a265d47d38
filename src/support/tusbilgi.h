#pragma once

#include <QDialog>

class QPlainTextEdit;

// "Tuş Bilgisi": the keyboard shortcuts. The representative keys (second column) are shown
// only in a representative session.
class TfrmTusBilgi : public QDialog
{
    Q_OBJECT

public:
    TfrmTusBilgi(bool plasiyer, QWidget *parent = nullptr);

    static QString ilkSutun();   // keys of every session
    static QString ikinciSutun(); // keys of representative sessions

    static constexpr int musteriGenisligi = 235;
    static constexpr int plasiyerGenisligi = 541;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_plasiyer;
    QPlainTextEdit *m_memo1 = nullptr;
    QPlainTextEdit *m_memo2 = nullptr;
};
