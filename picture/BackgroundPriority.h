#pragma once
// Work in the background that the person does not watch row by row (a
// design's tray decoding) gives way to the interface thread, so that the
// window answers at once even while both cores decode.

namespace BackgroundPriority {

// The calling thread's niceness; threads it starts later inherit it.
int current();
void set(int niceness);
// The calling thread from now on runs behind the interface thread.
void lower();

} // namespace BackgroundPriority
