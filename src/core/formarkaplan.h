#pragma once

#include <QWidget>

// The dimming window shown behind modal windows: borderless, black, 100 of 255 opaque,
// covering the screen of the window it dims. It has no content.
class TFormArkaplan : public QWidget
{
    Q_OBJECT

public:
    static constexpr int alphaBlendValue = 100;

    explicit TFormArkaplan(QWidget *parent = nullptr);

    // Covers the screen the owner is on and shows itself.
    void showOver(QWidget *owner);
};
