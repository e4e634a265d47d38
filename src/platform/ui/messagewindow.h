#pragma once

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// What the information and the question window share: a stay-on-top tool window centred on
// the desktop, a 72-pixel picture column on the left, the message label `lblMesaj` beside it
// and a white button strip below.
class MessageWindow : public QDialog
{
    Q_OBJECT

public:
    explicit MessageWindow(QWidget *parent = nullptr);

    void setMesaj(const QString &text);
    QString mesaj() const;

protected:
    // A hidden picture of the column, filling it when shown.
    QLabel *addPicture(const QString &objectName, const QString &pictureName);
    QHBoxLayout *buttonStrip() const { return m_buttonStrip; }

    void showEvent(QShowEvent *event) override;

private:
    QVBoxLayout *m_pictureColumn = nullptr;
    QLabel *m_lblMesaj = nullptr;
    QHBoxLayout *m_buttonStrip = nullptr;
};
