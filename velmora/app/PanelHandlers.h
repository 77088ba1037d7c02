#pragma once
// What the three panels and the main window's arrows do: the tempo and pitch sliders and the
// waveform control on the lower panel, playback on the left panel, the source choice on the
// right panel, and the slides. Built on the main window's public controls.
#include <QFrame>
#include <QLabel>
#include <QSlider>
#include <memory>
#include <string>

#include "platform/ui/Workspaces.h"
#include "velmora/app/FrmMain.h"
#include "velmora/app/ForeignX11.h"
#include "velmora/app/InputSource.h"
#include "velmora/app/MainRunWindow.h"
#include "velmora/app/Playback.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/Slides.h"
#include "velmora/app/TempoPitch.h"

namespace velmora {

class PanelHandlers {
public:
    PanelHandlers(FrmMain& main, RunState& state, RunSystem& system);
    ~PanelHandlers();
    PanelHandlers(const PanelHandlers&) = delete;
    PanelHandlers& operator=(const PanelHandlers&) = delete;

    // Connects the run control and its view of the windows, once they exist.
    void attach(RunControl& run, RunWindow& runWindow);
    // What the run control's view of the windows asks of the panels.
    PanelCalls panelCalls();
    // The oscilloscope's window goes with a minimise of the main window: hidden where it stands
    // (true when it was shown), and shown again at the restore: over the lower panel when that is
    // open (the oscilloscope of a run always lies there), else where it stood, if it was shown.
    bool putScopeAway();
    void bringScopeBack(bool wasShown);
    // Places the main window, before it is first shown, in the middle of the screen's free area,
    // with room around it for every panel to slide out onto the screen.
    void placeMainFirst();

    // The lower panel's controls.
    QSlider SldP, SldT;
    QLabel lblP, lblT;
    QLabel Label1Pitch, Label1Speed;
    QFrame FrameTrack;
    QLabel LblTrack;

    TempoPitch& tempoPitch() { return *tempoPitch_; }
    Playback& playback() { return *playback_; }
    InputSource& inputSource() { return *input_; }
    Slides& slides() { return *slides_; }
    // The waveform control that plays the input and the output; without one (its library could
    // not be loaded: `why`) a playback shows `why` and plays nothing.
    void setWaveControl(WaveControlPort* control, std::string why = {});

private:
    class Ports;

    void buildDownPanel();
    void connectArrows();
    void plotraShow();
    // A move of the main window that the program did not make (the manager's Alt+drag or
    // keyboard move, a pager, a tool) takes along, by the same distance, the open panels, the
    // oscilloscope's window while the lower panel is open, and the CD player's window while it
    // is shown (raised out of the main window's top edge, it lies over the main window).
    void followMain(QPoint by);
    // The oscilloscope's window of the run, if it has published one.
    std::optional<platform::window::ForeignWindow> scopeWindow() const;
    // Resets an arrow after its action: the highlighted picture hidden, the resting one shown.
    static void resetArrow(std::array<ui::Picture*, 2>& resting, std::array<ui::Picture*, 2>& hover, int index);

    FrmMain& main_;
    RunState& s_;
    RunSystem& sys_;
    ForeignX11 cdPlayer_{"Quorvix"};
    // The oscilloscope's window is a part of the main window to the user: on its workspaces.
    ForeignX11 scope_{"Plotra", [this](const platform::window::ForeignWindow& window) {
                          ui::hearWorkspacesOf(window, main_);
                          return ui::workspacesOf(main_);
                      }};
    PixelRect scopeAwayAt_;  // where the oscilloscope's window stood when a minimise hid it
    WaveControlPort* control_ = nullptr;
    std::string controlError_ = "The waveform control is not available.";
    std::unique_ptr<Ports> ports_;
    std::unique_ptr<TempoPitch> tempoPitch_;
    std::unique_ptr<Slides> slides_;
    std::unique_ptr<Playback> playback_;
    std::unique_ptr<InputSource> input_;
};

// Wires the main window's calls that the panels answer: the source panel's slide, the save, and
// the oscilloscope's window at a minimise and the restore. `panels` (a pointer, or a smart one)
// is read at each call: it is set once the panels exist, after the main window is made.
template <class PanelsPointer>
void wirePanelCalls(MainCalls& calls, const PanelsPointer& panels) {
    calls.MoveRightMonitor = [&panels](int16_t dir) { panels->slides().MoveRightMonitor(dir); };
    calls.Command1_Click = [&panels] { panels->playback().Command1_Click(); };
    calls.putScopeAway = [&panels] { return panels->putScopeAway(); };
    calls.bringScopeBack = [&panels](bool wasShown) { panels->bringScopeBack(wasShown); };
}

}  // namespace velmora
