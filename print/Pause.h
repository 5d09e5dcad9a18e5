#pragma once

// Waits the given number of seconds while the window goes on handling events.
// Measured on a monotonic clock and waiting in the event loop, so it neither
// hangs across midnight nor keeps a core busy. A duration of 0 returns at once.
void Pause(double seconds);
