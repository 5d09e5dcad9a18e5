#pragma once
// The miniature of each layout shown in the print window, 130 x 180 pixels.
#include "print/Layouts.h"

#include <QImage>
#include <QString>

namespace Preview {

constexpr int Width = 130;
constexpr int Height = 180;

// The name of layout 1..5 as the print window shows it.
QString layoutName(int layout);

// The preview of a layout, drawn with the working picture and the loaded
// photo; the calendar miniature shows year.
QImage draw(int layout, const QImage &working, const QImage &photo, int year = 2009);
// The same with a picture per position of layouts 1, 2 and 3 (see
// Layouts::SheetPictures); the poster shows the first.
QImage draw(int layout, const Layouts::SheetPictures &stamps, const QImage &photo, int year = 2009);

} // namespace Preview
