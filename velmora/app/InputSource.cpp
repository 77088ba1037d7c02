/*
 * Carries out a choice of input, a live CD source or a WAV file, from the click to the state the
 * next run starts from. In both cases user input and the run are held during the work, the tempo
 * returns to 100, the input is marked ready, the panels slide and the kind of input goes into the
 * store's Status entry. The WAV path checks the file before it touches any of this, then clears
 * the old work files, splits the new file and ends with a stop.
 */
#include "velmora/app/InputSource.h"

#include <filesystem>

#include "runtime/NumberText.h"
#include "shared/StoreEntries.h"
#include "shared/WorkFiles.h"
#include "velmora/app/RecordSource.h"
#include "velmora/app/WaveInput.h"

namespace velmora {

namespace {
namespace entry = shared::entry;

std::string twipsText(double v) { return runtime::formatReal(static_cast<float>(v), 7); }
}  // namespace

// Both callers run this before arrowsAfterChoice, because the arrows still tell here which panels
// are closed. The down panel is shown before it slides.
void InputSource::openPanelsAfterChoice() {
    if (v_.leftOpenArrowShown()) slides_.MoveLeftMonitor(1);
    if (v_.downOpenArrowShown()) {
        v_.showDownPanel();
        slides_.MoveDownMonitor(1);
    }
    slides_.MoveRightMonitor(-1);
}

void InputSource::ChkCD_Click() {
    if (!v_.cdChecked()) return;
    // Declared before the run hold and so destroyed after it: waiting presses are handed on once
    // that hold has ended.
    const InputHeldForChoice held(v_, s_.m_bStopShown);
    RunControl::Hold hold(run_);
    v_.setWaveChecked(false);
    v_.pumpOnce();
    SelectRecordSource("CD", mixer_);
    v_.hideTrack();
    const TwipsRect m = w_.mainWindow();
    sys_.write(entry::MainLeft, twipsText(m.left));
    sys_.write(entry::MainTop, twipsText(m.top));
    sys_.write(entry::MainWidth, twipsText(m.width));
    v_.enableStartSpot();
    s_.g_bInputReady = true;
    v_.setTempoRange(100, 200);
    t_.setValue(100);
    // The CD player is outside the system: without it the live input still comes from the
    // capture device, whatever plays into it.
    std::string error;
    if (!sys_.start("Quorvix", platform::ShowStyle::NormalFocus, error))
        w_.showError("The CD player Quorvix could not be started; the live input comes from the sound card's "
                     "recording source.\n" + error);
    sys_.pause(1000);
    openPanelsAfterChoice();
    v_.arrowsAfterChoice(true);
    sys_.write(entry::Fs, "44100");
    sys_.write(entry::Bt, "16");
    sys_.write(entry::Ch, "2");
    sys_.write(entry::Status, "CD");
    v_.hidePanel();
}

void InputSource::ChkWave_Click() {
    if (!v_.waveChecked()) return;
    // The choice comes first: a cancelled or refused file changes nothing, so the input chosen
    // before (and a run of it) stays as it was.
    const std::string file = v_.chooseWavFile();
    const InputHeldForChoice held(v_, s_.m_bStopShown);
    if (!OpenWaveFile(file)) {
        v_.setWaveChecked(false);
        v_.rightArrowResting();
    }
    v_.hidePanel();
    // A successful choice clears the box too, so the next click checks it again and asks for
    // another file.
    v_.setWaveChecked(false);
}

bool InputSource::OpenWaveFile(const std::string& file) {
    if (file.empty()) return false;
    if (const auto refusal = inputFormatRefusal(soundio::wavread(file))) {
        runtime::showMessage({*refusal, runtime::MsgButtons::Ok, runtime::MsgIcon::Exclamation,
                              std::string(kWrongFormatTitle)});
        return false;
    }

    RunControl::Hold hold(run_);
    v_.setTempoRange(1, 200);
    t_.setValue(100);
    // A handle of 0 or below counts as no player window to close.
    const int32_t hw = sys_.publishedHandle(entry::CdPlayerHandle);
    if (hw > 0) sys_.closeWindow(hw);
    sys_.write(entry::Mode, shared::kOff);
    sys_.pause(1000);
    // The players stop before the loop removes the work files.
    v_.stopPlayers();
    for (std::string_view name : {shared::kFOut, shared::kFLeft, shared::kFRight, shared::kFRecord, shared::kFoutWav})
        if (sys_.workFileExists(name)) sys_.removeWorkFile(name);
    sys_.pause(1000);
    if (v_.cdChecked()) v_.setCdChecked(false);

    v_.enableStartSpot();
    s_.g_bInputReady = true;
    v_.setPointer(Pointer::Hourglass);
    openPanelsAfterChoice();
    v_.arrowsAfterChoice(false);
    p_.setValue(100);
    t_.setValue(100);
    s_.g_szInputWav = file;
    v_.showTrack(std::filesystem::path(file).filename().string());
    v_.pumpOnce();
    if (!DivideCDTrack(s_.g_szInputWav)) runtime::showMessage("Error to read file");
    v_.setPointer(Pointer::Default);
    sys_.write(entry::Status, "WAV");
    int16_t stop = 0;
    run_.ChkStartStop(stop);
    return true;
}

}  // namespace velmora
