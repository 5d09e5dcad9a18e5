#include "picture/TurnedRows.h"

#include <cstring>

TurnedRows::TurnedRows(QImage &upright, QSize stored, QImageIOHandler::Transformations turn)
    : m_upright(upright), m_stored(stored), m_mirror(turn & QImageIOHandler::TransformationMirror),
      m_flip(turn & QImageIOHandler::TransformationFlip), m_rotate(turn & QImageIOHandler::TransformationRotate90)
{}

QSize TurnedRows::uprightSize(QSize stored, QImageIOHandler::Transformations turn)
{
    return turn & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
}

void TurnedRows::put(const uchar *band, qsizetype bytesPerLine, int first, int count)
{
    // The turn is a mirror and a flip, then a quarter turn clockwise: stored
    // (x, y) goes to (x', y'), mirrored and flipped, and a quarter turn takes
    // that to (height - 1 - y', x').
    const int width = m_stored.width(), height = m_stored.height();
    const auto row = [&](int i) { return reinterpret_cast<const QRgb *>(band + i * bytesPerLine); };
    const auto flipped = [&](int y) { return m_flip ? height - 1 - y : y; };
    if (!m_rotate) {
        for (int i = 0; i < count; ++i) {
            const QRgb *from = row(i);
            auto *to = reinterpret_cast<QRgb *>(m_upright.scanLine(flipped(first + i)));
            if (!m_mirror)
                std::memcpy(to, from, size_t(width) * sizeof(QRgb));
            else
                for (int x = 0; x < width; ++x)
                    to[width - 1 - x] = from[x];
        }
        return;
    }
    // Each stored row is a column upright: the band is written across the
    // upright rows, a few neighbouring pixels in each.
    int columns[64];
    for (int i = 0; i < count; ++i)
        columns[i] = height - 1 - flipped(first + i);
    for (int x = 0; x < width; ++x) {
        auto *to = reinterpret_cast<QRgb *>(m_upright.scanLine(m_mirror ? width - 1 - x : x));
        for (int i = 0; i < count; ++i)
            to[columns[i]] = row(i)[x];
    }
}

QImageIOHandler::Transformations TurnedRows::turnOf(int orientation)
{
    switch (orientation) {
    case 2: return QImageIOHandler::TransformationMirror;            // first row on top, from the right
    case 3: return QImageIOHandler::TransformationRotate180;         // at the bottom, from the right
    case 4: return QImageIOHandler::TransformationFlip;              // at the bottom, from the left
    case 5: return QImageIOHandler::TransformationFlipAndRotate90;   // on the left, from the top
    case 6: return QImageIOHandler::TransformationRotate90;          // on the right, from the top
    case 7: return QImageIOHandler::TransformationMirrorAndRotate90; // on the right, from the bottom
    case 8: return QImageIOHandler::TransformationRotate270;         // on the left, from the bottom
    default: return QImageIOHandler::TransformationNone;
    }
}
