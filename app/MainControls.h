#pragma once
// The main window's controls below its menus, placed as at the window's
// first size and tied to follow it as it grows: the view of the photo, the
// stamp's picture "Orgineel" with its frame and caption, the status line
// and the clock.
#include <QImage>
#include <QSize>

class GrowingLayout;
class PhotoDocument;
class PhotoView;
class PictureBox;
class QLabel;
class QMainWindow;
class QWidget;

struct MainControls {
    QWidget *central;
    PhotoView *view;
    PictureBox *orgineel;
    QLabel *infoLabel;
    QLabel *klokLabel;
    GrowingLayout *layout; // for controls added later

    static MainControls build(QMainWindow *window, QSize firstSize, PhotoDocument &photo, const QImage &stamp);
};
