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
    // Ends the run, deletes the work files, closes the CD player and ends the process.
    void ExitApplication();

    // True while a start, stop or exit sequence runs (its pauses let timers fire).
    bool busy() const { return depth_ > 0; }

    static constexpr int kTimerMillis = 2000;

private:
    void start(int16_t& Value);
    void stop(bool allowRestart);
    bool startCompanion(std::string_view program, platform::ShowStyle style);
    void writePlotraPlacement();

    RunState& s_;
    RunWindow& w_;
    RunSystem& sys_;
    int depth_ = 0;
};

}  // namespace velmora
