#pragma once
// The three panels slide out from behind the main window and back in small steps; the outside CD
// player's window slides up out of the main window's top edge and back down.
#include <cstdint>
#include <functional>

#include "velmora/app/RunPorts.h"
#include "velmora/app/RunState.h"

namespace velmora {

// One of our own windows, placed in twips.
class PanelPort {
public:
    virtual ~PanelPort() = default;
    virtual TwipsRect rect() const = 0;
    virtual void moveTo(double left, double top) = 0;
    virtual void show() = 0;
};

// Another program's window by its published handle, in pixels. A handle whose window is gone
// (or belongs to another program now) reads as an all-zero rectangle and ignores writes.
struct PixelRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};
class ForeignWindowPort {
public:
    virtual ~ForeignWindowPort() = default;
    virtual PixelRect normalRect(int32_t handle) = 0;
    // Places the window at `r` and shows it, or hides it where it stands.
    virtual void place(int32_t handle, const PixelRect& r, bool shown) = 0;
    // Shows it at `r` above the other windows without giving it the focus.
    virtual void placeOnTop(int32_t handle, const PixelRect& r) = 0;
};

class Slides {
public:
    struct Ports {
        PanelPort& main;
        PanelPort& down;
        PanelPort& left;
        PanelPort& right;
        ForeignWindowPort& foreign;
        RunSystem& system;                // reads the CD player's published handle
        std::function<void()> pump;       // lets pending window messages run once
        std::function<void(double seconds)> wait;  // waits on the clock, nothing runs meanwhile
        // Holds a slide's step until its time (monotonic microseconds); a sleep when not given.
        std::function<void(int64_t dueMicros)> paceUntil = {};
    };

    Slides(RunState& state, Ports ports) : s_(state), p_(std::move(ports)) {}

    void MoveDownMonitor(int16_t Dir);
    void MoveLeftMonitor(int16_t Dir);
    void MoveRightMonitor(int16_t Dir);
    // Raises (index 0) or lowers (other indexes) the CD player's window; false when no window is
    // published (the arrow is then left as it is).
    bool ImgUpMv_Click(int16_t Index);

    // What the main window at `main` covers with its three panels open (the panels' places as
    // their opening slides leave them, of steps of 15 twips; only the panels' sizes are read).
    static TwipsRect openedArea(const TwipsRect& main, const TwipsRect& down, const TwipsRect& left,
                                const TwipsRect& right);

    // The whole slide takes about this long, whatever the machine.
    static constexpr double kSlideSeconds = 0.3;

private:
    // One step of `n`: the panel moves by `dx`, `dy`, messages run, and the step waits for its
    // time so that the slide keeps its pace.
    void step(PanelPort& panel, double dx, double dy, int64_t i, int64_t n, int64_t startMicros);
    double slideStep() const { return s_.m_bStopShown ? 60 : 15; }

    RunState& s_;
    Ports p_;
    double step_ = 15;
};

}  // namespace velmora
