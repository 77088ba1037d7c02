/*
 * Runs a program as a child process in a temporary folder and follows it through its pid, /proc
 * and waitpid. The variables gathered in env_ reach the child only when start() copies them, so
 * they must be set before it. A pid_ above 0 stands for a child not yet reaped, and start()
 * refuses a second one until then. waitExit() reaps the child and clears pid_; the other waits and
 * running() go through it, and the destructor kills and reaps what is left.
 */
#include "shared/testing/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace shared::testing {

using namespace std::chrono_literals;

namespace {
constexpr std::string_view kErrorFile = "stderr.txt";
}  // namespace

ProgramRun::ProgramRun() : store_(dir_.path("settings.db")) {
    env_["VELMORA_WORKDIR"] = dir_.root().string();
    env_["VELMORA_STORE"] = dir_.path("settings.db");
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // A signal to the test itself can interrupt the wait; without the repeat the killed child
        // would stay behind as a zombie.
        while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

void ProgramRun::set(const shared::StoreEntry& e, std::string_view value) { store_.write(e.app, e.section, e.key, value); }

std::optional<std::string> ProgramRun::get(const shared::StoreEntry& e) const {
    // A text no writer of ours ever stores stands for "missing".
    static constexpr std::string_view kMissing = "\x01missing";
    std::string text = store_.read(e.app, e.section, e.key, kMissing);
    if (text == kMissing) return std::nullopt;
    return text;
}

void ProgramRun::windowsOnX11() {
    setEnv("QT_QPA_PLATFORM", "xcb");
    const char* asan = std::getenv("ASAN_OPTIONS");
    // Options are separated by colons and a later one wins, so the caller's other settings stay in
    // force.
    setEnv("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
}

bool ProgramRun::start(const std::string& program) {
    if (pid_ > 0) return false;
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string_view v(*e);
        const auto eq = v.find('=');
        // Inherited variables that env_ also names are dropped here, so the child cannot find the
        // old value beside the new one.
        if (eq == std::string_view::npos || !env_.contains(std::string(v.substr(0, eq)))) env.emplace_back(v);
    }
    for (const auto& [name, value] : env_) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, which must not change or grow until the spawn
    // is done.
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char* argv[] = {arg0.data(), nullptr};
    // The program starts in its work folder, so a driver's default file lands there too.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The folder changes before the program is executed, so a relative `program` is looked up from
    // the work folder.
    posix_spawn_file_actions_addchdir_np(&actions, dir_.root().c_str());
    const std::string errors = dir_.path(kErrorFile);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // After a failed spawn the pid is unspecified and must not pass for a running child.
    if (err != 0) pid_ = -1;
    return err == 0;
}

std::string ProgramRun::errorOutput() const {
    const std::vector<uint8_t> bytes = testkit::TempDir::read(dir_.path(kErrorFile));
    return {bytes.begin(), bytes.end()};
}

bool ProgramRun::catches(int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The line holds a hexadecimal mask with signal n at bit n - 1: SIGTERM, 15, is bit 14, or
        // 4000 in hex.
        if (line.starts_with("SigCgt:")) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    }
    return false;
}

bool ProgramRun::hasOpen(std::string_view name) const {
    std::error_code ec;
    // The links show resolved paths and are compared as text, so a work folder reached through a
    // symbolic link would not match.
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", ec))
        if (std::filesystem::read_symlink(fd.path(), ec) == path(name)) return true;
    return false;
}

// A timeout of 0 still checks once. If that check finds the end, the child is reaped and a later
// waitExit() returns nothing.
bool ProgramRun::running() { return pid_ > 0 && !waitExit(0ms); }

std::optional<int> ProgramRun::waitExit(std::chrono::milliseconds timeout) {
    if (pid_ <= 0) return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            // The system may give a reaped pid to another process, so it must not be signalled or
            // waited for again.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(1ms);
    }
}

std::optional<int> ProgramRun::stopAndWait(std::chrono::milliseconds timeout) {
    set(shared::entry::Mode, shared::kOff);
    return waitExit(timeout);
}

std::optional<int> ProgramRun::endAndWait(int signal, std::chrono::milliseconds timeout) {
    if (signal == 0) return stopAndWait(timeout);
    if (pid_ > 0) ::kill(pid_, signal);
    return waitExit(timeout);
}

// sigabbrev_np leaves out the prefix: 15 gives "TERM", hence "SIGTERM".
std::string endingName(int signal) { return signal == 0 ? "\"Mode\" = \"OFF\"" : std::string("SIG") + sigabbrev_np(signal); }

}  // namespace shared::testing
