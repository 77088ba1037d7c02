#include "velmora/app/RunControl.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "runtime/NumberText.h"
#include "shared/WorkFiles.h"
#include "velmora/app/Factors.h"

namespace velmora {

namespace {

namespace entry = shared::entry;
using platform::ShowStyle;

// Where Plotra places itself when the tempo-and-pitch panel is hidden: its own fallback.
constexpr std::string_view kNoPlacement = "-8000";

// The run control that an exit() of the process ends, while a guard lives.
std::atomic<RunControl*> forcedEndOf{nullptr};

}  // namespace

void RunControl::ChkStartStop(int16_t& Value) {
    Hold busy(*this);
    if (Value == 1) start(Value);
    else stop(true);
}

bool RunControl::startCompanion(std::string_view program, ShowStyle style) {
    std::string error;
    if (sys_.start(program, style, error)) return true;
    // A program that cannot be started ends the run at once: the ones already started see
    // "Mode" = "OFF" and end, and the window is left stopped and usable.
    w_.setPointer(Pointer::Default);
    stop(false);
    w_.showError("The run cannot go on: " + std::string(program) + " could not be started.\n" + error);
    return false;
}

void RunControl::writePlotraPlacement() {
    const TwipsRect main = w_.mainWindow();
    sys_.write(entry::PlotraLeft, runtime::formatReal(static_cast<float>(main.left + 720), 7));
    sys_.write(entry::PlotraTop, runtime::formatReal(static_cast<float>(main.height + main.top + 270), 7));
    sys_.write(entry::PlotraWidth, runtime::formatReal(static_cast<float>(w_.downPanelWidth()), 7));
    if (!w_.downPanelVisible()) {
        sys_.write(entry::PlotraLeft, kNoPlacement);
        sys_.write(entry::PlotraTop, kNoPlacement);
        sys_.write(entry::PlotraWidth, kNoPlacement);
    }
}

void RunControl::start(int16_t& Value) {
    if (s_.m_bPlayingIn || s_.m_bPlayingOut) {
        Value = 0;
        return;
    }
    s_.g_bProcessing = true;
    w_.showRunning(true);
    s_.m_bStopShown = true;
    w_.setImage2Enabled(true);
    s_.m_bProcessing = true;
    w_.setPointer(Pointer::Hourglass);
    s_.g_bOutNotConverted = 1;

    sys_.write(entry::QP, runtime::formatReal(FactorFromSlider(w_.pitchPosition()), 15));
    sys_.write(entry::QT, runtime::formatReal(FactorFromSlider(w_.tempoPosition()), 15));
    sys_.write(entry::Mode, shared::kOn);
    if (!s_.g_bRestart && sys_.workFileExists(shared::kFRecord)) sys_.removeWorkFile(shared::kFRecord);
    if (sys_.workFileExists(shared::kFOut)) sys_.removeWorkFile(shared::kFOut);
    sys_.write(entry::Mode, shared::kOn);
    // The output of this run is converted and saved at the rate it was made at.
    s_.runRate = runtime::parseInt32(sys_.read(entry::Fs, entry::Fs.fallback)).value_or(22050);
    sys_.pause(100);

    const bool cd = w_.cdChosen();
    if (cd) {
        if (!startCompanion("Recorder", ShowStyle::Hidden)) return (void)(Value = 0);
        sys_.pause(2000);
    }
    if (!startCompanion("Sonbra", ShowStyle::Hidden)) return (void)(Value = 0);
    // A run that starts while the window lies minimised (a loop's restart) keeps the oscilloscope
    // put away with it: it starts hidden, and the restore shows it.
    if (!startCompanion("Plotra", w_.minimised() ? ShowStyle::Hidden : ShowStyle::NormalFocus))
        return (void)(Value = 0);
    writePlotraPlacement();
    sys_.pause(1000);
    // A "STOP" = "OFF" left from an earlier run must not stop this one.
    sys_.write(entry::Stop, shared::kOn);
    if (!startCompanion("Durvik", ShowStyle::Hidden)) return (void)(Value = 0);
    if (!cd) w_.plotraShow();
    w_.setPointer(Pointer::Default);
}

void RunControl::stop(bool allowRestart) {
    s_.g_bProcessing = false;
    w_.showRunning(false);
    s_.m_bStopShown = false;
    sys_.write(entry::Mode, shared::kOff);
    sys_.pause(1000);
    if (allowRestart && w_.loopOn()) {
        s_.g_bRestart = true;
        int16_t again = 1;
        start(again);
    }
    w_.setImage2Enabled(false);
    s_.m_bProcessing = false;
    s_.g_bRestart = false;
}

void RunControl::Timer1_Timer() {
    // A tick that comes during a sequence's pause waits for the next one.
    if (busy()) return;
    if (sys_.read(entry::Stop, shared::kOff) != shared::kOff) return;
    sys_.write(entry::Stop, shared::kOn);
    int16_t stopValue = 0;
    ChkStartStop(stopValue);
}

void RunControl::endCompanionsAndWorkFiles() {
    // The companions first, so that none writes a work file again after it is deleted.
    sys_.endCompanions();
    for (std::string_view name : {shared::kFOut, shared::kFLeft, shared::kFRight, shared::kFRecord, shared::kFoutWav})
        if (sys_.workFileExists(name)) sys_.removeWorkFile(name);
}

void RunControl::ExitApplication() {
    // A close request or a signal that comes during the exit's own pauses finds it running.
    if (exiting_) return;
    exiting_ = true;
    Hold busy(*this);
    w_.closePlayback();
    sys_.write(entry::Mode, shared::kOff);
    sys_.pause(2000);
    endCompanionsAndWorkFiles();
    const int32_t hw = sys_.publishedHandle(entry::CdPlayerHandle);
    if (hw > 0) sys_.closeWindow(hw);
    sys_.pause(1000);
    w_.hideMainWindow();
    sys_.endProcess();
    exiting_ = false;  // only a stand-in for the system returns from the end of the process
}

RunControl::ForcedEndGuard::ForcedEndGuard(RunControl& run) {
    [[maybe_unused]] static const int registered = std::atexit([] {
        if (RunControl* run = forcedEndOf.exchange(nullptr)) run->endCompanionsAndWorkFiles();
    });
    forcedEndOf.store(&run);
}

RunControl::ForcedEndGuard::~ForcedEndGuard() { forcedEndOf.store(nullptr); }

}  // namespace velmora
