#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QWidget;

// The message window: borderless, above every window, centred on the desktop. A text message
// ("M") shows the heading and the text on the panel; a picture message ("R") shows the picture
// alone and the window takes its size (408 x 371 when it has none). A click anywhere closes it.
class TfrmBildirim : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBildirim(QWidget *parent = nullptr);

    QString fTip;   // "M" text, "R" picture
    QString fMesaj; // the text
    QString fYeri;  // "A" login, "P" periodic
    QString fIslem; // "INSERT" or "UPDATE": the acknowledgement written on closing ("P")
    int finckeyno = 0;

    void setResim(const QImage &image); // imgResim's picture (from the PNG stream)
    void setBaslik(const QString &caption, const QString &heading);

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_imgResim = nullptr;
    QWidget *m_pnlMesaj = nullptr;
    QLabel *m_lblMesaj = nullptr;
    QLabel *m_lblCompany = nullptr;
    QImage m_resim;
    QString m_caption;
};
