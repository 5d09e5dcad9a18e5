#pragma once
// A busy photo of the given size for the benchmarks: gradients and noise,
// so that neither the encoder nor the view can take shortcuts.
#include <QImage>
#include <algorithm>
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

// A photo as a camera gives it: soft gradients and sharp edges of shapes,
// fine texture, and the mild noise a sensor leaves after its own processing.
// benchPhoto's noise is many times stronger than a camera's, which matters
// wherever a picture is stored JPEG-compressed.
inline QImage cameraPhoto(int width, int height, int seed = 11)
{
    QImage photo(width, height, QImage::Format_RGB32);
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 3.0f);
    const auto clamp = [](float v) { return std::max(0, std::min(255, int(v))); };
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Tiles of 300 pixels, each a shape of its own colour on a gradient.
            const int tx = x / 300, ty = y / 300, cx = x % 300 - 150, cy = y % 300 - 150;
            const bool inside = cx * cx + cy * cy < (60 + (tx * 7 + ty * 13) % 80) * (60 + (tx * 7 + ty * 13) % 80);
            const float base = 90.0f + 60.0f * float(x) / float(width) + 40.0f * float(y) / float(height);
            const float texture = 12.0f * float(((x / 3) ^ (y / 3)) & 3) / 3.0f;
            const float r = inside ? float((tx * 53 + ty * 97) % 200 + 40) : base;
            const float g = inside ? float((tx * 31 + ty * 71) % 200 + 40) : base * 0.9f;
            const float b = inside ? float((tx * 17 + ty * 43) % 200 + 40) : 255.0f - base;
            line[x] = qRgb(clamp(r + texture + noise(random)), clamp(g + texture + noise(random)),
                           clamp(b + texture + noise(random)));
        }
    }
    return photo;
}
