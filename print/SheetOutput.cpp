/*
 * Takes one job from set-up to finished output, for a print queue and a PDF alike. A PDF target is
 * first checked through PdfFile and committed only after the document has ended well, so each
 * earlier return leaves it uncommitted. writePdf merely prepares an A4 PDF printer and goes
 * through the same run.
 */
#include "print/SheetOutput.h"

#include "platform/Desktop.h"
#include "print/PdfFile.h"
#include "print/Preview.h"
#include "print/Printer.h"

#include <QCoreApplication>
#include <QPageSize>
#include <QPrinter>
#include <optional>

namespace SheetOutput {

QString run(QPrinter &target, const PrintJob::Settings &settings, const PrintedSheet &sheet,
            const std::function<void()> &beforeDrawing, QString *paperNote)
{
    std::optional<PdfFile> pdf;
    if (target.outputFormat() == QPrinter::PdfFormat) {
        pdf.emplace(target, target.outputFileName());
        if (!pdf->problem().isEmpty())
            return pdf->problem();
    }
    // Queues and PDF readers show the layout's name.
    target.setDocName(Preview::layoutName(settings.layout));
    target.setCreator(Desktop::ProgramName);
    bool printed = false;
    {
        Desktop::WaitCursor hourglass;
        Printer printer(target);
        // Follows the Printer's construction, which resets the target to one copy in portrait and
        // would undo these settings.
        PrintJob::setUp(printer, settings);
        if (beforeDrawing)
            beforeDrawing();
        PrintJob::printLayout(printer, settings, sheet);
        // Asked only after drawing: the fit to the paper is worked out when the first drawing call
        // begins the page, and before that the note is empty.
        if (paperNote)
            *paperNote = printer.paperNote();
        printed = printer.EndDoc();
    }
    if (!printed)
        return QCoreApplication::translate("SheetOutput", "De printer kon de pagina niet aannemen.");
    return pdf ? pdf->commit() : QString();
}

QString writePdf(const QString &path, const PrintJob::Settings &settings, const PrintedSheet &sheet)
{
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setOutputFileName(path);
    return run(pdf, settings, sheet);
}

} // namespace SheetOutput
