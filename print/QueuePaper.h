#pragma once
// The paper a print queue has by default, asked of the print system each
// time it matters: Qt reads it once per program, so a queue set to Letter
// after the program started would still get A4 pages.
#include <QPageSize>
#include <QString>
#include <optional>

class QPrinter;

namespace QueuePaper {

// The queue's default paper as the print system says it now; nothing when
// it does not say (no such queue, no print system).
std::optional<QPageSize> defaultOf(const QString &queue);

// Gives a printer that prints to a queue the paper the queue now has by
// default, unless the person chose another paper for that queue in the
// printer set-up. A PDF file keeps its paper.
void follow(QPrinter &printer);

// After the printer set-up was confirmed: a paper other than the queue's
// default is the person's choice for that queue from then on; the default
// again lets the queue decide once more.
void noteSetUp(const QPrinter &printer);

} // namespace QueuePaper
