/*
 * A test sets the public fields, and the getters return their values at the next call. Calls that
 * switch something become short texts in one list, in call order, so whole sequences can be
 * compared. Error texts go to their own list, even without a log.
 */
#pragma once
// The main window as the run control sees it, without a window: fixed places, settable controls,
// and an optional log of what the run control switched.
#include <string>
#include <vector>

#include "velmora/app/RunPorts.h"

namespace velmora {

using Log = std::vector<std::string>;

class FakeRunWindow : public RunWindow {
public:
    // The log stays the caller's and must outlive this object; with null, note drops its text.
    explicit FakeRunWindow(Log* log = nullptr) : log_(log) {}
    void showRunning(bool running) override { note(running ? "images running" : "images stopped"); }
    void setImage2Enabled(bool enabled) override { note(enabled ? "image2 on" : "image2 off"); }
    // Logged as the enum's number, so reordering Pointer changes the texts tests expect.
    void setPointer(Pointer kind) override { note("pointer " + std::to_string(int(kind))); }
    int32_t pitchPosition() const override { return pitch; }
    int32_t tempoPosition() const override { return tempo; }
    bool cdChosen() const override { return cd; }
    bool loopOn() const override { return loop; }
    bool downPanelVisible() const override { return downVisible; }
    bool minimised() const override { return minimisedWindow; }
    // Left, top, width and height in twips: at 15 to the pixel, 5550 by 4200 is 370 by 280 pixels.
    TwipsRect mainWindow() const override { return {3000, 1500, 5550, 4200}; }
    double downPanelWidth() const override { return 4845; }
    void plotraShow() override { note("plotraShow"); }
    void closePlayback() override { note("stop playback"); }
    void hideMainWindow() override { note("hide main"); }
    void showError(const std::string& text) override { errors.push_back(text); }

    int32_t pitch = 100, tempo = 100;
    bool cd = false, loop = false, downVisible = true, minimisedWindow = false;
    std::vector<std::string> errors;

private:
    void note(std::string s) {
        if (log_) log_->push_back(std::move(s));
    }
    Log* log_;
};

}  // namespace velmora
