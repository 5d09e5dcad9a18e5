#pragma once
// A photo's colours as its embedded ICC profile describes them, converted to
// sRGB with lcms2, so that the view, the stamp, the print and the saved
// pictures all hold sRGB. An untagged photo is sRGB already and is left as
// it is; so is one whose profile cannot be read.
#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>

namespace ColourProfile {

// What turns the colours of one RGB or grey profile into sRGB's. Prepared
// once a photo's profile is known; its rows may then be converted a band at
// a time, on any thread, several bands at once.
class Conversion
{
public:
    // Nothing when icc is empty, damaged, of another colour space, or sRGB's own.
    static std::optional<Conversion> of(const QByteArray &icc);

    // count rows of width Format_RGB32 pixels from first, in place; the
    // fourth byte stays.
    void convertRows(uchar *first, qsizetype bytesPerLine, int width, int count) const;
    // The whole picture (Format_RGB32), on both cores.
    void convert(QImage &picture) const;

    struct Kind;

private:
    explicit Conversion(std::shared_ptr<const Kind> kind) : m_kind(std::move(kind)) {}
    std::shared_ptr<const Kind> m_kind;
};

// Converts picture (Format_RGB32) in place from the colours of the RGB or
// grey profile icc to sRGB. False, with the picture unchanged, when icc is
// empty, damaged, or of another colour space.
bool toSrgb(QImage &picture, const QByteArray &icc);

// The profile of an RGB space given by its white point and red, green and
// blue primaries (x and y each, in that order) and its curve: a pure gamma
// (the exponent that makes the stored values linear) or, where gamma is 0,
// sRGB's own curve. Empty where they make no sense.
QByteArray fromPrimaries(const double *xy, double gamma);

// The profile a PNG's colour chunks describe when it has no iCCP: its gAMA
// (the file's gamma times 100000) and its cHRM (as fromPrimaries' xy, times
// 100000), either of which may be missing (0 and null). Empty where they
// describe sRGB, as an sRGB chunk or the gamma of 1 / 2.2 on sRGB's
// primaries do, or make no sense.
QByteArray fromPngChunks(int gamma, const int *chromaticities);

// The ICC profile a JPEG's APP2 markers hold, put together from its parts;
// empty when head (the file's start, up to its first scan) holds none.
QByteArray inJpeg(const QByteArray &head);

// An sRGB ICC profile, for documents that name their colours' space.
QByteArray srgb();

} // namespace ColourProfile
