/*
 * Draws a scrolled, zoomed part of a picture into a view from a list of copies, the full picture
 * first and each next one half the size. Drawing picks the smallest copy that still has enough
 * detail and resamples it; outside the picture the view is grey. The halved copies can be made
 * here or handed in later, and can be dropped to save memory. render remembers what it last drew,
 * so a small scroll moves the old pixels and draws only the new edges; replacing the picture
 * clears that memory.
 */
#include "picture/ZoomedPicture.h"

#include "picture/BoxResample.h"
#include "platform/Surface.h"

#include <QThreadPool>

#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Halved copies down to 1/8 cover the smallest zoom, 10 %, with at most
// 2 x 2 source pixels per view pixel.
constexpr int HalvedLevels = 3;

// Giving a big picture's memory back to the system takes longer than a
// frame: old pictures go on a thread of their own, not one of the shared
// pool, whose threads the view's drawing waits for.
void releaseLater(ZoomedPicture::Levels old)
{
    static QThreadPool releaser;
    releaser.setMaxThreadCount(1);
    // The task owns the old copies, so their last reference here is dropped on the releaser's
    // thread. It has to be mutable, since a lambda's captures are otherwise const.
    if (!old.empty())
        releaser.start([old = std::move(old)]() mutable { old.clear(); });
}

} // namespace

ZoomedPicture::Levels ZoomedPicture::prepareLevels(QImage picture)
{
    Levels levels;
    if (picture.isNull())
        return levels;
    // The halves are made before the picture is moved into the list, as the move leaves it empty.
    Levels halved = halvedLevels(picture);
    levels.push_back(std::move(picture));
    std::move(halved.begin(), halved.end(), std::back_inserter(levels));
    return levels;
}

ZoomedPicture::Levels ZoomedPicture::halvedLevels(const QImage &picture, const std::atomic_bool *cancelled)
{
    Levels halved;
    // previous points into this vector, so the room is reserved up front; a push_back that moved
    // the elements would leave it dangling.
    halved.reserve(HalvedLevels);
    const QImage *previous = &picture;
    for (int level = 1; level <= HalvedLevels && !previous->isNull(); ++level) {
        // A picture of 1 x 1 cannot be halved further, but one of 1 x 8 still can.
        if ((previous->width() < 2 && previous->height() < 2) || (cancelled && cancelled->load()))
            break;
        QImage next = BoxResample::halve(*previous);
        if (next.isNull())
            break; // the view falls back to the larger copies
        halved.push_back(std::move(next));
        previous = &halved.back();
    }
    // A cancelled call gives no copies at all rather than the few it had finished.
    if (cancelled && cancelled->load())
        halved.clear();
    return halved;
}

void ZoomedPicture::setLevels(Levels levels)
{
    // The new levels are in place before the old ones are sent off to be released.
    releaseLater(std::exchange(m_levels, std::move(levels)));
    m_halvedTried = false;
    m_shown.reset();
}

void ZoomedPicture::dropHalvedLevels()
{
    if (m_levels.size() <= 1)
        return;
    Levels halved;
    std::move(m_levels.begin() + 1, m_levels.end(), std::back_inserter(halved));
    m_levels.resize(1);
    // Lets ensureHalvedLevels make the copies again when they are next wanted.
    m_halvedTried = false;
    releaseLater(std::move(halved));
}

void ZoomedPicture::addHalvedLevels(const QImage &of, Levels halved)
{
    // Copies made from another picture, or arriving when there are some already, are dropped. The
    // cache key tells whether of is still the picture shown.
    if (m_levels.size() != 1 || m_levels.front().cacheKey() != of.cacheKey())
        return;
    std::move(halved.begin(), halved.end(), std::back_inserter(m_levels));
    // Set even when halved is empty, so that a failed attempt is not repeated at every call.
    m_halvedTried = true;
    m_shown.reset(); // below 100 % the view is drawn afresh from the new copies
}

double ZoomedPicture::zoomedExtent(int size, int percent)
{
    return size / (100.0 / percent);
}

std::optional<QSize> ZoomedPicture::zoomedSize(QSize size, int percent)
{
    // Halves go to the even number in the default rounding mode: 5 pixels at 50 % are 2.5 and
    // become 2.
    const double width = std::nearbyint(zoomedExtent(size.width(), percent));
    const double height = std::nearbyint(zoomedExtent(size.height(), percent));
    // Tested while still a double, as casting a value beyond int's range is undefined.
    if (width > INT_MAX || height > INT_MAX)
        return std::nullopt;
    return QSize(std::max(1, int(width)), std::max(1, int(height)));
}

int ZoomedPicture::fittingPercent(QSize size, QSize view)
{
    if (size.isEmpty())
        return 100;
    // The estimate from the proportions, then down past rounding until it fits.
    const double scale = std::min(double(view.width()) / size.width(), double(view.height()) / size.height());
    // For 1000 x 800 in a view of 500 x 300 the scale is 0.375 and the estimate 38; that gives a
    // height of 304, so the loop goes down to 37, with 370 x 296. The cap keeps the cast within
    // int.
    int percent = int(std::min(scale * 100.0 + 1.0, double(INT_MAX / 2)));
    const auto fits = [&](int p) {
        const std::optional<QSize> zoomed = zoomedSize(size, p);
        return zoomed && zoomed->width() <= view.width() && zoomed->height() <= view.height();
    };
    while (percent > 1 && !fits(percent))
        --percent;
    // The result is at least 1 %, even when the picture does not fit at that size.
    return std::max(1, percent);
}

QRectF ZoomedPicture::pictureArea(QRect viewArea, int percent, QPoint scroll)
{
    // View pixel v shows the picture's [v * 100 / percent, (v + 1) * 100 / percent).
    const double perViewPixel = 100.0 / percent;
    return QRectF((scroll.x() + viewArea.x()) * perViewPixel, (scroll.y() + viewArea.y()) * perViewPixel,
                  viewArea.width() * perViewPixel, viewArea.height() * perViewPixel);
}

void ZoomedPicture::ensureHalvedLevels()
{
    if (m_levels.size() == 1 && !m_halvedTried)
        addHalvedLevels(m_levels.front(), halvedLevels(m_levels.front()));
}

void ZoomedPicture::renderArea(int percent, QPoint scroll, QImage &view, QRect area) const
{
    const QSize zoomed = zoomedSize(m_levels.front().size(), percent).value_or(QSize());
    int level = 0;
    // Takes the smallest copy that is still at least as large as the zoomed picture: at 30 %, the
    // half (50 %) serves but the quarter (25 %) does not.
    while (level + 1 < int(m_levels.size()) && (100 >> (level + 1)) >= percent)
        ++level;
    const QImage &source = m_levels[level];
    // The zoom relative to the chosen copy: 30 % on the half is 60, so a view pixel spans 100 / 60
    // of its pixels.
    const qint64 den = qint64(percent) << level;

    // Beyond the zoomed picture the view shows its grey background.
    const QRect covered = QRect(-scroll, zoomed).intersected(area);
    if (covered != area) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(view.scanLine(y));
            std::fill(line + area.left(), line + area.left() + area.width(), ViewGrey);
        }
    }
    if (covered.isEmpty())
        return;
    const auto xs = BoxResample::spans(scroll.x() + covered.left(), covered.width(), 100, den, source.width());
    const auto ys = BoxResample::spans(scroll.y() + covered.top(), covered.height(), 100, den, source.height());
    BoxResample::resample(source, xs, ys, view, covered.left(), covered.top(), ViewGrey);
}

// Makes a separate image and leaves m_shown alone, so it does not disturb the scrolling done by
// render.
QImage ZoomedPicture::view(int percent, QPoint scroll, QSize size) const
{
    QImage view = Surface::make(size.width(), size.height(), QColor(ViewGrey));
    if (!m_levels.empty())
        renderArea(percent, scroll, view, view.rect());
    return view;
}

// view must still hold what the previous call drew, because a small step reuses its pixels.
void ZoomedPicture::render(int percent, QPoint scroll, QImage &view)
{
    if (m_levels.empty()) {
        view.fill(ViewGrey);
        m_shown.reset();
        return;
    }
    // After a change of zoom or view size nothing can be kept; a step as large as the view then
    // leads to a full redraw.
    const QPoint step = m_shown && m_shown->percent == percent && m_shown->size == view.size()
                            ? scroll - m_shown->scroll
                            : QPoint(view.width(), view.height());
    m_shown = Shown{percent, scroll, view.size()};
    const int width = view.width(), height = view.height();
    if (std::abs(step.x()) >= width || std::abs(step.y()) >= height) {
        renderArea(percent, scroll, view, view.rect());
        return;
    }
    if (step.isNull())
        return;
    // A view pixel shows the same zoomed pixel wherever the view stands: keep
    // what stays in sight, moved by the step, and draw only what comes into it.
    const int kept = width - std::abs(step.x());
    const auto moveRow = [&](int y) {
        const int from = y + step.y();
        if (from < 0 || from >= height)
            return;
        const auto *sourceLine = reinterpret_cast<const QRgb *>(view.constScanLine(from));
        auto *line = reinterpret_cast<QRgb *>(view.scanLine(y));
        // On a purely sideways scroll source and target overlap within one row, which memmove
        // allows and memcpy does not.
        std::memmove(line + std::max(0, -step.x()), sourceLine + std::max(0, step.x()), size_t(kept) * sizeof(QRgb));
    };
    // Each row is taken from y + step.y(), so the rows are walked in the order that reads a row
    // before it is overwritten: from the top when scrolling down, from the bottom when scrolling
    // up.
    if (step.y() >= 0)
        for (int y = 0; y < height; ++y)
            moveRow(y);
    else
        for (int y = height - 1; y >= 0; --y)
            moveRow(y);
    if (step.x() > 0)
        renderArea(percent, scroll, view, QRect(kept, 0, step.x(), height));
    else if (step.x() < 0)
        renderArea(percent, scroll, view, QRect(0, 0, -step.x(), height));
    // On a diagonal scroll this strip spans the full width, so the corner it shares with the
    // upright strip is drawn twice, with the same pixels.
    if (step.y() > 0)
        renderArea(percent, scroll, view, QRect(0, height - step.y(), width, step.y()));
    else if (step.y() < 0)
        renderArea(percent, scroll, view, QRect(0, 0, width, -step.y()));
}
