#pragma once

#include <QWidget>

#include <functional>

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

    // Whether the desktop draws a translucent window translucent. An X11 desktop without a
    // compositing manager draws it opaque black, hiding the whole program: no dimming there.
    static bool saydamCizilebilir();
    // Tests: answers saydamCizilebilir() instead of the desktop; an empty function restores it.
    static void setSaydamlikDenetimi(std::function<bool()> denetim);
};
