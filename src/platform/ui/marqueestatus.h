#pragma once

#include <QWidget>

class QTimer;

// The scrolling status line: a dark strip across which one text runs from right to left, in
// yellow bold narrow letters ("Arial Narrow" 21 px where installed, else the nearest narrow
// face). Each movement shifts the text by two pixels; the delay between movements is the
// scroll delay (50 ms unless set). When the text has left the strip it comes in again from the
// right edge.
class MarqueeStatus : public QWidget
{
    Q_OBJECT

public:
    static constexpr int defaultDelay = 50;
    static constexpr int step = 2;

    explicit MarqueeStatus(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text); // shown from the right edge on the next start
    int scrollDelay() const { return m_delay; }
    void setScrollDelay(int milliseconds); // 0 or less keeps the default
    void start();
    void stop();
    bool isScrolling() const;
    // Where the text starts, relative to the strip's left edge.
    int offset() const { return m_offset; }
    // One movement, as the scroll timer does it.
    void advance();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QTimer *m_timer = nullptr;
    int m_delay = defaultDelay;
    int m_offset = 0;
};
