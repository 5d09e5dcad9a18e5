#include "print/QueuePaper.h"

#include <cups/cups.h>
#include <cups/pwg.h>

#include <QHash>
#include <QPrinter>

namespace QueuePaper {

namespace {

// The papers people chose in the printer set-up, by queue, for as long as
// the program runs.
QHash<QString, QPageSize> &chosenPapers()
{
    static QHash<QString, QPageSize> chosen;
    return chosen;
}

} // namespace

namespace {

// Width and length in hundredths of a millimetre, as IPP and PWG give them.
std::optional<QPageSize> paperOf(int width, int length)
{
    if (width <= 0 || length <= 0)
        return std::nullopt;
    const QPageSize paper(QSizeF(width / 100.0, length / 100.0), QPageSize::Millimeter);
    return paper.isValid() ? std::optional<QPageSize>(paper) : std::nullopt;
}

// A paper by name: a PWG one ("na_letter_8.5x11in") or an older one ("Letter", "A4").
std::optional<QPageSize> paperNamed(const char *name)
{
    if (!name || !*name)
        return std::nullopt;
    const pwg_media_t *size = pwgMediaForPWG(name);
    if (!size)
        size = pwgMediaForLegacy(name);
    if (!size)
        size = pwgMediaForPPD(name);
    return size ? paperOf(size->width, size->length) : std::nullopt;
}

// The paper size of the queue's default media collection, which the queue
// keeps up to date even where its default media name is left empty.
std::optional<QPageSize> paperOfCollection(ipp_attribute_t *media)
{
    ipp_t *collection = media ? ippGetCollection(media, 0) : nullptr;
    ipp_attribute_t *size = collection ? ippFindAttribute(collection, "media-size", IPP_TAG_BEGIN_COLLECTION) : nullptr;
    ipp_t *dimensions = size ? ippGetCollection(size, 0) : nullptr;
    if (!dimensions)
        return std::nullopt;
    ipp_attribute_t *width = ippFindAttribute(dimensions, "x-dimension", IPP_TAG_INTEGER);
    ipp_attribute_t *length = ippFindAttribute(dimensions, "y-dimension", IPP_TAG_INTEGER);
    return width && length ? paperOf(ippGetInteger(width, 0), ippGetInteger(length, 0)) : std::nullopt;
}

} // namespace

std::optional<QPageSize> defaultOf(const QString &queue)
{
    if (queue.isEmpty())
        return std::nullopt;
    cups_dest_t *destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!destination)
        return std::nullopt;
    // The person's own default for the queue (lpoptions) comes first, then the queue's.
    std::optional<QPageSize> paper = paperNamed(cupsGetOption("media", destination->num_options, destination->options));
    if (!paper) {
        if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, destination)) {
            paper = paperOfCollection(cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination, info, "media-col"));
            if (!paper)
                if (ipp_attribute_t *media = cupsFindDestDefault(CUPS_HTTP_DEFAULT, destination, info, "media"))
                    paper = paperNamed(ippGetString(media, 0, nullptr));
            cupsFreeDestInfo(info);
        }
    }
    cupsFreeDests(1, destination);
    return paper;
}

void follow(QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    const QString queue = printer.printerName();
    if (const auto chosen = chosenPapers().constFind(queue); chosen != chosenPapers().constEnd()) {
        printer.setPageSize(*chosen);
        return;
    }
    if (const std::optional<QPageSize> paper = defaultOf(queue); paper && !paper->isEquivalentTo(printer.pageLayout().pageSize()))
        printer.setPageSize(*paper);
}

void noteSetUp(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    const QString queue = printer.printerName();
    const QPageSize paper = printer.pageLayout().pageSize();
    const std::optional<QPageSize> queueDefault = defaultOf(queue);
    if (queueDefault && !queueDefault->isEquivalentTo(paper))
        chosenPapers().insert(queue, paper);
    else
        chosenPapers().remove(queue);
}

} // namespace QueuePaper
