#pragma once
// Runs two halves of a job at once: one on a pooled helper thread (kept
// alive between jobs, so a job pays no thread start), one on the caller's.
#include <functional>

void onBothCores(const std::function<void()> &helperHalf, const std::function<void()> &ownHalf);
