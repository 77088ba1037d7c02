#pragma once
// The effect controls of the player window: the mode and path lists, the four sliders, the nine
// path timers and the buttons that start a path. It decides which timer runs at which interval
// and, at each tick, reads the sliders and calls the path's step on the player.
#include <array>
#include <cstddef>
#include <cstdint>

#include "companions/sonbra/MotionEffects.h"

namespace sonbra {

enum class EffectTimer {
    FlipFlopH,     // "PingH"
    FlipFlopV,     // "PingV"
    Circle,        // "Circle" in 2D, CmdCircle
    Circle3D,      // "Circle" in 3D
    HalfCircle2D,  // "HalfCirc" in 2D
    FixH,          // "Fix_H" in 2D, CmdFixH
    Fixv,          // "Fix_V" in 2D, CmdFixv
    FixV3D,        // "Fix_V" in 3D
    Manual,        // "Manual"
};
inline constexpr int kEffectTimers = 9;

// A window timer: it ticks only while enabled with an interval above 0. Every change of either
// restarts its countdown; `restarts` counts them so the window knows when to restart its own.
struct VbTimer {
    bool enabled = false;
    int32_t interval = 0;
    uint64_t restarts = 0;
    bool ticking() const { return enabled && interval > 0; }
};

struct Slider {
    int32_t value = 0;
    int32_t min = 0;
    int32_t max = 10;
};

// What the window shows of the effects, and where the pointer is.
class EffectView : public BallView {
public:
    virtual void showBall(bool visible) = 0;
    // The pad's own pointer picture, or the default arrow.
    virtual void setPadCursor(bool custom) = 0;
    // Screen rectangle of the manual pad (left, top, right, bottom) and the pointer position.
    virtual std::array<double, 4> manualPadOnScreen() const = 0;
    virtual std::array<double, 2> pointerOnScreen() const = 0;
    // Called after the sliders' values or ranges changed, and after any timer changed.
    virtual void slidersChanged() = 0;
    virtual void timersChanged() = 0;
};

// The pad (`Image2`) and the ball (`ImgBall`) in window pixels.
struct PadGeometry {
    int32_t padLeft = 42, padTop = 52, padWidth = 213, padHeight = 183;
    int32_t ballSize = 20;
};

class EffectPanel {
public:
    enum ModeItem { Normal, Mode2D, Mode3D };
    enum PathItem { PingH, PingV, Circle, HalfCirc, Fix_H, Fix_V, Manual };

    EffectPanel(MotionEffects& player, EffectView& view, PadGeometry geometry = PadGeometry());

    // The ball's centre: the middle of the pad, in whole pixels.
    int32_t centreX() const { return centreX_; }
    int32_t centreY() const { return centreY_; }

    void modeClick(int item);  // List1 index 0
    void pathClick(int item);  // List1 index 1
    void tick(EffectTimer timer);
    void padMouseMove();  // the pointer over the pad
    void CmdCircle_Click() { startButtonPath(EffectTimer::Circle); }
    void CmdFixH_Click() { startButtonPath(EffectTimer::FixH); }
    void CmdFixv_Click() { startButtonPath(EffectTimer::Fixv); }

    // Stops every path timer (disabled, interval 0) and puts the shared angle and coordinate to 0.
    void ZeroTimer();
    // Every slider to 5 within its range.
    void ResetEffectSliders();

    const VbTimer& timer(EffectTimer t) const { return timers_[static_cast<size_t>(t)]; }
    bool mode3D() const { return mode3D_; }
    bool manual() const { return manual_; }

    Slider SlidS{0, 1, 10};       // speed
    Slider SlidH{0, 0, 10};       // horizontal position or width
    Slider SlidV{0, 0, 10};       // vertical position or height
    Slider SlidCircle{0, 2, 10};  // radius

private:
    void setTimer(EffectTimer t, bool enabled, int32_t interval);
    void setInterval(EffectTimer t, int32_t interval);
    // The usual start of a path: flags, all timers stopped, ball shown, its own timer started.
    void startPath(EffectTimer t, int32_t interval);
    void startButtonPath(EffectTimer t);

    MotionEffects& player_;
    EffectView& view_;
    PadGeometry geometry_;
    int32_t centreX_;
    int32_t centreY_;
    std::array<VbTimer, kEffectTimers> timers_{};
    bool mode3D_ = false;
    bool manual_ = false;
    // The pad as the ping-pong paths read it when chosen.
    int32_t padLeft_ = 0, padTop_ = 0, padWidth_ = 0, travelHeight_ = 0;
    int32_t ballColumn_ = 0, ballRow_ = 0;
};

}  // namespace sonbra
