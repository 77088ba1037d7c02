#pragma once
// The player window's pictures: its skins and the pictures that every skin shares.
#include <QImage>

#include "art/ArtKit.h"

namespace art {

// The player's skin, 364 x 268, its outside keyed. The window shows it at the place of the shape
// it cuts from it; its rounded body lies within the window's 359 pixels, the columns beyond are
// keyed.
QImage sonbraSkin(Skin skin);

enum class SonbraPicture {
    Ball,        // 20 x 20, the moving sound source, transparent around it
    ManualPad,   // 211 x 181, the pad the pointer steers in "Manual"
    Play,        // 63 x 15
    PlayHover,   // 63 x 15
    Pause,       // 63 x 15
    PauseHover,  // 63 x 15
};
QImage sonbraPicture(SonbraPicture picture);

}  // namespace art
