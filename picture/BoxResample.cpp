#include "picture/BoxResample.h"

#include "assets/Surface.h"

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

} // namespace

void resample(const QImage &source, const std::vector<Span> &xs, const std::vector<Span> &ys,
              QImage &target, int left, int top, QRgb outside)
{
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const QRgb outsidePixel = outside | 0xff000000u;
    const bool copyOnly = allSingle(xs) && allSingle(ys);
    std::vector<quint64> sums(copyOnly ? 0 : xs.size() * 3);

    for (size_t j = 0; j < ys.size(); ++j) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(top + int(j))) + left;
        const Span ySpan = ys[j];
        if (ySpan.begin >= sourceHeight) {
            std::fill(out, out + xs.size(), outsidePixel);
            continue;
        }
        if (copyOnly) {
            const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(ySpan.begin));
            for (size_t i = 0; i < xs.size(); ++i)
                out[i] = xs[i].begin >= sourceWidth ? outsidePixel : (row[xs[i].begin] | 0xff000000u);
            continue;
        }
        // Weighted sums of the covered rows, each row first summed across.
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = ySpan.begin; y < ySpan.end; ++y) {
            const quint64 rowWeight = quint64(ySpan.weight(y));
            const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            for (size_t i = 0; i < xs.size(); ++i) {
                const Span xSpan = xs[i];
                if (xSpan.begin >= sourceWidth)
                    continue;
                quint64 red = 0, green = 0, blue = 0;
                for (int x = xSpan.begin; x < xSpan.end; ++x) {
                    const quint64 w = quint64(xSpan.weight(x));
                    const QRgb p = row[x];
                    red += w * qRed(p);
                    green += w * qGreen(p);
                    blue += w * qBlue(p);
                }
                sums[3 * i] += rowWeight * red;
                sums[3 * i + 1] += rowWeight * green;
                sums[3 * i + 2] += rowWeight * blue;
            }
        }
        for (size_t i = 0; i < xs.size(); ++i) {
            if (xs[i].begin >= sourceWidth) {
                out[i] = outsidePixel;
                continue;
            }
            const quint64 n = quint64(xs[i].total) * quint64(ySpan.total);
            out[i] = qRgb(int((sums[3 * i] + n / 2) / n), int((sums[3 * i + 1] + n / 2) / n),
                          int((sums[3 * i + 2] + n / 2) / n));
        }
    }
}

QImage stretch(const QImage &source, int width, int height)
{
    QImage target = Surface::make(width, height);
    resample(source, spans(0, width, source.width(), width, source.width()),
             spans(0, height, source.height(), height, source.height()), target, 0, 0,
             qRgb(0, 0, 0));
    return target;
}

} // namespace BoxResample
