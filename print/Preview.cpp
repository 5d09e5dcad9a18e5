#include "print/Preview.h"

#include "assets/PrintPictures.h"
#include "assets/Surface.h"

#include <QPainter>

namespace Preview {

QString layoutName(int layout)
{
    switch (layout) {
    case 2: return QStringLiteral("Persoonlijk postzegelvel met 10 zegels en tekstregel");
    case 3: return QStringLiteral("Postzegelvel met afbeelding en kartelrand");
    case 4: return QStringLiteral("Afbeelding in poster formaat.");
    case 5: return QStringLiteral("Jaarkalender met ingeladen foto");
    default: return QStringLiteral("Postzegelvel met afbeelding");
    }
}

QImage opening()
{
    return PrintPictures::Img(1).copy();
}

namespace {

// Sizes given in twips are shown at 15 twips per pixel.
constexpr double px(double twips) { return twips / Surface::TwipsPerPixel; }

} // namespace

QImage draw(int layout, const QImage &working, const QImage &photo)
{
    QImage preview = Surface::make(Width, Height, QColor(240, 240, 230));
    QPainter painter(&preview);
    const auto paint = [&](const QImage &picture, double x, double y, double width, double height) {
        painter.drawImage(QRectF(x, y, width, height), picture, QRectF(picture.rect()));
    };
    switch (layout) {
    case 1: {
        painter.drawImage(0, 0, PrintPictures::Img(1));
        int x = 7, y = 7;
        for (int n = 1; n <= 42; ++n) {
            paint(working, x, y, px(240), px(330));
            x += 20;
            if (n % 6 == 0) {
                x = 7;
                y += 24;
            }
        }
        break;
    }
    case 2: {
        painter.drawImage(0, 0, PrintPictures::Img(2));
        int x = 42, y = 41;
        for (int n = 1; n <= 10; ++n) {
            paint(working, x, y, px(345), px(225));
            x += 28;
            if (x > 70) {
                x = 42;
                y += 22;
            }
        }
        break;
    }
    case 3: {
        const QImage &outline = PrintPictures::Stamp1();
        int x = 6, y = 6;
        for (int n = 1; n <= 42; ++n) {
            paint(outline, x, y, outline.width() * 294.0 / 1905.0, outline.height() * 400.0 / 2445.0);
            paint(working, x + 2, y + 2, px(180), px(270));
            x += 20;
            if (n % 6 == 0) {
                x = 6;
                y += 24;
            }
        }
        break;
    }
    case 4:
        paint(working, 5, 5, px(1800), px(2550));
        break;
    case 5:
        painter.drawImage(0, 0, PrintPictures::Img(3));
        paint(photo, 15, 20, px(1485), px(885));
        break;
    default:
        break;
    }
    return preview;
}

} // namespace Preview
