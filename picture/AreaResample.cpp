#include "picture/AreaResample.h"

#include "picture/BothCores.h"
#include "platform/Surface.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

namespace AreaResample {

namespace {

// What one new pixel covers along one axis: source pixels first .. first +
// weights.size() - 1 (indices may lie outside the source) with their shares.
struct Cover {
    int first;
    std::vector<float> weights;
};

std::vector<Cover> covers(double start, double length, int count)
{
    std::vector<Cover> result(count);
    const double step = length / count;
    for (int d = 0; d < count; ++d) {
        const double from = start + d * step, to = from + step;
        Cover &cover = result[d];
        cover.first = int(std::floor(from));
        for (int s = cover.first; s < to; ++s)
            cover.weights.push_back(float(std::min<double>(to, s + 1) - std::max<double>(from, s)));
    }
    return result;
}

} // namespace

QImage average(const QImage &source, QRectF area, QSize size, QRgb outside)
{
    QImage result = Surface::make(size.width(), size.height());
    if (size.isEmpty() || area.isEmpty())
        return result;
    const std::vector<Cover> across = covers(area.x(), area.width(), size.width());
    const std::vector<Cover> down = covers(area.y(), area.height(), size.height());
    const int left = across.front().first;
    const int right = across.back().first + int(across.back().weights.size()); // one past
    const int span = right - left;
    const float outsideColour[3] = {float(qRed(outside)), float(qGreen(outside)), float(qBlue(outside))};

    // The columns of the span that lie in the source; the rest is outside.
    const int inFrom = std::clamp(0, left, right), inTo = std::clamp(source.width(), left, right);
    // For each new row: the covered source rows summed into one weighted row,
    // then that row summed across for each new pixel. Rows stand alone, so
    // that both cores can make them.
    // Taken once: the rows are written from two threads.
    uchar *const bits = result.bits();
    const qsizetype bytesPerLine = result.bytesPerLine();
    // Every new column's shares laid out tap by tap, padded with zero shares
    // to the most any column has, so that the sums across run as even loops
    // over all columns at once; a zero share adds nothing to a sum. Each
    // column's total is summed in the order its shares come.
    const int width = size.width();
    size_t taps = 0;
    for (const Cover &columns : across)
        taps = std::max(taps, columns.weights.size());
    std::vector<int> firstOf(static_cast<size_t>(width));
    std::vector<float> shares(taps * size_t(width), 0.0f), columnTotal(static_cast<size_t>(width), 0.0f);
    for (int x = 0; x < width; ++x) {
        const Cover &columns = across[size_t(x)];
        firstOf[size_t(x)] = columns.first - left;
        for (size_t i = 0; i < columns.weights.size(); ++i) {
            shares[i * size_t(width) + size_t(x)] = columns.weights[i];
            columnTotal[size_t(x)] += columns.weights[i];
        }
    }
    const auto makeRows = [&](int firstRow, int endRow) {
        // Each channel a row of its own, so that the sums run in vector registers.
        // A zero tail past the span, where the padded shares of the last columns read.
        std::vector<float> reds(span + taps), greens(span + taps), blues(span + taps);
        std::vector<float> acrossRed(static_cast<size_t>(width)), acrossGreen(static_cast<size_t>(width)),
            acrossBlue(static_cast<size_t>(width));
        const auto addOutside = [&](int from, int to, float w) {
            for (int sx = from; sx < to; ++sx) {
                reds[size_t(sx - left)] += w * outsideColour[0];
                greens[size_t(sx - left)] += w * outsideColour[1];
                blues[size_t(sx - left)] += w * outsideColour[2];
            }
        };
        for (int y = firstRow; y < endRow; ++y) {
            std::fill(reds.begin(), reds.end(), 0.0f);
            std::fill(greens.begin(), greens.end(), 0.0f);
            std::fill(blues.begin(), blues.end(), 0.0f);
            const Cover &rows = down[y];
            float rowTotal = 0;
            for (size_t i = 0; i < rows.weights.size(); ++i) {
                const int sy = rows.first + int(i);
                const float w = rows.weights[i];
                rowTotal += w;
                if (sy < 0 || sy >= source.height()) {
                    addOutside(left, right, w);
                    continue;
                }
                addOutside(left, inFrom, w);
                addOutside(inTo, right, w);
                const QRgb *line = reinterpret_cast<const QRgb *>(source.constScanLine(sy)) + inFrom;
                float *red = reds.data() + (inFrom - left), *green = greens.data() + (inFrom - left),
                      *blue = blues.data() + (inFrom - left);
                const int count = inTo - inFrom;
                for (int k = 0; k < count; ++k) {
                    const QRgb p = line[k];
                    red[k] += w * float((p >> 16) & 0xff);
                    green[k] += w * float((p >> 8) & 0xff);
                    blue[k] += w * float(p & 0xff);
                }
            }
            std::fill(acrossRed.begin(), acrossRed.end(), 0.0f);
            std::fill(acrossGreen.begin(), acrossGreen.end(), 0.0f);
            std::fill(acrossBlue.begin(), acrossBlue.end(), 0.0f);
            for (size_t tap = 0; tap < taps; ++tap) {
                const float *share = shares.data() + tap * size_t(width);
                for (int x = 0; x < width; ++x) {
                    const size_t at = size_t(firstOf[size_t(x)]) + tap;
                    acrossRed[size_t(x)] += share[x] * reds[at];
                    acrossGreen[size_t(x)] += share[x] * greens[at];
                    acrossBlue[size_t(x)] += share[x] * blues[at];
                }
            }
            auto *out = reinterpret_cast<QRgb *>(bits + qsizetype(y) * bytesPerLine);
            for (int x = 0; x < width; ++x) {
                const float scale = 1.0f / (columnTotal[size_t(x)] * rowTotal);
                // Rounded half up, as lround does for these never negative values,
                // without its library call: a float plus 0.5 is exact in a double.
                const auto channel = [scale](float v) { return std::clamp(int(double(v * scale) + 0.5), 0, 255); };
                out[x] = qRgb(channel(acrossRed[size_t(x)]), channel(acrossGreen[size_t(x)]),
                              channel(acrossBlue[size_t(x)]));
            }
        }
    };
    // Both cores take bands of rows as they get through them: on a machine
    // whose cores run at different speeds, fixed halves would leave the
    // faster one waiting.
    constexpr int Band = 16;
    std::atomic<int> nextBand{0};
    const auto makeBands = [&] {
        for (int from = nextBand.fetch_add(Band); from < size.height(); from = nextBand.fetch_add(Band))
            makeRows(from, std::min(from + Band, size.height()));
    };
    onBothCores(makeBands, makeBands);
    return result;
}

} // namespace AreaResample
