#pragma once
// What the print system says of a queue before a job is sent to it: Qt can
// tell neither that a queue refuses new jobs nor, apart from an error, that
// it is paused, and a job sent there would vanish without a word.
#include <QString>

namespace QueueState {

struct State {
    bool known = false;    // the print system answered for this queue
    bool accepting = true; // it takes new jobs
    bool paused = false;   // it holds them instead of printing
};

State of(const QString &queue);

// A Dutch sentence saying why queue cannot print now, or empty.
QString refusal(const QString &queue, const State &state);
// A Dutch sentence for a job that waits in a paused queue, or empty.
QString heldJob(const QString &queue, const State &state);

} // namespace QueueState
