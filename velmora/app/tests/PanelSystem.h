#pragma once
// The main window with its panels, the run window and the run control, wired as the program
// wires them, over the system ports a test gives. The main window is made hidden; the test
// places and shows it. Taken down in the reverse order.
#include <memory>

#include "velmora/app/PanelHandlers.h"

namespace velmora {

struct PanelSystem {
    // With `timer`, the main window's timer polls the run as in the program.
    PanelSystem(RunState& state, RunSystem& system, bool timer = false) {
        MainCalls calls;
        calls.ChkStartStop = [this](int16_t& v) { run->ChkStartStop(v); };
        wirePanelCalls(calls, panels);
        if (timer) calls.Timer1_Timer = [this] { run->Timer1_Timer(); };
        main = std::make_unique<FrmMain>(state, calls);
        panels = std::make_unique<PanelHandlers>(*main, state, system);
        runWindow = std::make_unique<MainRunWindow>(*main, panels->panelCalls());
        run = std::make_unique<RunControl>(state, *runWindow, system);
        panels->attach(*run, *runWindow);
    }
    ~PanelSystem() {
        run.reset();
        runWindow.reset();
        panels.reset();
        main.reset();
    }
    PanelSystem(const PanelSystem&) = delete;
    PanelSystem& operator=(const PanelSystem&) = delete;

    std::unique_ptr<FrmMain> main;
    std::unique_ptr<PanelHandlers> panels;
    std::unique_ptr<MainRunWindow> runWindow;
    std::unique_ptr<RunControl> run;
};

}  // namespace velmora
