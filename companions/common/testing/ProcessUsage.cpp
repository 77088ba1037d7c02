/*
 * Measures a running process from outside through Linux's /proc: measureRun reads processor time
 * and resident memory at both ends of a timed stretch, using the two readers of the stat and
 * status files. A reader gives 0 when it does not find the mark it looks for.
 */
#include "companions/common/testing/ProcessUsage.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace companions::testing {

double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may itself hold spaces and brackets, so the last bracket is the one that
    // ends it.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    // Fields after the command name: state is field 3; utime and stime are fields 14 and 15.
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;
    long utime = 0, stime = 0;
    fields >> utime >> stime;
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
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
    // Two more processor seconds over a 10 s stretch give 20; several busy threads can pass 100.
    usage.corePercent = 100.0 * (cpuSeconds(pid) - cpuAtStart) / static_cast<double>(duration.count());
    usage.residentEndKb = residentKb(pid);
    return usage;
}

}  // namespace companions::testing
