/*
 * Runs the companion programs and remembers each successful start as a process id with its
 * executable path. Counting, listing and ending the companions all go through one check of that
 * pair, so an entry whose program has ended is skipped. The list is pruned only at the next start
 * and emptied by endCompanions. Store and work-file calls pass straight to the shared helpers.
 */
#include "velmora/app/SystemRunPorts.h"

#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/clock/Clock.h"
#include "shared/WorkFiles.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {
// How long started programs get to end after being asked to terminate.
constexpr auto kTermGrace = platform::Millis(1000);
}  // namespace

SystemRunPorts::SystemRunPorts(std::string programFolder, Hooks hooks)
    : folder_(std::move(programFolder)), hooks_(std::move(hooks)) {}

std::string SystemRunPorts::read(const shared::StoreEntry& e, std::string_view fallback) {
    return shared::readText(e, fallback);
}

void SystemRunPorts::write(const shared::StoreEntry& e, std::string_view text) { shared::writeText(e, text); }

bool SystemRunPorts::workFileExists(std::string_view name) {
    std::error_code ec;
    return fs::is_regular_file(shared::workFile(name), ec);
}

void SystemRunPorts::removeWorkFile(std::string_view name) {
    std::error_code ec;
    // A file that is already gone, or cannot be removed, raises nothing: the error code is
    // dropped.
    fs::remove(shared::workFile(name), ec);
}

bool SystemRunPorts::start(std::string_view program, platform::ShowStyle style, std::string& error) {
    // Forget programs that have ended, so the list stays as short as what runs.
    std::erase_if(started_, [this](const Started& s) { return !stillRuns(s); });
    const platform::StartResult r = platform::startProgram(folder_, std::string(program), style);
    if (!r.ok) {
        error = r.error;
        return false;
    }
    // Only a successful start is recorded; the path must name the executable itself, since
    // stillRuns compares it with the running one.
    started_.push_back({r.pid, (fs::path(folder_) / program).string()});
    return true;
}

void SystemRunPorts::pause(int ms) {
    if (hooks_.pause) hooks_.pause(ms);
    else platform::sleepMillis(ms);
}

void SystemRunPorts::closeWindow(int32_t handle) {
    if (hooks_.closeWindow) hooks_.closeWindow(handle);
}

bool SystemRunPorts::stillRuns(const Started& s) const {
    std::error_code ec;
    // The link cannot be read once the process has ended, which counts as not running.
    const fs::path exe = fs::read_symlink("/proc/" + std::to_string(s.pid) + "/exe", ec);
    if (ec) return false;
    std::error_code ec2;
    // Compares the files, not the spelling of the paths, so a program folder entry that is a
    // symbolic link still matches its target.
    return fs::equivalent(exe, s.path, ec2) && !ec2;
}

int SystemRunPorts::companionsRunning() const {
    return static_cast<int>(std::count_if(started_.begin(), started_.end(), [this](const Started& s) { return stillRuns(s); }));
}

std::vector<pid_t> SystemRunPorts::runningCompanions() const {
    std::vector<pid_t> pids;
    for (const Started& s : started_)
        if (stillRuns(s)) pids.push_back(s.pid);
    return pids;
}

void SystemRunPorts::endCompanions() {
    for (const Started& s : started_)
        if (stillRuns(s)) ::kill(s.pid, SIGTERM);
    // Polls every 20 ms and goes on early when all have ended; whatever remains after 1000 ms is
    // killed, after a fresh check.
    platform::waitFor([this] { return companionsRunning() == 0; }, kTermGrace, platform::Millis(20));
    for (const Started& s : started_)
        if (stillRuns(s)) ::kill(s.pid, SIGKILL);
    started_.clear();
}

void SystemRunPorts::endProcess() {
    // _Exit runs no destructors or exit handlers and need not flush, so buffered output is written
    // first.
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace velmora
