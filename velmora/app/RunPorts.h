#pragma once
// What the run control needs of the world around it: the main window and its panels on one side,
// the settings store, the work files, program starts and pauses on the other. The program plugs
// in its windows and SystemRunPorts; tests plug in recording fakes.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/process/Process.h"
#include "runtime/NumberText.h"
#include "shared/StoreEntries.h"
#include "velmora/app/RunState.h"

namespace velmora {

// A window's place and size in twips.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The main window and panel controls that a run reads and switches.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    // Start: Stop picture shown in front, Start picture hidden; stop: the reverse.
    virtual void showRunning(bool running) = 0;
    // The bring-Sonbra-forward image: enabled with the custom pointer, or disabled.
    virtual void setImage2Enabled(bool enabled) = 0;
    virtual void setPointer(Pointer kind) = 0;
    virtual int32_t pitchPosition() const = 0;  // SldP
    virtual int32_t tempoPosition() const = 0;  // SldT
    virtual bool cdChosen() const = 0;          // ChkCD has the value 1
    virtual bool loopOn() const = 0;            // the loop-off picture is hidden
    virtual bool downPanelVisible() const = 0;
    // The main window lies minimised, its panels and the oscilloscope's window put away with it.
    virtual bool minimised() const = 0;
    virtual TwipsRect mainWindow() const = 0;
    virtual double downPanelWidth() const = 0;
    virtual void plotraShow() = 0;
    // Asks a playback of the waveform control to end (sets ClosePlay) so that it unwinds.
    virtual void closePlayback() = 0;
    // Hides the main window and lets pending window messages run once.
    virtual void hideMainWindow() = 0;
    virtual void showError(const std::string& text) = 0;
};

// The store, the work folder, program starts and pauses.
class RunSystem {
public:
    virtual ~RunSystem() = default;
    virtual std::string read(const shared::StoreEntry& e, std::string_view fallback) = 0;
    virtual void write(const shared::StoreEntry& e, std::string_view text) = 0;
    // A window handle that a program published in the store; 0 when there is none.
    int32_t publishedHandle(const shared::StoreEntry& e) { return runtime::parseInt32(read(e, "0")).value_or(0); }
    virtual bool workFileExists(std::string_view name) = 0;
    virtual void removeWorkFile(std::string_view name) = 0;
    // Starts a program of the program folder; false with the reason when it cannot be started.
    virtual bool start(std::string_view program, platform::ShowStyle style, std::string& error) = 0;
    // A pause of the run control: the windows repaint, no user input is handled.
    virtual void pause(int ms) = 0;
    // Sends the close message to a published window (only when it still is that program's).
    virtual void closeWindow(int32_t handle) = 0;
    // Ends what this program started and what still runs after the run was told to end.
    virtual void endCompanions() = 0;
    virtual void endProcess() = 0;
};

}  // namespace velmora
