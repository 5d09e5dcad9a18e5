#include "picture/BothCores.h"

#include <QSemaphore>
#include <QThreadPool>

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
