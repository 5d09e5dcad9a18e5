#pragma once
// The program's stock pictures, painted in code. Each is made on first use and
// kept for the rest of the run, so start-up only pays for what it shows.
#include <QIcon>
#include <QImage>

namespace StockPictures {

// The working picture before the first selection: 127 x 163, a blue-to-violet
// gradient with the word "Orgineel" in magenta.
const QImage &placeholder();

// The program icon (32 x 32, with 16 to 256 for the desktop's other uses) and the maker's logo (244 x 44).
const QIcon &programIcon();
const QImage &programIconImage();
const QImage &makerLogo();

} // namespace StockPictures
