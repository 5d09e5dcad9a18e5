/*
 * Finds the least sharp picture a sheet would print and words it for the user. lowest works out
 * the pixels per inch, the position and the reason without rendering or drawing anything; sentence
 * then turns that result into Dutch, and must be given the same layout.
 */
#include "print/SheetSharpness.h"

#include "print/Layouts.h"
#include "print/Printer.h"

#include <QCoreApplication>
#include <cmath>

namespace SheetSharpness {

namespace {

// Repeats the reduction PaintPhoto makes on a printer, because whole-block averaging can land well
// under the limit. A part 3000 pixels wide printed 4 inches (5760 twips) wide may keep 2400, so it
// is reduced by 2 to 1500 pixels: 375 ppi across.
int calendarPhotoPixelsPerInch(const QImage &photo)
{
    const QRect part = Layouts::centredPart(photo.size(), QSizeF(Layouts::CalendarPhoto));
    if (part.isEmpty())
        return 0;
    const double width = Layouts::CalendarPhoto.width(), height = Layouts::CalendarPhoto.height();
    const int reduction = Printer::photoReduction(part.size(), width, height);
    const double across = std::ceil(double(part.width()) / reduction) / (width / 1440);
    const double down = std::ceil(double(part.height()) / reduction) / (height / 1440);
    return int(std::floor(std::min(across, down)));
}

// The order matters: a stamp that cannot be sharp says so even when sharp printing is off, and too
// few pixels is what remains once the other causes are ruled out.
QString reasonFor(const PrintedStamp &stamp, bool sharp)
{
    if (const QString why = stamp.whyNotSharp(); !why.isEmpty())
        return why;
    if (!sharp)
        return QCoreApplication::translate("SheetSharpness", "Scherp afdrukken staat uit");
    return QCoreApplication::translate("SheetSharpness", "te weinig pixels in de foto");
}

} // namespace

Lowest lowest(const PrintedSheet &sheet, int layout, int dpi, bool sharp, bool fromTray)
{
    Lowest result;
    // No reason is set here, so the sentence for this layout never ends in brackets.
    if (layout == 5) {
        result.ppi = calendarPhotoPixelsPerInch(sheet.working().photo());
        result.position = 1;
        return result;
    }
    // Keeps the first of equals: 300, 250 and 250 ppi give position 2. A stamp without a
    // resolution (0) is passed over, as it would otherwise win.
    const auto consider = [&](const PrintedStamp &stamp, int position) {
        const int ppi = stamp.pixelsPerInch(layout, dpi, sharp);
        if (ppi <= 0 || (result.ppi > 0 && ppi >= result.ppi))
            return;
        result.ppi = ppi;
        result.position = position;
        result.reason = reasonFor(stamp, sharp);
    };
    const QList<int> ids = sheet.positionIds(layout, fromTray);
    // Without tray stamps every position prints the working picture, so looking at the first is
    // enough.
    if (ids.isEmpty()) {
        consider(sheet.working(), 1);
        return result;
    }
    // An id no longer in the tray is skipped but still counts as a position.
    for (int n = 0; n < ids.size(); ++n)
        if (const PrintedStamp *stamp = sheet.kept(ids.at(n)))
            consider(*stamp, n + 1);
    return result;
}

QString sentence(const Lowest &lowest, int layout)
{
    if (lowest.ppi <= 0)
        return {};
    // Exactly SharpEnough still counts as sharp.
    const bool blurred = lowest.ppi < SharpEnough;
    QString said;
    if (layout == 5)
        said = (blurred ? QCoreApplication::translate("SheetSharpness", "De foto wordt met %1 ppi afgedrukt: onscherp")
                        : QCoreApplication::translate("SheetSharpness", "De foto wordt met %1 ppi afgedrukt"))
                   .arg(lowest.ppi);
    else if (layout == 4)
        said =
            (blurred ? QCoreApplication::translate("SheetSharpness", "De poster wordt met %1 ppi afgedrukt: onscherp")
                     : QCoreApplication::translate("SheetSharpness", "De poster wordt met %1 ppi afgedrukt"))
                .arg(lowest.ppi);
    else if (blurred)
        said = QCoreApplication::translate("SheetSharpness", "Zegel %1 wordt met %2 ppi afgedrukt: onscherp")
                   .arg(lowest.position)
                   .arg(lowest.ppi);
    else
        said = QCoreApplication::translate("SheetSharpness", "Elke zegel wordt met minstens %1 ppi afgedrukt")
                   .arg(lowest.ppi);
    // The reason explains blur only; lowest fills it in for sharp stamps too.
    if (blurred && !lowest.reason.isEmpty())
        said += QStringLiteral(" (%1)").arg(lowest.reason);
    return said;
}

} // namespace SheetSharpness
