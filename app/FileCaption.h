#pragma once
// The menu bar's last item names the loaded photo: "NAME / W x H pixels".
#include <QSize>
#include <QString>

class QAction;
class QMenuBar;

// Sets the caption, shortening a long file name in the middle so that the
// whole caption stays in sight at the end of the bar instead of moving
// behind the bar's overflow button.
void showFileCaption(QMenuBar *bar, QAction *caption, const QString &fileName, QSize size);
