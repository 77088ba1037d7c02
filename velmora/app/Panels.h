#pragma once
// The three panels that slide out of the main window: borderless windows of their design size,
// made hidden with the main window. Each carries the controls that the skins dress; the panels'
// own behaviour (sliders, input choice, playback) is added to them by the modules of those
// panels, through these public controls.
#include <QCheckBox>
#include <QWidget>
#include <functional>

#include "platform/ui/Picture.h"
#include "platform/ui/PictureCheckBox.h"

namespace velmora {

// A borderless panel window of `widthTwips` x `heightTwips`, hidden.
class PanelWindow : public QWidget {
public:
    PanelWindow(double widthTwips, double heightTwips);

    // A close request from outside (a key, a window list): the panel stays, and this is called.
    std::function<void()> onCloseRequest;

protected:
    void closeEvent(QCloseEvent* e) override;
    // The picture that is the panel's background. Its place may leave a strip of the panel
    // uncovered; the panel shows the picture's edge colour there, whatever the skin.
    void setBackdrop(ui::Picture& picture);
    void paintEvent(QPaintEvent*) override;

private:
    const ui::Picture* backdrop_ = nullptr;
};

// Tempo and pitch panel, 4845 x 2430 twips.
class FrmDown : public PanelWindow {
public:
    FrmDown();
    ui::Picture Picture1;      // background (skinned)
    ui::Picture ImgDefault;    // default-factors button, pressed look
    ui::Picture ImgDefaultMv;  // default-factors button, resting look (skinned)
};

// Playback panel, 990 x 3405 twips.
class FrmLeft : public PanelWindow {
public:
    FrmLeft();
    ui::Picture Picture1;             // background (skinned)
    ui::PictureCheckBox ChkPI;        // play input (skinned)
    ui::PictureCheckBox ChkStopIn;    // stop input, hidden (skinned)
    ui::PictureCheckBox ChkPO;        // play output (skinned)
    ui::PictureCheckBox ChkStopOut;   // stop output, hidden (skinned)
    ui::Picture ImgLoopMv;            // loop on
    ui::Picture ImgLoopDn;            // loop off (skinned), shown while the loop is off
    QCheckBox ChLoopSoung;            // the loop's value, disabled
};

// Input source panel, 1020 x 3405 twips.
class FrmRight : public PanelWindow {
public:
    FrmRight();
    ui::Picture Image6;            // background (skinned)
    ui::Picture ImgType;           // title (skinned)
    ui::PictureCheckBox ChkWave;   // WAV source (skinned)
    ui::PictureCheckBox ChkCD;     // CD source (skinned)
};

}  // namespace velmora
