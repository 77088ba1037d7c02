#pragma once
// The pictures of the help pages and of the message box form.
#include <QImage>

#include "art/ArtKit.h"

namespace art {

// The title strip of help page `page` (1 to 5), 450 x 40.
QImage helpTitle(int page);

enum class HelpButton { Previous, Close, WebSite, Next };
// A round page button, 63 x 61, with transparent corners; the highlighted look is lighter.
QImage helpButton(HelpButton button, bool highlighted);

// What the help pages show.
enum class HelpIllustration { MainWindow, SourcePanel, TempoPanel, PlaybackPanel, CdPlayer, PlayerWindow, EffectControls };
QImage helpIllustration(HelpIllustration what);

// The message box icons by resource number: 101 error, 102 question, 103 warning,
// 104 information, each 32 x 32; any other number gives an empty picture.
QImage messageIcon(int resource);

// The message box backgrounds, 363 x 173: 0 the plain one, 1 to 3 for one to three buttons.
QImage messageBackground(int buttons);

}  // namespace art
