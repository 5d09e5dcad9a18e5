/*
 * Runs nested event loops until the deadline passes, so other events can re-enter the caller's
 * code during the wait.
 */
#include "print/Pause.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

void Pause(double seconds)
{
    const QDeadlineTimer deadline(qint64(seconds * 1000.0), Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QEventLoop loop;
        // At least 1 ms; if the loop ends early, the while starts another for the time left.
        QTimer::singleShot(std::max<qint64>(1, deadline.remainingTime()), Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
}
