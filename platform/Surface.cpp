/*
 * Converts twips rectangles to pixels and makes filled images at the screen's resolution.
 */
#include "platform/Surface.h"

namespace Surface {

QRect pixelRect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return QRect(pixels(leftTwips), pixels(topTwips), pixels(widthTwips), pixels(heightTwips));
}

QImage make(int width, int height, QColor fill)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The image wants dots per metre: 96 / 0.0254 is 3779.5, rounded to 3780.
    const int dotsPerMeter = qRound(Dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(fill);
    return image;
}

} // namespace Surface
