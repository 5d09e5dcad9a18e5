#pragma once
// Picture surfaces and the twips unit shared by every window and layout.
#include <QColor>
#include <QImage>
#include <QRect>

namespace Surface {

// Window and page positions are laid out in twips; the program counts a fixed
// 15 twips per screen pixel (96 dots per inch).
constexpr int TwipsPerPixel = 15;
constexpr int Dpi = 1440 / TwipsPerPixel;

constexpr int pixels(int twips)
{
    return twips / TwipsPerPixel;
}
constexpr int twips(int pixels)
{
    return pixels * TwipsPerPixel;
}
QRect pixelRect(int leftTwips, int topTwips, int widthTwips, int heightTwips);

// A persistent picture surface: 32-bit, blue-green-red-fourth byte, top-down,
// at 96 dpi so that fonts given in points come out as on the screen.
QImage make(int width, int height, QColor fill = Qt::white);

} // namespace Surface
