#pragma once
// The window helper's own X connection, read from the Qt event loop: what the helper asked of a
// window manager (a window shown on top, raised once the manager has taken it) is completed when
// the X server reports the manager's answer, and the UI thread never waits for it; a map that the
// manager dropped is asked again.

namespace ui {

// From now on, for as long as the application lives; once is enough, more calls change nothing.
// On X only.
void watchForeignWindows();

}  // namespace ui
