#pragma once
// What a test reads of another process from /proc.
#include <sys/types.h>

#include <fstream>
#include <string>

namespace testkit {

// The process's state letter (R, S, Z...); 0 when it is gone entirely.
inline char processState(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return 0;
    const auto close = line.rfind(')');
    return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// Whether the process has ended: gone, or a zombie that its parent has not reaped yet.
inline bool processEnded(pid_t pid) {
    const char state = processState(pid);
    return state == 0 || state == 'Z';
}

// The process's name (its executable's, cut to 15 characters); empty when it is gone.
inline std::string processName(pid_t pid) {
    std::string name;
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::getline(comm, name);
    return name;
}

}  // namespace testkit
