#pragma once
// The playback panel: plays the input or the run's output in the waveform control, stops either,
// switches the loop; and the save of the output as a WAV file.
#include <cstdint>
#include <functional>
#include <string>

#include "velmora/app/RunState.h"

namespace velmora {

// A check box drawn as a picture. Setting a new value raises its click handler at once.
class CheckPort {
public:
    virtual ~CheckPort() = default;
    virtual int16_t value() const = 0;
    virtual void setValue(int16_t v) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool visible() const = 0;
};

// The waveform control on the tempo-and-pitch panel, as the host uses it.
class WaveControlPort {
public:
    virtual ~WaveControlPort() = default;
    // The hosting container's visibility.
    virtual void setVisible(bool visible) = 0;
    // Plays the whole file with pages of 50 ms, every frame drawn; returns when it has played to
    // its end or ClosePlay was set. Window messages run meanwhile.
    virtual void PlayLine(const std::string& file) = 0;
    virtual void ClosePlay() = 0;
};

// The rest of what the panel switches.
class PlaybackView {
public:
    virtual ~PlaybackView() = default;
    virtual void setTrackVisible(bool visible) = 0;  // the input's name frame
    virtual bool cdChosen() const = 0;
    // The loop pictures (loop-off shown exactly while the loop is off, which is what the run
    // control reads) and the mirror box.
    virtual void showLoop(bool on) = 0;
    virtual void setPointer(Pointer kind) = 0;
    // The save dialog for WAV files; empty on Cancel.
    virtual std::string chooseSaveFile() = 0;
};

class Playback {
public:
    struct Boxes {
        CheckPort& ChkPI;
        CheckPort& ChkStopIn;
        CheckPort& ChkPO;
        CheckPort& ChkStopOut;
    };

    Playback(RunState& state, Boxes boxes, WaveControlPort& control, PlaybackView& view)
        : s_(state), b_(boxes), c_(control), v_(view) {}

    // The panel's click handlers.
    void ChkPI_Click();
    void ChkPO_Click();
    void ChkStopIn_Click();
    void ChkStopOut_Click();
    void ImgLoopDn_Click();
    void ImgLoopMv_Click();

    // The main window's play and save operations.
    void PlayInput();
    void PlayOutput();
    void Command1_Click();
    // Asks a playback under way to end, so that it unwinds before the program goes.
    void closeForExit();

private:
    // Plays `file` in the control and puts the panel back when it returns.
    void play(const std::string& file, bool& playing, CheckPort& playBox, CheckPort& stopBox);

    RunState& s_;
    Boxes b_;
    WaveControlPort& c_;
    PlaybackView& v_;
};

}  // namespace velmora
