#include "picture/BoxResample.h"

#include "assets/Surface.h"

namespace BoxResample {

std::vector<Span> spans(qint64 first, int count, qint64 num, qint64 den, int sourceSize)
{
    std::vector<Span> result;
    result.reserve(count);
    for (qint64 d = first; d < first + count; ++d) {
        qint64 begin = d * num / den;
        qint64 end = (d + 1) * num / den;
        if (end <= begin)
            end = begin + 1;
        if (begin >= sourceSize || d < 0) {
            result.push_back({sourceSize, sourceSize});
            continue;
        }
        result.push_back({int(begin), int(std::min<qint64>(end, sourceSize))});
    }
    return result;
}

void resample(const QImage &source, const std::vector<Span> &xs, const std::vector<Span> &ys,
              QImage &target, int left, int top, QRgb outside)
{
    const int sourceWidth = source.width();
    const int sourceHeight = source.height();
    const qsizetype stride = source.bytesPerLine() / 4;
    const auto *bits = reinterpret_cast<const QRgb *>(source.constBits());

    for (size_t j = 0; j < ys.size(); ++j) {
        auto *out = reinterpret_cast<QRgb *>(target.scanLine(top + int(j))) + left;
        const Span ySpan = ys[j];
        if (ySpan.begin >= sourceHeight) {
            std::fill(out, out + xs.size(), outside | 0xff000000u);
            continue;
        }
        const int rows = ySpan.end - ySpan.begin;
        for (size_t i = 0; i < xs.size(); ++i) {
            const Span xSpan = xs[i];
            if (xSpan.begin >= sourceWidth) {
                out[i] = outside | 0xff000000u;
                continue;
            }
            const int columns = xSpan.end - xSpan.begin;
            const QRgb *row = bits + ySpan.begin * stride + xSpan.begin;
            if (rows == 1 && columns == 1) {
                out[i] = *row | 0xff000000u;
                continue;
            }
            unsigned red = 0, green = 0, blue = 0;
            for (int y = 0; y < rows; ++y, row += stride) {
                for (int x = 0; x < columns; ++x) {
                    const QRgb p = row[x];
                    red += qRed(p);
                    green += qGreen(p);
                    blue += qBlue(p);
                }
            }
            const unsigned n = unsigned(rows * columns);
            out[i] = qRgb((red + n / 2) / n, (green + n / 2) / n, (blue + n / 2) / n);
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
