#pragma once
// The requests to end that come as signals: SIGTERM (a logout, a shutdown,
// kill) and SIGHUP (the terminal closed). They are handed to the interface
// thread, where the program can end as it does normally.
#include <functional>

class QObject;

namespace EndSignals {

// From now on SIGTERM and SIGHUP call onEnd on context's thread, once each time.
void install(QObject *context, std::function<void()> onEnd);

} // namespace EndSignals
