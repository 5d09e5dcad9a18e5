/*
 * Turns a picture's pixels into sRGB in place, row by row, by one of three routes. toSrgb opens
 * the embedded profile and picks the route by its colour space: a 256-entry lookup for grey,
 * MatrixShaper for RGB profiles it can reduce to curves and a matrix, and a general lcms2
 * transform for other RGB profiles. Whatever can fail is settled before the first pixel is
 * written, so a false return leaves the pixels as they were. Each route splits the rows at half
 * the height and hands both ranges to onBothCores.
 */
#include "picture/ColourProfile.h"

#include "picture/BothCores.h"

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace ColourProfile {

namespace {

// unique_ptr skips its deleter for a null pointer, so a profile that failed to open needs no
// handling of its own.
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
        // Input and output may be the same row because both sides of the transform use four bytes
        // per pixel.
        cmsDoTransform(transform, row, row, cmsUInt32Number(picture.width()));
    }
}

// A profile of three curves and a matrix (what cameras and editors embed:
// Adobe RGB, ProPhoto, Display P3) to sRGB, which is one too: each channel
// made linear by a table, one matrix from the profile's primaries to sRGB's,
// clipped, and made sRGB again by a table fine enough to be exact to a
// level. The same arithmetic as lcms2's general transform, several times
// faster.
struct MatrixShaper {
    static constexpr int Steps = 16383;
    // Indexed by source channel, then by its 8-bit value; holds linear light.
    std::array<std::array<float, 256>, 3> linear;
    // Rows are the sRGB outputs and columns the source channels, both in the order red, green,
    // blue.
    float matrix[3][3];
    // Steps + 1 entries, so that linear 0 and linear 1 both have one: index i stands for i /
    // Steps.
    std::vector<std::uint8_t> encoded;

    // Builds all tables up front, so convert needs neither profile afterwards. An empty result
    // means the profile does not fit this form, and toSrgb then falls back on the general
    // transform.
    static std::optional<MatrixShaper> of(cmsHPROFILE source, cmsHPROFILE srgb)
    {
        if (!cmsIsMatrixShaper(source) || !cmsIsMatrixShaper(srgb))
            return std::nullopt;
        const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
        const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
        MatrixShaper shaper;
        double from[3][3], to[3][3];
        for (int c = 0; c < 3; ++c) {
            // What cmsReadTag returns belongs to the profile and must not be freed here.
            const auto *curve = static_cast<const cmsToneCurve *>(cmsReadTag(source, curves[c]));
            const auto *primary = static_cast<const cmsCIEXYZ *>(cmsReadTag(source, colorants[c]));
            const auto *srgbPrimary = static_cast<const cmsCIEXYZ *>(cmsReadTag(srgb, colorants[c]));
            if (!curve || !primary || !srgbPrimary)
                return std::nullopt;
            for (int v = 0; v < 256; ++v)
                shaper.linear[size_t(c)][size_t(v)] = cmsEvalToneCurveFloat(curve, cmsFloat32Number(v / 255.0));
            // Columns: each primary's XYZ.
            from[0][c] = primary->X, from[1][c] = primary->Y, from[2][c] = primary->Z;
            to[0][c] = srgbPrimary->X, to[1][c] = srgbPrimary->Y, to[2][c] = srgbPrimary->Z;
        }
        double inverse[3][3];
        if (!inverted(to, inverse))
            return std::nullopt;
        // The source primaries take linear RGB to XYZ, and the inverted sRGB primaries take XYZ to
        // linear sRGB; multiplied in this order they do both at once. If the source has sRGB's own
        // primaries, the product is the identity but for rounding.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                shaper.matrix[i][j] =
                    float(inverse[i][0] * from[0][j] + inverse[i][1] * from[1][j] + inverse[i][2] * from[2][j]);
        // The red curve serves all three outputs, as lcms2's built-in sRGB profile has the same
        // curve for each channel.
        const auto *srgbCurve = static_cast<const cmsToneCurve *>(cmsReadTag(srgb, cmsSigRedTRCTag));
        // Unlike the curves read from tags, the reversed one is a new object owned here; it is
        // freed once the table is filled.
        cmsToneCurve *reversed = srgbCurve ? cmsReverseToneCurve(srgbCurve) : nullptr;
        if (!reversed)
            return std::nullopt;
        shaper.encoded.resize(Steps + 1);
        for (int i = 0; i <= Steps; ++i)
            shaper.encoded[size_t(i)] = std::uint8_t(std::clamp(
                int(std::lround(cmsEvalToneCurveFloat(reversed, cmsFloat32Number(double(i) / Steps)) * 255)), 0, 255));
        cmsFreeToneCurve(reversed);
        return shaper;
    }

    // Inverts by cofactors divided by the determinant. False, with out untouched, when the
    // determinant is nearly zero: such primaries lie in one plane and cannot be undone.
    static bool inverted(const double m[3][3], double out[3][3])
    {
        const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
        if (std::abs(det) < 1e-12)
            return false;
        out[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
        out[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
        out[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
        out[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
        out[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
        out[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
        out[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
        out[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
        out[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
        return true;
    }

    // Handles only rows first up to end and changes no member, so two calls on separate ranges can
    // share one shaper.
    void convert(QImage &picture, int first, int end) const
    {
        const std::uint8_t *table = encoded.data();
        const auto step = [table](float value) {
            // Clamping comes first because colours outside sRGB give values below 0 or above 1,
            // which would index outside the table. Adding 0.5 rounds to the nearest entry: 0.5
            // becomes 8191.5 + 0.5, entry 8192, and 1.0 becomes 16383.5, cut to the last entry,
            // 16383.
            return table[int(std::clamp(value, 0.0f, 1.0f) * float(Steps) + 0.5f)];
        };
        const int width = picture.width();
        for (int y = first; y < end; ++y) {
            auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                const QRgb p = row[x];
                const float r = linear[0][qRed(p)], g = linear[1][qGreen(p)], b = linear[2][qBlue(p)];
                const float red = matrix[0][0] * r + matrix[0][1] * g + matrix[0][2] * b;
                const float green = matrix[1][0] * r + matrix[1][1] * g + matrix[1][2] * b;
                const float blue = matrix[2][0] * r + matrix[2][1] * g + matrix[2][2] * b;
                row[x] = (p & 0xff000000u) | QRgb(step(red)) << 16 | QRgb(step(green)) << 8 | QRgb(step(blue));
            }
        }
    }
};

} // namespace

bool toSrgb(QImage &picture, const QByteArray &icc)
{
    // The row code reads each pixel as four bytes, so other formats are turned away here.
    if (icc.isEmpty() || picture.isNull() || picture.format() != QImage::Format_RGB32)
        return false;
    // Both cores write into the one picture: its rows are made its own once, here.
    picture.detach();
    // Set before the profile is opened, since parsing damaged data is what would report errors.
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
        // Starts at zero because the transform leaves the fourth byte unwritten; lookUp masks that
        // byte off and keeps the pixel's own.
        std::array<QRgb, 256> colours{};
        cmsDoTransform(transform.get(), greys.data(), colours.data(), 256);
        const int width = picture.width();
        const auto lookUp = [&](int first, int end) {
            for (int y = first; y < end; ++y) {
                auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < width; ++x)
                    row[x] = (row[x] & 0xff000000u) | (colours[size_t(qGreen(row[x]))] & 0x00ffffffu);
            }
        };
        // With an odd height the second range gets the extra row: 5 rows split into 0 to 1 and 2
        // to 4. A single row leaves the first range empty.
        const int half = picture.height() / 2;
        onBothCores([&] { lookUp(0, half); }, [&] { lookUp(half, picture.height()); });
        return true;
    }
    if (space != cmsSigRgbData)
        return false;
    if (const std::optional<MatrixShaper> shaper = MatrixShaper::of(source.get(), srgb.get())) {
        const int half = picture.height() / 2;
        onBothCores([&] { shaper->convert(picture, 0, half); },
                    [&] { shaper->convert(picture, half, picture.height()); });
        return true;
    }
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
