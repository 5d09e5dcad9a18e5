#pragma once
// Marks a PDF made by Qt's PDF writer as holding sRGB: each page's resources
// name sRGB's ICC profile as the page's DefaultRGB, so that a colour-managed
// reader or printer takes the page's DeviceRGB pictures, texts and lines as
// the sRGB they are (every photo is converted to sRGB as it loads). It is an
// incremental update: the document's own bytes stay as they are.
#include <QByteArray>

namespace PdfSrgb {

// What to append to pdf, a whole document, to mark it; empty when it is
// marked already or is not laid out as Qt's writer lays out a document.
QByteArray update(const QByteArray &pdf);

} // namespace PdfSrgb
