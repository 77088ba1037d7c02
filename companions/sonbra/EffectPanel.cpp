/*
 * Turns menu clicks, slider positions and timer ticks into steps of the motion effects on a
 * player. A click picks the path: it sets the player's starting state, then arms one timer. Each
 * tick reads the sliders again, derives the path's sizes from them and asks the player for one
 * step, so a moved slider counts from the next tick on. The view is told whenever timers, sliders
 * or the ball's visibility change. Angle, coordinate and direction live in the player between
 * ticks, so they must be reset before a new path starts.
 */
#include "companions/sonbra/EffectPanel.h"

#include "runtime/Rounding.h"

namespace sonbra {

namespace {
int32_t nearest(double v) { return runtime::toInt32(v); }
int16_t nearest16(double v) { return runtime::toInt16(v); }
constexpr int32_t kPingPongSpeed = 14;  // pixels per tick

// While it lives, the pan and volume set on the player are heard as one change.
class OneGainChange {
public:
    // The streaming player only stores values while held and sets both at the release. Its hold is
    // a flag, not a count: a second guard inside this one would end the hold early.
    explicit OneGainChange(MotionEffects& player) : player_(player) { player_.holdPanVolume(); }
    ~OneGainChange() { player_.releasePanVolume(); }
    OneGainChange(const OneGainChange&) = delete;
    OneGainChange& operator=(const OneGainChange&) = delete;

private:
    MotionEffects& player_;
};
}  // namespace

EffectPanel::EffectPanel(MotionEffects& player, EffectView& view, PadGeometry geometry)
    : player_(player),
      view_(view),
      geometry_(geometry),
      centreX_(geometry.padLeft + geometry.padWidth / 2),
      centreY_(geometry.padTop + geometry.padHeight / 2) {
    timers_[static_cast<size_t>(EffectTimer::Manual)].interval = 10;  // disabled until "Manual"
}

// Counts a restart even when nothing differs, and leaves telling the view to the caller, so that
// several timers can change under one report.
void EffectPanel::setTimer(EffectTimer t, bool enabled, int32_t interval) {
    VbTimer& timer = timers_[static_cast<size_t>(t)];
    timer.enabled = enabled;
    timer.interval = interval;
    ++timer.restarts;
}

void EffectPanel::setInterval(EffectTimer t, int32_t interval) {
    setTimer(t, timer(t).enabled, interval);
    view_.timersChanged();
}

// Clears only the shared angle and coordinate; theta, the directions and the ping-pong pan are set
// by the path that needs them.
void EffectPanel::ZeroTimer() {
    for (int t = 0; t < kEffectTimers; ++t) setTimer(static_cast<EffectTimer>(t), false, 0);
    player_.sharedAngle = 0;
    player_.sharedCoordinate = 0;
    view_.timersChanged();
}

void EffectPanel::ResetEffectSliders() {
    SlidS = {5, 1, 10};
    SlidH = {5, 0, 10};
    SlidV = {5, 0, 10};
    SlidCircle = {5, 2, 10};
    view_.slidersChanged();
}

// Whatever the item, the running effect stops first. 2D and 3D start nothing themselves: the flag
// is read at the next path click.
void EffectPanel::modeClick(int item) {
    ZeroTimer();
    view_.showBall(false);
    switch (item) {
    case Normal: {
        // Zero is no attenuation for the volume and the centre for the balance.
        const OneGainChange change(player_);
        player_.DatVolume(0);
        player_.DatBalance(0);
        break;
    }
    case Mode2D:
        mode3D_ = false;
        break;
    case Mode3D:
        mode3D_ = true;
        break;
    default:
        break;
    }
}

void EffectPanel::startPath(EffectTimer t, int32_t interval) {
    player_.effectStarted = true;
    manual_ = false;
    // Must come before the timer is armed below, or it would switch that one off again.
    ZeroTimer();
    view_.showBall(true);
    setTimer(t, true, interval);
    view_.timersChanged();
}

void EffectPanel::pathClick(int item) {
    ResetEffectSliders();
    switch (item) {
    case PingH:
    case PingV:
        padLeft_ = geometry_.padLeft;
        padWidth_ = geometry_.padWidth;
        padTop_ = geometry_.padTop;
        // The ball's own size is taken off: a pad 200 high with a ball of 20 leaves 180 to travel.
        travelHeight_ = geometry_.padHeight - geometry_.ballSize;
        if (item == PingH) {
            ballRow_ = geometry_.padTop + geometry_.padHeight / 2;
        } else {
            ballColumn_ = geometry_.padLeft + geometry_.padWidth / 2;
        }
        player_.pingPongDirection = 1;
        player_.pingPongPan = -3000;
        startPath(item == PingH ? EffectTimer::FlipFlopH : EffectTimer::FlipFlopV, 10);
        break;
    case Circle:
        if (mode3D_) {
            player_.theta = -90;
            startPath(EffectTimer::Circle3D, 100);
        } else {
            // This interval stays, as the Circle tick hands the speed slider to the step instead.
            // For the other paths started here the first tick replaces the starting interval.
            startPath(EffectTimer::Circle, 10);
        }
        break;
    case HalfCirc:
        if (mode3D_) {
            player_.effectStarted = true;
            manual_ = false;
        } else {
            player_.halfCircleDirection = 1;
            startPath(EffectTimer::HalfCircle2D, 1);
        }
        break;
    case Fix_H:
        if (mode3D_) {
            player_.effectStarted = true;
        } else {
            startPath(EffectTimer::FixH, 10);
        }
        break;
    case Fix_V:
        if (mode3D_) {
            player_.theta = -90;
            startPath(EffectTimer::FixV3D, 10);
        } else {
            startPath(EffectTimer::Fixv, 10);
        }
        break;
    case Manual:
        manual_ = true;
        view_.showBall(false);
        ZeroTimer();
        setTimer(EffectTimer::Manual, true, 100);
        view_.timersChanged();
        break;
    default:
        break;
    }
}

// Unlike a path click, this keeps the sliders as they are. Stopping the others keeps two of these
// three paths from ticking together.
void EffectPanel::startButtonPath(EffectTimer t) {
    view_.showBall(true);
    player_.sharedAngle = 0;
    player_.sharedCoordinate = 0;
    for (EffectTimer other : {EffectTimer::Circle, EffectTimer::FixH, EffectTimer::Fixv}) {
        if (other != t) setTimer(other, false, 0);
    }
    setTimer(t, true, 10);
    view_.timersChanged();
}

void EffectPanel::padMouseMove() {
    if (manual_) {
        VbTimer& manual = timers_[static_cast<size_t>(EffectTimer::Manual)];
        // Only a stopped timer is armed; otherwise each mouse move would count as a restart.
        if (!manual.enabled) setTimer(EffectTimer::Manual, true, manual.interval);
        view_.timersChanged();
    }
    view_.setPadCursor(manual_);
}

void EffectPanel::tick(EffectTimer t) {
    const int32_t v = SlidS.value, h = SlidH.value, w = SlidV.value, c = SlidCircle.value;
    int32_t cx = centreX_, cy = centreY_;
    int32_t eightX = centreX_ - 5, eightY = centreY_ - 6;
    const OneGainChange change(player_);
    switch (t) {
    case EffectTimer::FlipFlopH: {
        setInterval(t, pingPongInterval(v));
        ballRow_ = nearest(w * travelHeight_ / 10.0 + padTop_);
        int32_t speed = kPingPongSpeed;
        // Loudest in the middle: slider 0 gives -500, 4 gives -100, 5 gives 0 and 10 gives -500
        // again, in hundredths of a decibel.
        int32_t volume = w < 5 ? w * 100 - 500 : 500 - w * 100;
        player_.FlipFlopH_2D(padLeft_, padWidth_, ballRow_, speed, volume);
        break;
    }
    case EffectTimer::FlipFlopV: {
        setInterval(t, pingPongInterval(v));
        ballColumn_ = nearest(h * padWidth_ / 10.0 + 35);
        int32_t speed = kPingPongSpeed;
        // Replaces the pan set at the click: slider 0 gives -2000, 5 the centre, 10 gives 2000.
        player_.pingPongPan = h * 400 - 2000;
        player_.FlipFlopV_2D(ballColumn_, travelHeight_, padTop_, speed, player_.pingPongPan);
        break;
    }
    case EffectTimer::Circle: {
        int32_t rad = c, speed = v;
        player_.Circle_2D(rad, speed, cx, cy);
        break;
    }
    case EffectTimer::Circle3D: {
        setInterval(t, pingPongInterval(v));
        int32_t rad = nearest(c * 7.5 + 5);
        player_.Circle_3D(rad, cx, cy);
        break;
    }
    case EffectTimer::HalfCircle2D: {
        setInterval(t, pingPongInterval(v));
        // The horizontal value falls as its slider rises, from 10 at 0 to 1 at 10.
        int16_t rad = nearest16(w * 9.8 + 2), horizontal = nearest16(10 - h * 0.9);
        player_.HalfCircle_2D(rad, horizontal, cx, cy);
        break;
    }
    case EffectTimer::FixH: {
        setInterval(t, figureEightInterval(v));
        int16_t rad = nearest16(w * 39 / 10.0 + 1), horizontal = nearest16(6 - h * 4 / 10.0);
        player_.FixH8_2D(rad, horizontal, eightX, eightY);
        break;
    }
    case EffectTimer::Fixv: {
        setInterval(t, figureEightInterval(v));
        // The added 1 keeps the radii above zero with the sliders at 0; 5 and 5 give 41 and 6.
        int32_t rx1 = h * 8 + 1, ry1 = w + 1, rx2 = h * 8 + 1, ry2 = w + 1;
        player_.FixV8_2D(rx1, ry1, rx2, ry2, eightX, eightY);
        break;
    }
    case EffectTimer::FixV3D: {
        setInterval(t, pingPongInterval(v));
        int32_t rx1 = 50, ry1 = 50, rx2 = 50, ry2 = 40;
        player_.FixV8_3D(rx1, ry1, rx2, ry2, cx, cy);
        break;
    }
    case EffectTimer::Manual: {
        // Pad and pointer are both read in screen coordinates at each tick, so a window moved
        // meanwhile is allowed for.
        const auto pad = view_.manualPadOnScreen();
        const auto pointer = view_.pointerOnScreen();
        const PanVolume pv = manualPadValues(pointer[0], pointer[1], pad[0], pad[1], pad[2], pad[3]);
        player_.DatBalance(pv.pan);
        player_.DatVolume(pv.volume);
        break;
    }
    }
}

}  // namespace sonbra
