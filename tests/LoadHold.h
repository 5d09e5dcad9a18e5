#pragma once
// Holding a background load at one of its steps until the test lets it go.
#include "picture/BackgroundLoad.h"

#include <QSemaphore>
#include <functional>
#include <memory>

// Holds back a stage of every load started while it lives (by default the
// whole picture's decode), so that a test can look at what shows meanwhile,
// until released or gone.
class LoadHold
{
public:
    using Hook = void (*)(std::function<void()>);
    explicit LoadHold(Hook hook = &BackgroundLoad::setBeforeWholeLoad) : m_hook(hook)
    {
        m_hook([gate = m_gate] {
            gate->acquire();
            gate->release(); // and the next held load passes too
        });
    }
    ~LoadHold()
    {
        m_hook({});
        release();
    }
    void release() { m_gate->release(); }

private:
    Hook m_hook;
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>(0);
};
