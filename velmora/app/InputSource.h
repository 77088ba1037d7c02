#pragma once
// The input-source panel: the live CD source or a WAV file. Choosing one prepares what the next
// run needs: the run format in the store, the tempo slider's range and, for a WAV file, the
// engine's channel files.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/mixer/Mixer.h"
#include "runtime/MessageHost.h"
#include "velmora/app/RunControl.h"
#include "velmora/app/Slides.h"
#include "velmora/app/TempoPitch.h"

namespace velmora {

// The controls of the panel and of the windows around it that a source choice changes.
class InputSourceView {
public:
    virtual ~InputSourceView() = default;
    virtual bool cdChecked() const = 0;
    virtual bool waveChecked() const = 0;
    virtual void setCdChecked(bool checked) = 0;
    virtual void setWaveChecked(bool checked) = 0;
    virtual void setTempoRange(int32_t minimum, int32_t maximum) = 0;
    // The input's name frame on the tempo-and-pitch panel: shown with this caption, or hidden.
    virtual void showTrack(const std::string& caption) = 0;
    virtual void hideTrack() = 0;
    virtual void enableStartSpot() = 0;
    // The resting open arrows of the playback and the tempo-and-pitch panels are showing.
    virtual bool leftOpenArrowShown() const = 0;
    virtual bool downOpenArrowShown() const = 0;
    // The arrows after a choice: every panel reads as open but this one; the up arrows too
    // when `upToo` (the CD player was started).
    virtual void arrowsAfterChoice(bool upToo) = 0;
    // The open arrow of this panel again (after a cancelled or refused choice).
    virtual void rightArrowResting() = 0;
    virtual void showDownPanel() = 0;
    virtual void hidePanel() = 0;
    // The open dialog for WAV files (above the main window); empty on Cancel.
    virtual std::string chooseWavFile() = 0;
    virtual void stopPlayers() = 0;
    virtual void setPointer(Pointer kind) = 0;
    // Lets pending window messages run once.
    virtual void pumpOnce() = 0;
    // From holdUserInput to handOnUserInput, the choice's pumps and those of the slides it runs
    // hand on no user input: a press or a key waits, as it does in the choice's pauses.
    // handOnUserInput hands on what waited, a press on the Start/Stop control as one made while the
    // control showed Stop (`stopShown`) or Start.
    virtual void holdUserInput() = 0;
    virtual void handOnUserInput(bool stopShown) = 0;
};

class InputSource {
public:
    InputSource(RunState& state, InputSourceView& view, RunWindow& window, RunControl& run, RunSystem& system,
                Slides& slides, SliderPort& sldP, SliderPort& sldT,
                std::shared_ptr<platform::mixer::MixerSystem> mixer = nullptr)
        : s_(state), v_(view), w_(window), run_(run), sys_(system), slides_(slides), p_(sldP), t_(sldT),
          mixer_(std::move(mixer)) {}

    void ChkCD_Click();
    void ChkWave_Click();

private:
    // User input that comes during a choice waits until the choice is done: a press on Start
    // handled in its middle would start a run of an input half chosen, which the WAV choice's
    // closing stop then ends. Until that stop the Start/Stop control shows what it showed at the
    // choice's beginning (`stopShown`).
    class InputHeldForChoice {
    public:
        InputHeldForChoice(InputSourceView& view, bool stopShown) : v_(view), stopShown_(stopShown) {
            v_.holdUserInput();
        }
        ~InputHeldForChoice() { v_.handOnUserInput(stopShown_); }
        InputHeldForChoice(const InputHeldForChoice&) = delete;
        InputHeldForChoice& operator=(const InputHeldForChoice&) = delete;

    private:
        InputSourceView& v_;
        const bool stopShown_;
    };

    // `file` (empty when the dialog was cancelled) checked and split; false when cancelled or
    // refused.
    bool OpenWaveFile(const std::string& file);
    void openPanelsAfterChoice();

    RunState& s_;
    InputSourceView& v_;
    RunWindow& w_;
    RunControl& run_;
    RunSystem& sys_;
    Slides& slides_;
    SliderPort& p_;
    SliderPort& t_;
    std::shared_ptr<platform::mixer::MixerSystem> mixer_;
};

}  // namespace velmora
