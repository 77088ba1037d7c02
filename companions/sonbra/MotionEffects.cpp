#include "companions/sonbra/MotionEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/Rounding.h"

namespace sonbra {

namespace {

int32_t nearest(double v) { return runtime::toInt32(v); }

double radians(double degrees) { return degrees * kPi / 180; }

// A product or difference that the paths keep in 16 bits.
int16_t int16(int64_t v) { return runtime::narrowInt16(v); }

// Volume of a point of the figure eights: its distance from the pad's middle (30, 30) in the
// paths' 20..40 square, scaled by the loop's size z.
int32_t eightVolume(double a, double b, double z) {
    return nearest(-(std::sqrt((a - 30) * (a - 30) + (b - 30) * (b - 30)) * 1000 / z));
}

}  // namespace

int32_t pingPongInterval(int32_t speed) { return nearest((199.0 - 199.0 * speed) / 9 + 200); }

int32_t figureEightInterval(int32_t speed) { return nearest(200 - 19.9 * speed); }

PanVolume manualPadValues(double x, double y, double left, double top, double right, double bottom) {
    const int32_t px = std::clamp(nearest((x - left) / (right - left) * 100), 0, 100);
    const int32_t py = std::clamp(nearest((y - top) / (bottom - top) * 100), 0, 100);
    return {int16((px - 50) * 50), int16(-std::abs(py - 50) * 50)};
}

void MotionEffects::Tilt::makeReady() {
    cosPhi = std::cos(radians(phi));
    sinPhi = std::sin(radians(phi));
    phi += 10;
    ready = true;
}

void MotionEffects::moveBall(double left, double top) {
    if (ball_) ball_->placeBall(left, top);
}

void MotionEffects::moveBallScaled(float x, float y, int32_t moveX, int32_t moveY) {
    moveBall(static_cast<double>(x) + moveX, 4.0 * y + moveY);
}

void MotionEffects::Circle_2D(int32_t& Rad, int32_t& SpeedBall, int32_t& MoveX_0, int32_t& MoveY_0) {
    try {
        circleAngle_ = static_cast<float>(circleAngle_ + static_cast<double>(SpeedBall));
        const int32_t r = nearest(Rad * 8.75 + 2.5);
        const float x = static_cast<float>(r * std::cos(radians(circleAngle_)));
        const float y = static_cast<float>(-r * std::sin(radians(circleAngle_)));
        if (circleAngle_ > 360) circleAngle_ = 0;
        DatVolume(nearest((1000.0 - 50.0 * r) / 7));
        DatBalance(nearest(x * 60.0));
        moveBall(static_cast<double>(x) + MoveX_0 - 10, static_cast<double>(y) + MoveY_0 - 10);
    } catch (...) {
        // the circle's step carries on whatever fails inside it
    }
}

void MotionEffects::HalfCircle_2D(int16_t& Rad, int16_t& Horizontal, int32_t& MoveX_0, int32_t& MoveY_0) {
    float& a = sharedAngle;
    if (a == 90) halfCircleDirection = static_cast<int16_t>(-halfCircleDirection);
    if (a == -90) halfCircleDirection = static_cast<int16_t>(-halfCircleDirection);
    a = halfCircleDirection == 1 ? a + 10 : a - 10;
    const float u = static_cast<float>(-Rad * std::cos(radians(a * halfCircleDirection)));
    sharedCoordinate = u;
    moveBall(static_cast<double>(a / Horizontal) + MoveX_0 - 10, static_cast<double>(u) + MoveY_0 - 10);
    const int16_t wide = int16(Horizontal * 3000);
    if (a > 0) DatBalance(nearest(int16(wide - 30000) / -9.0));
    if (a < 0) DatBalance(nearest(int16(30000 - wide) / -9.0));
    DatVolume(nearest(u * 10.0));
}

void MotionEffects::FlipFlopH_2D(int32_t& MoveX_0, int32_t& MoveX_0_Width, int32_t& MoveY_0, int32_t& SpeedBall,
                                 int32_t& VerticalVolume) {
    if (effectStarted) {
        pingPongH_ = 0;
        effectStarted = false;
    }
    if (pingPongH_ > MoveX_0_Width - 20) pingPongDirection = static_cast<int16_t>(-pingPongDirection);
    if (pingPongH_ < 0) pingPongDirection = static_cast<int16_t>(-pingPongDirection);
    const bool right = pingPongDirection == 1;
    pingPongH_ += right ? SpeedBall : -SpeedBall;
    pingPongPan = nearest(right ? pingPongPan + 6000.0 / SpeedBall : pingPongPan - 6000.0 / SpeedBall);
    moveBall(pingPongH_ + MoveX_0, MoveY_0);
    DatVolume(VerticalVolume);
    DatBalance(pingPongPan);
}

void MotionEffects::FlipFlopV_2D(int32_t& MoveX_0, int32_t& MoveY_0_Height, int32_t& MoveY_0, int32_t& SpeedBall,
                                 int32_t& BalanceHor) {
    if (effectStarted) {
        pingPongV_ = 0;
        effectStarted = false;
    }
    if (pingPongV_ > MoveY_0_Height) pingPongDirection = static_cast<int16_t>(-pingPongDirection);
    if (pingPongV_ < 0) pingPongDirection = static_cast<int16_t>(-pingPongDirection);
    pingPongV_ += pingPongDirection == 1 ? SpeedBall : -SpeedBall;
    pingPongVolume_ = std::abs(82 - pingPongV_) * -30;
    moveBall(MoveX_0, pingPongV_ + MoveY_0);
    DatVolume(nearest(pingPongVolume_ / 4.0));
    DatBalance(BalanceHor);
}

void MotionEffects::FixH8_2D(int16_t& Rad, int16_t& Horizontal, int32_t& MoveX_0, int32_t& MoveY_0) {
    FixH8(fixH8Phase2D_, Rad, Horizontal, MoveX_0, MoveY_0);
}

void MotionEffects::FixH8_3D(int16_t& Rad, int16_t& Horizontal, int32_t& MoveX_0, int32_t& MoveY_0) {
    FixH8(fixH8Phase3D_, Rad, Horizontal, MoveX_0, MoveY_0);
}

// A figure eight lying on its side: four quarter laps of the shared angle a in steps of 24.
void MotionEffects::FixH8(uint8_t& phase, int16_t Rad, int16_t Horizontal, int32_t MoveX_0, int32_t MoveY_0) {
    circleAngle_ = 0;
    const double z = int16(20 - int16(20 * Rad)) / 38.0 + 40;
    float& a = sharedAngle;
    int running;
    if (phase <= 1 && a >= 0 && a <= 180) {
        running = 1;
    } else if (phase == 2 && a >= 0 && a <= 180) {
        running = 2;
    } else if (phase == 3 && a >= -180 && a <= 0) {
        running = 3;
    } else if (phase == 4 && a >= -180 && a <= 0) {
        running = 4;
    } else {
        return;
    }
    const double sine = Rad * std::sin(radians(a));
    const float u = static_cast<float>(running == 1 || running == 4 ? -sine : sine);
    sharedCoordinate = u;
    const float y = static_cast<float>(a / 18.0 + 30);
    const float q = static_cast<float>((u / static_cast<double>(Rad) + 1) * 10 + 20);
    DatVolume(eightVolume(q, y, z));
    DatBalance(nearest(y * 300.0 - 9000));
    moveBallScaled(static_cast<float>(a / Horizontal), static_cast<float>(u / Horizontal), MoveX_0, MoveY_0);
    switch (running) {
    case 1:
        a += 24;
        if (a > 180) {
            a = 180;
            phase = 2;
        }
        break;
    case 2:
        a -= 24;
        if (a <= 0) {
            a = 0;
            phase = 3;
        }
        break;
    case 3:
        a -= 24;
        if (a < -180) {
            a = -180;
            phase = 4;
        }
        break;
    default:
        a += 24;
        if (a >= 0) {
            a = 0;
            phase = 1;
        }
        break;
    }
}

// A standing figure eight: the upper loop on the way up (phase 0), the lower one back (phase 1).
void MotionEffects::FixV8_2D(int32_t& RX1, int32_t& RY1, int32_t& RX2, int32_t& RY2, int32_t& MoveX_0,
                             int32_t& MoveY_0) {
    const double k = RY1 * 3.9 - 2.9;
    const double z = (k - 1) * -20 / 38 + 40;
    const int32_t R = RX1 >= RX2 ? RX1 : RX2;
    const auto sound = [&](float X, float Y, int32_t Q) {
        const float p = static_cast<float>((X + static_cast<double>(R)) / (2.0 * R));
        const float s = static_cast<float>(p * 20.0 + 20);
        const float t = static_cast<float>((Y - 2.0 * RY2) / (2.0 * RY1 + 2.0 * RY2));
        const float m = static_cast<float>(20 - t * 20.0);
        DatVolume(eightVolume(m, s, z));
        const double side = X / static_cast<double>(Q);
        if (side > 0) DatBalance(nearest(Q * 37.5 - 37.5));
        if (side < 0) DatBalance(nearest((Q * 37.5 - 37.5) * -1));
    };
    float& g = fixV8Angle_;
    if (fixV8Phase2D_ == 0) {
        const float X = static_cast<float>(RX1 * std::cos(radians(g - 90.0)));
        const float Y = static_cast<float>(-RY1 * std::sin(radians(g - 90.0)) - RY1);
        g += 20;
        sound(X, Y, RX1);
        moveBallScaled(X, Y, MoveX_0, MoveY_0);
        if (g >= 360) fixV8Phase2D_ = 1;
    } else {
        const float back = g - 360;
        const float X = static_cast<float>(RX2 * std::cos(radians(back + 90.0)));
        const float Y = static_cast<float>(-RY2 * std::sin(radians(back + 90.0)) + RY2);
        moveBallScaled(X, Y, MoveX_0, MoveY_0);
        sound(X, Y, RX2);
        g -= 20;
        if (g <= 0) {
            g = 0;
            fixV8Phase2D_ = 0;
        }
    }
}

// A circle whose plane tilts 10 degrees further after every lap; the sound sits opposite the ball.
void MotionEffects::Circle_3D(int32_t& RX1, int32_t& MoveX_0, int32_t& MoveY_0) {
    if (!circleTilt_.ready) circleTilt_.makeReady();
    const double r = RX1 * std::cos(radians(theta));
    const double x = r * circleTilt_.cosPhi;
    const double y = RX1 * std::sin(radians(theta));
    const double zz = r * circleTilt_.sinPhi;
    theta += 10;
    if (theta >= 270) {
        theta = -90;
        circleTilt_.ready = false;
    }
    DatVolume(nearest(std::abs(zz) * 500 / -RX1));
    DatBalance(nearest(x * -6000 / (2.0 * RX1)));
    moveBall(MoveX_0 + x, MoveY_0 + y);
}

// Two tilted loops, upper (phase 0) then lower (phase 1), each with a tilt of its own.
void MotionEffects::FixV8_3D(int32_t& RX1, int32_t& RY1, int32_t& RX2, int32_t& RY2, int32_t& MoveX_0,
                             int32_t& MoveY_0) {
    const bool upper = fixV8Phase3D_ == 0;
    Tilt& tilt = upper ? upperTilt_ : lowerTilt_;
    if (!tilt.ready) tilt.makeReady();
    const int32_t R = upper ? RX1 : RX2;
    const double r = R * std::cos(radians(theta));
    const double x = r * tilt.cosPhi;
    const double y = upper ? -(RY1 * std::sin(radians(theta)) + RY1) : RY2 * std::sin(radians(theta)) + RY2;
    const double zz = r * tilt.sinPhi;
    theta += 10;
    if (theta >= 270) {
        theta = -90;
        tilt.ready = false;
        if (!upper) upperTilt_.ready = false;
        fixV8Phase3D_ = upper ? 1 : 0;
    }
    moveBall(MoveX_0 + x, MoveY_0 + y);
    DatVolume(nearest(std::abs(zz) * 500 / -R));
    DatBalance(nearest(x * -6000 / (2.0 * R)));
}

}  // namespace sonbra
