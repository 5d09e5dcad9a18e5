// Every Edit menu entry on the 127 x 163 working picture: time per filter
// (engine included, no event processing between rows) and the whole menu in a row.
#include "filters/Filters.h"

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Entry {
    const char *caption;
    int number;
    int parameter;
};

const Entry Menu[] = {
    {"Grayscale", Filters::Grayscale, 0},   {"Negative", Filters::Negative, 0},
    {"Light", Filters::LightDark, 4},       {"Dark", Filters::LightDark, -4},
    {"Sharpen", Filters::Sharpen, 10},      {"Contrast Positive", Filters::Contrast, 10},
    {"Contrast Negative", Filters::Contrast, -10},
    {"Pixelize", Filters::Pixelize, 3},     {"Relief", Filters::Relief, 0},
    {"RGB --> BRG", Filters::SwapColors, 1}, {"RGB --> GBR", Filters::SwapColors, 2},
    {"RGB --> RBG", Filters::SwapColors, 3}, {"RGB --> BGR", Filters::SwapColors, 4},
    {"RGB --> GRB", Filters::SwapColors, 5}, {"Scattered", Filters::Scattered, 15},
    {"Blur", Filters::Blur, 0},             {"Aquarel", Filters::Aquarel, 0},
    {"Defuse", Filters::Defuse, 6},         {"Add noise", Filters::AddNoise, 50},
    {"Edge", Filters::Edge, 1},             {"Contour", Filters::Contour, int(Filters::ColorRef(255, 255, 255))},
};

QImage photo()
{
    QImage image(127, 163, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < 163; ++y)
        for (int x = 0; x < 127; ++x)
            image.setPixel(x, y, qRgb((x * 2 + int(random() % 40)) & 255, (y + int(random() % 40)) & 255, (x * y) & 255));
    return image;
}

double medianMs(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    const QImage original = photo();
    const int rounds = 200;
    double worst = 0;
    for (const Entry &entry : Menu) {
        std::vector<double> times;
        for (int i = 0; i < rounds; ++i) {
            QImage picture = original;
            picture.detach();
            QElapsedTimer clock;
            clock.start();
            Filters::ApplyFilter(entry.number, picture, entry.parameter);
            times.push_back(clock.nsecsElapsed() / 1e6);
        }
        const double ms = medianMs(times);
        worst = std::max(worst, ms);
        std::printf("%-18s %.3f ms\n", entry.caption, ms);
    }
    std::vector<double> wholeMenu;
    for (int i = 0; i < 50; ++i) {
        QImage picture = original;
        picture.detach();
        QElapsedTimer clock;
        clock.start();
        for (const Entry &entry : Menu)
            Filters::ApplyFilter(entry.number, picture, entry.parameter);
        wholeMenu.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("slowest filter %.3f ms (goal <= 1); whole Edit menu (%zu entries) %.3f ms (goal <= 10)\n",
                worst, std::size(Menu), medianMs(wholeMenu));
    return 0;
}
