#include "picture/BackgroundPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace BackgroundPriority {

namespace {
// Far enough behind that the interface thread wins a shared core at once,
// not so far that other programs' work starves it.
constexpr int Background = 10;
} // namespace

int current()
{
    // On Linux the niceness is each thread's own, named by its thread id.
    return getpriority(PRIO_PROCESS, id_t(gettid()));
}

void set(int niceness)
{
    if (current() != niceness)
        setpriority(PRIO_PROCESS, id_t(gettid()), niceness); // raising it may be refused; the work goes on
}

void lower()
{
    if (current() < Background)
        set(Background);
}

} // namespace BackgroundPriority
