/*
 * Turns a signal into an ordinary call from the Qt event loop: the handler writes one byte into a
 * socket pair, the notifier on the other end wakes up, reads it and calls onEnd.
 */
#include "platform/EndSignals.h"

#include <QObject>
#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace EndSignals {

namespace {

// At file level because a signal handler is given no context; [0] is read by the notifier, [1]
// written by the handler.
int pipeEnds[2] = {-1, -1};

// Only what is safe inside a signal handler: one byte into the pipe.
void onSignal(int)
{
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = saved;
}

} // namespace

void install(QObject *context, std::function<void()> onEnd)
{
    if (pipeEnds[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
            return;
        ::fcntl(pipeEnds[1], F_SETFL, O_NONBLOCK);
    }
    auto *notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onEnd = std::move(onEnd)] {
        char byte = 0;
        if (::read(pipeEnds[0], &byte, 1) == 1)
            onEnd();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted system calls that can be restarted go on instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}

} // namespace EndSignals
