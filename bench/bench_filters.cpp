// Every Edit menu entry on the 127 x 163 working picture: time per filter
// (engine included, no event processing between rows) and the whole menu in
// a row; then each replayed on a rendition for 600 ppi on layout 1, and
// that rendition's cells tied to the working picture.
#include "Median.h"
#include "filters/EditMenu.h"
#include "filters/Filters.h"
#include "filters/Replay.h"
#include "stamp/CellMatch.h"

#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace {

QImage photo(int width = 127, int height = 163)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::mt19937 random(3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb((x * 2 + int(random() % 40)) & 255, (y + int(random() % 40)) & 255, (x * y) & 255));
    return image;
}

// The median of rounds runs of apply on a fresh copy of picture, in milliseconds.
double medianMs(int rounds, const QImage &picture, const std::function<void(QImage &)> &apply)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QImage copy = picture;
        copy.detach();
        QElapsedTimer clock;
        clock.start();
        apply(copy);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return median(times);
}

} // namespace

int main()
{
    const QImage original = photo();
    const int rounds = 200;
    double worst = 0;
    for (const Filters::MenuEntry &entry : Filters::EditMenu()) {
        const double ms = medianMs(rounds, original, [&entry](QImage &picture) {
            Filters::ApplyFilter(entry.filterNumber, picture, entry.parameter);
        });
        worst = std::max(worst, ms);
        std::printf("%-18s %.3f ms\n", entry.caption, ms);
    }
    const double wholeMenu = medianMs(50, original, [](QImage &picture) {
        for (const Filters::MenuEntry &entry : Filters::EditMenu())
            Filters::ApplyFilter(entry.filterNumber, picture, entry.parameter);
    });
    std::printf("slowest filter %.3f ms (goal <= 1); whole Edit menu (%zu entries) %.3f ms (goal <= 10)\n", worst,
                Filters::EditMenu().size(), wholeMenu);

    // A stamp printed 1.417 inches high at 600 ppi: 5.21 times 127 x 163.
    const double scale = 850 / 163.0;
    const QImage rendition = photo(662, 850);
    double replayed = 0;
    for (const Filters::MenuEntry &entry : Filters::EditMenu()) {
        const double ms = medianMs(10, rendition, [&entry, scale](QImage &picture) {
            Filters::ReplayFilter(entry.filterNumber, entry.parameter, 128, 1, scale, picture);
        });
        replayed += ms;
        std::printf("%-18s %.2f ms at 662 x 850\n", entry.caption, ms);
    }
    std::printf("whole Edit menu replayed at 662 x 850: %.1f ms\n", replayed);

    // The rendition's cells tied to a working picture that differs from it
    // everywhere: every round runs.
    QImage shown = original;
    Filters::ApplyFilter(Filters::Edge, shown, 1);
    const double tied =
        medianMs(10, rendition, [&shown](QImage &picture) { CellMatch::toWorking(picture, picture.rect(), shown); });
    std::printf("a 662 x 850 rendition's cells tied to an edged working picture: %.2f ms\n", tied);
    return 0;
}
