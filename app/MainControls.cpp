/*
 * Makes the widgets below the menu bar, places them by hand for the window's first size, and then
 * ties them to a GrowingLayout that moves or stretches them. All of them are children of the
 * central widget, which the window owns, so the returned struct holds plain pointers and deletes
 * nothing. Positions are given at 15 units to the pixel.
 */
#include "app/MainControls.h"

#include "app/WelcomeBanner.h"
#include "picture/PhotoView.h"
#include "picture/PictureBox.h"
#include "platform/Fonts.h"
#include "platform/GrowingLayout.h"
#include "platform/Surface.h"
#include "platform/WindowLook.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>

using Surface::pixelRect;

namespace {

// Sizes the label once, to the text it is given here. A longer text set later needs a new
// adjustSize() or a geometry of its own.
QLabel *textLabel(QWidget *parent, const char *name, QPoint topLeft, QColor color, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(topLeft);
    WindowLook::setColour(label, QPalette::WindowText, color);
    label->adjustSize();
    return label;
}

} // namespace

MainControls MainControls::build(QMainWindow *window, QSize firstSize, PhotoDocument &photo, const QImage &stamp)
{
    MainControls made{};
    auto *central = made.central = new QWidget(window);
    central->setObjectName(QStringLiteral("MainClient"));
    // Set before the labels are made, so that they inherit this font and adjustSize() measures
    // with it.
    central->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8));
    window->setCentralWidget(central);

    QImage banner = Surface::make(PhotoView::ViewWidth, PhotoView::ViewHeight, QColor(128, 128, 128));
    WelcomeBanner(banner);
    // The banner is moved into the view and must not be used after this line.
    made.view = new PhotoView(photo, std::move(banner), central);

    // The frame is made before the picture, because later siblings lie on top. It measures 2070 /
    // 15 = 138 by 2610 / 15 = 174 pixels, and the 127 x 163 stamp starts 75 / 15 = 5 pixels inside
    // it.
    auto *label3 = WindowLook::frameLabel(central, "Label3", pixelRect(8100, 150, 2070, 2610), QColor(64, 64, 64));
    made.orgineel = new PictureBox(window->palette().color(QPalette::Base), central);
    made.orgineel->setObjectName(QStringLiteral("Orgineel"));
    made.orgineel->setGeometry(pixelRect(8175, 225, 1905, 2445));
    made.orgineel->setImage(stamp);

    auto *label4 = textLabel(central, "Label4", {Surface::pixels(8160), Surface::pixels(2850)}, QColor(128, 128, 128),
                             QCoreApplication::translate("MainWindow", "Voorbeeld van het orgineel"));
    label4->setAttribute(Qt::WA_TranslucentBackground);
    made.infoLabel = textLabel(
        central, "InfoLabel", {Surface::pixels(150), Surface::pixels(6150)}, QColor(60, 80, 60),
        QCoreApplication::translate("MainWindow", "Selecteer een afbeelding met Bestand / Open Afbeelding..."));
    made.klokLabel = textLabel(central, "KlokLabel", {}, QColor(128, 128, 128), QStringLiteral("00:00:00"));
    // Replaces the size taken from the first text by a fixed box, in which the time stays against
    // the right edge.
    made.klokLabel->setGeometry(pixelRect(7740, 6090, 2430, 240));
    made.klokLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    made.klokLabel->setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 9.75, true));

    // A larger window gives the view the room; the stamp and the lines below keep beside it.
    using Tie = GrowingLayout::Tie;
    made.layout = new GrowingLayout(window, firstSize);
    made.layout->tie(made.view, Tie::StretchesRight | Tie::StretchesDown);
    // The casts give the list one element type, which a braced list in a for loop needs.
    for (QWidget *beside :
         {static_cast<QWidget *>(label3), static_cast<QWidget *>(made.orgineel), static_cast<QWidget *>(label4)})
        made.layout->tie(beside, Tie::MovesRight);
    made.layout->tie(made.infoLabel, Tie::MovesDown);
    made.layout->tie(made.klokLabel, Tie::MovesRight | Tie::MovesDown);
    return made;
}
