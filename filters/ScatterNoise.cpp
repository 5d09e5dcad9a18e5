// Scattered: black and white by error diffusion against the picture's mean
// brightness, with the twelve Stucki shares each truncated on its own.
// Add noise: an independent random amount on every colour value.
#include "filters/Arithmetic.h"
#include "filters/FilterRun.h"
#include "filters/Random.h"
#include "filters/Spreading.h"

#include <algorithm>
#include <vector>

namespace Filters {

namespace {

// Where each share of an error goes: row offset (0 current, 1 next, 2 the one
// after), column offset, and its weight in 42nds.
struct Share {
    int row;
    int column;
    int weight;
};
constexpr Share Shares[12] = {
    {0, 1, 8}, {0, 2, 4},  {1, -2, 2}, {1, -1, 4}, {1, 0, 8}, {1, 1, 4},
    {1, 2, 2}, {2, -2, 1}, {2, -1, 2}, {2, 0, 4},  {2, 1, 2}, {2, 2, 1},
};

} // namespace

std::array<int, 12> StuckiShares(int error)
{
    std::array<int, 12> shares{};
    for (int k = 0; k < 12; ++k)
        shares[k] = Shares[k].weight * error / 42;
    return shares;
}

namespace {

// Scattered on a rendition: the dots of the working picture's size, each
// cell black or white as the cells' means scatter.
void scatteredCells(const FilterRun &run, int dampingDivisor)
{
    const Cells across(run.W, run.scale), down(run.H, run.scale);
    QImage means(across.count, down.count, QImage::Format_RGB32);
    for (int Y = 1; Y <= down.count; ++Y)
        for (int X = 1; X <= across.count; ++X) {
            int sum[3] = {0, 0, 0};
            for (int y = down.first(Y); y <= down.last(Y); ++y)
                for (int x = across.first(X); x <= across.last(X); ++x)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += run.source.pixel(x, y)[c];
            const int count = (down.last(Y) - down.first(Y) + 1) * (across.last(X) - across.first(X) + 1);
            means.setPixel(X - 1, Y - 1, qRgb(sum[2] / count, sum[1] / count, sum[0] / count));
        }
    PixelBuffer source, destination;
    source.load(means);
    destination.load(means);
    FilterScattered(FilterRun{across.count, down.count, source, destination, run.rowHook}, dampingDivisor);
    for (int Y = 1; Y <= down.count; ++Y)
        for (int X = 1; X <= across.count; ++X) {
            const std::uint8_t *dot = destination.pixel(X, Y);
            for (int y = down.first(Y); y <= down.last(Y); ++y)
                for (int x = across.first(X); x <= across.last(X); ++x)
                    std::copy(dot, dot + 3, run.destination.pixel(x, y));
        }
}

} // namespace

void FilterScattered(const FilterRun &run, int dampingDivisor)
{
    if (dampingDivisor == 0)
        return; // the pending error cannot be divided by nothing
    if (Cells(run.W, run.scale).count != run.W || Cells(run.H, run.scale).count != run.H)
        return scatteredCells(run, dampingDivisor);
    // DiffusionTable[e + 255][k]: share k of error e, truncated toward zero.
    std::vector<std::array<int, 12>> diffusion(511);
    for (int e = -255; e <= 255; ++e)
        diffusion[e + 255] = StuckiShares(e);
    std::vector<int> errorRows[3];
    for (auto &row : errorRows)
        row.assign(run.W + 1, 0);
    run.rowDone();

    const int mean = MeanBrightness(run);
    run.rowDone();

    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            const std::uint8_t *s = run.source.pixel(x, y);
            const int brightness = BrightnessTable[s[0] + s[1] + s[2]];
            const int d = Clamp255(brightness + (errorRows[0][x] * 10) / dampingDivisor);
            const int output = d >= mean ? 255 : 0;
            std::uint8_t *out = run.destination.pixel(x, y);
            out[0] = out[1] = out[2] = std::uint8_t(output);
            const auto &shares = diffusion[d - output + 255];
            for (int k = 0; k < 12; ++k) {
                const int column = x + Shares[k].column;
                const int row = y + Shares[k].row;
                if (column >= 1 && column <= run.W && row <= run.H)
                    errorRows[Shares[k].row][column] += shares[k];
            }
        }
        std::swap(errorRows[0], errorRows[1]);
        std::swap(errorRows[1], errorRows[2]);
        std::fill(errorRows[2].begin(), errorRows[2].end(), 0);
        run.rowDone();
    }
    run.rowDone();
}

void FilterAddNoise(const FilterRun &run, int amplitude)
{
    // The same grain on every pixel of a cell: on a rendition, grains of the working picture's size.
    const int span = 2 * amplitude + 1;
    const Cells across(run.W, run.scale), down(run.H, run.scale);
    for (int Y = 1; Y <= down.count; ++Y) {
        for (int X = 1; X <= across.count; ++X) {
            float draws[3]; // blue, green, red: one draw each, in this order
            for (float &draw : draws)
                draw = run.rnd().next();
            for (int y = down.first(Y); y <= down.last(Y); ++y)
                for (int x = across.first(X); x <= across.last(X); ++x) {
                    const std::uint8_t *s = run.source.pixel(x, y);
                    std::uint8_t *d = run.destination.pixel(x, y);
                    for (int c = 0; c < 3; ++c)
                        d[c] = std::uint8_t(Clamp255(RoundHalfEven(double(draws[c]) * span - amplitude + s[c])));
                }
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
