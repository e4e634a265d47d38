#pragma once

#include <QIcon>

// An icon of a picture file (an SVG of the program's resources) that reads the file the first
// time the icon is drawn or measured: a window can hand out many icons at start, of buttons
// and menus that may never be shown, without parsing a picture for each.
QIcon lazyFileIcon(const QString &fileName);
