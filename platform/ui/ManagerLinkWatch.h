#pragma once
// The program's link to the window manager (platform/window/ManagerLink.h), read from the Qt event
// loop: what the link asked of a window manager (a window shown on top, raised once the manager has
// taken it; a place given, asked again where the manager left the window elsewhere) is completed
// when the X server reports the manager's answer, or looked at again where none comes, and the UI
// thread never waits for it.

namespace ui {

// From now on, for as long as the application lives; once is enough, more calls change nothing.
// On X only.
void watchManagerLink();

}  // namespace ui
