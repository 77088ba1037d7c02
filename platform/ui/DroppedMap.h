#pragma once
// A window manager may drop the map of a window that Qt shows, and say nothing of it: pekwm leaves
// about one in a hundred new windows unmapped and untaken, and the program would seem not to
// start, or a panel not to open.
class QWidget;

namespace ui {

// From now on each show of `window` is followed until the manager has mapped the window: where the
// manager has neither mapped nor taken it (nor still withdraws it) a whole second after the show,
// its map is asked again, each second (ten looks at most); on X only. Once per window, however
// often called.
void askMapAgainWhenDropped(QWidget& window);

}  // namespace ui
