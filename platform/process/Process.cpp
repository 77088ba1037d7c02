#include "platform/process/Process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/clock/Clock.h"

extern char** environ;

namespace platform {

namespace {
constexpr int kMaxTries = 5;
constexpr int64_t kRetryPauseMs = 150;  // five tries stay within about a second

// "Durvik.exe" names the program "Durvik" in the program folder.
std::string programName(const std::string& fileName) {
    const std::string suffix = ".exe";
    if (fileName.size() > suffix.size()) {
        std::string tail = fileName.substr(fileName.size() - suffix.size());
        for (auto& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (tail == suffix) return fileName.substr(0, fileName.size() - suffix.size());
    }
    return fileName;
}

// The child's environment: ours, with the show style and the starter replaced.
std::vector<std::string> childEnvironment(ShowStyle style) {
    const std::string show = std::string(kShowVariable) + "=";
    const std::string starter = std::string(kStarterVariable) + "=";
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e)
        if (!std::string_view(*e).starts_with(show) && !std::string_view(*e).starts_with(starter)) env.emplace_back(*e);
    env.push_back(show + (style == ShowStyle::Hidden ? kShowHidden : kShowNormal));
    env.push_back(starter + std::to_string(getpid()));
    return env;
}

// Waits for the child in the background so that it never lingers as a zombie.
void reapWhenDone(pid_t pid) {
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

// Failures worth another try: the system is short of processes or memory for a moment.
bool passing(int err) { return err == EAGAIN || err == ENOMEM || err == EINTR; }
}  // namespace

ShowStyle startedShowStyle() {
    const char* show = std::getenv(kShowVariable);
    return show && std::strcmp(show, kShowHidden) == 0 ? ShowStyle::Hidden : ShowStyle::NormalFocus;
}

void endWithStarter(int signal) {
    const char* text = std::getenv(kStarterVariable);
    pid_t starter = 0;
    if (!text || std::from_chars(text, text + std::strlen(text), starter).ec != std::errc() || starter <= 1) return;
    if (::prctl(PR_SET_PDEATHSIG, signal) != 0) return;
    // A starter that ended before the request has handed this process to another parent.
    if (getppid() != starter) ::kill(getpid(), signal);
}

StartResult startProgram(const std::string& folder, const std::string& fileName, ShowStyle style) {
    StartResult result;
    const std::string name = programName(fileName);
    const std::string path = (std::filesystem::path(folder) / name).string();
    if (name.empty() || name.find('/') != std::string::npos) {
        result.error = "cannot start \"" + fileName + "\": not a program name";
        return result;
    }
    if (access(path.c_str(), X_OK) != 0) {
        result.error = "cannot start " + path + ": " + std::strerror(errno);
        return result;
    }

    std::vector<std::string> env = childEnvironment(style);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = name;
    char* argv[] = {arg0.data(), nullptr};

    // Only stdin, stdout and stderr reach the child.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    // It starts with SIGPIPE as the system gives it (a program started from a shell does), though
    // a windowed program that starts it ignores that signal.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    int err = 0;
    for (int attempt = 1; attempt <= kMaxTries; ++attempt) {
        pid_t pid = -1;
        err = posix_spawn(&pid, path.c_str(), &actions, &attributes, argv, envp.data());
        if (err == 0) {
            reapWhenDone(pid);
            result.ok = true;
            result.pid = pid;
            break;
        }
        if (!passing(err) || attempt == kMaxTries) break;
        sleepMillis(kRetryPauseMs);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (!result.ok) result.error = "cannot start " + path + ": " + std::strerror(err);
    return result;
}

}  // namespace platform
