/*
 * Converts RGB32 pictures from an ICC profile to sRGB, and finds or builds such profiles.
 * Conversion::of picks the way: a lookup table for grey, whole-number tables and a matrix for
 * profiles of that kind, lcms2 itself for other RGB. It gives nothing when a profile cannot be
 * used or would change no colour. Its tables are finished before a pixel is touched and merely
 * read afterwards, so two threads can share them. The functions that return profile bytes give an
 * empty array where there is no profile to use.
 */
#include "picture/ColourProfile.h"

#include "picture/BothCores.h"

#include <lcms2.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <variant>
#include <vector>

namespace ColourProfile {

namespace {

// A unique_ptr does not call its deleter for null, so a profile that lcms2 failed to open needs no
// special care.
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

Profile opened(const QByteArray &icc)
{
    cmsSetLogErrorHandler(quiet);
    return Profile(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
}

// Asks lcms2 for the size first, by passing no buffer, and then has it fill an array of that size.
// A null profile gives an empty array, so callers may pass on the result of a failed creation.
QByteArray saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    if (!profile || !cmsSaveProfileToMem(profile, nullptr, &size))
        return {};
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

// Cofactors divided by the determinant. A determinant near zero, as from primaries that lie on one
// line, gives false and leaves out unset.
bool inverted(const double m[3][3], double out[3][3])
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

// A profile of three curves and a matrix (what cameras and editors embed:
// Adobe RGB, ProPhoto, Display P3) to sRGB, which is one too: each channel
// made linear by a table, one matrix from the profile's primaries to sRGB's,
// clipped, and made sRGB again by a table fine enough to be exact to a
// level. The same arithmetic as lcms2's general transform in whole numbers:
// linear light in 15 bits, the matrix in 13.
struct MatrixShaper {
    static constexpr int LinearMax = 32767;
    static constexpr int MatrixShift = 13;
    std::array<std::array<std::int32_t, 256>, 3> linear;
    std::array<std::array<std::int32_t, 3>, 3> matrix;
    std::vector<std::uint8_t> encoded; // LinearMax + 1 entries

    // Gives nothing when a tag is missing or the matrix is unusable, and Conversion::of then turns
    // to GeneralTransform. What cmsReadTag returns belongs to the profile and must not be freed;
    // the reversed curve is this function's own.
    static std::optional<MatrixShaper> of(cmsHPROFILE source, cmsHPROFILE srgb)
    {
        if (!cmsIsMatrixShaper(source) || !cmsIsMatrixShaper(srgb))
            return std::nullopt;
        const cmsTagSignature curves[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
        const cmsTagSignature colorants[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
        MatrixShaper shaper;
        double from[3][3], to[3][3];
        for (int c = 0; c < 3; ++c) {
            const auto *curve = static_cast<const cmsToneCurve *>(cmsReadTag(source, curves[c]));
            const auto *primary = static_cast<const cmsCIEXYZ *>(cmsReadTag(source, colorants[c]));
            const auto *srgbPrimary = static_cast<const cmsCIEXYZ *>(cmsReadTag(srgb, colorants[c]));
            if (!curve || !primary || !srgbPrimary)
                return std::nullopt;
            for (int v = 0; v < 256; ++v) {
                const double light =
                    std::clamp(double(cmsEvalToneCurveFloat(curve, cmsFloat32Number(v / 255.0))), 0.0, 1.0);
                shaper.linear[size_t(c)][size_t(v)] = std::int32_t(std::lround(light * LinearMax));
            }
            // Columns: each primary's XYZ.
            from[0][c] = primary->X, from[1][c] = primary->Y, from[2][c] = primary->Z;
            to[0][c] = srgbPrimary->X, to[1][c] = srgbPrimary->Y, to[2][c] = srgbPrimary->Z;
        }
        // from takes the profile's linear RGB to XYZ and to does the same for sRGB, so the inverse
        // of to, times from, leads straight from one to the other. ICC profiles keep both relative
        // to the same D50 white, so no step between them is needed.
        double inverse[3][3];
        if (!inverted(to, inverse))
            return std::nullopt;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                const double weight =
                    inverse[i][0] * from[0][j] + inverse[i][1] * from[1][j] + inverse[i][2] * from[2][j];
                // A profile whose primaries lie this far from sRGB's is no photo's.
                if (!std::isfinite(weight) || std::abs(weight) > 8)
                    return std::nullopt;
                shaper.matrix[size_t(i)][size_t(j)] = std::int32_t(std::lround(weight * (1 << MatrixShift)));
            }
        const auto *srgbCurve = static_cast<const cmsToneCurve *>(cmsReadTag(srgb, cmsSigRedTRCTag));
        cmsToneCurve *reversed = srgbCurve ? cmsReverseToneCurve(srgbCurve) : nullptr;
        if (!reversed)
            return std::nullopt;
        // One byte for each linear level, so that a lookup replaces evaluating the curve for each
        // pixel. An index has to lie in 0 .. LinearMax.
        shaper.encoded.resize(LinearMax + 1);
        for (int i = 0; i <= LinearMax; ++i)
            shaper.encoded[size_t(i)] = std::uint8_t(std::clamp(
                int(std::lround(cmsEvalToneCurveFloat(reversed, cmsFloat32Number(double(i) / LinearMax)) * 255)), 0,
                255));
        cmsFreeToneCurve(reversed);
        shaper.tabulate();
        return shaper;
    }

    // Whether every colour comes out as it went in: an sRGB profile.
    bool changesNothing() const
    {
        // Takes each value through its curve, the diagonal weight and back, and wants the same
        // value again. The weights between channels are checked apart, below, and may be up to 4
        // of 8192, about 0.0005.
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v) {
                const std::int32_t weight = matrix[size_t(c)][size_t(c)];
                const std::int64_t through =
                    (std::int64_t(linear[size_t(c)][size_t(v)]) * weight + (1 << (MatrixShift - 1))) >> MatrixShift;
                if (encoded[size_t(std::clamp<std::int64_t>(through, 0, LinearMax))] != v)
                    return false;
            }
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                if (i != j && std::abs(matrix[size_t(i)][size_t(j)]) > 4)
                    return false;
        return true;
    }

    // What each channel's value adds to the red, green and blue of the
    // result, linear light times its matrix column, with the rounding in
    // red's: a pixel's three sums are then three table reads and two adds.
    struct Contribution {
        // Four numbers of four bytes, aligned to 16, because the SSE2 path fetches them with one
        // aligned load; the fourth stays 0.
        alignas(16) std::array<std::array<std::int32_t, 4>, 256> of;
    };
    std::array<Contribution, 3> contribution;

    // Needs linear and matrix filled in, and must run again if either changes. Half of 8192 is
    // added in red's table alone, so that each sum gets it once: 32767 at a weight of 1 becomes
    // 32767 * 8192 + 4096, and shifted by 13 it is 32767 again.
    void tabulate()
    {
        for (int c = 0; c < 3; ++c)
            for (int v = 0; v < 256; ++v)
                for (int out = 0; out < 4; ++out)
                    contribution[size_t(c)].of[size_t(v)][size_t(out)] =
                        out == 3 ? 0
                                 : matrix[size_t(out)][size_t(c)] * linear[size_t(c)][size_t(v)] +
                                       (c == 0 ? 1 << (MatrixShift - 1) : 0);
    }

    // Rewrites the rows in place and keeps each pixel's top byte. It changes nothing in the
    // shaper, so separate rows can be converted at the same time.
    void convertRows(uchar *first, qsizetype bytesPerLine, int width, int count) const
    {
        const std::uint8_t *table = encoded.data();
        const auto &red = contribution[0].of, &green = contribution[1].of, &blue = contribution[2].of;
        for (int y = 0; y < count; ++y) {
            auto *row = reinterpret_cast<std::uint32_t *>(first + y * bytesPerLine);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = row[x];
                const auto &r = red[p >> 16 & 0xff], &g = green[p >> 8 & 0xff], &b = blue[p & 0xff];
#ifdef __SSE2__
                // The three sums at once, clipped to 0 .. LinearMax by
                // packing to 16 bits with saturation.
                __m128i sums = _mm_add_epi32(_mm_add_epi32(_mm_load_si128(reinterpret_cast<const __m128i *>(r.data())),
                                                           _mm_load_si128(reinterpret_cast<const __m128i *>(g.data()))),
                                             _mm_load_si128(reinterpret_cast<const __m128i *>(b.data())));
                sums = _mm_srai_epi32(sums, MatrixShift);
                // The packing saturates at 32767, which is LinearMax, and the maximum with 0
                // removes negatives, so each lane is a valid index into encoded. Another LinearMax
                // would break this path while the one below still worked.
                sums = _mm_max_epi16(_mm_packs_epi32(sums, sums), _mm_setzero_si128());
                row[x] = (p & 0xff000000u) | std::uint32_t(table[_mm_extract_epi16(sums, 0)]) << 16 |
                         std::uint32_t(table[_mm_extract_epi16(sums, 1)]) << 8 | table[_mm_extract_epi16(sums, 2)];
#else
                const auto step = [table](std::int32_t sum) {
                    return std::uint32_t(table[std::clamp(sum >> MatrixShift, 0, LinearMax)]);
                };
                row[x] = (p & 0xff000000u) | step(r[0] + g[0] + b[0]) << 16 | step(r[1] + g[1] + b[1]) << 8 |
                         step(r[2] + g[2] + b[2]);
#endif
            }
        }
    }
};

// A grey picture's channels are equal: its 256 greys are looked up.
struct GreyTable {
    std::array<std::uint32_t, 256> colours;

    void convertRows(uchar *first, qsizetype bytesPerLine, int width, int count) const
    {
        for (int y = 0; y < count; ++y) {
            auto *row = reinterpret_cast<std::uint32_t *>(first + y * bytesPerLine);
            // Green serves as the index, though any channel would do. The looked-up top byte is
            // masked off and the pixel's own kept.
            for (int x = 0; x < width; ++x)
                row[x] = (row[x] & 0xff000000u) | (colours[row[x] >> 8 & 0xff] & 0x00ffffffu);
        }
    }
};

// Any other RGB profile, through lcms2. Without lcms2's cache one transform
// serves several threads at once.
struct GeneralTransform {
    // Members are destroyed from the last to the first, so the transform goes before the profiles
    // it was made from.
    Profile source;
    Profile srgb;
    Transform transform;

    void convertRows(uchar *first, qsizetype bytesPerLine, int width, int count) const
    {
        for (int y = 0; y < count; ++y) {
            uchar *row = first + y * bytesPerLine;
            cmsDoTransform(transform.get(), row, row, cmsUInt32Number(width));
        }
    }
};

} // namespace

// One visitor serves all three because their convertRows take the same arguments; a further
// alternative needs the same signature.
struct Conversion::Kind {
    std::variant<MatrixShaper, GreyTable, GeneralTransform> how;
};

std::optional<Conversion> Conversion::of(const QByteArray &icc)
{
    if (icc.isEmpty())
        return std::nullopt;
    Profile source = opened(icc);
    Profile srgb(cmsCreate_sRGBProfile());
    if (!source || !srgb)
        return std::nullopt;
    const cmsColorSpaceSignature space = cmsGetColorSpace(source.get());
    if (space == cmsSigGrayData) {
        const Transform transform(cmsCreateTransform(source.get(), TYPE_GRAY_8, srgb.get(), TYPE_BGRA_8,
                                                     INTENT_PERCEPTUAL, cmsFLAGS_NOCACHE));
        if (!transform)
            return std::nullopt;
        // The 256 greys go through as a single row of 256 pixels, so colours[g] is the answer for
        // grey g, and neither the transform nor the profiles are needed afterwards.
        std::array<cmsUInt8Number, 256> greys;
        for (int g = 0; g < 256; ++g)
            greys[size_t(g)] = cmsUInt8Number(g);
        GreyTable table{};
        cmsDoTransform(transform.get(), greys.data(), table.colours.data(), 256);
        return Conversion(std::make_shared<const Kind>(Kind{std::move(table)}));
    }
    if (space != cmsSigRgbData)
        return std::nullopt;
    // Tried before the general transform; a profile that MatrixShaper refuses goes on to lcms2
    // below, while one that is already sRGB ends here without a conversion.
    if (std::optional<MatrixShaper> shaper = MatrixShaper::of(source.get(), srgb.get())) {
        if (shaper->changesNothing())
            return std::nullopt;
        return Conversion(std::make_shared<const Kind>(Kind{std::move(*shaper)}));
    }
    // Without cmsFLAGS_COPY_ALPHA lcms2 would not carry the fourth byte over to the result.
    Transform transform(cmsCreateTransform(source.get(), TYPE_BGRA_8, srgb.get(), TYPE_BGRA_8, INTENT_PERCEPTUAL,
                                           cmsFLAGS_NOCACHE | cmsFLAGS_COPY_ALPHA));
    if (!transform)
        return std::nullopt;
    return Conversion(
        std::make_shared<const Kind>(Kind{GeneralTransform{std::move(source), std::move(srgb), std::move(transform)}}));
}

void Conversion::convertRows(uchar *first, qsizetype bytesPerLine, int width, int count) const
{
    std::visit([&](const auto &how) { how.convertRows(first, bytesPerLine, width, count); }, m_kind->how);
}

void Conversion::convert(QImage &picture) const
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return;
    // Both cores write into the one picture: its rows are made its own once, here.
    uchar *bits = picture.bits();
    const qsizetype stride = picture.bytesPerLine();
    const int width = picture.width(), height = picture.height(), half = height / 2;
    // The halves do not overlap, and the first task takes the odd row: of 5 rows, half is 2, so it
    // converts rows 2 to 4 and the other rows 0 and 1.
    onBothCores([&] { convertRows(bits + half * stride, stride, width, height - half); },
                [&] { convertRows(bits, stride, width, half); });
}

// False means that the pixels are as they were: the picture is null or of another format, or the
// profile calls for no conversion.
bool toSrgb(QImage &picture, const QByteArray &icc)
{
    if (picture.isNull() || picture.format() != QImage::Format_RGB32)
        return false;
    const std::optional<Conversion> conversion = Conversion::of(icc);
    if (!conversion)
        return false;
    conversion->convert(picture);
    return true;
}

QByteArray fromPrimaries(const double *xy, double gamma)
{
    // Written as negated conditions so that a NaN fails them too. A zero y must not get through,
    // since turning xy into XYZ divides by it.
    for (int i = 0; i < 8; ++i)
        if (!(xy[i] > 0 && xy[i] <= 1))
            return {};
    if (!(gamma >= 0 && gamma <= 10))
        return {};
    // The pairs come in the order white, red, green, blue, x before y.
    const auto point = [xy](int i) { return cmsCIExyY{xy[2 * i], xy[2 * i + 1], 1}; };
    const cmsCIExyY white = point(0);
    const cmsCIExyYTRIPLE primaries{point(1), point(2), point(3)};
    // For a gamma of 0, the sRGB curve: x / 12.92 below 0.04045, and ((x + 0.055) / 1.055) to the
    // power 2.4 from there on.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve *curve =
        gamma > 0 ? cmsBuildGamma(nullptr, gamma) : cmsBuildParametricToneCurve(nullptr, 4, srgbCurve);
    if (!curve)
        return {};
    cmsSetLogErrorHandler(quiet);
    cmsToneCurve *curves[3] = {curve, curve, curve};
    const Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    // The profile has copies of its own by now. The array names one curve three times, so it is
    // freed just once.
    cmsFreeToneCurve(curve);
    return saved(profile.get());
}

QByteArray fromPngChunks(int gamma, const int *chromaticities)
{
    // An sRGB stand-in editors write: the gamma of 1 / 2.2 with sRGB's
    // primaries, or none named. Shown as the sRGB every browser shows it as.
    const int srgbPrimaries[8] = {31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000};
    const bool srgbLike = !chromaticities || std::equal(chromaticities, chromaticities + 8, srgbPrimaries,
                                                        [](int a, int b) { return std::abs(a - b) <= 1000; });
    // Numbers are in 100000ths, and 0 stands for no gamma. The tolerance takes in display gammas
    // from about 2.18 to 2.22, and each coordinate may be off by 0.01. The empty result leaves
    // such a picture unconverted.
    if ((gamma == 0 || std::abs(gamma - 45455) <= 500) && srgbLike)
        return {};
    if (gamma < 0)
        return {};
    // The gamma in the file is the encoding exponent, so it is turned over below: 55000 becomes
    // about 1.82. One under 10000 would come out above 10, which fromPrimaries refuses.
    const int *c = chromaticities ? chromaticities : srgbPrimaries;
    double xy[8];
    for (int i = 0; i < 8; ++i)
        xy[i] = c[i] / 100000.0;
    // Primaries without a gamma have sRGB's curve.
    return fromPrimaries(xy, gamma > 0 ? 100000.0 / gamma : 0);
}

QByteArray inJpeg(const QByteArray &head)
{
    // Markers from the start of the file up to its first scan; each APP2
    // part is numbered, one of a count.
    std::map<int, QByteArray> parts;
    int count = 0;
    qsizetype at = 2;
    if (!head.startsWith("\xFF\xD8"))
        return {};
    while (at + 4 <= head.size()) {
        if (uchar(head[at]) != 0xFF)
            return {};
        const uchar marker = uchar(head[at + 1]);
        if (marker == 0xFF) {
            // A marker may be preceded by extra FF bytes, which are stepped over one at a time.
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)
            break;
        // The length counts its own two bytes but not the marker's: a length of 16 means a body of
        // 14 bytes from at + 4 and the next marker at at + 18.
        const int length = uchar(head[at + 2]) << 8 | uchar(head[at + 3]);
        if (length < 2 || at + 2 + length > head.size())
            break;
        const QByteArray body = head.mid(at + 4, length - 2);
        // The body holds the name with its closing zero, 12 bytes, then the part's number, the
        // count, and the profile's bytes from 14 on. The length is given because the zero belongs
        // to the comparison.
        if (marker == 0xE2 && body.size() > 14 && body.startsWith(QByteArray("ICC_PROFILE\0", 12))) {
            const int number = uchar(body[12]);
            count = uchar(body[13]);
            parts[number] = body.mid(14);
        }
        at += 2 + length;
    }
    QByteArray icc;
    // Parts are joined by number, whatever their order in the file. One missing part makes the
    // whole profile useless, so nothing is returned; without any part the count is 0 and the
    // result is empty.
    for (int number = 1; number <= count; ++number) {
        const auto part = parts.find(number);
        if (part == parts.end())
            return {};
        icc += part->second;
    }
    return icc;
}

QByteArray srgb()
{
    const Profile profile(cmsCreate_sRGBProfile());
    // Version 2, which every PDF reader takes (PDF 1.4 knows no later one).
    cmsSetProfileVersion(profile.get(), 2.1);
    return saved(profile.get());
}

} // namespace ColourProfile
