#pragma once
// The run control's view of the main window and its panels. The main window's part is built
// here; what the panels know (slider positions, the output scope's placement, the waveform
// control's playback) comes from the panels through PanelCalls.
#include <functional>

#include "velmora/app/FrmMain.h"
#include "velmora/app/RunPorts.h"

namespace velmora {

struct PanelCalls {
    std::function<int32_t()> pitchPosition;  // SldP, 1 to 200; 100 without a slider
    std::function<int32_t()> tempoPosition;  // SldT, 1 to 200; 100 without a slider
    std::function<void()> plotraShow;
    std::function<void()> closePlayback;
};

class MainRunWindow : public RunWindow {
public:
    MainRunWindow(FrmMain& main, PanelCalls panels) : main_(main), panels_(std::move(panels)) {}

    void showRunning(bool running) override;
    void setImage2Enabled(bool enabled) override;
    void setPointer(Pointer kind) override;
    int32_t pitchPosition() const override;
    int32_t tempoPosition() const override;
    bool cdChosen() const override;
    bool loopOn() const override;
    bool downPanelVisible() const override;
    bool minimised() const override;
    TwipsRect mainWindow() const override;
    double downPanelWidth() const override;
    void plotraShow() override;
    void closePlayback() override;
    void hideMainWindow() override;
    void showError(const std::string& text) override;

private:
    FrmMain& main_;
    PanelCalls panels_;
};

}  // namespace velmora
