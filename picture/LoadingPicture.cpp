#include "picture/LoadingPicture.h"

#include "picture/BoxResample.h"
#include "picture/ZoomedPicture.h"

#include <utility>

void LoadingPicture::setReduced(QImage reduced)
{
    if (m_reduced.isNull() || reduced.width() > m_reduced.width())
        m_reduced = std::move(reduced);
}

int LoadingPicture::reductionFor(int percent)
{
    // The smallest decode that still has a pixel for every view pixel; above
    // 50 % only the whole has, and half the size is the closest stand-in.
    for (const int denominator : {8, 4, 2})
        if (100 / denominator >= percent)
            return denominator;
    return 2;
}

int LoadingPicture::reductionHeld() const
{
    return m_reduced.isNull() ? 0 : std::max(1, m_size.width() / std::max(1, m_reduced.width()));
}

int LoadingPicture::reductionWanted(int percent, QPoint scroll, QSize viewSize) const
{
    if (percent >= 100) {
        const QRectF seen = ZoomedPicture::pictureArea(QRect(QPoint(0, 0), viewSize), percent, scroll)
                                .intersected(QRectF(QPointF(0, 0), QSizeF(m_size)));
        if (QRectF(QPointF(0, 0), QSizeF(m_topLeft.size())).contains(seen))
            return 0;
    }
    const int wanted = reductionFor(percent);
    const int held = reductionHeld();
    return held != 0 && held <= wanted ? 0 : wanted;
}

int LoadingPicture::reductionToAsk(int percent, QPoint scroll, QSize viewSize)
{
    const int wanted = reductionWanted(percent, scroll, viewSize);
    if (wanted == 0 || (m_asked != 0 && m_asked <= wanted))
        return 0;
    m_asked = wanted;
    return wanted;
}

namespace {

// Draws what source holds: the picture's top left up to extent, at
// 1 / reduction of its size, as the complete picture's view shows that
// part; the rest of view stays as it is.
void drawPart(QImage &view, const QImage &source, int reduction, QSize extent, int percent, QPoint scroll)
{
    const QSize zoomed = ZoomedPicture::zoomedSize(extent, percent).value_or(QSize());
    const QRect covered = QRect(-scroll, zoomed).intersected(view.rect());
    if (covered.isEmpty())
        return;
    const qint64 den = qint64(percent) * reduction;
    const auto xs = BoxResample::spans(scroll.x() + covered.left(), covered.width(), 100, den, source.width());
    const auto ys = BoxResample::spans(scroll.y() + covered.top(), covered.height(), 100, den, source.height());
    BoxResample::resample(source, xs, ys, view, covered.left(), covered.top(), ZoomedPicture::ViewGrey);
}

} // namespace

void LoadingPicture::render(int percent, QPoint scroll, QImage &view) const
{
    view.fill(ZoomedPicture::ViewGrey);
    if (!m_reduced.isNull())
        drawPart(view, m_reduced, reductionHeld(), m_size, percent, scroll);
    // From 100 % up the top left is sharper than the reduced whole, and at
    // 100 % it gives the very pixels the complete picture gives.
    if (m_reduced.isNull() || percent >= 100)
        drawPart(view, m_topLeft, 1, m_topLeft.size(), percent, scroll);
}
