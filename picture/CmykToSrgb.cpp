/*
 * Turns rows of CMYK pixels into blue, green, red and 255 in the row's own memory. The constructor
 * builds an lcms2 transform when the embedded profile opens and its colour space is CMYK, and
 * otherwise leaves it null; convertRow chooses between lcms2 and the formula by that alone.
 */
#include "picture/CmykToSrgb.h"

#include <lcms2.h>

#include <vector>

namespace {

void quiet(cmsContext, cmsUInt32Number, const char *) {}

} // namespace

CmykToSrgb::CmykToSrgb(const QByteArray &icc, bool inverted) : m_inverted(inverted)
{
    if (icc.isEmpty())
        return;
    cmsSetLogErrorHandler(quiet);
    cmsHPROFILE source = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    if (source && srgb && cmsGetColorSpace(source) == cmsSigCmykData)
        m_transform = cmsCreateTransform(source, inverted ? TYPE_CMYK_8_REV : TYPE_CMYK_8, srgb, TYPE_BGRA_8,
                                         INTENT_PERCEPTUAL, 0);
    if (source)
        cmsCloseProfile(source);
    if (srgb)
        cmsCloseProfile(srgb);
}

CmykToSrgb::~CmykToSrgb()
{
    if (m_transform)
        cmsDeleteTransform(m_transform);
}

void CmykToSrgb::convertRow(uchar *row, int width) const
{
    if (m_transform) {
        // lcms2 leaves the fourth byte as it finds it.
        thread_local std::vector<uchar> inks;
        // The row is both input and output, and the 255s written below would wipe out the black
        // ink, so lcms2 reads the inks from a copy.
        inks.assign(row, row + qsizetype(width) * 4);
        for (int x = 0; x < width; ++x)
            row[4 * x + 3] = 0xff;
        cmsDoTransform(m_transform, inks.data(), row, cmsUInt32Number(width));
        return;
    }
    for (int x = 0; x < width; ++x) {
        uchar *pixel = row + 4 * x;
        int left[4];
        for (int i = 0; i < 4; ++i)
            left[i] = m_inverted ? pixel[i] : 255 - pixel[i]; // what each ink leaves of white
        // Full magenta and yellow, stored as 0 255 255 0 without inversion, leave 255 0 0 255:
        // blue 0, green 0, red 255.
        const int k = left[3];
        pixel[0] = uchar(left[2] * k / 255); // blue: what yellow leaves
        pixel[1] = uchar(left[1] * k / 255); // green: magenta
        pixel[2] = uchar(left[0] * k / 255); // red: cyan
        pixel[3] = 0xff;
    }
}
