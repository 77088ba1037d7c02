#pragma once
// A program of the build run as a real process for a test: its own temporary work folder and
// settings store (through VELMORA_WORKDIR and VELMORA_STORE), a bounded wait for its end, and
// no process left behind: a program still running when the test ends is killed and reaped.
#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsStore.h"
#include "runtime/testing/Eventually.h"
#include "runtime/testing/HangGuard.h"
#include "runtime/testing/TempDir.h"
#include "shared/StoreEntries.h"

namespace shared::testing {

using testkit::eventually;
using testkit::kHangGuard;

class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The work folder and the store the program is given.
    const testkit::TempDir& folder() const { return dir_; }
    std::string path(std::string_view name) const { return dir_.path(name); }
    platform::SettingsStore& store() { return store_; }
    void set(const shared::StoreEntry& e, std::string_view value);
    // The stored text, or nothing when the entry is missing.
    std::optional<std::string> get(const shared::StoreEntry& e) const;

    // Adds (or replaces) a variable of the program's environment: SDL or Qt drivers, devices.
    void setEnv(const std::string& name, const std::string& value) { env_[name] = value; }
    // The program's windows on the test's X server. Without the leak check: Qt's X platform leaves
    // a block of the D-Bus library behind at the end (our own leaks are caught by the runs on the
    // offscreen platform).
    void windowsOnX11();

    // Starts `program` without arguments in the work folder, its error output going to a file
    // there; false when it cannot be started.
    bool start(const std::string& program);
    bool running();
    pid_t pid() const { return pid_; }
    // Whether the running program has a handler of its own for `signal` (from /proc).
    bool catches(int signal) const;
    // Whether the running program has the file `name` of its work folder open (from /proc).
    bool hasOpen(std::string_view name) const;
    // What the program wrote to its error output so far.
    std::string errorOutput() const;

    // The exit status (128 + signal when killed) once the program has ended and been reaped, or
    // nothing when it still runs after `timeout`.
    std::optional<int> waitExit(std::chrono::milliseconds timeout);
    // Writes "Mode" = "OFF" and waits up to `timeout` for the end.
    std::optional<int> stopAndWait(std::chrono::milliseconds timeout);
    // Sends `signal` to the program (with 0: writes "Mode" = "OFF") and waits up to `timeout`.
    std::optional<int> endAndWait(int signal, std::chrono::milliseconds timeout);

private:
    testkit::TempDir dir_;
    platform::SettingsStore store_;
    std::map<std::string, std::string> env_;
    pid_t pid_ = -1;
};

// What ends a program in the tests: the run's end ("Mode" = "OFF", as 0), and the signals of a
// service manager, a terminal's Ctrl-C and a logout.
inline constexpr int kEndings[] = {0, SIGTERM, SIGINT, SIGHUP};
// The ending's name for a test's trace.
std::string endingName(int signal);


}  // namespace shared::testing
