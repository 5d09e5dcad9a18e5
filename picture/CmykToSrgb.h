#pragma once
// CMYK pixels (a print shop's JPEG or TIFF) to sRGB: through the CMYK
// profile the file embeds, or where it embeds none (or one that cannot be
// read), by the usual formula, each of red, green and blue what the inks
// leave of white: (255 - c) (255 - k) / 255 and so on.
#include <QByteArray>
#include <QtGlobal>

#include <memory>

class CmykToSrgb
{
public:
    // inverted: the file stores 255 minus each ink, as Adobe's JPEGs do.
    CmykToSrgb(const QByteArray &icc, bool inverted);
    ~CmykToSrgb();
    CmykToSrgb(const CmykToSrgb &) = delete;
    CmykToSrgb &operator=(const CmykToSrgb &) = delete;

    // Whether the file's profile is used, rather than the formula.
    bool throughProfile() const { return m_transform != nullptr; }

    // width pixels of four inks each, in place, to Format_RGB32's blue,
    // green, red and 255.
    void convertRow(uchar *row, int width) const;

private:
    void *m_transform = nullptr;
    bool m_inverted;
};
