#include "shared/testing/ProcessUsage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace shared::testing {

namespace {

// The scheduler's own counts, summed over every thread: nanoseconds on a core and times put on
// one. Tick-based counts are too coarse for a program that wakes often for a few microseconds.
struct SchedTotals {
    double runNanos = 0;
    int64_t runs = 0;
};

SchedTotals schedTotals(pid_t pid) {
    SchedTotals totals;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double runNanos = 0, waitNanos = 0;
        int64_t runs = 0;
        if (in >> runNanos >> waitNanos >> runs) {
            totals.runNanos += runNanos;
            totals.runs += runs;
        }
    }
    return totals;
}

}  // namespace

double cpuSeconds(pid_t pid) { return schedTotals(pid).runNanos / 1e9; }

int64_t wakeups(pid_t pid) { return schedTotals(pid).runs; }

long residentKb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

RunUsage measureRun(pid_t pid, std::chrono::seconds settle, std::chrono::seconds duration) {
    std::this_thread::sleep_for(settle);
    RunUsage usage;
    const double cpuAtStart = cpuSeconds(pid);
    usage.residentEarlyKb = residentKb(pid);
    std::this_thread::sleep_for(duration);
    usage.corePercent = 100.0 * (cpuSeconds(pid) - cpuAtStart) / static_cast<double>(duration.count());
    usage.residentEndKb = residentKb(pid);
    return usage;
}

}  // namespace shared::testing
