#pragma once
// Running a print job on a printer or into a PDF: the one way the print
// window's Print and PDF buttons and the command line's --pdf put a sheet out.
#include "print/PrintJob.h"
#include "print/PrintedSheet.h"

#include <QString>
#include <functional>

class QPrinter;

namespace SheetOutput {

// Draws the job on target and ends the document; PDF output is put in place
// only once complete. beforeDrawing runs once the printer is set up. Empty
// on success, else why not, in Dutch.
// When the printer's paper is not A4, paperNote (when given) says what the page was fitted to.
QString run(QPrinter &target, const PrintJob::Settings &settings, const PrintedSheet &sheet,
            const std::function<void()> &beforeDrawing = {}, QString *paperNote = nullptr);
// The sheet as a PDF at path, A4, at the printer's high resolution.
QString writePdf(const QString &path, const PrintJob::Settings &settings, const PrintedSheet &sheet);

} // namespace SheetOutput
