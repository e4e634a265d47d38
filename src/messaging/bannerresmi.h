#pragma once

#include <QImage>
#include <QWidget>

// A picture box of the banner and footer strips: the picture stretched over the whole box
// (not proportional), the hint "Detaylar için çift tıklayınız..", a double click reported.
class TBannerResmi : public QWidget
{
    Q_OBJECT

public:
    explicit TBannerResmi(QWidget *parent = nullptr);
    QImage image() const { return m_image; }
    void setImage(const QImage &image);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};
