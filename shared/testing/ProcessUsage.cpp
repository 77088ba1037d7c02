#include "shared/testing/ProcessUsage.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace shared::testing {

// From the scheduler's own nanosecond counts of every thread: tick-based counts are too coarse
// for a program that wakes often for a few microseconds.
double cpuSeconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        double runNanos = 0;
        if (in >> runNanos) total += runNanos / 1e9;
    }
    return total;
}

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
