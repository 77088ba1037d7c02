#pragma once
// A window manager may drop the map of a window that Qt shows, and say nothing of it: pekwm leaves
// about one in a hundred new windows unmapped and untaken, and the program would seem not to
// start, or a panel not to open.
class QWidget;

namespace ui {

// From now on, a second after each show of `window` that the manager has neither mapped nor taken
// (nor still withdraws), its map is asked again, each second until the manager takes it (ten
// times at most); on X only. Once per window, however often called.
void askMapAgainWhenDropped(QWidget& window);

}  // namespace ui
