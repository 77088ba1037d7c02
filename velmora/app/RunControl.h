#pragma once
// Starts and stops a run of the processing chain and ends the program. The main program never
// talks to the companion programs: it writes the run settings, deletes stale work files, starts
// the programs, and ends a run by writing "Mode" = "OFF", on which every companion ends itself.
#include <cstdint>

#include "velmora/app/RunPorts.h"
#include "velmora/app/RunState.h"

namespace velmora {

class RunControl {
public:
    RunControl(RunState& state, RunWindow& window, RunSystem& system) : s_(state), w_(window), sys_(system) {}

    // Value 1 asks for a start, anything else for a stop. A start refused (input or output
    // playing, or a program that cannot be started) sets Value to 0.
    void ChkStartStop(int16_t& Value);
    // The main window's 2000 ms poll of "STOP": the engine's end of input becomes a stop.
    void Timer1_Timer();
    // Ends the run, deletes the work files, closes the CD player and ends the process. Called
    // again while it runs (a close request or a signal during its pauses), it does nothing more.
    void ExitApplication();

    // True while a start, stop or exit sequence runs (its pauses let timers fire), or while
    // another sequence holds the run control.
    bool busy() const { return depth_ > 0; }

    // Keeps the poll from acting while it lives: for the source choice, whose pauses must not let
    // a stop or a loop restart run in the middle of replacing the work files.
    class Hold {
    public:
        explicit Hold(RunControl& run) : depth_(run.depth_) { ++depth_; }
        ~Hold() { --depth_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        int& depth_;
    };

    static constexpr int kTimerMillis = 2000;

    // While it lives, an exit() of the process that comes without the exit above (Qt's, when the
    // display is lost) ends the companions of `run` and then deletes the work files, without
    // pauses or windows.
    class ForcedEndGuard {
    public:
        explicit ForcedEndGuard(RunControl& run);
        ~ForcedEndGuard();
        ForcedEndGuard(const ForcedEndGuard&) = delete;
        ForcedEndGuard& operator=(const ForcedEndGuard&) = delete;
    };

private:
    void start(int16_t& Value);
    void stop(bool allowRestart);
    bool startCompanion(std::string_view program, platform::ShowStyle style);
    void writePlotraPlacement();
    void endCompanionsAndWorkFiles();

    RunState& s_;
    RunWindow& w_;
    RunSystem& sys_;
    int depth_ = 0;
    bool exiting_ = false;
};

}  // namespace velmora
