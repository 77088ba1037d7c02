#pragma once
// SIGTERM, SIGINT and SIGHUP (a service manager, Ctrl-C in a terminal, a logout) end a program
// of the system the way the end of its run does; so does the end of the program that started it
// (the kernel sends SIGTERM then), so that no companion outlives Velmora however Velmora ends.
// Once one has come, runOn() is false in this process, so every wait, watch and step that looks
// at "Mode" ends as it does on "Mode" = "OFF"; a program that may sit where nothing looks (an
// idle window) is told through `onStop` too.
#include <functional>
#include <thread>

namespace shared {

// True once one of the signals has come to this process.
bool stopSignalled();

// Catches the signals while it lives (one per program, made first thing in main, before any
// library installs handlers of its own). `onStop` runs once, on a thread of its own, after the
// first signal.
class StopSignals {
public:
    explicit StopSignals(std::function<void()> onStop = {});
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    void watch();

    std::function<void()> onStop_;
    std::thread thread_;
};

}  // namespace shared
