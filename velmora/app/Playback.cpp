/*
 * Plays the input or the run's output in the waveform control and puts the panel back afterwards.
 * A click handler checks the state, swaps the play box for its stop box and calls PlayInput or
 * PlayOutput, which check again before they enter play. That call blocks in PlayLine while window
 * messages run, so a stop click is handled inside it and ends it through ClosePlay. Setting a new
 * box value raises its click handler at once, so these handlers re-enter one another.
 */
#include "velmora/app/Playback.h"

#include "shared/WorkFiles.h"
#include "velmora/app/OutputWav.h"
#include "velmora/soundio/wavfile/FileTable.h"

namespace velmora {

void Playback::ChkPI_Click() {
    if (v_.cdChosen()) {
        v_.setTrackVisible(false);
        return;
    }
    // A value of 0 also arrives when code clears the box: the setValue(0) below re-enters this
    // handler once, and the second pass ends because the value no longer changes.
    if (s_.g_szInputWav.empty() || b_.ChkPI.value() == 0 || b_.ChkStopOut.visible()) {
        c_.setVisible(true);
        b_.ChkPI.setValue(0);
        return;
    }
    if (s_.g_bProcessing) {
        b_.ChkPI.setValue(0);
        return;
    }
    v_.setTrackVisible(false);
    s_.g_bPlaying = true;
    b_.ChkStopIn.setVisible(true);
    b_.ChkStopIn.setValue(0);
    b_.ChkPI.setVisible(false);
    PlayInput();
}

void Playback::ChkPO_Click() {
    if (!soundio::fileExists(shared::workFile(shared::kFOut)) || b_.ChkPO.value() == 0 || b_.ChkStopIn.visible() ||
        s_.g_bProcessing) {
        b_.ChkPO.setValue(0);
        return;
    }
    v_.setTrackVisible(false);
    s_.g_bPlaying = true;
    b_.ChkStopOut.setVisible(true);
    b_.ChkPO.setVisible(false);
    PlayOutput();
}

void Playback::play(const std::string& file, bool& playing, CheckPort& playBox, CheckPort& stopBox) {
    playing = true;
    c_.setVisible(true);
    c_.PlayLine(file);
    c_.ClosePlay();
    c_.setVisible(false);
    stopBox.setVisible(false);
    playBox.setVisible(true);
    s_.g_bPlaying = false;
    // Cleared last: a stop handler resets g_bPlaying while PlayLine is still unwinding, but this
    // flag stays true until then, and RunControl::start refuses a run on it.
    playing = false;
}

void Playback::PlayInput() {
    if (b_.ChkPI.value() != 1) {
        s_.m_bPlayingIn = false;
        return;
    }
    if (s_.g_szInputWav.empty() || s_.m_bPlayingOut || s_.m_bProcessing) {
        b_.ChkPI.setValue(0);
        return;
    }
    if (!soundio::fileExists(s_.g_szInputWav)) return;
    play(s_.g_szInputWav, s_.m_bPlayingIn, b_.ChkPI, b_.ChkStopIn);
}

void Playback::PlayOutput() {
    if (b_.ChkPO.value() != 1) {
        s_.m_bPlayingOut = false;
        return;
    }
    if (s_.m_bPlayingIn || s_.m_bProcessing) {
        b_.ChkPO.setValue(0);
        return;
    }
    ConvertOutputOnce(s_);
    if (s_.g_szOutputWav.empty() || !soundio::fileExists(s_.g_szOutputWav)) return;
    play(s_.g_szOutputWav, s_.m_bPlayingOut, b_.ChkPO, b_.ChkStopOut);
}

void Playback::ChkStopIn_Click() {
    // ChkPI_Click sets this box to 0 before a playback, which raises this handler if the box was
    // still 1; without the test that reset would act as a stop.
    if (b_.ChkStopIn.value() == 0) return;
    c_.ClosePlay();
    c_.setVisible(true);
    b_.ChkStopIn.setVisible(false);
    b_.ChkPI.setVisible(true);
    s_.g_bPlaying = false;
    b_.ChkPI.setValue(0);
    v_.setTrackVisible(true);
}

void Playback::ChkStopOut_Click() {
    if (b_.ChkStopOut.value() == 0) return;
    c_.ClosePlay();
    c_.setVisible(false);
    b_.ChkStopOut.setVisible(false);
    b_.ChkPO.setVisible(true);
    s_.g_bPlaying = false;
    b_.ChkStopOut.setValue(0);
    b_.ChkPO.setValue(0);
    v_.setTrackVisible(true);
}

void Playback::ImgLoopDn_Click() { v_.showLoop(true); }

void Playback::ImgLoopMv_Click() { v_.showLoop(false); }

void Playback::Command1_Click() {
    if (!CanSaveOutput(s_)) return;
    const std::string file = v_.chooseSaveFile();
    if (file.empty()) return;
    v_.setPointer(Pointer::ArrowHourglass);
    SaveOutput(s_, file);
    v_.setPointer(Pointer::Default);
}

}  // namespace velmora

namespace velmora {

// Returns without waiting for the end: play does its own clean-up once PlayLine returns.
void Playback::closeForExit() {
    if (s_.m_bPlayingIn || s_.m_bPlayingOut) c_.ClosePlay();
}

}  // namespace velmora
