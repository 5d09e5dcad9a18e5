#pragma once
// A busy photo of the given size for the benchmarks: gradients and noise,
// so that neither the encoder nor the view can take shortcuts.
#include <QImage>
#include <random>

inline QImage benchPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = qRgb((x / 7 + y / 5) & 255, (x * y / 997) & 255, int(random() & 63) + (y / 20) % 192);
    }
    return photo;
}
