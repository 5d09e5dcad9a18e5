#pragma once
// The pictures of the handbook, drawn by the program's own code: a painted
// sample photo, the frame dragged over it and the stamp cut from it, the
// filters and mirrors on that stamp, the layouts' miniatures and a sheet
// filled from the tray. No widgets: each is a plain picture.
#include <QImage>

namespace HandbookPictures {

// A landscape of 480 x 360, the size of the photo view.
QImage samplePhoto();
// The sample photo with a stamp-shaped frame and the mouse pointer, and to
// its right the stamp the program cuts from that frame.
QImage selecting();
// The stamp, then through a few of the Bewerken and Flip menus' items.
QImage editing();
// The five layouts' miniatures, as the print window shows them, with the stamp.
QImage layouts();
// A tray of kept stamps and the sheet of 42 filled from it.
QImage tray();
// A photo larger than the view: at 100 % the view shows its top-left
// corner, at Passend all of it.
QImage fitting();

} // namespace HandbookPictures
