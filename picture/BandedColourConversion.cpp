#include "picture/BandedColourConversion.h"

#include "picture/BothCores.h"
#include "picture/PictureMemory.h"

#include <algorithm>

namespace {

// Rows converted at a time: small enough that a load called off waits for
// hardly anything, large enough that handing them out costs nothing.
constexpr int BandRows = 32;

} // namespace

BandedColourConversion::BandedColourConversion(const DecodeProgress &shown) : m_shown(shown), m_progress(shown)
{
    m_progress.profile = [this](const QByteArray &icc) { m_conversion = ColourProfile::Conversion::of(icc); };
    // Even where nothing is shown on the way, the rows convert as they come.
    m_progress.rows = [this](const QImage &picture, int rows) { rowsDone(picture, rows); };
    if (m_shown.coarse)
        m_progress.coarse = [this](QImage coarse, QSize pictureSize) {
            if (m_conversion)
                m_conversion->convert(coarse);
            m_shown.coarse(std::move(coarse), pictureSize);
        };
    if (m_shown.refined)
        m_progress.refined = [this](const QImage &picture) {
            // The decoder writes every row again after this, in its final pass.
            if (m_conversion) {
                QImage inPlace(const_cast<uchar *>(picture.constBits()), picture.width(), picture.height(),
                               picture.bytesPerLine(), picture.format());
                m_conversion->convert(inPlace);
            }
            m_shown.refined(picture);
        };
}

BandedColourConversion::~BandedColourConversion()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_helper.joinable())
        m_helper.join();
}

void BandedColourConversion::startHelper(const QImage &picture)
{
    m_bits = const_cast<uchar *>(picture.constBits());
    m_stride = picture.bytesPerLine();
    m_width = picture.width();
    m_held = PictureMemory::hold(picture);
    // A small picture, whose memory cannot be held past its decoder's end,
    // is converted on the decoder's thread; it takes little time.
    if (m_held)
        m_helper = std::thread([this] { helperRuns(); });
}

void BandedColourConversion::rowsDone(const QImage &picture, int rows)
{
    if (!m_conversion) {
        if (m_shown.rows)
            m_shown.rows(picture, rows);
        return;
    }
    if (!m_bits)
        startHelper(picture);
    int finished = 0;
    if (m_helper.joinable()) {
        {
            const std::lock_guard lock(m_lock);
            m_decoded = rows;
            finished = m_finished;
        }
        m_changed.notify_all();
    } else {
        for (int first = 0, count = 0; claim(rows, first, count);) {
            m_conversion->convertRows(m_bits + first * m_stride, m_stride, m_width, count);
            const std::lock_guard lock(m_lock);
            --m_working;
        }
        finished = rows;
    }
    if (finished > m_shownRows && m_shown.rows) {
        m_shownRows = finished;
        m_shown.rows(picture, finished);
    }
}

bool BandedColourConversion::claim(int limit, int &first, int &count)
{
    const std::lock_guard lock(m_lock);
    if (m_stop || m_claimed >= limit)
        return false;
    first = m_claimed;
    count = std::min(BandRows, limit - first);
    m_claimed += count;
    ++m_working;
    return true;
}

void BandedColourConversion::helperRuns()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_claimed < m_decoded; });
        if (m_stop)
            return;
        const int first = m_claimed;
        const int count = std::min(BandRows, m_decoded - first);
        m_claimed += count;
        ++m_working;
        lock.unlock();
        m_conversion->convertRows(m_bits + first * m_stride, m_stride, m_width, count);
        lock.lock();
        --m_working;
        m_finished = std::max(m_finished, first + count);
        m_changed.notify_all();
    }
}

void BandedColourConversion::finish(QImage &picture, const QByteArray &icc)
{
    if (!m_conversion)
        m_conversion = ColourProfile::Conversion::of(icc);
    if (!m_conversion || picture.isNull())
        return;
    if (picture.constBits() != m_bits) {
        // No rows were shown on the way: the whole at once.
        m_conversion->convert(picture);
        return;
    }
    const int height = picture.height();
    if (m_helper.joinable()) {
        // The rows left are shared out between the helper and this thread.
        {
            const std::lock_guard lock(m_lock);
            m_decoded = height;
        }
        m_changed.notify_all();
        for (int first = 0, count = 0; claim(height, first, count);) {
            m_conversion->convertRows(m_bits + first * m_stride, m_stride, m_width, count);
            const std::lock_guard lock(m_lock);
            --m_working;
        }
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this] { return m_working == 0; });
        return;
    }
    const int first = m_claimed, half = first + (height - first) / 2;
    m_claimed = height;
    onBothCores([&] { m_conversion->convertRows(m_bits + half * m_stride, m_stride, m_width, height - half); },
                [&] { m_conversion->convertRows(m_bits + first * m_stride, m_stride, m_width, half - first); });
}
