#include "picture/LoadingPicture.h"

#include "picture/AreaResample.h"
#include "picture/BoxResample.h"
#include "picture/ZoomedPicture.h"

#include <QPainter>

#include <cmath>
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

int LoadingPicture::reductionWanted(int percent) const
{
    if (percent >= 100)
        return 0;
    const int wanted = reductionFor(percent);
    const int held = reductionHeld();
    return held != 0 && held <= wanted ? 0 : wanted;
}

namespace {

// Draws the part of view that shows what source holds; source stands for the
// area covers of the picture, in the picture's own pixels.
void drawCovered(QImage &view, const QImage &source, QRectF covers, int percent, QPoint scroll)
{
    const QRectF area = ZoomedPicture::pictureArea(view.rect(), percent, scroll);
    const QRectF in = area.intersected(covers);
    if (in.isEmpty())
        return;
    // Only view pixels wholly on what source holds, so that its edge does not
    // blend into the grey beyond it.
    const double perPicturePixel = percent / 100.0;
    constexpr double Rounding = 1e-6;
    const auto inner = [&](double from, double to, int limit) {
        const int first = std::max(0, int(std::ceil(from * perPicturePixel - Rounding)));
        const int last = std::min(limit, int(std::floor(to * perPicturePixel + Rounding)));
        return std::pair(first, last);
    };
    const auto [left, right] = inner(in.left() - area.left(), in.right() - area.left(), view.width());
    const auto [top, bottom] = inner(in.top() - area.top(), in.bottom() - area.top(), view.height());
    if (right <= left || bottom <= top)
        return;
    const QRect target(left, top, right - left, bottom - top);
    QPainter painter(&view);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (percent == 100 && source.size() == covers.size().toSize()) {
        // One picture pixel to a view pixel: the pixels themselves.
        painter.drawImage(target.topLeft(), source, target.translated(scroll - covers.topLeft().toPoint()));
        return;
    }
    const QRectF shown = ZoomedPicture::pictureArea(target, percent, scroll).translated(-covers.topLeft());
    const double scaleX = source.width() / covers.width(), scaleY = source.height() / covers.height();
    const QRectF fromSource(shown.left() * scaleX, shown.top() * scaleY, shown.width() * scaleX,
                            shown.height() * scaleY);
    painter.drawImage(target.topLeft(),
                      AreaResample::average(source, fromSource, target.size(), ZoomedPicture::ViewGrey));
}

} // namespace

void LoadingPicture::render(int percent, QPoint scroll, QImage &view) const
{
    view.fill(ZoomedPicture::ViewGrey);
    if (!m_reduced.isNull()) {
        // The reduced whole is drawn as the halved copy of its size would be.
        const QSize zoomed = ZoomedPicture::zoomedSize(m_size, percent).value_or(QSize());
        const QRect covered = QRect(-scroll, zoomed).intersected(view.rect());
        if (!covered.isEmpty()) {
            const qint64 den = qint64(percent) * reductionHeld();
            const auto xs =
                BoxResample::spans(scroll.x() + covered.left(), covered.width(), 100, den, m_reduced.width());
            const auto ys =
                BoxResample::spans(scroll.y() + covered.top(), covered.height(), 100, den, m_reduced.height());
            BoxResample::resample(m_reduced, xs, ys, view, covered.left(), covered.top(), ZoomedPicture::ViewGrey);
        }
    }
    // From 100 % up the top left is sharper than the reduced whole, and at
    // 100 % it gives the very pixels the complete picture gives.
    if (m_reduced.isNull() || percent >= 100)
        drawCovered(view, m_topLeft, QRectF(m_topLeft.rect()), percent, scroll);
}
