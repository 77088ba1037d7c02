#pragma once
// Sonbra's window: a borderless, always-on-top window shaped like its skin. It owns the player,
// starts playback as soon as it has loaded, publishes its id and hides; the main program shows it
// on demand. It hosts the motion-effect controls and ends the program when the run ends.
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <string_view>

#include "companions/sonbra/CPlayDat.h"
#include "companions/sonbra/EffectPanel.h"
#include "platform/audio/EventQueue.h"

class QListWidget;
class QPushButton;
class QSlider;

namespace ui {
class Picture;
}

namespace sonbra {

class Form1 : public QWidget, public platform::audio::EventReceiver, public EffectView {
public:
    Form1();
    ~Form1() override;

    // Loads: waits for the data file, sets up and starts the player, shapes and skins the
    // window. Ends the program when the run ends while it waits.
    void Form_Load();
    // Once, after load: publishes the window id, keeps the window on top and hides it.
    void Form_Activate();
    // Stops the player, which ends the program.
    void Form_Unload();

    // A sound event: ends the program when "Mode" is not "ON", else refreshes the skin and lets
    // the player refill a block.
    void DXCallback(int32_t eventID) override;
    void ApplySkin();

    CPlayDat& player() { return player_; }
    EffectPanel& panel() { return panel_; }
    int skinIndex() const { return skinIndex_; }
    const QImage& picForm() const { return picForm_; }

    // EffectView
    void placeBall(double left, double top) override;
    void showBall(bool visible) override;
    void setPadCursor(bool custom) override;
    std::array<double, 4> manualPadOnScreen() const override;
    std::array<double, 2> pointerOnScreen() const override;
    void slidersChanged() override;
    void timersChanged() override;

private:
    void buildControls();
    void buildButtons();
    // Ends the program when the run has ended (`mode`, the text of "Mode", not exactly "ON", or a
    // stop signal); true when it did.
    bool endWhenRunEnded(std::string_view mode);
    // Shows the skin named `name` ("BLUE", "YELLOW", "PURPLE") unless it is shown already.
    void showSkin(std::string_view name);
    void backgroundMouseMove();
    void closeImagePressed();

    CPlayDat player_;
    EffectPanel panel_;
    bool paused_ = true;
    bool activated_ = false;
    int skinIndex_ = 0;  // 1 blue, 2 yellow, 3 purple; 0 before the first
    QImage picForm_;     // the picture the window's shape is made from

    ui::Picture* Image1 = nullptr;
    ui::Picture* PicManual = nullptr;
    ui::Picture* Image2 = nullptr;
    ui::Picture* ImgBall = nullptr;
    std::array<ui::Picture*, 3> ImgX{};
    ui::Picture* ImgPlay = nullptr;
    ui::Picture* ImgPlayMv = nullptr;
    ui::Picture* ImgStop = nullptr;
    ui::Picture* ImgStopMv = nullptr;
    std::array<QListWidget*, 2> List1{};
    QSlider* SlidS = nullptr;
    QSlider* SlidH = nullptr;
    QSlider* SlidV = nullptr;
    QSlider* SlidCircle = nullptr;

    std::array<QTimer, kEffectTimers> effectTimers_;
    std::array<uint64_t, kEffectTimers> timerRestarts_{};
    QTimer runWatch_;  // sees the end of the run also when no sound event comes
};

}  // namespace sonbra
