/*
 * Shows a fixed-size about dialog whose picture is painted in code: a vertical gradient, the mark
 * centred near the top, a title line, and under it the application name with its version, then a
 * row with the confirm button and the window centred on the desktop.
 */
#include "about.h"

#include "tamamsatiri.h"

#include "platform/ui/windowhelpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Both the painted picture and the label that shows it use this size, so the label neither crops
// nor stretches it.
const QSize pictureSize(574, 532);

// The company's mark on a soft background, with the program's name and version under it.
QPixmap aboutPicture()
{
    QPixmap picture(pictureSize);
    QPainter painter(&picture);
    QLinearGradient background(0, 0, 0, pictureSize.height());
    background.setColorAt(0, QColor(0xFF, 0xF6, 0xDF));
    background.setColorAt(1, QColor(0xFF, 0xD5, 0x96));
    // The gradient covers the whole pixmap before anything else is drawn, since a new pixmap's
    // content is undefined.
    painter.fillRect(picture.rect(), background);
    const QPixmap mark = QIcon(QStringLiteral(":/shell/icons/hakkinda.svg")).pixmap(160, 160);
    // Centred horizontally, its top 110 pixels down.
    painter.drawPixmap((pictureSize.width() - mark.width()) / 2, 110, mark);
    QFont font = painter.font();
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x1F, 0x3B, 0x57));
    // The title band starts at y 300; the version band below it starts at 356.
    painter.drawText(QRect(0, 300, pictureSize.width(), 50), Qt::AlignCenter,
                     QStringLiteral("Zelkor Yazılım"));
    font.setPixelSize(18);
    font.setBold(false);
    painter.setFont(font);
    const QString version = QCoreApplication::applicationVersion();
    // With no version set, only the application name is shown.
    painter.drawText(QRect(0, 356, pictureSize.width(), 30), Qt::AlignCenter,
                     version.isEmpty() ? QCoreApplication::applicationName()
                                       : QCoreApplication::applicationName() + QLatin1Char(' ')
                                             + version);
    return picture;
}

} // namespace

TfrmAbout::TfrmAbout(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Zelkor Yazılım"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgHakkinda"));
    picture->setPixmap(aboutPicture());
    picture->setFixedSize(pictureSize);

    QHBoxLayout *buttons = tamamSatiri(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    layout->addWidget(picture);
    layout->addLayout(buttons);
    // The right margin of 8 matches the layout's bottom margin of 8.
    buttons->setContentsMargins(0, 0, 8, 0);
    centreOnDesktop(this);
}
