#pragma once
// A PDF written by a QPrinter goes to a temporary file beside its target and
// takes the target's name only once it is complete, so that a failed write
// (a full disk, a folder that goes away) never leaves a broken PDF behind or
// replaces an older one.
#include <QString>

class QPrinter;

class PdfFile
{
public:
    // Points printer's PDF output at a temporary file beside target.
    PdfFile(QPrinter &printer, const QString &target);
    // Removes the temporary file unless committed; printer points at target again.
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // Empty when the temporary file could be made, else why not.
    QString problem() const { return m_problem; }
    // Checks that the document was written whole and puts it in place.
    // Empty on success, else why it failed, in Dutch.
    QString commit();

private:
    QPrinter &m_printer;
    QString m_target;
    QString m_temporary;
    QString m_problem;
};
