// Started by the process tests. Without PROBE_ROLE: writes its show style, its open descriptors
// and whether it ignores SIGPIPE to $PROBE_OUT. As "starter": starts itself as "waiter" and ends once the waiter has
// written its pid to $PROBE_OUT. As "waiter": ends with its starter (asked at once, or with
// PROBE_LATE only after the starter has ended), and else waits for ever.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/clock/Clock.h"
#include "platform/process/Process.h"

namespace {

// Writes `text` to $PROBE_OUT whole, so a reader never sees a part of it.
void report(const std::string& out, const std::string& text) {
    std::ofstream file(out + ".tmp");
    file << text;
    file.close();
    std::rename((out + ".tmp").c_str(), out.c_str());
}

}  // namespace

int main() {
    const char* out = std::getenv("PROBE_OUT");
    if (!out) return 2;
    const std::string role = std::getenv("PROBE_ROLE") ? std::getenv("PROBE_ROLE") : "";
    const auto bound = platform::Millis(5000);
    if (role == "starter") {
        setenv("PROBE_ROLE", "waiter", 1);
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
        if (!platform::startProgram(self.parent_path().string(), self.filename().string(), platform::ShowStyle::Hidden).ok)
            return 3;
        return platform::waitFor([&] { return std::filesystem::exists(out); }, bound) ? 0 : 4;
    }
    if (role == "waiter") {
        const pid_t starter = getppid();
        if (!std::getenv("PROBE_LATE")) platform::endWithStarter(SIGTERM);
        report(out, std::to_string(getpid()));
        if (std::getenv("PROBE_LATE")) {
            platform::waitFor([&] { return getppid() != starter; }, bound);
            platform::endWithStarter(SIGTERM);
        }
        for (;;) pause();
    }
    // List the descriptors before opening anything of our own.
    std::string fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') fds += std::string(e->d_name) + " ";
        closedir(d);
    }
    const char* show = std::getenv("VELMORA_SHOW");
    struct sigaction pipe {};
    sigaction(SIGPIPE, nullptr, &pipe);
    const bool ignored = pipe.sa_handler == SIG_IGN;
    report(out, std::string(show ? show : "") + "\n" + fds + "\n" + (ignored ? "ignored" : "default") + "\n");
    return 0;
}
