#include "stamp/BatchStamp.h"

#include "picture/AreaResample.h"
#include "picture/FaceDetector.h"
#include "picture/PictureLoader.h"
#include "picture/SelectionCopy.h"
#include "picture/StampFraming.h"
#include "stamp/SharpStamp.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

namespace BatchStamp {

using SelectionCopy::WorkingHeight;
using SelectionCopy::WorkingWidth;

double keptScale(QSizeF frameSize, bool turned, const Sheets &sheets)
{
    if (frameSize.isEmpty())
        return 1.0;
    // The rendition's multiple of the working picture each sheet asks for, as SharpStamp::scale reckons it.
    double wanted = 0.0;
    for (const QSizeF inches : sheets.boxInches)
        wanted = std::max({wanted, inches.width() * SharpStamp::MaxPixelsPerInch / WorkingWidth,
                           inches.height() * SharpStamp::MaxPixelsPerInch / WorkingHeight});
    const QSizeF upright = turned ? frameSize.transposed() : frameSize;
    const double needed = std::max(WorkingWidth * wanted / upright.width(), WorkingHeight * wanted / upright.height());
    return std::min(1.0, needed);
}

Made make(const QString &path, bool turned, const Sheets &sheets, const std::atomic_bool *cancelled)
{
    Made made;
    const QSize shape = turned ? QSize(WorkingHeight, WorkingWidth) : QSize(WorkingWidth, WorkingHeight);
    // The file as it was when the load began, like an opened photo's.
    std::optional<PhotoIdentity> identity = PhotoIdentity::of(path, QSize());
    // The frame's size follows from the photo's size alone (the faces only
    // place it), so the reduction is known before anything is decoded: the
    // coarsest the JPEG decoder makes that still holds the kept part's pixels.
    const auto scaleFor = [&](QSize upright) {
        return keptScale(QSizeF(StampFraming::frameFor(upright, shape, {}).size()), turned, sheets);
    };
    const auto denominatorFor = [&](QSize upright) {
        const double scale = scaleFor(upright);
        for (const int denominator : {8, 4, 2})
            if (1.0 / denominator >= scale)
                return denominator;
        return 1;
    };
    PictureLoader::Result loaded = PictureLoader::loadReduced(path, denominatorFor, cancelled);
    if ((cancelled && cancelled->load()) || loaded.status == PictureLoader::Result::Cancelled)
        return made;
    if (loaded.status != PictureLoader::Result::Loaded) {
        made.problem = loaded.errorString;
        return made;
    }
    const QImage photo = std::move(loaded.image);
    const QSize whole = loaded.promisedSize;
    const double scale = scaleFor(whole);
    const double decodedScale = double(photo.width()) / whole.width();

    const QList<QRect> faces = FaceDetector::facesIn(photo);
    if (cancelled && cancelled->load())
        return made;
    const QRect frame = StampFraming::frameFor(photo.size(), shape, faces);
    const StampRecipe framed{QRectF(frame), turned, {}};
    const QRect part = SharpStamp::printedPart(framed, sheets.boxShapes, photo.size());
    if (part.isEmpty()) {
        made.problem = QCoreApplication::translate("BatchStamp", "De foto heeft geen beeld.");
        return made;
    }
    // Reduced to the kept scale: the sheets print from no more pixels than that.
    const double reduce = std::min(1.0, scale / decodedScale);
    const QSize keptSize(std::max(1, int(std::lround(part.width() * reduce))),
                         std::max(1, int(std::lround(part.height() * reduce))));
    const QImage kept = keptSize == part.size()
                            ? photo.copy(part)
                            : AreaResample::average(photo, QRectF(part), keptSize, qRgb(128, 128, 128));
    const double across = double(keptSize.width()) / part.width();
    const double down = double(keptSize.height()) / part.height();

    KeptStamp stamp;
    stamp.recipe = StampRecipe{QRectF((frame.x() - part.x()) * across, (frame.y() - part.y()) * down,
                                      frame.width() * across, frame.height() * down),
                               turned,
                               {}};
    stamp.picture = SharpStamp::render(kept, *stamp.recipe, 1.0);
    stamp.photo = kept;
    stamp.photoScale = decodedScale * across;
    stamp.photoOrigin = QPoint(int(std::lround(part.x() * across)), int(std::lround(part.y() * down)));
    if (identity) {
        identity->pixels = whole;
        stamp.identity = std::move(identity);
    }
    made.stamp = std::move(stamp);
    return made;
}

} // namespace BatchStamp
