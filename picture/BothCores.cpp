#include "picture/BothCores.h"

#include "picture/BackgroundPriority.h"

#include <QSemaphore>
#include <QThreadPool>
#include <atomic>

void onBothCores(const std::function<void()> &helperHalf, const std::function<void()> &ownHalf)
{
    QSemaphore done;
    QThreadPool::globalInstance()->start([&] {
        helperHalf();
        done.release();
    });
    ownHalf();
    done.acquire();
}

void onBothCoresEach(int count, const std::function<void(int)> &job)
{
    // One pool per calling thread: two callers at once each get their helper.
    thread_local QThreadPool helper;
    helper.setMaxThreadCount(1);
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int index = next++; index < count; index = next++)
            job(index);
    };
    if (count > 1) {
        // The helper runs at its caller's priority, whoever started its thread.
        helper.start([&work, niceness = BackgroundPriority::current()] {
            BackgroundPriority::set(niceness);
            work();
        });
    }
    work();
    helper.waitForDone();
}
