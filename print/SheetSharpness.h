#pragma once
// How sharp a sheet will print: the lowest pixels per inch among the
// pictures it places, and what the print window says of it.
#include "print/PrintedSheet.h"

#include <QString>

namespace SheetSharpness {

// Below this a printed picture looks blurred or blocky at reading distance.
constexpr int SharpEnough = 200;

struct Lowest {
    int ppi = 0;      // 0: the layout prints no picture
    int position = 0; // in reading order from 1; the poster and the calendar have one
    // Why that picture prints no sharper: not from its photo, or its photo
    // has no more pixels for it.
    QString reason;
};

// For layout on a device of dpi, with sharp printing asked or not and the
// sheet filled from the tray or not.
Lowest lowest(const PrintedSheet &sheet, int layout, int dpi, bool sharp, bool fromTray);

// A sentence in the person's language, as "Zegel 3 wordt met 117 ppi
// afgedrukt: onscherp"; empty when nothing is printed.
QString sentence(const Lowest &lowest, int layout);

} // namespace SheetSharpness
