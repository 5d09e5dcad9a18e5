#pragma once
// A photo's colours as its embedded ICC profile describes them, converted to
// sRGB with lcms2, so that the view, the stamp, the print and the saved
// pictures all hold sRGB. An untagged photo is sRGB already and is left as
// it is; so is one whose profile cannot be read.
#include <QByteArray>
#include <QImage>

namespace ColourProfile {

// Converts picture (Format_RGB32) in place from the colours of the RGB or
// grey profile icc to sRGB. False, with the picture unchanged, when icc is
// empty, damaged, or of another colour space.
bool toSrgb(QImage &picture, const QByteArray &icc);

} // namespace ColourProfile
