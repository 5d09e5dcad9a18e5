#include "picture/ColourProfile.h"

#include "picture/BothCores.h"

#include <lcms2.h>

#include <array>
#include <memory>

namespace ColourProfile {

namespace {

struct ProfileCloser {
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct TransformDeleter {
    void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

// Damaged profiles are the file's fault, not the program's: lcms2 says nothing.
void quiet(cmsContext, cmsUInt32Number, const char *) {}

// The rows from first up to end through transform, in place; the fourth
// byte stays.
void convertRows(void *transform, QImage &picture, int first, int end)
{
    for (int y = first; y < end; ++y) {
        uchar *row = picture.scanLine(y);
        cmsDoTransform(transform, row, row, cmsUInt32Number(picture.width()));
    }
}

} // namespace

bool toSrgb(QImage &picture, const QByteArray &icc)
{
    if (icc.isEmpty() || picture.isNull() || picture.format() != QImage::Format_RGB32)
        return false;
    // Both cores write into the one picture: its rows are made its own once, here.
    picture.detach();
    cmsSetLogErrorHandler(quiet);
    const Profile source(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    const Profile srgb(cmsCreate_sRGBProfile());
    if (!source || !srgb)
        return false;
    const cmsColorSpaceSignature space = cmsGetColorSpace(source.get());
    if (space == cmsSigGrayData) {
        // A grey picture's channels are equal: its 256 greys are looked up.
        const Transform transform(cmsCreateTransform(source.get(), TYPE_GRAY_8, srgb.get(), TYPE_BGRA_8,
                                                     INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
        if (!transform)
            return false;
        std::array<cmsUInt8Number, 256> greys;
        for (int g = 0; g < 256; ++g)
            greys[size_t(g)] = cmsUInt8Number(g);
        std::array<QRgb, 256> colours{};
        cmsDoTransform(transform.get(), greys.data(), colours.data(), 256);
        const auto lookUp = [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    row[x] = (row[x] & 0xff000000u) | (colours[size_t(qGreen(row[x]))] & 0x00ffffffu);
            }
        };
        const int half = picture.height() / 2;
        onBothCores([&] { lookUp(0, half); }, [&] { lookUp(half, picture.height()); });
        return true;
    }
    if (space != cmsSigRgbData)
        return false;
    // Without lcms2's cache, one transform serves both cores at once.
    const Transform transform(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                                 cmsFLAGS_NOCACHE | cmsFLAGS_COPY_ALPHA));
    if (!transform)
        return false;
    const int half = picture.height() / 2;
    onBothCores([&] { convertRows(transform.get(), picture, 0, half); },
                [&] { convertRows(transform.get(), picture, half, picture.height()); });
    return true;
}

} // namespace ColourProfile
