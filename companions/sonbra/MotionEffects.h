#pragma once
// Motion effects: paths along which the ball moves over the pad while the player's pan and
// volume follow it. Each step method is one timer tick of its path; the state the paths share
// (angles, phases, tilts, directions) lives here, one set per process.
#include <cstdint>

namespace sonbra {

// Where the player window shows the moving sound source.
class BallView {
public:
    virtual ~BallView() = default;
    // Top-left corner of the ball in window pixels (not yet whole).
    virtual void placeBall(double left, double top) = 0;
};

// The program's value of pi and the timer intervals of the speed slider (1 to 10), in ms.
inline constexpr double kPi = 3.141592654;
int32_t pingPongInterval(int32_t speed);
int32_t figureEightInterval(int32_t speed);

// Pan and volume of the manual pad for a pointer at (x, y) over the pad's screen rectangle.
struct PanVolume {
    int32_t pan = 0;
    int32_t volume = 0;
};
PanVolume manualPadValues(double x, double y, double left, double top, double right, double bottom);

class MotionEffects {
public:
    virtual ~MotionEffects() = default;

    // The player's setters, through which every step sets pan and volume.
    virtual void DatBalance(int32_t Balance) = 0;
    virtual void DatVolume(int32_t Volume) = 0;
    // Between the two, the player holds back the pan and volume that are set, then makes them
    // heard as one change: a tick sets both one after the other, and no frame may carry its
    // volume with the pan of the tick before. Release never throws.
    virtual void holdPanVolume() {}
    virtual void releasePanVolume() {}

    void setBallView(BallView* view) { ball_ = view; }

    void Circle_2D(int32_t& Rad, int32_t& SpeedBall, int32_t& MoveX_0, int32_t& MoveY_0);
    void HalfCircle_2D(int16_t& Rad, int16_t& Horizontal, int32_t& MoveX_0, int32_t& MoveY_0);
    void FlipFlopH_2D(int32_t& MoveX_0, int32_t& MoveX_0_Width, int32_t& MoveY_0, int32_t& SpeedBall,
                      int32_t& VerticalVolume);
    void FlipFlopV_2D(int32_t& MoveX_0, int32_t& MoveY_0_Height, int32_t& MoveY_0, int32_t& SpeedBall,
                      int32_t& BalanceHor);
    void FixH8_2D(int16_t& Rad, int16_t& Horizontal, int32_t& MoveX_0, int32_t& MoveY_0);
    void FixH8_3D(int16_t& Rad, int16_t& Horizontal, int32_t& MoveX_0, int32_t& MoveY_0);
    void FixV8_2D(int32_t& RX1, int32_t& RY1, int32_t& RX2, int32_t& RY2, int32_t& MoveX_0, int32_t& MoveY_0);
    void Circle_3D(int32_t& RX1, int32_t& MoveX_0, int32_t& MoveY_0);
    void FixV8_3D(int32_t& RX1, int32_t& RY1, int32_t& RX2, int32_t& RY2, int32_t& MoveX_0, int32_t& MoveY_0);

    // Effect state that the window's choices set.
    bool effectStarted = false;       // the next ping-pong step starts from the pad's edge
    float sharedAngle = 0.0f;         // a: half circle and lying figure eight
    float sharedCoordinate = 0.0f;    // u: the same two paths
    int16_t halfCircleDirection = 1;  // +1 or -1
    int16_t pingPongDirection = 1;    // +1 or -1
    int32_t pingPongPan = 0;
    double theta = 0.0;               // azimuth of the 3D paths, degrees

private:
    // A tilt of a 3D loop, advanced by 10 degrees each time it is made ready.
    struct Tilt {
        double phi = 0.0;
        double cosPhi = 1.0;
        double sinPhi = 0.0;
        bool ready = false;
        void makeReady();
    };

    void FixH8(uint8_t& phase, int16_t Rad, int16_t Horizontal, int32_t MoveX_0, int32_t MoveY_0);
    void moveBall(double left, double top);
    // MoveBallA and MoveBallB alike: left = x + moveX, top = 4 y + moveY.
    void moveBallScaled(float x, float y, int32_t moveX, int32_t moveY);

    BallView* ball_ = nullptr;
    float circleAngle_ = 0.0f;
    int32_t pingPongH_ = 0;
    int32_t pingPongV_ = 0;
    int32_t pingPongVolume_ = 0;
    uint8_t fixH8Phase2D_ = 0;
    uint8_t fixH8Phase3D_ = 0;
    uint8_t fixV8Phase2D_ = 0;
    float fixV8Angle_ = 0.0f;
    Tilt circleTilt_;
    Tilt upperTilt_;
    Tilt lowerTilt_;
    int16_t fixV8Phase3D_ = 0;
};

}  // namespace sonbra
