#pragma once
// The main window: borderless, always on top, shaped by its BLUE picture, dragged by its
// background. All its buttons are pictures that the handlers show, hide, raise and lower; its
// controls are public, as the run control, the panels and the slides reach into them.
#include <QImage>
#include <QWindow>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/audio/EventQueue.h"
#include "platform/ui/Picture.h"
#include "velmora/app/Panels.h"
#include "velmora/app/RunState.h"
#include "velmora/app/Skins.h"
#include "velmora/soundio/playback/CWavePlayback.h"

namespace velmora {

// What the main window's controls call in the rest of the program. Unset calls do nothing,
// except ExitApplication, which ends the event loop.
struct MainCalls {
    std::function<void(int16_t& value)> ChkStartStop;  // 1 starts a run, 0 stops it
    std::function<void()> ExitApplication;
    std::function<void()> Command1_Click;              // the save routine
    std::function<void(int16_t dir)> MoveRightMonitor; // slides the input source panel
    std::function<void()> Timer1_Timer;                // the run control's poll
    std::function<void()> showHelp;                    // shows help page 1, hides pages 2 and 3
    // The oscilloscope's window lies over the lower panel, a part of this window to the user: it
    // goes away with a minimise and comes back with the restore.
    std::function<bool()> putScopeAway;  // hides it; true when it was shown
    // Shows it again: over the lower panel when that is open (a run restarted meanwhile shows its
    // own there), else where it stood, when it was shown at the minimise.
    std::function<void(bool wasShown)> bringScopeBack;
};

class FrmMain : public QWidget, public platform::audio::EventReceiver {
public:
    FrmMain(RunState& state, MainCalls calls);
    ~FrmMain() override;

    // The main window's size in twips.
    static constexpr double kWidthTwips = 5550, kHeightTwips = 4200;

    // Left, Top and Width in twips.
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;

    FrmDown& frmDown() { return *down_; }
    FrmLeft& frmLeft() { return *left_; }
    FrmRight& frmRight() { return *right_; }
    const SkinImageList& ImageFrmaeSkin() const { return skins_; }

    // The players' stop events: each releases its own play button on the playback panel.
    void DXCallback(int32_t eventId) override;

    // Controls, bottom to top as they are stacked at load.
    QImage PicForm;  // the skin's window picture, read for the window shape
    ui::Picture ImgMAIN;
    ui::Picture ImgOpenMv, ImgOpenUp, ImgOpenDn;
    ui::Picture ImgSaveMv, ImgSaveUp, ImgSaveDn;
    ui::Picture ImgHelpMv, ImgHelpUp, ImgHelpDn;
    ui::Picture ImgStartMv, ImgStop, ImgStopMv;
    ui::Picture Image2;
    std::array<ui::Picture*, 4> ImgPress;  // 0 Open, 1 Start/Stop, 2 Save, 3 Help
    std::array<ui::Picture*, 2> ImgMvUp, ImgUpMv, ImgMvDown, ImgDownMv, ImgMvLeft, ImgLeftmv, ImgMvRight, ImgRightMv;
    std::array<ui::Picture*, 6> Image1;  // title bar: 0-2 close, 3-5 minimise (normal, hover, pressed)
    ui::Picture ImgPurple, ImgBlue, ImgYellow;
    QTimer Timer1;

    soundio::CWavePlayback player1;  // plays the input
    soundio::CWavePlayback player2;  // plays the output

    // Which panels were open at the last minimise.
    bool m_bDownWasOpen = false, m_bLeftWasOpen = false, m_bRightWasOpen = false;

    // Closes a panel: hidden, and not brought back by the restore when a minimise has put it away
    // (the source panel that a file dialog's Cancel closes while the window is minimised).
    void closePanel(PanelWindow& panel);

    // While one lives, a press on the Start/Stop control counts as made while the control showed
    // Stop (`stopShown`) or Start, whatever it shows now: user input that waited through a source
    // choice, whose closing stop may have changed the control meanwhile. A press that asks for
    // what the run does already (a Start, the run restarted by the loop) does nothing.
    class PressesMadeWhile {
    public:
        PressesMadeWhile(FrmMain& main, bool stopShown) : main_(main) { main_.pressedWhileStopShown_ = stopShown; }
        ~PressesMadeWhile() { main_.pressedWhileStopShown_.reset(); }
        PressesMadeWhile(const PressesMadeWhile&) = delete;
        PressesMadeWhile& operator=(const PressesMadeWhile&) = delete;

    private:
        FrmMain& main_;
    };

protected:
    void mousePressEvent(QMouseEvent* e) override;  // Form_MouseDown
    void changeEvent(QEvent* e) override;           // a minimise by any route, and the restore
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* target, QEvent* e) override;  // the window shown again
    // A close request from outside (Alt+F4, a taskbar's or a window menu's Close) on this window
    // or on a panel, a part of it to the user: the program ends as the title bar's close ends it.
    void closeEvent(QCloseEvent* e) override;

private:
    // The title bar's close: ExitApplication, or the event loop's end when it is not set.
    void endProgram();
    void Form_Load();
    // The restore: the parts that a minimise put away come back.
    void Form_Resize();
    // The window is shown again after it was not: a restore, whether or not Qt reports it as a
    // state change (it does not when it reads the minimise only after the restore).
    void shownAgain();
    // Each panel with its flag of the last minimise.
    std::array<std::pair<PanelWindow*, bool*>, 3> panelsWasOpen();
    // Shows a panel again where it stood.
    void showPanelAgain(PanelWindow& panel);
    // A panel's window that the restore waited for is shown, or awaited no longer.
    void stopAwaiting(QWindow& panel);
    // A minimise, by the title bar's button or by the window manager (a taskbar, a key): the open
    // panels and the oscilloscope's window are hidden and remembered.
    void putPartsAway();
    void Image1_MouseMove(int index);
    void Image1_MouseDown(int index);
    void Image1_MouseUp(int index);
    void Image2_Click();
    void ImgMAIN_MouseDown(QPoint pos);
    void ImgMAIN_MouseMove();
    void ImgPress_MouseMove(int index);
    void ImgPress_MouseDown(int index);
    void ImgPress_MouseUp(int index);
    void ImgStop_MouseMove(QPoint pos);
    void ImgStopMv_MouseDown();
    void loopOff();
    void writePosition();
    // A press on the Start/Stop control that asks for what the run does already (PressesMadeWhile).
    bool pressAskedForWhatIs() const;

    RunState& s_;
    MainCalls calls_;
    SkinImageList skins_;
    std::unique_ptr<FrmDown> down_;
    std::unique_ptr<FrmLeft> left_;
    std::unique_ptr<FrmRight> right_;
    std::vector<std::unique_ptr<ui::Picture>> owned_;
    bool partsAway_ = false;     // a minimise put the parts away, and no restore has come since
    bool scopeWasShown_ = false;  // the oscilloscope's window was shown at the last minimise
    bool exposed_ = false;        // the window system shows the window, as last reported
    bool exposureWatched_ = false;  // the native window's exposures reach eventFilter
    // The panels' windows that a restore shows again, until each is exposed; then this window asks
    // to be the active one.
    std::vector<QWindow*> activateWhenShown_;
    std::optional<bool> pressedWhileStopShown_;  // set by PressesMadeWhile
};

}  // namespace velmora
