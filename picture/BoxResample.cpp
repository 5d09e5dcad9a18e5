#include "picture/BoxResample.h"

#include "picture/PictureMemory.h"
#include "platform/Surface.h"

#include "picture/BothCores.h"

#include <algorithm>
#include <type_traits>

namespace BoxResample {

std::vector<Span> spans(qint64 first, int count, qint64 num, qint64 den, int sourceSize)
{
    std::vector<Span> result;
    result.reserve(count);
    const bool shrinking = num > den;
    for (qint64 d = first; d < first + count; ++d) {
        // In units of 1/den source pixels: the destination pixel covers [from, to).
        const qint64 from = d * num;
        const qint64 to = (d + 1) * num;
        const qint64 begin = from / den;
        if (d < 0 || begin >= sourceSize) {
            result.push_back({sourceSize, sourceSize, 0, 0, 0, 0});
            continue;
        }
        if (!shrinking) {
            result.push_back({int(begin), int(begin) + 1, 1, 1, 1, 1});
            continue;
        }
        const qint64 end = std::min<qint64>((to + den - 1) / den, sourceSize);
        Span span{int(begin), int(end), 0, int(den), 0, 0};
        span.firstWeight = int(std::min(to, (begin + 1) * den) - from);
        span.lastWeight = end - 1 > begin ? int(std::min(to, end * den) - (end - 1) * den) : span.firstWeight;
        span.total = int(std::min(to, end * den) - from);
        result.push_back(span);
    }
    return result;
}

namespace {

bool allSingle(const std::vector<Span> &spans)
{
    for (const Span &span : spans)
        if (span.end - span.begin > 1)
            return false;
    return true;
}

// The spans of one axis unrolled into (source pixel, weight) taps, the same
// number for every destination pixel (padded with zero weights), so that the
// inner loop has a fixed length.
struct Taps {
    int perPixel = 1;
    std::vector<int> source;
    std::vector<quint32> weight;

    explicit Taps(const std::vector<Span> &spans)
    {
        for (const Span &span : spans)
            perPixel = std::max(perPixel, span.end - span.begin);
        source.reserve(spans.size() * perPixel);
        weight.reserve(spans.size() * perPixel);
        for (const Span &span : spans) {
            const int last = std::max(span.begin, span.end - 1);
            for (int t = 0; t < perPixel; ++t) {
                const int s = span.begin + t;
                const bool covered = s < span.end;
                source.push_back(covered ? s : (span.end > span.begin ? last : 0));
                weight.push_back(covered ? quint32(span.weight(s)) : 0);
            }
        }
    }
};

// One source row summed across, red and blue in one 32-bit word: each lane
// holds a weighted sum below 65536 when a pixel's weights total at most 257.
template <int PerPixel> void sumAcrossPacked(const QRgb *row, const Taps &taps, size_t count, quint32 *sum)
{
    const int perPixel = PerPixel > 0 ? PerPixel : taps.perPixel;
    const int *source = taps.source.data();
    const quint32 *weight = taps.weight.data();
    for (size_t i = 0; i < count; ++i, sum += 3, source += perPixel, weight += perPixel) {
        quint32 redBlue = 0, green = 0;
        for (int t = 0; t < perPixel; ++t) {
            const QRgb p = row[source[t]];
            redBlue += weight[t] * (p & 0xff00ffu);
            green += weight[t] * ((p >> 8) & 0xffu);
        }
        sum[0] = redBlue >> 16;
        sum[1] = green;
        sum[2] = redBlue & 0xffffu;
    }
}

// One source row summed across: three weighted sums per destination pixel.
template <typename Sum, int PerPixel> void sumAcross(const QRgb *row, const Taps &taps, size_t count, Sum *sum)
{
    const int perPixel = PerPixel > 0 ? PerPixel : taps.perPixel;
    const int *source = taps.source.data();
    const quint32 *weight = taps.weight.data();
    for (size_t i = 0; i < count; ++i, sum += 3, source += perPixel, weight += perPixel) {
        Sum red = 0, green = 0, blue = 0;
        for (int t = 0; t < perPixel; ++t) {
            const Sum w = Sum(weight[t]);
            const QRgb p = row[source[t]];
            red += w * Sum(qRed(p));
            green += w * Sum(qGreen(p));
            blue += w * Sum(qBlue(p));
        }
        sum[0] = red;
        sum[1] = green;
        sum[2] = blue;
    }
}

quint64 largestTotal(const std::vector<Span> &spans)
{
    quint64 largest = 1;
    for (const Span &span : spans)
        largest = std::max<quint64>(largest, quint64(span.total));
    return largest;
}

// Divides by n rounding halves up, as (sum + n / 2) / n, through a
// reciprocal: the true quotient of whole numbers below 2^40 by n <= 2^20 is
// either whole or at least 2^-20 away from the next whole number.
struct RoundedDivision {
    explicit RoundedDivision(quint64 n) : half(double(n / 2)), inverse(1.0 / double(n)) {}
    int operator()(quint64 sum) const { return int((double(sum) + half) * inverse + 1e-7); }
    double half;
    double inverse;
};

template <typename Sum> void resampleWeighted(const QImage &source, const std::vector<Span> &xs,
                                              const std::vector<Span> &ys, QImage &target, int left, int top,
                                              QRgb outsidePixel)
{
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const Taps columns(xs);
    const size_t count = xs.size();

    // Every source row the destination needs, summed across once.
    int firstRow = sourceHeight, endRow = 0;
    for (const Span &span : ys)
        if (span.begin < sourceHeight) {
            firstRow = std::min(firstRow, span.begin);
            endRow = std::max(endRow, span.end);
        }
    // Kept from call to call: a view's worth of sums is a few megabytes.
    thread_local std::vector<Sum> across;
    across.resize(size_t(std::max(0, endRow - firstRow)) * count * 3);
    const bool packed = std::is_same_v<Sum, quint32> && largestTotal(xs) <= 257;
    for (int y = firstRow; y < endRow; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        Sum *sum = across.data() + size_t(y - firstRow) * count * 3;
        if constexpr (std::is_same_v<Sum, quint32>) {
            if (packed) {
                switch (columns.perPixel) {
                case 2: sumAcrossPacked<2>(row, columns, count, sum); continue;
                case 3: sumAcrossPacked<3>(row, columns, count, sum); continue;
                default: sumAcrossPacked<0>(row, columns, count, sum); continue;
                }
            }
        }
        switch (columns.perPixel) {
        case 1: sumAcross<Sum, 1>(row, columns, count, sum); break;
        case 2: sumAcross<Sum, 2>(row, columns, count, sum); break;
        case 3: sumAcross<Sum, 3>(row, columns, count, sum); break;
        default: sumAcross<Sum, 0>(row, columns, count, sum); break;
        }
    }

    thread_local std::vector<Sum> sums;
    sums.resize(count * 3);
    for (size_t j = 0; j < ys.size(); ++j) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(top + int(j))) + left;
        const Span ySpan = ys[j];
        if (ySpan.begin >= sourceHeight) {
            std::fill(out, out + count, outsidePixel);
            continue;
        }
        std::fill(sums.begin(), sums.end(), Sum(0));
        for (int y = ySpan.begin; y < ySpan.end; ++y) {
            const Sum rowWeight = Sum(ySpan.weight(y));
            const Sum *rowSums = across.data() + size_t(y - firstRow) * count * 3;
            for (size_t k = 0; k < count * 3; ++k)
                sums[k] += rowWeight * rowSums[k];
        }
        const Sum *sum = sums.data();
        quint64 lastTotal = 0;
        RoundedDivision divide(1);
        for (size_t i = 0; i < count; ++i, sum += 3) {
            if (xs[i].begin >= sourceWidth) {
                out[i] = outsidePixel;
                continue;
            }
            const quint64 n = quint64(xs[i].total) * quint64(ySpan.total);
            if (n != lastTotal) {
                divide = RoundedDivision(n);
                lastTotal = n;
            }
            out[i] = qRgb(divide(sum[0]), divide(sum[1]), divide(sum[2]));
        }
    }
}

// The view's boxes, with 32-bit sums: built once for the baseline processor
// and once for processors with AVX2, whose wider vectors make the sums about
// a third faster; the loader picks the one this processor runs. Other
// processors get the one plain build.
#if defined(__x86_64__) && defined(__GNUC__)
#if defined(__clang__) // which cannot flatten functions it clones (the fuzz build)
__attribute__((target_clones("avx2", "default")))
#else
__attribute__((target_clones("avx2", "default"), flatten))
#endif
#endif
void resampleView(const QImage &source, const std::vector<Span> &xs, const std::vector<Span> &ys,
                  QImage &target, int left, int top, QRgb outsidePixel)
{
    resampleWeighted<quint32>(source, xs, ys, target, left, top, outsidePixel);
}

} // namespace

void resample(const QImage &source, const std::vector<Span> &xs, const std::vector<Span> &ys, QImage &target, int left,
              int top, QRgb outside)
{
    const QRgb outsidePixel = outside | 0xff000000u;
    if (allSingle(xs) && allSingle(ys)) {
        // Every destination pixel takes one source pixel: a gather, or a
        // plain copy of each row where the columns run one to one.
        const int sourceWidth = source.width();
        const int sourceHeight = source.height();
        std::vector<int> columns(xs.size());
        bool oneToOne = !xs.empty() && xs.back().begin < sourceWidth;
        for (size_t i = 0; i < xs.size(); ++i) {
            columns[i] = xs[i].begin < sourceWidth ? xs[i].begin : -1;
            oneToOne = oneToOne && columns[i] == columns[0] + int(i);
        }
        for (size_t j = 0; j < ys.size(); ++j) {
            auto *out = reinterpret_cast<QRgb *>(target.scanLine(top + int(j))) + left;
            if (ys[j].begin >= sourceHeight) {
                std::fill(out, out + xs.size(), outsidePixel);
                continue;
            }
            const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(ys[j].begin));
            if (oneToOne) {
                std::copy(row + columns[0], row + columns[0] + xs.size(), out);
                continue;
            }
            for (size_t i = 0; i < xs.size(); ++i)
                out[i] = columns[i] < 0 ? outsidePixel : row[columns[i]];
        }
        return;
    }
    // 32-bit sums are enough for the view's small boxes; large selections need 64.
    const bool narrow = largestTotal(xs) * largestTotal(ys) * 255 < (quint64(1) << 32);
    const auto part = [&](const std::vector<Span> &rows, int partTop) {
        if (narrow)
            resampleView(source, xs, rows, target, left, partTop, outsidePixel);
        else
            resampleWeighted<quint64>(source, xs, rows, target, left, partTop, outsidePixel);
    };
    // Up to a whole view (480 x 360) on this thread alone: waking a helper
    // thread for it cost more than it saved, and at times several
    // milliseconds. Larger pictures go on both cores, half the rows each.
    if (xs.size() * ys.size() < 400000) {
        part(ys, top);
        return;
    }
    const size_t half = ys.size() / 2;
    const std::vector<Span> upper(ys.begin(), ys.begin() + half), lower(ys.begin() + half, ys.end());
    onBothCores([&] { part(lower, top + int(half)); }, [&] { part(upper, top); });
}

QImage stretch(const QImage &source, int width, int height)
{
    QImage target = Surface::make(width, height);
    resample(source, spans(0, width, source.width(), width, source.width()),
             spans(0, height, source.height(), height, source.height()), target, 0, 0, qRgb(0, 0, 0));
    return target;
}

namespace {

// Averages the 2 x 2 blocks of rows [firstRow, lastRow) of the half-size target.
// Lanes of 16 bits hold the sums of four 8-bit channels without overflow.
void halveRows(const QImage &source, QImage &target, int firstRow, int lastRow)
{
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const int width = target.width();
    for (int y = firstRow; y < lastRow; ++y) {
        const auto *top = reinterpret_cast<const quint32 *>(source.constScanLine(2 * y));
        const bool hasBottom = 2 * y + 1 < sourceHeight;
        const auto *bottom = hasBottom ? reinterpret_cast<const quint32 *>(source.constScanLine(2 * y + 1)) : top;
        auto *out = reinterpret_cast<quint32 *>(target.scanLine(y));
        // Full 2 x 2 blocks; a lone last row or column is averaged below.
        const int fullPairs = hasBottom ? sourceWidth / 2 : 0;
        for (int x = 0; x < fullPairs; ++x) {
            const quint32 a = top[2 * x], b = top[2 * x + 1], c = bottom[2 * x], d = bottom[2 * x + 1];
            const quint32 redBlue = (a & 0xff00ff) + (b & 0xff00ff) + (c & 0xff00ff) + (d & 0xff00ff) + 0x020002;
            const quint32 green = (a & 0xff00) + (b & 0xff00) + (c & 0xff00) + (d & 0xff00) + 0x0200;
            const quint32 avg = ((redBlue >> 2) & 0xff00ff) | ((green >> 2) & 0xff00);
            out[x] = avg | 0xff000000u;
        }
        // Blocks cut off by the picture's edge average only the pixels that exist.
        for (int x = fullPairs; x < width; ++x) {
            unsigned red = 0, green = 0, blue = 0, n = 0;
            for (int dy = 0; dy < (hasBottom ? 2 : 1); ++dy) {
                const quint32 *row = dy ? bottom : top;
                for (int dx = 0; dx < 2 && 2 * x + dx < sourceWidth; ++dx) {
                    red += qRed(row[2 * x + dx]);
                    green += qGreen(row[2 * x + dx]);
                    blue += qBlue(row[2 * x + dx]);
                    ++n;
                }
            }
            out[x] = qRgb((red + n / 2) / n, (green + n / 2) / n, (blue + n / 2) / n);
        }
    }
}

} // namespace

QImage halve(const QImage &source)
{
    QImage target = PictureMemory::newPicture((source.width() + 1) / 2, (source.height() + 1) / 2);
    if (target.isNull())
        return target;
    const int rows = target.height();
    if (qint64(rows) * target.width() < 1 << 18) {
        halveRows(source, target, 0, rows);
        return target;
    }
    // Large pictures: both cores take half the rows each.
    onBothCores([&] { halveRows(source, target, rows / 2, rows); }, [&] { halveRows(source, target, 0, rows / 2); });
    return target;
}

namespace {

void shrinkRows(const QImage &source, QImage &target, int factor, int firstRow, int lastRow)
{
    const int width = target.width();
    std::vector<quint32> sums(size_t(width) * 3);
    std::vector<quint32> counts(static_cast<size_t>(width));
    for (int y = firstRow; y < lastRow; ++y) {
        std::fill(sums.begin(), sums.end(), 0);
        std::fill(counts.begin(), counts.end(), 0);
        const int lastSourceRow = std::min(source.height(), (y + 1) * factor);
        for (int sy = y * factor; sy < lastSourceRow; ++sy) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(sy));
            for (int x = 0, sx = 0; x < width; ++x) {
                quint32 red = 0, green = 0, blue = 0;
                const int end = std::min(source.width(), sx + factor);
                counts[x] += quint32(end - sx);
                for (; sx < end; ++sx) {
                    red += qRed(in[sx]);
                    green += qGreen(in[sx]);
                    blue += qBlue(in[sx]);
                }
                sums[3 * x] += red;
                sums[3 * x + 1] += green;
                sums[3 * x + 2] += blue;
            }
        }
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const quint32 n = counts[x];
            out[x] = qRgb(int((sums[3 * x] + n / 2) / n), int((sums[3 * x + 1] + n / 2) / n),
                          int((sums[3 * x + 2] + n / 2) / n));
        }
    }
}

} // namespace

QImage shrinkBy(const QImage &source, int factor)
{
    if (factor <= 1)
        return source;
    QImage target((source.width() + factor - 1) / factor, (source.height() + factor - 1) / factor,
                  QImage::Format_RGB32);
    if (target.isNull())
        return target;
    const int rows = target.height();
    if (qint64(source.width()) * source.height() < 1 << 20) {
        shrinkRows(source, target, factor, 0, rows);
        return target;
    }
    onBothCores([&] { shrinkRows(source, target, factor, rows / 2, rows); },
                [&] { shrinkRows(source, target, factor, 0, rows / 2); });
    return target;
}

QImage sampled(const QImage &source, int step, int offset)
{
    QImage target((source.width() + step - 1) / step, (source.height() + step - 1) / step, QImage::Format_RGB32);
    for (int y = 0; y < target.height(); ++y) {
        const auto *from =
            reinterpret_cast<const QRgb *>(source.constScanLine(std::min(y * step + offset, source.height() - 1)));
        auto *to = reinterpret_cast<QRgb *>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x)
            to[x] = from[std::min(x * step + offset, source.width() - 1)];
    }
    return target;
}

} // namespace BoxResample
