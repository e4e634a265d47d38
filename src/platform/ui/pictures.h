#pragma once

#include <QPixmap>
#include <QString>

// The program's own pictures (":/ui/<name>.svg"), drawn at the given size in pixels.
// An unknown name gives an empty pixmap.
QPixmap uiPicture(const QString &name, int size);
