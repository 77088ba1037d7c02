#pragma once
// What a running process costs, read from /proc: for benchmarks of the programs.
#include <sys/types.h>

#include <chrono>
#include <cstdint>

namespace shared::testing {

// CPU time (user and system) all threads of the process have used so far, in seconds.
double cpuSeconds(pid_t pid);
// How often its threads have been put on a core so far: each wake-up from a sleep or a wait is
// one (and so is each return after being preempted, rare in a program that mostly sleeps).
int64_t wakeups(pid_t pid);
// Its resident memory now, in kB; 0 when it is gone.
long residentKb(pid_t pid);

struct RunUsage {
    double corePercent = 0;  // CPU time over the measured span, in percent of one core
    long residentEarlyKb = 0;
    long residentEndKb = 0;
};

// Waits `settle` (the program's start-up), then measures the running process over `duration`.
RunUsage measureRun(pid_t pid, std::chrono::seconds settle, std::chrono::seconds duration);

}  // namespace shared::testing
