#pragma once
// Runs two halves of a job at once: one on a pooled helper thread (kept
// alive between jobs, so a job pays no thread start), one on the caller's.
#include <functional>

void onBothCores(const std::function<void()> &helperHalf, const std::function<void()> &ownHalf);

// Runs job(0) .. job(count - 1), each index once, on the caller's thread and
// one helper of its own as they get through them. The jobs may themselves
// use onBothCores: the helper is not one of the pooled threads they wait for.
void onBothCoresEach(int count, const std::function<void(int)> &job);
