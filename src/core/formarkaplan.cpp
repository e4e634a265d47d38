#include "formarkaplan.h"

#include <QScreen>

TFormArkaplan::TFormArkaplan(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("FormArkaplan"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setWindowOpacity(alphaBlendValue / 255.0);
}

void TFormArkaplan::showOver(QWidget *owner)
{
    QScreen *screen = owner ? owner->screen() : this->screen();
    if (screen)
        setGeometry(screen->geometry());
    show();
}
