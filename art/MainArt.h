#pragma once
// The main program's pictures: the skinned backgrounds and buttons of the main window and its
// three panels, and the pictures that are the same in every skin.
#include <QImage>

#include "art/ArtKit.h"

namespace art {

// What a skin dresses; each has one picture per skin.
enum class SkinPart {
    Main,           // main window background, 370 x 280, outside keyed
    DownPanel,      // tempo and pitch panel background, 320 x 160
    LeftPanel,      // playback panel background, 70 x 230
    RightPanel,     // input source panel background, 70 x 230
    DefaultButton,  // default-factors bar, 268 x 21
    PlayInput,      // 53 x 57
    PlayOutput,     // 54 x 53
    LoopOff,        // 53 x 49
    WavSource,      // 54 x 73
    CdSource,       // 54 x 73
    StopPlay,       // 54 x 57
    SourceTitle,    // 55 x 29
};
QImage skinPicture(SkinPart part, Skin skin);

// The pictures that every skin shares.
enum class MainPicture {
    OpenHover, OpenPressed, SaveHover, SavePressed, SaveDone, HelpHover, HelpPressed,  // 83 x 81
    StartHover, Stop, StopHover,                                                         // 83 x 81
    CloseNormal, CloseHover, ClosePressed, MinimiseNormal, MinimiseHover, MinimisePressed,  // 16 x 15
    ArrowUp, ArrowUpHover, ArrowDown, ArrowDownHover,            // 16 x 7
    ArrowLeft, ArrowLeftHover, ArrowRight, ArrowRightHover,      // 7 x 16
    DefaultPressed,  // 268 x 21
    LoopOn,          // 53 x 49
    HandPointer,     // 32 x 32, the controls' own pointer; its hot spot is pointerHotSpot
};
QImage mainPicture(MainPicture picture);
inline constexpr int kPointerHotX = 9, kPointerHotY = 2;

}  // namespace art
