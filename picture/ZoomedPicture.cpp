#include "picture/ZoomedPicture.h"

#include "picture/BoxResample.h"

#include <climits>
#include <cmath>
#include "picture/BothCores.h"

namespace {

// Halved copies down to 1/8 cover the smallest zoom, 10 %, with at most
// 2 x 2 source pixels per view pixel.
constexpr int HalvedLevels = 3;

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
        const auto *bottom = hasBottom
            ? reinterpret_cast<const quint32 *>(source.constScanLine(2 * y + 1)) : top;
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

QImage halve(const QImage &source)
{
    QImage target((source.width() + 1) / 2, (source.height() + 1) / 2, QImage::Format_RGB32);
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

} // namespace

void ZoomedPicture::setPicture(QImage picture)
{
    m_levels.clear();
    if (picture.isNull())
        return;
    m_levels.push_back(std::move(picture));
    for (int level = 1; level <= HalvedLevels; ++level) {
        const QImage &previous = m_levels.back();
        if (previous.width() < 2 && previous.height() < 2)
            break;
        QImage halved = halve(previous);
        if (halved.isNull())
            break; // the view falls back to the larger copies
        m_levels.push_back(std::move(halved));
    }
}

double ZoomedPicture::zoomedExtent(int size, int percent)
{
    return size / (100.0 / percent);
}

std::optional<QSize> ZoomedPicture::zoomedSize(QSize size, int percent)
{
    const double width = std::nearbyint(zoomedExtent(size.width(), percent));
    const double height = std::nearbyint(zoomedExtent(size.height(), percent));
    if (width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return QSize(std::max(1, int(width)), std::max(1, int(height)));
}

void ZoomedPicture::render(int percent, QPoint scroll, QImage &view) const
{
    if (m_levels.empty()) {
        view.fill(ViewGrey);
        return;
    }
    const QSize zoomed = zoomedSize(m_levels.front().size(), percent).value_or(QSize());
    int level = 0;
    while (level + 1 < int(m_levels.size()) && (100 >> (level + 1)) >= percent)
        ++level;
    const QImage &source = m_levels[level];
    const qint64 den = qint64(percent) << level;

    const int columns = std::clamp(zoomed.width() - scroll.x(), 0, view.width());
    const int rows = std::clamp(zoomed.height() - scroll.y(), 0, view.height());
    const auto xs = BoxResample::spans(scroll.x(), columns, 100, den, source.width());
    const auto ys = BoxResample::spans(scroll.y(), rows, 100, den, source.height());
    BoxResample::resample(source, xs, ys, view, 0, 0, ViewGrey);
    // Beyond the zoomed picture the view shows its grey background.
    if (columns < view.width() || rows < view.height()) {
        for (int y = 0; y < view.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(view.scanLine(y));
            const int from = y < rows ? columns : 0;
            std::fill(line + from, line + view.width(), ViewGrey);
        }
    }
}

qsizetype ZoomedPicture::preparedBytes() const
{
    qsizetype bytes = 0;
    for (size_t i = 1; i < m_levels.size(); ++i)
        bytes += m_levels[i].sizeInBytes();
    return bytes;
}
