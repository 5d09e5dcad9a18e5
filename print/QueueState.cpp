/*
 * Asks CUPS for a queue's options once and reduces two of them to flags, from which the sentences
 * for the user are chosen. The sentence functions read only the State handed to them, so they are
 * as current as the call that filled it. A queue CUPS does not find stays unknown and gets neither
 * sentence.
 */
#include "print/QueueState.h"

#include <cups/cups.h>

#include <QCoreApplication>

namespace QueueState {

State of(const QString &queue)
{
    State state;
    cups_dest_t *destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr);
    if (!destination)
        return state;
    state.known = true;
    const char *accepting = cupsGetOption("printer-is-accepting-jobs", destination->num_options, destination->options);
    const char *printerState = cupsGetOption("printer-state", destination->num_options, destination->options);
    // A queue that does not report this option counts as accepting; only a literal "false"
    // refuses.
    state.accepting = !accepting || QByteArray(accepting) != "false";
    state.paused = printerState && QByteArray(printerState) == "5"; // IPP "stopped"
    // The option strings belong to the destination, so both are compared before it is freed.
    cupsFreeDests(1, destination);
    return state;
}

// Pausing alone is no refusal: a paused queue that still accepts jobs gives an empty text here and
// a sentence from heldJob.
QString refusal(const QString &queue, const State &state)
{
    if (state.known && !state.accepting)
        return QCoreApplication::translate("QueueState",
                                           "De printer \"%1\" neemt op dit moment geen afdrukopdrachten aan. "
                                           "Kies een andere printer met Bestand / Setup Printer, of maak een PDF.")
            .arg(queue);
    return QString();
}

QString heldJob(const QString &queue, const State &state)
{
    if (state.known && state.paused)
        return QCoreApplication::translate("QueueState",
                                           "De printer \"%1\" is gepauzeerd. De opdracht wacht in de wachtrij en "
                                           "wordt pas afgedrukt wanneer de printer weer wordt gestart.")
            .arg(queue);
    return QString();
}

} // namespace QueueState
