#include "print/TraySheets.h"

#include "print/Layouts.h"

namespace TraySheets {

BatchStamp::Sheets sheets()
{
    BatchStamp::Sheets sheets;
    // The poster's shape too, though it prints the working stamp alone: a
    // stamp taken from the tray may be printed as one, and the part then
    // already holds what it shows.
    sheets.boxShapes = Layouts::stampBoxShapes();
    constexpr double TwipsPerInch = 1440.0;
    for (int layout = 1; layout <= 3; ++layout)
        sheets.boxInches.append(QSizeF(Layouts::stampBox(layout)) / TwipsPerInch);
    return sheets;
}

} // namespace TraySheets
